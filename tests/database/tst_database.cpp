// The suite's database objects on the real PostgreSQL cluster: schema installation, constraints,
// grants, row-level security, the budget copy, the session-private rows, the package state, the
// error messages and the on-line accounting posting; and who may connect to the private cluster.

#include "database/sql_session.h"
#include "support/test_database.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

#include <pwd.h>
#include <unistd.h>

using namespace karvo::test;

namespace {

using Session = karvo::test::SqlSession;

QString psqlPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("psql"));
}

// Runs a file of database/ through psql as a DBA would; returns psql's error output on failure.
QString runScript(const QString &database, const QString &file)
{
    QProcess psql;
    psql.start(psqlPath(), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                            QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), pgHost(),
                            QStringLiteral("-U"), QString::fromLatin1(kAdminLogin),
                            QStringLiteral("-d"), database, QStringLiteral("-f"),
                            QStringLiteral(KARVO_DATABASE_DIR "/") + file});
    if (!psql.waitForFinished(300000))
        return QStringLiteral("psql did not finish");
    if (psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        return QString::fromUtf8(psql.readAllStandardError());
    return {};
}

#define EXPECT_OK(session, sql)                                                        \
    do {                                                                               \
        const QSqlError e_ = (session).run(sql);                                       \
        QVERIFY2(!e_.isValid(), qPrintable(e_.text()));                                \
    } while (false)

// A budget's lines (cost object, amount, type) and items (line rank, commitment, amount), without
// identifiers, so that a copy compares equal to its source.
QString budgetContent(const Session &s, qint64 budget)
{
    return s.rows(QStringLiteral(
        "SELECT d.codigo_objeto_custo, d.valor_objeto_custo, d.tipo,"
        "       (SELECT string_agg(i.codigo_empenho || '=' || i.valor_empenho, ',' ORDER BY i.codigo_empenho)"
        "          FROM karvo_ger.item_orcamento i"
        "         WHERE i.id_orcamento = d.id_orcamento AND i.id_orcamento_detalhe = d.id_orcamento_detalhe)"
        "  FROM karvo_ger.orcamento_detalhe d WHERE d.id_orcamento = %1 ORDER BY d.id_orcamento_detalhe")
                      .arg(budget));
}

// Everything of a budget, identifiers included.
QString budgetRows(const Session &s, qint64 budget)
{
    return s.rows(QStringLiteral(
        "SELECT o.*, d.*, i.* FROM karvo_ger.orcamento o"
        "  JOIN karvo_ger.orcamento_detalhe d ON d.id_orcamento = o.id_orcamento"
        "  LEFT JOIN karvo_ger.item_orcamento i ON i.id_orcamento_detalhe = d.id_orcamento_detalhe"
        " WHERE o.id_orcamento = %1 ORDER BY d.id_orcamento_detalhe, i.id_item_orcamento").arg(budget));
}

QString copyCall(int parameter, const QString &year, const QString &month, int costObject, qint64 budget)
{
    return QStringLiteral("SELECT pkg_orcamento.copiar_orcamento(%1, '%2', '%3', %4, %5)")
        .arg(parameter).arg(year, month).arg(costObject).arg(budget);
}

// The list's figures per line as karvo_demo sees them (the budget access rule applied).
const char *kLineFigures =
    "SELECT o.id_orcamento_detalhe::text, o.tipo,"
    "       round(o.valor_objeto_custo - coalesce((SELECT sum(i.valor_empenho) FROM karvo_ger.item_orcamento i"
    "              WHERE i.id_orcamento = o.id_orcamento AND i.id_orcamento_detalhe = o.id_orcamento_detalhe), 0), 2)::text,"
    "       round(o.valor_objeto_custo / nullif(sum(o.valor_objeto_custo) OVER (), 0) * 100, 2)::text"
    "  FROM karvo_ger.orcamento_detalhe o"
    "  JOIN karvo_ger.objeto_custo oc ON oc.codigo_objeto_custo = o.codigo_objeto_custo"
    "  JOIN karvo_ger.orcamento orc ON orc.id_orcamento = o.id_orcamento"
    " WHERE oc.ativo = 1 AND o.id_orcamento = %1"
    "   AND EXISTS (SELECT 1 FROM karvo_ger.orcamento_permissao pe"
    "                WHERE pe.id_parametro_orcamento = orc.id_parametro_orcamento"
    "                  AND pe.usuario = upper(session_user::text)"
    "                  AND pe.objeto_custo_permitido = orc.codigo_objeto_custo)"
    " ORDER BY o.id_orcamento_detalhe";

// What the server answers to SQL: the value of a one-value SELECT, "N rows" for a write, or
// "refused" with the SQLSTATE (and the routine's own message, for the suite's raised errors).
QString answer(const Session &s, const QString &sql)
{
    QSqlQuery q(s.db());
    if (!q.exec(sql)) {
        const QSqlError e = q.lastError();
        QString text = QStringLiteral("refused ") + e.nativeErrorCode();
        if (e.nativeErrorCode() == QLatin1String("P0001")) {
            static const QRegularExpression raised(QStringLiteral("^\\w+:\\s+([^\\n]*)"));
            text += QStringLiteral(": ") + raised.match(e.databaseText()).captured(1);
        }
        return text;
    }
    if (q.isSelect())
        return q.next() ? q.value(0).toString() : QStringLiteral("no row");
    return QStringLiteral("%1 rows").arg(q.numRowsAffected());
}

// The operating-system user this test runs as (the one who started the cluster), and the one its
// server runs as.
QString osUser()
{
    const passwd *entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

QString serverOsUser() { return geteuid() == 0 ? QStringLiteral("postgres") : osUser(); }

// psql as AS_USER (an operating-system user; empty: this one) on the cluster's socket; returns
// its exit code and puts what it wrote in OUTPUT.
int psqlAs(const QString &asUser, const QString &login, const QString &database, const QString &sql, QString *output)
{
    QStringList command{psqlPath(), QStringLiteral("-X"), QStringLiteral("-At"), QStringLiteral("-h"), pgHost(),
                        QStringLiteral("-U"), login, QStringLiteral("-d"), database, QStringLiteral("-c"), sql};
    if (!asUser.isEmpty())
        command = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), asUser, QStringLiteral("--")} + command;
    QProcess psql;
    psql.start(command.first(), command.mid(1));
    if (!psql.waitForFinished(30000))
        return -1;
    *output = QString::fromUtf8(psql.readAllStandardOutput() + psql.readAllStandardError()).trimmed();
    return psql.exitStatus() == QProcess::NormalExit ? psql.exitCode() : -1;
}

// A plan with its figures, as EXPLAIN writes it.
QString plan(const Session &s, const QString &options, const QString &sql)
{
    return s.rows(QStringLiteral("EXPLAIN (%1) %2").arg(options, sql));
}

}  // namespace

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void installsOnEmptyDatabase();

    void constraintsRefuseBadRows_data();
    void constraintsRefuseBadRows();
    void karvoUserGetsWhatTheModuleNeeds_data();
    void karvoUserGetsWhatTheModuleNeeds();

    void demoBudgetsShowEveryKindOfLine();
    void amountsAreStoredToTheCent_data();
    void amountsAreStoredToTheCent();
    void upgradeOfAnOlderInstallKeepsCents();
    void upgradeBringsClockBoundsAndPoliciesUp();
    void demoAccessFollowsThePermissionRows_data();
    void demoAccessFollowsThePermissionRows();
    void eachLoginMayDoWhatItsRightsAllow_data();
    void eachLoginMayDoWhatItsRightsAllow();
    void aRoleInSetRoleKeepsTheLoginsRights();
    void routinesReadTheirTextsWhateverConformingStrings();
    void onlyTheClustersOwnerConnects();
    void clusterLetsInItsOwnerOnly();
    void aLoginThatMayChangeNothingLocksNothing_data();
    void aLoginThatMayChangeNothingLocksNothing();
    void noLoginHoldsOthersUpForLong();
    void policiesTellNothingOfRowsOutOfSight_data();
    void policiesTellNothingOfRowsOutOfSight();
    void lineDistributedAmountOfLinesInSightOnly_data();
    void lineDistributedAmountOfLinesInSightOnly();

    void copyCopiesLinesAndItems_data();
    void copyCopiesLinesAndItems();
    void copyRefuses_data();
    void copyRefuses();
    void copyIsAllOrNothing();

    void permissionFlagsFollowTheLogin_data();
    void permissionFlagsFollowTheLogin();
    void permissionFlagsCanBeSwitched();
    void companyAccess_data();
    void companyAccess();
    void companyIsKeptPerSession();

    void sessionRowsArePrivate();
    void rowsOfAFormerSessionWithTheSamePidStayHidden();
    void rowsOfEndedSessionsAreRemoved();

    void errorMessages_data();
    void errorMessages();
    void lostConnectionMessage();

    void ctbOnlineFailureLeavesItsInconsistencies_data();
    void ctbOnlineFailureLeavesItsInconsistencies();
    void inconsistenciesArePrivateAndCleared();
    void postingWithoutItsRecordIsAnOrdinaryError();

    void oracleDivision_data();
    void oracleDivision();
    void oracleDivisionAgreesWithItsFallback();
    void oracleDivisionWithoutTheLibrary();

    void sysdateIsTheDatabaseZone();
    void serverTimesFollowTheServersClock_data();
    void serverTimesFollowTheServersClock();
    void nlsSetupKeepsTheDriversDateStyle();

private:
    QString m_db;
    int m_year = 0;
};

void TestDatabase::initTestCase()
{
    m_db = createDatabase(QStringLiteral("database"));
    Session s(m_db, QString::fromLatin1(kDemoLogin));
    m_year = s.text(QStringLiteral("SELECT extract(year FROM current_date)::int")).toInt();
    QVERIFY(m_year >= 2024);
}

void TestDatabase::cleanupTestCase()
{
    dropDatabase(m_db);
}

void TestDatabase::installsOnEmptyDatabase()
{
    QVERIFY2(!psqlPath().isEmpty(), "psql not found");
    const QString name = createDatabase(QStringLiteral("vazia"), true);
    auto drop = qScopeGuard([&] { dropDatabase(name); });

    // The roles exist already (the cluster's template has them): the script must reuse them.
    for (const char *file : {"install.sql", "demo.sql", "volume.sql"}) {
        const QString failure = runScript(name, QString::fromLatin1(file));
        QVERIFY2(failure.isEmpty(), qPrintable(QString::fromLatin1(file) + ": " + failure));
    }

    Session s(name, QString::fromLatin1(kDemoLogin));
    const QStringList relations = {
        "karvo_ger.parametro_orcamento", "karvo_ger.orcamento", "karvo_ger.orcamento_detalhe",
        "karvo_ger.item_orcamento", "karvo_ger.objeto_custo", "karvo_ger.orcamento_permissao",
        "karvo_ger.empenho", "karvo_ger.grupo_empenho", "karvo_ger.sq_item_orcamento",
        "karvo.config_karvo", "karvo.karvo_session", "karvo_fis.empresa",
        "karvo_fis.inconsistencia_contabilizacao", "public.dual"};
    for (const QString &r : relations)
        QVERIFY2(!s.text(QStringLiteral("SELECT to_regclass('%1')").arg(r)).isNull(), qPrintable(r));
    const QStringList routines = {
        "karvo.permissao_empresa(numeric)", "karvo.set_nls_parameters()",
        "pkg_karvo.set_empresa(numeric)", "pkg_karvo.get_empresa()", "pkg_karvo.get_no_insert()",
        "pkg_karvo.get_no_update()", "pkg_karvo.get_no_delete()",
        "pkg_orcamento.copiar_orcamento(numeric,text,text,numeric,numeric)",
        "pkg_erro.mensagem_erro(text)", "pkg_inconsistencia_contabil.grava_inconsistencia()",
        "pkg_inconsistencia_contabil.zera_inconsistencia()"};
    for (const QString &r : routines)
        QVERIFY2(!s.text(QStringLiteral("SELECT to_regprocedure('%1')").arg(r)).isNull(), qPrintable(r));

    QCOMPARE(s.text(QStringLiteral("SELECT dummy FROM dual")), QStringLiteral("X"));
    QCOMPARE(s.text(QStringLiteral("SELECT plano_contas_unificado FROM karvo.config_karvo")), QStringLiteral("0"));
    // The volume generator's budget, as karvo_demo lists it.
    QCOMPARE(s.rows(QString::fromLatin1(kLineFigures).arg(900001)).count(u';') + 1, 20000);
    QCOMPARE(s.text(QStringLiteral("SELECT count(*) FROM karvo_ger.empenho WHERE codigo_empenho > 1000000")),
             QStringLiteral("100000"));
}

