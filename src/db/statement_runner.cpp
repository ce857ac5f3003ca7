#include "db/statement_runner.h"
#include "db/transaction.h"

#include "db/database.h"
#include "db/money.h"
#include "db/session_state.h"
#include "db/sql_trace.h"
#include "db/statement_observer.h"
#include "db/value_types.h"

#include "db/layer_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

#include <dlfcn.h>

namespace karvo::db::detail {

namespace {

QString quoted(const QString &text)
{
    // An escape string reads the same whatever standard_conforming_strings says.
    QString body = text;
    body.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    body.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("E'") + body + QLatin1Char('\'');
}

QSqlQuery newResult(const QSqlDatabase &sql)
{
    QSqlQuery query(sql);
    query.setForwardOnly(false);  // the scrollable result is the row store; see Query
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return query;
}

void execOrThrow(QSqlQuery &query, const QString &text, TraceScope *trace)
{
    if (query.exec(text))
        return;
    DatabaseError error = errorFrom(query.lastError());
    if (trace)
        trace->setFailed(error.code());
    throw error;
}

// PostgreSQL: the values go into the text as constants of unknown type, which the server types
// from their context as it types a statement's parameters, and the text goes as it is: nothing
// is prepared in the server session, which a pooler in transaction mode may hand to another
// client after every transaction. A statement outside an explicit transaction runs in one of
// its own, which opens with the session's state (Database::startTransaction).
// QSqlQuery::prepare is not used because it rewrites ':name' and '?' everywhere outside quotes,
// comments included.
QSqlQuery runOnPostgres(Database &db, const TranslatedStatement &statement, const BindValues &values)
{
    if (!db.inTransaction()) {
        Transaction work(db);
        QSqlQuery result = runOnPostgres(db, statement, values);
        work.commit();
        return result;
    }
    const QSqlDatabase sql = db.sqlDatabase();
    QString text = statement.text;
    if (!statement.binds.isEmpty()) {
        QStringList literals;
        literals.reserve(statement.binds.size());
        for (const QString &name : statement.binds)
            literals << postgresLiteral(values(name));
        text = withValues(text, literals);
    }
    notifySentObserver(text);
    QSqlQuery result = newResult(sql);
    if (const auto state = sessionStatement(text)) {
        // Run now (a role the login lacks is refused here, as before), kept for every later
        // transaction once this one commits.
        execOrThrow(result, state->text, nullptr);
        rememberSessionStatement(sql, *state, true);
        return result;
    }
    execOrThrow(result, text, nullptr);
    return result;
}

// An amount goes to Oracle as a binary double while that keeps every cent (15 significant
// digits), else as its C text: a text's implicit conversion follows NLS_NUMERIC_CHARACTERS,
// which the session may set to a decimal comma.
QVariant oracleBindValue(const QVariant &value)
{
    if (!karvo::Money::holds(value))
        return value;
    const karvo::Money money = value.value<karvo::Money>();
    const double number = money.toDouble();
    return karvo::Money::fromDouble(number) == money ? QVariant(number) : QVariant(money.toText());
}

// Oracle: the text goes unchanged and the driver binds by name, each name as it is spelled
// in the text (the driver matches placeholders by their exact spelling); the translation
// lists the spellings.
QSqlQuery runOnOracle(Database &db, const TranslatedStatement &statement, const BindValues &values)
{
    QSqlQuery result = newResult(db.sqlDatabase());
    if (statement.spellings.isEmpty()) {
        execOrThrow(result, statement.text, nullptr);
        return result;
    }
    if (!result.prepare(statement.text))
        throw errorFrom(result.lastError());
    for (const QString &spelling : statement.spellings)
        result.bindValue(spelling, oracleBindValue(values(spelling.mid(1).toUpper())));
    if (!result.exec())
        throw errorFrom(result.lastError());
    return result;
}

QSqlQuery runOne(Database &db, const QString &written, const TranslatedStatement &statement,
                 const BindValues &values)
{
    TraceScope trace(written, statement.text);
    try {
        return db.dialect() == Dialect::PostgreSQL ? runOnPostgres(db, statement, values)
                                                   : runOnOracle(db, statement, values);
    } catch (const DatabaseError &error) {
        trace.setFailed(error.code());
        if (isBusyServer(error)) {
            // A pooler that waited in vain closes the session: the next action opens another.
            if (db.isConnected() && db.dialect() == Dialect::PostgreSQL && postgresConnectionBad(db.sqlDatabase()))
                db.markConnectionLost();
            throw busyServerError();
        }
        if (!sessionLost(db, error))
            throw;
        db.markConnectionLost();
        throw connectionLostError();
    }
}

}  // namespace

namespace {

// libpq, as the Qt driver loaded it; nullptr members when it cannot be reached.
struct LibPq {
    using Exec = void *(*)(void *, const char *);
    using Status = int (*)(const void *);
    using Field = char *(*)(const void *, int);
    using Clear = void (*)(void *);
    using Message = char *(*)(const void *);
    Exec exec = nullptr;
    Status resultStatus = nullptr;
    Field errorField = nullptr;
    Clear clear = nullptr;
    Message errorMessage = nullptr;
    Status connectionStatus = nullptr;
};

const LibPq &libpq()
{
    static const LibPq functions = [] {
        LibPq f;
        void *library = dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD);
        if (!library)
            return f;
        f.exec = reinterpret_cast<LibPq::Exec>(dlsym(library, "PQexec"));
        f.resultStatus = reinterpret_cast<LibPq::Status>(dlsym(library, "PQresultStatus"));
        f.errorField = reinterpret_cast<LibPq::Field>(dlsym(library, "PQresultErrorField"));
        f.clear = reinterpret_cast<LibPq::Clear>(dlsym(library, "PQclear"));
        f.errorMessage = reinterpret_cast<LibPq::Message>(dlsym(library, "PQerrorMessage"));
        f.connectionStatus = reinterpret_cast<LibPq::Status>(dlsym(library, "PQstatus"));
        return f;
    }();
    return functions;
}

void *postgresConnection(const QSqlDatabase &sql)
{
    // The driver names the type by its typedef or by the struct behind it, as its build saw it.
    const QVariant handle = sql.driver() ? sql.driver()->handle() : QVariant();
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<void *const *>(handle.data());
}

}  // namespace

