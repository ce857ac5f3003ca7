// Failover on a high-availability cluster as companies run one: three PostgreSQL nodes under
// Patroni with etcd, synchronous_mode_strict, on loopback (scripts/patroni_cluster.sh run starts
// it for this test, KARVO_PATRONI_DIR names it). The installation settings list every node with
// target_session_attrs=read-write and a connect_timeout. The module runs as the host runs it
// (the host's session adopted by DBSync is the budget window's session) and keeps writing the
// distribution detail's items while the primary's postmaster is killed with -9 (Patroni starts it
// again on the same node), then while the primary's whole node is lost (Patroni and postmaster
// killed with -9: a standby is promoted once the leader key runs out): each time the user meets
// the lost-connection message once, the actions after it wait for a primary and work, and every
// write that was reported saved is on the new primary.
#include "failover_support.h"

#include "db/query.h"
#include "host/host_session.h"
#include "module/module_application.h"
#include "module/module_entry.h"
#include "session/installation_settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace karvo;
using namespace karvo::test::failover;

namespace {

constexpr auto kWindow = "Data_Base";
constexpr auto kAdmin = "patroni_admin";

QString clusterDir() { return qEnvironmentVariable("KARVO_PATRONI_DIR"); }

QString cluster(const QString &command)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral(KARVO_PATRONI_CLUSTER), {command, clusterDir()});
    if (!script.waitForFinished(120000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        throw std::runtime_error("patroni_cluster.sh " + command.toStdString() + " failed");
    return QString::fromUtf8(script.readAllStandardOutput()).trimmed();
}

// The nodes' PostgreSQL ports, as the cluster script chose them.
QStringList nodePorts()
{
    QFile env(QDir(clusterDir()).filePath(QStringLiteral("cluster.env")));
    if (!env.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression ports(QStringLiteral("^PG_PORTS=\\(([0-9 ]+)\\)$"), QRegularExpression::MultilineOption);
    const auto match = ports.match(QString::fromUtf8(env.readAll()));
    return match.hasMatch() ? match.captured(1).split(u' ', Qt::SkipEmptyParts) : QStringList{};
}

QVariant adminValue(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QString::fromLatin1(kAdmin)));
    if (!q.exec(sql) || !q.next())
        throw std::runtime_error(q.lastError().text().toStdString());
    return q.value(0);
}

void adminOnPrimary()
{
    const QString name = QString::fromLatin1(kAdmin);
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(cluster(QStringLiteral("primary")).toInt());
    db.setDatabaseName(QStringLiteral("karvo"));
    db.setUserName(QStringLiteral("karvo_admin"));
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
}

// One write of the user's: which item got which amount.
struct Write {
    double line;
    qint64 code;
    double amount;
};

}  // namespace

class PatroniFailoverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void primaryLostWhileWriting_data();
    void primaryLostWhileWriting();

private:
    QTemporaryDir settings_;
    std::unique_ptr<host::HostSession> hostSession_;
};

