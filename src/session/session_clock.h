#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

// The local date and time as the module reads them: the period a window starts on, the month
// a copy proposes, the check against the server's clock, a report's print date. Tests put a
// time of their own, so that what depends on the date can be tried for any date.
namespace karvo::clock {

using Source = std::function<QDateTime()>;

void setSource(Source source);  // empty: the computer's clock
QDateTime now();
QDate today();

}  // namespace karvo::clock
