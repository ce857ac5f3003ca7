#include "budget/line_colour.h"

#include "budget/line_type.h"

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

std::optional<QColor> lineColour(bool focusedCell, const QString &tipo, double saldo)
{
    if (focusedCell)
        return kFocusedCellColour;
    switch (lineMeaning(tipo, saldo)) {
    case LineMeaning::Divergent:
        return kDivergentColour;
    case LineMeaning::Expense:
        return kExpenseColour;
    case LineMeaning::Revenue:
        return kRevenueColour;
    case LineMeaning::Investment:
        return kInvestmentColour;
    case LineMeaning::Other:
        break;
    }
    return std::nullopt;
}

}  // namespace karvo::budget

namespace karvo::budget {

QString lineReading(const QString &tipo, double saldo)
{
    const QString state = saldo != 0 ? QCoreApplication::translate("karvo::budget::LineReading", "divergente")
                                     : QCoreApplication::translate("karvo::budget::LineReading", "equilibrada");
    const QString type = lineTypeName(tipo);
    return type.isEmpty() ? state : type + QStringLiteral(", ") + state;
}

}  // namespace karvo::budget
