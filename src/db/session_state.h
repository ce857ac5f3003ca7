#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// What a PostgreSQL session of the module keeps between transactions (its role, the national-
// language settings, the company, the client's id) lives with the client connection, not in
// the server session: a pooler in transaction mode hands each transaction whichever server
// session is free. The state is held on the driver object, which every copy of a QSqlDatabase
// shares (the host's handle and the module's adopted copy alike, whichever copy of this layer
// runs them), and every transaction opens by setting it again, transaction-local.
namespace karvo::db::detail {

// A statement that sets part of the session's state: KEY names the part (a later statement of
// the same key replaces it), TEXT sets it for the current transaction only.
struct SessionStatement {
    QString key;
    QString text;
};

// STATEMENT (a PostgreSQL text with its values in place) as a session statement: SET ROLE, and
// the calls of the suite's routines that set the session up. Nothing for any other statement.
std::optional<SessionStatement> sessionStatement(const QString &statement);

// The client's own id, made at random the first time it is asked for; the server keys the
// client's private rows (karvo.karvo_session, the inconsistency list) by it.
QString clientSessionId(const QSqlDatabase &sql);

// The statements that open every transaction on SQL, joined by "; ": the client's id first,
// then the session statements in the order they were first made.
QString transactionPrelude(const QSqlDatabase &sql);

// Records STATEMENT. INTRANSACTION: it holds once the transaction commits (forgotten on rollback).
void rememberSessionStatement(const QSqlDatabase &sql, const SessionStatement &statement, bool inTransaction);
// The transaction ended: what it set is kept (COMMITTED) or forgotten.
void endSessionTransaction(const QSqlDatabase &sql, bool committed);
// Every part of the state but the client's id is forgotten (a new login on the same driver).
void forgetSessionState(const QSqlDatabase &sql);

}  // namespace karvo::db::detail
