#include "session/tst_session.h"

#include "session/installation_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace karvo::settings;

namespace {

void writeFile(const QString &path, const QByteArray &content, QFile::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

}  // namespace

void SettingsTest::init()
{
    QVERIFY(folder_.isValid());
    qputenv(kSettingsEnv, folder_.filePath(QStringLiteral("karvo.conf")).toUtf8());
    qunsetenv(kRolePasswordEnv);
    QFile::remove(folder_.filePath(QStringLiteral("karvo.conf")));
    QFile::remove(folder_.filePath(QStringLiteral("role_password")));
}

void SettingsTest::cleanupTestCase()
{
    qunsetenv(kSettingsEnv);
    qunsetenv(kRolePasswordEnv);
}

void SettingsTest::pathFollowsTheEnvironment()
{
    QCOMPARE(settingsPath(), folder_.filePath(QStringLiteral("karvo.conf")));
    qunsetenv(kSettingsEnv);
    qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
    QCOMPARE(settingsPath(), folder_.filePath(QStringLiteral("karvo/karvo.conf")));
    qunsetenv("XDG_CONFIG_HOME");
}

void SettingsTest::missingFileNamesNoConnection()
{
    const Installation installation = karvo::settings::load();
    QVERIFY(!installation.hasConnection);
    QCOMPARE(installation.connection.driver, QStringLiteral("QPSQL"));
    QCOMPARE(installation.connection.dialect, karvo::db::Dialect::PostgreSQL);
}

void SettingsTest::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("connectOptions");
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<int>("failoverWait");

    QTest::newRow("PostgreSQL by host and database")
        << QByteArray("host=/run/pg\nport=5433\ndatabase=karvo\nuser=karvo_demo\n") << "QPSQL"
        << int(karvo::db::Dialect::PostgreSQL) << "" << "karvo" << 60;
    QTest::newRow("a cluster: every node, the one that writes, a bound on each try and on the wait for a primary")
        << QByteArray("host=10.0.0.1,10.0.0.2,10.0.0.3\nport=5432,5433,5434\ndatabase=karvo\n"
                      "target_session_attrs=read-write\nconnect_timeout=3\nfailover_wait=20\n")
        << "QPSQL" << int(karvo::db::Dialect::PostgreSQL)
        << "port=5432,5433,5434;target_session_attrs=read-write;connect_timeout=3" << "karvo" << 20;
    QTest::newRow("a libpq service goes into the connect options")
        << QByteArray("service=karvo_prod\nconnect_options=connect_timeout=5\n") << "QPSQL"
        << int(karvo::db::Dialect::PostgreSQL) << "connect_timeout=5;service=karvo_prod" << "karvo_prod" << 60;
    QTest::newRow("several hosts and one port: libpq tries them in turn, staying on the one that writes")
        << QByteArray("host=/run/pg-a, /run/pg-b\nport=5432\ndatabase=karvo\ntarget_session_attrs=read-write\n")
        << "QPSQL" << int(karvo::db::Dialect::PostgreSQL) << "target_session_attrs=read-write" << "karvo" << 60;
    QTest::newRow("a port for each host goes into the connect options")
        << QByteArray("host=db1.example.com,db2.example.com\nport=5432,5433\ndatabase=karvo\n") << "QPSQL"
        << int(karvo::db::Dialect::PostgreSQL) << "port=5432,5433" << "karvo" << 60;
    QTest::newRow("the Oracle driver speaks Oracle unless told")
        << QByteArray("driver=qoci\ndatabase=KARVO_TNS\n") << "QOCI" << int(karvo::db::Dialect::Oracle) << ""
        << "KARVO_TNS" << 60;
    QTest::newRow("ODBC to Oracle names its dialect")
        << QByteArray("driver=QODBC\ndialect=Oracle\ndatabase=karvo_dsn\n") << "QODBC"
        << int(karvo::db::Dialect::Oracle) << "" << "karvo_dsn" << 60;
}

void SettingsTest::load()
{
    QFETCH(QByteArray, content);
    writeFile(settingsPath(), content, kOwnerOnly);
    const Installation installation = karvo::settings::load();
    QVERIFY(installation.hasConnection);
    QTEST(installation.connection.driver, "driver");
    QTEST(int(installation.connection.dialect), "dialect");
    QTEST(installation.connection.connectOptions, "connectOptions");
    QTEST(serverName(installation), "serverName");
    QTEST(installation.connection.failoverWaitSeconds, "failoverWait");
    if (content.contains("host=/run/pg-a")) {
        QCOMPARE(installation.connection.host, QStringLiteral("/run/pg-a,/run/pg-b"));
        QCOMPARE(installation.connection.port, 5432);
    }
}

void SettingsTest::unusableHostChoiceIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("a standby takes no writes") << QByteArray("host=a,b\ndatabase=k\ntarget_session_attrs=standby\n");
    QTest::newRow("a misspelt choice") << QByteArray("host=a,b\ndatabase=k\ntarget_session_attrs=readwrite\n");
    QTest::newRow("libpq's choice means nothing to Oracle")
        << QByteArray("driver=QOCI\ndatabase=K\ntarget_session_attrs=read-write\n");
    QTest::newRow("a port that is no number") << QByteArray("host=a\ndatabase=k\nport=cinco\n");
    QTest::newRow("a connect timeout that is no number") << QByteArray("host=a\ndatabase=k\nconnect_timeout=logo\n");
    QTest::newRow("a wait for a primary below zero") << QByteArray("host=a\ndatabase=k\nfailover_wait=-1\n");
}

void SettingsTest::unusableHostChoiceIsRefused()
{
    QFETCH(QByteArray, content);
    writeFile(settingsPath(), content, kOwnerOnly);
    QVERIFY_THROWS_EXCEPTION(SettingsError, karvo::settings::load());
}

