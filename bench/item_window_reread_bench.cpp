// The budget item window's re-read of the 20,000-line budget (from the re-read action to the
// grid holding its rows) against the data layer's open of the same statement, side by side in
// one run. See README.md.
//
// Usage: bench_item_window_reread [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the
// database loaded with database/volume.sql, default karvo_bench)
#include "statements/budget_statements.h"
#include "budget/u_item_orcamento.h"
#include "controls/numedit.h"
#include "db/query.h"
#include "framework/form.h"
#include "host/host_session.h"
#include "module/module_application.h"
#include "module/module_entry.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTextStream>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

constexpr double kVolumeBudget = 900001;  // database/volume.sql: the budget with 20,000 lines

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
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

        karvo::db::Query list(QStringLiteral("Data_Base"));
        list.setSqlLines(karvo::budget::budgetListStatement());
        list.setParamNumber(QStringLiteral("ID_ORCAMENTO"), kVolumeBudget);

        // Once each first: connects, prepares, warms the server's caches.
        window->B_Localiza->click();
        QApplication::processEvents();
        list.open();
        const int rows = grid->model()->rowCount();
        if (rows < 20000 || list.recordCount() != rows) {
            out << "the list has " << rows << " lines: load database/volume.sql into " << options.databaseName << "\n";
            return 1;
        }

        QList<double> windowMs;
        QList<double> layerMs;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            window->B_Localiza->click();
            // The grid lays its rows out and paints the visible ones.
            QApplication::processEvents();
            windowMs << timer.nsecsElapsed() / 1e6;
            if (grid->model()->rowCount() != rows)
                return 1;

            timer.restart();
            list.close();
            list.open();
            layerMs << timer.nsecsElapsed() / 1e6;
        }

        const double layer = median(layerMs);
        const double reread = median(windowMs);
        out << "budget item window re-read, " << rows << " lines, median of " << rounds << " rounds\n";
        out << "  data layer open              " << QString::number(layer, 'f', 1) << " ms\n";
        out << "  window re-read (B_Localiza)  " << QString::number(reread, 'f', 1) << " ms  ratio "
            << QString::number(reread / layer, 'f', 2) << "\n";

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
