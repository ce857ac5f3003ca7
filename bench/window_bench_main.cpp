// The budget item window on the user's path, each action timed from its key to the rows painted,
// against psql running the very statements the window sent for it, side by side, round by round.
// See README.md ("The window, key to paint").
//
// Usage: bench_window [ROUNDS] [CASE...]; cases: first-screen sort scroll-end export export-xlsx
// detail copy (default all; detail and copy last). Runs on the X server of bench/window.sh (KARVO_SCENARIO_DISPLAY); PGHOST names
// the cluster, KARVO_BENCH_DATABASE the database loaded with database/volume.sql (default
// karvo_list_200000), KARVO_BENCH_LINES its lines of budget 900001.
#include "window_bench.h"

#include "support/scenario_input.h"

#include "budget/u_item_orcamento.h"
#include "controls/numedit.h"
#include "db/dataset_model.h"
#include "db/query.h"
#include "module/module_entry.h"
#include "module_as_host.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <memory>

using karvo::TF_Item_Orcamento;
using namespace karvo::bench;
namespace scenario = karvo::scenario;

namespace {

constexpr int kVolumeParameter = 900;     // database/volume.sql
constexpr int kLargeBudget = 900001;      // month 1, the volume's lines
constexpr int kDetailBudget = 900002;     // month 2
constexpr double kDetailLine = 90020001;  // 5,000 items
constexpr int kSortColumn = 1;            // "Objeto de Custo"

class Bench {
public:
    Bench(TF_Item_Orcamento *window, const QString &databaseName, int rounds, int lines)
        : window_(window), databaseName_(databaseName), floor_(databaseName), rounds_(rounds), lines_(lines)
    {
    }

    QTableView *grid() const { return window_->DBGrid1; }

    // Parameter, year and month typed, leaving the focus in the budget field.
    void typeSelection(int month)
    {
        scenario::click(window_->NumEdit1);
        scenario::waitForFocus(window_->NumEdit1);
        scenario::pressKeys(QStringLiteral("ctrl+a"));
        scenario::typeText(QString::number(kVolumeParameter));
        scenario::pressKeys(QStringLiteral("Tab ctrl+a"));
        scenario::typeText(QString::number(QDate::currentDate().year()));
        scenario::pressKeys(QStringLiteral("Tab Home"));
        for (int m = 1; m < month; ++m)
            scenario::pressKeys(QStringLiteral("Down"));
        scenario::pressKeys(QStringLiteral("Tab"));
    }

    // The budget typed and its field left with Tab; the time from the Tab to the rows painted.
    // The list's totals, read after that paint, are waited for (outside the time).
    double chooseBudget(int budget, QStringList *statements = nullptr)
    {
        window_->NumEdit2->setValue(0);  // a budget field left as it was does not read again
        scenario::click(window_->NumEdit2);
        scenario::waitForFocus(window_->NumEdit2);
        scenario::pressKeys(QStringLiteral("ctrl+a"));
        scenario::typeText(QString::number(budget));
        capture_.start(&clock_);
        clock_.arm(gridRowsPainted(grid()));
        scenario::pressKeys(QStringLiteral("Tab"));
        expect(clock_.waitDone(), "the list painted after Tab");
        const QStringList sent = capture_.stop();
        if (statements)
            *statements = sent;
        waitForTotals();
        return clock_.ms();
    }