void TestDatabase::constraintsRefuseBadRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sqlstate");

    const QString y = QStringLiteral("extract(year FROM current_date)");
    QTest::newRow("line type outside D, R, I")
        << "UPDATE karvo_ger.orcamento_detalhe SET tipo = 'X' WHERE id_orcamento_detalhe = 1010101" << "23514";
    QTest::newRow("group type in small letters")
        << "INSERT INTO karvo_ger.grupo_empenho VALUES (99, 'Grupo', 'd')" << "23514";
    QTest::newRow("parameter neither active nor closed")
        << "UPDATE karvo_ger.parametro_orcamento SET encerrado = 'C' WHERE id_parametro_orcamento = 1" << "23514";
    QTest::newRow("month 13") << "INSERT INTO karvo_ger.orcamento VALUES (999, 1, 1400, " + y + ", 13)" << "23514";
    QTest::newRow("month 0") << "INSERT INTO karvo_ger.orcamento VALUES (999, 1, 1400, " + y + ", 0)" << "23514";
    QTest::newRow("cost object active flag 2")
        << "UPDATE karvo_ger.objeto_custo SET ativo = 2 WHERE codigo_objeto_custo = 1101" << "23514";
    QTest::newRow("commitment active flag -1")
        << "UPDATE karvo_ger.empenho SET ativo = -1 WHERE codigo_empenho = 1001" << "23514";
    QTest::newRow("a second configuration row")
        << "INSERT INTO karvo.config_karvo (id_config, fuso_horario) VALUES (2, 'UTC')" << "23514";
    QTest::newRow("second budget of a cost object in a month")
        << "INSERT INTO karvo_ger.orcamento VALUES (999, 1, 1100, " + y + ", 1)" << "23505";
    QTest::newRow("second item of a commitment on a line")
        << "INSERT INTO karvo_ger.item_orcamento VALUES (nextval('karvo_ger.sq_item_orcamento'), 10101, 1010101, 1001, 1)"
        << "23505";
    QTest::newRow("item whose budget is not its line's")
        << "INSERT INTO karvo_ger.item_orcamento VALUES (nextval('karvo_ger.sq_item_orcamento'), 10201, 1010101, 1002, 1)"
        << "23503";
    QTest::newRow("item of an unknown commitment")
        << "INSERT INTO karvo_ger.item_orcamento VALUES (nextval('karvo_ger.sq_item_orcamento'), 10101, 1010101, 4242, 1)"
        << "23503";
    QTest::newRow("line removed while it holds items")
        << "DELETE FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe = 1010101" << "23503";
    QTest::newRow("budget of an unknown parameter")
        << "INSERT INTO karvo_ger.orcamento VALUES (999, 77, 1100, " + y + ", 1)" << "23503";
    QTest::newRow("permission on an unknown parameter")
        << "INSERT INTO karvo_ger.orcamento_permissao VALUES (77, 'KARVO_DEMO', 1100)" << "23503";
    // numeric(15,2) itself takes NaN; infinity and 10^13 or more it refuses as an overflow.
    QTest::newRow("item amount NaN")
        << "UPDATE karvo_ger.item_orcamento SET valor_empenho = 'NaN' WHERE id_orcamento_detalhe = 1010101" << "23514";
    QTest::newRow("line amount NaN")
        << "UPDATE karvo_ger.orcamento_detalhe SET valor_objeto_custo = 'NaN' WHERE id_orcamento_detalhe = 1010101"
        << "23514";
    QTest::newRow("history amount NaN")
        << "INSERT INTO karvo_ger.item_orcamento_historico (data_hora, usuario, papel, operacao, id_item_orcamento,"
           " id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_anterior, valor_novo)"
           " VALUES (localtimestamp, 'X', 'X', 'A', 1, 10101, 1010101, 1001, 1, 'NaN')" << "23514";
    QTest::newRow("item amount infinite")
        << "UPDATE karvo_ger.item_orcamento SET valor_empenho = 'Infinity' WHERE id_orcamento_detalhe = 1010101" << "22003";
    QTest::newRow("line amount minus infinite")
        << "UPDATE karvo_ger.orcamento_detalhe SET valor_objeto_custo = '-Infinity' WHERE id_orcamento_detalhe = 1010101"
        << "22003";
    QTest::newRow("item amount past the column")
        << "UPDATE karvo_ger.item_orcamento SET valor_empenho = 1e13 WHERE id_orcamento_detalhe = 1010101" << "22003";
    QTest::newRow("budget without cost object")
        << "INSERT INTO karvo_ger.orcamento VALUES (999, 1, NULL, " + y + ", 1)" << "23502";
}

void TestDatabase::constraintsRefuseBadRows()
{
    QFETCH(QString, sql);
    QFETCH(QString, sqlstate);
    Session admin(m_db, QString::fromLatin1(kAdminLogin));
    const QSqlError e = admin.run(sql);
    QVERIFY2(e.isValid(), "the server accepted the row");
    QCOMPARE(e.nativeErrorCode(), sqlstate);
}

void TestDatabase::karvoUserGetsWhatTheModuleNeeds_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("allowed");

    for (const char *table : {"karvo_ger.parametro_orcamento", "karvo_ger.orcamento",
                              "karvo_ger.orcamento_detalhe", "karvo_ger.item_orcamento",
                              "karvo_ger.objeto_custo", "karvo_ger.orcamento_permissao",
                              "karvo_ger.empenho", "karvo_ger.grupo_empenho", "karvo.config_karvo",
                              "karvo_fis.empresa", "karvo.karvo_session",
                              "karvo_fis.inconsistencia_contabilizacao", "dual"})
        QTest::addRow("read %s", table) << QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)) << true;

    QTest::newRow("change a line's type")
        << "UPDATE karvo_ger.orcamento_detalhe SET tipo = 'R' WHERE id_orcamento_detalhe = 1010105" << true;
    QTest::newRow("add an item from the sequence")
        << "INSERT INTO karvo_ger.item_orcamento (id_item_orcamento, id_orcamento, codigo_empenho, valor_empenho,"
           " id_orcamento_detalhe) VALUES (nextval('karvo_ger.sq_item_orcamento'), 10101, 1002, 0, 1010105)" << true;
    QTest::newRow("change an item")
        << "UPDATE karvo_ger.item_orcamento SET valor_empenho = 10 WHERE id_orcamento_detalhe = 1010102" << true;
    QTest::newRow("delete an item")
        << "DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = 1010102" << true;
    QTest::newRow("write session rows") << "INSERT INTO karvo.karvo_session VALUES ('x', 'y', 1)" << true;
    QTest::newRow("delete session rows") << "DELETE FROM karvo.karvo_session" << true;
    QTest::newRow("empty the inconsistency list")
        << "DELETE FROM karvo_fis.inconsistencia_contabilizacao" << true;

    QTest::newRow("change a line's amount")
        << "UPDATE karvo_ger.orcamento_detalhe SET valor_objeto_custo = 1 WHERE id_orcamento_detalhe = 1010105" << false;
    QTest::newRow("add a line")
        << "INSERT INTO karvo_ger.orcamento_detalhe VALUES (1, 10101, 1101, 1, 'D')" << false;
    QTest::newRow("delete a budget") << "DELETE FROM karvo_ger.orcamento WHERE id_orcamento = 10103" << false;
    QTest::newRow("give oneself a permission")
        << "INSERT INTO karvo_ger.orcamento_permissao VALUES (1, 'KARVO_DEMO', 1400)" << false;
    QTest::newRow("change a commitment")
        << "UPDATE karvo_ger.empenho SET ativo = 1 WHERE codigo_empenho = 1012" << false;
    QTest::newRow("change the configuration") << "UPDATE karvo.config_karvo SET plano_contas_unificado = 1" << false;
    QTest::newRow("switch one's own permission flags")
        << "UPDATE karvo.usuario_permissao SET no_insert = 0" << false;
    QTest::newRow("grant oneself a company") << "INSERT INTO karvo.usuario_empresa VALUES ('KARVO_DEMO', 3)" << false;
    QTest::newRow("read every session's rows") << "SELECT count(*) FROM karvo.karvo_session_dados" << false;
    QTest::newRow("write pending inconsistencies")
        << "INSERT INTO karvo_fis.inconsistencia_pendente (chave_sessao) VALUES ('x')" << false;
    QTest::newRow("reach the extension schema")
        << "SELECT karvo_ext.dblink_exec('dbname=postgres', 'SELECT 1')" << false;
    QTest::newRow("remove other sessions' rows") << "SELECT karvo.limpa_sessoes_encerradas()" << false;
}

void TestDatabase::karvoUserGetsWhatTheModuleNeeds()
{
    QFETCH(QString, sql);
    QFETCH(bool, allowed);
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    QVERIFY(demo.db().transaction());
    const QSqlError e = demo.run(sql);
    demo.db().rollback();
    if (allowed) {
        QVERIFY2(!e.isValid(), qPrintable(e.text()));
    } else {
        QVERIFY2(e.isValid(), "karvo_user may do it");
        QCOMPARE(e.nativeErrorCode(), QStringLiteral("42501"));
    }
}

void TestDatabase::demoBudgetsShowEveryKindOfLine()
{
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    // line | type | balance | share
    const QString lines = demo.rows(QString::fromLatin1(kLineFigures).arg(10101));
    const QStringList rows = lines.split(u';');
    QCOMPARE(rows.size(), 10);  // line 10's cost object is inactive
    const QStringList expected = {
        "1010101|D|0.00|9.04",      // balanced expense
        "1010102|D|1500.00|5.78",   // divergent
        "1010103|D|0.00|0.07",      // items written as 60.002 and 40.002, stored to the cent
        "1010104|D|-300.00|3.04",   // over-distributed
        "1010105|D|3000.00|2.17",   // no items
        "1010106|R|0.00|36.15",     // balanced revenue
        "1010107|R|-500.00|5.42",   // over-distributed revenue
        "1010108|I|0.00|25.31",     // balanced investment
        "1010109|I|6000.00|13.02",  // divergent investment
        "1010111|D|0.00|0.00",      // nothing budgeted, nothing distributed
    };
    QCOMPARE(rows, expected);
    QCOMPARE(demo.text(QStringLiteral("SELECT sum(valor_empenho)::text FROM karvo_ger.item_orcamento"
                                      " WHERE id_orcamento_detalhe = 1010103")),
             QStringLiteral("100.00"));

    // All lines 0: every share and the total share are null.
    const QString zero = demo.rows(QString::fromLatin1(kLineFigures).arg(10103));
    QCOMPARE(zero, QStringLiteral("1010301|R|0.00|<null>;1010302|R|0.00|<null>;1010303|D|0.00|<null>;"
                                  "1010304|D|0.00|<null>"));

    // The commitment that fails the posting is on offer for expense lines.
    QCOMPARE(demo.rows(QStringLiteral("SELECT e.ativo, e.tipo_empenho_orcamento, g.tipo, e.codigo_conta_contabil"
                                      "  FROM karvo_ger.empenho e JOIN karvo_ger.grupo_empenho g USING (codigo_grupo_empenho)"
                                      " WHERE e.codigo_empenho = 1207")),
             QStringLiteral("1|1|D|<null>"));
    QVERIFY(demo.text(QStringLiteral("SELECT count(*) FROM karvo_ger.empenho")).toInt() > 100);
    // The next year is free for copies.
    QCOMPARE(demo.text(QStringLiteral("SELECT count(*) FROM karvo_ger.orcamento WHERE ano = %1").arg(m_year + 1)),
             QStringLiteral("0"));
}

