// Printing where the machine has printers: a print server of this test's own (scripts/private_cups.sh,
// two queues, the second one the default) stands for the company's. "Imprime" in the preview
// proposes the default printer, not a PDF file, and the pages reach that printer's queue.
#include "report/pdf_reader.h"
#include "report/report_fixture.h"
#include "support/test_database.h"
#include "support/window_test_support.h"

#include "db/query.h"
#include "report/page_output.h"
#include "report/page_viewer.h"
#include "report/report.h"
#include "report/u_preview.h"
#include "session/date_format.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace karvo;
using namespace karvo::report;

namespace {

QTemporaryDir *printServer = nullptr;

bool printServerCommand(const QString &command, const QString &folder)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral(KARVO_PRIVATE_CUPS), {command, folder});
    return script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

}  // namespace

class PrinterTest : public QObject {
    Q_OBJECT

private slots:
    void printsOnTheDefaultPrinter();
};

void PrinterTest::printsOnTheDefaultPrinter()
{
    QCOMPARE(QPrinterInfo::availablePrinterNames(), QStringList({QStringLiteral("karvo_another"), QStringLiteral("karvo_test")}));
    QCOMPARE(QPrinterInfo::defaultPrinterName(), QStringLiteral("karvo_test"));

    karvo::test::fillRows(3);
    db::Query data(QStringLiteral("Data_Base"));
    karvo::test::openRows(data);
    Report report;
    report.dataSet = &data;
    Band &detail = report.addBand(BandKind::Detail, 250);
    Element &text = detail.add(ElementKind::DataText);
    text.dataField = QStringLiteral("TEXTO");
    text.rect = QRectF(10, 10, 100, 0);
    text.fontPoints = 24;

    QString proposedPrinter, proposedFile;
    QPrinter::OutputFormat proposedFormat = QPrinter::PdfFormat;
    setPrintDialog([&](QPrinter &printer, QWidget *) {
        proposedPrinter = printer.printerName();
        proposedFormat = printer.outputFormat();
        proposedFile = printer.outputFileName();
        return true;  // the user presses OK on what is proposed
    });
    TF_Preview preview;
    karvo::test::whenModal([&](QWidget *) {
        QTRY_COMPARE(preview.ppViewer1->pageCount(), 3);
        preview.B_Imprime->click();
        preview.B_Sair->click();
    });
    preview.Execute(report);
    setPrintDialog(nullptr);

    QCOMPARE(proposedPrinter, QStringLiteral("karvo_test"));
    QCOMPARE(proposedFormat, QPrinter::NativeFormat);
    QVERIFY2(proposedFile.isEmpty(), qPrintable(proposedFile));

    // The job reaches the default queue, whole, and no other.
    const QDir out(printServer->filePath(QStringLiteral("out")));
    QTRY_VERIFY_WITH_TIMEOUT(!out.entryList({QStringLiteral("*.prn")}).isEmpty(), 30000);
    const QStringList jobs = out.entryList({QStringLiteral("*.prn")});
    QCOMPARE(jobs.size(), 1);
    const QString job = out.filePath(jobs.first());
    QCOMPARE(karvo::test::pdfPageCount(job), 3);
    QVERIFY(karvo::test::inOrder(karvo::test::pdfText(job),
                                 {QStringLiteral("Linha 1"), QStringLiteral("Linha 2"), QStringLiteral("Linha 3")}));
    QVERIFY(QDir(printServer->filePath(QStringLiteral("other"))).entryList(QDir::Files).isEmpty());
}

int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    karvo::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    karvo::test::DemoSession session(QStringLiteral("printer"), QString::fromLatin1(karvo::test::kDemoLogin));
    karvo::test::createRowsTable(session.admin());
    // The print server before the print support first looks for printers, which reads CUPS_SERVER.
    QTemporaryDir folder;
    printServer = &folder;
    if (!printServerCommand(QStringLiteral("start"), folder.path())) {
        printServerCommand(QStringLiteral("stop"), folder.path());
        std::fprintf(stderr, "the private print server did not start (it needs root and cups-daemon)\n");
        return 1;
    }
    qputenv("CUPS_SERVER", folder.filePath(QStringLiteral("cups.sock")).toLocal8Bit());
    PrinterTest test;
    const int failures = QTest::qExec(&test, argc, argv);
    printServerCommand(QStringLiteral("stop"), folder.path());
    return failures == 0 ? 0 : 1;
}

#include "tst_printer.moc"
