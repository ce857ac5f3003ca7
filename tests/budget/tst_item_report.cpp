// The budget item report: its statement on the demo data, its layout read back from PDF files
// by poppler's tools, its row shading over two runs, and "&Imprime" of the budget item window
// previewing it.
#include "budget/tst_budget.h"

#include "budget/budget_session.h"
#include "budget/item_window_driver.h"
#include "report/pdf_reader.h"
#include "support/test_locale.h"
#include "support/window_test_support.h"

#include "budget/rb_relatorio.h"
#include "statements/distribution_statements.h"
#include "budget/u_item_orcamento.h"
#include "controls/numedit.h"
#include "db/query.h"
#include "db/dialect/sql_tokenizer.h"
#include "framework/form.h"
#include "module/module_application.h"
#include "report/page_output.h"
#include "report/page_viewer.h"
#include "report/u_preview.h"
#include "session/data_module.h"
#include "session/language_dispatcher.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace karvo;

using karvo::budget::BudgetItemReport;

namespace {

karvo::test::BudgetSession session;

// The items of LINE of budget 10101 (parameter 1, January).
void openItems(karvo::db::Query &items, qint64 line, qint64 budget = 10101)
{
    items.close();
    items.setSqlLines(karvo::budget::reportItemsStatement());
    items.setParamNumber(QStringLiteral("ID_ORCAMENTO"), double(budget));
    items.setParamNumber(QStringLiteral("ID_ORCAMENTO_DETALHE"), double(line));
    items.open();
}

// The ORDER BY list of SQL's outermost query (outside every parenthesis), empty when it has none.
QString outermostOrderBy(const QString &sql)
{
    const QList<karvo::db::sql::Token> tokens = karvo::db::sql::tokenize(sql);
    int depth = 0;
    qsizetype from = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const auto &token = tokens.at(i);
        if (token.kind == karvo::db::sql::TokenKind::LParen)
            ++depth;
        else if (token.kind == karvo::db::sql::TokenKind::RParen)
            --depth;
        else if (depth == 0 && token.kind == karvo::db::sql::TokenKind::Word
                 && token.text(sql).compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0)
            from = token.end;
    }
    if (from < 0)
        return QString();
    QString list = sql.mid(from).simplified();
    return list.startsWith(QLatin1String("BY ")) ? list.mid(3) : QString();
}

QString printToPdf(BudgetItemReport &report, const QString &name)
{
    const QString pdf = karvo::test::pdfPath(name);
    karvo::test::writePdf(report.RB_Relatorio.generate(), pdf);
    return pdf;
}

using Window = karvo::test::ItemWindow;

// The window with parameter 1, January and BUDGET typed in, line LINE current.
Window windowOnLine(qint64 budget, qint64 line)
{
    Window window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), int(budget));
    const int row = karvo::test::rowOfLine(window.get(), line);
    if (row >= 0) {
        window->DBGrid1->setFocus();
        window->DBGrid1->setCurrentIndex(window->DBGrid1->model()->index(row, 1));
    }
    return window;
}

}  // namespace

void ItemReportTest::initTestCase() { session.setUp(QStringLiteral("budget_report")); }

void ItemReportTest::cleanupTestCase() { session.tearDown(); }

void ItemReportTest::cleanup()
{
    karvo::report::setPrintDialog(nullptr);
    QApplication::processEvents();
    QVERIFY2(karvo::test::visibleWindows().isEmpty(), "no window is left open");
}

void ItemReportTest::statement_data()
{
    QTest::addColumn<qint64>("line");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<double>>("shares");
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("total");
    QTest::addColumn<QVariant>("totalShare");

    QTest::newRow("two items by the commitments' names")
        << qint64(1010101) << QStringList{"INSS Patronal", "Salários e Ordenados"}
        << QList<double>{21.6, 78.4} << 0.0 << 12500.0 << QVariant(100.0);
    QTest::newRow("items written as 60.002 and 40.002 were stored to the cent")
        << qint64(1010103) << QStringList() << QList<double>{60.0, 40.0} << 0.0 << 100.0 << QVariant(100.0);
}