void TestDatabase::amountsAreStoredToTheCent_data()
{
    QTest::addColumn<QString>("budgeted");
    QTest::addColumn<QStringList>("items");   // amounts as a client sends them
    QTest::addColumn<QString>("stored");      // line | items | history's new amounts
    QTest::addColumn<QString>("balance");     // as the list figures it

    QTest::newRow("33,333 three times on 100,00: 99,99 stored, 0,01 left")
        << "100.00" << QStringList{"33.333", "33.333", "33.333"} << "100.00|33.33,33.33,33.33|33.33,33.33,33.33"
        << "0.01";
    QTest::newRow("half a cent goes away from zero, on either side")
        << "100.005" << QStringList{"50.005", "-0.005", "0.004"} << "100.01|50.01,-0.01,0.00|50.01,-0.01,0.00"
        << "50.01";
}

void TestDatabase::amountsAreStoredToTheCent()
{
    QFETCH(QString, budgeted);
    QFETCH(QStringList, items);
    QFETCH(QString, stored);
    QFETCH(QString, balance);
    // Line 05 of budget 10101 (3000.00, no items): its budget as the suite's own routines write
    // it, its items as the module writes them, its login acting as karvo_user.
    Session admin(m_db, QString::fromLatin1(kAdminLogin));
    const QString budget = QStringLiteral("UPDATE karvo_ger.orcamento_detalhe SET valor_objeto_custo = %1"
                                          " WHERE id_orcamento_detalhe = 1010105");
    EXPECT_OK(admin, budget.arg(budgeted));
    auto restore = qScopeGuard([&] { admin.run(budget.arg(QStringLiteral("3000.00"))); });
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    EXPECT_OK(demo, "SET ROLE karvo_user");
    EXPECT_OK(demo, "BEGIN");
    auto rollback = qScopeGuard([&] { demo.run(QStringLiteral("ROLLBACK")); });
    for (int i = 0; i < items.size(); ++i)
        EXPECT_OK(demo, QStringLiteral("INSERT INTO karvo_ger.item_orcamento"
                                       " (id_item_orcamento, id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_empenho)"
                                       " VALUES (%1, 10101, 1010105, %2, %3)").arg(990001 + i).arg(1001 + i).arg(items.at(i)));

    QCOMPARE(demo.text(QStringLiteral(
                 "SELECT d.valor_objeto_custo::text"
                 "       || '|' || (SELECT string_agg(i.valor_empenho::text, ',' ORDER BY i.id_item_orcamento)"
                 "                    FROM karvo_ger.item_orcamento i WHERE i.id_orcamento_detalhe = d.id_orcamento_detalhe)"
                 "       || '|' || (SELECT string_agg(h.valor_novo::text, ',' ORDER BY h.id_item_orcamento)"
                 "                    FROM karvo_ger.item_orcamento_historico h WHERE h.id_orcamento_detalhe = d.id_orcamento_detalhe)"
                 "  FROM karvo_ger.orcamento_detalhe d WHERE d.id_orcamento_detalhe = 1010105")),
             stored);
    const QStringList lines = demo.rows(QString::fromLatin1(kLineFigures).arg(10101)).split(u';');
    const QStringList line = lines.filter(QStringLiteral("1010105|"));
    QCOMPARE(line.size(), 1);
    QCOMPARE(line.first().section(u'|', 2, 2), balance);
}

