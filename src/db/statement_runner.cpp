#include "db/statement_runner.h"
#include "db/transaction.h"

#include "db/database.h"
#include "db/sql_trace.h"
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

constexpr auto kUnknownStatement = "26000";  // a prepared statement the session no longer has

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
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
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

// PostgreSQL: the text goes to the server as a prepared statement of its own and the values
// follow as constants of an EXECUTE. QSqlQuery::prepare is not used because it rewrites
// ':name' and '?' everywhere outside quotes, comments included.
QSqlQuery runOnPostgres(Database &db, const TranslatedStatement &statement, const BindValues &values)
{
    QSqlQuery result = newResult(db.sqlDatabase());
    if (statement.binds.isEmpty()) {
        execOrThrow(result, statement.text, nullptr);
        return result;
    }
    QStringList arguments;
    arguments.reserve(statement.binds.size());
    for (const QString &name : statement.binds)
        arguments << postgresLiteral(values(name));

    for (int attempt = 0;; ++attempt) {
        bool isNew = false;
        const QString name = db.preparedStatementName(statement.text, &isNew);
        if (isNew) {
            QSqlQuery prepare(db.sqlDatabase());
            if (!prepare.exec(QStringLiteral("PREPARE %1 AS %2").arg(name, statement.text))) {
                db.forgetPreparedStatement(statement.text);
                throw errorFrom(prepare.lastError());
            }
        }
        if (result.exec(QStringLiteral("EXECUTE %1(%2)").arg(name, arguments.join(QStringLiteral(", ")))))
            return result;
        const QSqlError error = result.lastError();
        if (attempt == 0 && !isNew && error.nativeErrorCode() == QLatin1String(kUnknownStatement)) {
            db.forgetPreparedStatement(statement.text);  // the session dropped it (DISCARD ALL)
            continue;
        }
        throw errorFrom(error);
    }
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
        result.bindValue(spelling, values(spelling.mid(1).toUpper()));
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
        if (!sessionLost(db, error))
            throw;
        db.markConnectionLost();
        throw connectionLostError();
    }
}

}  // namespace

// libpq's own view of a PostgreSQL session (PQstatus: 0 is CONNECTION_OK), read through the
// library the Qt driver loaded; false when it cannot be asked.
bool postgresConnectionBad(const QSqlDatabase &sql)
{
    const QVariant handle = sql.driver() ? sql.driver()->handle() : QVariant();
    // The driver names the type by its typedef or by the struct behind it, as its build saw it.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return false;
    using Status = int (*)(const void *);
    static const Status status = [] {
        void *library = dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD);
        return library ? reinterpret_cast<Status>(dlsym(library, "PQstatus")) : nullptr;
    }();
    const void *connection = *static_cast<void *const *>(handle.data());
    return status && connection && status(connection) != 0;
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
    return DatabaseError(error.nativeErrorCode(), text);
}

QString postgresLiteral(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    if (isFloatingType(value.typeId())) {
        const double number = value.toDouble();
        if (std::isnan(number))
            return QStringLiteral("'NaN'");
        if (std::isinf(number))
            return number > 0 ? QStringLiteral("'Infinity'") : QStringLiteral("'-Infinity'");
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    if (isNumeric(value))
        return value.toString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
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
