#pragma once

#include "search/search_text.h"

#include "framework/toolbar.h"

#include <QDialog>
#include <QVariant>
#include <QVariantList>

class QAction;
class QFrame;
class QLabel;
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

// The global search: picks one row of a statement its caller writes freely into Query. With
// WordSearch set, the statement holds the bind :WordSearch, which receives the typed text as an
// upper-case LIKE pattern. A title click sorts by cutting the statement at its keywords.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal() override;

    int ResultField = 1;       // 1-based column whose value Open returns
    bool WordSearch = false;   // search panel shown, statement holds :WordSearch
    QVariantList Results;      // every column of the last accepted row

    karvo::db::Query *query() const { return Query; }

    // Shows the rows modally; the value of column ResultField of the accepted row, a null
    // variant on cancel or an empty grid.
    QVariant Open();
    // Column INDEX (1-based) of the last accepted row.
    QVariant GetResults(int index) const;

public slots:
    void FormShow();
    void B_PesquisaClick();
    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int column);
    void Pesquisar1Click();
    void OK1Click();
    void Cancela1Click();
    void Pesquisar2Click();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setWordSearchParameter();
    void retranslateUi();

    karvo::db::Query *Query;
    bool preparedByOpen_ = false;  // Open ran FormShow before showing the dialog
    QVBoxLayout *mainLayout_;  // the tool bar strip, then what each window adds
    framework::ToolBarStrip strip_;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QFrame *Panel1;
    QLabel *Label1;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QLineEdit *Word_Search;
    QToolButton *B_Pesquisa;
    QTableView *DBGrid1;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;
    QAction *Pesquisar2;
    search::SearchGrid *grid_;
    search::ContextMenuKeys *keys_;
};

// The one instance, made hidden at module start and freed by LibExit.
extern TF_PesquisaGlobal *F_PesquisaGlobal;

}  // namespace karvo
