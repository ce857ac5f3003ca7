/*
 * Chooses the string an element prints from its kind, using the row value, page number and print
 * time that the caller passes in.
 */
#include "report/report_text.h"

#include "db/field.h"
#include "session/date_format.h"

#include <QLocale>

namespace karvo::report {

QString elementText(const Element &element, const QVariant &value, int pageNumber, const QDateTime &printed)
{
    switch (element.kind) {
    case ElementKind::Label:
        return element.caption;
    case ElementKind::DataText:
        return karvo::db::displayTextOf(value, element.displayFormat);
    case ElementKind::SystemData:
        switch (element.systemData) {
        case SystemDataKind::Date:
            return karvo::dateToText(printed.date());
        case SystemDataKind::DateTime:
            return karvo::dateToText(printed.date()) + u' ' + printed.time().toString(QStringLiteral("HH:mm:ss"));
        case SystemDataKind::PageNumber:
            // The locale may group digits: page 1234 reads 1,234 in US English.
            return QLocale().toString(pageNumber);
        }
        break;
    // Lines, shapes and images have no text of their own.
    default:
        break;
    }
    return {};
}

}  // namespace karvo::report
