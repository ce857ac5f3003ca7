// Opening the 20,000-line budget list through the data layer against psql fetching the same
// translated statement, side by side in one run. See README.md.
//
// Usage: bench_list_open [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the
// database loaded with database/volume.sql, default karvo_bench)
#include "db/database.h"
#include "db/database_error.h"
#include "db/dialect.h"
#include "statements/budget_statements.h"
#include "db/query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double kVolumeBudget = 900001;  // database/volume.sql: the budget with 20,000 lines
constexpr auto kLogin = "karvo_demo";
const char *const kSetUp[] = {"SET ROLE KARVO_USER IDENTIFIED BY BENCH",
                              "BEGIN KARVO.SET_NLS_PARAMETERS; END;",
                              "BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;"};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// psql as a coprocess: statements go to its standard input one at a time, and its \timing
// lines come back on its standard output, so that its rounds interleave with the layer's and
// both see the same load on the machine.
class Psql {
public:
    explicit Psql(const QString &database)
    {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(input[0], 0);
            dup2(output[1], 1);
            close(input[1]);
            close(output[0]);
            const QByteArray db = database.toLocal8Bit();
            execlp("psql", "psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-U", kLogin, "-d", db.constData(),
                   "-o", "/dev/null", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        in_ = input[1];
        out_ = output[0];
    }

    void send(const QString &commands)
    {
        const QByteArray bytes = commands.toUtf8();
        if (write(in_, bytes.constData(), bytes.size()) != bytes.size())
            throw std::runtime_error("writing to psql failed");
    }

    // Waits for the next "Time: x ms" line and returns x.
    double nextTiming()
    {
        static const QRegularExpression time(QStringLiteral("Time: ([0-9.]+) ms"));
        for (;;) {
            const qsizetype end = pending_.indexOf('\n');
            if (end >= 0) {
                const QString line = QString::fromUtf8(pending_.left(end));
                pending_.remove(0, end + 1);
                if (const auto match = time.match(line); match.hasMatch())
                    return match.captured(1).toDouble();
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0)
                throw std::runtime_error("psql ended early");
            pending_.append(buffer, n);
        }
    }

    // Ends psql and returns its peak resident memory in KiB.
    long finish()
    {
        close(in_);
        close(out_);
        int status = 0;
        rusage usage{};
        wait4(pid_, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("psql failed");
        return usage.ru_maxrss;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    QByteArray pending_;
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench"));
    QTextStream out(stdout);
    try {
        karvo::db::Database database(QStringLiteral("Data_Base"));
        karvo::db::ConnectionOptions options;
        options.host = qEnvironmentVariable("PGHOST");
        options.databaseName = databaseName;
        options.userName = QString::fromLatin1(kLogin);
        database.setConnectionOptions(options);
        QObject::connect(&database, &karvo::db::Database::afterConnect, [](karvo::db::Database *connected) {
            for (const char *statement : kSetUp) {
                karvo::db::Query setUp(connected->name());
                setUp.setSqlText(QString::fromLatin1(statement));
                setUp.execSql();
            }
        });

        const QStringList lines = karvo::budget::budgetListStatement();
        karvo::db::Query list(QStringLiteral("Data_Base"));
        list.setSqlLines(lines);
        list.setParamNumber(QStringLiteral("ID_ORCAMENTO"), kVolumeBudget);
        list.open();  // connects, prepares, warms the server's caches
        const int rows = list.recordCount();
        if (rows < 20000) {
            out << "the list has " << rows << " lines: load database/volume.sql into " << databaseName << "\n";
            return 1;
        }

        // psql runs the very text the layer sends, prepared once and executed each round; its
        // \timing covers the round trip up to the last row received.
        const karvo::db::Translation &translation = karvo::db::translate(lines.join(QLatin1Char('\n')),
                                                                        karvo::db::Dialect::PostgreSQL);
        QString setUp;
        for (const char *statement : kSetUp) {
            for (const auto &part : karvo::db::translate(QString::fromLatin1(statement), karvo::db::Dialect::PostgreSQL).statements)
                setUp += part.text + QStringLiteral(";\n");
        }
        const QString execute = QStringLiteral("EXECUTE lista(%1);\n").arg(kVolumeBudget, 0, 'f', 0);
        Psql psqlProcess(databaseName);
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
            for (int row = 0; row < list.recordCount(); ++row)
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
