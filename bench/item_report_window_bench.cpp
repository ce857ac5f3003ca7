// The budget item report as the user waits for it, through the module and the budget item
// window the host opens: from Ctrl+P on the line of 5,000 items to the preview's first page
// painted, and from the preview's print button to the PDF file written; against the same pages
// drawn straight onto a PDF from the same statement (item_report_floor.h), side by side in one
// run. See README.md.
//
// Usage: bench_item_report_window [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the
// database loaded with bench/item_report_window_items.sql, default karvo_bench_report_window)
#include "module_as_host.h"
#include "item_report_floor.h"
#include "budget/rb_relatorio.h"
#include "budget/u_item_orcamento.h"
#include "controls/numedit.h"
#include "db/query.h"
#include "framework/form.h"
#include "module/module_entry.h"
#include "report/page_output.h"
#include "report/page_viewer.h"
#include "report/u_preview.h"
#include "statements/distribution_statements.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QPointer>
#include <QPrinter>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

using karvo::TF_Item_Orcamento;
using karvo::TF_Preview;
using namespace karvo::bench;

namespace {

// One round in the preview: once its viewer has painted a page, the moment is taken (a zero
// timer posted from that paint runs once it is done), then the print button is clicked (the print
// dialog answers with the PDF file), then Esc closes the preview.
class PreviewDriver : public QObject {
public:
    double shownMs = -1;  // from the key to the first page painted
    double printMs = -1;  // from the print button to the file written
    int pages = 0;

