#include "budget/line_export.h"

#include "budget/line_colour.h"
#include "budget/line_type.h"

#include "db/query.h"

#include <QCoreApplication>

namespace karvo::budget {

namespace {

// Tints light enough for the line's own colour to read on them.
const QColor kExpenseFill{242, 242, 242};
const QColor kRevenueFill{221, 235, 247};
const QColor kInvestmentFill{226, 239, 218};
const QColor kDivergentFill{255, 199, 206};

karvo::sheet::RowLook lookOf(LineMeaning meaning)
{
    switch (meaning) {
    case LineMeaning::Expense:
        return {kExpenseFill, kExpenseColour};
    case LineMeaning::Revenue:
        return {kRevenueFill, kRevenueColour};
    case LineMeaning::Investment:
        return {kInvestmentFill, kInvestmentColour};
    case LineMeaning::Divergent:
        return {kDivergentFill, kDivergentColour};
    case LineMeaning::Other:
        break;
    }
    return {};
}

}  // namespace

karvo::sheet::RowLook lineLook(const QString &tipo, double saldo) { return lookOf(lineMeaning(tipo, saldo)); }

karvo::sheet::RowLook lineLookOf(const karvo::db::Query &list, int row)
{
    const int tipo = list.fieldIndex(QStringLiteral("TIPO"));
    const int saldo = list.fieldIndex(QStringLiteral("SALDO"));
    if (tipo < 0 || saldo < 0)
        return {};
    return lineLook(list.value(row, tipo).toString(), list.value(row, saldo).toDouble());
}

QList<karvo::sheet::LegendEntry> lineLegend()
{
    return {
        {lineTypeName(QStringLiteral("D")), lookOf(LineMeaning::Expense)},
        {lineTypeName(QStringLiteral("R")), lookOf(LineMeaning::Revenue)},
        {lineTypeName(QStringLiteral("I")), lookOf(LineMeaning::Investment)},
        {QCoreApplication::translate("karvo::budget::LineLegend", "Divergentes"), lookOf(LineMeaning::Divergent)},
    };
}

}  // namespace karvo::budget
