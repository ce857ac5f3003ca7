/*
 * Copies the rows of an open query into twelve month slots, where a month without a row keeps its
 * defaults, zeros with budgeted false.
 */
#include "budget/year_figures.h"

#include "db/field.h"
#include "db/query.h"

#include <stdexcept>

namespace karvo::budget {

YearFigures readYearFigures(karvo::db::Query &rows)
{
    YearFigures figures;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int month = rows.field(QStringLiteral("MES")).asInteger();
        if (month < 1 || month > 12)
            throw std::runtime_error("the year chart's statement gave a month outside 1 to 12");
        figures.year = rows.field(QStringLiteral("ANO")).asInteger();
        // MES counts from 1 and the array from 0, so month 3 fills slot 2; a second row for the
        // same month would overwrite the first, not add to it.
        MonthFigures &m = figures.months.at(month - 1);
        m.budgeted = true;
        m.orcado = rows.field(QStringLiteral("ORCADO")).asFloat();
        m.distribuido = rows.field(QStringLiteral("DISTRIBUIDO")).asFloat();
        m.saldo = rows.field(QStringLiteral("SALDO")).asFloat();
        m.divergent = rows.field(QStringLiteral("DIVERGENTES")).asInteger() > 0;
    }
    return figures;
}

}  // namespace karvo::budget
