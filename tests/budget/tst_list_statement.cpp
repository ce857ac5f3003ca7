// The budget item window's statements on the demo data, run through the data layer as the
// window runs them.
#include "budget/tst_budget.h"

#include "budget/budget_session.h"

#include "statements/budget_statements.h"
#include "db/database_error.h"
#include "db/query.h"
#include "db/update_sql.h"

#include <QTest>

#include <cmath>

using namespace karvo;

using karvo::db::Query;

namespace {

karvo::test::BudgetSession session;

struct ListRow {
    QString descricao;
    double valor = 0;
    QVariant distribuido;
    QVariant percentual;
    QVariant saldo;
    double orcado = 0;
    QString tipo;
    QString descTipo;
};

// The list of BUDGET keyed by line.
QMap<qint64, ListRow> listOf(double budget)
{
    Query q(QStringLiteral("Data_Base"));
    q.setSqlLines(karvo::budget::budgetListStatement());
    q.setParamNumber(QStringLiteral("ID_ORCAMENTO"), budget);
    q.open();
    QMap<qint64, ListRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        ListRow row;
        row.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
        row.valor = q.field(QStringLiteral("VALOR_OBJETO_CUSTO")).asFloat();
        row.distribuido = q.field(QStringLiteral("DISTRIBUIDO")).asVariant();
        row.percentual = q.field(QStringLiteral("PERCENTUAL")).asVariant();
        row.saldo = q.field(QStringLiteral("SALDO")).asVariant();
        row.orcado = q.field(QStringLiteral("ORCADO")).asFloat();
        row.tipo = q.field(QStringLiteral("TIPO")).asString();
        row.descTipo = q.field(QStringLiteral("DESC_TIPO")).asString();
        rows.insert(q.field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asInteger(), row);
    }
    return rows;
}

}  // namespace

void ListStatementTest::initTestCase() { session.setUp(QStringLiteral("budget_sql")); }

void ListStatementTest::cleanupTestCase() { session.tearDown(); }

