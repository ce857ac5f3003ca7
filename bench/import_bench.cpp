// A sheet of 20,000 commitments imported into one line, against the same rows written as one
// multi-row insert through the data layer, side by side in one run. See README.md.
//
// Usage: bench_import [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the database
// loaded with database/volume.sql, default karvo_bench)
#include "bench_session.h"

#include "budget/item_import.h"
#include "db/database.h"
#include "db/query.h"
#include "export/sheet_reader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// database/volume.sql: budget 900002's investment line of 250.000,00, no items, and 40,000
// investment commitments from 900001.
constexpr double kBudget = 900002;
constexpr double kLine = 90020002;
constexpr int kRows = 20000;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

void clearLine()
{
    karvo::db::Query clear(QStringLiteral("Data_Base"));
    clear.setSqlText(QStringLiteral("DELETE FROM KARVO_GER.ITEM_ORCAMENTO WHERE ID_ORCAMENTO_DETALHE = %1").arg(qint64(kLine)));
    clear.execSql();
}

int itemsOnTheLine()
{
    karvo::db::Query count(QStringLiteral("Data_Base"));
    count.setSqlText(QStringLiteral("SELECT COUNT(*) N FROM KARVO_GER.ITEM_ORCAMENTO WHERE ID_ORCAMENTO_DETALHE = %1").arg(qint64(kLine)));
    count.open();
    return int(count.field(0).asFloat());
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench"));
    QTextStream out(stdout);
    try {
        karvo::db::Database database(QStringLiteral("Data_Base"));
        karvo::bench::openBenchSession(database, databaseName);

        // The sheet as a Portuguese user saves it: semicolons and decimal commas.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("distribuicao.csv"));
        QByteArray sheet = "C\xc3\xb3" "digo;Empenho;Or\xc3\xa7" "ado\r\n";
        QStringList values;
        for (int n = 1; n <= kRows; ++n) {
            sheet += QStringLiteral("%1;Investimento Volume %2;10,%3\r\n").arg(900000 + n).arg(n, 6, 10, QChar(u'0'))
                         .arg(n % 100, 2, 10, QChar(u'0')).toUtf8();
            values << QStringLiteral("(%1, %2, %3, 10.%4)").arg(qint64(kBudget)).arg(qint64(kLine)).arg(900000 + n)
                          .arg(n % 100, 2, 10, QChar(u'0'));
        }
        {
            QFile written(file);
            if (!written.open(QIODevice::WriteOnly) || written.write(sheet) != sheet.size())
                throw std::runtime_error("cannot write the sheet");
        }
        const QString floorStatement =
            QStringLiteral("INSERT INTO KARVO_GER.ITEM_ORCAMENTO (ID_ORCAMENTO, ID_ORCAMENTO_DETALHE, CODIGO_EMPENHO,"
                           " VALOR_EMPENHO) VALUES ")
            + values.join(QStringLiteral(", "));

        clearLine();  // warms the connection and the caches
        QList<double> importMs;
        QList<double> readMs;
        QList<double> floorMs;
        for (int round = 0; round < rounds; ++round) {
            clearLine();
            QElapsedTimer timer;
            timer.start();
            // What "Importa" does once the file is named: read, check every row, write.
            const karvo::sheet::ReadTable table = karvo::sheet::readSheetFile(file, 0, {u',', u'.'});
            const karvo::budget::ImportContext context = karvo::budget::readImportContext(kBudget, kLine, true, true);
            const karvo::budget::ImportJudgement judged =
                karvo::budget::judgeImport(table, karvo::budget::columnsByTitle(table.rows.at(0)), context);
            readMs << timer.nsecsElapsed() / 1e6;
            if (!judged.canApply())
                throw std::runtime_error("the sheet's rows do not hold");
            karvo::budget::applyImport(kBudget, file, judged);
            importMs << timer.nsecsElapsed() / 1e6;
            if (itemsOnTheLine() != kRows)
                throw std::runtime_error("the import did not write every row");

            clearLine();
            timer.restart();
            karvo::db::Query floor(QStringLiteral("Data_Base"));
            floor.setSqlText(floorStatement);
            floor.execSql();
            floorMs << timer.nsecsElapsed() / 1e6;
            if (itemsOnTheLine() != kRows)
                throw std::runtime_error("the insert did not write every row");
        }
        clearLine();
        const double import = median(importMs);
        const double floor = median(floorMs);
        out << "a sheet of " << kRows << " rows into one line, median of " << rounds << " rounds\n";
        out << "  one multi-row insert (data layer)  " << QString::number(floor, 'f', 1) << " ms\n";
        out << "  import: read, checked, written     " << QString::number(import, 'f', 1) << " ms  ratio "
            << QString::number(import / floor, 'f', 2) << "  (read and checked " << QString::number(median(readMs), 'f', 1)
            << " ms)\n";
    } catch (const std::exception &error) {
        out << "failed: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
