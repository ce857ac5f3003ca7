#pragma once

#include "export/sheet.h"

namespace karvo::db {
class Query;
}

// The budget list's line colours in an exported sheet: each line filled with a light tint of
// its legend colour and written in that colour, and a legend sheet naming the four meanings.
namespace karvo::budget {

// The look of a line of that meaning; no look for a balanced line of another type.
karvo::sheet::RowLook lineLook(const QString &tipo, double saldo);

// The look of row ROW of LIST (its TIPO and SALDO).
karvo::sheet::RowLook lineLookOf(const karvo::db::Query &list, int row);

// "Despesa", "Receita", "Investimento", "Divergentes" in the active language, with their looks.
QList<karvo::sheet::LegendEntry> lineLegend();

}  // namespace karvo::budget
