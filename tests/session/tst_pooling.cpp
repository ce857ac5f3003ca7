// Nothing of one client reaches the next through a pooler. PgBouncer (scripts/pgbouncer.sh)
// runs in front of the test cluster with one server connection per database and login, in
// transaction and in session pooling. Client A is the module's own connection, set up as the
// suite sets a session up (role, national-language settings, company) and writing its private
// parameter rows; client B is a plain session of the same login served by the same server
// connection. B must see a fresh session: its own login as role, the default search path, no
// company, no prepared statement, no private row of A; and A keeps its own state throughout.
#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"
#include "session/session_setup.h"
#include "statements/session_statements.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using karvo::db::Database;
using karvo::db::Query;

namespace {

constexpr auto kClientA = "Data_Base";
constexpr auto kClientB = "pooling_client_b";
constexpr auto kLogin = "karvo_demo";

bool pooler(const QStringList &arguments, const QString &mode = QStringLiteral("transaction"),
            const QString &wait = QStringLiteral("30"))
{
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KARVO_POOL_MODE"), mode);
    environment.insert(QStringLiteral("KARVO_POOL_WAIT"), wait);
    environment.insert(QStringLiteral("KARVO_POOL_SIZE"), QStringLiteral("1"));
    script.setProcessEnvironment(environment);
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral(KARVO_PGBOUNCER), arguments);
    return script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

QString valueOf(Query &query, const QString &sql)
{
    query.close();
    query.setSqlText(sql);
    query.open();
    return query.field(0).asString();
}

}  // namespace

class PoolingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void nothingReachesTheNextClient_data();
    void nothingReachesTheNextClient();
    void aFullPoolIsNamedAsSuch();

private:
    QString database_;
};

void PoolingTest::initTestCase()
{
    qputenv("PGOPTIONS", "-c client_min_messages=warning");
    database_ = karvo::test::createDatabase(QStringLiteral("pooling"));
}

void PoolingTest::cleanupTestCase() { karvo::test::dropDatabase(database_); }

void PoolingTest::nothingReachesTheNextClient_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("transaction pooling: B served between two of A's transactions") << "transaction";
    QTest::newRow("session pooling: B served after A ends") << "session";
}

