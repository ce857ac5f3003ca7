// The budget item report of a line with 5,000 items, from its statement to the last page of a
// PDF file, against the same pages drawn straight onto a QPdfWriter with QPainter from the same
// statement, side by side in one run. See README.md.
//
// Usage: bench_item_report [ROUNDS]   (PGHOST names the cluster; KARVO_BENCH_DATABASE the
// database loaded with bench/item_report_items.sql, default karvo_bench_report)
#include "bench_session.h"
#include "budget/rb_relatorio.h"
#include "statements/distribution_statements.h"
#include "db/database.h"
#include "db/field.h"
#include "db/query.h"
#include "report/page_output.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {

constexpr double kBudget = 10101;
constexpr double kLine = 1010110;  // bench/item_report_items.sql: 5,000 items

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

QString spread(const QList<double> &values, int decimals = 1)
{
    if (values.isEmpty())
        return QString();
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("%1-%2").arg(*low, 0, 'f', decimals).arg(*high, 0, 'f', decimals);
}

// The machine's load over the last minute, as /proc/loadavg has it.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 0);
}

void openItems(karvo::db::Query &items)
{
    items.close();
    items.setParamNumber(QStringLiteral("ID_ORCAMENTO"), kBudget);
    items.setParamNumber(QStringLiteral("ID_ORCAMENTO_DETALHE"), kLine);
    items.open();
}

// Where the report's time goes, in milliseconds.
struct Steps {
    double statement = 0;  // the items statement opened with the line's binds
    double pages = 0;      // the pages generated and recorded
    double replay = 0;     // the pages replayed onto the PDF file
    double total() const { return statement + pages + replay; }
};

// The report's own path: statement, generation of the pages, replay onto the PDF.
int reportToPdf(karvo::db::Query &items, karvo::budget::BudgetItemReport &report, const QString &path,
                Steps *steps = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    openItems(items);
    const double opened = timer.nsecsElapsed() / 1e6;
    const karvo::report::Document document = report.RB_Relatorio.generate();
    const double generated = timer.nsecsElapsed() / 1e6;
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        karvo::report::printDocument(document, writer);
    }
    const double written = timer.nsecsElapsed() / 1e6;
    if (steps)
        *steps = {opened, generated - opened, written - generated};
    return document.pageCount();
}

// What the report's header prints, set at print time.
struct HeaderTexts {
    QString budget;
    QString costObject;
};