void SettingsTest::readOnlyConnection_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("host");        // empty: no read-only connection, or refused
    QTest::addColumn<QString>("connectOptions");
    QTest::addColumn<QString>("database");
    QTest::addColumn<int>("lagWarning");
    QTest::addColumn<bool>("refused");
    const QByteArray main("host=db1,db2\nport=5432\ndatabase=karvo\nuser=karvo_demo\ntarget_session_attrs=read-write\n");
    QTest::newRow("none") << main << "" << "" << "" << 0 << false;
    QTest::newRow("its own hosts, a standby preferred, the rest as the main connection")
        << main + "[read_only]\nhost=db2, db3\n" << "db2,db3" << "target_session_attrs=prefer-standby" << "karvo" << 10
        << false;
    QTest::newRow("a port a host, standbys only, a timeout, a database and a lag of its own")
        << main + "[read_only]\nhost=db2,db3\nport=5433,5434\ntarget_session_attrs=read-only\nconnect_timeout=2\n"
                  "database=karvo_copia\nlag_warning=30\n"
        << "db2,db3" << "port=5433,5434;target_session_attrs=read-only;connect_timeout=2" << "karvo_copia" << 30
        << false;
    QTest::newRow("read-write is no read-only choice")
        << main + "[read_only]\nhost=db2\ntarget_session_attrs=read-write\n" << "" << "" << "" << 0 << true;
    QTest::newRow("a lag that is no number") << main + "[read_only]\nhost=db2\nlag_warning=muito\n" << "" << ""
                                             << "" << 0 << true;
    QTest::newRow("Oracle has no libpq hosts")
        << QByteArray("driver=QOCI\ndatabase=K\n[read_only]\nhost=db2\n") << "" << "" << "" << 0 << true;
}

void SettingsTest::readOnlyConnection()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, refused);
    QFETCH(QString, host);
    writeFile(settingsPath(), content, kOwnerOnly);
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(SettingsError, karvo::settings::load());
        return;
    }
    const Installation installation = karvo::settings::load();
    QCOMPARE(installation.readOnly.has_value(), !host.isEmpty());
    if (!installation.readOnly)
        return;
    const karvo::db::ConnectionOptions &c = installation.readOnly->connection;
    QCOMPARE(c.host, host);
    QTEST(c.connectOptions, "connectOptions");
    QTEST(c.databaseName, "database");
    QCOMPARE(c.userName, QStringLiteral("karvo_demo"));
    QVERIFY(c.readOnly);
    QVERIFY(!installation.connection.readOnly);
    QTEST(installation.readOnly->lagWarningSeconds, "lagWarning");
}

void SettingsTest::unknownDialectIsRefused()
{
    writeFile(settingsPath(), "database=karvo\ndialect=mysql\n", kOwnerOnly);
    QVERIFY_THROWS_EXCEPTION(SettingsError, karvo::settings::load());
}

void SettingsTest::rolePassword_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QByteArray>("fileContent");  // empty: no file
    QTest::addColumn<int>("permissions");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("refused");

    const int ownerOnly = int(kOwnerOnly);
    const int groupReadable = int(kOwnerOnly | QFile::ReadGroup);
    QTest::newRow("nothing set: no password") << QByteArray() << QByteArray() << ownerOnly << "" << false;
    QTest::newRow("owner-only file, line break dropped")
        << QByteArray() << QByteArray("K4RV0PASSWORD12345678901234567\n") << ownerOnly
        << "K4RV0PASSWORD12345678901234567" << false;
    QTest::newRow("the environment wins over the file")
        << QByteArray("FROMENV1") << QByteArray("FROMFILE") << ownerOnly << "FROMENV1" << false;
    QTest::newRow("a file others can read is refused")
        << QByteArray() << QByteArray("SECRET1") << groupReadable << "" << true;
    QTest::newRow("text that would change the statement is refused")
        << QByteArray("X; DROP ROLE KARVO_USER") << QByteArray() << ownerOnly << "" << true;
    QTest::newRow("small letters are not a role password")
        << QByteArray() << QByteArray("secret") << ownerOnly << "" << true;
}

void SettingsTest::rolePassword()
{
    QFETCH(QByteArray, environment);
    QFETCH(QByteArray, fileContent);
    QFETCH(int, permissions);
    QFETCH(QString, expected);
    QFETCH(bool, refused);

    if (!environment.isEmpty())
        qputenv(kRolePasswordEnv, environment);
    if (!fileContent.isEmpty())
        writeFile(folder_.filePath(QStringLiteral("role_password")), fileContent, QFile::Permissions(permissions));

    const Installation installation = karvo::settings::load();
    if (refused) {
        try {
            karvo::settings::rolePassword(installation);
            QFAIL("the password was accepted");
        } catch (const SettingsError &error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(!fileContent.isEmpty() ? !message.contains(QString::fromUtf8(fileContent.trimmed())) : true,
                     "the message shows the password");
            QVERIFY2(!environment.isEmpty() ? !message.contains(QString::fromUtf8(environment)) : true,
                     "the message shows the password");
        }
    } else {
        QCOMPARE(karvo::settings::rolePassword(installation), expected);
    }
}

void SettingsTest::passwordFileNamedInSettings()
{
    const QString elsewhere = folder_.filePath(QStringLiteral("elsewhere"));
    writeFile(elsewhere, "NAMED42", kOwnerOnly);
    writeFile(settingsPath(), QByteArray("database=karvo\nrole_password_file=") + elsewhere.toUtf8() + '\n', kOwnerOnly);
    QCOMPARE(karvo::settings::rolePassword(karvo::settings::load()), QStringLiteral("NAMED42"));
}
