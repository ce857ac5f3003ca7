/*
 * Builds a search window whose read-only grid shows the rows of a query, and keeps the grid's
 * current row and the query's current row equal. The menu entries press the tool bar buttons, and
 * the buttons call virtual handlers that are empty here. The query gets no statement and is not
 * opened in this class, so a derived window does both. A click on a column title sorts the query
 * by that column's field.
 */
#include "budget/tcf_orcamento_pesquisa.h"

#include "db/dataset_model.h"
#include "db/query.h"
#include "search/row_indicator.h"
#include "search/title_sort.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace karvo {

TCF_OrcamentoPesquisa::TCF_OrcamentoPesquisa(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("CF_OrcamentoPesquisa"));

    strip().addDivider(QStringLiteral("Separator1"), 8);
    SpeedButton1 = strip().addButton(QStringLiteral("SpeedButton1"), QStringLiteral("edit-copy"));
    SpeedButton1->setFixedWidth(108);
    strip().addDivider(QStringLiteral("Separator2"), 8);
    SpeedButton2 = strip().addButton(QStringLiteral("SpeedButton2"), QStringLiteral("go-next"));
    // The handler is looked up at the click, not now, so an override in a derived window is
    // reached although the binding is made in this constructor.
    bind(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    bind(SpeedButton2, &QToolButton::clicked, [this] { SpeedButton2Click(); });

    PopupMenu3->addSeparator()->setObjectName(QStringLiteral("N1"));
    SelecionaTodos1 = PopupMenu3->addAction(QString());
    SelecionaTodos1->setObjectName(QStringLiteral("SelecionaTodos1"));
    OK1 = PopupMenu3->addAction(QString());
    OK1->setObjectName(QStringLiteral("OK1"));
    bind(SelecionaTodos1, &QAction::triggered, [this] { SelecionaTodos1Click(); });
    bind(OK1, &QAction::triggered, [this] { OK1Click(); });

    Q_Pesquisa = new karvo::db::Query(QStringLiteral("Data_Base"), this);
    Q_Pesquisa->setObjectName(QStringLiteral("Q_Pesquisa"));
    DS_Pesquisa = new karvo::db::DataSetModel(Q_Pesquisa, this);
    DS_Pesquisa->setObjectName(QStringLiteral("DS_Pesquisa"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setVerticalHeader(new karvo::search::RowIndicatorHeader(DBGrid1));
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    // Setting a model gives the view a new selection model, so the connection to selectionModel()
    // below has to come after this line.
    DBGrid1->setModel(DS_Pesquisa);
    setBody(DBGrid1);

    // The grid's current row is the list's, both ways.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        DBGrid1->verticalHeader()->viewport()->update();
        // The comparison ends the exchange between the two handlers. If the user goes to row 5
        // while the query is on row 2, the query moves to 5; the other handler then finds the grid
        // already on 5 and does nothing.
        if (current.isValid() && Q_Pesquisa->isOpen() && Q_Pesquisa->currentRow() != current.row())
            karvo::guarded([&] { Q_Pesquisa->moveTo(current.row()); });
    });
    connect(DS_Pesquisa, &karvo::db::DataSetModel::currentRowChanged, this, [this](int row) {
        // The user's column is kept when the query moves the row; column 0 serves when the grid
        // has no current cell.
        const int column = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
        // A row of -1 or one past the end is ignored and leaves the grid where it is. NoUpdate
        // moves the current cell without changing the selection.
        if (row >= 0 && row < DS_Pesquisa->rowCount() && DBGrid1->currentIndex().row() != row)
            DBGrid1->selectionModel()->setCurrentIndex(DS_Pesquisa->index(row, column), QItemSelectionModel::NoUpdate);
    });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { karvo::guarded([&] { CliqueTitulo(DBGrid1, column); }); });

    retranslateUi();
}

void TCF_OrcamentoPesquisa::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    // Without the button only the base texts are set, since the controls used below are created
    // after it.
    if (!SpeedButton1)
        return;
    // The caption has to be set before the width is worked out, because the size hint depends on
    // it. If designWidth(108) gives 108, a hint of 95 keeps 108 and a hint of 120 gives 128.
    SpeedButton1->setText(tr("Seleciona &Todos"));
    // Room for the whole caption in the window's font.
    SpeedButton1->setFixedWidth(std::max(designWidth(108), SpeedButton1->sizeHint().width() + 8));
    SpeedButton2->setText(tr("&OK"));
    SelecionaTodos1->setText(tr("Seleciona &Todos"));
    OK1->setText(tr("&OK"));
    DBGrid1->setAccessibleName(tr("Resultado da pesquisa"));
}

// Going through the button gives menu and tool bar one path, and a disabled button makes the menu
// entry do nothing too.
void TCF_OrcamentoPesquisa::SelecionaTodos1Click() { SpeedButton1->click(); }

void TCF_OrcamentoPesquisa::OK1Click() { SpeedButton2->click(); }

void TCF_OrcamentoPesquisa::CliqueTitulo(QTableView *grid, int column)
{
    // A grid with another kind of model, a model without a query or a column out of range is left
    // unsorted: with three columns, 0 to 2 pass and 3 returns.
    auto *model = qobject_cast<karvo::db::DataSetModel *>(grid->model());
    if (!model || !model->query() || column < 0 || column >= model->columns().size())
        return;
    karvo::search::sortByColumn(*model->query(), model->columns().at(column).field);
}

}  // namespace karvo
