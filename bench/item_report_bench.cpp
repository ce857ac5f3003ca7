// The budget item report of a line with 5,000 items, from its statement to the last page of a
// PDF file, against drawing the same strings straight onto a QPdfWriter with QPainter, side by
// side in one run. See README.md.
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
#include <QDir>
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

// The floor: the rows' four strings drawn with QPainter at the report's places and fonts, a
// page every 62 rows as the report has them, nothing else (no header, shading, totals or footer).
int stringsToPdf(const QList<QStringList> &rows, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const double dots = 1200 / 25.4;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(7);
    painter.setFont(font);
    const double lefts[] = {1.058, 22.490, 151.342, 178.330};
    const double widths[] = {19.579, 113.242, 24.077, 17.198};
    const Qt::Alignment aligns[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
    int pages = 1;
    int onPage = 0;
    for (const QStringList &row : rows) {
        if (onPage == 62) {
            writer.newPage();
            ++pages;
            onPage = 0;
        }
        const double top = (6.35 + 33.602 + onPage * 3.969 + 0.529) * dots;
        for (int i = 0; i < 4; ++i)
            painter.drawText(QRectF((6.35 + lefts[i]) * dots, top, widths[i] * dots, 3.4 * dots), int(aligns[i]), row.at(i));
        ++onPage;
    }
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

        const QString reportPdf = QDir::temp().filePath(QStringLiteral("karvo_bench_report.pdf"));
        const QString stringsPdf = QDir::temp().filePath(QStringLiteral("karvo_bench_strings.pdf"));
        // The strings as the report prints them.
        openItems(items);
        if (items.recordCountReadingAll() != 5000) {
            out << "the line has " << items.recordCountReadingAll() << " items: load bench/item_report_items.sql into "
                << databaseName << "\n";
            return 1;
        }
        QList<QStringList> rows;
        for (items.first(); !items.eof(); items.next()) {
            const QString amount = QStringLiteral("#,0.00;(#,0.00)");
            rows << QStringList{items.field(QStringLiteral("CODIGO_EMPENHO")).asString(),
                                items.field(QStringLiteral("DESCRICAO")).asString(),
                                karvo::db::displayTextOf(items.field(QStringLiteral("VALOR_EMPENHO")).asVariant(), amount),
                                karvo::db::displayTextOf(items.field(QStringLiteral("PERCENTUAL")).asVariant(), amount)};
        }
        // Once each first: fonts, the statement's preparation, the server's caches.
        const int reportPages = reportToPdf(items, report, reportPdf);
        const int stringPages = stringsToPdf(rows, stringsPdf);

        QList<double> reportMs;
        QList<double> stringsMs;
        QList<double> statementMs, pagesMs, replayMs;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            Steps steps;
            reportToPdf(items, report, reportPdf, &steps);
            reportMs << timer.nsecsElapsed() / 1e6;
            statementMs << steps.statement;
            pagesMs << steps.pages;
            replayMs << steps.replay;
            timer.restart();
            stringsToPdf(rows, stringsPdf);
            stringsMs << timer.nsecsElapsed() / 1e6;
        }
        const double r = median(reportMs);
        const double s = median(stringsMs);
        out << "budget item report, 5000 items, median of " << rounds << " rounds\n";
        out << QStringLiteral("  strings straight onto QPdfWriter   %1 ms  %2 pages\n").arg(s, 7, 'f', 1).arg(stringPages);
        out << QStringLiteral("  report, statement to last page     %1 ms  %2 pages  ratio %3\n")
                   .arg(r, 7, 'f', 1)
                   .arg(reportPages)
                   .arg(r / s, 0, 'f', 2);
        out << QStringLiteral("    statement %1 ms, pages recorded %2 ms, replay onto the PDF %3 ms\n")
                   .arg(median(statementMs), 0, 'f', 1)
                   .arg(median(pagesMs), 0, 'f', 1)
                   .arg(median(replayMs), 0, 'f', 1);
    } catch (const std::exception &error) {
        out << "bench_item_report: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
