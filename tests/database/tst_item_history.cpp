// The distribution's history on the real server: the trigger records every insert, change and
// delete of an item whoever makes it, a statement that fails leaves nothing, and the module's role
// reads the history of the budgets it may see but can neither write, change nor delete it.

#include "database/sql_session.h"
#include "support/test_database.h"

#include <QTest>

using namespace karvo::test;

namespace {

// The newest history rows of line LINE: operation, user, role, commitment, old and new amounts.
QString newest(const SqlSession &s, qint64 line, int rows = 1)
{
    return s.rows(QStringLiteral(
        "SELECT operacao, usuario, papel, id_orcamento::text, codigo_empenho::text,"
        "       coalesce(valor_anterior::text, '-'), coalesce(valor_novo::text, '-')"
        "  FROM karvo_ger.item_orcamento_historico WHERE id_orcamento_detalhe = %1"
        " ORDER BY data_hora DESC, id_historico DESC LIMIT %2").arg(line).arg(rows));
}

QString historyCount(const SqlSession &s)
{
    return s.rows(QStringLiteral("SELECT count(*) || '/' || coalesce(sum(coalesce(valor_novo, 0)), 0)::text"
                                 "  FROM karvo_ger.item_orcamento_historico"));
}

}  // namespace

class TestItemHistory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void changeOfAnotherSessionIsRecorded();
    void insertAndDeleteAreRecorded();
    void aRewriteThatChangesNothingIsNoChange();
    void aFailedStatementLeavesNoHistory();
    void whenIsTheDatabaseClock();
    void moduleRoleCannotAlterTheHistory_data();
    void moduleRoleCannotAlterTheHistory();
    void historyFollowsTheBudgetAccess();

private:
    QString db_;
};

void TestItemHistory::initTestCase() { db_ = createDatabase(QStringLiteral("item_history")); }

void TestItemHistory::cleanupTestCase() { dropDatabase(db_); }

void TestItemHistory::changeOfAnotherSessionIsRecorded()
{
    // A session as the module sets one up: its login, acting as the module's role.
    SqlSession demo(db_, QString::fromLatin1(kDemoLogin));
    EXPECT_SQL_OK(demo, QStringLiteral("SET ROLE karvo_user"));
    EXPECT_SQL_OK(demo, QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = 5100.5"
                                       " WHERE id_orcamento_detalhe = 1010102 AND codigo_empenho = 1001"));
    QCOMPARE(newest(demo, 1010102), QStringLiteral("A|KARVO_DEMO|KARVO_USER|10101|1001|5000.00|5100.50"));

    // Without SET ROLE the login acts as itself.
    SqlSession plain(db_, QString::fromLatin1(kDemoLogin));
    EXPECT_SQL_OK(plain, QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = 5000.00"
                                        " WHERE id_orcamento_detalhe = 1010102 AND codigo_empenho = 1001"));
    QCOMPARE(newest(demo, 1010102, 2), QStringLiteral("A|KARVO_DEMO|KARVO_DEMO|10101|1001|5100.50|5000.00;"
                                                      "A|KARVO_DEMO|KARVO_USER|10101|1001|5000.00|5100.50"));
}

void TestItemHistory::insertAndDeleteAreRecorded()
{
    SqlSession demo(db_, QString::fromLatin1(kDemoLogin));
    EXPECT_SQL_OK(demo, QStringLiteral("SET ROLE karvo_user"));
    EXPECT_SQL_OK(demo, QStringLiteral(
        "INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_empenho)"
        " VALUES (10101, 1010105, 1206, 0)"));
    QCOMPARE(newest(demo, 1010105), QStringLiteral("I|KARVO_DEMO|KARVO_USER|10101|1206|-|0.00"));
    EXPECT_SQL_OK(demo, QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = 250"
                                       " WHERE id_orcamento_detalhe = 1010105"));
    EXPECT_SQL_OK(demo, QStringLiteral("DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = 1010105"));
    QCOMPARE(newest(demo, 1010105, 3), QStringLiteral("E|KARVO_DEMO|KARVO_USER|10101|1206|250.00|-;"
                                                      "A|KARVO_DEMO|KARVO_USER|10101|1206|0.00|250.00;"
                                                      "I|KARVO_DEMO|KARVO_USER|10101|1206|-|0.00"));
}

// The distribution window writes the whole item back on every post.
void TestItemHistory::aRewriteThatChangesNothingIsNoChange()
{
    SqlSession demo(db_, QString::fromLatin1(kDemoLogin));
    const QString before = historyCount(demo);
    EXPECT_SQL_OK(demo, QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = valor_empenho,"
                                       " codigo_empenho = codigo_empenho WHERE id_orcamento = 10101"));
    QCOMPARE(historyCount(demo), before);
    // Nor does a fraction of a cent: the amount is stored to the cent before the trigger looks.
    EXPECT_SQL_OK(demo, QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = valor_empenho + 0.004"
                                       " WHERE id_orcamento = 10101"));
    QCOMPARE(historyCount(demo), before);
}