    void waitForTotals()
    {
        QElapsedTimer waited;
        waited.start();
        while (window_->MainTable->isOpen() && window_->MainTable->hasRows()
               && window_->MainTable->field(QStringLiteral("ORCADO")).isNull()) {
            expect(waited.elapsed() < 120000, "the list's totals in");
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        scenario::settle();
    }

    void clickCell(int row, int column)
    {
        grid()->scrollTo(grid()->model()->index(row, column));
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        scenario::clickAt(grid()->viewport(), cell.center());
    }

    Figure firstScreen()
    {
        Figure f{QStringLiteral("first screen, %1 lines: Tab to the rows painted").arg(lines_),
                 QStringLiteral("psql, the same statements")};
        chooseBudget(kLargeBudget);  // once first: connects, warms the server's caches
        f.loadBefore = loadAverage();
        for (int round = 0; round < rounds_; ++round) {
            QStringList sent;
            f.windowMs << chooseBudget(kLargeBudget, &sent);
            f.floorMs << floor_.run(sent);
            f.note = QStringLiteral("%1 statements").arg(sent.size());
        }
        f.loadAfter = loadAverage();
        return f;
    }

    Figure sort()
    {
        Figure f{QStringLiteral("sort by a title (Ctrl+T), %1 lines: key to the rows painted").arg(lines_),
                 QStringLiteral("psql, the same statements")};
        chooseBudget(kLargeBudget);
        f.loadBefore = loadAverage();
        for (int round = 0; round < rounds_ + 1; ++round) {
            clickCell(0, kSortColumn);
            scenario::settle();
            capture_.start(&clock_);
            clock_.arm(gridRowsPainted(grid()));
            scenario::pressKeys(QStringLiteral("ctrl+t"));
            expect(clock_.waitDone(), "the sorted list painted");
            const QStringList sent = capture_.stop();
            const double ms = clock_.ms();
            waitForTotals();
            if (round == 0)
                continue;  // the first sort warms the server's caches
            f.windowMs << ms;
            f.floorMs << floor_.run(sent);
            f.note = QStringLiteral("ascending and descending in turn, %1 statements").arg(sent.size());
        }
        f.loadAfter = loadAverage();
        return f;
    }

    // Ctrl+End pressed until the last line shows: each press shows the end of the rows read so
    // far and reads the next page. The time is the sum of the waits, each from its key to its
    // paint (the gaps between the presses are the bench's own).
    Figure scrollToEnd()
    {
        Figure f{QStringLiteral("scroll to the end (Ctrl+End until the last line), %1 lines").arg(lines_),
                 QStringLiteral("psql, the same statements")};
        f.loadBefore = loadAverage();
        int presses = 0;
        for (int round = 0; round < rounds_; ++round) {
            chooseBudget(kLargeBudget);
            clickCell(0, kSortColumn);
            scenario::settle();
            double waited = 0;
            QStringList sent;
            presses = 0;
            for (;;) {
                capture_.start(&clock_);
                clock_.arm(gridRowsPainted(grid()));
                scenario::pressKeys(QStringLiteral("ctrl+End"));
                expect(clock_.waitDone(), "the grid painted after Ctrl+End");
                waited += clock_.ms();
                sent << capture_.stop();
                ++presses;
                expect(presses < 100, "the end reached");
                if (!window_->MainTable->canFetchMore()
                    && grid()->currentIndex().row() == grid()->model()->rowCount() - 1)
                    break;
            }
            expect(grid()->model()->rowCount() == lines_, "every line read");
            f.windowMs << waited;
            f.floorMs << floor_.run(sent);
            f.note = QStringLiteral("%1 presses, %2 statements").arg(presses).arg(sent.size());
        }
        f.loadAfter = loadAverage();
        return f;
    }

    // The list saved as CSV or XLSX: the user waits twice, from Ctrl+Shift+E to the file dialog painted
    // (the rows not read yet are read first) and from the Return that accepts the file name to
    // the file written and the wait cursor gone; the time is the sum. The floor is psql writing
    // the rows of the same statements to a CSV file.
    Figure exportList(const QString &extension)
    {
        Figure f{QStringLiteral("export to %1 (Ctrl+Shift+E), %2 lines: key to the dialog, Return to the file written")
                     .arg(extension.toUpper())
                     .arg(lines_),
                 QStringLiteral("psql COPY of the same statements' shown columns to a CSV file")};
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lista.") + extension);
        const QString floorPath = folder.filePath(QStringLiteral("psql.csv"));
        f.loadBefore = loadAverage();
        for (int round = 0; round < rounds_; ++round) {
            chooseBudget(kLargeBudget);
            clickCell(0, kSortColumn);
            scenario::settle();
            QFile::remove(path);
            QStringList sent;
            double toDialog = -1;
            scenario::whenModal(
                [&](QWidget *dialog) {
                    expect(clock_.waitDone(), "the file dialog painted");
                    toDialog = clock_.ms();
                    sent = capture_.stop();
                    // The dialog's view buttons stay shown pressed, which scenario::settle waits
                    // on: the keys go without it, and the name typed is waited for instead.
                    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    expect(name, "the file name field");
                    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), path});
                    QElapsedTimer typed;
                    typed.start();
                    while (name->text() != path) {
                        expect(typed.elapsed() < 30000, "the file name typed");
                        QApplication::processEvents(QEventLoop::AllEvents, 5);
                    }
                    // The name's completion list, should it show, would take the Return.
                    QElapsedTimer calm;
                    calm.start();
                    while (calm.elapsed() < 300)
                        QApplication::processEvents(QEventLoop::AllEvents, 5);
                    if (QApplication::activePopupWidget())
                        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
                    while (QApplication::activePopupWidget())
                        QApplication::processEvents(QEventLoop::AllEvents, 5);
                    capture_.start(&clock_);
                    clock_.arm(nullptr);
                    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
                    // Taken here, or whenModal would close the dialog as left open.
                    while (dialog->isVisible()) {
                        expect(clock_.elapsedMs() < 30000, "the file dialog accepted");
                        QApplication::processEvents(QEventLoop::AllEvents, 5);
                    }
                    pollUntilWritten(path);
                },
                [](QWidget *modal) { return qobject_cast<QFileDialog *>(modal) != nullptr; });
            capture_.start(&clock_);
            clock_.arm([](QWidget *painted) { return qobject_cast<QFileDialog *>(painted->window()) != nullptr; });
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+e")});
            expect(clock_.waitDone(60000), "the file written");
            expect(toDialog >= 0, "the file dialog shown");
            sent << capture_.stop();
            scenario::waitForActiveWindow(window_);
            scenario::settle();
            f.windowMs << toDialog + clock_.ms();
            QStringList columns;
            for (const auto &column : qobject_cast<karvo::db::DataSetModel *>(grid()->model())->columns())
                columns << column.field;
            f.floorMs << floor_.copyToFile(sent, columns, floorPath);
            f.note = QStringLiteral("%1 statements, %2 KiB (psql's %3 KiB)")
                         .arg(sent.size())
                         .arg(QFileInfo(path).size() / 1024)
                         .arg(QFileInfo(floorPath).size() / 1024);
        }
        f.loadAfter = loadAverage();
        return f;
    }

    // Alt+A on the line of 5,000 items: from the key to the distribution's grid painted in its
    // window; Escape closes it (outside the time).
    Figure detail()
    {
        Figure f{QStringLiteral("a line's distribution (Alt+A), 5,000 items: key to the items painted"),
                 QStringLiteral("psql, the same statements")};
        typeSelection(2);
        chooseBudget(kDetailBudget);
        f.loadBefore = loadAverage();
        for (int round = 0; round < rounds_ + 1; ++round) {
            const int row = rowOf(kDetailLine);
            expect(row >= 0, "the 5,000-item line listed");
            clickCell(row, kSortColumn);
            scenario::settle();
            QStringList sent;
            bool opened = false;
            scenario::whenModal([&](QWidget *modal) {
                opened = modal->objectName() == QLatin1String("F_ItemOrcamentoDetalhe");
                expect(clock_.waitDone(), "the distribution painted");
                sent = capture_.stop();
                scenario::pressKeys(QStringLiteral("Escape"));
            });
            capture_.start(&clock_);
            clock_.arm(gridPaintedIn(QStringLiteral("F_ItemOrcamentoDetalhe")));
            scenario::pressKeys(QStringLiteral("alt+a"));
            expect(opened, "the distribution detail opened");
            scenario::waitForActiveWindow(window_);
            waitForTotals();
            if (round == 0)
                continue;
            f.windowMs << clock_.ms();
            f.floorMs << floor_.run(sent);
            f.note = QStringLiteral("%1 statements").arg(sent.size());
        }
        f.loadAfter = loadAverage();
        return f;
    }

    // "&Copiar" of budget 900002 (two lines, 5,000 items) to December of next year: from the
    // copy window's own Alt+C to the message that the copy is done painted. The floor runs the
    // same statements (the period's check and the procedure's call); the copy is deleted before
    // each of them.
    Figure copy()
    {
        Figure f{QStringLiteral("copy of a distribution (Alt+C), 2 lines and 5,000 items: key to the message painted"),
                 QStringLiteral("psql, the same statements")};
        const int year = QDate::currentDate().year() + 1;
        Psql admin(databaseName_, qgetenv("PGUSER").constData());
        const QString target = QStringLiteral("(SELECT id_orcamento FROM karvo_ger.orcamento WHERE id_parametro_orcamento = %1"
                                              " AND ano = %2 AND mes = 12)")
                                   .arg(kVolumeParameter)
                                   .arg(year);
        const auto deleteCopy = [&] {
            admin.send(QStringLiteral("DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento IN %1;\n"
                                      "DELETE FROM karvo_ger.orcamento_detalhe WHERE id_orcamento IN %1;\n"
                                      "DELETE FROM karvo_ger.orcamento WHERE id_orcamento IN %1;\n\\timing on\nSELECT 1;\n\\timing off\n")
                           .arg(target));
            admin.nextTiming();
        };
        if (!window_->MainTable->isOpen() || window_->MainTable->field(QStringLiteral("ID_ORCAMENTO")).asFloat() != kDetailBudget) {
            typeSelection(2);
            chooseBudget(kDetailBudget);
        }
        f.loadBefore = loadAverage();
        for (int round = 0; round < rounds_ + 1; ++round) {
            deleteCopy();
            clickCell(0, kSortColumn);
            scenario::settle();
            QStringList sent;
            QString told;
            scenario::whenModal(
                [&](QWidget *dialog) {
                    expect(dialog->objectName() == QLatin1String("F_Item_Orcamento_Copia"), "the copy window");
                    scenario::typeText(QString::number(year));
                    scenario::pressKeys(QStringLiteral("Tab ctrl+a"));
                    scenario::typeText(QStringLiteral("Dezembro"));
                    scenario::pressKeys(QStringLiteral("Tab"));
                    scenario::whenModal(
                        [&](QWidget *box) {
                            expect(clock_.waitDone(), "the copy's message painted");
                            sent = capture_.stop();
                            told = scenario::boxOf(box).text;
                            scenario::pressKeys(QStringLiteral("Return"));
                        },
                        [](QWidget *modal) { return qobject_cast<QMessageBox *>(modal) != nullptr; });
                    capture_.start(&clock_);
                    clock_.arm([](QWidget *painted) { return qobject_cast<QMessageBox *>(painted->window()) != nullptr; });
                    scenario::pressKeys(QStringLiteral("alt+c"));
                },
                [](QWidget *modal) { return modal->objectName() == QLatin1String("F_Item_Orcamento_Copia"); });
            scenario::pressKeys(QStringLiteral("alt+c"));
            expect(told.contains(QLatin1String("sucesso")), "the copy done");
            scenario::waitForActiveWindow(window_);
            waitForTotals();
            deleteCopy();
            const double floorMs = floor_.run(sent);
            if (round == 0)
                continue;  // the first copy warms the server's caches
            f.windowMs << clock_.ms();
            f.floorMs << floorMs;
            f.note = QStringLiteral("%1 statements").arg(sent.size());
        }
        deleteCopy();
        admin.finish();
        f.loadAfter = loadAverage();
        return f;
    }

