#pragma once

#include <array>

namespace karvo::db {
class Query;
}

// The figures of the year chart, without widgets: what the chart draws for each month.
namespace karvo::budget {

struct MonthFigures {
    bool budgeted = false;   // the month holds a line of the cost object and type
    double orcado = 0;
    double distribuido = 0;
    double saldo = 0;
    bool divergent = false;  // one of its lines has a balance other than 0
};

struct YearFigures {
    int year = 0;  // 0 when no month holds a line
    std::array<MonthFigures, 12> months{};  // January first
};

// The rows of the year chart's statement (open): one per month that holds a line.
YearFigures readYearFigures(karvo::db::Query &rows);

}  // namespace karvo::budget
