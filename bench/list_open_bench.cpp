// Opening the 20,000-line budget list through the data layer against psql fetching the same
// translated statement, side by side in one run. See README.md.
//
// Usage: bench_list_open [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the
// database loaded with database/volume.sql, default karvo_bench)
#include "db/database.h"
#include "db/database_error.h"
#include "db/dialect/dialect.h"
#include "statements/budget_statements.h"
#include "db/query.h"
#include "bench_session.h"
#include "psql_coprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace karvo::bench;

constexpr double kVolumeBudget = 900001;  // database/volume.sql: the budget with 20,000 lines

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench"));
    QTextStream out(stdout);
    try {
        karvo::db::Database database(QStringLiteral("Data_Base"));
        openBenchSession(database, databaseName);

        const QStringList lines = karvo::budget::budgetListStatement();
        karvo::db::Query list(QStringLiteral("Data_Base"));
        list.setSqlLines(lines);
        list.setParamNumber(QStringLiteral("ID_ORCAMENTO"), kVolumeBudget);
        list.open();  // connects, prepares, warms the server's caches
        const int rows = list.recordCountReadingAll();
        // KARVO_BENCH_LINES: the lines volume.sql was loaded with (-v linhas=N).
        const int expected = qEnvironmentVariableIsSet("KARVO_BENCH_LINES") ? qEnvironmentVariableIntValue("KARVO_BENCH_LINES")
                                                                            : 20000;
        if (rows < expected) {
            out << "the list has " << rows << " lines: load database/volume.sql into " << databaseName << "\n";
            return 1;
        }

        // psql runs the very text the layer sends, prepared once and executed each round; its
        // \timing covers the round trip up to the last row received.
        const karvo::db::Translation &translation = karvo::db::translate(lines.join(QLatin1Char('\n')),
                                                                        karvo::db::Dialect::PostgreSQL);
        if (qEnvironmentVariableIsSet("KARVO_BENCH_EXPLAIN")) {
            // The server's plan of that text for the volume budget, run once with its timings.
            QSqlQuery plan(database.sqlDatabase());
            QString text = translation.statements.first().text;
            text.replace(QStringLiteral("$1"), QStringLiteral("%1").arg(kVolumeBudget, 0, 'f', 0));
            if (!plan.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + text))
                throw std::runtime_error(plan.lastError().text().toStdString());
            while (plan.next())
                out << plan.value(0).toString() << '\n';
        }
        const QString setUp = psqlSessionSetUp();
        const QString execute = QStringLiteral("EXECUTE lista(%1);\n").arg(kVolumeBudget, 0, 'f', 0);
        Psql psqlProcess(databaseName, kBenchLogin);
        psqlProcess.send(setUp + QStringLiteral("PREPARE lista AS %1;\n").arg(translation.statements.first().text)
                         + QStringLiteral("\\timing on\n") + execute);
        psqlProcess.nextTiming();  // the warm-up, as the layer's first open

        const long rssBefore = peakRssKb();
        QList<double> openMs;
        QList<double> readMs;
        QList<double> psqlMs;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            list.open();
            openMs << timer.nsecsElapsed() / 1e6;
            // What a grid would go through at worst: every value of every row once.
            double sum = 0;
            for (int row = 0; row < list.recordCountReadingAll(); ++row)
                for (int field = 0; field < list.fieldCount(); ++field)
                    sum += list.value(row, field).isNull() ? 0 : 1;
            readMs << timer.nsecsElapsed() / 1e6;
            if (sum <= 0)
                return 1;
            psqlProcess.send(execute);
            psqlMs << psqlProcess.nextTiming();
        }
        const long layerPeak = peakRssKb();
        const long psqlPeak = psqlProcess.finish();

        const double psql = median(psqlMs);
        out << "budget list, " << rows << " lines, " << list.fieldCount() << " columns, median of " << rounds
            << " rounds\n";
        out << QStringLiteral("  psql EXECUTE (all rows received) %1 ms\n").arg(psql, 0, 'f', 1);
        out << QStringLiteral("  layer open                       %1 ms  ratio %2\n")
                   .arg(median(openMs), 0, 'f', 1).arg(median(openMs) / psql, 0, 'f', 2);
        out << QStringLiteral("  layer open + every value read    %1 ms  ratio %2\n")
                   .arg(median(readMs), 0, 'f', 1).arg(median(readMs) / psql, 0, 'f', 2);
        out << QStringLiteral("  peak RSS: layer process %1 MiB (%2 MiB before the timed opens), psql %3 MiB\n")
                   .arg(layerPeak / 1024.0, 0, 'f', 1).arg(rssBefore / 1024.0, 0, 'f', 1).arg(psqlPeak / 1024.0, 0, 'f', 1);
    } catch (const std::exception &error) {
        out << "failed: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
