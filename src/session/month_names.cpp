/*
 * Stores the month names as source texts and translates them at each call, so a list fetched
 * before a language change keeps its old language.
 */
#include "session/month_names.h"

#include <QCoreApplication>

namespace karvo {

namespace {

// Must equal the context in the entries below: the macro there only marks the texts, and the
// lookup at run time uses this constant.
constexpr const char *kContext = "karvo::MonthNames";

constexpr const char *kNames[12] = {
    QT_TRANSLATE_NOOP("karvo::MonthNames", "Janeiro"),  QT_TRANSLATE_NOOP("karvo::MonthNames", "Fevereiro"),
    QT_TRANSLATE_NOOP("karvo::MonthNames", "Março"),    QT_TRANSLATE_NOOP("karvo::MonthNames", "Abril"),
    QT_TRANSLATE_NOOP("karvo::MonthNames", "Maio"),     QT_TRANSLATE_NOOP("karvo::MonthNames", "Junho"),
    QT_TRANSLATE_NOOP("karvo::MonthNames", "Julho"),    QT_TRANSLATE_NOOP("karvo::MonthNames", "Agosto"),
    QT_TRANSLATE_NOOP("karvo::MonthNames", "Setembro"), QT_TRANSLATE_NOOP("karvo::MonthNames", "Outubro"),
    QT_TRANSLATE_NOOP("karvo::MonthNames", "Novembro"), QT_TRANSLATE_NOOP("karvo::MonthNames", "Dezembro"),
};

}  // namespace

QString monthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    // Month 1 is entry 0 and month 12 entry 11.
    return QCoreApplication::translate(kContext, kNames[month - 1]);
}

QStringList monthNames()
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << monthName(month);
    return names;
}

}  // namespace karvo
