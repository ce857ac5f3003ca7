#include "report/tst_report.h"

#include "report/pdf_reader.h"
#include "report/report_fixture.h"

#include "db/dataset_model.h"
#include "db/query.h"
#include "report/page_output.h"
#include "report/report.h"
#include "report/report_text.h"
#include "report/text_shaper.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace karvo;

using namespace karvo::report;

using Placements = QList<QPair<int, int>>;  // left, width in pixels

namespace {

// A page of 277 mm between its margins: header 20, column header 10 and footer 10 leave 237 mm
// for the details and the summary (5 mm).
struct BandRecorder {
    Report report;
    QString order;

    explicit BandRecorder(double detailHeight)
    {
        report.paperSize = QSizeF(210, 297);
        report.margins = QMarginsF(10, 10, 10, 10);
        const std::pair<BandKind, std::pair<double, char>> bands[] = {
            {BandKind::PageHeader, {20, 'H'}}, {BandKind::ColumnHeader, {10, 'C'}},
            {BandKind::Detail, {detailHeight, 'D'}}, {BandKind::Summary, {5, 'S'}},
            {BandKind::PageFooter, {10, 'F'}}};
        for (const auto &[kind, look] : bands) {
            Band &band = report.addBand(kind, look.first);
            const char letter = look.second;
            band.beforePrint = [this, letter] { order += QLatin1Char(letter); };
        }
    }
};

Element &text(Band &band, const QString &field, double left, double width, const QString &format = QString())
{
    Element &element = band.add(ElementKind::DataText);
    element.dataField = field;
    element.rect = QRectF(left, 0.5, width, 0);
    element.autoSize = false;
    element.displayFormat = format;
    return element;
}

Element &label(Band &band, const QString &caption, double left)
{
    Element &element = band.add(ElementKind::Label);
    element.caption = caption;
    element.rect = QRectF(left, 0.5, 0, 0);
    return element;
}

}  // namespace

void EngineTest::bandOrderAndPageBreaks_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("detailHeight");
    QTest::addColumn<bool>("headerOnFirstPage");
    QTest::addColumn<bool>("footerOnLastPage");
    QTest::addColumn<bool>("printIfEmpty");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("pages");

    QTest::newRow("no rows: header, summary and footer") << 0 << 50.0 << true << true << true << "HCSF" << 1;
    QTest::newRow("no rows and not printed when empty: no page") << 0 << 50.0 << true << true << false << "" << 0;
    QTest::newRow("one row") << 1 << 50.0 << true << true << true << "HCDSF" << 1;
    QTest::newRow("four rows and the summary fill one page") << 4 << 50.0 << true << true << true << "HCDDDDSF" << 1;
    // A band's BeforePrint runs before the band is measured and placed: the fifth row's comes
    // before the footer that closes the page it does not fit on.
    QTest::newRow("the fifth row starts a page with the headers again")
        << 5 << 50.0 << true << true << true << "HCDDDDDFHCSF" << 2;
    QTest::newRow("rows that fill the page to the millimetre keep the summary")
        << 4 << 58.0 << true << true << true << "HCDDDDSF" << 1;
    QTest::newRow("a summary with no room goes to a page of its own")
        << 4 << 58.5 << true << true << true << "HCDDDDSFHCF" << 2;
    QTest::newRow("without the header on the first page, the room is the first page's")
        << 5 << 50.0 << false << true << true << "CDDDDDSF" << 1;
    QTest::newRow("without the footer on the last page") << 5 << 50.0 << true << false << true << "HCDDDDDFHCS" << 2;
    QTest::newRow("a detail taller than the page still prints, one a page")
        << 2 << 300.0 << true << true << true << "HCDDFHCSFHCF" << 3;
}

void EngineTest::bandOrderAndPageBreaks()
{
    QFETCH(int, rows);
    QFETCH(double, detailHeight);
    QFETCH(bool, headerOnFirstPage);
    QFETCH(bool, footerOnLastPage);
    QFETCH(bool, printIfEmpty);
    QFETCH(QString, order);
    QFETCH(int, pages);

    karvo::test::fillRows(rows);
    karvo::db::Query data(QStringLiteral("Data_Base"));
    karvo::test::openRows(data);
    BandRecorder recorder(detailHeight);
    recorder.report.dataSet = &data;
    recorder.report.headerOnFirstPage = headerOnFirstPage;
    recorder.report.footerOnLastPage = footerOnLastPage;
    recorder.report.printIfEmpty = printIfEmpty;
    int reportBeforePrint = 0;
    recorder.report.beforePrint = [&] { ++reportBeforePrint; };

    const Document document = recorder.report.generate();
    QCOMPARE(recorder.order, order);
    QCOMPARE(document.pageCount(), pages);
    QCOMPARE(reportBeforePrint, 1);
}

