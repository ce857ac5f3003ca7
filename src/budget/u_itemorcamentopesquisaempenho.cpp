#include "budget/u_itemorcamentopesquisaempenho.h"

#include "budget/u_itemorcamentodetalhe.h"

#include "db/dataset_model.h"
#include "db/field.h"
#include "db/query.h"
#include "export/export_command.h"
#include "statements/distribution_statements.h"

#include <QHeaderView>
#include <QMenu>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace karvo {

TF_ItemOrcamentoPesquisaEmpenho::TF_ItemOrcamentoPesquisaEmpenho(TF_ItemOrcamentoDetalhe *detail)
    : TCF_OrcamentoPesquisa(detail), detail_(detail)
{
    setObjectName(QStringLiteral("F_ItemOrcamentoPesquisaEmpenho"));
    resize(546, 306);
    Q_Pesquisa->setSqlLines(karvo::budget::commitmentSearchStatement());
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list keeps its order: a title click does nothing here.
    DBGrid1->horizontalHeader()->setSectionsClickable(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    PopupMenu3->addSeparator();
    new karvo::sheet::ExportCommand(DBGrid1, PopupMenu3);
    retranslateUi();
}

void TF_ItemOrcamentoPesquisaEmpenho::retranslateUi()
{
    TCF_OrcamentoPesquisa::retranslateUi();
    setWindowTitle(tr("Pesquisa"));
    if (DS_Pesquisa)
        showColumns();
}

void TF_ItemOrcamentoPesquisaEmpenho::showColumns()
{
    karvo::db::GridColumn code;
    code.field = QStringLiteral("CODIGO_EMPENHO");
    code.title = tr("Código");
    code.width = 88;
    code.alignment = Qt::AlignRight | Qt::AlignVCenter;
    karvo::db::GridColumn name;
    name.field = QStringLiteral("DESCRICAO");
    name.title = tr("Descrição");
    name.width = 272;
    DS_Pesquisa->setColumns({code, name});
    DBGrid1->setColumnWidth(0, designWidth(code.width));
    DBGrid1->setColumnWidth(1, designWidth(name.width));
}

void TF_ItemOrcamentoPesquisaEmpenho::FormShow()
{
    TCF_OrcamentoPesquisa::FormShow();
    Q_Pesquisa->close();
    detail_->bindLine(*Q_Pesquisa);
    Q_Pesquisa->open();  // a fresh list: nothing selected
    DBGrid1->selectionModel()->clearSelection();
    DBGrid1->setFocus();
}

void TF_ItemOrcamentoPesquisaEmpenho::SpeedButton1Click()
{
    if (!Q_Pesquisa->isOpen())
        return;
    QItemSelectionModel *selection = DBGrid1->selectionModel();
    for (int row = 0; row < Q_Pesquisa->recordCountReadingAll(); ++row) {
        Q_Pesquisa->moveTo(row);
        selection->select(DS_Pesquisa->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Each insert stands alone: one that fails leaves those before it and the window open.
void TF_ItemOrcamentoPesquisaEmpenho::SpeedButton2Click()
{
    QList<int> rows;
    for (const QModelIndex &index : DBGrid1->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    karvo::db::Query insert(QStringLiteral("Data_Base"));
    insert.setSqlLines(karvo::budget::commitmentInsertStatement());
    for (int row : rows) {
        Q_Pesquisa->moveTo(row);
        detail_->bindLine(insert, false);
        insert.setParamNumber(QStringLiteral("CODIGO_EMPENHO"),
                              Q_Pesquisa->field(QStringLiteral("CODIGO_EMPENHO")).asFloat());
        insert.execSql();
    }
    detail_->AtualizaGrid();
    detail_->DBGrid1->setFocus();
    detail_->showColumn(2);
    close();
}

}  // namespace karvo
