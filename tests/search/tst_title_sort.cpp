#include "search/tst_search.h"

#include "search/clause_markers.h"
#include "db/dataset_model.h"
#include "db/query.h"
#include "support/test_database.h"
#include "search/title_sort.h"
#include "support/window_test_support.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace karvo;

namespace {

// Commitments of one group, under an accented alias, with the group as a bind parameter.
QStringList groupStatement()
{
    return {"SELECT * FROM (SELECT CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\"",
            "                 FROM KARVO_GER.EMPENHO WHERE CODIGO_GRUPO_EMPENHO = :GRUPO) V"};
}

QStringList column(db::Query &query, const QString &field)
{
    QStringList values;
    for (query.first(); !query.eof(); query.next())
        values << query.field(field).asString();
    return values;
}

QStringList sorted(QStringList values, bool descending = false)
{
    std::sort(values.begin(), values.end(), [descending](const QString &a, const QString &b) {
        return descending ? a.localeAwareCompare(b) > 0 : a.localeAwareCompare(b) < 0;
    });
    return values;
}

}  // namespace

void TitleSortTest::initTestCase() { session = std::make_unique<test::DemoSession>("search", test::kDemoLogin); }

void TitleSortTest::cleanupTestCase() { session.reset(); }

void TitleSortTest::markerSortRunsOnTheServerAndKeepsParameters()
{
    db::Query query("Data_Base");
    query.setSqlLines(groupStatement());
    query.setParamNumber("GRUPO", 12);
    query.open();
    const int rows = query.recordCountReadingAll();
    QVERIFY(rows > 2);

    query.last();
    search::sortByColumn(query, "Descrição");
    QVERIFY(query.isOpen());
    QCOMPARE(query.recNo(), 1);
    QCOMPARE(query.recordCountReadingAll(), rows);
    QCOMPARE(query.sqlLines().mid(2), (QStringList{search::kWhereMarker, search::kOrderByMarker,
                                                   "ORDER BY \"Descrição\""}));
    const QStringList names = column(query, "Descrição");
    QCOMPARE(names, sorted(names));

    search::sortByColumn(query, "Código", "DESC");
    const QStringList codes = column(query, "Código");
    QVERIFY2(codes.first().toInt() > codes.last().toInt(), qPrintable(codes.join(',')));
    QCOMPARE(query.sqlLines().count(search::kOrderByMarker), 1);
    QVERIFY(!QApplication::overrideCursor());
}

void TitleSortTest::markerSortFailureRestoresTheCursorAndPropagates()
{
    db::Query query("Data_Base");
    query.setSqlLines(groupStatement());
    query.setParamNumber("GRUPO", 12);
    query.open();
    QVERIFY_THROWS_EXCEPTION(std::exception, search::sortByColumn(query, "NAO_EXISTE"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!query.isOpen());
    QCOMPARE(query.sqlLines().last(), QString("ORDER BY \"NAO_EXISTE\""));
    // The next click replaces the failed order.
    search::sortByColumn(query, "Código");
    QVERIFY(query.isOpen());
}

void TitleSortTest::keywordSortAlternatesAndKeepsParameters()
{
    db::Query query("Data_Base");
    query.setSqlLines({"SELECT CODIGO_EMPENHO, DESCRICAO FROM KARVO_GER.EMPENHO",
                       "WHERE CODIGO_GRUPO_EMPENHO = :GRUPO"});
    query.setParamNumber("GRUPO", 12);
    query.open();
    const int rows = query.recordCountReadingAll();
    test::MessageLog messages;

    QVERIFY(search::OrdenaPorTitulo::sort(query, "DESCRICAO"));
    const QStringList ascending = column(query, "DESCRICAO");
    QCOMPARE(ascending, sorted(ascending));
    QCOMPARE(query.recordCountReadingAll(), rows);

    QVERIFY(search::OrdenaPorTitulo::sort(query, "DESCRICAO"));
    QCOMPARE(column(query, "DESCRICAO"), sorted(ascending, true));

    QVERIFY(search::OrdenaPorTitulo::sort(query, "DESCRICAO"));
    QCOMPARE(column(query, "DESCRICAO"), ascending);
    QCOMPARE(query.paramValue("GRUPO").toDouble(), 12.0);
    QVERIFY(messages.boxes().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void TitleSortTest::keywordSortFailureShowsOnceAndRunsTheOldStatement()
{
    db::Query query("Data_Base");
    // The first "where" stands inside a literal: cutting there breaks the statement.
    const QStringList before{"SELECT 'somewhere' TXT, CODIGO_EMPENHO FROM KARVO_GER.EMPENHO",
                             "WHERE CODIGO_GRUPO_EMPENHO = :GRUPO"};
    query.setSqlLines(before);
    query.setParamNumber("GRUPO", 12);
    query.open();
    const int rows = query.recordCountReadingAll();
    test::MessageLog messages;

    QVERIFY(!search::OrdenaPorTitulo::sort(query, "CODIGO_EMPENHO"));
    QCOMPARE(messages.texts(), QStringList{"Erro no filtro!"});
    QVERIFY(query.isOpen());
    QCOMPARE(query.recordCountReadingAll(), rows);
    QCOMPARE(query.sqlLines(), before);
    QVERIFY(!QApplication::overrideCursor());
}

void TitleSortTest::keywordSortOnAGridWithoutAQueryDoesNothing()
{
    QTableView grid;
    QStandardItemModel model(2, 2);
    grid.setModel(&model);
    test::MessageLog messages;
    QVERIFY(search::OrdenaPorTitulo::sort(&grid, 0));
    QVERIFY(messages.boxes().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}
