// The budget list read in pages, against the same list read at once: the same rows in the same
// order with the same totals, after a title's sort and a filter too, whatever runs on the session
// between two pages. Three lines a page, so that the demo budget's ten lines take four pages.
#include "budget/budget_session.h"

#include "db/dataset_model.h"
#include "db/query.h"
#include "search/clause_markers.h"
#include "statements/budget_statements.h"

#include <QApplication>
#include <QLocale>
#include <QTableView>
#include <QTest>

using karvo::db::Query;

namespace {

constexpr int kPageRows = 3;
const QString kConnection = QStringLiteral("Data_Base");

karvo::test::BudgetSession session;

using Row = QList<QVariant>;

QList<Row> rowsOf(Query &q)
{
    QList<Row> rows;
    for (q.first(); !q.eof(); q.next()) {
        Row row;
        for (int field = 0; field < q.fieldCount(); ++field)
            row << q.field(field).asVariant();
        rows << row;
    }
    return rows;
}

// LINES as the window rewrites them: ORDER the title's column (a leading "-": descending),
// WHERE the filter's lines.
QStringList rewritten(QStringList lines, const QString &order, const QStringList &where)
{
    if (!where.isEmpty())
        lines = karvo::search::withWhereSection(lines, where);
    if (order.startsWith(u'-'))
        lines = karvo::search::withOrderBy(lines, order.mid(1), QStringLiteral("DESC"));
    else if (!order.isEmpty())
        lines = karvo::search::withOrderBy(lines, order);
    return lines;
}

// Read as the window reads it: the pages after the first take the first page's totals.
void openPaged(Query &q, double budget, const QString &order = {}, const QStringList &where = {})
{
    q.setSqlLines(rewritten(karvo::budget::budgetListPageStatement(), order, where));
    q.setPaging(
        [&q](const QStringList &lines, int offset, int rows) {
            QList<QVariant> totals;
            if (offset > 0)
                for (const QString &name : karvo::budget::budgetListTotalNames())
                    totals << q.value(0, q.fieldIndex(name));
            return karvo::budget::budgetListPage(lines, offset, rows, totals);
        },
        kPageRows);
    q.setParamNumber(QStringLiteral("ID_ORCAMENTO"), budget);
    q.open();
}

QList<Row> oneShot(double budget, const QString &order = {}, const QStringList &where = {})
{
    Query q(kConnection);
    QStringList lines = rewritten(karvo::budget::budgetListStatement(), order, where);
    // Lines of equal value in the title's column, in one order that can be compared.
    if (!order.isEmpty())
        lines.last() += QStringLiteral(", \"ID_ORCAMENTO_DETALHE\"");
    q.setSqlLines(lines);
    q.setParamNumber(QStringLiteral("ID_ORCAMENTO"), budget);
    q.open();
    return rowsOf(q);
}

QString describe(const Row &row)
{
    QStringList texts;
    for (const QVariant &value : row)
        texts << (value.isNull() ? QStringLiteral("null") : value.toString());
    return texts.join(u'|');
}

// The model shows one column, the cost object's name.
void showNames(karvo::db::DataSetModel &model)
{
    karvo::db::GridColumn name;
    name.field = QStringLiteral("DESCRICAO");
    model.setColumns({name});
}

}  // namespace

class ListPagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { session.setUp(QStringLiteral("list_pages")); }
    void cleanupTestCase() { session.tearDown(); }

    void sameRowsAsReadAtOnce_data();
    void sameRowsAsReadAtOnce();
    void totalsStatement_data();
    void totalsStatement();
    void firstPageBeforeItsTotals_data();
    void firstPageBeforeItsTotals();
    void lookUpBetweenPagesLosesNothing();
    void gridFetchesAsItScrolls();
    void tableViewScrolledToTheEndShowsEveryLine();
    void rereadKeepsALineOfALaterPage();
    void countAndLastReadEveryRow();
    void titleSortTiesBrokenByLine();
};

