#include "report/tst_report.h"

#include "report/pdf_reader.h"
#include "report/report_fixture.h"
#include "support/test_locale.h"
#include "support/window_test_support.h"

#include "controls/numedit.h"
#include "db/dataset_model.h"
#include "db/query.h"
#include "report/page_output.h"
#include "report/page_viewer.h"
#include "report/preview_rules.h"
#include "report/report.h"
#include "report/u_listagem5.h"
#include "report/u_preview.h"
#include "session/language_dispatcher.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace karvo;

using namespace karvo::report;
using karvo::LanguageDispatcher;

Q_DECLARE_METATYPE(karvo::report::KeyEffect)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// A report of PAGES pages: one detail of 250 mm a row, numbered, over the test rows.
struct PagedReport {
    karvo::db::Query data{QStringLiteral("Data_Base")};
    Report report;
    int generations = 0;

    explicit PagedReport(int pages)
    {
        karvo::test::fillRows(pages);
        karvo::test::openRows(data);
        report.dataSet = &data;
        report.beforePrint = [this] { ++generations; };
        Band &detail = report.addBand(BandKind::Detail, 250);
        Element &text = detail.add(ElementKind::DataText);
        text.dataField = QStringLiteral("TEXTO");
        text.rect = QRectF(10, 10, 100, 0);
        text.fontPoints = 24;
    }
};

void press(TF_Preview &preview, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(preview.NumEdit1, Qt::Key(key), modifiers);
}

}  // namespace

void PreviewTest::zoomItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("percentage");

    QTest::newRow("page width") << "Largura da Página" << true << int(ZoomMode::PageWidth) << 100;
    QTest::newRow("whole page") << "Página Inteira" << true << int(ZoomMode::WholePage) << 100;
    QTest::newRow("normal size is 100 percent") << "Tamanho Normal" << true << int(ZoomMode::Percentage) << 100;
    for (const int percentage : {10, 25, 50, 75, 100, 150}) {
        const QString item = QString::number(percentage) + u'%';
        QTest::newRow(qPrintable(item)) << item << true << int(ZoomMode::Percentage) << percentage;
    }
    QTest::newRow("any other text changes nothing") << "200%" << false << 0 << 0;
    QTest::newRow("the percentage needs its sign") << "50" << false << 0 << 0;
}

void PreviewTest::zoomItems()
{
    QFETCH(QString, item);
    QFETCH(bool, known);
    QFETCH(int, mode);
    QFETCH(int, percentage);
    const auto zoom = zoomForItem(item);
    QCOMPARE(zoom.has_value(), known);
    if (known) {
        QCOMPARE(int(zoom->mode), mode);
        QCOMPARE(zoom->percentage, percentage);
    }
    QCOMPARE(karvo::report::zoomItems().size(), 9);
}

void PreviewTest::keyRule_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("vertical");  // the vertical bar's position; its largest is 500, increment 20
    QTest::addColumn<KeyEffect>("effect");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const auto v = [](int position) { return KeyEffect{PageMove::None, position, false, std::nullopt}; };
    const auto h = [](int position) { return KeyEffect{PageMove::None, std::nullopt, false, position}; };
    QTest::newRow("Enter goes to the typed page") << int(Qt::Key_Return) << none << 100
                                                  << KeyEffect{PageMove::Typed, std::nullopt, false, std::nullopt};
    QTest::newRow("Down: one line") << int(Qt::Key_Down) << none << 100 << v(120);
    QTest::newRow("Up: one line") << int(Qt::Key_Up) << none << 100 << v(80);
    QTest::newRow("Right: one line across") << int(Qt::Key_Right) << none << 100 << h(47);
    QTest::newRow("Left: one line across") << int(Qt::Key_Left) << none << 100 << h(7);
    QTest::newRow("Page Down inside the page: ten lines") << int(Qt::Key_PageDown) << none << 100 << v(300);
    QTest::newRow("Page Down at the bottom: top of the next page")
        << int(Qt::Key_PageDown) << none << 500 << KeyEffect{PageMove::Next, 0, false, std::nullopt};
    QTest::newRow("Page Up inside the page: ten lines") << int(Qt::Key_PageUp) << none << 300 << v(100);
    QTest::newRow("Page Up at the top: bottom of the previous page")
        << int(Qt::Key_PageUp) << none << 0 << KeyEffect{PageMove::Prior, std::nullopt, true, std::nullopt};
    QTest::newRow("Ctrl+Home: first page") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ControlModifier) << 300
                                           << KeyEffect{PageMove::First, std::nullopt, false, std::nullopt};
    QTest::newRow("Home: top of the page") << int(Qt::Key_Home) << none << 300 << v(0);
    QTest::newRow("Shift+Ctrl+Home only scrolls to the top")
        << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << 300 << v(0);
    QTest::newRow("Ctrl+End: last page") << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ControlModifier) << 300
                                         << KeyEffect{PageMove::Last, std::nullopt, false, std::nullopt};
    QTest::newRow("End: bottom of the page")
        << int(Qt::Key_End) << none << 300 << KeyEffect{PageMove::None, std::nullopt, true, std::nullopt};
    QTest::newRow("any other key: nothing") << int(Qt::Key_A) << none << 300 << KeyEffect{};
}