void EngineTest::formats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    const QString report = QStringLiteral("#,0.00;(#,0.00)");
    const QString window = QStringLiteral("##,###,#0.00");
    QTest::newRow("report amount, grouped, two decimals") << "pt_BR" << QVariant(1234567.891) << report << "1.234.567,89";
    QTest::newRow("report amount, negative in parentheses") << "pt_BR" << QVariant(-1234.5) << report << "(1.234,50)";
    QTest::newRow("report amount, zero") << "pt_BR" << QVariant(0.0) << report << "0,00";
    QTest::newRow("report amount, a fraction under one") << "pt_BR" << QVariant(0.5) << report << "0,50";
    QTest::newRow("report amount in the English locale") << "en_US" << QVariant(-1234.5) << report << "(1,234.50)";
    QTest::newRow("window amount") << "pt_BR" << QVariant(1234567.891) << window << "1.234.567,89";
    QTest::newRow("window amount, negative with a minus") << "pt_BR" << QVariant(-20.0) << window << "-20,00";
    QTest::newRow("null prints blank") << "pt_BR" << QVariant(QMetaType(QMetaType::Double)) << report << "";
    QTest::newRow("whole number without format") << "pt_BR" << QVariant(100.0) << QString() << "100";
    QTest::newRow("text as it is") << "pt_BR" << QVariant(QStringLiteral("Água & Luz")) << QString() << "Água & Luz";
    QTest::newRow("date in the module's short format")
        << "pt_BR" << QVariant(QDate(2024, 3, 5)) << QString() << "05/03/2024";
}

void EngineTest::formats()
{
    QFETCH(QString, locale);
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);

    const QLocale kept;
    QLocale::setDefault(QLocale(locale));
    Element element;
    element.kind = ElementKind::DataText;
    element.displayFormat = format;
    const QString text = elementText(element, value, 1, QDateTime::currentDateTime());
    QLocale::setDefault(kept);
    QCOMPARE(text, expected);
}

void EngineTest::placement_data()
{
    QTest::addColumn<Placements>("existing");
    QTest::addColumn<int>("left");

    QTest::newRow("an empty band: at its left") << Placements{} << 0;
    QTest::newRow("10 beyond the one element") << Placements{{0, 100}} << 110;
    QTest::newRow("10 beyond the rightmost, not the last added")
        << Placements{{300, 50}, {0, 100}} << 360;
    QTest::newRow("a wide element further left can reach furthest")
        << Placements{{400, 10}, {20, 500}} << 530;
}

void EngineTest::placement()
{
    QFETCH(Placements, existing);
    QFETCH(int, left);

    Report report;
    Band &band = report.addBand(BandKind::Detail, 5);
    for (const auto &[x, width] : existing) {
        Element &e = band.add(ElementKind::Label);
        e.rect = QRectF(pixelsToMm(x), 0, pixelsToMm(width), 3);
    }
    Element &added = report.addPrintable(band, ElementKind::DataText);
    QCOMPARE(qRound(added.rect.left() / kMmPerPixel), left);
    QVERIFY(!added.autoSize);
    QCOMPARE(report.bandWidthPixels(), 718);
    report.setOrientation(QPageLayout::Landscape);
    QCOMPARE(report.bandWidthPixels(), 1046);
}

