/*
 * Draws the budget item listing page by page with plain QPainter calls, timing it in two parts,
 * and supplies the small timing and statistics helpers its callers print with. One pass rebinds
 * and reopens the caller's query, lays out a page's fixed texts, then walks the rows by index,
 * starting a new page when one fills up, and ends with the totals. Positions are in millimetres
 * and become device dots only at the moment of drawing. The query is shared with the caller and
 * left open on return, so it must not be in use elsewhere during a pass.
 */
#include "item_report_floor.h"

#include "db/field.h"
#include "db/query.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace karvo::bench {

void openReportItems(karvo::db::Query &items, double line)
{
    // Closing first makes every call run the statement again with the new binds, so repeated
    // rounds each pay for it.
    items.close();
    items.setParamNumber(QStringLiteral("ID_ORCAMENTO"), kReportBudget);
    items.setParamNumber(QStringLiteral("ID_ORCAMENTO_DETALHE"), line);
    items.open();
}

// The parameter is budgetLine here because the lambda named line in the body would clash with it.
int straightReportToPdf(karvo::db::Query &items, const ReportHeader &header, const QString &path, FloorTimes *times,
                        double budgetLine)
{
    QElapsedTimer timer;
    timer.start();
    openReportItems(items, budgetLine);
    // Only the opening counts as statement time; reading the remaining rows falls into the drawn
    // time.
    const double opened = timer.nsecsElapsed() / 1e6;
    QPdfWriter writer(path);
    writer.setResolution(1200);
    // Page size and margins are set before the painter begins so that the first page has them too.
    // With zero margins the origin is the sheet's corner, and the 6.35 mm margin is added by hand
    // to each position.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // Dots per millimetre, about 47.24, so the margin of 6.35 mm comes to 300 dots.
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
    // Fonts are compared by address, so pass one of the named fonts above, not a temporary. Right
    // alignment needs a positive width: with 0 the right edge would lie a million dots away, off
    // the page.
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
        // Text is drawn with the current pen, so the thick rule pen must not stay set.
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
        // The footer starts at 286.417 mm. The body starts at 39.952 mm, and 62 rows of 3.969 mm
        // end at 286.030 mm, just above it.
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
    // Column positions are looked up once, not for each row.
    const auto column = [&](const char *name) { return items.fieldIndex(QString::fromLatin1(name)); };
    const int code = column("CODIGO_EMPENHO"), name = column("DESCRICAO"), value = column("VALOR_EMPENHO"),
              share = column("PERCENTUAL"), total = column("VALOR_TOTAL"), totalShare = column("PERCENTUAL_TOTAL");
    const int rows = items.recordCountReadingAll();
    for (int i = 0; i < rows; ++i) {
        // Checked before a row is drawn, so a new page starts only when a row is left for it.
        // 5,000 rows fill 80 pages and put 40 rows on page 81.
        if (onPage == 62) {
            writer.newPage();
            pageTop(++pages);
            onPage = 0;
        }
        const double top = bodyTop + onPage * 3.969;
        // The shading alternates across page breaks without a reset; as 62 is even, each page
        // still begins with a shaded row. The fill comes before the texts, which it would
        // otherwise cover.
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
    // Nothing is summed here: the totals are columns of the statement, read from the last row.
    text(rowBold, top, 155.575, 0.529, karvo::db::displayTextOf(items.value(rows - 1, total), amount), 19.844,
         Qt::AlignRight);
    text(rowBold, top, 178.330, 0.529, karvo::db::displayTextOf(items.value(rows - 1, totalShare), QString()), 17.198,
         Qt::AlignRight);
    // Ending the painter completes the PDF, so this has to come before the clock is read for the
    // file's writing to be counted.
    painter.end();
    const double written = timer.nsecsElapsed() / 1e6;
    if (times)
        *times = {opened, written - opened};
    return pages;
}

// Sorts its own copy, leaving the caller's round order intact for the round-by-round ratios. An
// even count gives the upper middle value: 1, 2, 3, 4 gives 3. An empty list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

QString spread(const QList<double> &values, int decimals)
{
    // minmax_element returns end iterators for an empty list, which must not be dereferenced.
    if (values.isEmpty())
        return QString();
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("%1-%2").arg(*low, 0, 'f', decimals).arg(*high, 0, 'f', decimals);
}

// Keeps the first field as text, and gives a question mark where the file cannot be opened, so a
// run goes on without it.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 0);
}

double elapsedMs(qint64 nanoseconds) { return double(nanoseconds) / 1e6; }

}  // namespace karvo::bench