void PreviewTest::keyRule()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, vertical);
    QFETCH(KeyEffect, effect);
    QVERIFY(previewKeyEffect(key, modifiers, {vertical, 500, 20}, {27, 300, 20}) == effect);
}

void PreviewTest::generatedOncePerShowing()
{
    PagedReport paged(3);
    TF_Preview preview;
    int seenOnOpen = -1;
    int seenAfterRefocus = -1;
    karvo::test::whenModal([&](QWidget *) {
        QTRY_COMPARE(paged.generations, 1);
        QTRY_COMPARE(preview.ppViewer1->pageCount(), 3);
        seenOnOpen = preview.ppViewer1->pageCount();
        preview.ZoomComboBox1->setFocus();
        QTest::qWait(20);
        preview.NumEdit1->setFocus();
        QTest::qWait(20);
        seenAfterRefocus = paged.generations;
        QCOMPARE(preview.L_Status->text(), QStringLiteral("Página 1 de 3"));
        if (!QFile::exists(karvo::test::screenshotPath(QStringLiteral("preview_window.png"))))
            preview.grab().save(karvo::test::screenshotPath(QStringLiteral("preview_window.png")));
        preview.B_Sair->click();
    });
    preview.Execute(paged.report);
    QCOMPARE(seenOnOpen, 3);
    QCOMPARE(seenAfterRefocus, 1);

    // A second showing generates again, once.
    karvo::test::whenModal([&](QWidget *) {
        QTRY_COMPARE(paged.generations, 2);
        QTRY_COMPARE(preview.ppViewer1->pageCount(), 3);
        preview.Sair1->trigger();
    });
    preview.Execute(paged.report);
    QCOMPARE(paged.generations, 2);
    QVERIFY(karvo::test::visibleWindows().isEmpty());
}

