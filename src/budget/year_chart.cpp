#include "budget/year_chart.h"

#include "budget/line_colour.h"
#include "budget/line_type.h"
#include "db/field.h"
#include "session/month_names.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QScatterSeries>

#include <algorithm>
#include <cmath>

namespace karvo::budget {

namespace {

// A colour mixed with white, so that the budget stands behind what was distributed of it.
QColor tint(const QColor &colour)
{
    constexpr double kWhite = 0.6;
    auto mix = [](int channel) { return int(channel + (255 - channel) * kWhite + 0.5); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

// 1, 2 or 5 times a power of ten, the first at or above RAW.
double roundStep(double raw)
{
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power)
            return factor * power;
    }
    return 10 * power;
}

}  // namespace

QColor YearChart::distributedColour(const QString &tipo)
{
    return lineColour(false, tipo, 0).value_or(kExpenseColour);
}

QColor YearChart::budgetedColour(const QString &tipo) { return tint(distributedColour(tipo)); }

QColor YearChart::balanceColour() { return QColor(0, 0, 128); }

QString YearChart::title(const QString &lineName, const QString &tipo, int year)
{
    return tr("%1 (%2) - %3").arg(lineName, lineTypeName(tipo), year > 0 ? QString::number(year) : QString());
}

QString YearChart::budgetedName() { return tr("Orçado"); }
QString YearChart::distributedName() { return tr("Distribuído"); }
QString YearChart::balanceName() { return tr("Saldo"); }
QString YearChart::divergentName() { return tr("Divergentes"); }

QChart *YearChart::build(const YearFigures &figures, const QString &lineName, const QString &tipo)
{
    auto *chart = new QChart;
    chart->setTitle(title(lineName, tipo, figures.year));
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    chart->setTitleFont(titleFont);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale());
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto *budgeted = new QBarSet(budgetedName());
    budgeted->setObjectName(QStringLiteral("Orcado"));
    budgeted->setColor(budgetedColour(tipo));
    budgeted->setBorderColor(distributedColour(tipo));
    auto *distributed = new QBarSet(distributedName());
    distributed->setObjectName(QStringLiteral("Distribuido"));
    distributed->setColor(distributedColour(tipo));
    distributed->setBorderColor(distributedColour(tipo));
    auto *balance = new QLineSeries;
    balance->setObjectName(QStringLiteral("Saldo"));
    balance->setName(balanceName());
    QPen balancePen(balanceColour());
    balancePen.setWidthF(2.5);
    balance->setPen(balancePen);
    balance->setPointsVisible(true);
    auto *divergent = new QScatterSeries;
    divergent->setObjectName(QStringLiteral("Divergentes"));
    divergent->setName(divergentName());
    divergent->setColor(kDivergentColour);
    divergent->setBorderColor(kDivergentColour);
    divergent->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    divergent->setMarkerSize(11);

    QStringList months;
    double low = 0;
    double high = 0;
    for (int index = 0; index < 12; ++index) {
        const MonthFigures &month = figures.months.at(index);
        // The month's short name: the first letters of the windows' month names.
        months << karvo::monthName(index + 1).left(3);
        budgeted->append(month.orcado);
        distributed->append(month.distribuido);
        if (!month.budgeted)
            continue;
        balance->append(index, month.saldo);
        if (month.divergent)
            divergent->append(index, month.saldo);
        low = std::min({low, month.orcado, month.distribuido, month.saldo});
        high = std::max({high, month.orcado, month.distribuido, month.saldo});
    }

    auto *bars = new QBarSeries;
    bars->setObjectName(QStringLiteral("Barras"));
    bars->append(budgeted);
    bars->append(distributed);
    chart->addSeries(bars);
    chart->addSeries(balance);
    chart->addSeries(divergent);

    auto *monthAxis = new QBarCategoryAxis;
    monthAxis->setObjectName(QStringLiteral("Meses"));
    monthAxis->append(months);
    chart->addAxis(monthAxis, Qt::AlignBottom);
    // The amounts are labelled by the module's own grouping rule, as the grids show them (the
    // locale's own would leave 5000 ungrouped beside 15.000 in Spanish).
    auto *amountAxis = new QCategoryAxis;
    amountAxis->setObjectName(QStringLiteral("Valores"));
    amountAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Room above the highest bar and below a negative balance, and labels on round amounts
    // counted from 0, however small the negative part.
    const double span = high - low > 0 ? high - low : 1;
    const double step = roundStep(span / 5);
    const double margin = span * 0.06;
    const double bottom = low < 0 ? low - margin : 0;
    const double top = std::ceil((high + margin) / step) * step;
    amountAxis->setRange(bottom, top);
    amountAxis->setStartValue(bottom);
    const QLocale locale;
    for (auto k = static_cast<long long>(std::ceil(bottom / step)); k * step <= top + step * 1e-9; ++k)
        amountAxis->append(karvo::db::formatNumber(double(k) * step, QStringLiteral("#,0"), locale), double(k) * step);
    chart->addAxis(amountAxis, Qt::AlignLeft);
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(monthAxis);
        series->attachAxis(amountAxis);
    }
    return chart;
}

}  // namespace karvo::budget