void EngineTest::detailGrowsToHoldItsText()
{
    QStringList words;
    for (int i = 1; i <= 40; ++i)
        words << QStringLiteral("palavra%1").arg(i);
    const QString longText = words.join(u' ');
    karvo::test::fillRows(3, longText);
    karvo::db::Query data(QStringLiteral("Data_Base"));
    karvo::test::openRows(data);

    const auto pagesWith = [&](bool stretch, const QString &pdf) {
        Report report;
        report.dataSet = &data;
        Band &detail = report.addBand(BandKind::Detail, 4);
        detail.stretch = stretch;
        text(detail, QStringLiteral("N"), 0, 10);
        Element &memo = text(detail, QStringLiteral("TEXTO"), 12, 40);
        memo.wordWrap = true;
        memo.fontPoints = 12;
        const Document document = report.generate();
        karvo::test::writePdf(document, karvo::test::pdfPath(pdf));
        return document.pageCount();
    };
    // About 20 lines of 12 points a row: three rows cannot share one page.
    QCOMPARE(pagesWith(false, QStringLiteral("engine_fixed_height.pdf")), 1);
    QVERIFY2(pagesWith(true, QStringLiteral("engine_grown.pdf")) >= 2, "a growing detail needs more pages");
    const QString printed = karvo::test::pdfText(karvo::test::pdfPath(QStringLiteral("engine_grown.pdf")));
    QCOMPARE(printed.count(QStringLiteral("palavra40")), 3);
    QCOMPARE(printed.count(QStringLiteral("palavra1 ")), 3);
}

// A text too long for one page goes on over the next ones, cut between lines, whole.
void EngineTest::textLongerThanAPageGoesOn()
{
    QStringList words;
    for (int i = 1; i <= 400; ++i)
        words << QStringLiteral("termo%1").arg(i);
    karvo::test::fillRows(2, words.join(u' '));
    karvo::db::Query data(QStringLiteral("Data_Base"));
    karvo::test::openRows(data);
    Report report;
    report.dataSet = &data;
    Band &header = report.addBand(BandKind::PageHeader, 10);
    label(header, QStringLiteral("Cabeçalho"), 0);
    Band &detail = report.addBand(BandKind::Detail, 4);
    detail.stretch = true;
    text(detail, QStringLiteral("N"), 0, 10);
    Element &memo = text(detail, QStringLiteral("TEXTO"), 12, 40);
    memo.wordWrap = true;
    memo.fontPoints = 10;
    Band &footer = report.addBand(BandKind::PageFooter, 6);
    label(footer, QStringLiteral("Rodapé"), 0);
    const QString pdf = karvo::test::pdfPath(QStringLiteral("engine_long_text.pdf"));
    const Document document = report.generate();
    karvo::test::writePdf(document, pdf);
    QVERIFY2(document.pageCount() >= 4, "two texts of about 200 lines each");
    const QStringList pages = karvo::test::pdfPages(pdf);
    const QString all = pages.join(QString());
    QCOMPARE(all.count(QStringLiteral("termo400")), 2);
    for (const QString &page : pages) {
        QVERIFY(karvo::test::inOrder(page, {QStringLiteral("Cabeçalho"), QStringLiteral("termo"), QStringLiteral("Rodapé")}));
    }
    // Each word once per row: no line printed twice or lost at a page break.
    for (const int word : {1, 77, 123, 250, 333, 399})
        QCOMPARE(all.count(QRegularExpression(QStringLiteral("\\btermo%1\\b").arg(word))), 2);
}

void EngineTest::pdfHoldsPagesTextsAndAmounts()
{
    karvo::test::fillRows(100, QString(), -1);
    karvo::db::Query data(QStringLiteral("Data_Base"));
    karvo::test::openRows(data);
    Report report;
    report.documentName = QStringLiteral("Teste");
    report.dataSet = &data;
    Band &header = report.addBand(BandKind::PageHeader, 10);
    label(header, QStringLiteral("Relação de teste"), 0).fontPoints = 14;
    Band &detail = report.addBand(BandKind::Detail, 5);
    text(detail, QStringLiteral("TEXTO"), 0, 60);
    text(detail, QStringLiteral("VALOR"), 100, 40, QStringLiteral("#,0.00;(#,0.00)")).alignment = Qt::AlignRight;
    Band &footer = report.addBand(BandKind::PageFooter, 6);
    label(footer, QStringLiteral("Pag.:"), 150);
    Element &page = footer.add(ElementKind::SystemData);
    page.systemData = SystemDataKind::PageNumber;
    page.rect = QRectF(165, 0.5, 0, 0);

    const QString pdf = karvo::test::pdfPath(QStringLiteral("engine_pages.pdf"));
    const Document document = report.generate();
    karvo::test::writePdf(document, pdf);
    // 277 mm less header and footer leave 261 mm: 52 rows of 5 mm a page.
    QCOMPARE(karvo::test::pdfPageCount(pdf), 2);
    const QSizeF size = karvo::test::pdfPageSize(pdf);
    QVERIFY2(qAbs(size.width() - 595.3) < 1 && qAbs(size.height() - 841.9) < 1, "A4 portrait");
    QCOMPARE(karvo::test::pdfInfo(pdf).value(QStringLiteral("Title")), QStringLiteral("Teste"));
    const QStringList pages = karvo::test::pdfPages(pdf);
    QCOMPARE(pages.size(), 2);
    QVERIFY(karvo::test::inOrder(pages.at(0), {QStringLiteral("Relação de teste"), QStringLiteral("Linha 1 "),
                                               QStringLiteral("(10,50)"), QStringLiteral("Linha 2 "),
                                               QStringLiteral("Linha 52 "), QStringLiteral("Pag.:")}));
    QVERIFY(karvo::test::inOrder(pages.at(1), {QStringLiteral("Relação de teste"), QStringLiteral("Linha 53 "),
                                               QStringLiteral("Linha 100 "), QStringLiteral("(1.050,00)"),
                                               QStringLiteral("Pag.:")}));
    for (int page = 1; page <= 2; ++page) {
        const QRegularExpression number(QStringLiteral("Pag\\.:\\s+(\\d+)"));
        QCOMPARE(number.match(pages.at(page - 1)).captured(1).toInt(), page);
    }
    QVERIFY(!pages.at(1).contains(QStringLiteral("Linha 52 ")));
    karvo::test::pdfPagePicture(pdf, 1, karvo::test::pdfPath(QStringLiteral("engine_pages-1")));
}