void PreviewTest::pageBoxAndKeys()
{
    PagedReport paged(4);
    TF_Preview preview;
    karvo::test::whenModal([&](QWidget *) {
        QTRY_COMPARE(preview.ppViewer1->pageCount(), 4);
        QScrollBar *v = preview.ppViewer1->verticalScrollBar();
        QVERIFY2(v->maximum() > 0, "zoomed to the page's width, the page is taller than the view");

        // A typed page and Enter; the box shows the viewer's page.
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, QStringLiteral("3"));
        press(preview, Qt::Key_Return);
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 3);
        QCOMPARE(preview.NumEdit1->Value(), 3.0);
        // A page beyond the last shows the last.
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, QStringLiteral("9"));
        press(preview, Qt::Key_Return);
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 4);
        QCOMPARE(preview.NumEdit1->Value(), 4.0);
        // Past the last again while on the last, and 0 on the first: the page stays, and the
        // box shows it again.
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, QStringLiteral("12"));
        press(preview, Qt::Key_Return);
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 4);
        QCOMPARE(preview.NumEdit1->Value(), 4.0);
        press(preview, Qt::Key_Home, Qt::ControlModifier);
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, QStringLiteral("0"));
        press(preview, Qt::Key_Return);
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 1);
        QCOMPARE(preview.NumEdit1->Value(), 1.0);

        press(preview, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 1);
        press(preview, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 4);
        press(preview, Qt::Key_End);
        QCOMPARE(v->value(), v->maximum());
        press(preview, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 4);
        QCOMPARE(v->value(), 0);

        // Page Down scrolls by ten lines, then at the bottom turns to the top of the next page.
        press(preview, Qt::Key_Home, Qt::ControlModifier);
        press(preview, Qt::Key_PageDown);
        QCOMPARE(v->value(), std::min(v->maximum(), 10 * v->singleStep()));
        int presses = 0;
        while (v->value() < v->maximum() && presses++ < 100)
            press(preview, Qt::Key_PageDown);
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 1);
        press(preview, Qt::Key_PageDown);
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 2);
        QCOMPARE(v->value(), 0);
        QCOMPARE(preview.NumEdit1->Value(), 2.0);
        // Page Up at the top shows the bottom of the previous page.
        press(preview, Qt::Key_PageUp);
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 1);
        QCOMPARE(v->value(), v->maximum());

        // The buttons.
        preview.SpeedButton6->click();
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 4);
        preview.SpeedButton4->click();
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 3);
        preview.SpeedButton3->click();
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 1);
        preview.SpeedButton5->click();
        QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 2);
        QCOMPARE(preview.NumEdit1->Value(), 2.0);
        preview.B_Sair->click();
    });
    preview.Execute(paged.report);
    QCOMPARE(paged.generations, 1);
}

void PreviewTest::normalSizeIsHundredPercent()
{
    PagedReport paged(1);
    TF_Preview preview;
    karvo::test::whenModal([&](QWidget *) {
        QTRY_COMPARE(preview.ppViewer1->pageCount(), 1);
        QCOMPARE(preview.ZoomComboBox1->currentIndex(), 0);
        QCOMPARE(int(preview.ppViewer1->zoom().mode), int(ZoomMode::PageWidth));
        const auto scaleOf = [&](const QString &item) {
            preview.ZoomComboBox1->setCurrentIndex(preview.ZoomComboBox1->findData(item));
            return preview.ppViewer1->pixelsPerMm();
        };
        const double normal = scaleOf(QStringLiteral("Tamanho Normal"));
        QCOMPARE(scaleOf(QStringLiteral("100%")), normal);
        QCOMPARE(scaleOf(QStringLiteral("50%")), normal / 2);
        QCOMPARE(scaleOf(QStringLiteral("150%")), normal * 1.5);
        const double whole = scaleOf(QStringLiteral("Página Inteira"));
        const double width = scaleOf(QStringLiteral("Largura da Página"));
        QVERIFY2(whole < width, "the whole page is smaller than the page's width on a wide screen");
        // The change gives the focus back to the page box.
        QVERIFY(preview.NumEdit1->hasFocus());
        preview.B_Sair->click();
    });
    preview.Execute(paged.report);
}

