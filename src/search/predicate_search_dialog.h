#pragma once

#include "search/search_text.h"

#include "framework/toolbar.h"

#include <QDialog>
#include <QVariant>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace karvo::db { class Query; }

namespace karvo {

namespace search {
class ContextMenuKeys;
class SearchGrid;
}  // namespace search

// Style of a predicate search: browse and pick, or with the search panel.
enum pgStyle { pgSingle, pgWordSearch };

// What both predicate search dialogs share: the query wrapped in the clause markers, the grid,
// the search controls, the search and the title-click sort. Each version lays the controls
// out, gives their texts and adds its own rules.
class PredicateSearchDialog : public QDialog {
    Q_OBJECT
public:
    ~PredicateSearchDialog() override;

    // The right-hand side of the predicate for an operator and a value.
    QString Predicado(const QString &operador, const QString &valor) const;

    karvo::db::Query *query() const { return Query; }

public slots:
    virtual void FormShow() = 0;
    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int column);
    void Pesquisar1Click();
    void OK1Click();
    void Cancela1Click();
    void Localizar1Click();

protected:
    explicit PredicateSearchDialog(QWidget *parent);

    // Open's steps once the statement is written: run it, set the choices up for STYLE, show
    // modally and read the result.
    QVariant openStatement(const QStringList &statement, int resultField, int defaultField,
                           int defaultOperator, pgStyle style);
    // Fills ComboBox1 with the query's column names and selects DEFAULTFIELD (1-based).
    virtual void fillColumnChoices(int defaultField);
    // Remembers the style for FormShow.
    virtual void styleChosen(pgStyle style) { Q_UNUSED(style); }

    // The search button's action. Returns false when the search ended the action there, so
    // that Localizar1 leaves the focus where it is.
    virtual bool search();
    // The WHERE line from the search controls in place of the old one; the query runs again.
    void runSearch();
    virtual QToolButton *searchButton() const = 0;

    void fillOperators(const QStringList &operators);
    search::CaseMode caseMode() const;

    virtual void retranslateUi() = 0;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    karvo::db::Query *Query;
    QVBoxLayout *mainLayout_;  // the tool bar strip, then what each window adds
    framework::ToolBarStrip strip_;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QFrame *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QTableView *DBGrid1;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;
    QAction *Localizar1;
    search::SearchGrid *grid_;
    search::ContextMenuKeys *keys_;
};

}  // namespace karvo