void EngineTest::landscapePdf()
{
    Report report;
    report.setOrientation(QPageLayout::Landscape);
    Band &header = report.addBand(BandKind::PageHeader, 10);
    label(header, QStringLiteral("Paisagem"), 250);
    const QString pdf = karvo::test::pdfPath(QStringLiteral("engine_landscape.pdf"));
    karvo::test::writePdf(report.generate(), pdf);
    const QSizeF size = karvo::test::pdfPageSize(pdf);
    QVERIFY2(qAbs(size.width() - 841.9) < 1 && qAbs(size.height() - 595.3) < 1, "A4 landscape");
    QVERIFY(karvo::test::pdfText(pdf).contains(QStringLiteral("Paisagem")));
}

namespace {

// The box (device pixels) of what a page draws other than white.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 160)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QImage pageAt(const Document &document, int page, double pixelsPerMm)
{
    QImage image(QSize(qRound(document.pageSize.width() * pixelsPerMm), qRound(document.pageSize.height() * pixelsPerMm)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, document, page, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

}  // namespace

// The pages are recorded once and replayed onto any device at any scale: their fonts and their
// images are kept once for the whole document, and a replay draws the same texts and places
// whatever the scale or the resolution.
void EngineTest::recordReplaysAlike()
{
    karvo::test::fillRows(120, QString(), -1);
    karvo::db::Query data(QStringLiteral("Data_Base"));
    karvo::test::openRows(data);
    Report report;
    report.dataSet = &data;
    Band &header = report.addBand(BandKind::PageHeader, 20);
    label(header, QStringLiteral("Relação de teste"), 30).fontPoints = 14;
    QImage logo(145, 47, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 128));
    Element &image = header.add(ElementKind::Image);
    image.rect = QRectF(0, 0, 25, 8);
    image.picture = logo;
    Band &detail = report.addBand(BandKind::Detail, 5);
    text(detail, QStringLiteral("TEXTO"), 0, 60);
    text(detail, QStringLiteral("VALOR"), 100, 40, QStringLiteral("#,0.00;(#,0.00)")).alignment = Qt::AlignRight;

    const Document document = report.generate();
    QCOMPARE(document.pageCount(), 3);
    // Two fonts (the title's, the rows') and one logo, however many pages and rows draw them.
    QCOMPARE(document.resources.fontCount(), 2);
    QCOMPARE(document.resources.imageCount(), 1);
    QCOMPARE(document.resources.image(0).cacheKey(), logo.cacheKey());
    // A text run per text: the title and 51 rows of two texts.
    QCOMPARE(document.pages.front().textRuns(), 1 + 51 * 2);

    // Twice the scale, twice the place: the ink of a page scales with it.
    const QRect small = inkBox(pageAt(document, 0, 2));
    const QRect large = inkBox(pageAt(document, 0, 4));
    QVERIFY2(!small.isEmpty(), "the page draws something");
    QVERIFY2(qAbs(large.left() - 2 * small.left()) <= 3 && qAbs(large.top() - 2 * small.top()) <= 3
                 && qAbs(large.right() - 2 * small.right()) <= 3 && qAbs(large.bottom() - 2 * small.bottom()) <= 3,
             qPrintable(QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                            .arg(small.left()).arg(small.top()).arg(small.width()).arg(small.height())
                            .arg(large.left()).arg(large.top()).arg(large.width()).arg(large.height())));
    // The logo's navy is where the record put it: 0 to 25 mm across, 0 to 8 mm down, within
    // the 10 mm margins.
    const QImage shown = pageAt(document, 0, 4);
    QCOMPARE(shown.pixelColor(4 * 22, 4 * 14).rgb(), QColor(0, 0, 128).rgb());
    QCOMPARE(shown.pixelColor(4 * 37, 4 * 14).rgb(), QColor(Qt::white).rgb());

    // The same texts at two resolutions of the PDF.
    const QString coarse = karvo::test::pdfPath(QStringLiteral("engine_record_300.pdf"));
    const QString fine = karvo::test::pdfPath(QStringLiteral("engine_record_1200.pdf"));
    for (const auto &[path, dpi] : {std::pair{coarse, 300}, std::pair{fine, 1200}}) {
        QPdfWriter writer(path);
        writer.setResolution(dpi);
        QVERIFY(printDocument(document, writer));
    }
    const QString coarseText = karvo::test::pdfText(coarse);
    QVERIFY2(karvo::test::inOrder(coarseText, {QStringLiteral("Relação de teste"), QStringLiteral("Linha 1 "),
                                               QStringLiteral("(10,50)"), QStringLiteral("Linha 120 ")}),
             qPrintable(coarseText));
    QCOMPARE(karvo::test::pdfText(fine).simplified(), coarseText.simplified());
}

void EngineTest::numbersNeverCut_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("width");  // mm
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("notPrinted");

    // 1.234.567,89 in Arial 7 takes about 15 mm.
    QTest::newRow("an amount that fits prints as it is") << "VALOR" << 30.0 << "1.234.567,89" << "#";
    QTest::newRow("a little too wide: drawn smaller, whole") << "VALOR" << 12.5 << "1.234.567,89" << "#";
    QTest::newRow("far too wide: the overflow mark, no prefix of it") << "VALOR" << 6.0 << "###" << "1.234";
    QTest::newRow("a text is still cut at its element's edge") << "TEXTO" << 9.0 << "Descri" << "Descrição longa";
}

// What poppler reads back: an amount whole or the overflow mark, never a shorter amount.
void EngineTest::numbersNeverCut()
{
    QFETCH(QString, field);
    QFETCH(double, width);
    QFETCH(QString, printed);
    QFETCH(QString, notPrinted);

    karvo::test::fillRows(1, QStringLiteral("Descrição longa de um empenho"));
    karvo::db::Query update(QStringLiteral("Data_Base"));
    update.setSqlText(QStringLiteral("UPDATE %1 SET VALOR = 1234567.89").arg(QString::fromLatin1(karvo::test::kRowsTable)));
    update.execSql();
    karvo::db::Query data(QStringLiteral("Data_Base"));
    karvo::test::openRows(data);
    Report report;
    report.dataSet = &data;
    Band &detail = report.addBand(BandKind::Detail, 5);
    label(detail, QStringLiteral("Antes"), 0);
    Element &value = text(detail, field, 100 - width, width,
                          field == QLatin1String("VALOR") ? QStringLiteral("#,0.00;(#,0.00)") : QString());
    value.fontPoints = 7;
    value.alignment = Qt::AlignRight;
    label(detail, QStringLiteral("Depois"), 110);
    const QString pdf = karvo::test::pdfPath(QStringLiteral("engine_number_%1.pdf").arg(int(width * 10)));
    karvo::test::writePdf(report.generate(), pdf);
    const QString read = karvo::test::pdfText(pdf).simplified();
    QVERIFY2(read.contains(QStringLiteral("Antes ") + printed), qPrintable(read));
    QVERIFY2(!read.contains(notPrinted), qPrintable(read));
    QVERIFY2(read.contains(QStringLiteral("Depois")), qPrintable(read));
}

// The pipeline walks the rows with the data set's cursor and gives the row back afterwards; a
// grid over the data set does not see it walk.
void EngineTest::textsLaidOutAsTheFontDoes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("composed");  // null: as the font's kerning has it
    // The fonts of the budget item report: rows and totals, the footer's two.
    const std::tuple<const char *, double, bool> fonts[] = {
        {"Arial", 7, false}, {"Arial", 7, true}, {"Verdana", 9, false}, {"Arial", 10, false}};
    const QVariant yes(true), no(false), either;
    const std::pair<const char *, QVariant> texts[] = {
        {"17.363,50", yes},         // an amount
        {"(6.203,75)", yes},        // a negative one
        {"35.271.521,25", yes},     // a total
        {"0,05", yes},              // a share
        {"704961", yes},            // a code
        {"04/01/2027", yes},        // the print date
        {"13:45:07", yes},          // a time
        {"-1+2%", yes},             // other figures
        {"1", yes},                 // one alone
        {"1 234", yes},             // an inner space
        {"Empenho de volume 04961", yes},  // a commitment's name
        {"Objeto de Custo:  0001100 - Diretoria Administrativa", either},
        {"Ação Social, Saúde e Previdência", either},
        {"Karvo - Sistemas Corporativos - RB", either},
        {"Pag.: 81", either},
        {"AVATAR", no},             // kerned pairs
        {"Wave To LT Yo", no},
        {"Totais ", either},        // a trailing space
        {" 12", either},            // a leading one
        {"a\u00ADb", no},          // a soft hyphen
        {"tab\there", no},         // a tab
        {"Ação", either},           // precomposed letters
        {"Ac\u0327a\u0303o", no}, // combining marks
        {"Σ 12", no},               // beyond the Latin letters
        {"", no},
    };
    for (const auto &[family, points, bold] : fonts) {
        for (const auto &[text, composed] : texts) {
            QTest::addRow("%s %g%s: %s", family, points, bold ? " bold" : "", text)
                << QString::fromLatin1(family) << points << bold << QString::fromUtf8(text) << composed;
        }
    }
}