// The floor: the same page content as the report (header, shaded rows with their four texts,
// totals, footer with the date and the page number, the same fonts and places, a page every 62
// rows as the report has them), drawn the plain way: the same statement opened, each row's
// values read and formatted, and QPainter's drawText, fillRect and drawLine straight onto a
// QPdfWriter. No bands, no record, no replay.
int straightToPdf(karvo::db::Query &items, const HeaderTexts &header, const QString &path, Steps *steps = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    openItems(items);
    const double opened = timer.nsecsElapsed() / 1e6;
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    constexpr double dots = 1200 / 25.4;
    constexpr double margin = 6.35;
    const auto font = [](const char *family, double points, bool bold) {
        QFont f(QString::fromLatin1(family));
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    };
    const QFont row = font("Arial", 7, false), rowBold = font("Arial", 7, true), label = font("Arial", 8, false),
                labelBold = font("Arial", 8, true), title = font("Arial", 14, true), brand = font("Verdana", 9, false),
                footer = font("Arial", 10, false);
    const QPen rule(Qt::black, 0.75 / 72 * 1200);
    const QColor shaded(238, 238, 238);
    const QString amount = QStringLiteral("#,0.00;(#,0.00)");
    const QString printed = QLocale().toString(QDate::currentDate(), QStringLiteral("dd/MM/yyyy"));
    // A text at LEFT, TOP (mm from the band's top left) of the band at BAND_TOP; WIDTH 0: as
    // wide as it is. The font is set only when it changes, as a careful program would.
    const QFont *current = nullptr;
    const auto text = [&](const QFont &f, double bandTop, double left, double top, const QString &s, double width = 0,
                          Qt::Alignment align = Qt::AlignLeft) {
        if (current != &f) {
            painter.setFont(f);
            current = &f;
        }
        const double w = width > 0 ? width * dots : 1e6;
        painter.drawText(QRectF((margin + left) * dots, (bandTop + top) * dots, w, 10 * dots),
                         int(align | Qt::AlignTop), s);
    };
    const auto line = [&](double bandTop, double left, double top, double length) {
        painter.setPen(rule);
        const double y = (bandTop + top) * dots;
        painter.drawLine(QPointF((margin + left) * dots, y), QPointF((margin + left + length) * dots, y));
        painter.setPen(Qt::black);
    };
    const auto pageTop = [&](int page) {
        const double h = margin;
        text(title, h, 168.805, 10.319, QStringLiteral("Orçamento"));
        line(h, 0.265, 17.198, 197.380);
        text(labelBold, h, 1.588, 18.785, QStringLiteral("Orçamento:"));
        text(label, h, 20.373, 18.785, header.budget, 129.646);
        text(labelBold, h, 1.588, 23.019, QStringLiteral("Objeto de Custo:"));
        text(label, h, 26.988, 23.019, header.costObject, 168.275);
        line(h, 0.265, 28.575, 197.380);
        text(rowBold, h, 1.058, 29.369, QStringLiteral("Empenho"));
        text(rowBold, h, 22.490, 29.369, QStringLiteral("Descrição"));
        text(rowBold, h, 166.688, 29.369, QStringLiteral("Orçado"));
        text(rowBold, h, 182.827, 29.369, QStringLiteral("Percentual"));
        line(h, 0.529, 32.808, 197.380);
        const double f = 297 - margin - 4.233;
        line(f, 0.794, 0, 196.850);
        text(brand, f, 2.117, 0, QStringLiteral("Karvo - Sistemas Corporativos - RB"));
        text(brand, f, 62.177, 0, printed);
        text(footer, f, 134.938, 0, QStringLiteral("Emissão:"));
        text(footer, f, 150.284, 0, printed);
        text(footer, f, 178.594, 0, QStringLiteral("Pag.:"));
        text(footer, f, 188.119, 0, QLocale().toString(page), 8.5, Qt::AlignRight);
    };
    const double bodyTop = margin + 33.602;
    int pages = 1;
    int onPage = 0;
    pageTop(pages);
    bool grey = false;
    const auto column = [&](const char *name) { return items.fieldIndex(QString::fromLatin1(name)); };
    const int code = column("CODIGO_EMPENHO"), name = column("DESCRICAO"), value = column("VALOR_EMPENHO"),
              share = column("PERCENTUAL"), total = column("VALOR_TOTAL"), totalShare = column("PERCENTUAL_TOTAL");
    const int rows = items.recordCountReadingAll();
    for (int i = 0; i < rows; ++i) {
        if (onPage == 62) {
            writer.newPage();
            pageTop(++pages);
            onPage = 0;
        }
        const double top = bodyTop + onPage * 3.969;
        grey = !grey;
        if (grey)
            painter.fillRect(QRectF((margin + 0.529) * dots, (top + 0.529) * dots, 197.115 * dots, 3.440 * dots), shaded);
        text(row, top, 1.058, 0.529, karvo::db::displayTextOf(items.value(i, code), QString()), 19.579, Qt::AlignRight);
        text(row, top, 22.490, 0.529, karvo::db::displayTextOf(items.value(i, name), QString()), 113.242);
        text(row, top, 151.342, 0.529, karvo::db::displayTextOf(items.value(i, value), amount), 24.077, Qt::AlignRight);
        text(row, top, 178.330, 0.529, karvo::db::displayTextOf(items.value(i, share), amount), 17.198, Qt::AlignRight);
        ++onPage;
    }
    const double top = bodyTop + onPage * 3.969;
    line(top, 132.027, 0, 64.558);
    text(rowBold, top, 142.082, 0.529, QStringLiteral("Totais"));
    text(rowBold, top, 155.575, 0.529, karvo::db::displayTextOf(items.value(rows - 1, total), amount), 19.844,
         Qt::AlignRight);
    text(rowBold, top, 178.330, 0.529, karvo::db::displayTextOf(items.value(rows - 1, totalShare), QString()), 17.198,
         Qt::AlignRight);
    painter.end();
    const double written = timer.nsecsElapsed() / 1e6;
    if (steps)
        *steps = {opened, 0, written - opened};
    return pages;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTextStream out(stdout);
    try {
        // The session set up as the host sets up its own (role, national-language settings,
        // company 1).
        const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench_report"));
        karvo::db::Database database(QStringLiteral("Data_Base"));
        karvo::bench::openBenchSession(database, databaseName);

        karvo::db::Query items(QStringLiteral("Data_Base"));
        items.setSqlLines(karvo::budget::reportItemsStatement());
        karvo::budget::BudgetItemReport report(&items);
        report.ppLabel12->caption = QStringLiteral("Objeto de Custo:  0001100 - Diretoria Administrativa");
        report.ppLabel14->caption = QStringLiteral("Administração de pessoal");

        const HeaderTexts header{report.ppLabel12->caption, report.ppLabel14->caption};

        const QString reportPdf = QDir::temp().filePath(QStringLiteral("karvo_bench_report.pdf"));
        const QString floorPdf = QDir::temp().filePath(QStringLiteral("karvo_bench_floor.pdf"));
        openItems(items);
        if (items.recordCountReadingAll() != 5000) {
            out << "the line has " << items.recordCountReadingAll() << " items: load bench/item_report_items.sql into "
                << databaseName << "\n";
            return 1;
        }
        // Once each first: fonts, the statement's preparation, the server's caches.
        const int reportPages = reportToPdf(items, report, reportPdf);
        const int floorPages = straightToPdf(items, header, floorPdf);

        const QString loadBefore = loadAverage();
        QList<double> reportMs, floorMs, statementMs, pagesMs, replayMs, floorStatementMs, floorDrawMs;
        const auto runReport = [&] {
            Steps steps;
            reportToPdf(items, report, reportPdf, &steps);
            reportMs << steps.total();
            statementMs << steps.statement;
            pagesMs << steps.pages;
            replayMs << steps.replay;
        };
        const auto runFloor = [&] {
            Steps steps;
            straightToPdf(items, header, floorPdf, &steps);
            floorMs << steps.total();
            floorStatementMs << steps.statement;
            floorDrawMs << steps.replay;
        };
        // Side by side, each going first every other round.
        for (int round = 0; round < rounds; ++round) {
            if (round % 2 == 0) {
                runReport();
                runFloor();
            } else {
                runFloor();
                runReport();
            }
        }
        const QString loadAfter = loadAverage();
        const double r = median(reportMs);
        const double f = median(floorMs);
        QList<double> drawRatios;  // round by round: the report's pages and replay over the floor's drawing
        for (int i = 0; i < rounds; ++i)
            drawRatios << (pagesMs[i] + replayMs[i]) / floorDrawMs[i];
        out << "budget item report, 5000 items, median of " << rounds << " rounds (spread min-max); load average "
            << loadBefore << " before, " << loadAfter << " after\n";
        out << QStringLiteral("  floor: the same pages straight onto QPdfWriter  %1 ms (%2)  %3 pages\n")
                   .arg(f, 7, 'f', 1)
                   .arg(spread(floorMs))
                   .arg(floorPages);
        out << QStringLiteral("    statement %1 ms, rows read and drawn %2 ms\n")
                   .arg(median(floorStatementMs), 0, 'f', 1)
                   .arg(median(floorDrawMs), 0, 'f', 1);
        out << QStringLiteral("  report, statement to last page                 %1 ms (%2)  %3 pages  ratio %4\n")
                   .arg(r, 7, 'f', 1)
                   .arg(spread(reportMs))
                   .arg(reportPages)
                   .arg(r / f, 0, 'f', 2);
        out << QStringLiteral("    statement %1 ms, pages recorded %2 ms, replay onto the PDF %3 ms\n")
                   .arg(median(statementMs), 0, 'f', 1)
                   .arg(median(pagesMs), 0, 'f', 1)
                   .arg(median(replayMs), 0, 'f', 1);
        out << QStringLiteral("  the statement aside: pages recorded and replayed / rows read and drawn  ratio %1 (%2)\n")
                   .arg(median(drawRatios), 0, 'f', 2)
                   .arg(spread(drawRatios, 2));
    } catch (const std::exception &error) {
        out << "bench_item_report: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
