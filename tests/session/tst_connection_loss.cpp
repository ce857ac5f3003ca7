// A lost connection, for real: the server ends the module's session, restarts, or is down for
// a while. The next action reports it in the user's language and nothing crashes; the actions
// after it wait (within the bound of the settings) for the server, then work on a session set up
// as at start, or report the lost connection again once the wait is over.
//
// Stops and starts the test cluster: it runs alone (RUN_SERIAL).

#include "session/host_connection.h"
#include "support/test_database.h"

#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"
#include "db/transaction.h"
#include "session/data_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QTranslator>

#include <unistd.h>

using karvo::db::DatabaseError;
using karvo::db::Query;
using karvo::TDataModule_Library;

namespace {

constexpr auto kHost = "loss_host";
constexpr auto kAdmin = "loss_admin";

const QString kLostPt = QStringLiteral("A conexão com o servidor de banco de dados foi perdida. A operação não foi "
                                       "concluída; repita-a quando o servidor estiver disponível.");

// pg_ctl on the test cluster, whose data folder sits beside its socket folder.
QStringList serverCommand(const QStringList &arguments)
{
    const QString bin = qEnvironmentVariable("KARVO_PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin"));
    const QString data = QFileInfo(karvo::test::pgHost()).dir().filePath(QStringLiteral("data"));
    QStringList command{bin + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), data, QStringLiteral("-w"),
                        QStringLiteral("-t"), QStringLiteral("60")};
    command += arguments;
    if (geteuid() == 0)  // initdb refused root: the cluster belongs to postgres
        command = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"),
                              QStringLiteral("--")}
                  + command;
    return command;
}

bool serverControl(const QStringList &arguments)
{
    QStringList command = serverCommand(arguments);
    QProcess process;
    process.start(command.takeFirst(), command);
    return process.waitForFinished(90000) && process.exitCode() == 0;
}

QStringList serverStart()
{
    return {QStringLiteral("-l"), QFileInfo(karvo::test::pgHost()).dir().filePath(QStringLiteral("server.log")),
            QStringLiteral("start")};
}

// The module's wait for a server that takes writes, in seconds.
void setFailoverWait(karvo::db::Database &database, int seconds)
{
    karvo::db::ConnectionOptions options = database.connectionOptions();
    options.failoverWaitSeconds = seconds;
    database.setConnectionOptions(options);
}

// What the session looks like: role, national-language setting, company, Oracle names.
QString sessionState()
{
    Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("SELECT current_user u, current_setting('karvo.nls_language') l, "
                                "KARVO.PKG_KARVO.Get_Empresa e, INSTR('ABCABC', 'C', 1, 2) i FROM DUAL"));
    q.open();
    return QStringLiteral("%1|%2|%3|%4").arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                                             q.field(3).asString());
}

int backendPid()
{
    Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("SELECT pg_backend_pid() p FROM DUAL"));
    q.open();
    return int(q.field(0).asInteger());
}

// The error of WORK, or an empty code and "(no error)".
DatabaseError errorOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const DatabaseError &error) {
        return error;
    }
    return DatabaseError(QString(), QStringLiteral("(no error)"));
}

}  // namespace

class ConnectionLossTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void lostSessionIsReportedThenSetUpAgain_data();
    void lostSessionIsReportedThenSetUpAgain();
    void serverDownIsToldOnceThenWaitedFor();
    void serverDownPastTheWaitIsToldAgain();
    void transactionCutShortLeavesNothing();
    void saveFirstAfterTheSessionEnded();
    void messageInTheUserLanguage();

private:
    QString database_;
    QSqlDatabase host_;
    QSqlDatabase admin_;
    TDataModule_Library *module_ = nullptr;
};

void ConnectionLossTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    database_ = karvo::test::createDatabase(QStringLiteral("loss"));
    admin_ = karvo::test::connect(QString::fromLatin1(kAdmin), database_);
    host_ = karvo::test::openHostSession(QString::fromLatin1(kHost), database_, QString::fromLatin1(karvo::test::kDemoLogin), 2);
    module_ = new TDataModule_Library;
    module_->Database1->adopt(&host_);
    module_->Database1->setParams({QStringLiteral("LANGUAGE=1"), QStringLiteral("DEFAULT COMPANY=2")});
}

void ConnectionLossTest::init()
{
    QCOMPARE(sessionState(), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|2|6"));
}

void ConnectionLossTest::cleanupTestCase()
{
    delete module_;
    host_ = admin_ = QSqlDatabase();
    karvo::test::closeConnection(QString::fromLatin1(kHost));
    karvo::test::closeConnection(QString::fromLatin1(kAdmin));
    karvo::test::dropDatabase(database_);
}

void ConnectionLossTest::lostSessionIsReportedThenSetUpAgain_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the server ends the session") << "terminate";
    // The host runs a statement on the shared session first: the driver then calls it closed.
    QTest::newRow("the server ends the session, the host notices first") << "terminate host";
    QTest::newRow("the server restarts") << "restart";
    QTest::newRow("the server restarts after the company changed") << "restart company";
}