void TestDatabase::upgradeOfAnOlderInstallKeepsCents()
{
    // A database installed when the amounts had no scale, holding thousandths.
    const QString name = createDatabase(QStringLiteral("antiga"));
    auto drop = qScopeGuard([&] { dropDatabase(name); });
    const QString columns = QStringLiteral(
        "SELECT string_agg(table_name || '.' || column_name || ' ' || format_type(atttypid, atttypmod), ', '"
        "                  ORDER BY table_name, column_name)"
        "  FROM information_schema.columns"
        "  JOIN pg_attribute ON attrelid = format('%I.%I', table_schema, table_name)::regclass AND attname = column_name"
        " WHERE table_schema = 'karvo_ger' AND column_name IN"
        "       ('valor_objeto_custo', 'valor_empenho', 'valor_anterior', 'valor_novo')");
    {
        Session admin(name, QString::fromLatin1(kAdminLogin));
        EXPECT_OK(admin, QStringLiteral(
            "ALTER TABLE karvo_ger.orcamento_detalhe ALTER COLUMN valor_objeto_custo TYPE numeric;"
            "ALTER TABLE karvo_ger.item_orcamento ALTER COLUMN valor_empenho TYPE numeric;"
            "ALTER TABLE karvo_ger.item_orcamento_historico ALTER COLUMN valor_anterior TYPE numeric,"
            "                                               ALTER COLUMN valor_novo TYPE numeric;"
            "UPDATE karvo_ger.item_orcamento SET valor_empenho = valor_empenho + 0.005 WHERE id_orcamento_detalhe = 1010103;"
            "UPDATE karvo_ger.orcamento_detalhe SET valor_objeto_custo = 99.995 WHERE id_orcamento_detalhe = 1010103"));
        QCOMPARE(admin.text(QStringLiteral("SELECT sum(valor_empenho)::text FROM karvo_ger.item_orcamento"
                                           " WHERE id_orcamento_detalhe = 1010103")),
                 QStringLiteral("100.010"));
    }

    // Run twice: the second run finds nothing to do.
    for (int run = 0; run < 2; ++run) {
        const QString failure = runScript(name, QStringLiteral("upgrade_amounts_to_cents.sql"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    Session admin(name, QString::fromLatin1(kAdminLogin));
    QCOMPARE(admin.text(columns),
             QStringLiteral("item_orcamento.valor_empenho numeric(15,2), item_orcamento_historico.valor_anterior numeric(15,2), "
                            "item_orcamento_historico.valor_novo numeric(15,2), orcamento_detalhe.valor_objeto_custo numeric(15,2)"));
    QCOMPARE(admin.rows(QStringLiteral("SELECT d.valor_objeto_custo::text, i.valor_empenho::text"
                                       "  FROM karvo_ger.orcamento_detalhe d JOIN karvo_ger.item_orcamento i USING (id_orcamento_detalhe)"
                                       " WHERE d.id_orcamento_detalhe = 1010103 ORDER BY i.codigo_empenho")),
             QStringLiteral("100.00|60.01;100.00|40.01"));
    // A fresh install has the same columns.
    Session fresh(m_db, QString::fromLatin1(kAdminLogin));
    QCOMPARE(fresh.text(columns), admin.text(columns));
}

// A database as the install before the server's clock and the amounts' bounds left it, its
// numeric comparisons marked leakproof as an install before this one marked them, one NaN
// amount stored.
void TestDatabase::upgradeBringsClockBoundsAndPoliciesUp()
{
    const QString name = createDatabase(QStringLiteral("anterior"));
    auto drop = qScopeGuard([&] { dropDatabase(name); });
    const QString state = QStringLiteral(
        "SELECT (SELECT count(*) FROM pg_constraint WHERE conname IN ('ck_orcamento_detalhe_valor',"
        "        'ck_item_orcamento_valor', 'ck_item_orcamento_historico_valores'))"
        "       || '|' || (SELECT count(*) FROM pg_proc WHERE proleakproof AND proname LIKE 'numeric\\_%')"
        "       || '|' || coalesce((SELECT attname FROM pg_attribute WHERE attrelid = 'karvo.config_karvo'::regclass"
        "                             AND attname = 'fuso_horario' AND NOT attisdropped), '-')");
    {
        Session admin(name, QString::fromLatin1(kAdminLogin));
        for (const char *sql : {
                 "ALTER TABLE karvo_ger.orcamento_detalhe DROP CONSTRAINT ck_orcamento_detalhe_valor",
                 "ALTER TABLE karvo_ger.item_orcamento DROP CONSTRAINT ck_item_orcamento_valor",
                 "ALTER TABLE karvo_ger.item_orcamento_historico DROP CONSTRAINT ck_item_orcamento_historico_valores",
                 "UPDATE karvo_ger.item_orcamento SET valor_empenho = 'NaN' WHERE id_orcamento_detalhe = 1010103",
                 "ALTER TABLE karvo.config_karvo DROP COLUMN fuso_horario"})
            EXPECT_OK(admin, sql);
        for (const char *comparison : {"eq", "ne", "lt", "le", "gt", "ge"})
            EXPECT_OK(admin, QStringLiteral("ALTER FUNCTION numeric_%1(numeric, numeric) LEAKPROOF").arg(QLatin1String(comparison)));
        QCOMPARE(admin.text(state), QStringLiteral("0|6|-"));
    }

    // The stored NaNs stop it, and it leaves everything as it was.
    const QString refused = runScript(name, QStringLiteral("upgrade_trusted_values.sql"));
    QVERIFY2(refused.contains(QStringLiteral("KARVO_GER.ITEM_ORCAMENTO: 2 valor(es) NaN ou fora dos limites")),
             qPrintable(refused));
    {
        Session admin(name, QString::fromLatin1(kAdminLogin));
        QCOMPARE(admin.text(state), QStringLiteral("0|6|-"));
        // Corrected by the DBA, past the triggers (this history trigger already reads the new column).
        EXPECT_OK(admin, "SET session_replication_role = replica");
        EXPECT_OK(admin, "UPDATE karvo_ger.item_orcamento SET valor_empenho = 50 WHERE id_orcamento_detalhe = 1010103");
    }
    for (int run = 0; run < 2; ++run) {
        const QString failure = runScript(name, QStringLiteral("upgrade_trusted_values.sql"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    Session admin(name, QString::fromLatin1(kAdminLogin));
    QCOMPARE(admin.text(state), QStringLiteral("3|0|fuso_horario"));
    QCOMPARE(admin.text(QStringLiteral("SELECT fuso_horario FROM karvo.config_karvo")), QStringLiteral("America/Sao_Paulo"));
    // What the install grants and what its policies show, as on a fresh install.
    Session narrow(name, QString::fromLatin1(kNarrowLogin));
    EXPECT_OK(narrow, kTakeModuleRole);
    QCOMPARE(narrow.text(QStringLiteral("SELECT count(*) FROM karvo_ger.orcamento")), QStringLiteral("12"));
    QVERIFY(narrow.db().transaction());
    QCOMPARE(answer(narrow, QStringLiteral("LOCK TABLE karvo_ger.item_orcamento IN ACCESS EXCLUSIVE MODE")),
             QStringLiteral("refused 42501"));
    narrow.db().rollback();
}

void TestDatabase::demoAccessFollowsThePermissionRows_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("budget");
    QTest::addColumn<int>("lines");

    QTest::newRow("wide login, every kind of line") << "karvo_demo" << 10101 << 10;
    QTest::newRow("wide login, closed parameter") << "karvo_demo" << 21201 << 10;
    QTest::newRow("wide login, second company") << "karvo_demo" << 30101 << 4;
    QTest::newRow("permission names a line's cost object, not the budget's") << "karvo_demo" << 10104 << 0;
    QTest::newRow("narrow login, its one cost object") << "karvo_consulta" << 10101 << 10;
    QTest::newRow("narrow login, another cost object") << "karvo_consulta" << 10102 << 0;
    QTest::newRow("narrow login, another parameter") << "karvo_consulta" << 21201 << 0;
}

void TestDatabase::demoAccessFollowsThePermissionRows()
{
    QFETCH(QString, login);
    QFETCH(int, budget);
    QFETCH(int, lines);
    Session s(m_db, login);
    const QString rows = s.rows(QString::fromLatin1(kLineFigures).arg(budget));
    QCOMPARE(rows.isEmpty() ? 0 : int(rows.count(u';')) + 1, lines);
}

// The demo logins, from demo.sql:
//   karvo_demo      permission rows (1, 1100), (1, 1200), (1, 1300), (2, 1100), (2, 1200),
//                   (3, 2100); flags 0/0/0; companies 1 and 2
//   karvo_consulta  permission row (1, 1100); flags 1/1/1; company 1
// Each login, each action, through a plain SQL session, with what the server answers. Budgets:
// 10101 (parameter 1, cost object 1100: 11 lines, 15 items), 10102 (1200), 10104 (1400).
void TestDatabase::eachLoginMayDoWhatItsRightsAllow_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    const QString next = QString::number(m_year + 1);
    const auto budgets = [](int budget) {
        return QStringLiteral("SELECT count(*) FROM karvo_ger.orcamento WHERE id_orcamento = %1").arg(budget);
    };
    const auto lines = [](int budget) {
        return QStringLiteral("SELECT count(*) FROM karvo_ger.orcamento_detalhe WHERE id_orcamento = %1").arg(budget);
    };
    const auto items = [](int budget) {
        return QStringLiteral("SELECT count(*) FROM karvo_ger.item_orcamento WHERE id_orcamento = %1").arg(budget);
    };
    const auto changeItems = [](int line) {
        return QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = valor_empenho + 1"
                              " WHERE id_orcamento_detalhe = %1").arg(line);
    };
    const auto addItem = [](int budget, int line) {
        return QStringLiteral("INSERT INTO karvo_ger.item_orcamento (id_item_orcamento, id_orcamento,"
                              " id_orcamento_detalhe, codigo_empenho, valor_empenho)"
                              " VALUES (nextval('karvo_ger.sq_item_orcamento'), %1, %2, 1002, 0)").arg(budget).arg(line);
    };
    const auto deleteItems = [](int line) {
        return QStringLiteral("DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1").arg(line);
    };
    const auto changeType = [](int line) {
        return QStringLiteral("UPDATE karvo_ger.orcamento_detalhe SET tipo = 'R' WHERE id_orcamento_detalhe = %1").arg(line);
    };
    const auto copy = [&](int parameter, int costObject, int budget) {
        return QStringLiteral("SELECT 'copied' FROM pkg_orcamento.copiar_orcamento(%1, '%2', '6', %3, %4)")
            .arg(parameter).arg(next).arg(costObject).arg(budget);
    };
    const QString rlsRefusal = QStringLiteral("refused 42501");

    struct Row {
        const char *name;
        const char *login;
        QString sql;
        QString expected;
    };
    const QList<Row> rows = {
        {"read its budget", "karvo_demo", budgets(10101), "1"},
        {"read its budget's lines", "karvo_demo", lines(10101), "11"},
        {"read its budget's items", "karvo_demo", items(10101), "15"},
        {"read a budget of a refused cost object", "karvo_demo", budgets(10104), "0"},
        {"read its lines", "karvo_demo", lines(10104), "0"},
        {"read its items", "karvo_demo", items(10104), "0"},
        {"read every budget it may see", "karvo_demo", "SELECT count(*) FROM karvo_ger.orcamento", "72"},
        {"read the permission rows", "karvo_demo", "SELECT count(*) FROM karvo_ger.orcamento_permissao", "6"},
        {"update an item", "karvo_demo", changeItems(1010101), "2 rows"},
        {"update an item of a refused budget", "karvo_demo", changeItems(1010401), "0 rows"},
        {"change a line's type", "karvo_demo", changeType(1010105), "1 rows"},
        {"change a line's type in a refused budget", "karvo_demo", changeType(1010401), "0 rows"},
        {"insert an item", "karvo_demo", addItem(10101, 1010105), "1 rows"},
        {"insert an item into a refused budget", "karvo_demo", addItem(10104, 1010403), rlsRefusal},
        {"delete an item", "karvo_demo", deleteItems(1010102), "2 rows"},
        {"delete an item of a refused budget", "karvo_demo", deleteItems(1010401), "0 rows"},
        {"copy a period", "karvo_demo", copy(1, 1100, 10101), "copied"},
        // A budget it may not see is one that does not exist (10105 does not).
        {"copy a refused budget", "karvo_demo", copy(1, 1400, 10104),
         "refused P0001: Orçamento de origem 10104 não encontrado."},
        {"copy a budget that does not exist", "karvo_demo", copy(1, 1500, 10105),
         "refused P0001: Orçamento de origem 10105 não encontrado."},
        {"write NaN as an amount", "karvo_demo",
         "UPDATE karvo_ger.item_orcamento SET valor_empenho = 'NaN' WHERE id_orcamento_detalhe = 1010101", "refused 23514"},
        {"copy with a NaN percentage", "karvo_demo",
         QStringLiteral("SELECT 'copied' FROM pkg_orcamento.copiar_orcamento(1, '%1', '1', 1100, 10101, 'NaN')").arg(next),
         "refused P0001: Percentual inválido: \"NaN\". Informe um percentual de 0 em diante."},

        {"read its budget", "karvo_consulta", budgets(10101), "1"},
        {"read its budget's lines", "karvo_consulta", lines(10101), "11"},
        {"read its budget's items", "karvo_consulta", items(10101), "15"},
        {"read a budget of a refused cost object", "karvo_consulta", budgets(10102), "0"},
        {"read its lines", "karvo_consulta", lines(10102), "0"},
        {"read its items", "karvo_consulta", items(10102), "0"},
        {"read every budget it may see", "karvo_consulta", "SELECT count(*) FROM karvo_ger.orcamento", "12"},
        {"read every line it may see", "karvo_consulta",
         "SELECT count(DISTINCT id_orcamento) FROM karvo_ger.orcamento_detalhe", "12"},
        {"read the permission rows", "karvo_consulta", "SELECT count(*) FROM karvo_ger.orcamento_permissao", "1"},
        {"update an item", "karvo_consulta", changeItems(1010101), rlsRefusal},
        {"update every item", "karvo_consulta", "UPDATE karvo_ger.item_orcamento SET valor_empenho = 0", rlsRefusal},
        // karvo_user_consulta holds no write at all: not even rows it cannot see are looked for.
        {"update an item of a refused budget", "karvo_consulta", changeItems(1010201), rlsRefusal},
        {"change a line's type", "karvo_consulta", changeType(1010105), rlsRefusal},
        {"insert an item", "karvo_consulta", addItem(10101, 1010105), rlsRefusal},
        {"delete an item", "karvo_consulta", deleteItems(1010102), rlsRefusal},
        {"delete every item", "karvo_consulta", "DELETE FROM karvo_ger.item_orcamento", rlsRefusal},
        {"copy a period", "karvo_consulta", copy(1, 1100, 10101),
         "refused P0001: Sem permissão para incluir orçamentos."},
        {"copy a refused budget", "karvo_consulta", copy(1, 1200, 10102),
         "refused P0001: Orçamento de origem 10102 não encontrado."},
        {"copy a budget of another company", "karvo_consulta", copy(1, 1100, 30101),
         "refused P0001: Orçamento de origem 30101 não encontrado."},
        {"copy a budget of another company", "karvo_demo", copy(1, 1100, 30101),
         "refused P0001: Orçamento de origem 30101 não pertence ao parâmetro 1."},
        {"truncate the items", "karvo_consulta", "TRUNCATE karvo_ger.item_orcamento", rlsRefusal},
    };
    for (const Row &row : rows)
        QTest::addRow("%s: %s", row.login, row.name) << QString::fromLatin1(row.login) << row.sql << row.expected;
}

void TestDatabase::eachLoginMayDoWhatItsRightsAllow()
{
    QFETCH(QString, login);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    Session s(m_db, login);
    QVERIFY(s.db().transaction());
    const QString got = answer(s, sql);
    s.db().rollback();
    QCOMPARE(got, expected);
}

// The module's sessions take the module's role (SET ROLE); the rules follow the login all the
// same, and a login granted only the read-only part cannot take karvo_user itself.
void TestDatabase::aRoleInSetRoleKeepsTheLoginsRights()
{
    Session s(m_db, QStringLiteral("karvo_consulta"));
    QCOMPARE(answer(s, QStringLiteral("SET ROLE karvo_user")), QStringLiteral("refused 42501"));
    EXPECT_OK(s, kTakeModuleRole);
    QCOMPARE(s.text(QStringLiteral("SELECT current_user")), QStringLiteral("karvo_user_consulta"));
    QCOMPARE(s.text(QStringLiteral("SELECT count(*) FROM karvo_ger.orcamento")), QStringLiteral("12"));
    QVERIFY(s.db().transaction());
    QCOMPARE(answer(s, QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = 0 WHERE id_orcamento = 10101")),
             QStringLiteral("refused 42501"));
    s.db().rollback();
}

// Routines whose texts hold backslashes are read as written, whatever the caller's setting.
void TestDatabase::routinesReadTheirTextsWhateverConformingStrings()
{
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    EXPECT_OK(demo, "SET standard_conforming_strings = off");
    QVERIFY(demo.db().transaction());
    const auto rollback = qScopeGuard([&] { demo.db().rollback(); });
    // The month and year checks are patterns with \s in them.
    QCOMPARE(answer(demo, QStringLiteral("SELECT 'copied' FROM pkg_orcamento.copiar_orcamento(1, ' %1 ', ' 6 ', 1100, 10101)")
                              .arg(m_year + 1)),
             QStringLiteral("copied"));
    QCOMPARE(demo.text(QStringLiteral("SELECT pkg_erro.mensagem_erro('ERROR:  Texto da rotina\n(P0001)')")),
             QStringLiteral("Texto da rotina"));
}

// The private cluster answers the operating-system user who started it, and nobody else.
void TestDatabase::onlyTheClustersOwnerConnects()
{
    const QFileInfo folder(pgHost());
    QVERIFY(folder.isDir());
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                     | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());

    QStringList asNobody;
    if (geteuid() == 0)
        asNobody = {QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")};
    else if (QProcess::execute(QStringLiteral("sudo"), {QStringLiteral("-n"), QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("true")}) == 0)
        asNobody = {QStringLiteral("sudo"), QStringLiteral("-n"), QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")};
    else
        QSKIP("acting as another user needs root or sudo");

    for (const char *login : {"karvo_admin", "karvo_demo"}) {
        QProcess psql;
        // The refusal's reason in the C library's own words, whatever the locale's language.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        psql.setProcessEnvironment(environment);
        psql.start(asNobody.first(), asNobody.mid(1) + QStringList{psqlPath(), QStringLiteral("-X"), QStringLiteral("-At"),
                                                                  QStringLiteral("-h"), pgHost(), QStringLiteral("-U"),
                                                                  QString::fromLatin1(login), QStringLiteral("-d"), m_db,
                                                                  QStringLiteral("-c"), QStringLiteral("SELECT 1")});
        QVERIFY(psql.waitForFinished(30000));
        const QString error = QString::fromUtf8(psql.readAllStandardError());
        QVERIFY2(psql.exitCode() != 0, qPrintable(QString::fromLatin1(login) + QStringLiteral(" connected as nobody")));
        QVERIFY2(error.contains(QLatin1String("Permission denied")), qPrintable(error));
    }
}

// Peer authentication on the socket alone, every login named for the cluster's owner: nobody
// else (another cluster's server, which also runs as postgres, included) gets in as them.
void TestDatabase::clusterLetsInItsOwnerOnly()
{
    Session admin(m_db, QString::fromLatin1(kAdminLogin));
    QCOMPARE(admin.rows(QStringLiteral("SELECT type, database[1], user_name[1], auth_method, options[1]"
                                       "  FROM pg_hba_file_rules ORDER BY line_number")),
             QStringLiteral("local|all|all|peer|map=karvo;local|replication|all|peer|map=karvo"));
    const QString me = osUser();
    // As root the connection pooler runs as a user of its own (scripts/pgbouncer.sh), with the
    // same logins.
    const QString pooler = geteuid() == 0 ? QStringLiteral("karvo|karvo-pooler|karvo_admin;karvo|karvo-pooler|karvo_demo;"
                                                           "karvo|karvo-pooler|karvo_consulta;")
                                          : QString();
    QCOMPARE(admin.rows(QStringLiteral("SELECT map_name, sys_name, pg_username FROM pg_ident_file_mappings"
                                       " ORDER BY line_number")),
             QStringLiteral("karvo|%1|karvo_admin;karvo|%1|karvo_demo;karvo|%1|karvo_consulta;%3karvo|%2|karvo_autonomo")
                 .arg(me, serverOsUser(), pooler));
    QCOMPARE(admin.text(QStringLiteral("SHOW listen_addresses")), QString());

    QString out;
    QCOMPARE(psqlAs(QString(), QStringLiteral("karvo_demo"), m_db, QStringLiteral("SELECT session_user"), &out), 0);
    QCOMPARE(out, QStringLiteral("karvo_demo"));
    QVERIFY(psqlAs(QString(), QStringLiteral("karvo_user"), m_db, QStringLiteral("SELECT 1"), &out) != 0);
    QVERIFY2(out.contains(QLatin1String("Peer authentication failed")), qPrintable(out));
    if (geteuid() != 0)
        QSKIP("the server runs as this user: no other user reaches its socket");
    for (const char *login : {"karvo_admin", "karvo_demo", "karvo_consulta"}) {
        QVERIFY2(psqlAs(QStringLiteral("postgres"), QString::fromLatin1(login), m_db, QStringLiteral("SELECT 1"), &out) != 0,
                 login);
        QVERIFY2(out.contains(QLatin1String("Peer authentication failed")), qPrintable(out));
    }
    // The server's user is the login of the autonomous records, which reads nothing.
    QVERIFY(psqlAs(QStringLiteral("postgres"), QStringLiteral("karvo_autonomo"), m_db,
                   QStringLiteral("SELECT count(*) FROM karvo_ger.item_orcamento"), &out) != 0);
    QVERIFY2(out.contains(QLatin1String("permission denied")), qPrintable(out));
}

// karvo_consulta changes nothing: it cannot lock a budget table or a row either, as itself or in
// the module's role, and so holds nobody up.
void TestDatabase::aLoginThatMayChangeNothingLocksNothing_data()
{
    QTest::addColumn<bool>("moduleRole");
    QTest::addColumn<QString>("sql");
    for (const bool moduleRole : {false, true}) {
        const char *as = moduleRole ? "in the module's role" : "as itself";
        for (const char *table : {"karvo_ger.item_orcamento", "karvo_ger.orcamento_detalhe", "karvo_ger.orcamento",
                                  "karvo_ger.item_orcamento_historico", "karvo_ger.parametro_orcamento"}) {
            QTest::addRow("%s: lock %s exclusively", as, table)
                << moduleRole << QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(QLatin1String(table));
            QTest::addRow("%s: lock %s against writes", as, table)
                << moduleRole << QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(QLatin1String(table));
        }
        for (const char *lock : {"UPDATE", "NO KEY UPDATE", "SHARE", "KEY SHARE"})
            QTest::addRow("%s: items FOR %s", as, lock)
                << moduleRole
                << QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM karvo_ger.item_orcamento WHERE id_orcamento = 10101"
                                  " FOR %1) x").arg(QLatin1String(lock));
        QTest::addRow("%s: a line FOR UPDATE", as)
            << moduleRole << QStringLiteral("SELECT 1 FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe = 1010101 FOR UPDATE");
    }
}

void TestDatabase::aLoginThatMayChangeNothingLocksNothing()
{
    QFETCH(bool, moduleRole);
    QFETCH(QString, sql);
    Session narrow(m_db, QString::fromLatin1(kNarrowLogin));
    if (moduleRole)
        EXPECT_OK(narrow, kTakeModuleRole);
    QVERIFY(narrow.db().transaction());
    const QString got = answer(narrow, sql);
    narrow.db().rollback();
    QCOMPARE(got, QStringLiteral("refused 42501"));
}

// A statement waits 5 s at most for a lock, and a session idle inside a transaction is ended
// after a minute: the module's logins carry both whatever client they use.
void TestDatabase::noLoginHoldsOthersUpForLong()
{
    for (const char *login : {"karvo_demo", "karvo_consulta"}) {
        Session s(m_db, QString::fromLatin1(login));
        QCOMPARE(s.rows(QStringLiteral("SELECT current_setting('lock_timeout'),"
                                       "       current_setting('idle_in_transaction_session_timeout')")),
                 QStringLiteral("5s|1min"));
    }
    // A writer holding a row: the other's change is refused after the bound, not kept waiting.
    Session holder(m_db, QString::fromLatin1(kDemoLogin));
    Session other(m_db, QString::fromLatin1(kDemoLogin));
    QVERIFY(holder.db().transaction());
    EXPECT_OK(holder, "SELECT 1 FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = 1010101 FOR UPDATE");
    QVERIFY(other.db().transaction());
    QCOMPARE(answer(other, QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = valor_empenho"
                                          " WHERE id_orcamento_detalhe = 1010101")),
             QStringLiteral("refused 55P03"));
    other.db().rollback();
    holder.db().rollback();
}

// karvo_demo may not see budget 10104 (cost object 1400); 10105 does not exist. Whatever it
// asks about them, the server answers alike: the plan's estimates, the rows a filter removed,
// the copy's refusal (eachLoginMayDoWhatItsRightsAllow). Commitment 1208 is on items of the
// hidden budgets only, 1207 on none.
void TestDatabase::policiesTellNothingOfRowsOutOfSight_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("missing");

    const QString estimate = QStringLiteral("FORMAT TEXT");
    const QString counted = QStringLiteral("ANALYZE, COSTS OFF, TIMING OFF, SUMMARY OFF");
    const QString items = QStringLiteral("SELECT * FROM karvo_ger.item_orcamento WHERE %1");
    // 40000,00 is an amount of hidden items only (the budgets of cost object 1400).
    QTest::newRow("estimate of an amount only hidden rows hold")
        << estimate << items.arg(QStringLiteral("valor_empenho = 40000")) << items.arg(QStringLiteral("valor_empenho = 40001"));
    QTest::newRow("estimate of a hidden budget's items")
        << estimate << items.arg(QStringLiteral("id_orcamento = 10104")) << items.arg(QStringLiteral("id_orcamento = 10105"));
    QTest::newRow("filter count by budget")
        << counted << items.arg(QStringLiteral("id_orcamento = 10104")) << items.arg(QStringLiteral("id_orcamento = 10105"));
    QTest::newRow("filter count by line")
        << counted << items.arg(QStringLiteral("id_orcamento_detalhe = 1010401"))
        << items.arg(QStringLiteral("id_orcamento_detalhe = 1010501"));
    QTest::newRow("filter count by commitment")
        << counted << items.arg(QStringLiteral("codigo_empenho = 1208")) << items.arg(QStringLiteral("codigo_empenho = 1207"));
    QTest::newRow("filter count of lines")
        << counted << QStringLiteral("SELECT * FROM karvo_ger.orcamento_detalhe WHERE id_orcamento = 10104")
        << QStringLiteral("SELECT * FROM karvo_ger.orcamento_detalhe WHERE id_orcamento = 10105");
    QTest::newRow("filter count of a line by its key")
        << counted << QStringLiteral("SELECT * FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe = 1010401")
        << QStringLiteral("SELECT * FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe = 1010501");
}

void TestDatabase::policiesTellNothingOfRowsOutOfSight()
{
    QFETCH(QString, options);
    QFETCH(QString, hidden);
    QFETCH(QString, missing);
    Session admin(m_db, QString::fromLatin1(kAdminLogin));
    EXPECT_OK(admin, "ANALYZE karvo_ger.item_orcamento, karvo_ger.orcamento_detalhe, karvo_ger.orcamento");
    const QString amount = QStringLiteral("SELECT count(*) FROM karvo_ger.item_orcamento WHERE valor_empenho = 40000");
    QVERIFY(admin.text(amount).toInt() > 0);
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    QCOMPARE(demo.text(amount), QStringLiteral("0"));
    const QString seen = plan(demo, options, hidden);
    QVERIFY2(!seen.startsWith(u'<'), qPrintable(seen));
    QCOMPARE(seen, plan(demo, options, missing).replace(QLatin1String("10105"), QLatin1String("10104"))
                       .replace(QLatin1String("1010501"), QLatin1String("1010401"))
                       .replace(QLatin1String("= '1207'"), QLatin1String("= '1208'"))
                       .replace(QLatin1String("40001"), QLatin1String("40000")));
}

// The list's pages read a line's distributed amount by its key through a routine that runs as
// its owner: a line out of sight answers as a line without items, or no line at all.
void TestDatabase::lineDistributedAmountOfLinesInSightOnly_data()
{
    QTest::addColumn<qint64>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("line in sight, two items") << qint64(1010101) << QStringLiteral("12500.00");
    QTest::newRow("line in sight, items of 0") << qint64(1010303) << QStringLiteral("0.00");
    QTest::newRow("line in sight without items") << qint64(1010105) << QStringLiteral("none");
    QTest::newRow("line of a budget out of sight, with an item") << qint64(1010402) << QStringLiteral("none");
    QTest::newRow("no such line") << qint64(1010599) << QStringLiteral("none");
}

void TestDatabase::lineDistributedAmountOfLinesInSightOnly()
{
    QFETCH(qint64, line);
    QFETCH(QString, expected);
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    QCOMPARE(demo.text(QStringLiteral("SELECT coalesce(pkg_orcamento.valor_distribuido(%1)::text, 'none')").arg(line)),
             expected);
}

void TestDatabase::copyCopiesLinesAndItems_data()
{
    QTest::addColumn<qint64>("source");
    QTest::addColumn<int>("costObject");
    QTest::addColumn<QString>("month");

    QTest::newRow("every kind of line, the one written with thousandths included") << qint64(10101) << 1100 << "3";
    QTest::newRow("all lines 0, items of 0") << qint64(10103) << 1300 << "4";
    QTest::newRow("another cost object's budget, the month with a leading zero") << qint64(10202) << 1200 << "05";
}

void TestDatabase::copyCopiesLinesAndItems()
{
    QFETCH(qint64, source);
    QFETCH(int, costObject);
    QFETCH(QString, month);
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    const QString year = QString::number(m_year + 1);
    const QString before = budgetRows(demo, source);
    QVERIFY(!before.isEmpty());

    EXPECT_OK(demo, copyCall(1, year, month, costObject, source));

    const QString target = demo.text(QStringLiteral(
        "SELECT id_orcamento::text FROM karvo_ger.orcamento WHERE id_parametro_orcamento = 1 AND ano = %1"
        "   AND mes = %2 AND codigo_objeto_custo = %3").arg(year).arg(month.toInt()).arg(costObject));
    QVERIFY2(!target.isNull(), "no budget in the target period");
    QVERIFY(target.toLongLong() != source);
    QCOMPARE(budgetContent(demo, target.toLongLong()), budgetContent(demo, source));
    QCOMPARE(budgetRows(demo, source), before);

    // New identifiers throughout, and every item stored beside its own line's budget.
    QCOMPARE(demo.text(QStringLiteral(
                 "SELECT count(*) FROM karvo_ger.orcamento_detalhe n JOIN karvo_ger.orcamento_detalhe o"
                 "    ON o.id_orcamento_detalhe = n.id_orcamento_detalhe AND o.id_orcamento <> n.id_orcamento"
                 " WHERE n.id_orcamento = %1").arg(target)),
             QStringLiteral("0"));
    QCOMPARE(demo.text(QStringLiteral(
                 "SELECT count(*) FROM karvo_ger.item_orcamento i WHERE i.id_orcamento = %1"
                 "   AND i.id_orcamento_detalhe NOT IN (SELECT id_orcamento_detalhe FROM karvo_ger.orcamento_detalhe"
                 "                                       WHERE id_orcamento = %1)").arg(target)),
             QStringLiteral("0"));
}

void TestDatabase::copyRefuses_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("costObject");
    QTest::addColumn<qint64>("source");
    QTest::addColumn<QString>("message");

    const QString next = QString::number(m_year + 1);
    const QString current = QString::number(m_year);
    QTest::newRow("source budget does not exist")
        << 1 << next << "6" << 1100 << qint64(999999) << "Orçamento de origem 999999 não encontrado.";
    QTest::newRow("target already holds the cost object's budget")
        << 1 << current << "2" << 1100 << qint64(10101)
        << QStringLiteral("Já existe orçamento do objeto de custo 0001100 em 02/%1 no parâmetro 1.").arg(current);
    QTest::newRow("month 13") << 1 << next << "13" << 1100 << qint64(10101)
                              << "Mês destino inválido: \"13\". Informe um mês de 1 a 12.";
    QTest::newRow("month 0") << 1 << next << "0" << 1100 << qint64(10101) << "Mês destino inválido: \"0\"";
    QTest::newRow("month by name") << 1 << next << "Abril" << 1100 << qint64(10101) << "Mês destino inválido";
    QTest::newRow("no month") << 1 << next << "" << 1100 << qint64(10101) << "Mês destino inválido";
    QTest::newRow("year 1899") << 1 << "1899" << "6" << 1100 << qint64(10101) << "Ano destino inválido";
    QTest::newRow("unknown parameter") << 77 << next << "6" << 1100 << qint64(10101)
                                       << "Parâmetro de orçamento 77 não encontrado.";
    QTest::newRow("source budget the user may not see, as one that does not exist")
        << 1 << next << "6" << 1400 << qint64(10104) << "Orçamento de origem 10104 não encontrado.";
    QTest::newRow("target cost object the user may not see in that parameter")
        << 1 << next << "6" << 1400 << qint64(10101)
        << "Sem permissão para criar orçamento do objeto de custo 0001400 no parâmetro 1.";
    QTest::newRow("closed parameter's budget into the active one")
        << 1 << next << "5" << 1200 << qint64(21202) << "Orçamento de origem 21202 não pertence ao parâmetro 1.";
    QTest::newRow("another company's budget into a parameter of the first")
        << 1 << next << "6" << 1100 << qint64(30101) << "Orçamento de origem 30101 não pertence ao parâmetro 1.";
    QTest::newRow("first company's budget into the other's parameter")
        << 3 << next << "6" << 2100 << qint64(10101) << "Orçamento de origem 10101 não pertence ao parâmetro 3.";
}

void TestDatabase::copyRefuses()
{
    QFETCH(int, parameter);
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(int, costObject);
    QFETCH(qint64, source);
    QFETCH(QString, message);
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    const QString budgets = QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM karvo_ger.orcamento_detalhe)"
                                           "  FROM karvo_ger.orcamento");
    const QString before = demo.text(budgets);

    const QSqlError e = demo.run(copyCall(parameter, year, month, costObject, source));
    QVERIFY2(e.isValid(), "the copy ran");
    QVERIFY2(e.databaseText().contains(message), qPrintable(e.databaseText()));
    QCOMPARE(demo.text(budgets), before);
}

