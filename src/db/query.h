#pragma once

#include "db/field.h"

#include <QObject>

#include <functional>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace karvo::db {

class Database;
class UpdateSql;

// A statement on a named connection: SQL held as lines (sent joined by "\n"), binds written
// :NAME or :1 and bound by name, a scrollable cursor over the rows, fields by name in any
// letter case, row editing and cached updates. Every failure throws DatabaseError.
class Query : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Query(QObject *parent = nullptr);
    explicit Query(const QString &databaseName, QObject *parent = nullptr);
    ~Query() override;

    // Connection, found by name in any letter case when the statement runs.
    QString databaseName() const;
    void setDatabaseName(const QString &name);

    // --- SQL text -------------------------------------------------------------------------
    QStringList sqlLines() const;
    void setSqlLines(const QStringList &lines);  // closes the query
    void addLine(const QString &line);
    void clearSql();
    QString sqlText() const;                     // lines joined by "\n"
    void setSqlText(const QString &text);        // split on line breaks

    // --- Parameters: kept across a rewrite of the text ---------------------------------------
    QStringList paramNames() const;              // binds of the current text, upper-case
    void setParamText(const QString &name, const QString &value);
    void setParamNumber(const QString &name, double value);
    void setParamVariant(const QString &name, const QVariant &value);
    QVariant paramValue(const QString &name) const;

    // --- Running --------------------------------------------------------------------------
    void open();          // rows come back; emits afterOpen
    void close();
    void execSql();       // statement or PL/SQL block without rows
    bool isOpen() const;
    State state() const;
    int rowsAffected() const;

    // --- Reading in pages -------------------------------------------------------------------
    // PAGE gives the text of ROWS rows of the statement LINES from row OFFSET (0-based; ROWS -1:
    // every row from OFFSET on), in an order that is the same on every run. With it, open reads
    // the first ROWS rows only and the rest comes as it is asked for: a view's fetchMore, a move
    // or value past the rows read, recordCountReadingAll, last and locate. Each page is a whole
    // result of its own, so other statements may run on the session between two pages. No PAGE:
    // every row at open. Takes effect at the next open.
    using PageText = std::function<QStringList(const QStringList &lines, int offset, int rows)>;
    void setPaging(PageText page, int rows);
    bool canFetchMore() const;
    int fetchMore();        // the next page (as many rows as read so far, at least ROWS); rows added
    void fetchAll();
    int fetchedCount() const;  // rows read so far; every row when not reading in pages
    // Reads the first page again and puts its values in place: for a first page whose costly
    // values were left to come later (the pages after it are read whole). Views keep their rows
    // and current row and see the values change (rowsRefreshed). False, and nothing changed, when
    // the list is not open or not read in pages, has rows being edited or pending, or the page
    // came back with another number of rows (the caller reopens it then).
    bool rereadFirstPage();

    // --- Cursor -----------------------------------------------------------------------------
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);  // 0-based
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;   // no row read (a list read in pages has none once its first page is empty)
    bool hasRows() const { return !isEmpty(); }
    // Every row: the pages not read yet are read first, which on a large list reads all of it.
    // For "is there a row" ask hasRows, for the rows read so far fetchedCount.
    int recordCountReadingAll() const;
    int recNo() const;      // 1-based, 0 when empty
    int currentRow() const; // 0-based, -1 when empty
    bool locate(const QString &fieldName, const QVariant &value);

    // --- Fields -----------------------------------------------------------------------------
    Field field(const QString &name) const;    // throws when the result lacks it
    Field field(int index) const;
    Field fieldByName(const QString &name) const { return field(name); }
    bool hasField(const QString &name) const;
    int fieldCount() const;
    QStringList fieldNames() const;            // as the result reports them (upper-case on PG)
    int fieldIndex(const QString &name) const; // -1 when absent

    // Value of a field on any row, for grids (no cursor move). Reflects pending edits.
    QVariant value(int row, int fieldIndex) const;

    // --- Editing ----------------------------------------------------------------------------
    void edit();
    void insert();
    void append();
    // Writes the edit buffer into the row (and, without cached updates, to the database). False,
    // with the row still in edit, when the post check refused it.
    bool post();
    void cancel();
    void remove();   // delete of the current row
    // Runs first in every post, a move off an edited row included; false refuses the post. It
    // tells the user why itself. A refused move throws PostRefused and stays on the row.
    void setPostCheck(std::function<bool()> check);

    // --- Cached updates -----------------------------------------------------------------------
    void setCachedUpdates(bool on);
    bool cachedUpdates() const;
    void setUpdateSql(UpdateSql *updateSql);
    UpdateSql *updateSql() const;
    bool updatesPending() const;
    // Runs the update object's statement once per changed row (inside the caller's
    // transaction, if any). On failure the cache and the user's values stay as they were.
    void applyUpdates();
    void commitUpdates();   // empties the cache after a successful apply
    // The common case in one call: apply, then empty the cache. Inside a caller's transaction
    // prefer applyUpdates and commitUpdates after that transaction committed.
    void saveUpdates();
    void cancelUpdates();   // throws the pending changes away

    // --- Bound views ---------------------------------------------------------------------------
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

signals:
    void afterOpen(karvo::db::Query *query);
    void afterClose(karvo::db::Query *query);
    void beforeInsert(karvo::db::Query *query);
    void afterInsert(karvo::db::Query *query);
    void beforePost(karvo::db::Query *query);
    void afterPost(karvo::db::Query *query);
    void afterDelete(karvo::db::Query *query);
    void afterScroll(karvo::db::Query *query);
    // Rows or values changed (open, close, post, delete, cancel): views reset. Not sent while
    // controls are disabled; sent once by enableControls.
    void dataChanged(karvo::db::Query *query);
    // One value of the edit buffer changed (row 0-based). Not sent while controls are disabled.
    void valueChanged(karvo::db::Query *query, int row, int fieldIndex);
    // The state (Inactive, Browse, Edit, Insert) changed.
    void stateChanged(karvo::db::Query *query);
    // A page's rows FIRST to LAST (0-based) are about to follow the rows read; then they did.
    void rowsAboutToBeFetched(karvo::db::Query *query, int first, int last);
    void rowsFetched(karvo::db::Query *query);
    // Rows FIRST to LAST (0-based) hold new values, same rows in the same order (rereadFirstPage).
    void rowsRefreshed(karvo::db::Query *query, int first, int last);

public:
    struct Impl;  // the layer's own state (query_impl.h)

private:
    friend class Field;
    std::unique_ptr<Impl> d;
};

}  // namespace karvo::db
