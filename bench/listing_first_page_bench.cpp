// The generic listing of the 20,000-line budget as the user waits for it, through the module as
// the host runs it: from Ctrl+P on a list window to the preview's first page painted, to its last
// page laid out, and, with Ctrl+P pressed in the preview as soon as the first page shows, to the
// whole PDF written; and Ctrl+P in the preview once every page is laid out, to the PDF. Side by side in each round: the same window listing one page of the same
// budget (the window's and the preview's own cost), and the cells' texts drawn straight onto a
// QPdfWriter (the PDF's floor). See README.md.
//
// Usage: bench_listing_first_page [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the
// database loaded with database/volume.sql, default karvo_bench)
#include "module_as_host.h"
#include "listing_floor.h"
#include "psql_coprocess.h"

#include "db/dataset_model.h"
#include "db/query.h"
#include "framework/form.h"
#include "module/module_entry.h"
#include "report/page_output.h"
#include "report/page_viewer.h"
#include "report/u_listagem5.h"
#include "report/u_preview.h"
#include "statements/budget_statements.h"
#include "templates/c_entrygrid5.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace karvo::bench;

namespace {

constexpr double kVolumeBudget = 900001;  // database/volume.sql: the budget with 20,000 lines
constexpr int kOnePage = 54;              // the listing's rows on its first page

// A list window made from the template, as the module's windows are, over LINES with the budget
// item window's six columns, its grid registered for the listing.
class TF_BudgetList : public karvo::TF_EntryGrid5 {
public:
    explicit TF_BudgetList(const QStringList &lines)
    {
        MainTable->setSqlLines(lines);
        MainTable->setParamNumber(QStringLiteral("ID_ORCAMENTO"), kVolumeBudget);
        const QList<karvo::db::GridColumn> columns = karvo::bench::budgetListColumns();
        DS_MainTable->setColumns(columns);
        auto *body = new QWidget(this);
        auto *layout = new QVBoxLayout(body);
        DBGrid1 = new QTableView(body);
        DBGrid1->setModel(DS_MainTable);
        for (int column = 0; column < columns.size(); ++column)
            DBGrid1->setColumnWidth(column, columns.at(column).width);
        layout->addWidget(DBGrid1);
        setBody(body);
        Grid = DBGrid1;
    }
    QTableView *DBGrid1;
};

// One opening of the listing, as the user waits for it.
struct Opening {
    double firstPaintMs = -1;  // Ctrl+P to the first page painted
    double laidOutMs = -1;     // to the last page laid out
    double pdfMs = -1;         // to the PDF written (printed at page 1)
    double printMs = -1;       // Ctrl+P once every page is laid out, to the PDF written
    int pages = 0;
};

// Watches the preview that Ctrl+P opens: the moment its viewer has painted a page (a zero timer
// posted from that paint runs once it is done), the moment the last page is laid out; then, from
// the event loop, prints at once or waits for the pages, and closes it with Escape.
class PreviewWatch : public QObject {
public:
    PreviewWatch(QElapsedTimer &clock, Opening &opening, bool print) : clock_(clock), opening_(opening), print_(print)
    {
        qApp->installEventFilter(this);
    }
    ~PreviewWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || opening_.firstPaintMs >= 0 || armed_)
            return false;
        auto *viewer = qobject_cast<karvo::report::PageViewer *>(watched->parent());
        if (!viewer || viewer->pageCount() == 0)
            return false;
        armed_ = true;
        connect(viewer, &karvo::report::PageViewer::OnPageCountChange, this, [this, viewer] {
            if (viewer->pagesComplete() && opening_.laidOutMs < 0)
                opening_.laidOutMs = clock_.nsecsElapsed() / 1e6;
        });
        QTimer::singleShot(0, this, [this, viewer] {
            opening_.firstPaintMs = clock_.nsecsElapsed() / 1e6;
            if (viewer->pagesComplete() && opening_.laidOutMs < 0)
                opening_.laidOutMs = opening_.firstPaintMs;
            QWidget *preview = viewer->window();
            // Keys go to the active window, as the user's do.
            preview->activateWindow();
            if (!QTest::qWaitForWindowActive(preview))
                qWarning("bench_listing_first_page: the preview did not become active");
            if (print_) {
                QTest::keyClick(preview->windowHandle(), Qt::Key_P, Qt::ControlModifier);  // returns once written
                opening_.pdfMs = clock_.nsecsElapsed() / 1e6;
            } else {
                while (!viewer->pagesComplete())
                    QApplication::processEvents(QEventLoop::AllEvents, 5);
                QElapsedTimer printing;
                printing.start();
                QTest::keyClick(preview->windowHandle(), Qt::Key_P, Qt::ControlModifier);
                opening_.printMs = printing.nsecsElapsed() / 1e6;
            }
            opening_.pages = viewer->pageCount();
            // Offscreen, nothing gives the activation back when the print's dialogs close (a
            // window manager does).
            preview->activateWindow();
            if (!QTest::qWaitForWindowActive(preview))
                qWarning("bench_listing_first_page: the preview did not become active again");
            QTest::keyClick(preview->windowHandle(), Qt::Key_Escape);
        });
        return false;
    }

private:
    QElapsedTimer &clock_;
    Opening &opening_;
    bool print_;
    bool armed_ = false;
};

