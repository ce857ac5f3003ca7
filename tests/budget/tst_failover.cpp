// Failover to a standby with nothing lost. A primary and a synchronous streaming standby run as
// two private clusters of this test's own (scripts/standby_pair.sh, socket folders in a
// temporary folder); the installation settings name both servers, as libpq takes them, with
// target_session_attrs=read-write. The module runs as the host runs it: the host's session,
// set up and adopted by DBSync, is the budget item window's session; beside it a connection of
// the module's own opens from the same settings. Distributions are written, the primary ends as
// in a crash; the next action reports the lost connection once, the one after waits while the
// standby is promoted and works on the new primary with the whole session set-up, and every
// distribution committed before the crash is there.
#include "failover_support.h"

#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"
#include "db/update_sql.h"
#include "framework/guard.h"
#include "host/host_session.h"
#include "module/module_application.h"
#include "module/module_entry.h"
#include "session/data_module.h"
#include "session/installation_settings.h"
#include "session/read_only_work.h"
#include "session/session_setup.h"
#include "statements/distribution_statements.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace karvo;
using karvo::db::DatabaseError;
using karvo::db::Query;
using namespace karvo::test::failover;

namespace {

constexpr auto kWindow = "Data_Base";     // the budget item window's session (the host's, adopted)
constexpr auto kOwn = "Conexao_Propria";  // a connection of the module's own, from the settings
constexpr auto kAdmin = "failover_admin";

const QString kReadOnlyPt = QStringLiteral("O servidor de banco de dados alcançado só aceita leitura (um servidor em "
                                           "espera). A sessão foi recusada e nada foi gravado; repita a operação "
                                           "quando o servidor principal estiver disponível.");

bool standbyPair(const QString &command, const QString &folder)
{
    QProcess pair;
    pair.setProcessChannelMode(QProcess::ForwardedChannels);
    pair.start(QStringLiteral(KARVO_STANDBY_PAIR), {command, folder});
    return pair.waitForFinished(300000) && pair.exitStatus() == QProcess::NormalExit && pair.exitCode() == 0;
}

QSqlDatabase adminOn(const QString &socketFolder)
{
    const QString name = QString::fromLatin1(kAdmin);
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(socketFolder);
    db.setDatabaseName(QStringLiteral("karvo"));
    db.setUserName(QStringLiteral("karvo_admin"));
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    return db;
}

QVariant adminValue(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QString::fromLatin1(kAdmin)));
    if (!q.exec(sql) || !q.next())
        throw std::runtime_error(q.lastError().text().toStdString());
    return q.value(0);
}

}  // namespace

class FailoverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void sessionOnAStandbyIsRefused();
    void standbyListedFirstIsPassedOver();
    void failoverLosesNothing();

private:
    void readOnlyWorkOnTheStandby();

private:
    void writeSettings(const QString &hosts, bool readWriteOnly, const QString &readOnlyHosts = QString());
    QString socket(const char *cluster) const { return clusters_.filePath(QString::fromLatin1(cluster) + "/run"); }

    QTemporaryDir clusters_{QDir::temp().filePath(QStringLiteral("karvo-failover-XXXXXX"))};
    QTemporaryDir settings_;
    bool started_ = false;
};

