#pragma once

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

#include <vector>

namespace karvo::db::detail {

// The rows of an open query: the driver's scrollable results, read in place (seek is constant
// time), plus an overlay of the rows changed, inserted or deleted since they were read. A query
// read in pages appends each page's result after the rows before it. Changes stay pending until
// commitChanges (they reached the database) or cancelChanges.
class RowStore {
public:
    enum class ChangeKind { Modified, Inserted, Deleted };
    struct Change {
        ChangeKind kind;
        QList<QVariant> values;    // the row as the user left it
        QList<QVariant> original;  // the row as the database holds it (nulls for an insert)
    };

    void reset(QSqlQuery result);
    // The rows of RESULT after the server rows held; returns how many it adds.
    int append(QSqlQuery result);
    // The rows of the first result appended or reset (0 when none).
    int firstPageRowCount() const;
    // RESULT in place of the first page, when it has as many rows and the same columns (the same
    // rows read again); false, and nothing changed, otherwise. No row before the first page's end
    // may have been inserted or deleted.
    bool replaceFirstPage(QSqlQuery result);
    void clear();
    int serverRowCount() const { return serverRows_; }

    const QSqlRecord &record() const { return record_; }
    int columnCount() const { return record_.count(); }
    int rowCount() const { return int(order_.size()); }

    QVariant value(int row, int column) const;
    QList<QVariant> rowValues(int row) const;
    QVariant originalValue(int row, int column) const;  // null on a row not yet in the database
    bool isInDatabase(int row) const;

    // A new row of nulls at position AT (not a change until setRow records it).
    void insertRow(int at);
    // Drops a row that insertRow made and setRow never recorded.
    void discardNewRow(int row);
    // Records VALUES as the row's new content.
    void setRow(int row, const QList<QVariant> &values);
    void removeRow(int row);

    bool hasPendingChanges() const { return !pending_.isEmpty(); }
    QList<Change> pendingChanges() const;
    void commitChanges();
    void cancelChanges();

private:
    struct Entry {
        QList<QVariant> values;
        QList<QVariant> original;
        bool inDatabase = true;
        bool deleted = false;
        bool recorded = false;  // false only for a new row that was never posted
        int deletedAt = -1;
    };

    QList<QVariant> serverRow(int id) const;
    // A driver's value as the rows hold it: a numeric column's exact text as an amount.
    QVariant fromDriver(int column, const QVariant &value) const;
    QVariant serverValue(int id, int column) const;
    Entry &entryFor(int id);
    void markPending(int id);

    struct Page {
        int first = 0;  // server row number of its first row
        mutable QSqlQuery result;
        QList<QList<QVariant>> copied;  // the rows of a result the driver cannot scroll
    };
    int appendResult(QSqlQuery result);

    std::vector<Page> pages_;  // QSqlQuery moves only
    int serverRows_ = 0;
    QSqlRecord record_;
    QVector<bool> numericColumns_;  // by column: the driver reports a number
    QVector<int> order_;          // visible rows: server row number, or a negative id of a new row
    QHash<int, Entry> overlay_;   // by row id
    QList<int> pending_;          // row ids in the order of their first pending change
    int lastNewId_ = 0;
};

}  // namespace karvo::db::detail