void ItemReportTest::statement()
{
    QFETCH(qint64, line);
    QFETCH(QStringList, names);
    QFETCH(QList<double>, shares);
    QFETCH(double, balance);
    QFETCH(double, total);
    QFETCH(QVariant, totalShare);

    karvo::db::Query items(QStringLiteral("Data_Base"));
    openItems(items, line);
    QCOMPARE(items.fieldNames(),
             QStringList({"ID_ITEM_ORCAMENTO", "ID_ORCAMENTO", "CODIGO_EMPENHO", "DESCRICAO", "VALOR_EMPENHO",
                          "ID_ORCAMENTO_DETALHE", "PERCENTUAL", "ORCADO", "SALDO", "VALOR_TOTAL", "PERCENTUAL_TOTAL"}));
    QCOMPARE(items.recordCountReadingAll(), shares.size());
    QStringList seen;
    QList<double> seenShares;
    for (items.first(); !items.eof(); items.next()) {
        seen << items.field(QStringLiteral("DESCRICAO")).asString();
        seenShares << items.field(QStringLiteral("PERCENTUAL")).asFloat();
        QCOMPARE(qRound64(items.field(QStringLiteral("SALDO")).asFloat() * 1000), qRound64(balance * 1000));
        QCOMPARE(qRound64(items.field(QStringLiteral("VALOR_TOTAL")).asFloat() * 1000), qRound64(total * 1000));
        QCOMPARE(items.field(QStringLiteral("PERCENTUAL_TOTAL")).asVariant().toDouble(), totalShare.toDouble());
    }
    QStringList sorted = seen;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(seen, sorted);
    // The order is the statement's own, not the plan's: the outermost query sorts.
    QCOMPARE(outermostOrderBy(karvo::budget::reportItemsStatement().join(u'\n')),
             QStringLiteral("TMP.DESCRICAO, TMP.CODIGO_EMPENHO"));
    if (!names.isEmpty())
        QCOMPARE(seen, names);
    QCOMPARE(seenShares.size(), shares.size());
}

void ItemReportTest::pdfLayout()
{
    karvo::db::Query items(QStringLiteral("Data_Base"));
    openItems(items, 1010101);
    BudgetItemReport report(&items);
    report.ppLabel12->caption = QStringLiteral("0001100 - Diretoria Administrativa");
    report.ppLabel14->caption = QStringLiteral("Contabilidade");
    const QString pdf = printToPdf(report, QStringLiteral("budget_report_line.pdf"));

    QCOMPARE(karvo::test::pdfPageCount(pdf), 1);
    const QSizeF size = karvo::test::pdfPageSize(pdf);
    QVERIFY2(qAbs(size.width() - 595.3) < 1 && qAbs(size.height() - 841.9) < 1, "A4 portrait");
    QCOMPARE(karvo::test::pdfInfo(pdf).value(QStringLiteral("Title")), QStringLiteral("Report"));
    const QString text = karvo::test::pdfText(pdf);
    QVERIFY2(karvo::test::inOrder(text, {QStringLiteral("Orçamento"), QStringLiteral("Orçamento:"),
                                         QStringLiteral("0001100 - Diretoria Administrativa"),
                                         QStringLiteral("Objeto de Custo:"), QStringLiteral("Contabilidade"),
                                         QStringLiteral("Empenho"), QStringLiteral("Descrição"),
                                         QStringLiteral("Orçado"), QStringLiteral("Percentual"),
                                         QStringLiteral("INSS Patronal"), QStringLiteral("2.700,00"),
                                         QStringLiteral("21,60"), QStringLiteral("Salários e Ordenados"),
                                         QStringLiteral("9.800,00"), QStringLiteral("78,40"), QStringLiteral("Totais"),
                                         QStringLiteral("12.500,00"), QStringLiteral("100"),
                                         QStringLiteral("Karvo - Sistemas Corporativos - RB"),
                                         QStringLiteral("Emissão:"), QStringLiteral("Pag.:")}),
             qPrintable(text));
    karvo::test::pdfPagePicture(pdf, 1, karvo::test::pdfPath(QStringLiteral("budget_report_line-1")));
}