void TestDatabase::copyIsAllOrNothing()
{
    // A source item whose commitment lost its account fails the posting of the copied items.
    Session admin(m_db, QString::fromLatin1(kAdminLogin));
    EXPECT_OK(admin, "UPDATE karvo_ger.empenho SET codigo_conta_contabil = NULL WHERE codigo_empenho = 3004");
    auto restore = qScopeGuard([&] {
        admin.run("UPDATE karvo_ger.empenho SET codigo_conta_contabil = '1.2.3.30.004' WHERE codigo_empenho = 3004");
    });

    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    const QString counts = QStringLiteral(
        "SELECT (SELECT count(*) FROM karvo_ger.orcamento) || '/' || (SELECT count(*) FROM karvo_ger.orcamento_detalhe)"
        "       || '/' || (SELECT count(*) FROM karvo_ger.item_orcamento)");
    const QString before = demo.text(counts);
    const QSqlError e = demo.run(copyCall(1, QString::number(m_year + 1), QStringLiteral("7"), 1100, 10101));
    QVERIFY2(e.databaseText().contains(QLatin1String("CTB_ONLINE")), qPrintable(e.text()));
    QCOMPARE(demo.text(counts), before);
}

void TestDatabase::permissionFlagsFollowTheLogin_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("flags");

    QTest::newRow("wide login may do everything") << "karvo_demo" << "0|0|0";
    QTest::newRow("narrow login reads only") << "karvo_consulta" << "1|1|1";
    QTest::newRow("a login without a row gets nulls") << "karvo_admin" << "<null>|<null>|<null>";
}