void PoolingTest::nothingReachesTheNextClient()
{
    QFETCH(QString, mode);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    folder.setAutoRemove(false);  // the script removes it
    const QString poolerFolder = folder.path();
    QVERIFY(pooler({QStringLiteral("start"), poolerFolder, karvo::test::pgHost()}, mode));
    auto stop = qScopeGuard([&] { pooler({QStringLiteral("stop"), poolerFolder}); });
    const QString socket = poolerFolder + QStringLiteral("/run");

    auto clientA = std::make_unique<Database>(QString::fromLatin1(kClientA));
    karvo::db::ConnectionOptions options;
    options.host = socket;
    options.databaseName = database_;
    options.userName = QString::fromLatin1(kLogin);
    clientA->setConnectionOptions(options);
    QObject::connect(clientA.get(), &Database::afterConnect,
                     [](Database *opened) { karvo::session::setUpSession(opened->name(), QString(), 2); });
    clientA->open();

    QString backendOfA;
    {
        Query a(QString::fromLatin1(kClientA));
        a.setSqlText(karvo::session::insertModuleParametersStatement(1));
        a.setParamText(QStringLiteral("name1"), QStringLiteral("*BDE*LANGUAGE"));
        a.setParamText(QStringLiteral("valor1"), QStringLiteral("3"));
        a.execSql();
        // A's own state, in every transaction.
        QCOMPARE(valueOf(a, QStringLiteral("select current_user from dual")), QStringLiteral("karvo_user"));
        QCOMPARE(valueOf(a, karvo::session::currentCompanyStatement()), QStringLiteral("2"));
        QVERIFY(valueOf(a, QStringLiteral("select current_setting('search_path') from dual")).contains(QStringLiteral("oracle")));
        QCOMPARE(valueOf(a, QStringLiteral("select count(*) from karvo.karvo_session")), QStringLiteral("1"));
        QCOMPARE(valueOf(a, QStringLiteral("select count(*) from pg_prepared_statements")), QStringLiteral("0"));
        backendOfA = valueOf(a, QStringLiteral("select pg_backend_pid() from dual"));
    }
    if (mode == QLatin1String("session"))
        clientA.reset();  // one server connection: B gets it when A lets it go

    {
        QSqlDatabase b = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QString::fromLatin1(kClientB));
        b.setHostName(socket);
        b.setDatabaseName(database_);
        b.setUserName(QString::fromLatin1(kLogin));
        QVERIFY2(b.open(), qPrintable(b.lastError().text()));
        auto value = [&](const QString &sql) {
            const QVariant v = karvo::test::scalar(b, sql);
            return v.isNull() ? QString() : v.toString();
        };
        QCOMPARE(value(QStringLiteral("SELECT pg_backend_pid()")), backendOfA);  // the same server session
        QCOMPARE(value(QStringLiteral("SELECT current_user")), QString::fromLatin1(kLogin));
        QCOMPARE(value(QStringLiteral("SHOW search_path")), QStringLiteral("\"$user\", public"));
        QCOMPARE(value(QStringLiteral("SELECT coalesce(current_setting('karvo.empresa', true), '')")), QString());
        QCOMPARE(value(QStringLiteral("SELECT coalesce(current_setting('orafce.nls_date_format', true), '')")), QString());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM karvo.karvo_session")), QStringLiteral("0"));
        b.close();
    }
    QSqlDatabase::removeDatabase(QString::fromLatin1(kClientB));

    if (clientA) {
        // After B, A still reads its own rows, company and role.
        Query a(QString::fromLatin1(kClientA));
        QCOMPARE(valueOf(a, QStringLiteral("select c_value from karvo.karvo_session where name = '*BDE*LANGUAGE'")),
                 QStringLiteral("3"));
        QCOMPARE(valueOf(a, karvo::session::currentCompanyStatement()), QStringLiteral("2"));
        QCOMPARE(valueOf(a, QStringLiteral("select current_user from dual")), QStringLiteral("karvo_user"));
        a.close();
        clientA.reset();
    }
}

// One server connection, held by a transaction of another client: the module's connection
// waits a second for it, then the user reads that the server is busy, not an unknown error.
void PoolingTest::aFullPoolIsNamedAsSuch()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    folder.setAutoRemove(false);
    const QString poolerFolder = folder.path();
    QVERIFY(pooler({QStringLiteral("start"), poolerFolder, karvo::test::pgHost()}, QStringLiteral("transaction"),
                   QStringLiteral("1")));
    auto stop = qScopeGuard([&] { pooler({QStringLiteral("stop"), poolerFolder}); });
    const QString socket = poolerFolder + QStringLiteral("/run");

    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QString::fromLatin1(kClientB));
        holder.setHostName(socket);
        holder.setDatabaseName(database_);
        holder.setUserName(QString::fromLatin1(kLogin));
        QVERIFY2(holder.open(), qPrintable(holder.lastError().text()));
        karvo::test::exec(holder, QStringLiteral("BEGIN"));
        karvo::test::exec(holder, QStringLiteral("SELECT 1"));

        Database module(QString::fromLatin1(kClientA));
        karvo::db::ConnectionOptions options;
        options.host = socket;
        options.databaseName = database_;
        options.userName = QString::fromLatin1(kLogin);
        module.setConnectionOptions(options);
        QString shown;
        try {
            module.open();
            Query q(QString::fromLatin1(kClientA));
            q.setSqlText(QStringLiteral("select 1 from dual"));
            q.open();
        } catch (const karvo::db::DatabaseError &error) {
            shown = error.message();
        }
        QCOMPARE(shown, karvo::db::busyServerError().message());
        karvo::test::exec(holder, QStringLiteral("ROLLBACK"));
        holder.close();
    }
    QSqlDatabase::removeDatabase(QString::fromLatin1(kClientB));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PoolingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pooling.moc"