private:
    int rowOf(double line)
    {
        karvo::db::Query *list = window_->MainTable;
        for (int row = 0; row < list->fetchedCount(); ++row)
            if (list->value(row, list->fieldIndex(QStringLiteral("ID_ORCAMENTO_DETALHE"))).toDouble() == line)
                return row;
        return -1;
    }

    static void xdotool(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        expect(process.waitForFinished(30000) && process.exitCode() == 0, "xdotool's input sent");
    }

    // Zero timers run once the event loop is free again: after the file is written.
    void pollUntilWritten(const QString &path)
    {
        QTimer::singleShot(0, &clock_, [this, path] {
            if (QFileInfo::exists(path) && !QApplication::overrideCursor() && !QApplication::activeModalWidget())
                clock_.finish();
            else
                pollUntilWritten(path);
        });
    }

    static void expect(bool ok, const char *what)
    {
        if (!ok)
            throw std::runtime_error(std::string("not seen: ") + what);
    }

    TF_Item_Orcamento *window_;
    QString databaseName_;
    FloorClient floor_;
    StatementCapture capture_;
    ActionClock clock_;
    int rounds_;
    int lines_;
};

}  // namespace

int main(int argc, char **argv)
{
    scenario::useTestDisplay();
    QApplication app(argc, argv);
    if (!scenario::start())
        return 1;
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QStringList cases;
    for (int i = 2; i < argc; ++i)
        cases << QString::fromLocal8Bit(argv[i]);
    if (cases.isEmpty())
        cases = {QStringLiteral("first-screen"), QStringLiteral("sort"), QStringLiteral("scroll-end"),
                 QStringLiteral("export"), QStringLiteral("export-xlsx"), QStringLiteral("detail"),
                 QStringLiteral("copy")};
    // The distribution and the copy are on budget 900002 of month 2: last, the others keep month 1.
    for (const QString &last : {QStringLiteral("detail"), QStringLiteral("copy")})
        if (cases.removeAll(last) > 0)
            cases << last;
    const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_list_200000"));
    const int lines = qEnvironmentVariableIsSet("KARVO_BENCH_LINES") ? qEnvironmentVariableIntValue("KARVO_BENCH_LINES")
                                                                     : 200000;
    QTextStream out(stdout);
    try {
        // The module as the host runs it, then its entry point.
        auto host = startModuleAsHost(databaseName);
        karvo::module::Ex_F_Item_Orcamento(false);
        QPointer<TF_Item_Orcamento> window = karvo::F_Item_Orcamento;
        if (!window || !scenario::waitForActiveWindow(window)) {
            out << "failed: the budget item window did not become active\n";
            return 1;
        }
        {
            Bench bench(window, databaseName, rounds, lines);
            bench.typeSelection(1);
            for (const QString &name : cases) {
                Figure figure;
                if (name == QLatin1String("first-screen"))
                    figure = bench.firstScreen();
                else if (name == QLatin1String("sort"))
                    figure = bench.sort();
                else if (name == QLatin1String("scroll-end"))
                    figure = bench.scrollToEnd();
                else if (name == QLatin1String("export"))
                    figure = bench.exportList(QStringLiteral("csv"));
                else if (name == QLatin1String("export-xlsx"))
                    figure = bench.exportList(QStringLiteral("xlsx"));
                else if (name == QLatin1String("detail"))
                    figure = bench.detail();
                else if (name == QLatin1String("copy"))
                    figure = bench.copy();
                else
                    throw std::runtime_error("unknown case " + name.toStdString());
                printFigure(figure);
            }
        }
        window->close();
        delete window.data();
        karvo::module::LibExit();
        host.reset();
    } catch (const std::exception &error) {
        out << "failed: " << error.what() << "\n";
        out.flush();
        return 1;
    }
    return 0;
}