// libpq's own view of a PostgreSQL session (PQstatus: 0 is CONNECTION_OK), read through the
// library the Qt driver loaded; false when it cannot be asked.
bool postgresConnectionBad(const QSqlDatabase &sql)
{
    const LibPq::Status status = libpq().connectionStatus;
    const void *connection = postgresConnection(sql);
    return status && connection && status(connection) != 0;
}

void postgresExecAll(const QSqlDatabase &sql, const QString &statements)
{
    // Qt's driver keeps the first result of a text of several statements and drops the rest,
    // errors included; libpq's PQexec stops at the first error and returns it.
    const LibPq &pq = libpq();
    void *connection = postgresConnection(sql);
    if (!connection || !pq.exec || !pq.resultStatus || !pq.errorField || !pq.clear || !pq.errorMessage) {
        QSqlQuery query(sql);
        for (const QString &statement : statements.split(QStringLiteral("; ")))
            if (!query.exec(statement))
                throw errorFrom(query.lastError());
        return;
    }
    void *result = pq.exec(connection, statements.toUtf8().constData());
    constexpr int kCommandOk = 1, kTuplesOk = 2;
    constexpr int kSqlState = 'C', kMessage = 'M';
    const int status = result ? pq.resultStatus(result) : -1;
    if (status == kCommandOk || status == kTuplesOk) {
        pq.clear(result);
        return;
    }
    QString code, text;
    if (result) {
        code = QString::fromUtf8(pq.errorField(result, kSqlState));
        text = QString::fromUtf8(pq.errorField(result, kMessage));
        pq.clear(result);
    }
    if (text.isEmpty())
        text = QString::fromUtf8(pq.errorMessage(connection)).trimmed();
    if (text.isEmpty())
        text = DataLayer::tr("Erro desconhecido do banco de dados");
    const DatabaseError raised(code, text);
    throw isBusyServer(raised) ? busyServerError() : raised;
}

// A code that says so, or a PostgreSQL session that libpq reports broken (the driver's
// "no connection to the server" comes without a code).
bool sessionLost(Database &db, const DatabaseError &error)
{
    if (isConnectionLoss(error) || !db.isConnected())
        return true;
    if (db.dialect() != Dialect::PostgreSQL)
        return false;
    if (postgresConnectionBad(db.sqlDatabase()))
        return true;
    // The server sends a SQLSTATE with every error; one without comes from libpq itself, such as
    // "server closed the connection unexpectedly" after the server ended at once. Whether the
    // session is still there is asked of the session (a reply with a code, even an error, says so).
    if (!error.code().isEmpty())
        return false;
    QSqlQuery probe(db.sqlDatabase());
    return !probe.exec(QStringLiteral("SELECT 1")) && probe.lastError().nativeErrorCode().isEmpty();
}

DatabaseError errorFrom(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = DataLayer::tr("Erro desconhecido do banco de dados");
    const DatabaseError raised(error.nativeErrorCode(), text);
    return isBusyServer(raised) ? busyServerError() : raised;
}