void ListStatementTest::lineFigures_data()
{
    QTest::addColumn<qint64>("line");
    QTest::addColumn<double>("distribuido");
    QTest::addColumn<double>("saldo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("descTipo");
    QTest::addColumn<QStringList>("written");  // amounts written as the line's items first, when any

    const QStringList demo;
    QTest::newRow("balanced expense") << qint64(1010101) << 12500.0 << 0.0 << "D" << "Despesa" << demo;
    QTest::newRow("partly distributed") << qint64(1010102) << 6500.0 << 1500.0 << "D" << "Despesa" << demo;
    QTest::newRow("60.002 and 40.002 on 100 were stored to the cent")
        << qint64(1010103) << 100.0 << 0.0 << "D" << "Despesa" << demo;
    QTest::newRow("over-distributed gives a negative balance") << qint64(1010104) << 4500.0 << -300.0 << "D" << "Despesa" << demo;
    QTest::newRow("no items: distributed 0, balance the budget") << qint64(1010105) << 0.0 << 3000.0 << "D" << "Despesa" << demo;
    QTest::newRow("balanced revenue") << qint64(1010106) << 50000.0 << 0.0 << "R" << "Receita" << demo;
    QTest::newRow("balanced investment") << qint64(1010108) << 35000.0 << 0.0 << "I" << "Investimento" << demo;
    QTest::newRow("zero line") << qint64(1010111) << 0.0 << 0.0 << "D" << "Despesa" << demo;
    // February's line 03 (100.00): three items of 33.33 each leave a cent, which shows.
    QTest::newRow("33,333 three times on 100,00 stores 99,99 and leaves 0,01")
        << qint64(1020103) << 99.99 << 0.01 << "D" << "Despesa" << QStringList{"33.333", "33.333", "33.333"};
}

void ListStatementTest::lineFigures()
{
    QFETCH(qint64, line);
    QFETCH(double, distribuido);
    QFETCH(double, saldo);
    QFETCH(QString, tipo);
    QFETCH(QString, descTipo);
    QFETCH(QStringList, written);

    if (!written.isEmpty()) {
        QString sql = QStringLiteral("DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1;").arg(line);
        for (int i = 0; i < written.size(); ++i)
            sql += QStringLiteral("INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho,"
                                  " valor_empenho) VALUES (%1, %2, %3, %4);")
                       .arg(line / 100).arg(line).arg(1001 + i).arg(written.at(i));
        session.admin(sql);
    }
    const QMap<qint64, ListRow> rows = listOf(double(line / 100));
    QVERIFY2(rows.contains(line), "the line is listed");
    const ListRow row = rows.value(line);
    QCOMPARE(row.distribuido.toDouble(), distribuido);
    QVERIFY(!row.saldo.isNull());
    QCOMPARE(row.saldo.toDouble(), saldo);
    QCOMPARE(row.tipo, tipo);
    QCOMPARE(row.descTipo, descTipo);
}

void ListStatementTest::budgetTotalsAndShares()
{
    const QMap<qint64, ListRow> rows = listOf(10101);
    QVERIFY2(!rows.contains(1010110), "a line whose cost object is inactive is not listed");
    QCOMPARE(rows.size(), 10);
    double total = 0;
    for (const ListRow &row : rows)
        total += row.valor;
    QCOMPARE(total, 138300.0);
    for (const ListRow &row : rows) {
        QCOMPARE(row.orcado, total);
        QCOMPARE(row.percentual.toDouble(), std::round(row.valor / total * 100 * 100) / 100);
    }
}

void ListStatementTest::linesOrderedByCostObjectName()
{
    Query q(QStringLiteral("Data_Base"));
    q.setSqlLines(karvo::budget::budgetListStatement());
    q.setParamNumber(QStringLiteral("ID_ORCAMENTO"), 10101);
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field(QStringLiteral("DESCRICAO")).asString();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    QCOMPARE(names.size(), 10);
    QCOMPARE(names, sorted);
}

void ListStatementTest::allZeroBudgetHasNullShares()
{
    Query q(QStringLiteral("Data_Base"));
    q.setSqlLines(karvo::budget::budgetListStatement());
    q.setParamNumber(QStringLiteral("ID_ORCAMENTO"), 10103);
    q.open();
    QCOMPARE(q.recordCountReadingAll(), 4);
    for (q.first(); !q.eof(); q.next()) {
        QVERIFY(q.field(QStringLiteral("PERCENTUAL")).isNull());
        QVERIFY(q.field(QStringLiteral("PERCENTUAL_TOTAL")).isNull());
        QCOMPARE(q.field(QStringLiteral("ORCADO")).asFloat(), 0.0);
        QCOMPARE(q.field(QStringLiteral("SALDO")).asFloat(), 0.0);
    }
}

void ListStatementTest::budgetWithoutAccessListsNothing()
{
    // The demo login may see cost object 1100 in this parameter, which is the cost object of
    // one of this budget's lines, but not the budget's own (1400).
    QVERIFY(listOf(10104).isEmpty());
    QVERIFY(!listOf(10101).isEmpty());
}

void ListStatementTest::totalsOverAllLines()
{
    Query q(QStringLiteral("Data_Base"));
    q.setSqlLines(karvo::budget::budgetListStatement());
    q.setParamNumber(QStringLiteral("ID_ORCAMENTO"), 10101);
    q.open();
    double saldo = 0, distribuido = 0;
    for (q.first(); !q.eof(); q.next()) {
        saldo += q.field(QStringLiteral("SALDO")).asFloat();
        distribuido += q.field(QStringLiteral("DISTRIBUIDO")).asFloat();
    }
    q.first();
    QCOMPARE(q.field(QStringLiteral("SALDO_TOTAL")).asFloat(), saldo);
    QCOMPARE(q.field(QStringLiteral("TOTAL_DISTRIBUIDO")).asFloat(), distribuido);
    QCOMPARE(q.field(QStringLiteral("VALOR_OBJETO_CUSTO_TOTAL")).asFloat(), 138300.0);
    QCOMPARE(q.field(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO")).asInteger(), 1100);
    QCOMPARE(q.field(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);
    QVERIFY(q.field(QStringLiteral("DESCRICAO_PARAMETRO")).asString().startsWith(QStringLiteral("Orçamento Anual ")));
}

void ListStatementTest::lineTypeUpdateKeyedByFormerLine()
{
    Query q(QStringLiteral("Data_Base"));
    karvo::db::UpdateSql update;
    update.modifySql = karvo::budget::lineTypeUpdateStatement();
    q.setCachedUpdates(true);
    q.setUpdateSql(&update);
    q.setSqlLines(karvo::budget::budgetListStatement());
    q.setParamNumber(QStringLiteral("ID_ORCAMENTO"), 10101);
    q.open();
    QVERIFY(q.locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), 1010105.0));
    q.edit();
    q.field(QStringLiteral("TIPO")).setAsString(QStringLiteral("I"));
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    QCOMPARE(listOf(10101).value(1010105).tipo, QStringLiteral("I"));
    session.admin(QStringLiteral("UPDATE karvo_ger.orcamento_detalhe SET tipo = 'D' WHERE id_orcamento_detalhe = 1010105"));
}

void ListStatementTest::parameterCheck_data()
{
    QTest::addColumn<double>("parameter");
    QTest::addColumn<QString>("ano");
    const QString year = QString::number(QDate::currentDate().year());
    QTest::newRow("active parameter of this year") << 1.0 << year;
    QTest::newRow("closed parameter of last year") << 2.0 << QString::number(QDate::currentDate().year() - 1);
    QTest::newRow("no such parameter") << 99.0 << QString();
}

void ListStatementTest::parameterCheck()
{
    QFETCH(double, parameter);
    QFETCH(QString, ano);
    Query q(QStringLiteral("Data_Base"));
    q.setSqlLines(karvo::budget::parameterCheckStatement());
    q.setParamNumber(QStringLiteral("ID_PARAMETRO_ORCAMENTO"), parameter);
    q.open();
    QCOMPARE(q.isEmpty(), ano.isEmpty());
    if (!ano.isEmpty())
        QCOMPARE(q.field(QStringLiteral("ano")).asString(), ano);
}

void ListStatementTest::budgetSearchWritesItsNumbers()
{
    const QString text = karvo::budget::budgetSearchStatement(1, 2031, 7);
    QVERIFY(text.contains(QStringLiteral("P.ID_PARAMETRO_ORCAMENTO = 1\n")));
    QVERIFY(text.contains(QStringLiteral("O.ANO = 2031\n")));
    QVERIFY(text.endsWith(QStringLiteral("O.MES = 7")));

    Query q(QStringLiteral("Data_Base"));
    q.setSqlText(karvo::budget::budgetSearchStatement(1, QDate::currentDate().year(), 1));
    q.open();
    QStringList budgets;
    for (q.first(); !q.eof(); q.next())
        budgets << q.field(0).asString();
    budgets.sort();
    // The budgets of the period the login may see: the server shows it no other (10104's cost
    // object is not among its permissions).
    QCOMPARE(budgets, (QStringList{QStringLiteral("10101"), QStringLiteral("10102"), QStringLiteral("10103")}));
}

void ListStatementTest::budgetCheckLabel()
{
    Query q(QStringLiteral("Data_Base"));
    q.setSqlLines(karvo::budget::budgetCheckStatement());
    q.setParamNumber(QStringLiteral("ID_ORCAMENTO"), 10101);
    q.open();
    QCOMPARE(q.field(QStringLiteral("orcamento")).asString(),
             QStringLiteral("Objeto de Custo:  0001100 - Diretoria Administrativa"));
}
