#pragma once

#include "search/criteria.h"
#include "framework/form.h"

#include <QList>
#include <QVariant>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace karvo::db {
class Query;
}

namespace karvo {

// The criteria filter: the user lists criteria (column, operator word, values, joined by "E" or
// "OU"); on OK they become the WHERE section of the filtered query's text, which is test-run
// first and replaces the query's text only when the test passes.
class TF_FiltroGlobal2 : public karvo::Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);

    // Lets the user edit the criteria and applies them to MTABLE (open); OK tells whether the
    // query was replaced and run again.
    void Filtro(karvo::db::Query &MTable);
    // Whether the statement of QUERY, made to return no row, runs on the server.
    bool TestaCriterio(karvo::db::Query &query);

    bool OK = false;
    QString CampoDefault;
    QList<QVariant> ParametersValues;

    karvo::search::CriteriaTable *Q_Criterio = nullptr;
    karvo::db::Query *QryTeste = nullptr;

    // The numbered controls keep the suite's names; their geometry is in the constructor.
    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QFrame *Panel2 = nullptr;                // the column titles over the criteria
    QWidget *DBNavigator1 = nullptr;         // insert and delete of criteria
    QToolButton *NavigatorInsert = nullptr;
    QToolButton *NavigatorDelete = nullptr;
    QFrame *DBCtrlGrid1 = nullptr;           // the criteria, one Row each, kVisibleRows at a time

    // One panel of the control grid: the controls of one criterion.
    struct Row {
        QFrame *panel = nullptr;
        QComboBox *DBComboBox3 = nullptr;  // connector
        QComboBox *DBComboBox1 = nullptr;  // column
        QComboBox *DBComboBox2 = nullptr;  // operator
        QLineEdit *DBEdit1 = nullptr;      // value, list or lower bound
        QLineEdit *DBEdit2 = nullptr;      // upper bound of ENTRE
    };
    static constexpr int kVisibleRows = 8;
    const Row &row(int visibleRow) const { return rows_.at(visibleRow); }

    // The criterion being edited (-1 when there is none) and the first one shown.
    int currentRow() const { return current_; }
    void setCurrentRow(int row);
    int topRow() const { return top_; }

public slots:
    void B_OK1Click();
    void B_Cancela1Click();
    void InsertClick();  // a new criterion at the current one's place
    void DeleteClick();  // the current criterion, without asking

protected:
    virtual void Q_CriterioAfterInsert(int row);
    virtual void DBComboBox2Change(int row);
    virtual void DBEdit1Click(int row);
    virtual void DBEdit2Click(int row);
    void retranslateUi() override;
    void fitCriteriaColumns();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildRow(int index);
    void refreshRows();
    void scrollTo(int top);
    int tableRowOf(QObject *control) const;
    void writeBack(QObject *control, int column, const QString &value);
    void apply(karvo::db::Query &MTable, const QStringList &lines);

    std::array<Row, kVisibleRows> rows_;
    QScrollBar *scroll_ = nullptr;
    QLabel *title_ = nullptr;
    QWidget *conectorGap_ = nullptr;
    QLabel *campoLabel_ = nullptr;
    QLabel *operadorLabel_ = nullptr;
    QLabel *valorLabel_ = nullptr;
    int top_ = 0;
    int current_ = -1;
    bool refreshing_ = false;
};

}  // namespace karvo
