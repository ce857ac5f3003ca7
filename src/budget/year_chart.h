#pragma once

#include "budget/year_figures.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>

class QChart;

// The year chart of a budget line: per month the amount budgeted and distributed as bars, the
// balance as a line, and a red mark on each month whose distribution diverges from its budget.
// The colours are the list's legend: the bars in the line's type colour (budgeted a lighter tint
// of it), the marks in the colour of "Divergentes".
namespace karvo::budget {

class YearChart {
    Q_DECLARE_TR_FUNCTIONS(karvo::budget::YearChart)
public:
    // A new chart (the caller owns it) of FIGURES for the line LINENAME of type TIPO, with its
    // titles and month names in the active language.
    static QChart *build(const YearFigures &figures, const QString &lineName, const QString &tipo);

    static QString title(const QString &lineName, const QString &tipo, int year);
    static QString budgetedName();
    static QString distributedName();
    static QString balanceName();
    static QString divergentName();

    static QColor distributedColour(const QString &tipo);
    static QColor budgetedColour(const QString &tipo);
    static QColor balanceColour();
};

}  // namespace karvo::budget
