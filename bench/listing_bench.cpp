// The generic listing of the 20,000-line budget, built from a grid with the budget item window's
// columns, in process: the time to the first page made and painted, to every page made, to the
// whole PDF file, and the memory it takes,
// against the same strings drawn straight onto a QPdfWriter, side by side in one run. See
// README.md.
//
// Usage: bench_listing [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the database
// loaded with database/volume.sql, default karvo_bench)
#include "bench_session.h"
#include "listing_floor.h"
#include "db/database.h"
#include "db/dataset_model.h"
#include "db/query.h"
#include "report/page_output.h"
#include "report/report_text.h"
#include "report/u_listagem5.h"
#include "statements/budget_statements.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTableView>
#include <QTextStream>

#include <algorithm>

using karvo::report::BandKind;

namespace {

constexpr double kVolumeBudget = 900001;  // database/volume.sql: the budget with 20,000 lines

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Resident memory now and at its peak, in MiB, from the kernel's account of this process.
double statusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Starts the kernel's peak count (VmHWM) again from the present resident size, so that the next
// reading is the peak of what follows alone.
void resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTextStream out(stdout);
    try {
        const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench"));
        const double startMiB = statusMiB("VmRSS:");
        karvo::db::Database database(QStringLiteral("Data_Base"));
        karvo::bench::openBenchSession(database, databaseName);

        // The budget item window's list and grid columns (titles, widths, amounts as it shows them).
        karvo::db::Query list(QStringLiteral("Data_Base"));
        list.setSqlLines(karvo::budget::budgetListStatement());
        list.setParamNumber(QStringLiteral("ID_ORCAMENTO"), kVolumeBudget);
        list.open();
        karvo::db::DataSetModel model(&list);
        const QList<karvo::db::GridColumn> columns = karvo::bench::budgetListColumns();
        model.setColumns(columns);
        QTableView grid;
        grid.setModel(&model);
        for (int column = 0; column < columns.size(); ++column)
            grid.setColumnWidth(column, columns.at(column).width);
        const int rows = model.rowCount();
        if (rows < 20000) {
            out << "the list has " << rows << " lines: load database/volume.sql into " << databaseName << "\n";
            return 1;
        }
        const double listMiB = statusMiB("VmRSS:");

        karvo::TF_Listagem5 listing;
        listing.CriaRelatorio(karvo::report::DataGrid{&grid});
        karvo::report::Report &report = listing.QuickRep;

        // The cells' texts as the listing prints them, for the floor (kept apart from the run's
        // memory figures: read after them).
        const QString reportPdf = QDir::temp().filePath(QStringLiteral("karvo_bench_listing.pdf"));
        const QString stringsPdf = QDir::temp().filePath(QStringLiteral("karvo_bench_listing_strings.pdf"));

        QList<double> firstMs, generateMs, pdfMs, floorMs;
        double generatedMiB = 0, pdfMiB = 0, reportPeakMiB = 0, pictureMiB = 0;
        int pages = 0, floorPages = 0;
        QList<QStringList> texts;
        for (int round = 0; round <= rounds; ++round) {
            if (round == 1)
                resetPeak();
            QElapsedTimer timer;
            timer.start();
            // The first page as the preview shows it, maximised and zoomed to the whole page, as
            // soon as it is made; then the rest.
            karvo::report::Generation run(report);
            run.advance(QDeadlineTimer::Forever, 1);
            QImage shown(QSize(760, 1075), QImage::Format_ARGB32_Premultiplied);
            shown.fill(Qt::white);
            {
                QPainter painter(&shown);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::TextAntialiasing);
                karvo::report::paintPage(painter, run.document(), 0, QRectF(QPointF(0, 0), QSizeF(shown.size())));
            }
            const double first = timer.nsecsElapsed() / 1e6;
            run.advance(QDeadlineTimer::Forever);
            karvo::report::Document document = run.takeDocument();
            const double generated = timer.nsecsElapsed() / 1e6;
            if (round == 1) {
                generatedMiB = statusMiB("VmRSS:");
                qint64 bytes = 0;
                for (const karvo::report::PageRecord &page : document.pages)
                    bytes += page.bytes();
                pictureMiB = bytes / 1048576.0;
            }
            timer.restart();
            {
                QPdfWriter writer(reportPdf);
                writer.setResolution(1200);
                karvo::report::printDocument(document, writer);
            }
            const double pdf = timer.nsecsElapsed() / 1e6;
            if (round == 1) {
                pdfMiB = statusMiB("VmRSS:");
                reportPeakMiB = statusMiB("VmHWM:");
            }
            pages = document.pageCount();
            document = karvo::report::Document();
            if (texts.isEmpty())
                texts = karvo::bench::listingTexts(report);
            timer.restart();
            floorPages = karvo::bench::stringsToPdf(texts, report, (rows + pages - 1) / pages, stringsPdf);
            const double floor = timer.nsecsElapsed() / 1e6;
            if (round == 0)
                continue;  // fonts, caches
            generateMs << generated;
            firstMs << first;
            pdfMs << generated + pdf;
            floorMs << floor;
        }
        // Over every round, the floor's texts and PDFs included.
        const double runPeakMiB = statusMiB("VmHWM:");
        out << "generic listing of the budget item grid, " << rows << " lines, "
            << report.band(BandKind::Detail)->elements().size() << " columns, median of " << rounds << " rounds\n";
        out << QStringLiteral("  pages generated and recorded       %1 ms  %2 pages\n").arg(median(generateMs), 7, 'f', 1).arg(pages);
        out << QStringLiteral("  to the first page made and painted %1 ms\n").arg(median(firstMs), 7, 'f', 1);
        out << QStringLiteral("  to the whole PDF (1200 dpi)        %1 ms\n").arg(median(pdfMs), 7, 'f', 1);
        out << QStringLiteral("  floor: strings straight onto PDF   %1 ms  %2 pages  ratio whole PDF/floor %3\n")
                   .arg(median(floorMs), 7, 'f', 1)
                   .arg(floorPages)
                   .arg(median(pdfMs) / median(floorMs), 0, 'f', 2);
        out << QStringLiteral("  resident memory: start %1 MiB, list open %2 MiB, pages generated %3 MiB, after the PDF %4 MiB,"
                              " peak while one report is made, shown and printed %5 MiB, peak over the run %6 MiB;"
                              " the page records hold %7 MiB\n")
                   .arg(startMiB, 0, 'f', 1)
                   .arg(listMiB, 0, 'f', 1)
                   .arg(generatedMiB, 0, 'f', 1)
                   .arg(pdfMiB, 0, 'f', 1)
                   .arg(reportPeakMiB, 0, 'f', 1)
                   .arg(runPeakMiB, 0, 'f', 1)
                   .arg(pictureMiB, 0, 'f', 1);
    } catch (const std::exception &error) {
        out << "bench_listing: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