void ConnectionLossTest::lostSessionIsReportedThenSetUpAgain()
{
    QFETCH(QString, how);
    QString company = QStringLiteral("2");
    if (how.endsWith(QLatin1String("company"))) {
        module_->SetEmpresa(3);
        company = QStringLiteral("3");
    }
    const int before = backendPid();
    if (how.startsWith(QLatin1String("terminate"))) {
        QSqlQuery kill(admin_);
        QVERIFY(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(before)));
        if (how.endsWith(QLatin1String("host"))) {
            QSqlQuery hostStatement(host_);
            QVERIFY(!hostStatement.exec(QStringLiteral("SELECT 1")));
        }
    } else {
        QVERIFY(serverControl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("restart")}));
        admin_.close();
        QVERIFY(admin_.open());
    }

    // the next action: one clear message, no server text
    const DatabaseError lost = errorOf([] { sessionState(); });
    QCOMPARE(lost.code(), QStringLiteral("08006"));
    QCOMPARE(lost.message(), kLostPt);

    // the action after it: a new session, set up as at start (and with the current company)
    QCOMPARE(sessionState(), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|%1|6").arg(company));
    QVERIFY(backendPid() != before);
    // the host's handle is the same session again
    QSqlQuery hostCheck(host_);
    QVERIFY(hostCheck.exec(QStringLiteral("SELECT pg_backend_pid()")) && hostCheck.next());
    QCOMPARE(hostCheck.value(0).toInt(), backendPid());
    if (company != QLatin1String("2"))
        module_->SetEmpresa(2);
}

void ConnectionLossTest::serverDownIsToldOnceThenWaitedFor()
{
    // The server is down for a while (a failover's time to elect a primary): the action that
    // finds the session gone says so, the next one waits for the server and works.
    setFailoverWait(*module_->Database1, 60);
    QVERIFY(serverControl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")}));
    const DatabaseError lost = errorOf([] { sessionState(); });
    QCOMPARE(lost.code(), QStringLiteral("08006"));
    QCOMPARE(lost.message(), kLostPt);

    QStringList start = serverCommand(serverStart());
    QProcess later;
    later.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), QStringLiteral("sleep 2; exec \"$@\""),
                                                  QStringLiteral("sh")}
                                          + start);
    QVERIFY(later.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(errorOf([] { sessionState(); }).code(), QString());
    QVERIFY2(waited.elapsed() >= 1000, "the action did not wait for the server");
    QVERIFY(later.waitForFinished(90000) && later.exitCode() == 0);
    QCOMPARE(sessionState(), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|2|6"));
    admin_.close();
    QVERIFY(admin_.open());
}

void ConnectionLossTest::serverDownPastTheWaitIsToldAgain()
{
    setFailoverWait(*module_->Database1, 2);
    QVERIFY(serverControl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")}));
    QCOMPARE(errorOf([] { sessionState(); }).message(), kLostPt);
    // No server within the wait: the lost connection once more, never a success.
    QElapsedTimer waited;
    waited.start();
    const DatabaseError again = errorOf([] { sessionState(); });
    QCOMPARE(again.code(), QStringLiteral("08006"));
    QCOMPARE(again.message(), kLostPt);
    QVERIFY(waited.elapsed() >= 2000);
    // a save while the server is down: the guard reports the same and leaves nothing open
    const DatabaseError save = errorOf([this] {
        karvo::db::Transaction work(*module_->Database1);
        work.commit();
    });
    QCOMPARE(save.code(), QStringLiteral("08006"));
    QVERIFY(!module_->Database1->inTransaction());

    QVERIFY(serverControl(serverStart()));
    admin_.close();
    QVERIFY(admin_.open());
    QCOMPARE(sessionState(), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|2|6"));
    setFailoverWait(*module_->Database1, karvo::db::ConnectionOptions::kDefaultFailoverWaitSeconds);
}

void ConnectionLossTest::transactionCutShortLeavesNothing()
{
    const int pid = backendPid();
    const DatabaseError lost = errorOf([this, pid] {
        karvo::db::Transaction work(*module_->Database1);
        Query insert(QStringLiteral("Data_Base"));
        insert.setSqlText(QStringLiteral("INSERT INTO karvo.karvo_session (name, c_value) VALUES ('meio', 'escrito')"));
        insert.execSql();
        QSqlQuery kill(admin_);
        kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid));
        insert.setSqlText(QStringLiteral("INSERT INTO karvo.karvo_session (name, c_value) VALUES ('fim', 'escrito')"));
        insert.execSql();
        work.commit();
    });
    QCOMPARE(lost.code(), QStringLiteral("08006"));
    QVERIFY(!module_->Database1->inTransaction());
    QCOMPARE(karvo::test::scalar(admin_, QStringLiteral("SELECT count(*) FROM karvo.karvo_session_dados "
                                                        "WHERE c_value = 'escrito'")).toInt(), 0);
}

// A save is the first action after the server ended the idle session: its BEGIN is what finds
// the session gone, and it says so as any other statement would.
void ConnectionLossTest::saveFirstAfterTheSessionEnded()
{
    const int before = backendPid();
    QSqlQuery kill(admin_);
    QVERIFY(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(before)));
    const DatabaseError lost = errorOf([this] {
        karvo::db::Transaction work(*module_->Database1);
        work.commit();
    });
    QCOMPARE(lost.code(), QStringLiteral("08006"));
    QCOMPARE(lost.message(), kLostPt);
    QVERIFY(!module_->Database1->inTransaction());
    QCOMPARE(sessionState(), QStringLiteral("karvo_user|BRAZILIAN PORTUGUESE|2|6"));
    QVERIFY(backendPid() != before);
}

void ConnectionLossTest::messageInTheUserLanguage()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/data_layer_en.qm")));
    QCoreApplication::installTranslator(&english);
    const DatabaseError error = karvo::db::connectionLostError();
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(error.message(), QStringLiteral("The connection to the database server was lost. The operation was not "
                                             "completed; repeat it when the server is available."));
}

QTEST_MAIN(ConnectionLossTest)
#include "tst_connection_loss.moc"
