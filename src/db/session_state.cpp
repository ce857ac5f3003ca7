/*
 * Recognises statements that set a session's role or context and keeps them, as a list of key and
 * text in turn, in properties of the connection's driver. sessionStatement turns a statement into
 * such a pair, rememberSessionStatement stores it, and transactionPrelude joins the stored texts
 * into SQL that makes the settings again inside a transaction. Pairs made in an open transaction
 * wait in a second list until endSessionTransaction moves them over on commit or drops them.
 */
#include "db/session_state.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QUuid>
#include <QVariant>

namespace karvo::db::detail {

namespace {

// Driver properties; their names are the same in every copy of the layer.
constexpr char kState[] = "karvo_session_state";        // key, text, key, text...
constexpr char kPending[] = "karvo_session_pending";    // the same, made in the open transaction
constexpr char kClientId[] = "karvo_client_session_id";

// The suite's routines that set a session up; they make their settings transaction-local for
// a client that sends its id in the transaction (see karvo.estado_por_transacao).
const QStringList &setUpRoutines()
{
    static const QStringList routines{QStringLiteral("karvo.set_nls_parameters"),
                                      QStringLiteral("pkg_karvo.set_empresa")};
    return routines;
}

// In an E string a backslash starts an escape, so it is doubled just as the quote is: a\b'c
// becomes E'a\\b''c'.
QString escaped(const QString &text)
{
    QString body = text;
    body.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    body.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("E'") + body + QLatin1Char('\'');
}

QStringList property(const QSqlDatabase &sql, const char *name)
{
    return sql.driver() ? sql.driver()->property(name).toStringList() : QStringList();
}

void setProperty(const QSqlDatabase &sql, const char *name, const QStringList &value)
{
    if (sql.driver())
        sql.driver()->setProperty(name, value);
}

// An equal key replaces the text where it stands and a new key goes to the end, so the replay
// order is that of first use.
void put(QStringList &pairs, const SessionStatement &statement)
{
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i] == statement.key) {
            pairs[i + 1] = statement.text;
            return;
        }
    pairs << statement.key << statement.text;
}

// An unquoted name folds to lower case as the server folds it; a quoted one keeps its letters.
QString roleName(const QString &written)
{
    if (written.size() >= 2 && written.startsWith(u'"') && written.endsWith(u'"'))
        return written.mid(1, written.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return written.toLower();
}

}  // namespace

std::optional<SessionStatement> sessionStatement(const QString &statement)
{
    const QString text = statement.trimmed();
    static const QRegularExpression setRole(QStringLiteral(R"(^SET\s+ROLE\s+("(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_$]*)\s*;?$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // set_config takes the name as a string, which the server does not fold, so roleName folds it
    // here: SET ROLE Karvo_App gives E'karvo_app'. The last argument, true, limits the setting to
    // the transaction.
    if (const auto match = setRole.match(text); match.hasMatch())
        return SessionStatement{QStringLiteral("role"),
                                QStringLiteral("SELECT pg_catalog.set_config('role', %1, true)")
                                    .arg(escaped(roleName(match.captured(1))))};
    // The role as the bridge takes it: the one of KARVO_USER or its read-only part that the
    // login was granted (karvo.papel_modulo), for the transaction only.
    static const QRegularExpression moduleRole(
        QStringLiteral(R"(^SELECT\s+pg_catalog\.set_config\('role',\s*karvo\.papel_modulo\('([A-Za-z0-9_$]+)'\),\s*false\)\s*;?$)"),
        QRegularExpression::CaseInsensitiveOption);
    // Uses the key of SET ROLE too, so the later of the two replaces the other.
    if (const auto match = moduleRole.match(text); match.hasMatch())
        return SessionStatement{QStringLiteral("role"),
                                QStringLiteral("SELECT pg_catalog.set_config('role', karvo.papel_modulo(%1), true)")
                                    .arg(escaped(match.captured(1)))};
    static const QRegularExpression call(QStringLiteral(R"(^SELECT\s+([A-Za-z_]+\.[A-Za-z_]+)\s*\()"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (const auto match = call.match(text); match.hasMatch()) {
        const QString routine = match.captured(1).toLower();
        // The text is kept as written, arguments included. It must be free of semicolons because
        // transactionPrelude joins the texts with them.
        if (setUpRoutines().contains(routine) && !text.contains(u';'))
            return SessionStatement{routine, text};
    }
    return std::nullopt;
}

// Made at the first call and then kept on the driver, so the id stays the same for the life of
// that driver; forgetSessionState leaves it alone.
QString clientSessionId(const QSqlDatabase &sql)
{
    if (!sql.driver())
        return {};
    QString id = sql.driver()->property(kClientId).toString();
    if (id.isEmpty()) {
        id = QStringLiteral("c:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        sql.driver()->setProperty(kClientId, id);
    }
    return id;
}

QString transactionPrelude(const QSqlDatabase &sql)
{
    // The id goes first because the set-up routines that follow depend on it having been sent.
    QStringList statements{QStringLiteral("SELECT pg_catalog.set_config('karvo.sessao', %1, true)")
                               .arg(escaped(clientSessionId(sql)))};
    QStringList pairs = property(sql, kState);
    const QStringList pending = property(sql, kPending);
    // Pending pairs win over settled ones, in this local copy only. With role A settled and role B
    // pending, the text has B alone after the id.
    for (qsizetype i = 0; i + 1 < pending.size(); i += 2)
        put(pairs, {pending[i], pending[i + 1]});
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        statements << pairs[i + 1];
    return statements.join(QStringLiteral("; "));
}

void rememberSessionStatement(const QSqlDatabase &sql, const SessionStatement &statement, bool inTransaction)
{
    const char *name = inTransaction ? kPending : kState;
    QStringList pairs = property(sql, name);
    put(pairs, statement);
    setProperty(sql, name, pairs);
}

void endSessionTransaction(const QSqlDatabase &sql, bool committed)
{
    const QStringList pending = property(sql, kPending);
    if (pending.isEmpty())
        return;
    // After a rollback the server has undone the settings too, so the pending pairs are only
    // dropped.
    if (committed) {
        QStringList pairs = property(sql, kState);
        for (qsizetype i = 0; i + 1 < pending.size(); i += 2)
            put(pairs, {pending[i], pending[i + 1]});
        setProperty(sql, kState, pairs);
    }
    setProperty(sql, kPending, {});
}

void forgetSessionState(const QSqlDatabase &sql)
{
    setProperty(sql, kState, {});
    setProperty(sql, kPending, {});
}

}  // namespace karvo::db::detail
