#include "budget/line_colour.h"

namespace karvo::budget {

std::optional<QColor> lineColour(bool focusedCell, const QString &tipo, double saldo)
{
    if (focusedCell)
        return kFocusedCellColour;
    if (saldo != 0)
        return kDivergentColour;
    if (tipo == u"D")
        return kExpenseColour;
    if (tipo == u"R")
        return kRevenueColour;
    if (tipo == u"I")
        return kInvestmentColour;
    return std::nullopt;
}

}  // namespace karvo::budget
