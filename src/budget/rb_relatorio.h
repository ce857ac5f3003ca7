#pragma once

#include "report/report.h"

#include <QColor>
#include <QObject>

#include <utility>
#include <vector>

namespace karvo::db {
class Query;
}

namespace karvo::budget {

// The grey of every other row of the report.
inline const QColor kShadedRow{238, 238, 238};

// The budget item report RB_Relatorio: A4 portrait, the budget and the line's cost object in
// its header, one shaded or white row per commitment, the totals and the issue date.
class BudgetItemReport : public QObject {
    Q_OBJECT
public:
    // ITEMS is the report's data pipeline, opened by the caller.
    explicit BudgetItemReport(karvo::db::Query *items, QObject *parent = nullptr);

    karvo::report::Report RB_Relatorio;
    karvo::report::Element *ppLabel12 = nullptr;  // the budget, set at print time
    karvo::report::Element *ppLabel14 = nullptr;  // the line's cost object, set at print time
    karvo::report::Band *ppDetailBand1 = nullptr;
    karvo::report::Element *ppShape3 = nullptr;   // the row's background

    // Before each row: the background flips between grey and white. It keeps its colour from
    // one run to the next, so a later run goes on from where the last one ended.
    void ppDetailBand1BeforePrint();

    // The fixed labels in the active language (the report outlives a change of language).
    void retranslate();

private:
    void translated(karvo::report::Element &label, const char *source);

    std::vector<std::pair<karvo::report::Element *, const char *>> captions_;
};

}  // namespace karvo::budget
