#include "db/database.h"

#include "db/database_error.h"
#include "db/query.h"
#include "db/session_state.h"
#include "db/statement_runner.h"

#include "db/layer_text.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <optional>

namespace karvo::db {

namespace {

QHash<QString, Database *> &registry()
{
    static QHash<QString, Database *> databases;
    return databases;
}

QString registryKey(const QString &name) { return name.trimmed().toUpper(); }

}  // namespace

namespace {

DatabaseError notConnected(const QString &name)
{
    return DatabaseError(QString(), DataLayer::tr("A conexão \"%1\" não está aberta").arg(name));
}

// Whether the server a new PostgreSQL session landed on takes no writes: a standby (libpq's
// several hosts without target_session_attrs=read-write, or a server named alone that has
// become one). The module writes, and a write there would fail only half-way through a
// user's work. One round trip at connect time.
bool readOnlyServer(const QSqlDatabase &session)
{
    if (!session.driverName().startsWith(QLatin1String("QPSQL")))
        return false;
    QSqlQuery check(session);
    if (!check.exec(QStringLiteral("SHOW transaction_read_only")) || !check.next())
        throw detail::errorFrom(check.lastError());
    return check.value(0).toString() == QLatin1String("on");
}

}  // namespace

Database::Database(const QString &name, QObject *parent) : QObject(parent), name_(name)
{
    const QString key = registryKey(name);
    if (registry().contains(key))
        throw DatabaseError(QString(), DataLayer::tr("Já existe uma conexão chamada \"%1\"").arg(name));
    registry().insert(key, this);
    static int serial = 0;
    qtName_ = QStringLiteral("karvo_db_%1_%2").arg(name).arg(++serial);
}

Database::~Database()
{
    try {
        close();
    } catch (const std::exception &) {
        // Nothing sensible is left to do with a failing disconnect while being destroyed.
    }
    registry().remove(registryKey(name_));
}

Database *Database::find(const QString &name)
{
    return registry().value(registryKey(name), nullptr);
}

Database &Database::byName(const QString &name)
{
    if (Database *database = find(name))
        return *database;
    throw DatabaseError(QString(), DataLayer::tr("Conexão \"%1\" não encontrada").arg(name));
}

QString Database::param(const QString &key) const
{
    const QString wanted = key.trimmed();
    for (const QString &line : params_) {
        const qsizetype sign = line.indexOf(QLatin1Char('='));
        if (sign < 0)
            continue;
        if (line.left(sign).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return line.mid(sign + 1);
    }
    return {};
}

void Database::adopt(QSqlDatabase *handle)
{
    if (!handle || !handle->isValid())
        throw DatabaseError(QString(), DataLayer::tr("O handle de banco de dados recebido é nulo"));
    if (!handle->isOpen())
        throw DatabaseError(QString(), DataLayer::tr("O handle de banco de dados recebido não está conectado"));
    close();
    session_ = *handle;  // a copy shares the host's driver, hence its session
    adopted_ = true;
    lost_ = false;
    const QString driver = handle->driverName();
    if (driver.startsWith(QLatin1String("QPSQL")))
        dialect_ = Dialect::PostgreSQL;
    else if (driver.startsWith(QLatin1String("QOCI")))
        dialect_ = Dialect::Oracle;
}

void Database::release()
{
    if (!adopted_)
        return;
    closeDataSets();
    session_ = QSqlDatabase();
    adopted_ = false;
    inTransaction_ = false;
    lost_ = false;
}

bool Database::isConnected() const
{
    return session_.isValid() && session_.isOpen();
}

void Database::open()
{
    if (isConnected() && !lost_)
        return;
    if (lost_) {
        reconnect();
        return;
    }
    if (adopted_) {
        // The host's own statement on the shared session may have found it broken first, and the
        // driver then calls it closed: a lost connection like any other, set up again next time.
        if (session_.isValid() && detail::postgresConnectionBad(session_)) {
            markConnectionLost();
            throw connectionLostError();
        }
        throw DatabaseError(QString(), DataLayer::tr("A sessão adotada da conexão \"%1\" foi encerrada").arg(name_));
    }
    {
        QSqlDatabase own = QSqlDatabase::addDatabase(options_.driver, qtName_);
        own.setHostName(options_.host);
        if (options_.port > 0)
            own.setPort(options_.port);
        own.setDatabaseName(options_.databaseName);
        own.setUserName(options_.userName);
        own.setConnectOptions(options_.connectOptions);
        own.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!own.open()) {
            const DatabaseError error = own.isValid()
                ? detail::errorFrom(own.lastError())
                : DatabaseError(QString(), DataLayer::tr("Driver de banco de dados \"%1\" indisponível").arg(options_.driver));
            own = QSqlDatabase();
            QSqlDatabase::removeDatabase(qtName_);
            throw error;
        }
        bool refused = false;
        try {
            refused = readOnlyServer(own) && !options_.readOnly;
        } catch (const DatabaseError &error) {
            // A session closed as soon as it opened: a pooler that found no server connection
            // free in time (the driver's own first statements met its message).
            const bool closedAtOnce = detail::postgresConnectionBad(own);
            own.close();
            own = QSqlDatabase();
            QSqlDatabase::removeDatabase(qtName_);
            if (closedAtOnce)
                throw busyServerError();
            throw;
        }
        if (refused) {
            own.close();
            own = QSqlDatabase();
            QSqlDatabase::removeDatabase(qtName_);
            throw readOnlyServerError();
        }
        session_ = own;
    }
    dialect_ = options_.dialect;
    inTransaction_ = false;
    lost_ = false;
    emit afterConnect(this);
}

void Database::close()
{
    closeDataSets();
    if (adopted_) {
        release();
        return;
    }
    inTransaction_ = false;
    lost_ = false;
    if (!session_.isValid())
        return;
    session_.close();
    session_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(qtName_);
}

void Database::closeDataSets()
{
    const QList<Query *> open = queries_;
    for (Query *query : open)
        query->close();
}

DatabaseError Database::endFailed(const DatabaseError &error)
{
    if (!detail::sessionLost(*this, error))
        return error;
    markConnectionLost();
    return connectionLostError();
}

void Database::markConnectionLost()
{
    lost_ = true;
    if (inTransaction_ && session_.isValid())
        detail::endSessionTransaction(session_, false);
    inTransaction_ = false;
}

namespace {

// The hourglass while a lost session waits for a primary, when there is a screen.
class ServerWaitCursor {
public:
    ServerWaitCursor() : shown_(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~ServerWaitCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    ServerWaitCursor(const ServerWaitCursor &) = delete;
    ServerWaitCursor &operator=(const ServerWaitCursor &) = delete;

private:
    bool shown_;
};

// What a cluster without a primary yet answers: worth another attempt until the wait is over.
bool noPrimaryYet(const DatabaseError &error)
{
    return error.code() == QLatin1String(kConnectionLostCode) || error.code() == QLatin1String(kReadOnlyServerCode);
}

}  // namespace

void Database::reconnect()
{
    if (!lost_)
        return;
    if (!session_.isValid())
        throw connectionLostError();
    // The user was told once, when the session was lost; each action since waits here for the
    // cluster to bring a primary instead of failing at once.
    QDeadlineTimer deadline(std::chrono::seconds(std::max(0, options_.failoverWaitSeconds)));
    std::optional<ServerWaitCursor> cursor;
    for (;;) {
        try {
            reopenLostSession();
            return;
        } catch (const DatabaseError &error) {
            if (!noPrimaryYet(error) || deadline.hasExpired())
                throw;
        }
        if (!cursor)
            cursor.emplace();
        QThread::msleep(std::min<qint64>(250, std::max<qint64>(0, deadline.remainingTime())));
    }
}

void Database::reopenLostSession()
{
    session_.close();
    if (!session_.open())
        throw connectionLostError();
    // Still lost until a session that takes writes is set up: the next attempt tries again.
    bool refused = false;
    try {
        refused = readOnlyServer(session_) && !options_.readOnly;
    } catch (const DatabaseError &) {
        session_.close();
        throw connectionLostError();
    }
    if (refused) {
        session_.close();
        throw readOnlyServerError();
    }
    lost_ = false;
    inTransaction_ = false;
    try {
        emit afterConnect(this);
    } catch (...) {
        // A half set-up session (no role, no company) must not run the user's statements.
        lost_ = true;
        session_.close();
        throw;
    }
}

void Database::startTransaction()
{
    if (lost_)
        reconnect();
    if (!isConnected())
        open();
    if (inTransaction_)
        throw DatabaseError(QString(), DataLayer::tr("Já existe uma transação ativa na conexão \"%1\"").arg(name_));
    // BEGIN is often what first finds an idle session ended by the server.
    if (dialect_ != Dialect::PostgreSQL) {
        if (!session_.transaction())
            throw endFailed(detail::errorFrom(session_.lastError()));
        inTransaction_ = true;
        return;
    }
    // The session's state comes with every transaction (see session_state.h), in the same round trip.
    try {
        detail::postgresExecAll(session_, QStringLiteral("BEGIN; ") + detail::transactionPrelude(session_));
    } catch (const DatabaseError &error) {
        const DatabaseError raised = endFailed(error);
        if (!lost_) {
            QSqlQuery rollback(session_);
            rollback.exec(QStringLiteral("ROLLBACK"));
        }
        throw raised;
    }
    inTransaction_ = true;
}

void Database::commit()
{
    if (!inTransaction_)
        throw DatabaseError(QString(), DataLayer::tr("Não há transação ativa na conexão \"%1\"").arg(name_));
    if (!isConnected())
        throw notConnected(name_);
    // Whatever the outcome, the server has ended the transaction.
    inTransaction_ = false;
    const bool committed = session_.commit();
    detail::endSessionTransaction(session_, committed);
    if (!committed)
        throw endFailed(detail::errorFrom(session_.lastError()));
}

void Database::rollback()
{
    if (!inTransaction_)
        throw DatabaseError(QString(), DataLayer::tr("Não há transação ativa na conexão \"%1\"").arg(name_));
    if (!isConnected())
        throw notConnected(name_);
    inTransaction_ = false;
    detail::endSessionTransaction(session_, false);
    if (!session_.rollback())
        throw endFailed(detail::errorFrom(session_.lastError()));
}

QSqlDatabase Database::sqlDatabase() const
{
    if (!isConnected())
        throw notConnected(name_);
    return session_;
}

void Database::attach(Query *query)
{
    if (!queries_.contains(query))
        queries_.append(query);
}

void Database::detach(Query *query)
{
    queries_.removeAll(query);
}

}  // namespace karvo::db
