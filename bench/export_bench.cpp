// The 20,000-line budget list exported to XLSX (and CSV) against the time the list takes to
// open through the data layer, side by side in one run. See README.md.
//
// Usage: bench_export [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the database
// loaded with database/volume.sql, default karvo_bench)
#include "bench_session.h"

#include "budget/line_export.h"
#include "db/dataset_model.h"
#include "db/database.h"
#include "db/query.h"
#include "export/export_file.h"
#include "export/sheet.h"
#include "statements/budget_statements.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <sys/resource.h>

namespace {

constexpr double kVolumeBudget = 900001;  // database/volume.sql: the budget with 20,000 lines

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

karvo::db::GridColumn column(const char *field, const char *title, int width, Qt::Alignment alignment)
{
    karvo::db::GridColumn grid;
    grid.field = QString::fromLatin1(field);
    grid.title = QString::fromUtf8(title);
    grid.width = width;
    grid.alignment = alignment;
    return grid;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench"));
    QTextStream out(stdout);
    try {
        karvo::db::Database database(QStringLiteral("Data_Base"));
        karvo::bench::openBenchSession(database, databaseName);
        karvo::db::Query list(QStringLiteral("Data_Base"));
        list.setSqlLines(karvo::budget::budgetListStatement());
        list.setParamNumber(QStringLiteral("ID_ORCAMENTO"), kVolumeBudget);
        list.open();  // connects, prepares, warms the server's caches
        const int rows = list.recordCountReadingAll();
        if (rows < 20000) {
            out << "the list has " << rows << " lines: load database/volume.sql into " << databaseName << "\n";
            return 1;
        }

        // The budget item window's grid: its columns, titles, widths and amounts' format.
        const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        karvo::db::DataSetModel grid(&list);
        grid.setColumns({column("CODIGO_EMPRESA", "Empresa", 52, right), column("DESCRICAO", "Objeto de Custo", 393, left),
                         column("DESC_TIPO", "Tipo", 103, left), column("VALOR_OBJETO_CUSTO", "Orçado", 130, right),
                         column("DISTRIBUIDO", "Distribuido", 130, right), column("SALDO", "Saldo", 130, right)});
        const auto formatAmounts = [&list] {
            for (const char *amount : {"VALOR_OBJETO_CUSTO", "DISTRIBUIDO", "SALDO"})
                list.field(QString::fromLatin1(amount)).setDisplayFormat(QStringLiteral("##,###,#0.00"));
        };
        formatAmounts();
        const auto sheet = [&] {
            karvo::sheet::Sheet rowsOut = karvo::sheet::sheetOf(grid, {52, 393, 103, 130, 130, 130}, QStringLiteral("Item Orçamento"));
            rowsOut.rowLook = [&list](int row) { return karvo::budget::lineLookOf(list, row); };
            rowsOut.legend = karvo::budget::lineLegend();
            rowsOut.legendName = QStringLiteral("Legenda");
            return rowsOut;
        };

        QTemporaryDir folder;
        const QString xlsx = folder.filePath(QStringLiteral("lista.xlsx"));
        const QString csv = folder.filePath(QStringLiteral("lista.csv"));
        const double peakWithTheList = peakMiB();

        QList<double> openMs;
        QList<double> xlsxMs;
        QList<double> csvMs;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            list.close();
            list.open();
            openMs << timer.nsecsElapsed() / 1e6;
            formatAmounts();

            // What "Exporta" does once the file is named: the grid's sheet, then the file.
            timer.restart();
            karvo::sheet::writeSheet(sheet(), xlsx, karvo::sheet::FileFormat::Xlsx);
            xlsxMs << timer.nsecsElapsed() / 1e6;

            timer.restart();
            karvo::sheet::writeSheet(sheet(), csv, karvo::sheet::FileFormat::Csv);
            csvMs << timer.nsecsElapsed() / 1e6;
        }
        const double peakAfter = peakMiB();

        const double open = median(openMs);
        out << "budget list, " << rows << " lines, median of " << rounds << " rounds\n";
        out << "  list opened (data layer)  " << QString::number(open, 'f', 1) << " ms\n";
        out << "  exported to XLSX          " << QString::number(median(xlsxMs), 'f', 1) << " ms  ratio "
            << QString::number(median(xlsxMs) / open, 'f', 2) << "  (" << QFileInfo(xlsx).size() / 1024 << " KiB)\n";
        out << "  exported to CSV           " << QString::number(median(csvMs), 'f', 1) << " ms  ratio "
            << QString::number(median(csvMs) / open, 'f', 2) << "  (" << QFileInfo(csv).size() / 1024 << " KiB)\n";
        out << "  peak RSS: " << QString::number(peakWithTheList, 'f', 1) << " MiB with the list open, "
            << QString::number(peakAfter, 'f', 1) << " MiB after the exports\n";
    } catch (const std::exception &error) {
        out << "failed: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