void ListPagesTest::sameRowsAsReadAtOnce_data()
{
    QTest::addColumn<double>("budget");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("where");
    QTest::addColumn<int>("lines");

    QTest::newRow("ten lines by cost object name, four pages") << 10101.0 << QString() << QStringList() << 10;
    QTest::newRow("sorted by a title, descending balance first")
        << 10101.0 << QStringLiteral("-SALDO") << QStringList() << 10;
    QTest::newRow("filtered on the type, fewer lines than the budget")
        << 10101.0 << QString() << QStringList{QStringLiteral("WHERE \"TIPO\" = 'D'")} << 6;
    QTest::newRow("filtered and sorted by the share")
        << 10101.0 << QStringLiteral("PERCENTUAL") << QStringList{QStringLiteral("WHERE \"SALDO\" >= 0")} << -1;
    QTest::newRow("all-zero budget: null shares on every line") << 10103.0 << QString() << QStringList() << 4;
    QTest::newRow("budget the login may not see: no line") << 10104.0 << QString() << QStringList() << 0;
}

// Compared both ways: every row read at once is read in pages, in its place, and no page row
// is more than those.
void ListPagesTest::sameRowsAsReadAtOnce()
{
    QFETCH(double, budget);
    QFETCH(QString, order);
    QFETCH(QStringList, where);
    QFETCH(int, lines);

    const QList<Row> expected = oneShot(budget, order, where);
    if (lines >= 0)
        QCOMPARE(expected.size(), lines);
    Query paged(kConnection);
    openPaged(paged, budget, order, where);
    QCOMPARE(paged.fetchedCount(), qMin<int>(kPageRows, int(expected.size())));
    const QList<Row> got = rowsOf(paged);
    QCOMPARE(got.size(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        QVERIFY2(got.at(row) == expected.at(row),
                 qPrintable(QStringLiteral("row %1: paged %2, at once %3").arg(row).arg(describe(got.at(row)), describe(expected.at(row)))));
    for (const Row &row : got)
        QVERIFY2(expected.contains(row), qPrintable(describe(row)));
}

void ListPagesTest::firstPageBeforeItsTotals_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("where");
    QTest::addColumn<bool>("canWait");

    QTest::newRow("as the window opens it") << QString() << QStringList() << true;
    QTest::newRow("sorted by a shown column") << QStringLiteral("-SALDO") << QStringList() << true;
    QTest::newRow("filtered on a line's own figure") << QString() << QStringList{QStringLiteral("WHERE \"SALDO\" >= 0")} << true;
    QTest::newRow("sorted by the share, made from a total") << QStringLiteral("PERCENTUAL") << QStringList() << false;
    QTest::newRow("filtered on a total")
        << QString() << QStringList{QStringLiteral("WHERE \"SALDO_TOTAL\" > 0")} << false;
    QTest::newRow("filtered on the budget total, lower case")
        << QString() << QStringList{QStringLiteral("WHERE \"orcado\" > 0")} << false;
}

// Without its totals the first page has the same lines in the same order, the totals and the
// figures made from them null; read again in place, it has the list's every value, and a grid
// on it keeps its rows and its current line.
void ListPagesTest::firstPageBeforeItsTotals()
{
    QFETCH(QString, order);
    QFETCH(QStringList, where);
    QFETCH(bool, canWait);

    const QStringList lines = rewritten(karvo::budget::budgetListPageStatement(), order, where);
    QCOMPARE(karvo::budget::budgetListTotalsCanWait(lines), canWait);
    if (!canWait)
        return;
    const QList<Row> expected = oneShot(10101, order, where);
    QVERIFY(expected.size() > kPageRows);

    Query q(kConnection);
    bool totalsWanted = false;
    q.setSqlLines(lines);
    q.setPaging(
        [&totalsWanted](const QStringList &text, int offset, int rows) {
            if (offset == 0 && !totalsWanted)
                return karvo::budget::budgetListFirstPageTotalsLater(text, rows);
            return karvo::budget::budgetListPage(text, offset, rows);
        },
        kPageRows);
    q.setParamNumber(QStringLiteral("ID_ORCAMENTO"), 10101);
    q.open();
    karvo::db::DataSetModel model(&q);
    showNames(model);
    int refreshed = 0;
    int resets = 0;
    connect(&model, &QAbstractItemModel::dataChanged, this, [&refreshed] { ++refreshed; });
    connect(&model, &QAbstractItemModel::modelReset, this, [&resets] { ++resets; });

    const QStringList madeFromTotals = karvo::budget::budgetListTotalNames()
                                       << QStringLiteral("PERCENTUAL") << QStringLiteral("ORCADO");
    QCOMPARE(q.fetchedCount(), kPageRows);
    for (int row = 0; row < kPageRows; ++row)
        for (int field = 0; field < q.fieldCount(); ++field) {
            const QVariant value = q.value(row, field);
            if (madeFromTotals.contains(q.fieldNames().at(field)))
                QVERIFY2(value.isNull(), qPrintable(q.fieldNames().at(field)));
            else
                QCOMPARE(value, expected.at(row).at(field));
        }

    // A page read meanwhile sums the budget itself; the first page alone is read again.
    q.fetchMore();
    const int fetched = q.fetchedCount();
    QVERIFY(fetched > kPageRows);
    q.moveTo(1);
    totalsWanted = true;
    QVERIFY(q.rereadFirstPage());
    QCOMPARE(q.fetchedCount(), fetched);
    QCOMPARE(q.currentRow(), 1);
    QCOMPARE(model.rowCount(), fetched);
    QCOMPARE(refreshed, 1);
    QCOMPARE(resets, 0);
    for (int row = 0; row < fetched; ++row)
        for (int field = 0; field < q.fieldCount(); ++field)
            QCOMPARE(q.value(row, field), expected.at(row).at(field));
}

void ListPagesTest::totalsStatement_data()
{
    QTest::addColumn<double>("budget");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QString>("percentual");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("distribuido");

    // Demo budget 10101: ten lines of active cost objects, 138,300.00 budgeted.
    QTest::newRow("demo budget") << 10101.0 << QString() << QString() << QStringLiteral("138300") << QString();
    QTest::newRow("all zero: no share total") << 10103.0 << QStringLiteral("0") << QStringLiteral("null")
                                              << QStringLiteral("0") << QString();
    QTest::newRow("no access: no line, every total null") << 10104.0 << QStringLiteral("null") << QStringLiteral("null")
                                                          << QStringLiteral("null") << QStringLiteral("null");
}

// The totals statement's figures are the ones every line of the list carries; written figures
// where the demo data fixes them.
void ListPagesTest::totalsStatement()
{
    QFETCH(double, budget);
    QFETCH(QString, saldo);
    QFETCH(QString, percentual);
    QFETCH(QString, valor);
    QFETCH(QString, distribuido);

    Query totals(kConnection);
    totals.setSqlLines(karvo::budget::budgetListTotalsStatement());
    totals.setParamNumber(QStringLiteral("ID_ORCAMENTO"), budget);
    totals.open();
    QCOMPARE(totals.recordCountReadingAll(), 1);
    const QStringList names = {QStringLiteral("SALDO_TOTAL"), QStringLiteral("PERCENTUAL_TOTAL"),
                               QStringLiteral("VALOR_OBJETO_CUSTO_TOTAL"), QStringLiteral("TOTAL_DISTRIBUIDO")};
    const QStringList written = {saldo, percentual, valor, distribuido};
    Query list(kConnection);
    list.setSqlLines(karvo::budget::budgetListStatement());
    list.setParamNumber(QStringLiteral("ID_ORCAMENTO"), budget);
    list.open();
    for (int i = 0; i < names.size(); ++i) {
        const QVariant value = totals.field(names.at(i)).asVariant();
        const QString text = value.isNull() ? QStringLiteral("null") : QString::number(value.toDouble(), 'f', 0);
        if (!written.at(i).isEmpty())
            QCOMPARE(text, written.at(i));
        for (list.first(); !list.eof(); list.next())
            QCOMPARE(list.field(names.at(i)).asVariant(), value);
    }
}

// A look-up on the session between two pages (the window runs them while the list is open)
// leaves the list whole: each page is a result of its own.
void ListPagesTest::lookUpBetweenPagesLosesNothing()
{
    const QList<Row> expected = oneShot(10101);
    Query paged(kConnection);
    openPaged(paged, 10101);
    QList<Row> got;
    for (paged.first(); !paged.eof(); paged.next()) {
        Query lookUp(kConnection);
        lookUp.setSqlLines(karvo::budget::budgetCheckStatement());
        lookUp.setParamNumber(QStringLiteral("ID_ORCAMENTO"), 10101);
        lookUp.open();
        QCOMPARE(lookUp.recordCountReadingAll(), 1);
        Row row;
        for (int field = 0; field < paged.fieldCount(); ++field)
            row << paged.field(field).asVariant();
        got << row;
    }
    QCOMPARE(got, expected);
}

// The grid's model shows the rows read and asks for more as the view scrolls to the end.
void ListPagesTest::gridFetchesAsItScrolls()
{
    Query paged(kConnection);
    openPaged(paged, 10101);
    karvo::db::DataSetModel model(&paged);
    showNames(model);
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.canFetchMore({}));
    int inserted = 0;
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
        QCOMPARE(first, model.rowCount() - (last - first + 1));
        inserted += last - first + 1;
    });
    QStringList shown;
    while (model.canFetchMore({}))
        model.fetchMore({});
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.data(model.index(row, 0)).toString();
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(inserted, 7);
    QStringList expected;
    for (const Row &row : oneShot(10101))
        expected << row.at(5).toString();
    QCOMPARE(shown, expected);
}

