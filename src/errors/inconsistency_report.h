#pragma once

#include "report/report.h"

#include <QObject>

namespace karvo::db {
class Query;
}

namespace karvo::errors {

// The printed list of accounting inconsistencies ("Relação Inconsistências Contabilização"):
// company and period in the header, one row per inconsistency with its whole text, the row
// growing to hold it.
class InconsistencyReport : public QObject {
    Q_OBJECT
public:
    // ROWS is the report's data pipeline: the window's list.
    explicit InconsistencyReport(karvo::db::Query *rows, QObject *parent = nullptr);

    karvo::report::Report Relatorio;
    karvo::report::Element *pplbEmpresa = nullptr;
    karvo::report::Element *pplbPeriodo = nullptr;
};

}  // namespace karvo::errors
