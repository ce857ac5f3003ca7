#pragma once

#include <QDate>

#include <functional>

// Today's date as the budget windows read it. Tests put a date of their own, so that what
// depends on the month (the destination a copy proposes) can be tried for any month.
namespace karvo::budget {

using DateSource = std::function<QDate()>;

QDate today();
void setDateSource(DateSource source);  // empty: the computer's date

}  // namespace karvo::budget
