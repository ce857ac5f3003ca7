#pragma once

#include "budget/item_import_rules.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QKeySequence>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace karvo {

// The rows of an imported sheet with their verdicts, as the preview shows them.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setJudgement(const karvo::budget::ImportJudgement &judgement, bool withLine);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    karvo::budget::ImportJudgement judgement_;
    bool withLine_ = false;
};

// "Importa": a distribution worked in a spreadsheet, read back into the budget (every line) or
// into one line. The file's sheet and columns are chosen (found by their titles at first), each
// row is shown with its verdict, and "&Importa" writes them all, in one transaction, only when
// every row holds; a refused file changes nothing.
class TF_Item_Orcamento_Importa : public QDialog {
    Q_OBJECT
public:
    // An import into BUDGET, or into its line LINE when that is not 0, by a user whose flags
    // are MAY_CHANGE and MAY_INSERT.
    TF_Item_Orcamento_Importa(double budget, double line, bool mayChange, bool mayInsert, QWidget *parent = nullptr);

    // Reads PATH and judges its rows; false, after saying why, when it cannot be read or the
    // user stopped it.
    bool load(const QString &path);
    const karvo::budget::ImportJudgement &judgement() const { return judgement_; }
    // True once the rows were written.
    bool imported() const { return imported_; }

    // The open dialog, in the documents folder; empty on cancel.
    static QString askFileName(QWidget *parent);

    QLabel *L_Arquivo = nullptr;
    QComboBox *CB_Planilha = nullptr;
    QComboBox *CB_ObjetoCusto = nullptr;
    QComboBox *CB_Empenho = nullptr;
    QComboBox *CB_Valor = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *L_Resumo = nullptr;
    QPushButton *B_Importa = nullptr;
    QPushButton *B_Cancelar = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    bool readSheet(int sheet);
    void fillColumnChoices();
    bool judge();
    void showSummary();
    void importRows();
    void retranslateUi();

    double budget_;
    double line_;
    bool mayChange_;
    bool mayInsert_;
    QString path_;
    karvo::sheet::ReadTable table_;
    karvo::budget::ImportContext context_;
    karvo::budget::ImportJudgement judgement_;
    ImportPreviewModel *model_ = nullptr;
    bool imported_ = false;
    bool filling_ = false;
};

// "&Importa" of a budget window: an item of the window's menu, with its key, that asks for a
// file, previews it and writes it. TARGET gives, when chosen, the budget, the line (0 for every
// line) and the flags; AFTER runs once rows were written.
class ImportCommand : public QObject {
    Q_OBJECT
public:
    struct Target {
        double budget = 0;
        double line = 0;
        bool mayChange = true;
        bool mayInsert = true;
    };

    ImportCommand(QWidget *window, QMenu *menu, QAction *before, std::function<std::optional<Target>()> target,
                  std::function<void()> after);

    QAction *action() const { return action_; }
    static QKeySequence key();
    bool run();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();

    QPointer<QWidget> window_;
    QAction *action_ = nullptr;
    std::function<std::optional<Target>()> target_;
    std::function<void()> after_;
};

}  // namespace karvo
