#include "search/search_grid.h"

#include "framework/grid_fit.h"
#include "framework/grid_keys.h"
#include "framework/guard.h"

#include "db/dataset_model.h"
#include "db/field.h"
#include "db/query.h"
#include "db/value_types.h"
#include "search/result_text.h"
#include "search/row_indicator.h"

#include <QHeaderView>
#include <QTableView>

namespace karvo::search {

SearchGrid::SearchGrid(QTableView *view, karvo::db::Query *query, QObject *parent)
    : QObject(parent), view_(view), query_(query), model_(new karvo::db::DataSetModel(query, this))
{
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    karvo::framework::setUpGridKeys(view_);
    view_->setShowGrid(true);
    view_->setAttribute(Qt::WA_Hover);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->setVerticalHeader(new RowIndicatorHeader(view_));
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);

    // The model may reset again after the query's own signals; the state must survive that.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { applyState(); });
    connect(model_, &karvo::db::DataSetModel::currentRowChanged, this, [this](int row) { showRow(row); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                view_->verticalHeader()->viewport()->update();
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
        column.title = columnTitle(name);
        // Numbers line up on the right, as the suite's grids show them.
        if (karvo::db::isNumericType(query_->field(columns.size()).dataType()))
            column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        else
            column.text = [](const QVariant &value) { return valueText(value.toString()); };
        columns << column;
    }
    model_->setColumns(columns);
    view_->resizeColumnsToContents();
    applyState();
    // A window narrower than its columns hides the last ones behind the scroll bar.
    karvo::framework::widenToColumns(view_);
}

QString SearchGrid::fieldAt(int column) const
{
    const auto &columns = model_->columns();
    return column >= 0 && column < columns.size() ? columns.at(column).field : QString();
}

void SearchGrid::applyState()
{
    const auto &columns = model_->columns();
    for (int i = 0; i < columns.size(); ++i)
        view_->setColumnHidden(i, hidden_ && hidden_(columns.at(i).field));
    if (query_->isOpen())
        showRow(qMax(0, query_->currentRow()));
}

void SearchGrid::showRow(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    int column = view_->currentIndex().column();
    if (column < 0 || view_->isColumnHidden(column)) {
        column = 0;
        while (column < model_->columnCount() && view_->isColumnHidden(column))
            ++column;
    }
    if (column < model_->columnCount() && view_->currentIndex() != model_->index(row, column))
        view_->setCurrentIndex(model_->index(row, column));
}

}  // namespace karvo::search
