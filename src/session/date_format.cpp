/*
 * Converts dates to text and back through one shared format string, so both directions agree and a
 * new format applies from the next call on.
 */
#include "session/date_format.h"

namespace karvo {

namespace {
QString &formatSlot()
{
    static QString format = QStringLiteral("dd/MM/yyyy");
    return format;
}
}  // namespace

QString shortDateFormat() { return formatSlot(); }
void setShortDateFormat(const QString &format) { formatSlot() = format; }

QString dateToText(const QDate &date)
{
    return date.isValid() ? date.toString(formatSlot()) : QString();
}

QDate textToDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), formatSlot());
}

}  // namespace karvo
