#include "db/database.h"

#include "db/database_error.h"
#include "db/query.h"
#include "db/statement_runner.h"

#include "db/layer_text.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace karvo::db {

namespace {

// Prepared statements kept per session before they are let go all at once.
constexpr int kPreparedLimit = 256;

QHash<QString, Database *> &registry()
{
    static QHash<QString, Database *> databases;
    return databases;
}

QString registryKey(const QString &name) { return name.trimmed().toUpper(); }

}  // namespace

namespace detail {

// A process may hold more than one copy of this layer on the same session (a host that links it
// beside a module that carries its own): the address of this copy's counter keeps their names apart.
QString nextPreparedStatementName()
{
    static quint64 serial = 0;
    const auto copy = reinterpret_cast<quintptr>(&serial);
    return QStringLiteral("karvo_%1_%2").arg(copy, 0, 16).arg(++serial);
}

}  // namespace detail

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
    // Our prepared statements live in the host's session: let them go with the handle.
    if (session_.isOpen() && dialect_ == Dialect::PostgreSQL && !prepared_.isEmpty()) {
        QSqlQuery deallocate(session_);
        for (const QString &prepared : std::as_const(prepared_))
            deallocate.exec(QStringLiteral("DEALLOCATE %1").arg(prepared));
    }
    prepared_.clear();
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
        own.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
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
            refused = readOnlyServer(own);
        } catch (...) {
            own.close();
            own = QSqlDatabase();
            QSqlDatabase::removeDatabase(qtName_);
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
    prepared_.clear();
    emit afterConnect(this);
}

void Database::close()
{
    closeDataSets();
    if (adopted_) {
        release();
        return;
    }
    prepared_.clear();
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
    inTransaction_ = false;
    prepared_.clear();
}

void Database::reconnect()
{
    if (!lost_)
        return;
    if (!session_.isValid())
        throw connectionLostError();
    session_.close();
    if (!session_.open())
        throw connectionLostError();
    // Still lost until a session that takes writes is set up: the next action tries again.
    bool refused = false;
    try {
        refused = readOnlyServer(session_);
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
    prepared_.clear();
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
    if (!session_.transaction())
        throw endFailed(detail::errorFrom(session_.lastError()));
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
    if (!session_.commit())
        throw endFailed(detail::errorFrom(session_.lastError()));
}

void Database::rollback()
{
    if (!inTransaction_)
        throw DatabaseError(QString(), DataLayer::tr("Não há transação ativa na conexão \"%1\"").arg(name_));
    if (!isConnected())
        throw notConnected(name_);
    inTransaction_ = false;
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

QString Database::preparedStatementName(const QString &text, bool *isNew)
{
    if (const auto found = prepared_.constFind(text); found != prepared_.constEnd()) {
        *isNew = false;
        return *found;
    }
    if (prepared_.size() >= kPreparedLimit) {
        QSqlQuery deallocate(sqlDatabase());
        for (const QString &prepared : std::as_const(prepared_))
            deallocate.exec(QStringLiteral("DEALLOCATE %1").arg(prepared));
        prepared_.clear();
    }
    const QString name = detail::nextPreparedStatementName();
    prepared_.insert(text, name);
    *isNew = true;
    return name;
}

void Database::forgetPreparedStatement(const QString &text)
{
    prepared_.remove(text);
}

}  // namespace karvo::db
