#pragma once

#include "report/report.h"

#include <QDateTime>
#include <QVariant>

namespace karvo::report {

// What ELEMENT prints: a label its caption; a data text VALUE by its display format in the
// user's locale (empty when null); system data the date or date and time of PRINTED, or
// PAGE_NUMBER. Dates use the module's short date format.
QString elementText(const Element &element, const QVariant &value, int pageNumber, const QDateTime &printed);

}  // namespace karvo::report