// Texts are put together from each character's glyph where the font allows; the page must not
// tell: the same glyphs of the same font at exactly the same places as Qt's own layout of the
// whole text.
void EngineTest::textsLaidOutAsTheFontDoes()
{
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFETCH(QVariant, composed);
    Element element;
    element.fontFamily = family;
    element.fontPoints = points;
    element.bold = bold;
    const QFont font = element.font();
    TextShaper shaper(font);
    if (!composed.isNull())
        QCOMPARE(shaper.composes(text), composed.toBool());
    const ShapedText whole = shapeText(text, font);
    // Twice: the second comes from what the first kept.
    for (int pass = 0; pass < 2; ++pass) {
        const ShapedText &shaped = shaper.shaped(text);
        // Exactly, not QCOMPARE's fuzzy comparison of doubles.
        QVERIFY(shaped.advance == whole.advance);
        QCOMPARE(shaped.lines.size(), whole.lines.size());
        for (size_t i = 0; i < whole.lines.size(); ++i) {
            QVERIFY(shaped.lines[i].advance == whole.lines[i].advance);
            QCOMPARE(shaped.lines[i].runs.size(), whole.lines[i].runs.size());
            for (qsizetype r = 0; r < whole.lines[i].runs.size(); ++r) {
                const QGlyphRun &got = shaped.lines[i].runs[r];
                const QGlyphRun &want = whole.lines[i].runs[r];
                QVERIFY(got.rawFont() == want.rawFont());
                QCOMPARE(got.glyphIndexes(), want.glyphIndexes());
                QCOMPARE(got.positions().size(), want.positions().size());
                for (qsizetype g = 0; g < want.positions().size(); ++g) {
                    const QPointF a = got.positions()[g], b = want.positions()[g];
                    QVERIFY2(a.x() == b.x() && a.y() == b.y(),
                             qPrintable(QStringLiteral("glyph %1 at %2,%3, not %4,%5")
                                            .arg(g).arg(a.x(), 0, 'g', 17).arg(a.y(), 0, 'g', 17)
                                            .arg(b.x(), 0, 'g', 17).arg(b.y(), 0, 'g', 17)));
                }
            }
        }
    }
}

