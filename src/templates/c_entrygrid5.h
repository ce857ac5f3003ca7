#pragma once

#include "framework/form.h"

#include <functional>

class QAction;
class QFrame;
class QMenu;
class QTableView;
class QToolButton;
class QVBoxLayout;
namespace karvo {
class TF_FiltroGlobal2;
}

namespace karvo::db {
class DataSetModel;
class Query;
class UpdateSql;
}  // namespace karvo::db

namespace karvo::search {
class CriteriaTable;
}

namespace karvo {

// The list window template: a tool bar with the record commands (new, change, delete, find,
// search, filter, print, exit) and their menu shortcuts, the main query MainTable that a
// derived window fills and shows in its grid, the user's permissions, the filter criteria kept
// while the window lives, and sorting by a click on a column title.
class TF_EntryGrid5 : public karvo::Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    // Sets the enabled state of the commands from the permissions and from whether MainTable
    // has rows; hidden buttons keep theirs, menu items follow their buttons.
    void Ativa_Desativa_Botoes();

    // The generic listing of a grid: the listing report in the preview unless a test puts
    // another printer in place (empty: the listing report again).
    using ListingPrinter = std::function<void(TF_EntryGrid5 &form, QTableView *grid, const QString &title)>;
    static void setListingPrinter(ListingPrinter printer);

    // The word before the window's caption in the listing's title ("Listagem").
    QString IDS_0() const;

    TF_FiltroGlobal2 *F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QTableView *Grid = nullptr;          // the grid that B_PrintClick lists; set by a derived window
    QTableView *cxGridTV = nullptr;      // alternatives, in this order after Grid
    QTableView *cxGridBandTV = nullptr;

    // The tool bar; its buttons have menu items of PopupMenu1 as shortcuts (Novo1 is B_Novo's).
    QWidget *Template_Panel1 = nullptr;      // the strip holding ToolBar1
    QWidget *ToolBar1 = nullptr;
    QToolButton *B_Novo = nullptr;
    QToolButton *B_Altera = nullptr;
    QToolButton *B_Exclui = nullptr;
    QToolButton *B_Localiza = nullptr;
    QToolButton *B_Pesquisa_Principal = nullptr;
    QToolButton *B_Filtro = nullptr;
    QToolButton *B_Print = nullptr;
    QToolButton *B_Sair = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr;
    QAction *Altera1 = nullptr;
    QAction *Exclui1 = nullptr;
    QAction *Filtro1 = nullptr;
    QAction *Imprime1 = nullptr;
    QAction *Sair1 = nullptr;

    karvo::db::Query *MainTable = nullptr;
    karvo::db::DataSetModel *DS_MainTable = nullptr;
    karvo::db::UpdateSql *UPD_MainTable = nullptr;
    karvo::search::CriteriaTable *Q_Criterio_Filtro2 = nullptr;

    // Title clicks of GRID sort MainTable through CliqueTitulo.
    void bindTitleClicks(QTableView *grid);

protected:
    void FormCreate() override;
    void FormShow() override;
    virtual void FormClose();
    void FormDestroy() override;
    void FormKeyPress(QChar &key) override;
    virtual void B_AlteraClick();
    virtual void B_ExcluiClick();
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void MainTableAfterOpen();
    // Whether FormShow opens MainTable; a window that starts with nothing chosen to list says no.
    virtual bool ListOpensOnShow() const { return true; }
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();
    // Sorts the grid's query by the clicked column, ascending.
    virtual void CliqueTitulo(QTableView *grid, int column);
    // Sorts the view's query by its focused column, descending when that column is sorted
    // ascending, else ascending. COLUMN is not used.
    virtual void CliqueTituloCxGrid(QTableView *pGrid, int column);
    virtual void Novo1Click();
    virtual void Altera1Click();
    virtual void Exclui1Click();
    virtual void Filtro1Click();
    virtual void Imprime1Click();
    virtual void Sair1Click();
    void retranslateUi() override;

    // Puts BODY (the derived window's grid and controls) under the tool bar.
    void setBody(QWidget *body);

    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QVBoxLayout *layout_ = nullptr;
};

}  // namespace karvo
