#pragma once

#include "db/query.h"
#include "db/row_store.h"

#include <QHash>
#include <QPointer>

namespace karvo::db {

// The state of a Query, shared with Field.
struct Query::Impl {
    std::function<bool()> postCheck;
    QString databaseName;
    QStringList lines;
    QHash<QString, QVariant> params;  // by upper-case bind name

    detail::RowStore store;
    QStringList names;                // as reported: all-lower-case names upper-cased
    QHash<QString, int> byName;       // upper-case name -> first column of that name
    State state = State::Inactive;
    int current = -1;
    bool bof = true;
    bool eof = true;
    int rowsAffected = -1;
    QPointer<Database> openOn;

    PageText pageText;
    int pageRows = 0;
    bool moreRows = false;  // the last page read was full

    // Edit buffer of the current row while editing or inserting.
    QList<QVariant> buffer;
    QList<bool> blobChanged;
    bool bufferModified = false;

    QHash<QString, QString> displayFormats;  // by upper-case field name, kept across opens
    bool cachedUpdates = false;
    UpdateSql *updateSql = nullptr;
    int controlsDisabled = 0;
    bool viewsStale = false;

    void requireOpen() const;
    int columnOf(const QString &name) const;  // -1 when absent
    void requireColumn(int index) const;
    QVariant currentValue(int index) const;
    QVariant originalValue(int index) const;
    bool editing() const { return state == State::Edit || state == State::Insert; }
};

}  // namespace karvo::db
