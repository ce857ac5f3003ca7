// The distribution detail's two reads on the volume data, each through the data layer against
// psql running the same translated statement, side by side in one run. See README.md.
//
// Usage: bench_detail [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the database
// loaded with database/volume.sql, default karvo_bench)
#include "statements/distribution_statements.h"
#include "db/database.h"
#include "db/dialect/dialect.h"
#include "db/query.h"
#include "bench_session.h"
#include "psql_coprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace karvo::bench;

// database/volume.sql: a line with 5,000 items, and a line whose search offers 50,000.
constexpr double kVolumeBudget = 900002;
constexpr double kItemsLine = 90020001;
constexpr double kSearchLine = 90020002;

struct Case {
    QString title;
    QString name;  // of the prepared statement
    QStringList lines;
    QList<QPair<QString, QVariant>> binds;
    int minimumRows;
};

QString sqlLiteral(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
    return QString::number(value.toDouble(), 'f', 0);
}

bool runCase(const Case &c, const QString &databaseName, int rounds, QTextStream &out)
{
    karvo::db::Query query(QStringLiteral("Data_Base"));
    query.setSqlLines(c.lines);
    for (const auto &[name, value] : c.binds)
        query.setParamVariant(name, value);
    query.open();  // prepares and warms the server's caches
    const int rows = query.recordCountReadingAll();
    if (rows < c.minimumRows) {
        out << c.title << ": " << rows << " rows; load database/volume.sql into " << databaseName << "\n";
        return false;
    }

    const karvo::db::Translation &translation =
        karvo::db::translate(c.lines.join(QLatin1Char('\n')), karvo::db::Dialect::PostgreSQL);
    const karvo::db::TranslatedStatement &statement = translation.statements.first();
    QStringList arguments;
    for (const QString &bind : statement.binds) {
        for (const auto &[name, value] : c.binds) {
            if (name == bind)
                arguments << sqlLiteral(value);
        }
    }
    const QString setUp = psqlSessionSetUp();
    const QString execute = QStringLiteral("EXECUTE %1(%2);\n").arg(c.name, arguments.join(QStringLiteral(", ")));
    Psql psql(databaseName, kBenchLogin);
    psql.send(setUp + QStringLiteral("PREPARE %1 AS %2;\n").arg(c.name, statement.text) + QStringLiteral("\\timing on\n")
              + execute);
    psql.nextTiming();

    QList<double> layerMs;
    QList<double> psqlMs;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // As the window re-reads: closed, bound, opened.
        query.close();
        for (const auto &[name, value] : c.binds)
            query.setParamVariant(name, value);
        query.open();
        layerMs << timer.nsecsElapsed() / 1e6;
        psql.send(execute);
        psqlMs << psql.nextTiming();
    }
    psql.finish();
    const double layer = median(layerMs);
    const double direct = median(psqlMs);
    out << c.title << ", " << rows << " rows, median of " << rounds << " rounds\n";
    out << QStringLiteral("  psql EXECUTE (all rows received) %1 ms\n").arg(direct, 0, 'f', 1);
    out << QStringLiteral("  layer close, bind, open          %1 ms  ratio %2\n")
               .arg(layer, 0, 'f', 1)
               .arg(layer / direct, 0, 'f', 2);
    return true;
}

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
        const QList<Case> cases = {
            {QStringLiteral("distribution detail re-read, line %1").arg(kItemsLine, 0, 'f', 0), QStringLiteral("itens"),
             karvo::budget::lineItemsStatement(),
             {{QStringLiteral("ID_ORCAMENTO"), kVolumeBudget},
              {QStringLiteral("ID_ORCAMENTO_DETALHE"), kItemsLine},
              {QStringLiteral("TIPO"), QStringLiteral("D")}},
             5000},
            {QStringLiteral("commitment search, line %1").arg(kSearchLine, 0, 'f', 0), QStringLiteral("pesquisa"),
             karvo::budget::commitmentSearchStatement(),
             {{QStringLiteral("ID_ORCAMENTO"), kVolumeBudget},
              {QStringLiteral("ID_ORCAMENTO_DETALHE"), kSearchLine},
              {QStringLiteral("TIPO"), QStringLiteral("I")}},
             50000},
        };
        bool ok = true;
        for (const Case &c : cases)
            ok = runCase(c, databaseName, rounds, out) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception &error) {
        out << "failed: " << error.what() << "\n";
        return 1;
    }
}