// 48 items at the amount column's limit: their total, past a double's 15 digits, to the cent.
void ItemReportTest::pdfShowsEveryCentOfSumsPastDoubles()
{
    session.addLinesAtTheLimit();
    const auto undo = qScopeGuard([] { session.removeLinesAtTheLimit(); });
    karvo::db::Query items(QStringLiteral("Data_Base"));
    openItems(items, karvo::test::BudgetSession::kLimitLine);
    BudgetItemReport report(&items);
    const QString text = karvo::test::pdfText(printToPdf(report, QStringLiteral("budget_report_limit.pdf")));
    QCOMPARE(text.count(QStringLiteral("9.999.999.999.999,99")), 48);
    QVERIFY2(karvo::test::inOrder(text, {QStringLiteral("Empenho no limite 1"), QStringLiteral("9.999.999.999.999,99"),
                                         QStringLiteral("2,08"), QStringLiteral("Totais"),
                                         QStringLiteral("479.999.999.999.999,52")}),
             qPrintable(text));
}

void ItemReportTest::zeroSharesPrintBlankAndNegativesInParentheses()
{
    // Budget 10103's line 3 has two items of 0: no share, no total share.
    karvo::db::Query items(QStringLiteral("Data_Base"));
    openItems(items, 1010303, 10103);
    QCOMPARE(items.recordCountReadingAll(), 2);
    QVERIFY(items.field(QStringLiteral("PERCENTUAL")).isNull());
    QVERIFY(items.field(QStringLiteral("PERCENTUAL_TOTAL")).isNull());
    BudgetItemReport zero(&items);
    const QStringList zeroText = karvo::test::pdfText(printToPdf(zero, QStringLiteral("budget_report_zero.pdf")))
                                     .split(QLatin1Char('\n'));
    int itemRows = 0;
    for (const QString &row : zeroText) {
        if (row.contains(QStringLiteral("0,00"))) {
            ++itemRows;
            QCOMPARE(row.count(QStringLiteral("0,00")), 1);  // the amount; the share is blank
        }
        if (row.contains(QStringLiteral("Totais")))
            QVERIFY2(row.trimmed().endsWith(QStringLiteral("0,00")), "the total share is blank");
    }
    QCOMPARE(itemRows, 3);  // two items and the total

    // A negative item on line 4 of budget 10101.
    session.admin(QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = -1234.5"
                                 " WHERE id_orcamento_detalhe = 1010104 AND codigo_empenho = 1110"));
    openItems(items, 1010104);
    BudgetItemReport negative(&items);
    const QString text = karvo::test::pdfText(printToPdf(negative, QStringLiteral("budget_report_negative.pdf")));
    session.admin(QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = 2000"
                                 " WHERE id_orcamento_detalhe = 1010104 AND codigo_empenho = 1110"));
    QVERIFY2(text.contains(QStringLiteral("(1.234,50)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("(97,55)")), qPrintable(text));  // -1234.5 of 1265.5
    QVERIFY2(text.contains(QStringLiteral("1.265,50")), qPrintable(text));
}

void ItemReportTest::shadingCarriesOverRuns()
{
    karvo::db::Query items(QStringLiteral("Data_Base"));
    openItems(items, 1010101);
    BudgetItemReport report(&items);
    QCOMPARE(report.ppShape3->brushColour, QColor(Qt::white));
    QList<QColor> fills;
    const auto shade = report.ppDetailBand1->beforePrint;
    report.ppDetailBand1->beforePrint = [&] {
        shade();
        fills << report.ppShape3->brushColour;
    };
    const QColor grey(238, 238, 238);
    report.RB_Relatorio.generate();
    QCOMPARE(fills, QList<QColor>({grey, QColor(Qt::white)}));
    const QString pdf = printToPdf(report, QStringLiteral("budget_report_second_run.pdf"));
    QCOMPARE(fills, QList<QColor>({grey, QColor(Qt::white), grey, QColor(Qt::white)}));

    // A line of three items ends on grey: the next run starts white.
    session.admin(QStringLiteral("INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe,"
                                 " codigo_empenho, valor_empenho) VALUES (10101, 1010101, 1010, 500)"));
    openItems(items, 1010101);
    fills.clear();
    report.RB_Relatorio.generate();
    report.RB_Relatorio.generate();
    session.admin(QStringLiteral("DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = 1010101"
                                 " AND codigo_empenho = 1010"));
    QCOMPARE(fills, QList<QColor>({grey, QColor(Qt::white), grey, QColor(Qt::white), grey, QColor(Qt::white)}));

    // What the page shows: the first row's band grey, the second's white.
    const QString picture = karvo::test::pdfPagePicture(pdf, 1, karvo::test::pdfPath(QStringLiteral("budget_report_rows")));
    const QImage page(picture);
    QVERIFY(!page.isNull());
    // Rows start 6.35 + 33.602 mm down; at 60 dots per inch a row is about 9 dots tall.
    const double dotsPerMm = 60 / 25.4;
    const int x = int((6.35 + 100) * dotsPerMm);
    const int firstRow = int((6.35 + 33.602 + 2.2) * dotsPerMm);
    const int secondRow = int((6.35 + 33.602 + 3.969 + 2.2) * dotsPerMm);
    QVERIFY2(qGray(page.pixel(x, firstRow)) < 245, "the first row is shaded");
    QVERIFY2(qGray(page.pixel(x, secondRow)) > 250, "the second row is white");
}

void ItemReportTest::printPreviewsTheCurrentLine()
{
    Window window = windowOnLine(10101, 1010101);
    const QString pdf = karvo::test::pdfPath(QStringLiteral("budget_report_from_window.pdf"));
    QFile::remove(pdf);
    karvo::report::setPrintDialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFileName(pdf);
        return true;
    });
    bool previewed = false;
    karvo::test::whenModal([&](QWidget *modal) {
        auto *preview = qobject_cast<TF_Preview *>(modal);
        QVERIFY(preview);
        previewed = true;
        QCOMPARE(preview->windowTitle(), QStringLiteral("Visualização"));
        QTRY_COMPARE(preview->ppViewer1->pageCount(), 1);
        QCOMPARE(window->RB_Relatorio->ppLabel12->caption, window->Label6->text());
        QCOMPARE(window->RB_Relatorio->ppLabel14->caption, QStringLiteral("Contabilidade"));
        preview->grab().save(karvo::test::screenshotPath(QStringLiteral("budget_report_preview.png")));
        preview->B_Imprime->click();
        preview->B_Sair->click();
    });
    QTest::keyClick(window->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(previewed);
    QVERIFY2(karvo::test::inOrder(karvo::test::pdfText(pdf),
                                  {QStringLiteral("0001100 - Diretoria Administrativa"),
                                   QStringLiteral("Contabilidade"), QStringLiteral("INSS Patronal"),
                                   QStringLiteral("Salários e Ordenados"), QStringLiteral("12.500,00")}),
             "the PDF printed from the preview");
}

void ItemReportTest::lineWithoutItems_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("Portuguese") << 1 << "Não há dados para a Impressão do Relatório! ";
    QTest::newRow("Spanish") << 2 << "¡No hay datos para la impresión del informe! ";
    QTest::newRow("English") << 3 << "There is no data to print the report! ";
}

void ItemReportTest::lineWithoutItems()
{
    QFETCH(int, language);
    QFETCH(QString, message);
    // Line 5 of the demo budget has no items.
    Window window = windowOnLine(10101, 1010105);
    // A user of that language, in the locale of that language.
    const karvo::test::LocaleScope locale(language);
    QVERIFY(locale.inForce());
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
    const auto portuguese = qScopeGuard([] { DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1); });
    karvo::test::MessageLog messages;
    bool previewed = false;
    // Had a preview opened, it would be closed here and noted.
    QTimer::singleShot(1000, qApp, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            previewed = true;
            modal->close();
        }
    });
    window->B_Print->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.boxes().first().icon, QMessageBox::Information);
    QTest::qWait(1100);
    QVERIFY(!previewed);
}
