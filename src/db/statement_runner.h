#pragma once

#include "db/database_error.h"
#include "db/dialect/dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace karvo::db {
class Database;
}

namespace karvo::db::detail {

// The value bound to a bind name (upper-case, without the colon).
using BindValues = std::function<QVariant(const QString &name)>;

// Runs every statement of TRANSLATION on DB, in order; several run inside one transaction (the
// open one, or one of their own). Returns the result of the last statement that returns rows,
// or else of the last statement: a scrollable result whose numbers arrive as double.
// WRITTEN is the text as the caller wrote it, for the trace.
QSqlQuery runStatements(Database &db, const QString &written, const Translation &translation,
                        const BindValues &values);

// The error of a failed driver call, with the server's code and text.
DatabaseError errorFrom(const QSqlError &error);

// Runs STATEMENTS (several, separated by "; ") on SQL's PostgreSQL session in one round trip;
// the first failure is thrown as DatabaseError.
void postgresExecAll(const QSqlDatabase &sql, const QString &statements);

// Whether libpq holds SQL's PostgreSQL session broken (the driver then reports it closed).
bool postgresConnectionBad(const QSqlDatabase &sql);

// Whether ERROR, raised on DB's session, means that the session is gone.
bool sessionLost(Database &db, const DatabaseError &error);

// VALUE as a PostgreSQL constant of unknown type (or NULL, or a number), so that the server
// converts it to whatever type the statement gives the parameter, as Oracle does with binds.
QString postgresLiteral(const QVariant &value);

// TEXT (a PostgreSQL statement) with each placeholder $n replaced by LITERALS[n - 1]; nothing
// inside literals, quoted names or comments is touched. A placeholder without a literal is an
// error.
QString withValues(const QString &text, const QStringList &literals);

}  // namespace karvo::db::detail
