#include "budget/copy_period.h"

#include <QRegularExpression>

namespace karvo::budget {

namespace {
constexpr int kFirstYear = 1900;
}

int proposedMonthEntry(const QDate &today)
{
    // The entry at today's month number is the next month's; December has no entry 12.
    return today.month() < 12 ? today.month() : -1;
}

std::optional<int> destinationYear(const QString &typed, const QLocale &locale)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int year = locale.toInt(text, &ok);
    if (!ok || year < kFirstYear)
        return std::nullopt;
    return year;
}

int monthNumber(const QString &typed, const QStringList &entries)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return 0;
    for (int entry = 0; entry < entries.size() && entry < 12; ++entry) {
        if (entries.at(entry).compare(text, Qt::CaseInsensitive) == 0)
            return entry + 1;
    }
    return 0;
}

QString procedureMessage(const QString &serverText)
{
    QString text = serverText.trimmed().section(u'\n', 0, 0).trimmed();
    // "ERROR:  text" (PostgreSQL, severity in the server's language) or "ORA-20001: text".
    static const QRegularExpression prefix(QStringLiteral("^(?:\\p{Lu}+:\\s{2}|ORA-\\d{5}:\\s*)"));
    text.remove(prefix);
    return text.isEmpty() ? serverText.trimmed() : text;
}

}  // namespace karvo::budget
