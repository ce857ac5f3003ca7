/*
 * Presents the rows a Query has read to Qt's item views and writes edits back into that query. The
 * constructor turns the query's signals into the reset, insert and change notices a view needs,
 * and the read methods then ask the query for its current state, so no cell values are kept here.
 * Model rows and query rows carry the same numbers, while columns are matched to fields by name.
 * Paging and editing are started by the view, so what they throw is caught and handed on as
 * signals or a false result.
 */
#include "db/dataset_model.h"

#include "db/database_error.h"
#include "db/query.h"

#include <QBrush>

namespace karvo::db {

DataSetModel::DataSetModel(Query *query, QObject *parent) : QAbstractTableModel(parent), query_(query)
{
    if (!query)
        return;
    // A reset makes views drop their indexes and read everything again. It also lifts the hold
    // left by a failed page, so fetching can resume on the new data.
    connect(query, &Query::dataChanged, this, [this] {
        fetchHeld_ = false;
        beginResetModel();
        endResetModel();
    });
    // The signal names a query field, not a grid column. The loop runs on after a match because
    // several columns may show the same field.
    connect(query, &Query::valueChanged, this, [this](Query *, int row, int fieldIndex) {
        if (!query_ || !query_->isOpen())
            return;
        const QString name = query_->fieldNames().value(fieldIndex);
        for (int column = 0; column < columns_.size(); ++column) {
            if (columns_.at(column).field.compare(name, Qt::CaseInsensitive) == 0)
                emit QAbstractTableModel::dataChanged(index(row, column), index(row, column));
        }
    });
    // Opens the insert that the rowsFetched handler closes, so the two signals must come in pairs,
    // with the row count growing in between. With 100 rows read and a page of 50, first is 100 and
    // last is 149.
    connect(query, &Query::rowsAboutToBeFetched, this, [this](Query *, int first, int last) {
        beginInsertRows({}, first, last);
    });
    connect(query, &Query::rowsFetched, this, [this] { endInsertRows(); });
    connect(query, &Query::rowsRefreshed, this, [this](Query *, int first, int last) {
        // Without columns the last index would have column -1 and be invalid, so nothing is
        // announced.
        if (!columns_.isEmpty())
            emit QAbstractTableModel::dataChanged(index(first, 0), index(last, int(columns_.size()) - 1));
    });
    connect(query, &Query::afterScroll, this, [this] {
        if (query_ && !query_->controlsDisabled())
            emit currentRowChanged(query_->currentRow());
    });
}

void DataSetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

int DataSetModel::columnOf(const QString &field) const
{
    for (int column = 0; column < columns_.size(); ++column) {
        if (columns_.at(column).field.compare(field, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, hence 0 under a valid parent. query_ turns null by itself
    // once the query is destroyed.
    if (parent.isValid() || !query_ || !query_->isOpen())
        return 0;
    return query_->fetchedCount();
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !fetchHeld_ && query_ && query_->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Called from the view's scrolling: an error must not unwind through the event loop.
    try {
        query_->fetchMore();
    } catch (...) {
        // Set before the signal goes out: a slot that makes the view ask again finds canFetchMore
        // false, and a slot that calls resumeFetching is not overruled afterwards.
        fetchHeld_ = true;
        emit fetchFailed(std::current_exception());
    }
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

int DataSetModel::fieldIndexOf(int column) const
{
    if (!query_ || !query_->isOpen() || column < 0 || column >= columns_.size())
        return -1;
    // Looked up on each call, so a query reopened with its fields in another order still fills the
    // right columns.
    return query_->fieldIndex(columns_.at(column).field);
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn &column = columns_.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const int fieldIndex = fieldIndexOf(index.column());
        if (fieldIndex < 0)
            return {};
        const QVariant value = query_->value(index.row(), fieldIndex);
        // Editors get the raw value. For display, the column's text function wins over its own
        // format, which wins over the field's format.
        if (role == Qt::EditRole)
            return value;
        if (column.text)
            return column.text(value);
        const QString format = column.displayFormat.isEmpty()
                                   ? query_->field(fieldIndex).displayFormat()
                                   : column.displayFormat;
        return displayTextOf(value, format);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    case Qt::BackgroundRole:
        return column.background.isValid() ? QVariant(QBrush(column.background)) : QVariant();
    case Qt::ForegroundRole:
        return column.foreground.isValid() ? QVariant(QBrush(column.foreground)) : QVariant();
    case Qt::AccessibleDescriptionRole:
        return describeRow_ && query_ && query_->isOpen() ? QVariant(describeRow_(index.row())) : QVariant();
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers fall to Qt's default, which numbers from 1: section 4 shows 5.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return columns_.at(section).title;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::SizeHintRole:
        return QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && columns_.at(index.column()).editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !columns_.at(index.column()).editable)
        return false;
    const int fieldIndex = fieldIndexOf(index.column());
    if (fieldIndex < 0)
        return false;
    // The value goes into the edit buffer of that row; posting is the window's decision.
    // Called from a view's editor: an error must not unwind through the event loop.
    try {
        // The move comes first because the edit applies to the query's current row. Leaving
        // another row in edit may post it, which is where PostRefused can arise.
        query_->moveTo(index.row());
        query_->edit();
        Field field = query_->field(fieldIndex);
        if (value.typeId() == QMetaType::QString)
            field.setAsString(value.toString());
        else
            field.setValue(value);
        // PostRefused is itself a std::exception, so its handler has to stand before the general
        // one; otherwise the user would be told twice.
        return true;
    } catch (const PostRefused &) {
        // The row in edit could not be left; its post check has said why.
        return false;
    } catch (const std::exception &error) {
        emit editRefused(QString::fromStdString(error.what()));
        return false;
    }
}

}  // namespace karvo::db
