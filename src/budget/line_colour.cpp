#include "budget/line_colour.h"

#include "budget/line_type.h"
#include "framework/colour_rules.h"

#include <QCoreApplication>

namespace karvo::budget {

LineMeaning lineMeaning(const QString &tipo, double saldo)
{
    if (saldo != 0)
        return LineMeaning::Divergent;
    if (tipo == u"D")
        return LineMeaning::Expense;
    if (tipo == u"R")
        return LineMeaning::Revenue;
    if (tipo == u"I")
        return LineMeaning::Investment;
    return LineMeaning::Other;
}

std::optional<QColor> meaningColour(LineMeaning meaning, const QColor &background)
{
    using karvo::framework::onBackground;
    switch (meaning) {
    case LineMeaning::Divergent:
        return onBackground(kDivergentColour, kDivergentOnDark, background);
    case LineMeaning::Expense:
        return onBackground(kExpenseColour, kExpenseOnDark, background);
    case LineMeaning::Revenue:
        return onBackground(kRevenueColour, kRevenueOnDark, background);
    case LineMeaning::Investment:
        return onBackground(kInvestmentColour, kInvestmentOnDark, background);
    case LineMeaning::Other:
        break;
    }
    return std::nullopt;
}

std::optional<QColor> lineColour(bool focusedCell, const QString &tipo, double saldo, const CellBackdrop &cell)
{
    if (focusedCell)
        return cell.highlightedText;
    return meaningColour(lineMeaning(tipo, saldo), cell.background);
}

QString lineReading(const QString &tipo, double saldo)
{
    const QString state = saldo != 0 ? QCoreApplication::translate("karvo::budget::LineReading", "divergente")
                                     : QCoreApplication::translate("karvo::budget::LineReading", "equilibrada");
    const QString type = lineTypeName(tipo);
    return type.isEmpty() ? state : type + QStringLiteral(", ") + state;
}

}  // namespace karvo::budget