// A table view asks for the next page itself when its scroll bar reaches the end.
void ListPagesTest::tableViewScrolledToTheEndShowsEveryLine()
{
    Query paged(kConnection);
    openPaged(paged, 10101);
    karvo::db::DataSetModel model(&paged);
    showNames(model);
    QTableView view;
    view.resize(300, 60);  // about two lines visible, fewer than a page
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(model.rowCount(), 3);
    for (int scroll = 0; scroll < 10 && model.canFetchMore({}); ++scroll) {
        view.scrollToBottom();
        QApplication::processEvents();
    }
    QCOMPARE(model.rowCount(), 10);
    QVERIFY(!model.canFetchMore({}));
    QCOMPARE(model.data(model.index(9, 0)).toString(), oneShot(10101).at(9).at(5).toString());
}

// Closing the detail reads the list again and finds the line it was on, past the first page.
void ListPagesTest::rereadKeepsALineOfALaterPage()
{
    const QList<Row> expected = oneShot(10101);
    const QVariant line = expected.at(8).at(2);  // ID_ORCAMENTO_DETALHE of the ninth line
    Query paged(kConnection);
    openPaged(paged, 10101);
    QVERIFY(paged.locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), line));
    QCOMPARE(paged.currentRow(), 8);
    QVERIFY(paged.fetchedCount() >= 9);
    paged.close();
    paged.open();
    QCOMPARE(paged.fetchedCount(), kPageRows);
    QVERIFY(paged.locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), line));
    QCOMPARE(paged.field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asVariant(), line);
    QVERIFY(!paged.locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), 999999999.0));
    QCOMPARE(paged.fetchedCount(), 10);
}