Opening openListing(TF_BudgetList *window, bool print)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        throw std::runtime_error("the list window did not become active");
    Opening opening;
    QElapsedTimer clock;
    PreviewWatch watch(clock, opening, print);
    // A preview that never shows a page is closed, and the run fails.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    stuck.start(120000);
    clock.start();
    QTest::keyClick(window->windowHandle(), Qt::Key_P, Qt::ControlModifier);  // returns once the preview closed
    window->hide();
    if (opening.firstPaintMs < 0 || opening.laidOutMs < 0 || (print ? opening.pdfMs : opening.printMs) < 0)
        throw std::runtime_error("the preview showed no page");
    return opening;
}

QString spread(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return QStringLiteral("%1 to %2").arg(values.first(), 0, 'f', 1).arg(values.last(), 0, 'f', 1);
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
                                          : QStringLiteral("?");
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench"));
    QTextStream out(stdout);
    try {
        // The module as the host runs it.
        auto host = startModuleAsHost(databaseName);

        auto *whole = karvo::makeForm<TF_BudgetList>(karvo::budget::budgetListStatement());
        auto *onePage = karvo::makeForm<TF_BudgetList>(
            karvo::budget::budgetListPage(karvo::budget::budgetListPageStatement(), 0, kOnePage));
        for (TF_BudgetList *window : {whole, onePage})
            window->resize(800, 600);
        whole->show();
        QApplication::processEvents();
        const int rows = whole->MainTable->recordCountReadingAll();
        onePage->show();
        QApplication::processEvents();
        if (rows < 20000 || onePage->MainTable->recordCountReadingAll() != kOnePage) {
            out << "the list has " << rows << " lines: load database/volume.sql into " << databaseName << "\n";
            return 1;
        }

        const QString pdf = QDir::temp().filePath(QStringLiteral("karvo_bench_listing_first_page.pdf"));
        const QString floorPdf = QDir::temp().filePath(QStringLiteral("karvo_bench_listing_first_page_floor.pdf"));
        karvo::report::setPrintDialog([&pdf](QPrinter &printer, QWidget *) {
            QFile::remove(pdf);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });

        // The floor's texts: the same listing's cells, formatted once beforehand.
        QList<QStringList> texts;
        int rowsPerPage = 0;
        {
            karvo::TF_Listagem5 listing;
            listing.CriaRelatorio(karvo::report::DataGrid{whole->DBGrid1});
            texts = listingTexts(listing.QuickRep);
        }

        QList<double> firstMs, onePageMs, laidOutMs, pdfMs, printedFirstMs, printOnlyMs, floorMs;
        int pages = 0, floorPages = 0;
        const QString loadBefore = loadAverage();
        for (int round = 0; round <= rounds; ++round) {
            const Opening small = openListing(onePage, false);
            const Opening shown = openListing(whole, false);
            const Opening printed = openListing(whole, true);
            if (!QFileInfo(pdf).size())
                throw std::runtime_error("no PDF was written");
            pages = printed.pages;
            rowsPerPage = (rows + pages - 1) / pages;
            {
                karvo::TF_Listagem5 listing;
                listing.CriaRelatorio(karvo::report::DataGrid{whole->DBGrid1});
                QElapsedTimer timer;
                timer.start();
                floorPages = stringsToPdf(texts, listing.QuickRep, rowsPerPage, floorPdf);
                floorMs << timer.nsecsElapsed() / 1e6;
            }
            if (round == 0) {  // fonts, caches, the server's plans
                floorMs.clear();
                continue;
            }
            onePageMs << small.firstPaintMs;
            firstMs << shown.firstPaintMs;
            laidOutMs << shown.laidOutMs;
            printOnlyMs << shown.printMs;
            printedFirstMs << printed.firstPaintMs;
            pdfMs << printed.pdfMs;
        }
        karvo::report::setPrintDialog(nullptr);

        const double floor = median(floorMs);
        out << "generic listing of the budget item grid through the module, " << rows << " lines, " << pages
            << " pages, median of " << rounds << " rounds (load " << loadBefore << " before, " << loadAverage()
            << " after)\n";
        out << "  Ctrl+P to page 1 painted, 1-page list       " << QString::number(median(onePageMs), 'f', 1) << " ms ("
            << spread(onePageMs) << ")\n";
        out << "  Ctrl+P to page 1 painted, " << rows << " lines      " << QString::number(median(firstMs), 'f', 1)
            << " ms (" << spread(firstMs) << ")  ratio " << QString::number(median(firstMs) / median(onePageMs), 'f', 2)
            << "\n";
        out << "  Ctrl+P to the last page laid out            " << QString::number(median(laidOutMs), 'f', 1) << " ms ("
            << spread(laidOutMs) << ")\n";
        out << "  Ctrl+P, Ctrl+P at page 1, to the whole PDF  " << QString::number(median(pdfMs), 'f', 1) << " ms ("
            << spread(pdfMs) << "; page 1 at " << QString::number(median(printedFirstMs), 'f', 1) << " ms)\n";
        out << "  Ctrl+P once laid out, to the whole PDF      " << QString::number(median(printOnlyMs), 'f', 1)
            << " ms (" << spread(printOnlyMs) << ")  ratio to the floor "
            << QString::number(median(printOnlyMs) / median(floorMs), 'f', 2) << "\n";
        out << "  floor: strings straight onto PDF            " << QString::number(floor, 'f', 1) << " ms ("
            << spread(floorMs) << ", " << floorPages << " pages)  ratio whole PDF/floor "
            << QString::number(median(pdfMs) / floor, 'f', 2) << "\n";

        delete whole;
        delete onePage;
        karvo::module::LibExit();
        host.reset();
    } catch (const std::exception &error) {
        out << "bench_listing_first_page: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
