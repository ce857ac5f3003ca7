// The 20,000-line budget list exported to XLSX (and CSV) against the time the list takes to
// open in the budget item window, side by side in one run. See README.md.
//
// Usage: bench_export [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the database
// loaded with database/volume.sql, default karvo_bench)
#include "budget/u_item_orcamento.h"
#include "controls/numedit.h"
#include "db/query.h"
#include "export/export_command.h"
#include "export/export_file.h"
#include "framework/form.h"
#include "host/host_session.h"
#include "module/module_application.h"
#include "module/module_entry.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <sys/resource.h>

using karvo::TF_Item_Orcamento;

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

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QTextStream out(stdout);
    try {
        karvo::db::ConnectionOptions options;
        options.host = qEnvironmentVariable("PGHOST");
        options.databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench"));
        options.userName = QStringLiteral("karvo_demo");

        // The module as the host runs it: start, the host's session, DBSync.
        karvo::ModuleApplication::start();
        auto host = std::make_unique<karvo::host::HostSession>(options, 1);
        karvo::module::DBSync(host->handle());

        auto *window = karvo::makeForm<TF_Item_Orcamento>(karvo::ModuleApplication::instance()->ownerWindow());
        window->show();
        QApplication::processEvents();
        window->NumEdit2->setValue(kVolumeBudget);
        auto *grid = window->DBGrid1;
        auto *command = grid->findChild<karvo::sheet::ExportCommand *>();
        QTemporaryDir folder;
        if (!command || !folder.isValid()) {
            out << "no export command, or no temporary folder\n";
            return 1;
        }
        const QString xlsx = folder.filePath(QStringLiteral("lista.xlsx"));
        const QString csv = folder.filePath(QStringLiteral("lista.csv"));

        // Once first: connects, prepares, warms the server's caches.
        window->B_Localiza->click();
        QApplication::processEvents();
        const int rows = grid->model()->rowCount();
        if (rows < 20000) {
            out << "the list has " << rows << " lines: load database/volume.sql into " << options.databaseName << "\n";
            return 1;
        }
        const double peakBeforeExport = peakMiB();

        QList<double> openMs;
        QList<double> xlsxMs;
        QList<double> csvMs;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            window->B_Localiza->click();
            QApplication::processEvents();
            openMs << timer.nsecsElapsed() / 1e6;

            // What "Exporta" does once the file is named: the grid's sheet, then the file.
            timer.restart();
            karvo::sheet::writeSheet(command->sheet(), xlsx, karvo::sheet::FileFormat::Xlsx);
            xlsxMs << timer.nsecsElapsed() / 1e6;

            timer.restart();
            karvo::sheet::writeSheet(command->sheet(), csv, karvo::sheet::FileFormat::Csv);
            csvMs << timer.nsecsElapsed() / 1e6;
        }
        const double peakAfterExport = peakMiB();

        const double open = median(openMs);
        out << "budget list, " << rows << " lines, median of " << rounds << " rounds\n";
        out << "  list opened in the window (B_Localiza)  " << QString::number(open, 'f', 1) << " ms\n";
        out << "  exported to XLSX                        " << QString::number(median(xlsxMs), 'f', 1) << " ms  ratio "
            << QString::number(median(xlsxMs) / open, 'f', 2) << "  (" << QFileInfo(xlsx).size() / 1024 << " KiB)\n";
        out << "  exported to CSV                         " << QString::number(median(csvMs), 'f', 1) << " ms  ratio "
            << QString::number(median(csvMs) / open, 'f', 2) << "  (" << QFileInfo(csv).size() / 1024 << " KiB)\n";
        out << "  peak RSS: " << QString::number(peakBeforeExport, 'f', 1) << " MiB with the list open, "
            << QString::number(peakAfterExport, 'f', 1) << " MiB after the exports\n";

        window->close();
        delete window;
        karvo::module::LibExit();
        host.reset();
    } catch (const std::exception &error) {
        out << "failed: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