void FailoverTest::writeSettings(const QString &hosts, bool readWriteOnly, const QString &readOnlyHosts)
{
    QFile file(settings_.filePath(QStringLiteral("karvo.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("driver=QPSQL\nhost=%1\ndatabase=karvo\nuser=karvo_demo\n%2")
                   .arg(hosts, readWriteOnly ? QStringLiteral("target_session_attrs=read-write\n") : QString())
                   .toUtf8());
    if (!readOnlyHosts.isEmpty())
        file.write(QStringLiteral("[read_only]\nhost=%1\ntarget_session_attrs=prefer-standby\nlag_warning=1\n")
                       .arg(readOnlyHosts)
                       .toUtf8());
}

void FailoverTest::initTestCase()
{
    QVERIFY(clusters_.isValid() && settings_.isValid());
    qputenv(settings::kSettingsEnv, settings_.filePath(QStringLiteral("karvo.conf")).toUtf8());
    qunsetenv(settings::kRolePasswordEnv);
    qunsetenv("PGSERVICE");
    qputenv("PGOPTIONS", "-c client_min_messages=warning");
    started_ = standbyPair(QStringLiteral("start"), clusters_.path());
    QVERIFY2(started_, "the primary and its standby did not start");
    adminOn(socket("primary"));
    QCOMPARE(adminValue(QStringLiteral("SELECT sync_state FROM pg_stat_replication")).toString(),
             QStringLiteral("sync"));
}

void FailoverTest::cleanupTestCase()
{
    QSqlDatabase::database(QString::fromLatin1(kAdmin), false).close();
    QSqlDatabase::removeDatabase(QString::fromLatin1(kAdmin));
    if (started_)
        standbyPair(QStringLiteral("stop"), clusters_.path());
}

void FailoverTest::sessionOnAStandbyIsRefused()
{
    // The standby named alone, with no choice of session: libpq stays on it; the layer does not.
    writeSettings(socket("standby"), false);
    db::Database own(QString::fromLatin1(kOwn));
    own.setConnectionOptions(settings::load().connection);
    int setUps = 0;
    QObject::connect(&own, &db::Database::afterConnect, [&setUps](db::Database *) { ++setUps; });
    try {
        own.open();
        QFAIL("a session on the standby was accepted");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.code(), QStringLiteral("25006"));
        QCOMPARE(error.message(), kReadOnlyPt);
    }
    QVERIFY(!own.isConnected());
    QCOMPARE(setUps, 0);

    // The host's session likewise: it never reaches the module.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, host::HostSession(host::connectionOptions(), 1));
}

void FailoverTest::standbyListedFirstIsPassedOver()
{
    writeSettings(socket("standby") + u',' + socket("primary"), true);
    db::Database own(QString::fromLatin1(kOwn));
    own.setConnectionOptions(settings::load().connection);
    QObject::connect(&own, &db::Database::afterConnect,
                     [](db::Database *opened) { session::setUpSession(opened->name(), QString(), 1); });
    own.open();
    QCOMPARE(sessionState(kOwn), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|1|6|primary"));
    own.close();
}

void FailoverTest::failoverLosesNothing()
{
    writeSettings(socket("primary") + u',' + socket("standby"), true, socket("standby"));

    // The module as the host runs it: module start, the host's session from the settings with
    // its parameter rows, DBSync adopting it.
    ModuleApplication::start();
    auto hostSession = std::make_unique<host::HostSession>(host::connectionOptions(), 1);
    hostSession->writeModuleParameters(1);
    module::DBSync(hostSession->handle());
    // A connection of the module's own from the same settings, set up as the module sets it up.
    db::Database own(QString::fromLatin1(kOwn));
    own.setConnectionOptions(settings::load().connection);
    QObject::connect(&own, &db::Database::afterConnect,
                     [](db::Database *opened) { session::setUpSession(opened->name(), QString(), 1); });
    own.open();
    QCOMPARE(sessionState(kWindow), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|1|6|primary"));
    QCOMPARE(sessionState(kOwn), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|1|6|primary"));

    QVERIFY(QSqlQuery(QSqlDatabase::database(QString::fromLatin1(kAdmin)))
                .exec(QStringLiteral("DELETE FROM karvo_ger.item_orcamento "
                                     "WHERE id_orcamento_detalhe IN (1010105, 1010102, 1010109)")));

    // Distributions written and committed on both sessions; a session row of the window's.
    QMap<double, QMap<qint64, double>> committed;
    UserActions user;
    for (int i = 0; i < kLines.size(); ++i) {
        const double line = kLines.at(i);
        QVERIFY(user.run([&] { committed[line].insert(distribute(kWindow, line, 3, 100 * (i + 1))); }));
    }
    QVERIFY(user.run([&] { committed[kLines.first()].insert(distribute(kOwn, kLines.first(), 2, 900)); }));
    QVERIFY(user.run([] {
        Query row(QString::fromLatin1(kWindow));
        row.setSqlText(QStringLiteral("INSERT INTO karvo.karvo_session (name, c_value) VALUES ('antes', 'primario')"));
        row.execSql();
    }));
    QVERIFY2(user.shown().isEmpty(), qPrintable(user.shown().join(u'\n')));
    readOnlyWorkOnTheStandby();
    if (QTest::currentTestFailed())
        return;
    // Another company chosen in the window: the new session must come back with it.
    DataModule_Library->SetEmpresa(3);
    const int windowPidBefore = backendPid(kWindow);

    // The primary ends as in a crash.
    QVERIFY(standbyPair(QStringLiteral("stop-primary"), clusters_.path()));

    // The next action on each session: the lost connection, told once, in the user's words.
    const QString lostShown = QStringLiteral("08006: ") + kLostPt;
    QMap<qint64, double> seen;
    QVERIFY(!user.run([&] { seen = lineItems(kWindow, kLines.first()); }));
    QCOMPARE(user.shown(), QStringList{lostShown});
    QVERIFY(!user.run([&] { seen = lineItems(kOwn, kLines.first()); }));
    QCOMPARE(user.shown(), (QStringList{lostShown, lostShown}));

    // The standby takes the primary's place a moment later, while the next action waits for
    // a server that takes writes (the standby refuses the session until then): it works on a
    // new session on the new primary, set up as at start, with the company each had.
    QProcess promote;
    promote.setProcessChannelMode(QProcess::ForwardedChannels);
    promote.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 2; exec \"$0\" promote \"$1\""),
                                         QStringLiteral(KARVO_STANDBY_PAIR), clusters_.path()});
    QVERIFY(promote.waitForStarted());
    QVERIFY(user.run([&] { seen = lineItems(kWindow, kLines.first()); }));
    QVERIFY(promote.waitForFinished(60000) && promote.exitCode() == 0);
    QVERIFY(user.run([&] { seen = lineItems(kOwn, kLines.first()); }));
    QCOMPARE(user.shown().size(), 2);
    adminOn(socket("standby"));
    QCOMPARE(sessionState(kWindow), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|3|6|standby"));
    QCOMPARE(sessionState(kOwn), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|1|6|standby"));
    QVERIFY(backendPid(kWindow) != windowPidBefore);
    // The host's handle is the same session again.
    QSqlQuery hostCheck(*hostSession->handle());
    QVERIFY(hostCheck.exec(QStringLiteral("SELECT pg_backend_pid()")) && hostCheck.next());
    QCOMPARE(hostCheck.value(0).toInt(), backendPid(kWindow));

    // Every distribution committed before the crash, read by the window's statement.
    for (double line : kLines) {
        QMap<qint64, double> items;
        QVERIFY(user.run([&] { items = lineItems(kWindow, line); }));
        QCOMPARE(items, committed.value(line));
    }
    QCOMPARE(adminValue(QStringLiteral("SELECT count(*) FROM karvo_ger.item_orcamento "
                                       "WHERE id_orcamento_detalhe IN (1010105, 1010102, 1010109)"))
                 .toInt(),
             11);

    // Private rows belong to the client, not to the server session it lost: the committed row
    // written before the crash is still the window's, and new rows work beside it.
    QVERIFY(user.run([] {
        Query rows(QString::fromLatin1(kWindow));
        rows.setSqlText(QStringLiteral("SELECT count(*) n FROM karvo.karvo_session WHERE name = 'antes'"));
        rows.open();
        QCOMPARE(rows.field(0).asInteger(), 1);
        rows.close();
        rows.setSqlText(QStringLiteral("INSERT INTO karvo.karvo_session (name, c_value) VALUES ('depois', 'novo')"));
        rows.execSql();
        rows.setSqlText(QStringLiteral("SELECT c_value FROM karvo.karvo_session WHERE name = 'depois'"));
        rows.open();
        QCOMPARE(rows.field(0).asString(), QStringLiteral("novo"));
    }));
    QCOMPARE(adminValue(QStringLiteral("SELECT count(*) FROM karvo.karvo_session_dados WHERE name = 'antes'")).toInt(), 1);

    // And the new primary takes the window's writes.
    DataModule_Library->SetEmpresa(1);
    QVERIFY(user.run([&] { committed[kLines.last()].insert(distribute(kWindow, kLines.last(), 1, 700)); }));
    QCOMPARE(lineItems(kWindow, kLines.last()), committed.value(kLines.last()));
    QCOMPARE(user.shown().size(), 2);

    own.close();
    module::LibExit();
    hostSession.reset();
}

// Reports, chart and history read on the standby of the settings' [read_only] group, set up as the
// window's session; writes stay on the primary; a replica that falls behind is named.
void FailoverTest::readOnlyWorkOnTheStandby()
{
    const QString connection = session::readOnlyWork();
    QCOMPARE(connection, QString::fromLatin1(session::kReadOnlyConnection));
    const QByteArray readOnly = connection.toLatin1();
    QCOMPARE(sessionState(readOnly.constData()), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|1|6|standby"));
    // What the window saved is read there (the standby confirmed it before the commit returned,
    // and has replayed it by the time the next action runs, nearly always: wait a little).
    QMap<qint64, double> onStandby;
    for (int i = 0; i < 50 && onStandby != lineItems(kWindow, kLines.first()); ++i, QTest::qWait(100))
        onStandby = lineItems(readOnly.constData(), kLines.first());
    QCOMPARE(onStandby, lineItems(kWindow, kLines.first()));
    QCOMPARE(session::replicaLagNote(connection), QString());
    // A write there is the server's refusal, never a success.
    try {
        Query write(connection);
        write.setSqlText(QStringLiteral("UPDATE KARVO_GER.ITEM_ORCAMENTO SET VALOR_EMPENHO = 1 WHERE 1 = 0"));
        write.execSql();
        QFAIL("a write on the read-only connection succeeded");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.code(), QStringLiteral("25006"));
    }
    // The company chosen in the window goes to the read-only session too.
    DataModule_Library->SetEmpresa(2);
    QCOMPARE(sessionState(readOnly.constData()).section(u'|', 2, 2), QStringLiteral("2"));
    DataModule_Library->SetEmpresa(1);

    // The standby stops replaying while the primary takes a write: its data grow old, and the
    // windows that read there say from when, once past lag_warning (1 s here).
    QSqlDatabase standbyAdmin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("standby_admin"));
    standbyAdmin.setHostName(socket("standby"));
    standbyAdmin.setDatabaseName(QStringLiteral("karvo"));
    standbyAdmin.setUserName(QStringLiteral("karvo_admin"));
    QVERIFY(standbyAdmin.open());
    QVERIFY(QSqlQuery(standbyAdmin).exec(QStringLiteral("SELECT pg_wal_replay_pause()")));
    QVERIFY(QSqlQuery(QSqlDatabase::database(QString::fromLatin1(kAdmin)))
                .exec(QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = valor_empenho "
                                     "WHERE id_orcamento_detalhe = 1010105")));
    QTest::qWait(2500);
    const QString note = session::replicaLagNote(connection);
    QVERIFY2(QRegularExpression(QStringLiteral("^Dados de \\d\\d:\\d\\d:\\d\\d \\(réplica atrasada [2-9] s\\)$"))
                 .match(note)
                 .hasMatch(),
             qPrintable(note));
    QCOMPARE(session::withReplicaLag(QStringLiteral("Histórico"), connection), QStringLiteral("Histórico — ") + note);
    QCOMPARE(session::withReplicaLag(QStringLiteral("Histórico"), QStringLiteral("Data_Base")), QStringLiteral("Histórico"));
    QVERIFY(QSqlQuery(standbyAdmin).exec(QStringLiteral("SELECT pg_wal_replay_resume()")));
    for (int i = 0; i < 50 && !session::replicaLagNote(connection).isEmpty(); ++i)
        QTest::qWait(100);
    QCOMPARE(session::replicaLagNote(connection), QString());
    standbyAdmin.close();
    standbyAdmin = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("standby_admin"));
}

int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    FailoverTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failover.moc"