void EngineTest::cursorComesBack()
{
    karvo::test::fillRows(10);
    karvo::db::Query data(QStringLiteral("Data_Base"));
    karvo::test::openRows(data);
    data.moveTo(6);
    karvo::db::DataSetModel model(&data);
    QSignalSpy rowChanges(&model, &karvo::db::DataSetModel::currentRowChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    Report report;
    report.dataSet = &data;
    Band &detail = report.addBand(BandKind::Detail, 5);
    QList<int> seen;
    detail.beforePrint = [&] { seen << int(data.field(QStringLiteral("N")).asInteger()); };
    report.generate();
    QCOMPARE(seen, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(data.currentRow(), 6);
    QCOMPARE(rowChanges.size(), 0);
    QCOMPARE(resets.size(), 0);
    // The grid follows the cursor again afterwards.
    data.moveTo(2);
    QCOMPARE(rowChanges.size(), 1);
}

namespace {

// Stops a run after STOP_AT rows; counts what it heard.
struct StopAfter : Progress {
    int stopAt;
    int rowsHeard = 0;
    int lastPages = 0;
    QList<QPair<int, int>> pagesPrinted;
    explicit StopAfter(int stopAt) : stopAt(stopAt) {}
    bool generating(int pages, int rows, int) override
    {
        rowsHeard = rows;
        lastPages = pages;
        return rows < stopAt;
    }
    bool printing(int page, int pageCount) override
    {
        pagesPrinted << qMakePair(page, pageCount);
        return page < stopAt;
    }
};

}  // namespace

// A run the user stops gives no pages, and the cursor and the grid are where they were.
void EngineTest::cancelledRun()
{
    karvo::test::fillRows(30);
    karvo::db::Query data(QStringLiteral("Data_Base"));
    karvo::test::openRows(data);
    data.moveTo(4);
    karvo::db::DataSetModel model(&data);
    QSignalSpy rowChanges(&model, &karvo::db::DataSetModel::currentRowChanged);
    Report report;
    report.dataSet = &data;
    report.addBand(BandKind::Detail, 50);
    int summaries = 0;
    report.addBand(BandKind::Summary, 5).beforePrint = [&] { ++summaries; };

    StopAfter stop(12);
    const Document stopped = report.generate(&stop);
    QVERIFY(stopped.cancelled);
    QCOMPARE(stopped.pageCount(), 0);
    QCOMPARE(stop.rowsHeard, 12);
    QCOMPARE(stop.lastPages, 3);  // five rows of 50 mm a page
    QCOMPARE(summaries, 0);
    QCOMPARE(data.currentRow(), 4);
    QCOMPARE(rowChanges.size(), 0);

    StopAfter never(1000);
    const Document whole = report.generate(&never);
    QVERIFY(!whole.cancelled);
    QCOMPARE(whole.pageCount(), 6);
    QCOMPARE(never.rowsHeard, 30);
    QCOMPARE(data.currentRow(), 4);
}

// A print the user stops leaves no half-written file behind.
void EngineTest::cancelledPrint()
{
    karvo::test::fillRows(4);
    karvo::db::Query data(QStringLiteral("Data_Base"));
    karvo::test::openRows(data);
    Report report;
    report.dataSet = &data;
    report.addBand(BandKind::Detail, 200);
    const Document document = report.generate();
    QCOMPARE(document.pageCount(), 4);
    const QString pdf = karvo::test::pdfPath(QStringLiteral("engine_cancelled_print.pdf"));
    QFile::remove(pdf);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    StopAfter stop(2);
    QVERIFY(!printDocument(document, printer, 1, 0, &stop));
    QCOMPARE(stop.pagesPrinted, (QList<QPair<int, int>>{{1, 4}, {2, 4}}));
    QVERIFY(!QFile::exists(pdf));

    QPrinter whole(QPrinter::HighResolution);
    whole.setOutputFormat(QPrinter::PdfFormat);
    whole.setOutputFileName(pdf);
    StopAfter never(100);
    QVERIFY(printDocument(document, whole, 2, 3, &never));
    QCOMPARE(never.pagesPrinted, (QList<QPair<int, int>>{{1, 2}, {2, 2}}));
    QCOMPARE(karvo::test::pdfPageCount(pdf), 2);
}

namespace {

// The report rows read in pages of ten, as a long list window reads them.
void openRowsInPages(karvo::db::Query &data)
{
    data.setPaging(
        [](const QStringList &lines, int offset, int rows) {
            QStringList page = lines;
            page << (rows < 0 ? QStringLiteral(" OFFSET %1 ROWS").arg(offset)
                              : QStringLiteral(" OFFSET %1 ROWS FETCH NEXT %2 ROWS ONLY").arg(offset).arg(rows));
            return page;
        },
        10);
    karvo::test::openRows(data);
}

// A detail of two texts, 5 mm a row: 53 rows on the first page of 277 mm less the header.
struct TwoColumnReport {
    Report report;
    QList<int> rowsSeen;

    explicit TwoColumnReport(karvo::db::Query &data)
    {
        report.dataSet = &data;
        label(report.addBand(BandKind::PageHeader, 12), QStringLiteral("Relação"), 0);
        Band &detail = report.addBand(BandKind::Detail, 5);
        text(detail, QStringLiteral("TEXTO"), 0, 60);
        text(detail, QStringLiteral("VALOR"), 100, 40, QStringLiteral("#,0.00;(#,0.00)")).alignment = Qt::AlignRight;
        detail.beforePrint = [this, &data] { rowsSeen << int(data.field(QStringLiteral("N")).asInteger()); };
    }
};

}  // namespace

// Laid out a row at a time, between which the grid follows its cursor again, a report makes the
// pages of a run in one go; the rows a list has not read yet are read as the run reaches them.
void EngineTest::slicedRunMakesTheSamePages()
{
    karvo::test::fillRows(120);
    karvo::db::Query data(QStringLiteral("Data_Base"));
    openRowsInPages(data);
    QCOMPARE(data.fetchedCount(), 10);
    data.moveTo(3);
    karvo::db::DataSetModel model(&data);
    QSignalSpy rowChanges(&model, &karvo::db::DataSetModel::currentRowChanged);
    TwoColumnReport sliced(data);

    Generation run(sliced.report);
    QVERIFY(run.advance(QDeadlineTimer::Forever, 1));
    QCOMPARE(run.document().pageCount(), 1);
    QVERIFY(!run.finished());
    QVERIFY2(data.fetchedCount() < 120, qPrintable(QString::number(data.fetchedCount())));
    QCOMPARE(data.currentRow(), 3);
    int slices = 0;
    while (!run.finished()) {
        QVERIFY(run.advance(QDeadlineTimer(0)));  // past at once: one row a slice
        ++slices;
        // Between two slices the grid follows the cursor.
        data.moveTo(slices % 2 ? 5 : 3);
    }
    // The first slice ends on the row that opened page 2; the last makes the last page.
    QCOMPARE(slices, 120 - 54 + 1);
    QCOMPARE(rowChanges.size(), slices);
    QCOMPARE(data.fetchedCount(), 120);
    QVERIFY(!run.failed());
    const Document pieces = run.takeDocument();

    karvo::db::Query again(QStringLiteral("Data_Base"));
    karvo::test::openRows(again);
    TwoColumnReport whole(again);
    const Document once = whole.report.generate();
    QCOMPARE(pieces.pageCount(), 3);
    QCOMPARE(pieces.pageCount(), once.pageCount());
    for (int page = 0; page < once.pageCount(); ++page)
        QCOMPARE(pieces.pages.at(size_t(page)).textRuns(), once.pages.at(size_t(page)).textRuns());
    QCOMPARE(sliced.rowsSeen, whole.rowsSeen);
    QCOMPARE(sliced.rowsSeen.size(), 120);
}

// An error in a slice ends the run: the pages made so far stay, the cursor is back on its row,
// and the run does not go on.
void EngineTest::failedSliceStopsTheRun()
{
    karvo::test::fillRows(120);
    karvo::db::Query data(QStringLiteral("Data_Base"));
    karvo::test::openRows(data);
    data.moveTo(8);
    TwoColumnReport failing(data);
    failing.report.band(BandKind::Detail)->beforePrint = [&] {
        if (data.field(QStringLiteral("N")).asInteger() == 70)
            throw std::runtime_error("linha 70");
        failing.rowsSeen << int(data.field(QStringLiteral("N")).asInteger());
    };
    Generation run(failing.report);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, run.advance(QDeadlineTimer::Forever));
    QVERIFY(run.failed());
    QVERIFY(run.finished());
    QCOMPARE(run.document().pageCount(), 1);
    QCOMPARE(data.currentRow(), 8);
    QVERIFY(run.advance(QDeadlineTimer::Forever));
    QCOMPARE(failing.rowsSeen.size(), 69);
}