void PatroniFailoverTest::initTestCase()
{
    QVERIFY2(!clusterDir().isEmpty(), "run through scripts/patroni_cluster.sh run");
    const QStringList ports = nodePorts();
    QCOMPARE(ports.size(), 3);
    QVERIFY(settings_.isValid());
    QFile file(settings_.filePath(QStringLiteral("karvo.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every node, the one that takes writes, a bound on each try and on the wait for a primary.
    file.write(QStringLiteral("driver=QPSQL\nhost=127.0.0.1,127.0.0.1,127.0.0.1\nport=%1\ndatabase=karvo\n"
                              "user=karvo_demo\ntarget_session_attrs=read-write\nconnect_timeout=2\n"
                              "failover_wait=90\n")
                   .arg(ports.join(u','))
                   .toUtf8());
    file.close();
    qputenv(settings::kSettingsEnv, file.fileName().toUtf8());
    qunsetenv(settings::kRolePasswordEnv);
    qunsetenv("PGSERVICE");
    qputenv("PGOPTIONS", "-c client_min_messages=warning");
    adminOnPrimary();
    QCOMPARE(adminValue(QStringLiteral("SELECT count(*) FROM pg_stat_replication WHERE sync_state = 'sync'")).toInt(),
             1);
    // The module as the host runs it.
    ModuleApplication::start();
    hostSession_ = std::make_unique<host::HostSession>(host::connectionOptions(), 1);
    hostSession_->writeModuleParameters(1);
    module::DBSync(hostSession_->handle());
}

void PatroniFailoverTest::cleanupTestCase()
{
    module::LibExit();
    hostSession_.reset();
    QSqlDatabase::database(QString::fromLatin1(kAdmin), false).close();
    QSqlDatabase::removeDatabase(QString::fromLatin1(kAdmin));
}

void PatroniFailoverTest::primaryLostWhileWriting_data()
{
    QTest::addColumn<QString>("how");
    // Patroni starts the server again on the same node, which stays primary.
    QTest::newRow("the primary's postmaster killed") << "kill-primary";
    // The node's leader key runs out and the synchronous standby is promoted.
    QTest::newRow("the primary's node lost") << "kill-node";
}

void PatroniFailoverTest::primaryLostWhileWriting()
{
    QFETCH(QString, how);
    const QString primaryBefore = cluster(QStringLiteral("primary"));
    QCOMPARE(sessionState(kWindow).section(u'|', 0, 3), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|1|6"));

    QVERIFY(QSqlQuery(QSqlDatabase::database(QString::fromLatin1(kAdmin)))
                .exec(QStringLiteral("DELETE FROM karvo_ger.item_orcamento "
                                     "WHERE id_orcamento_detalhe IN (1010105, 1010102, 1010109)")));

    // Items on each line, as the distribution detail adds them.
    UserActions user;
    QMap<double, QMap<qint64, double>> saved;
    for (int i = 0; i < kLines.size(); ++i) {
        const double line = kLines.at(i);
        QVERIFY(user.run([&] { saved[line] = distribute(kWindow, line, 2, 100 * (i + 1)); }));
    }
    QVERIFY2(user.shown().isEmpty(), qPrintable(user.shown().join(u'\n')));
    QList<Write> items;
    for (double line : kLines)
        for (auto it = saved.value(line).cbegin(); it != saved.value(line).cend(); ++it)
            items << Write{line, it.key(), it.value()};

    // The user keeps typing amounts and saving; the primary's postmaster is killed a moment in.
    QProcess kill;
    kill.setProcessChannelMode(QProcess::ForwardedChannels);
    kill.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 1; exec \"$0\" \"$1\" \"$2\""),
                                      QStringLiteral(KARVO_PATRONI_CLUSTER), how, clusterDir()});
    QVERIFY(kill.waitForStarted());
    int savedAfterLoss = 0;
    std::optional<Write> inDoubt;  // the write the loss cut short: saved or not, never half
    QElapsedTimer running, lost;
    running.start();
    qint64 backAfter = -1;
    for (int n = 0; savedAfterLoss < 20 && running.elapsed() < 180000; ++n) {
        Write write = items.at(n % items.size());
        write.amount = 1000 + n;
        const bool ok = user.run([&] { setAmount(kWindow, write.line, write.code, write.amount); });
        if (ok) {
            saved[write.line][write.code] = write.amount;
            if (!user.shown().isEmpty() && savedAfterLoss++ == 0)
                backAfter = lost.elapsed();
        } else {
            inDoubt = write;
            lost.start();
        }
    }
    QVERIFY(kill.waitForFinished(30000) && kill.exitCode() == 0);
    QCOMPARE(savedAfterLoss, 20);
    QCOMPARE(user.shown(), QStringList{QStringLiteral("08006: ") + kLostPt});
    QVERIFY(inDoubt.has_value());
    const QString primaryAfter = cluster(QStringLiteral("primary"));
    if (how == QLatin1String("kill-node"))
        QVERIFY(primaryAfter != primaryBefore);
    qInfo("%s: writes back %lld ms after the message, on %s (was %s)", qPrintable(how), backAfter,
          qPrintable(primaryAfter), qPrintable(primaryBefore));

    // Every saved amount, read by the window's statement on the new primary; the cut-short
    // write is either all there or not at all.
    for (double line : kLines) {
        QMap<qint64, double> onServer;
        QVERIFY(user.run([&] { onServer = lineItems(kWindow, line); }));
        QMap<qint64, double> expected = saved.value(line);
        if (inDoubt && inDoubt->line == line && onServer.value(inDoubt->code) == inDoubt->amount)
            expected[inDoubt->code] = inDoubt->amount;
        QCOMPARE(onServer, expected);
    }
    // A new item written on the new primary.
    QVERIFY(user.run([&] { distribute(kWindow, kLines.last(), 1, 700); }));
    QCOMPARE(user.shown().size(), 1);
    QCOMPARE(sessionState(kWindow).section(u'|', 0, 3), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|1|6"));

    // The cluster is whole again: a primary with a synchronous standby.
    cluster(QStringLiteral("healthy"));
    adminOnPrimary();
    QCOMPARE(adminValue(QStringLiteral("SELECT count(*) FROM karvo_ger.item_orcamento "
                                       "WHERE id_orcamento_detalhe IN (1010105, 1010102, 1010109)"))
                 .toInt(),
             7);
}

int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    PatroniFailoverTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_patroni_failover.moc"
