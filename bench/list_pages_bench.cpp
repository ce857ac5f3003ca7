// The budget list read in pages as the budget item window reads it: the time to the first screen
// (the first page open and its rows read), to every row as the grid scrolls to the end (a page at
// a time, each twice the rows read so far), and to every row at once after the first page (what
// the listing and the export do), with the peak resident memory of the process. See README.md.
//
// Usage: bench_list_pages [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the database
// loaded with database/volume.sql, default karvo_bench; KARVO_BENCH_LINES its lines)
#include "db/database.h"
#include "db/dialect/dialect.h"
#include "db/query.h"
#include "statements/budget_statements.h"
#include "bench_session.h"
#include "psql_coprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace karvo::bench;

constexpr double kVolumeBudget = 900001;  // database/volume.sql
constexpr int kPageRows = 100;            // the window's first page
constexpr int kScreenRows = 30;           // a maximised grid's lines

double readRows(karvo::db::Query &list, int from, int to)
{
    double sum = 0;
    for (int row = from; row < to; ++row)
        for (int field = 0; field < list.fieldCount(); ++field)
            sum += list.value(row, field).isNull() ? 0 : 1;
    return sum;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench"));
    const int expected = qEnvironmentVariableIsSet("KARVO_BENCH_LINES") ? qEnvironmentVariableIntValue("KARVO_BENCH_LINES")
                                                                        : 20000;
    QTextStream out(stdout);
    try {
        karvo::db::Database database(QStringLiteral("Data_Base"));
        openBenchSession(database, databaseName);
        karvo::db::Query list(QStringLiteral("Data_Base"));
        list.setSqlLines(karvo::budget::budgetListPageStatement());
        // As the window: the pages after the first take the first page's totals.
        list.setPaging(
            [&list](const QStringList &lines, int offset, int rows) {
                QList<QVariant> totals;
                if (offset > 0)
                    for (const QString &name : karvo::budget::budgetListTotalNames())
                        totals << list.value(0, list.fieldIndex(name));
                return karvo::budget::budgetListPage(lines, offset, rows, totals);
            },
            kPageRows);
        list.setParamNumber(QStringLiteral("ID_ORCAMENTO"), kVolumeBudget);
        list.open();  // connects, warms the server's caches
        const long rssStart = peakRssKb();
        if (qEnvironmentVariableIsSet("KARVO_BENCH_EXPLAIN")) {
            // The server's plan of the first page for the volume budget, run once with its timings.
            const QStringList page = karvo::budget::budgetListPage(karvo::budget::budgetListPageStatement(), 0, kPageRows);
            const auto &statement = karvo::db::translate(page.join(QLatin1Char('\n')), karvo::db::Dialect::PostgreSQL).statements.first();
            QString text = statement.text;
            for (qsizetype bind = statement.binds.size(); bind >= 1; --bind)  // every bind is the budget
                text.replace(QStringLiteral("$%1").arg(bind), QStringLiteral("%1").arg(kVolumeBudget, 0, 'f', 0));
            QSqlQuery plan(database.sqlDatabase());
            if (!plan.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + text))
                throw std::runtime_error(plan.lastError().text().toStdString());
            while (plan.next())
                out << plan.value(0).toString() << '\n';
        }

        // The first screen alone first, so that the peak memory it needs is read apart.
        QList<double> screenMs, scrolledMs, atOnceMs;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            list.open();
            if (readRows(list, 0, std::min(kScreenRows, list.fetchedCount())) <= 0)
                return 1;
            screenMs << timer.nsecsElapsed() / 1e6;
        }
        const long rssScreen = peakRssKb();

        int pages = 0;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            list.open();
            // The grid scrolled to the end: the view asks for a page each time it reaches the last row read.
            pages = 1;
            int read = std::min(kScreenRows, list.fetchedCount());
            readRows(list, 0, read);
            read = list.fetchedCount();
            while (list.canFetchMore()) {
                list.fetchMore();
                readRows(list, read, std::min(read + kScreenRows, list.fetchedCount()));
                read = list.fetchedCount();
                ++pages;
            }
            readRows(list, std::max(0, read - kScreenRows), read);
            scrolledMs << timer.nsecsElapsed() / 1e6;

            timer.restart();
            list.open();
            const int rows = list.recordCountReadingAll();
            if (readRows(list, 0, rows) <= 0)
                return 1;
            atOnceMs << timer.nsecsElapsed() / 1e6;
        }
        if (list.recordCountReadingAll() < expected) {
            out << "the list has " << list.recordCountReadingAll() << " lines: load database/volume.sql into " << databaseName << "\n";
            return 1;
        }
        out << "budget list in pages, " << list.recordCountReadingAll() << " lines, first page " << kPageRows << " rows, median of "
            << rounds << " rounds\n";
        out << QStringLiteral("  first screen (open + %1 rows read)      %2 ms\n").arg(kScreenRows).arg(median(screenMs), 0, 'f', 1);
        out << QStringLiteral("  scrolled to the end (%1 pages)          %2 ms\n").arg(pages).arg(median(scrolledMs), 0, 'f', 1);
        out << QStringLiteral("  every row (first page, then the rest)  %1 ms\n").arg(median(atOnceMs), 0, 'f', 1);
        out << QStringLiteral("  peak RSS: %1 MiB after the first opens, %2 MiB after the first screens, %3 MiB after every row\n")
                   .arg(rssStart / 1024.0, 0, 'f', 1).arg(rssScreen / 1024.0, 0, 'f', 1).arg(peakRssKb() / 1024.0, 0, 'f', 1);
    } catch (const std::exception &error) {
        out << "failed: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
