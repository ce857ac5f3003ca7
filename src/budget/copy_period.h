#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The destination period of a copy of a budget distribution, without widgets: what the copy
// dialog proposes and how it reads the typed year and month.
namespace karvo::budget {

// The month entry proposed on TODAY (0-based position in the twelve month names): the month
// after today's, so that in March "Abril" (position 3) is proposed; in December none (-1).
int proposedMonthEntry(const QDate &today);

// The year typed in the dialog: empty, unreadable in LOCALE or before 1900 gives no year.
std::optional<int> destinationYear(const QString &typed, const QLocale &locale = QLocale());

// The month number (1 to 12) of the month entry that TYPED names, in any letter case and
// without surrounding blanks; 0 when it names none of ENTRIES.
int monthNumber(const QString &typed, const QStringList &entries);

// What a user reads of an error the copy procedure raised: its message alone, without the lines
// the server adds after it (where it was raised, its code) and without the leading severity word
// ("ERROR:  ") or Oracle code ("ORA-20001: ").
QString procedureMessage(const QString &serverText);

}  // namespace karvo::budget
