#pragma once

#include <QDate>
#include <QString>

// The module's short date format, used wherever a date becomes text (or text a date) without a
// format of its own. Module start sets it to day/month/year.
namespace karvo {

QString shortDateFormat();                 // a QDate format, "dd/MM/yyyy" once the module started
void setShortDateFormat(const QString &format);

QString dateToText(const QDate &date);     // empty for an invalid date
QDate textToDate(const QString &text);     // invalid when the text does not match

}  // namespace karvo