QString postgresLiteral(const QVariant &value)
{
    // Numbers are quoted too: a constant of unknown type takes the type its context gives it,
    // as a parameter does (a code bound as a number to a text column compares as text).
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    if (isFloatingType(value.typeId())) {
        const double number = value.toDouble();
        if (std::isnan(number))
            return QStringLiteral("'NaN'");
        if (std::isinf(number))
            return number > 0 ? QStringLiteral("'Infinity'") : QStringLiteral("'-Infinity'");
        return quoted(QString::number(number, 'g', QLocale::FloatingPointShortest));
    }
    if (isNumeric(value))
        return quoted(value.toString());
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("'true'") : QStringLiteral("'false'");
    case QMetaType::QDate:
        return quoted(value.toDate().toString(Qt::ISODate));
    case QMetaType::QTime:
        return quoted(value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    case QMetaType::QDateTime:
        return quoted(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    case QMetaType::QByteArray:
        return quoted(QStringLiteral("\\x") + QString::fromLatin1(value.toByteArray().toHex()));
    default: {
        const QString text = value.toString();
        // Oracle reads an empty text as null; the module's statements rely on that.
        return text.isEmpty() ? QStringLiteral("NULL") : quoted(text);
    }
    }
}

QString withValues(const QString &text, const QStringList &literals)
{
    QString out;
    out.reserve(text.size() + 16 * literals.size());
    const qsizetype n = text.size();
    auto identifierChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            // a literal (an E'' one reads backslash escapes) or a quoted name, doubled quotes inside
            const bool escapes = c == u'\'' && i > 0 && (text[i - 1] == u'E' || text[i - 1] == u'e')
                                 && (i < 2 || !identifierChar(text[i - 2]));
            qsizetype j = i + 1;
            while (j < n) {
                if (escapes && text[j] == u'\\') {
                    j += 2;
                    continue;
                }
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(j + 1, n);
            out += QStringView(text).mid(i, j - i);
            i = j;
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            const qsizetype end = text.indexOf(u'\n', i);
            const qsizetype j = end < 0 ? n : end;
            out += QStringView(text).mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            int depth = 0;
            qsizetype j = i;
            do {
                if (text[j] == u'/' && j + 1 < n && text[j + 1] == u'*') {
                    ++depth;
                    j += 2;
                } else if (text[j] == u'*' && j + 1 < n && text[j + 1] == u'/') {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            } while (depth > 0 && j < n);
            out += QStringView(text).mid(i, j - i);
            i = j;
        } else if (c == u'$' && i + 1 < n && text[i + 1].isDigit() && (i == 0 || !identifierChar(text[i - 1]))) {
            qsizetype j = i + 1;
            while (j < n && text[j].isDigit())
                ++j;
            const int number = QStringView(text).mid(i + 1, j - i - 1).toInt();
            if (number < 1 || number > literals.size())
                throw DatabaseError(QString(), DataLayer::tr("O comando usa o parâmetro $%1, que não existe")
                                                   .arg(number));
            // Spaces around it: "x-$1" must not become a comment with a negative value.
            out += u' ' + literals[number - 1] + u' ';
            i = j;
        } else if (identifierChar(c)) {
            qsizetype j = i + 1;
            while (j < n && identifierChar(text[j]))
                ++j;
            out += QStringView(text).mid(i, j - i);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QSqlQuery runStatements(Database &db, const QString &written, const Translation &translation,
                        const BindValues &values)
{
    // a construct the bridge cannot give Oracle's meaning: refused before anything is sent
    if (!translation.refused.isEmpty())
        throw DatabaseError(QString(), DataLayer::tr("O comando usa %1, que o PostgreSQL não executa "
                                                     "com o sentido do Oracle; ele não foi enviado.")
                                           .arg(translation.refused));
    if (db.connectionLost())
        db.reconnect();
    const auto &statements = translation.statements;
    if (statements.isEmpty())
        throw DatabaseError(QString(), DataLayer::tr("O comando SQL está vazio"));
    if (statements.size() == 1)
        return runOne(db, written, statements.first(), values);

    // A block: its statements stand or fall together.
    Transaction work(db);
    QSqlQuery rows;
    QSqlQuery last;
    bool haveRows = false;
    for (const TranslatedStatement &statement : statements) {
        QSqlQuery result = runOne(db, written, statement, values);
        if (statement.returnsRows) {
            rows = std::move(result);
            haveRows = true;
        } else {
            last = std::move(result);
        }
    }
    work.commit();
    return haveRows ? std::move(rows) : std::move(last);
}

}  // namespace karvo::db::detail

namespace karvo::db {

void resolvePostgresClient()
{
    (void)detail::libpq();
}

}  // namespace karvo::db
