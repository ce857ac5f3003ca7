// The budget item report of a line with 5,000 items, from its statement to the last page of a
// PDF file, against the same pages drawn straight onto a QPdfWriter with QPainter from the same
// statement (item_report_floor.h), side by side in one run. See README.md.
//
// Usage: bench_item_report [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the
// database loaded with bench/item_report_items.sql, default karvo_bench_report)
#include "bench_session.h"
#include "item_report_floor.h"
#include "budget/rb_relatorio.h"
#include "statements/distribution_statements.h"
#include "db/database.h"
#include "db/query.h"
#include "report/page_output.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QPdfWriter>
#include <QTextStream>

#include <algorithm>

using namespace karvo::bench;

namespace {

// Where the report's time goes, in milliseconds.
struct Steps {
    double statement = 0;  // the items statement opened with the line's binds
    double pages = 0;      // the pages generated and recorded
    double replay = 0;     // the pages replayed onto the PDF file
    double total() const { return statement + pages + replay; }
};

// The report's own path: statement, generation of the pages, replay onto the PDF.
int reportToPdf(karvo::db::Query &items, karvo::budget::BudgetItemReport &report, const QString &path,
                Steps *steps = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    openReportItems(items);
    const double opened = elapsedMs(timer.nsecsElapsed());
    const karvo::report::Document document = report.RB_Relatorio.generate();
    const double generated = elapsedMs(timer.nsecsElapsed());
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        karvo::report::printDocument(document, writer);
    }
    const double written = elapsedMs(timer.nsecsElapsed());
    if (steps)
        *steps = {opened, generated - opened, written - generated};
    return document.pageCount();
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTextStream out(stdout);
    try {
        // The session set up as the host sets up its own (role, national-language settings,
        // company 1).
        const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench_report"));
        karvo::db::Database database(QStringLiteral("Data_Base"));
        openBenchSession(database, databaseName);

        karvo::db::Query items(QStringLiteral("Data_Base"));
        items.setSqlLines(karvo::budget::reportItemsStatement());
        karvo::budget::BudgetItemReport report(&items);
        report.ppLabel12->caption = QStringLiteral("Objeto de Custo:  0001100 - Diretoria Administrativa");
        report.ppLabel14->caption = QStringLiteral("Administração de pessoal");
        const ReportHeader header{report.ppLabel12->caption, report.ppLabel14->caption};

        const QString reportPdf = QDir::temp().filePath(QStringLiteral("karvo_bench_report.pdf"));
        const QString floorPdf = QDir::temp().filePath(QStringLiteral("karvo_bench_floor.pdf"));
        openReportItems(items);
        if (items.recordCountReadingAll() != kReportItems) {
            out << "the line has " << items.recordCountReadingAll() << " items: load bench/item_report_items.sql into "
                << databaseName << "\n";
            return 1;
        }
        // Once each first: fonts, the statement's preparation, the server's caches.
        const int reportPages = reportToPdf(items, report, reportPdf);
        const int floorPages = straightReportToPdf(items, header, floorPdf);

        const QString loadBefore = loadAverage();
        QList<double> reportMs, floorMs, statementMs, pagesMs, replayMs, floorStatementMs, floorDrawnMs;
        const auto runReport = [&] {
            Steps steps;
            reportToPdf(items, report, reportPdf, &steps);
            reportMs << steps.total();
            statementMs << steps.statement;
            pagesMs << steps.pages;
            replayMs << steps.replay;
        };
        const auto runFloor = [&] {
            FloorTimes times;
            straightReportToPdf(items, header, floorPdf, &times);
            floorMs << times.statement + times.drawn;
            floorStatementMs << times.statement;
            floorDrawnMs << times.drawn;
        };
        // Side by side, each going first every other round.
        for (int round = 0; round < rounds; ++round) {
            if (round % 2 == 0) {
                runReport();
                runFloor();
            } else {
                runFloor();
                runReport();
            }
        }
        const QString loadAfter = loadAverage();
        QList<double> ratios, drawnRatios;  // round by round
        for (int i = 0; i < rounds; ++i) {
            ratios << reportMs[i] / floorMs[i];
            drawnRatios << (pagesMs[i] + replayMs[i]) / floorDrawnMs[i];
        }
        const double r = median(reportMs);
        const double f = median(floorMs);
        out << "budget item report, " << kReportItems << " items, median of " << rounds
            << " rounds (spread min-max); load average " << loadBefore << " before, " << loadAfter << " after\n";
        out << QStringLiteral("  floor: the same pages straight onto QPdfWriter  %1 ms (%2)  %3 pages\n")
                   .arg(f, 7, 'f', 1)
                   .arg(spread(floorMs))
                   .arg(floorPages);
        out << QStringLiteral("    statement %1 ms, rows read, formatted and drawn %2 ms\n")
                   .arg(median(floorStatementMs), 0, 'f', 1)
                   .arg(median(floorDrawnMs), 0, 'f', 1);
        out << QStringLiteral("  report, statement to last page                 %1 ms (%2)  %3 pages  ratio %4 (%5)\n")
                   .arg(r, 7, 'f', 1)
                   .arg(spread(reportMs))
                   .arg(reportPages)
                   .arg(median(ratios), 0, 'f', 2)
                   .arg(spread(ratios, 2));
        out << QStringLiteral("    statement %1 ms, pages recorded %2 ms, replay onto the PDF %3 ms\n")
                   .arg(median(statementMs), 0, 'f', 1)
                   .arg(median(pagesMs), 0, 'f', 1)
                   .arg(median(replayMs), 0, 'f', 1);
        out << QStringLiteral("  the statement aside (pages recorded and replayed / rows drawn): ratio %1 (%2)\n")
                   .arg(median(drawnRatios), 0, 'f', 2)
                   .arg(spread(drawnRatios, 2));
    } catch (const std::exception &error) {
        out << "bench_item_report: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
