// The budget item window's first screen of a large budget, as the user waits for it: from the Tab
// that leaves the budget field to the grid's rows painted, against psql executing the window's
// first-page statement, side by side in one run. See README.md.
//
// Usage: bench_item_window_first_screen [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE
// the database loaded with database/volume.sql, default karvo_bench; KARVO_BENCH_LINES its lines)
#include "statements/budget_statements.h"
#include "budget/u_item_orcamento.h"
#include "controls/numedit.h"
#include "db/dialect/dialect.h"
#include "db/query.h"
#include "db/statement_observer.h"
#include "framework/form.h"
#include "host/host_session.h"
#include "module/module_application.h"
#include "module/module_entry.h"
#include "bench_session.h"
#include "psql_coprocess.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <memory>

using karvo::TF_Item_Orcamento;
using namespace karvo::bench;

namespace {

constexpr double kVolumeBudget = 900001;  // database/volume.sql
constexpr int kPageRows = 100;            // the window's first page

// The moment the grid's viewport has painted rows: a zero timer posted from its paint event runs
// once that paint is done, before anything the window posted from the same paint.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QTableView *grid) : grid_(grid) { grid->viewport()->installEventFilter(this); }
    void arm(QElapsedTimer *timer)
    {
        timer_ = timer;
        paintedMs = -1;
    }
    double paintedMs = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (timer_ && event->type() == QEvent::Paint && grid_->model()->rowCount() > 0) {
            QElapsedTimer *timer = timer_;
            timer_ = nullptr;
            QTimer::singleShot(0, this, [this, timer] { paintedMs = timer->nsecsElapsed() / 1e6; });
        }
        return false;
    }

private:
    QTableView *grid_;
    QElapsedTimer *timer_ = nullptr;
};

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench"));
    const int lines = qEnvironmentVariableIsSet("KARVO_BENCH_LINES") ? qEnvironmentVariableIntValue("KARVO_BENCH_LINES") : 20000;
    QTextStream out(stdout);
    try {
        karvo::db::ConnectionOptions options;
        options.host = qEnvironmentVariable("PGHOST");
        options.databaseName = databaseName;
        options.userName = QString::fromLatin1(kBenchLogin);

        // The module as the host runs it: start, the host's session, DBSync.
        karvo::ModuleApplication::start();
        auto host = std::make_unique<karvo::host::HostSession>(options, 1);
        karvo::module::DBSync(host->handle());

        auto *window = karvo::makeForm<TF_Item_Orcamento>(karvo::ModuleApplication::instance()->ownerWindow());
        window->show();
        QApplication::processEvents();
        auto *grid = window->DBGrid1;
        PaintWatch watch(grid);
        int pagesPastFirst = 0;
        karvo::db::StatementObserver observer([&pagesPastFirst](const QString &written) {
            if (written.contains(QLatin1String(" ROWS")) && written.contains(QLatin1String("OFFSET ")) && !written.contains(QLatin1String("OFFSET 0 ROWS")))
                ++pagesPastFirst;
        });

        // The user's path: the budget typed into its field, then Tab (the field's exit reads the
        // budget's label, then the list's first page).
        const auto chooseBudget = [&](QElapsedTimer *timer) {
            window->NumEdit2->setFocus();
            QTest::keyClick(window->NumEdit2, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(window->NumEdit2, QString::number(kVolumeBudget, 'f', 0));
            timer->start();
            watch.arm(timer);
            QTest::keyClick(window->NumEdit2, Qt::Key_Tab);
            while (watch.paintedMs < 0)
                QApplication::processEvents(QEventLoop::AllEvents, 5);
        };
        const auto totalsIn = [&] { return !window->MainTable->field(QStringLiteral("ORCADO")).isNull(); };

        // The first page as the window sends it, for psql.
        const QStringList page = karvo::budget::budgetListFirstPageTotalsLater(karvo::budget::budgetListPageStatement(), kPageRows);
        const auto translation = karvo::db::translate(page.join(QLatin1Char('\n')), karvo::db::Dialect::PostgreSQL);
        QString text = translation.statements.first().text;
        Psql psql(databaseName, kBenchLogin);
        const QString execute = QStringLiteral("EXECUTE pagina(%1);\n").arg(kVolumeBudget, 0, 'f', 0);
        psql.send(psqlSessionSetUp() + QStringLiteral("PREPARE pagina AS %1;\n").arg(text) + QStringLiteral("\\timing on\n")
                  + execute);
        psql.nextTiming();

        // Once first: connects, prepares, warms the server's caches.
        QElapsedTimer warm;
        chooseBudget(&warm);
        while (!totalsIn())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (grid->model()->rowCount() != kPageRows || pagesPastFirst != 0) {
            out << "the grid holds " << grid->model()->rowCount() << " lines after " << pagesPastFirst
                << " pages past the first: load database/volume.sql into " << databaseName << "\n";
            return 1;
        }

        QList<double> firstScreenMs;
        QList<double> totalsMs;
        QList<double> psqlMs;
        for (int round = 0; round < rounds; ++round) {
            window->NumEdit2->setValue(0);  // a budget field left as it was does not read again
            QElapsedTimer timer;
            chooseBudget(&timer);
            firstScreenMs << watch.paintedMs;
            while (!totalsIn())
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            totalsMs << timer.nsecsElapsed() / 1e6;
            psql.send(execute);
            psqlMs << psql.nextTiming();
        }
        psql.finish();
        if (pagesPastFirst != 0) {
            out << "the window read " << pagesPastFirst << " pages past the first\n";
            return 1;
        }

        const auto spread = [](QList<double> v) {
            std::sort(v.begin(), v.end());
            return QStringLiteral("%1 to %2").arg(v.first(), 0, 'f', 1).arg(v.last(), 0, 'f', 1);
        };
        const double base = median(psqlMs);
        out << "budget item window, first screen of " << lines << " lines, median of " << rounds << " rounds\n";
        out << "  psql EXECUTE of the first page          " << QString::number(base, 'f', 1) << " ms (" << spread(psqlMs)
            << ")\n";
        out << "  Tab to the rows painted                 " << QString::number(median(firstScreenMs), 'f', 1) << " ms ("
            << spread(firstScreenMs) << ")  ratio " << QString::number(median(firstScreenMs) / base, 'f', 2) << "\n";
        out << "  Tab to the totals in (after the paint)  " << QString::number(median(totalsMs), 'f', 1) << " ms ("
            << spread(totalsMs) << ")\n";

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