// Commitment 1207 has no accounting account: the on-line posting refuses the insert.
void TestItemHistory::aFailedStatementLeavesNoHistory()
{
    SqlSession demo(db_, QString::fromLatin1(kDemoLogin));
    const QString before = historyCount(demo);
    const QSqlError e = demo.run(QStringLiteral(
        "INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_empenho)"
        " VALUES (10101, 1010105, 1207, 10)"));
    QVERIFY2(e.databaseText().contains(QLatin1String("CTB_ONLINE")), qPrintable(e.text()));
    QCOMPARE(historyCount(demo), before);
}

void TestItemHistory::whenIsTheDatabaseClock()
{
    SqlSession demo(db_, QString::fromLatin1(kDemoLogin));
    // The client's zone is not the database's: the time is written in the database's.
    EXPECT_SQL_OK(demo, QStringLiteral("SET TIME ZONE 'Asia/Tokyo'"));
    EXPECT_SQL_OK(demo, QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = valor_empenho + 1"
                                       " WHERE id_orcamento_detalhe = 1010104 AND codigo_empenho = 1101"));
    SqlSession admin(db_, QString::fromLatin1(kAdminLogin));
    QCOMPARE(admin.rows(QStringLiteral(
                 "SELECT abs(extract(epoch FROM karvo.data_hora_servidor() - max(data_hora))) < 60"
                 "  FROM karvo_ger.item_orcamento_historico WHERE id_orcamento_detalhe = 1010104")),
             QStringLiteral("true"));
}

void TestItemHistory::moduleRoleCannotAlterTheHistory_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("sql");
    const QStringList statements = {
        QStringLiteral("UPDATE karvo_ger.item_orcamento_historico SET valor_novo = 0"),
        QStringLiteral("DELETE FROM karvo_ger.item_orcamento_historico"),
        QStringLiteral("INSERT INTO karvo_ger.item_orcamento_historico (data_hora, usuario, papel, operacao,"
                       " id_item_orcamento, id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_novo)"
                       " VALUES (now(), 'X', 'X', 'I', 1, 10101, 1010101, 1001, 1)"),
        QStringLiteral("TRUNCATE karvo_ger.item_orcamento_historico"),
        QStringLiteral("ALTER TABLE karvo_ger.item_orcamento DISABLE TRIGGER tg_item_orcamento_historico_upd"),
        QStringLiteral("DROP TRIGGER tg_item_orcamento_historico_ins_del ON karvo_ger.item_orcamento"),
        QStringLiteral("ALTER TABLE karvo_ger.item_orcamento_historico DISABLE ROW LEVEL SECURITY"),
    };
    const QStringList names = {"update", "delete", "insert", "truncate", "disable the trigger", "drop the trigger",
                               "switch the policy off"};
    for (const char *role : {"karvo_user", "karvo_demo"}) {
        for (int i = 0; i < statements.size(); ++i)
            QTest::addRow("%s: %s", role, qPrintable(names.at(i))) << QString::fromLatin1(role) << statements.at(i);
    }
}

void TestItemHistory::moduleRoleCannotAlterTheHistory()
{
    QFETCH(QString, role);
    QFETCH(QString, sql);
    SqlSession demo(db_, QString::fromLatin1(kDemoLogin));
    EXPECT_SQL_OK(demo, QStringLiteral("SET ROLE %1").arg(role));
    const QString before = historyCount(demo);
    QVERIFY(before.section(u'/', 0, 0).toInt() > 0);
    const QSqlError e = demo.run(sql);
    QVERIFY2(e.isValid(), "the statement ran");
    QVERIFY2(e.nativeErrorCode() == QLatin1String("42501"), qPrintable(e.nativeErrorCode() + u' ' + e.text()));
    QCOMPARE(historyCount(demo), before);
    SqlSession admin(db_, QString::fromLatin1(kAdminLogin));
    QCOMPARE(admin.rows(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname LIKE 'tg_item_orcamento_historico%'"
                                       "   AND tgenabled = 'O'")),
             QStringLiteral("2"));
}

// karvo_consulta may see budget 10101 (cost object 1100) but not 10102 (1200).
void TestItemHistory::historyFollowsTheBudgetAccess()
{
    SqlSession admin(db_, QString::fromLatin1(kAdminLogin));
    EXPECT_SQL_OK(admin, QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = valor_empenho + 1"
                                        " WHERE id_orcamento IN (10101, 10102)"));
    SqlSession narrow(db_, QString::fromLatin1(kNarrowLogin));
    EXPECT_SQL_OK(narrow, QString::fromLatin1(kTakeModuleRole));
    const QString seen = QStringLiteral("SELECT count(*) FROM karvo_ger.item_orcamento_historico WHERE id_orcamento = %1");
    QVERIFY(narrow.rows(seen.arg(10101)).toInt() > 0);
    QCOMPARE(narrow.rows(seen.arg(10102)), QStringLiteral("0"));
    QVERIFY(admin.rows(seen.arg(10102)).toInt() > 0);
}

QTEST_GUILESS_MAIN(TestItemHistory)
#include "tst_item_history.moc"
