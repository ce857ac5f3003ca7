#pragma once

#include <QString>
#include <QStringList>

// The twelve month names as the windows list them, in the active language ("Janeiro" to
// "Dezembro" in Portuguese). One translation context for every window that lists months.
namespace karvo {

// The names, January first: entry position + 1 is the month number.
QStringList monthNames();

// The name of MONTH (1 to 12); empty for any other number.
QString monthName(int month);

}  // namespace karvo