void TestDatabase::permissionFlagsFollowTheLogin()
{
    QFETCH(QString, login);
    QFETCH(QString, flags);
    Session s(m_db, login);
    QCOMPARE(s.rows(QStringLiteral("SELECT pkg_karvo.get_no_insert(), pkg_karvo.get_no_update(), pkg_karvo.get_no_delete()")),
             flags);
}

void TestDatabase::permissionFlagsCanBeSwitched()
{
    Session admin(m_db, QString::fromLatin1(kAdminLogin));
    EXPECT_OK(admin, "UPDATE karvo.usuario_permissao SET no_insert = 2, no_update = NULL, no_delete = 1"
                     " WHERE usuario = 'KARVO_DEMO'");
    auto restore = qScopeGuard([&] {
        admin.run("UPDATE karvo.usuario_permissao SET no_insert = 0, no_update = 0, no_delete = 0"
                  " WHERE usuario = 'KARVO_DEMO'");
    });
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    QCOMPARE(demo.rows(QStringLiteral("SELECT pkg_karvo.get_no_insert(), pkg_karvo.get_no_update(), pkg_karvo.get_no_delete()")),
             QStringLiteral("2|<null>|1"));
    // The role set by the module's session set-up does not change whose flags are read.
    EXPECT_OK(demo, "SET ROLE karvo_user");
    QCOMPARE(demo.text(QStringLiteral("SELECT pkg_karvo.get_no_delete()")), QStringLiteral("1"));
}

void TestDatabase::companyAccess_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("allowed");

    QTest::newRow("wide login, first company") << "karvo_demo" << 1 << "1";
    QTest::newRow("wide login, second company") << "karvo_demo" << 2 << "1";
    QTest::newRow("wide login, unknown company") << "karvo_demo" << 99 << "0";
    QTest::newRow("narrow login, first company") << "karvo_consulta" << 1 << "1";
    QTest::newRow("narrow login, second company") << "karvo_consulta" << 2 << "0";
}

void TestDatabase::companyAccess()
{
    QFETCH(QString, login);
    QFETCH(int, company);
    QFETCH(QString, allowed);
    Session s(m_db, login);
    EXPECT_OK(s, kTakeModuleRole);
    QCOMPARE(s.text(QStringLiteral("SELECT karvo.permissao_empresa(%1)").arg(company)), allowed);
}

void TestDatabase::companyIsKeptPerSession()
{
    Session a(m_db, QString::fromLatin1(kDemoLogin));
    Session b(m_db, QString::fromLatin1(kDemoLogin));
    EXPECT_OK(a, "SELECT pkg_karvo.set_empresa(2)");
    EXPECT_OK(b, "SELECT pkg_karvo.set_empresa(1)");
    QCOMPARE(a.text(QStringLiteral("SELECT pkg_karvo.get_empresa()")), QStringLiteral("2"));
    QCOMPARE(b.text(QStringLiteral("SELECT pkg_karvo.get_empresa()")), QStringLiteral("1"));

    Session fresh(m_db, QString::fromLatin1(kDemoLogin));
    QVERIFY(fresh.text(QStringLiteral("SELECT pkg_karvo.get_empresa()")).isNull());

    EXPECT_OK(a, "SELECT pkg_karvo.set_empresa(NULL)");
    QVERIFY(a.text(QStringLiteral("SELECT pkg_karvo.get_empresa()")).isNull());
}

void TestDatabase::sessionRowsArePrivate()
{
    Session a(m_db, QString::fromLatin1(kDemoLogin));
    Session b(m_db, QString::fromLatin1(kDemoLogin));
    QVERIFY(a.text(QStringLiteral("SELECT karvo.chave_sessao()"))
            != b.text(QStringLiteral("SELECT karvo.chave_sessao()")));

    EXPECT_OK(a, "INSERT INTO karvo.karvo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)");
    EXPECT_OK(a, "INSERT INTO karvo.karvo_session (name, c_value, n_value) VALUES ('*BDE*DEFAULT COMPANY', '2', 2)");
    EXPECT_OK(b, "INSERT INTO karvo.karvo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1)");

    QCOMPARE(b.rows(QStringLiteral("SELECT name, c_value FROM karvo.karvo_session ORDER BY n_value")),
             QStringLiteral("*BDE*LANGUAGE|1"));
    // Rows are written and deleted, never changed: no login may change them, its own included.
    QCOMPARE(b.run(QStringLiteral("UPDATE karvo.karvo_session SET c_value = 'x'")).nativeErrorCode(), QStringLiteral("42501"));

    QSqlQuery del(b.db());
    QVERIFY(del.exec(QStringLiteral("DELETE FROM karvo.karvo_session WHERE name LIKE '*BDE*%'")));
    QCOMPARE(del.numRowsAffected(), 1);

    QCOMPARE(a.rows(QStringLiteral("SELECT name, c_value FROM karvo.karvo_session ORDER BY n_value")),
             QStringLiteral("*BDE*LANGUAGE|3;*BDE*DEFAULT COMPANY|2"));
}

void TestDatabase::rowsOfAFormerSessionWithTheSamePidStayHidden()
{
    Session b(m_db, QString::fromLatin1(kDemoLogin));
    const QString pid = b.text(QStringLiteral("SELECT pg_backend_pid()"));
    Session admin(m_db, QString::fromLatin1(kAdminLogin));
    // What an ended session of the same backend pid would have left behind.
    EXPECT_OK(admin, QStringLiteral("INSERT INTO karvo.karvo_session_dados (chave_sessao, name, c_value)"
                                    " VALUES ('%1@20000101000000000000', '*BDE*PASSWORD', 'alheio')").arg(pid));
    QCOMPARE(b.text(QStringLiteral("SELECT count(*) FROM karvo.karvo_session")), QStringLiteral("0"));
}

void TestDatabase::rowsOfEndedSessionsAreRemoved()
{
    QString key;
    {
        Session gone(m_db, QString::fromLatin1(kDemoLogin));
        key = gone.text(QStringLiteral("SELECT karvo.chave_sessao()"));
        EXPECT_OK(gone, "INSERT INTO karvo.karvo_session VALUES ('*BDE*LANGUAGE', '1', 1)");
    }
    Session admin(m_db, QString::fromLatin1(kAdminLogin));
    // The ended backend may take a moment to leave the activity list; a row written by the next
    // session removes the leftovers once it has.
    for (int i = 0; i < 100 && admin.text(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1")
                                               .arg(key.section(u'@', 0, 0))) != QLatin1String("0"); ++i)
        QTest::qWait(50);
    Session next(m_db, QString::fromLatin1(kDemoLogin));
    EXPECT_OK(next, "INSERT INTO karvo.karvo_session VALUES ('*BDE*LANGUAGE', '2', 1)");
    QCOMPARE(admin.text(QStringLiteral("SELECT count(*) FROM karvo.karvo_session_dados WHERE chave_sessao = '%1'").arg(key)),
             QStringLiteral("0"));
    QCOMPARE(next.text(QStringLiteral("SELECT c_value FROM karvo.karvo_session")), QStringLiteral("2"));
}