void PreviewTest::menuShortcuts()
{
    PagedReport paged(2);
    TF_Preview preview;
    karvo::test::whenModal([&](QWidget *) {
        QTRY_COMPARE(preview.ppViewer1->pageCount(), 2);
        QCOMPARE(preview.Imprime1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(preview.Irparapgina1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        QCOMPARE(preview.Zoom1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(preview.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
        QTest::keyClick(preview.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(preview.ZoomComboBox1->hasFocus());
        QTest::keyClick(preview.windowHandle(), Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(preview.NumEdit1->hasFocus());
        QTest::keyClick(preview.windowHandle(), Qt::Key_Escape);
    });
    preview.Execute(paged.report);
    QVERIFY(!preview.isVisible());
    QCOMPARE(paged.generations, 1);
}

// Ctrl+P prints through the print dialog, which proposes Report.pdf in the documents folder.
void PreviewTest::printsThroughTheDialog()
{
    PagedReport paged(3);
    const QString pdf = karvo::test::pdfPath(QStringLiteral("preview_print.pdf"));
    QFile::remove(pdf);
    QString proposed;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    setPrintDialog([&](QPrinter &printer, QWidget *) {
        proposed = printer.outputFileName();
        format = printer.outputFormat();
        printer.setOutputFileName(pdf);
        return true;
    });
    TF_Preview preview;
    karvo::test::whenModal([&](QWidget *) {
        QTRY_COMPARE(preview.ppViewer1->pageCount(), 3);
        QTest::keyClick(preview.windowHandle(), Qt::Key_P, Qt::ControlModifier);
        preview.B_Sair->click();
    });
    preview.Execute(paged.report);
    setPrintDialog(nullptr);
    QCOMPARE(proposed, proposedPdfPath());
    QVERIFY(proposed.endsWith(QStringLiteral("/Report.pdf")));
    QCOMPARE(format, QPrinter::PdfFormat);
    QCOMPARE(karvo::test::pdfPageCount(pdf), 3);
    QVERIFY(karvo::test::inOrder(karvo::test::pdfText(pdf),
                                 {QStringLiteral("Linha 1"), QStringLiteral("Linha 2"), QStringLiteral("Linha 3")}));
    QCOMPARE(paged.generations, 1);
}

// A print the file cannot take says so, and the preview stays open.
void PreviewTest::failedPrintSaysSo()
{
    const QString unwritable = QStringLiteral("/nonexistent-karvo-folder/sub/Report.pdf");
    PagedReport paged(2);
    karvo::test::MessageLog messages;
    setPrintDialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(unwritable);
        return true;
    });
    TF_Preview preview;
    bool stillOpen = false;
    karvo::test::whenModal([&](QWidget *) {
        QTRY_COMPARE(preview.ppViewer1->pageCount(), 2);
        preview.B_Imprime->click();
        stillOpen = preview.isVisible();
        preview.B_Sair->click();
    });
    preview.Execute(paged.report);
    setPrintDialog(nullptr);
    QVERIFY(stillOpen);
    QCOMPARE(messages.texts(),
             QStringList({QStringLiteral("Não foi possível gravar o arquivo %1. O relatório não foi impresso.").arg(unwritable)}));
    QVERIFY(!QFile::exists(unwritable));

    // The same straight onto a PDF writer.
    QPdfWriter writer(unwritable);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, printDocument(paged.report.generate(), writer));
}

void PreviewTest::proposedPrinter_data()
{
    QTest::addColumn<QString>("defaultPrinter");
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<QString>("proposed");

    QTest::newRow("no printer: a PDF file") << QString() << QStringList() << QString();
    QTest::newRow("the default printer") << "Financeiro" << QStringList{"Compras", "Financeiro"} << "Financeiro";
    QTest::newRow("printers but no default: the first") << QString() << QStringList{"Compras", "Financeiro"} << "Compras";
    QTest::newRow("a default that is gone: the first") << "Antiga" << QStringList{"Compras"} << "Compras";
}

void PreviewTest::proposedPrinter()
{
    QFETCH(QString, defaultPrinter);
    QFETCH(QStringList, printers);
    QFETCH(QString, proposed);
    QCOMPARE(karvo::report::proposedPrinter(defaultPrinter, printers), proposed);
}

// The PDF file is proposed in a folder that exists: Documents, else the home folder.
void PreviewTest::proposedFolderExists()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray keptHome = qgetenv("HOME");
    const QByteArray keptConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    const QString withoutDocuments = proposedPdfPath();
    QDir(home.path()).mkdir(QStringLiteral("Documents"));
    const QString withDocuments = proposedPdfPath();
    qputenv("HOME", keptHome);
    if (!keptConfig.isNull())
        qputenv("XDG_CONFIG_HOME", keptConfig);
    QCOMPARE(withoutDocuments, home.filePath(QStringLiteral("Report.pdf")));
    QCOMPARE(withDocuments, home.filePath(QStringLiteral("Documents/Report.pdf")));
}

namespace {

// A listing of ROWS rows of 4 ms each, whatever the machine (54 rows a page), over a grid whose
// row 7 is current; counts the rows laid out and the grid's moves.
struct SlowListing {
    karvo::db::Query data{QStringLiteral("Data_Base")};
    QTableView grid;
    TF_Listagem5 listing;
    int rowsLaidOut = 0;
    std::unique_ptr<QSignalSpy> walked;

    explicit SlowListing(int rows)
    {
        karvo::test::fillRows(rows);
        karvo::test::openRows(data);
        auto *model = new karvo::db::DataSetModel(&data, &grid);
        QList<karvo::db::GridColumn> columns;
        for (const char *field : {"N", "TEXTO", "VALOR"}) {
            karvo::db::GridColumn column;
            column.field = QString::fromLatin1(field);
            column.title = column.field;
            columns << column;
        }
        model->setColumns(columns);
        grid.setModel(model);
        grid.setCurrentIndex(model->index(7, 1));
        data.moveTo(7);
        walked = std::make_unique<QSignalSpy>(model, &karvo::db::DataSetModel::currentRowChanged);
        listing.CriaRelatorio(karvo::report::GridTableView{&grid});
        listing.DetailBand1->beforePrint = [this] {
            QThread::msleep(4);
            ++rowsLaidOut;
        };
    }
};

}  // namespace

// A long listing shows its first page before the rest are laid out, the count growing; the keys
// go on answering; a page asked for before it is made shows when it comes, the last once they
// are all made; a print asked for while they come has every page.
void PreviewTest::firstPageWhileTheRestCome()
{
    SlowListing slow(600);  // 12 pages, 2.4 s
    const QString pdf = karvo::test::pdfPath(QStringLiteral("preview_while_pages_come.pdf"));
    QFile::remove(pdf);
    int dialogs = 0;
    setPrintDialog([&](QPrinter &printer, QWidget *) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    TF_Preview preview;
    QStringList statuses;
    QObject::connect(preview.ppViewer1, &PageViewer::OnStatusChange, [&] { statuses << preview.L_Status->text(); });
    karvo::test::whenModal([&](QWidget *) {
        PageViewer &viewer = *preview.ppViewer1;
        QTRY_VERIFY(viewer.pageCount() >= 1);
        QVERIFY2(slow.rowsLaidOut < 300, qPrintable(QString::number(slow.rowsLaidOut)));
        QVERIFY(!viewer.pagesComplete());
        QVERIFY(!viewer.property("pagesComplete").toBool());
        QCOMPARE(viewer.AbsolutePageNo(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^Página 1 de \\d+…$")).match(preview.L_Status->text()).hasMatch(),
                 qPrintable(preview.L_Status->text()));
        // Between two slices the grid's cursor is on its row.
        QCOMPARE(slow.data.currentRow(), 7);
        QTRY_VERIFY(preview.NumEdit1->hasFocus());
        preview.grab().save(karvo::test::screenshotPath(QStringLiteral("preview_pages_coming.png")));

        // Page Down scrolls the page shown; Ctrl+End waits for the last page, Ctrl+Home drops the wait.
        QScrollBar *v = viewer.verticalScrollBar();
        press(preview, Qt::Key_PageDown);
        QCOMPARE(v->value(), std::min(v->maximum(), 10 * v->singleStep()));
        press(preview, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(viewer.waitingForPage());
        QCOMPARE(viewer.AbsolutePageNo(), 1);
        press(preview, Qt::Key_Home, Qt::ControlModifier);
        QVERIFY(!viewer.waitingForPage());
        QVERIFY(preview.NumEdit1->hasFocus());

        // A typed page not made yet: the box keeps it, the page shows when it comes.
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, QStringLiteral("5"));
        press(preview, Qt::Key_Return);
        QCOMPARE(preview.NumEdit1->Value(), 5.0);
        QTRY_COMPARE_WITH_TIMEOUT(viewer.AbsolutePageNo(), 5, 30000);
        QCOMPARE(preview.NumEdit1->Value(), 5.0);

        // Printed while pages come: it waits for them all.
        QVERIFY(!viewer.pagesComplete());
        preview.B_Imprime->click();
        QVERIFY(viewer.pagesComplete());
        QCOMPARE(viewer.pageCount(), 12);
        QCOMPARE(slow.rowsLaidOut, 600);
        QCOMPARE(preview.L_Status->text(), QStringLiteral("Página 5 de 12"));
        press(preview, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(viewer.AbsolutePageNo(), 12);
        QTest::keyClick(preview.windowHandle(), Qt::Key_Escape);
    });
    preview.Execute(slow.listing.QuickRep);
    setPrintDialog(nullptr);
    QCOMPARE(dialogs, 1);
    QCOMPARE(karvo::test::pdfPageCount(pdf), 12);
    QVERIFY(karvo::test::inOrder(karvo::test::pdfText(pdf), {QStringLiteral("Linha 1"), QStringLiteral("Linha 300"),
                                                             QStringLiteral("Linha 600")}));
    // The count grew while the pages came, and was told final once.
    QVERIFY2(statuses.filter(QStringLiteral("…")).size() >= 3, qPrintable(statuses.join(QLatin1Char('|'))));
    QCOMPARE(statuses.filter(QStringLiteral(" de 12")).filter(QStringLiteral("…")).size(), 0);
    QCOMPARE(slow.data.currentRow(), 7);
    QCOMPARE(slow.grid.currentIndex().row(), 7);
    QCOMPARE(slow.walked->size(), 0);
    QVERIFY(karvo::test::visibleWindows().isEmpty());
}

// Pages an error stopped are not the report: the error shows, the pages made stay on screen with
// their count open, and a print lays the report out again, which shows the error again and
// prints nothing.
void PreviewTest::failedPagesAreNotPrinted()
{
    SlowListing failing(200);
    failing.listing.DetailBand1->beforePrint = [&] {
        if (failing.data.field(QStringLiteral("N")).asInteger() == 120)
            throw std::runtime_error("Falha na linha 120");
        ++failing.rowsLaidOut;
    };
    karvo::test::MessageLog messages;
    int dialogs = 0;
    setPrintDialog([&](QPrinter &, QWidget *) {
        ++dialogs;
        return true;
    });
    TF_Preview preview;
    QString status;
    int pages = 0;
    bool complete = true;
    int messagesAfterPrint = 0;
    karvo::test::whenModal([&](QWidget *) {
        QTRY_COMPARE(messages.texts().size(), 1);
        pages = preview.ppViewer1->pageCount();
        complete = preview.ppViewer1->pagesComplete();
        status = preview.L_Status->text();
        preview.B_Imprime->click();
        messagesAfterPrint = messages.texts().size();
        preview.B_Sair->click();
    });
    preview.Execute(failing.listing.QuickRep);
    setPrintDialog(nullptr);
    QCOMPARE(pages, 2);  // 54 rows a page: rows 1 to 108, the third page never finished
    QVERIFY(!complete);
    QCOMPARE(status, QStringLiteral("Página 1 de 2…"));
    QCOMPARE(messagesAfterPrint, 2);
    QCOMPARE(dialogs, 0);
    for (const QString &text : messages.texts())
        QVERIFY2(text.contains(QStringLiteral("Falha na linha 120")), qPrintable(text));
    QCOMPARE(failing.rowsLaidOut, 2 * 119);
    QCOMPARE(failing.data.currentRow(), 7);
    QVERIFY(karvo::test::visibleWindows().isEmpty());
}

void PreviewTest::printWaitsForThePages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");  // title, rows of the label, cancel button

    QTest::newRow("Portuguese") << 1 << QStringList{"Gerando o relatório", "linhas", "Cancelar"};
    QTest::newRow("Spanish") << 2 << QStringList{"Generando el informe", "líneas", "Cancelar"};
    QTest::newRow("English") << 3 << QStringList{"Generating the report", "rows", "Cancel"};
}

// A print asked for while the pages come waits for them, its progress shown after half a second;
// "Cancelar" stops the wait (no print) and the pages go on coming. Closing the preview while they
// come stops them, the grid where it was, its cursor never seen walking.
void PreviewTest::printWaitsForThePages()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);

    LanguageDispatcher dispatcher;
    // A user of that language, in the locale of that language.
    const karvo::test::LocaleScope locale(language);
    QVERIFY(locale.inForce());
    dispatcher.setActiveLanguage(language);
    SlowListing slow(600);
    int dialogs = 0;
    setPrintDialog([&](QPrinter &, QWidget *) {
        ++dialogs;
        return false;
    });

    QStringList seen;
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<QProgressDialog *>(window);
            if (!progress || !progress->isVisible() || shownAfter >= 0)
                continue;
            shownAfter = clock.elapsed();
            QTest::qWait(100);
            auto *cancel = progress->findChild<QPushButton *>();
            seen << progress->windowTitle() << progress->labelText() << (cancel ? cancel->text() : QString());
            progress->grab().save(karvo::test::screenshotPath(QStringLiteral("report_progress_%1.png").arg(language)));
            if (cancel)
                QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    TF_Preview preview;
    bool printed = true;
    bool completeAfterCancel = true;
    int rowsAtClose = 0;
    karvo::test::whenModal([&](QWidget *) {
        QTRY_VERIFY(preview.ppViewer1->pageCount() >= 1);
        clock.start();
        watch.start();
        printed = preview.ppViewer1->Print();
        watch.stop();
        completeAfterCancel = preview.ppViewer1->pagesComplete();
        // The pages go on coming after the wait was stopped.
        const int rowsAtCancel = slow.rowsLaidOut;
        QTRY_VERIFY(slow.rowsLaidOut > rowsAtCancel);
        QVERIFY(!preview.ppViewer1->pagesComplete());
        rowsAtClose = slow.rowsLaidOut;
        QTest::keyClick(preview.windowHandle(), Qt::Key_Escape);
    });
    preview.Execute(slow.listing.QuickRep);
    const int rowsClosed = slow.rowsLaidOut;
    QTest::qWait(200);
    setPrintDialog(nullptr);
    dispatcher.setActiveLanguage(1);

    QVERIFY(!printed);
    QCOMPARE(dialogs, 0);
    QVERIFY(!completeAfterCancel);
    QVERIFY2(shownAfter >= 400, qPrintable(QString::number(shownAfter)));
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.at(0), texts.at(0));
    QVERIFY2(seen.at(1).contains(texts.at(1)) && seen.at(1).contains(QStringLiteral("600")), qPrintable(seen.at(1)));
    QCOMPARE(seen.at(2), texts.at(2));
    // Closed while the pages came: no row laid out after.
    QVERIFY(rowsClosed < 600);
    QVERIFY(rowsClosed - rowsAtClose <= 10);
    QCOMPARE(slow.rowsLaidOut, rowsClosed);
    QVERIFY(karvo::test::visibleWindows().isEmpty());
    QCOMPARE(slow.data.currentRow(), 7);
    QCOMPARE(slow.grid.currentIndex().row(), 7);
    QCOMPARE(slow.walked->size(), 0);
}

void PreviewTest::languages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");  // title, print button, first zoom item, status, listing's page label

    QTest::newRow("Portuguese") << 1
                                << QStringList{"Visualização", "&Imprime", "Largura da Página", "Página 1 de 2", "Página:"};
    QTest::newRow("Spanish") << 2
                             << QStringList{"Visualización", "&Imprime", "Ancho de la Página", "Página 1 de 2", "Página:"};
    QTest::newRow("English") << 3 << QStringList{"Preview", "&Print", "Page Width", "Page 1 of 2", "Page:"};
}

void PreviewTest::languages()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);

    LanguageDispatcher dispatcher;
    // A user of that language, in the locale of that language.
    const karvo::test::LocaleScope locale(language);
    QVERIFY(locale.inForce());
    dispatcher.setActiveLanguage(language);
    PagedReport paged(2);
    TF_Preview preview;
    QStringList seen;
    karvo::test::whenModal([&](QWidget *) {
        QTRY_COMPARE(preview.ppViewer1->pageCount(), 2);
        seen << preview.windowTitle() << preview.B_Imprime->text() << preview.ZoomComboBox1->itemText(0)
             << preview.L_Status->text();
        // The zoom rule reads the item, whatever the language shows.
        preview.ZoomComboBox1->setCurrentIndex(1);
        QCOMPARE(int(preview.ppViewer1->zoom().mode), int(ZoomMode::WholePage));
        preview.grab().save(karvo::test::screenshotPath(QStringLiteral("preview_language_%1.png").arg(language)));
        preview.B_Sair->click();
    });
    preview.Execute(paged.report);
    TF_Listagem5 listing;
    seen << listing.QRLabel6->caption;
    dispatcher.setActiveLanguage(1);
    QCOMPARE(seen, texts);
}