// The listing and the export count and read every row: the pages left are read first.
void ListPagesTest::countAndLastReadEveryRow()
{
    Query paged(kConnection);
    openPaged(paged, 10101);
    QCOMPARE(paged.recordCountReadingAll(), 10);
    QVERIFY(!paged.canFetchMore());
    QCOMPARE(paged.fetchedCount(), 10);
    QCOMPARE(rowsOf(paged), oneShot(10101));  // the rest read in one statement, as read at once
    paged.close();
    paged.open();
    paged.last();
    QCOMPARE(paged.currentRow(), 9);
    QCOMPARE(paged.fetchedCount(), 10);
    paged.close();
    paged.open();
    QCOMPARE(paged.value(9, paged.fieldIndex(QStringLiteral("ID_ORCAMENTO_DETALHE"))),
             oneShot(10101).at(9).at(2));
}

// A title's sort on a column most lines share (the type): pages split the ties by the line, so
// no line is shown twice or lost.
void ListPagesTest::titleSortTiesBrokenByLine()
{
    Query paged(kConnection);
    openPaged(paged, 10101, QStringLiteral("TIPO"));
    QList<qint64> ids;
    QStringList types;
    for (paged.first(); !paged.eof(); paged.next()) {
        ids << paged.field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asInteger();
        types << paged.field(QStringLiteral("TIPO")).asString();
    }
    QCOMPARE(ids.size(), 10);
    QList<qint64> sortedIds = ids;
    std::sort(sortedIds.begin(), sortedIds.end());
    QVERIFY(std::adjacent_find(sortedIds.begin(), sortedIds.end()) == sortedIds.end());
    QStringList sortedTypes = types;
    std::sort(sortedTypes.begin(), sortedTypes.end());
    QCOMPARE(types, sortedTypes);
    for (int i = 1; i < ids.size(); ++i)
        if (types.at(i) == types.at(i - 1))
            QVERIFY(ids.at(i) > ids.at(i - 1));
    QList<qint64> atOnce;
    for (const Row &row : oneShot(10101))
        atOnce << row.at(2).toLongLong();
    std::sort(atOnce.begin(), atOnce.end());
    QCOMPARE(sortedIds, atOnce);
}

int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    ListPagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_list_pages.moc"