void TestDatabase::errorMessages_data()
{
    QTest::addColumn<QString>("login");     // empty: RAW is the message as it stands
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("expected");  // empty: the raw text comes back

    const QString unique = QStringLiteral("Registro já cadastrado: já existe um registro com estes dados.");
    const QString parent = QStringLiteral("Registro relacionado não cadastrado: informe um código existente.");
    const QString child = QStringLiteral("Exclusão não permitida: há outros registros que dependem deste.");
    const QString check = QStringLiteral("Valor não permitido: um dos dados informados está fora dos valores aceitos.");
    const QString denied = QStringLiteral("Acesso negado: o usuário não tem permissão para esta operação.");
    const QString lost = QStringLiteral("Conexão com o banco de dados perdida. Feche a janela e entre novamente no sistema.");

    QTest::newRow("server: unique violation")
        << "karvo_demo"
        << "INSERT INTO karvo_ger.item_orcamento VALUES (nextval('karvo_ger.sq_item_orcamento'), 10101, 1010101, 1001, 1)"
        << "" << unique;
    QTest::newRow("server: unknown commitment")
        << "karvo_demo"
        << "INSERT INTO karvo_ger.item_orcamento VALUES (nextval('karvo_ger.sq_item_orcamento'), 10101, 1010101, 4242, 1)"
        << "" << parent;
    QTest::newRow("server: line still holding items")
        << "karvo_admin" << "DELETE FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe = 1010101" << "" << child;
    QTest::newRow("server: type outside D, R, I")
        << "karvo_demo" << "UPDATE karvo_ger.orcamento_detalhe SET tipo = 'Z' WHERE id_orcamento_detalhe = 1010101"
        << "" << check;
    QTest::newRow("server: column the role may not change")
        << "karvo_demo" << "UPDATE karvo_ger.orcamento_detalhe SET valor_objeto_custo = 0 WHERE id_orcamento_detalhe = 1010101"
        << "" << denied;
    QTest::newRow("server: the suite's own message")
        << "karvo_demo" << "SELECT pkg_orcamento.copiar_orcamento(1, '2099', '13', 1100, 10101)"
        << "" << "Mês destino inválido: \"13\". Informe um mês de 1 a 12.";
    QTest::newRow("server: anything else comes back raw")
        << "karvo_demo" << "SELECT 1 / 0" << "" << "";

    QTest::newRow("code alone in psql's form") << "" << "" << "ERROR:  23505: chave repetida" << unique;
    QTest::newRow("Oracle unique") << "" << "" << "ORA-00001: unique constraint (KARVO_GER.PK_ITEM) violated" << unique;
    QTest::newRow("Oracle parent key") << "" << ""
                                       << "ORA-02291: integrity constraint (KARVO_GER.FK_X) violated - parent key not found"
                                       << parent;
    QTest::newRow("Oracle child record") << "" << ""
                                         << "ORA-02292: integrity constraint (KARVO_GER.FK_X) violated - child record found"
                                         << child;
    QTest::newRow("Oracle check") << "" << "" << "ORA-02290: check constraint (KARVO_GER.CK_TIPO) violated" << check;
    QTest::newRow("Oracle privileges") << "" << "" << "ORA-01031: insufficient privileges" << denied;
    QTest::newRow("Oracle end of channel") << "" << "" << "ORA-03113: end-of-file on communication channel" << lost;
    QTest::newRow("Oracle application error") << "" << ""
                                              << "ORA-20001: Saldo insuficiente no empenho.\nORA-06512: at line 4"
                                              << "Saldo insuficiente no empenho.";
    QTest::newRow("server gone, libpq's words") << "" << ""
                                                << "server closed the connection unexpectedly\n\tThis probably means the"
                                                   " server terminated abnormally\n"
                                                << lost;
    QTest::newRow("a number that merely contains a code") << "" << "" << "Pedido 123505 recusado pelo cliente." << "";
    QTest::newRow("empty text") << "" << "" << "" << "";
}

void TestDatabase::errorMessages()
{
    QFETCH(QString, login);
    QFETCH(QString, sql);
    QFETCH(QString, raw);
    QFETCH(QString, expected);

    if (!login.isEmpty()) {
        Session s(m_db, login);
        QVERIFY(s.db().transaction());
        const QSqlError e = s.run(sql);
        s.db().rollback();
        QVERIFY2(e.isValid(), "the statement did not fail");
        raw = e.databaseText();
    }
    if (expected.isEmpty())
        expected = raw;

    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    QSqlQuery q(demo.db());
    QVERIFY(q.prepare(QStringLiteral("SELECT pkg_erro.mensagem_erro(?)")));
    q.addBindValue(raw);
    QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
    QCOMPARE(q.value(0).toString(), expected);
}

void TestDatabase::lostConnectionMessage()
{
    Session victim(m_db, QString::fromLatin1(kDemoLogin));
    const QString pid = victim.text(QStringLiteral("SELECT pg_backend_pid()"));
    Session admin(m_db, QString::fromLatin1(kAdminLogin));
    QCOMPARE(admin.text(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid)), QStringLiteral("true"));

    const QSqlError e = victim.run(QStringLiteral("SELECT 1"));
    QVERIFY(e.isValid());
    QSqlQuery q(admin.db());
    QVERIFY(q.prepare(QStringLiteral("SELECT pkg_erro.mensagem_erro(?)")));
    q.addBindValue(e.databaseText().isEmpty() ? e.driverText() : e.databaseText());
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toString(),
             QStringLiteral("Conexão com o banco de dados perdida. Feche a janela e entre novamente no sistema."));
}

void TestDatabase::ctbOnlineFailureLeavesItsInconsistencies_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("inTransaction");
    QTest::addColumn<QString>("document");

    const QString insert = QStringLiteral(
        "INSERT INTO karvo_ger.item_orcamento (id_item_orcamento, id_orcamento, codigo_empenho, valor_empenho,"
        " id_orcamento_detalhe) VALUES (nextval('karvo_ger.sq_item_orcamento'), 10101, 1207, 0, 1010105)");
    QTest::newRow("new item, statement on its own") << insert << false << "Orç. 10101 / Linha 1010105";
    QTest::newRow("new item, transaction rolled back") << insert << true << "Orç. 10101 / Linha 1010105";
    QTest::newRow("existing item moved to the commitment")
        << "UPDATE karvo_ger.item_orcamento SET codigo_empenho = 1207, valor_empenho = 750"
           " WHERE id_orcamento_detalhe = 1020202 AND codigo_empenho = 1106"
        << false << "Orç. 10202 / Linha 1020202";
}

void TestDatabase::ctbOnlineFailureLeavesItsInconsistencies()
{
    QFETCH(QString, sql);
    QFETCH(bool, inTransaction);
    QFETCH(QString, document);
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    const QString items = QStringLiteral("SELECT count(*) FROM karvo_ger.item_orcamento WHERE codigo_empenho = 1207");

    if (inTransaction)
        QVERIFY(demo.db().transaction());
    const QSqlError e = demo.run(sql);
    if (inTransaction)
        QVERIFY(demo.db().rollback());
    QVERIFY2(e.databaseText().contains(QLatin1String("CTB_ONLINE")), qPrintable(e.text()));
    QCOMPARE(demo.text(items), QStringLiteral("0"));
    QCOMPARE(demo.text(QStringLiteral("SELECT count(*) FROM karvo_fis.inconsistencia_contabilizacao")),
             QStringLiteral("0"));

    EXPECT_OK(demo, "SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    QCOMPARE(demo.rows(QStringLiteral(
                 "SELECT codigo_empresa, data = (SELECT date_trunc('day', statement_timestamp() AT TIME ZONE"
                 "       'America/Sao_Paulo')::date), chave IS NOT NULL, especie, documento,"
                 "       descricao_erro LIKE 'Empenho 1207 - Fretes e Carretos sem conta contábil%'"
                 "  FROM karvo_fis.inconsistencia_contabilizacao")),
             QStringLiteral("1|true|true|ITEM ORÇAMENTO|%1|true").arg(document));

    // The error dialog's clean-up.
    EXPECT_OK(demo, "SELECT pkg_inconsistencia_contabil.zera_inconsistencia()");
    EXPECT_OK(demo, "DELETE FROM karvo_fis.inconsistencia_contabilizacao");
    EXPECT_OK(demo, "SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    QCOMPARE(demo.text(QStringLiteral("SELECT count(*) FROM karvo_fis.inconsistencia_contabilizacao")),
             QStringLiteral("0"));
}

