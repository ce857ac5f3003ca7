#include "db/row_store.h"

#include "db/money.h"
#include "db/value_types.h"

#include <QSqlField>

#include <algorithm>

namespace karvo::db::detail {

void RowStore::reset(QSqlQuery result)
{
    clear();
    if (!result.isSelect())
        return;
    record_ = result.record();
    numericColumns_.clear();
    for (int column = 0; column < record_.count(); ++column)
        numericColumns_ << isNumericType(record_.field(column).metaType().id());
    append(std::move(result));
}

int RowStore::appendResult(QSqlQuery result)
{
    Page page;
    page.first = serverRows_;
    int rows = 0;
    if (result.isForwardOnly()) {
        // A driver that cannot scroll this result (ODBC on some statements): keep a copy.
        while (result.next()) {
            QList<QVariant> row;
            row.reserve(record_.count());
            for (int column = 0; column < record_.count(); ++column)
                row << fromDriver(column, result.value(column));
            page.copied.append(row);
        }
        rows = int(page.copied.size());
    } else {
        rows = result.size();
        if (rows < 0)  // drivers that do not report the size (ODBC)
            rows = result.last() ? result.at() + 1 : 0;
        page.result = std::move(result);
    }
    if (rows > 0)
        pages_.push_back(std::move(page));
    return rows;
}

int RowStore::append(QSqlQuery result)
{
    const int rows = appendResult(std::move(result));
    const int first = serverRows_;
    serverRows_ += rows;
    order_.reserve(order_.size() + rows);
    for (int id = first; id < serverRows_; ++id)
        order_.append(id);
    return rows;
}

int RowStore::firstPageRowCount() const
{
    if (pages_.empty())
        return 0;
    return pages_.size() > 1 ? pages_[1].first : serverRows_;
}

bool RowStore::replaceFirstPage(QSqlQuery result)
{
    const int rows = firstPageRowCount();
    if (rows == 0 || !result.isSelect() || result.record().count() != record_.count())
        return false;
    RowStore fresh;
    fresh.record_ = record_;
    fresh.numericColumns_ = numericColumns_;
    if (fresh.appendResult(std::move(result)) != rows)
        return false;
    pages_[0] = std::move(fresh.pages_[0]);
    return true;
}

void RowStore::clear()
{
    pages_.clear();
    record_ = QSqlRecord();
    numericColumns_.clear();
    serverRows_ = 0;
    order_.clear();
    overlay_.clear();
    pending_.clear();
}

QVariant RowStore::serverValue(int id, int column) const
{
    // The last page whose first row is at or before ID.
    const auto after = std::upper_bound(pages_.cbegin(), pages_.cend(), id,
                                        [](int row, const Page &page) { return row < page.first; });
    const Page &page = *(after - 1);
    const int at = id - page.first;
    if (!page.copied.isEmpty())
        return page.copied.at(at).at(column);
    if (page.result.at() != at)
        page.result.seek(at);
    return fromDriver(column, page.result.value(column));
}

QVariant RowStore::fromDriver(int column, const QVariant &value) const
{
    // With QSql::HighPrecision the drivers give a numeric column as its exact text. An amount
    // (at most two decimals) becomes a Money; any other number (a ratio's many decimals, NaN)
    // a double, as the module's other numbers are.
    if (!numericColumns_.value(column) || value.typeId() != QMetaType::QString || value.isNull())
        return value;
    QString text = value.toString();
    // Oracle writes a number's text by the session's NLS_NUMERIC_CHARACTERS, which may give a
    // decimal comma; a server's number text never has group separators.
    if (text.contains(u',') && !text.contains(u'.'))
        text.replace(u',', u'.');
    if (const auto money = karvo::Money::fromText(text))
        return money->toVariant();
    return text.toDouble();
}

QList<QVariant> RowStore::serverRow(int id) const
{
    QList<QVariant> values;
    values.reserve(columnCount());
    for (int column = 0; column < columnCount(); ++column)
        values << serverValue(id, column);
    return values;
}

QVariant RowStore::value(int row, int column) const
{
    const int id = order_.at(row);
    if (const auto entry = overlay_.constFind(id); entry != overlay_.constEnd())
        return entry->values.at(column);
    return serverValue(id, column);
}

QList<QVariant> RowStore::rowValues(int row) const
{
    const int id = order_.at(row);
    if (const auto entry = overlay_.constFind(id); entry != overlay_.constEnd())
        return entry->values;
    return serverRow(id);
}

QVariant RowStore::originalValue(int row, int column) const
{
    const int id = order_.at(row);
    if (const auto entry = overlay_.constFind(id); entry != overlay_.constEnd())
        return entry->original.at(column);
    return serverValue(id, column);
}

bool RowStore::isInDatabase(int row) const
{
    const int id = order_.at(row);
    const auto entry = overlay_.constFind(id);
    return entry == overlay_.constEnd() || entry->inDatabase;
}

RowStore::Entry &RowStore::entryFor(int id)
{
    auto entry = overlay_.find(id);
    if (entry == overlay_.end()) {
        Entry fresh;
        fresh.values = serverRow(id);
        fresh.original = fresh.values;
        fresh.recorded = true;
        entry = overlay_.insert(id, fresh);
    }
    return *entry;
}

void RowStore::markPending(int id)
{
    if (!pending_.contains(id))
        pending_.append(id);
}

void RowStore::insertRow(int at)
{
    const int id = --lastNewId_;
    Entry fresh;
    for (int column = 0; column < columnCount(); ++column) {
        fresh.values << QVariant();
        fresh.original << QVariant();
    }
    fresh.inDatabase = false;
    fresh.recorded = false;
    overlay_.insert(id, fresh);
    order_.insert(at, id);
}

void RowStore::discardNewRow(int row)
{
    const int id = order_.at(row);
    const auto entry = overlay_.constFind(id);
    if (entry == overlay_.constEnd() || entry->recorded)
        return;
    overlay_.remove(id);
    order_.remove(row);
}

void RowStore::setRow(int row, const QList<QVariant> &values)
{
    const int id = order_.at(row);
    Entry &entry = entryFor(id);
    entry.values = values;
    entry.recorded = true;
    markPending(id);
}

void RowStore::removeRow(int row)
{
    const int id = order_.at(row);
    Entry &entry = entryFor(id);
    order_.remove(row);
    if (!entry.inDatabase) {
        // Never reached the database: nothing to delete there.
        overlay_.remove(id);
        pending_.removeAll(id);
        return;
    }
    entry.deleted = true;
    entry.deletedAt = row;
    markPending(id);
}

QList<RowStore::Change> RowStore::pendingChanges() const
{
    QList<Change> changes;
    for (int id : pending_) {
        const Entry &entry = overlay_[id];
        const ChangeKind kind = entry.deleted      ? ChangeKind::Deleted
                                : entry.inDatabase ? ChangeKind::Modified
                                                   : ChangeKind::Inserted;
        changes.append({kind, entry.values, entry.original});
    }
    return changes;
}

void RowStore::commitChanges()
{
    for (int id : std::as_const(pending_)) {
        Entry &entry = overlay_[id];
        if (entry.deleted) {
            overlay_.remove(id);
            continue;
        }
        entry.original = entry.values;
        entry.inDatabase = true;
    }
    pending_.clear();
}

void RowStore::cancelChanges()
{
    for (auto id = pending_.crbegin(); id != pending_.crend(); ++id) {
        Entry &entry = overlay_[*id];
        if (!entry.inDatabase) {
            order_.removeAll(*id);
            overlay_.remove(*id);
            continue;
        }
        entry.values = entry.original;
        if (entry.deleted) {
            entry.deleted = false;
            order_.insert(qBound(0, entry.deletedAt, int(order_.size())), *id);
        }
    }
    pending_.clear();
}

}  // namespace karvo::db::detail