    void arm(QElapsedTimer *timer)
    {
        timer_ = timer;
        shownMs = printMs = -1;
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The offscreen platform has no window manager to activate the preview as it maps.
        if (timer_ && event->type() == QEvent::Show && qobject_cast<TF_Preview *>(object))
            static_cast<QWidget *>(object)->activateWindow();
        if (timer_ && event->type() == QEvent::Paint) {
            auto *viewer = object->parent() ? qobject_cast<karvo::report::PageViewer *>(object->parent()) : nullptr;
            if (viewer && viewer->viewport() == object && viewer->pageCount() > 0) {
                QElapsedTimer *timer = timer_;
                timer_ = nullptr;
                qApp->removeEventFilter(this);
                QPointer<QWidget> preview = viewer->window();
                QTimer::singleShot(0, this, [this, timer, preview, viewer] {
                    shownMs = elapsedMs(timer->nsecsElapsed());
                    auto *window = qobject_cast<TF_Preview *>(preview.data());
                    if (!window)
                        return;
                    QElapsedTimer printing;
                    printing.start();
                    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
                    printMs = elapsedMs(printing.nsecsElapsed());
                    // The pages come a slice at a time after the first; the print waited for all.
                    pages = viewer->pageCount();
                    QTest::keyClick(window, Qt::Key_Escape);
                });
            }
        }
        return false;
    }

private:
    QElapsedTimer *timer_ = nullptr;
};

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Users of the module work in pt_BR: 1.234,56.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench_report_window"));
    QTextStream out(stdout);
    try {
        // The module as the host runs it.
        auto host = startModuleAsHost(databaseName);

        auto *window = karvo::makeForm<TF_Item_Orcamento>(karvo::ModuleApplication::instance()->ownerWindow());
        window->show();
        QApplication::processEvents();
        // Keys reach the window's shortcuts only while it is the active one.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            throw std::runtime_error("the budget item window did not become active");
        // The budget: parameter 1, January, budget 10101, each typed in and left with Tab.
        const auto typeAndLeave = [](QWidget *field, const QString &text) {
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Tab);
        };
        typeAndLeave(window->NumEdit1, QStringLiteral("1"));
        window->ComboBox1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->ComboBox1, Qt::Key_Home);
        typeAndLeave(window->NumEdit2, QString::number(kReportBudget, 'f', 0));
        QElapsedTimer waiting;
        waiting.start();
        karvo::db::Query *list = window->MainTable;
        const auto lineRow = [&] {
            if (!list->isOpen())
                return -1;
            const int field = list->fieldIndex(QStringLiteral("ID_ORCAMENTO_DETALHE"));
            for (int row = 0; row < list->recordCountReadingAll(); ++row) {
                if (list->value(row, field).toDouble() == kReportWindowLine)
                    return row;
            }
            return -1;
        };
        while (lineRow() < 0 && waiting.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const int row = lineRow();
        if (row < 0) {
            out << "budget " << QString::number(kReportBudget, 'f', 0) << " shows no line " << QString::number(kReportWindowLine, 'f', 0) << ": load bench/item_report_window_items.sql into "
                << databaseName << "\n";
            return 1;
        }
        window->DBGrid1->setFocus();
        window->DBGrid1->setCurrentIndex(window->DBGrid1->model()->index(row, 1));

        const QString reportPdf = QDir::temp().filePath(QStringLiteral("karvo_bench_report_window.pdf"));
        const QString floorPdf = QDir::temp().filePath(QStringLiteral("karvo_bench_floor_window.pdf"));
        karvo::report::setPrintDialog([&](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(reportPdf);
            return true;
        });
        PreviewDriver driver;
        const auto runReport = [&](QList<double> *shown, QList<double> *printed, QList<double> *total) {
            // Back from the preview, the window is the active one again, as the window manager
            // leaves it.
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window))
                throw std::runtime_error("the budget item window did not become active");
            QElapsedTimer timer;
            timer.start();
            driver.arm(&timer);
            QTest::keyClick(window->windowHandle(), Qt::Key_P, Qt::ControlModifier);  // back once the preview is closed
            if (driver.shownMs < 0 || driver.printMs < 0)
                throw std::runtime_error("the preview did not show and print the report");
            if (shown) {
                *shown << driver.shownMs;
                *printed << driver.printMs;
                *total << driver.shownMs + driver.printMs;
            }
        };
        // The floor on the module's own connection, with the header the window puts in.
        karvo::db::Query items(QStringLiteral("Data_Base"));
        items.setSqlLines(karvo::budget::reportItemsStatement());
        const auto runFloor = [&](QList<double> *total) {
            const ReportHeader header{window->RB_Relatorio->ppLabel12->caption, window->RB_Relatorio->ppLabel14->caption};
            FloorTimes times;
            straightReportToPdf(items, header, floorPdf, &times, kReportWindowLine);
            if (total)
                *total << times.statement + times.drawn;
        };

        // Once each first: fonts, the statement's preparation, the server's caches.
        runReport(nullptr, nullptr, nullptr);
        const int reportPages = driver.pages;
        runFloor(nullptr);
        if (reportPages != 81) {
            out << "the report has " << reportPages << " pages, not 81\n";
            return 1;
        }

        const QString loadBefore = loadAverage();
        QList<double> shownMs, printMs, reportMs, floorMs;
        for (int round = 0; round < rounds; ++round) {
            if (round % 2 == 0) {
                runReport(&shownMs, &printMs, &reportMs);
                runFloor(&floorMs);
            } else {
                runFloor(&floorMs);
                runReport(&shownMs, &printMs, &reportMs);
            }
        }
        const QString loadAfter = loadAverage();
        QList<double> shownRatios, ratios;
        for (int i = 0; i < rounds; ++i) {
            shownRatios << shownMs[i] / floorMs[i];
            ratios << reportMs[i] / floorMs[i];
        }
        out << "budget item report through the window, " << kReportItems << " items, median of " << rounds
            << " rounds (spread min-max); load average " << loadBefore << " before, " << loadAfter << " after\n";
        out << QStringLiteral("  floor: the same pages straight onto QPdfWriter  %1 ms (%2)\n")
                   .arg(median(floorMs), 7, 'f', 1)
                   .arg(spread(floorMs));
        out << QStringLiteral("  Ctrl+P to the first page painted               %1 ms (%2)  ratio %3 (%4)\n")
                   .arg(median(shownMs), 7, 'f', 1)
                   .arg(spread(shownMs))
                   .arg(median(shownRatios), 0, 'f', 2)
                   .arg(spread(shownRatios, 2));
        out << QStringLiteral("  print button to the PDF written                %1 ms (%2)  %3 pages\n")
                   .arg(median(printMs), 7, 'f', 1)
                   .arg(spread(printMs))
                   .arg(reportPages);
        out << QStringLiteral("  both, what the user waits for a PDF            %1 ms (%2)  ratio %3 (%4)\n")
                   .arg(median(reportMs), 7, 'f', 1)
                   .arg(spread(reportMs))
                   .arg(median(ratios), 0, 'f', 2)
                   .arg(spread(ratios, 2));

        karvo::report::setPrintDialog(nullptr);
        window->close();
        delete window;
        karvo::module::LibExit();
        host.reset();
    } catch (const std::exception &error) {
        out << "bench_item_report_window: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