void TestDatabase::inconsistenciesArePrivateAndCleared()
{
    const QString failing = QStringLiteral(
        "INSERT INTO karvo_ger.item_orcamento (id_orcamento, codigo_empenho, valor_empenho, id_orcamento_detalhe)"
        " VALUES (10101, 1207, 0, 1010105)");
    const QString listed = QStringLiteral("SELECT count(*) FROM karvo_fis.inconsistencia_contabilizacao");
    Session a(m_db, QString::fromLatin1(kDemoLogin));
    Session b(m_db, QString::fromLatin1(kDemoLogin));
    QVERIFY(a.run(failing).isValid());
    QVERIFY(b.run(failing).isValid());
    QVERIFY(b.run(failing).isValid());

    // Each session lists its own failures only, and emptying the list leaves the other's.
    EXPECT_OK(a, "SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    EXPECT_OK(b, "SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    QCOMPARE(a.text(listed), QStringLiteral("1"));
    QCOMPARE(b.text(listed), QStringLiteral("2"));
    EXPECT_OK(a, "DELETE FROM karvo_fis.inconsistencia_contabilizacao");
    QCOMPARE(a.text(listed), QStringLiteral("0"));
    QCOMPARE(b.text(listed), QStringLiteral("2"));

    // Recorded failures that were never listed are forgotten by the reset.
    QVERIFY(a.run(failing).isValid());
    EXPECT_OK(a, "SELECT pkg_inconsistencia_contabil.zera_inconsistencia()");
    EXPECT_OK(a, "SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    QCOMPARE(a.text(listed), QStringLiteral("0"));
}

void TestDatabase::postingWithoutItsRecordIsAnOrdinaryError()
{
    // The database setting routes the autonomous writes; here to a server that is not there.
    Session admin(m_db, QString::fromLatin1(kAdminLogin));
    EXPECT_OK(admin, QStringLiteral("ALTER DATABASE \"%1\" SET karvo.conexao_autonoma ="
                                    " 'host=/nonexistent dbname=nenhum connect_timeout=2'").arg(m_db));
    auto restore = qScopeGuard([&] {
        admin.run(QStringLiteral("ALTER DATABASE \"%1\" RESET karvo.conexao_autonoma").arg(m_db));
    });

    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    // A session cannot point the writes elsewhere itself.
    EXPECT_OK(demo, "SET karvo.conexao_autonoma = ''");
    const QSqlError e = demo.run(QStringLiteral(
        "INSERT INTO karvo_ger.item_orcamento (id_orcamento, codigo_empenho, valor_empenho, id_orcamento_detalhe)"
        " VALUES (10101, 1207, 0, 1010105)"));
    QVERIFY(e.isValid());
    // Without the marker the error dialog shows it, instead of an empty inconsistency list.
    QVERIFY2(!e.databaseText().contains(QLatin1String("CTB_ONLINE")), qPrintable(e.databaseText()));
    QVERIFY2(e.databaseText().contains(QStringLiteral("empenho 1207 - Fretes e Carretos sem conta contábil")),
             qPrintable(e.databaseText()));
    QVERIFY2(e.databaseText().contains(QStringLiteral("não puderam ser registradas")), qPrintable(e.databaseText()));
}

// Oracle's division as the server gives it: 20 base-100 digits from the quotient's first,
// rounded half away from zero once, no trailing zeros. The C function is what the private
// clusters install; the PL/pgSQL one (what a server without the library gets) rounds a quotient
// of 44 or more digits again, so where the digits past the kept ones read 4999999... it is one
// unit up.
void TestDatabase::oracleDivision_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("quotient");
    QTest::addColumn<QString>("inPlpgsql");
    const QString same;
    QTest::newRow("1/3: 40 threes") << "1" << "3" << "0.3333333333333333333333333333333333333333" << same;
    QTest::newRow("2/3: the last digit rounds up") << "2" << "3" << "0.6666666666666666666666666666666666666667" << same;
    QTest::newRow("10/3: 39 digits, base-100 digits from the first") << "10" << "3"
                                                                   << "3.33333333333333333333333333333333333333" << same;
    QTest::newRow("1/19: the base-100 digit 05 counts") << "1" << "19" << "0.0526315789473684210526315789473684210526"
                                                       << same;
    QTest::newRow("exact: no trailing zeros") << "4.00" << "2" << "2" << same;
    QTest::newRow("signs") << "-7" << "2" << "-3.5" << same;
    QTest::newRow("a negative divisor") << "7" << "-0.02" << "-350" << same;
    QTest::newRow("zero divided") << "0.000" << "7" << "0" << same;
    QTest::newRow("a share of two amounts: 39 digits after 00 00")
        << "1234.56" << "37459640.00" << "0.0000329570705965140081431642162070964910501" << same;
    QTest::newRow("a dividend of 40 digits: rounded to whole numbers")
        << "1234567890123456789012345678901234567895" << "10" << "123456789012345678901234567890123456790" << same;
    QTest::newRow("a negative half rounds away from zero")
        << "-1234567890123456789012345678901234567895" << "10" << "-123456789012345678901234567890123456790" << same;
    QTest::newRow("a quotient of 41 digits: its last base-100 digit is 00")
        << "1e41" << "3" << "33333333333333333333333333333333333333300" << same;
    QTest::newRow("a divisor's long scale is rounded past") << "1" << "3.0000000000000000000000000000000000000000000001"
                                                           << "0.3333333333333333333333333333333333333333" << same;
    QTest::newRow("a dividend's long scale: its half past the kept digits rounds up")
        << "2.000000000000000000000000000000000000005" << "1" << "2.00000000000000000000000000000000000001" << same;
    QTest::newRow("a dividend's long scale: short of a half, down")
        << "-2.0000000000000000000000000000000000000049999" << "1" << "-2" << same;
    QTest::newRow("digits past the 40th at 49999999999995: down, once")
        << "24691357802469135780246913578024691357809999999999" << "2e50"
        << "0.123456789012345678901234567890123456789" << "0.1234567890123456789012345678901234567891";
    QTest::newRow("the same below zero") << "24691357802469135780246913578024691357809999999999" << "-2e50"
                                         << "-0.123456789012345678901234567890123456789"
                                         << "-0.1234567890123456789012345678901234567891";
    QTest::newRow("digits past the 40th at exactly 5: up") << "24691357802469135780246913578024691357810000000000"
                                                          << "2e50" << "0.1234567890123456789012345678901234567891"
                                                          << same;
    QTest::newRow("Oracle's smallest: 40 digits from the first")
        << "1e-130" << "3"
        << "0." + QString(130, u'0') + "3333333333333333333333333333333333333333" << same;
    QTest::newRow("Oracle's largest: 39 digits, then zeros")
        << "1e125" << "7" << "142857142857142857142857142857142857143" + QString(86, u'0') << same;
}

void TestDatabase::oracleDivision()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, quotient);
    QFETCH(QString, inPlpgsql);
    Session s(m_db, QString::fromLatin1(kDemoLogin));
    QCOMPARE(s.text(QStringLiteral("SELECT l.lanname FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang"
                                   " WHERE p.oid = 'karvo_oracle.divide(numeric,numeric)'::regprocedure")),
             QStringLiteral("c"));
    const QString sql = QStringLiteral("SELECT %1('%2'::numeric, '%3'::numeric)::text");
    QCOMPARE(s.text(sql.arg(QStringLiteral("karvo_oracle.divide"), a, b)), quotient);
    QCOMPARE(s.text(sql.arg(QStringLiteral("karvo_oracle.divide_in_plpgsql"), a, b)),
             inPlpgsql.isEmpty() ? quotient : inPlpgsql);
}

// Pairs of every size and scale, as a formula lays them out: the C function and the PL/pgSQL one
// give the same digits, and the same error for a zero divisor.
void TestDatabase::oracleDivisionAgreesWithItsFallback()
{
    Session s(m_db, QString::fromLatin1(kDemoLogin));
    const QString pairs = QStringLiteral(
        "SELECT round(((i * 7919) % 1000003 - 500000)::numeric * 10::numeric ^ (i % 23 - 12), i % 19) AS a,"
        "       round(((i * 104729) % 999983 + 1)::numeric * 10::numeric ^ (i % 17 - 8), i % 13) AS b"
        "  FROM generate_series(1, 20000) AS i");
    QCOMPARE(s.rows(QStringLiteral("SELECT count(*), count(*) FILTER (WHERE karvo_oracle.divide(a, b)::text"
                                   " IS DISTINCT FROM karvo_oracle.divide_in_plpgsql(a, b)::text) FROM (%1) p"
                                   " WHERE b <> 0")
                        .arg(pairs)),
             QStringLiteral("19574|0"));
    for (const QString &f : {QStringLiteral("divide"), QStringLiteral("divide_in_plpgsql")}) {
        const QSqlError e = s.run(QStringLiteral("SELECT karvo_oracle.%1(1.5, 0.00)").arg(f));
        QCOMPARE(e.nativeErrorCode(), QStringLiteral("22012"));
    }
}

// A server without the library (or an installer who may not create C functions) installs all the
// same, with a warning, and divides as Oracle does through the PL/pgSQL function.
void TestDatabase::oracleDivisionWithoutTheLibrary()
{
    const QString name = createDatabase(QStringLiteral("sem_biblioteca"), true);
    auto drop = qScopeGuard([&] { dropDatabase(name); });
    QProcess psql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c dynamic_library_path=$libdir"));
    psql.setProcessEnvironment(environment);
    psql.start(psqlPath(), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                            QStringLiteral("-h"), pgHost(), QStringLiteral("-U"), QString::fromLatin1(kAdminLogin),
                            QStringLiteral("-d"), name, QStringLiteral("-c"), QStringLiteral("CREATE SCHEMA karvo_oracle"),
                            QStringLiteral("-f"), QStringLiteral(KARVO_DATABASE_DIR "/oracle_division.sql")});
    QVERIFY(psql.waitForFinished(60000));
    const QString errors = QString::fromUtf8(psql.readAllStandardError());
    QCOMPARE(psql.exitCode(), 0);
    QVERIFY2(errors.contains(QStringLiteral("WARNING:  Oracle's division in PL/pgSQL")), qPrintable(errors));

    Session s(name, QString::fromLatin1(kAdminLogin));
    QCOMPARE(s.rows(QStringLiteral("SELECT l.lanname, p.prosrc FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang"
                                   " WHERE p.oid = 'karvo_oracle.divide(numeric,numeric)'::regprocedure")),
             QStringLiteral("sql| SELECT karvo_oracle.divide_in_plpgsql(a, b) "));
    QCOMPARE(s.text(QStringLiteral("SELECT (1::numeric OPERATOR(karvo_oracle./) 19)::text")),
             QStringLiteral("0.0526315789473684210526315789473684210526"));
}

void TestDatabase::sysdateIsTheDatabaseZone()
{
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    EXPECT_OK(demo, "SET TIME ZONE 'UTC'");
    QCOMPARE(demo.text(QStringLiteral("SHOW TimeZone")), QStringLiteral("UTC"));
    // The cluster runs in America/Sao_Paulo; one statement has one statement time.
    QCOMPARE(demo.rows(QStringLiteral(
                 "SELECT karvo.data_hora_servidor()"
                 "     = date_trunc('second', statement_timestamp() AT TIME ZONE 'America/Sao_Paulo'),"
                 "       date_trunc('second', statement_timestamp() AT TIME ZONE 'America/Sao_Paulo')"
                 "     = date_trunc('second', localtimestamp)")),
             QStringLiteral("true|false"));
}

// The history's times and the server's clock are the server's, whatever zone the client asks for
// when it connects or the login sets for itself (both reach pg_settings' reset value).
void TestDatabase::serverTimesFollowTheServersClock_data()
{
    QTest::addColumn<bool>("loginSetting");
    QTest::newRow("the client's PGOPTIONS") << false;
    QTest::newRow("the login's own ALTER ROLE ... SET TimeZone") << true;
}

void TestDatabase::serverTimesFollowTheServersClock()
{
    QFETCH(bool, loginSetting);
    const QString zone = QStringLiteral("Pacific/Kiritimati");  // UTC+14, 17 hours from the server's
    Session admin(m_db, QString::fromLatin1(kAdminLogin));
    QCOMPARE(admin.text(QStringLiteral("SELECT fuso_horario FROM karvo.config_karvo")), QStringLiteral("America/Sao_Paulo"));
    auto reset = qScopeGuard([&] {
        admin.run(QStringLiteral("ALTER ROLE karvo_demo IN DATABASE \"%1\" RESET TimeZone").arg(m_db));
        qunsetenv("PGOPTIONS");
    });
    if (loginSetting) {
        Session own(m_db, QString::fromLatin1(kDemoLogin));
        EXPECT_OK(own, QStringLiteral("ALTER ROLE karvo_demo IN DATABASE \"%1\" SET TimeZone = '%2'").arg(m_db, zone));
    } else {
        qputenv("PGOPTIONS", QStringLiteral("-c TimeZone=%1").arg(zone).toLatin1());
    }
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    qunsetenv("PGOPTIONS");
    QCOMPARE(demo.text(QStringLiteral("SELECT reset_val FROM pg_settings WHERE name = 'TimeZone'")), zone);

    EXPECT_OK(demo, kTakeModuleRole);
    EXPECT_OK(demo, "UPDATE karvo_ger.item_orcamento SET valor_empenho = valor_empenho + 1 WHERE id_orcamento_detalhe = 1010102");
    const QString serverClock = QStringLiteral("(clock_timestamp() AT TIME ZONE 'America/Sao_Paulo')");
    QCOMPARE(demo.rows(QStringLiteral(
                 "SELECT abs(extract(epoch FROM %1 - max(data_hora))) < 60,"
                 "       abs(extract(epoch FROM %1 - karvo.data_hora_servidor())) < 60"
                 "  FROM karvo_ger.item_orcamento_historico WHERE id_orcamento_detalhe = 1010102").arg(serverClock)),
             QStringLiteral("true|true"));
}

void TestDatabase::nlsSetupKeepsTheDriversDateStyle()
{
    Session demo(m_db, QString::fromLatin1(kDemoLogin));
    const QString dateStyle = demo.text(QStringLiteral("SHOW DateStyle"));
    const QString timeZone = demo.text(QStringLiteral("SHOW TimeZone"));
    EXPECT_OK(demo, "SET ROLE karvo_user");
    EXPECT_OK(demo, "SELECT karvo.set_nls_parameters()");
    QCOMPARE(demo.text(QStringLiteral("SHOW DateStyle")), dateStyle);
    QCOMPARE(demo.text(QStringLiteral("SHOW TimeZone")), timeZone);
    QCOMPARE(demo.text(QStringLiteral("SELECT current_setting('karvo.nls_date_format')")), QStringLiteral("DD/MM/YYYY"));

    // The driver still reads the parameter's dates.
    QSqlQuery q(demo.db());
    QVERIFY(q.exec(QStringLiteral("SELECT data_inicio, data_final FROM karvo_ger.parametro_orcamento"
                                  " WHERE id_parametro_orcamento = 1")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDate(), QDate(m_year, 1, 1));
    QCOMPARE(q.value(1).toDate(), QDate(m_year, 12, 31));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
