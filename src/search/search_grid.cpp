#include "search_grid.h"

#include "guard.h"

#include "dataset_model.h"
#include "query.h"

#include <QHeaderView>
#include <QTableView>

namespace karvo::search {

SearchGrid::SearchGrid(QTableView *view, karvo::db::Query *query, QObject *parent)
    : QObject(parent), view_(view), query_(query), model_(new karvo::db::DataSetModel(query, this))
{
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setTabKeyNavigation(true);
    view_->setShowGrid(true);
    view_->setAttribute(Qt::WA_Hover);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);

    // The model may reset again after the query's own signals; the state must survive that.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { applyState(); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                guarded([this, current] {
                    if (current.isValid() && query_->isOpen() && current.row() != query_->currentRow())
                        query_->moveTo(current.row());
                });
            });
}

void SearchGrid::setHiddenRule(std::function<bool(const QString &)> hidden)
{
    hidden_ = std::move(hidden);
}

void SearchGrid::bindColumns()
{
    QList<karvo::db::GridColumn> columns;
    const QStringList names = query_->fieldNames();
    for (const QString &name : names) {
        karvo::db::GridColumn column;
        column.field = name;
        column.title = name;
        columns << column;
    }
    model_->setColumns(columns);
    view_->resizeColumnsToContents();
    applyState();
}

QString SearchGrid::fieldAt(int column) const
{
    const auto &columns = model_->columns();
    return column >= 0 && column < columns.size() ? columns.at(column).field : QString();
}

void SearchGrid::applyState()
{
    const auto &columns = model_->columns();
    int firstShown = -1;
    for (int i = 0; i < columns.size(); ++i) {
        const bool hidden = hidden_ && hidden_(columns.at(i).field);
        view_->setColumnHidden(i, hidden);
        if (!hidden && firstShown < 0)
            firstShown = i;
    }
    if (model_->rowCount() > 0 && firstShown >= 0 && query_->isOpen())
        view_->setCurrentIndex(model_->index(qMax(0, query_->currentRow()), firstShown));
}

}  // namespace karvo::search
