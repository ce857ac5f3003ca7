#pragma once

#include "db/money.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The one rule for reading a number from text: what is typed into a numeric edit (read when it is
// left), a paste or a drop into one, a value set as text, a setting. Qt Core only, so that every
// layer and the fuzzer can use it.
namespace karvo::numbers {

// A value keeps this many significant decimal digits exactly (a double's 15): text with more is
// refused, never rounded to a number the user did not write.
inline constexpr int kMaxDigits = 15;

// How a number is written: its decimal separator, and its group separator (null: none allowed).
struct Syntax {
    QChar decimal = u'.';
    QChar group;
};

// The user's way: the locale's decimal and group separators.
Syntax syntaxOf(const QLocale &locale);

enum class Problem {
    None,
    Empty,            // nothing but blanks
    NotANumber,       // a character that has no place in a number, or no digit at all
    Grouping,         // a group separator that does not stand between groups of three digits
    TooManyDecimals,  // more digits after the decimal separator than the place keeps
    TooLarge,         // more digits than a number holds exactly
};

struct Reading {
    std::optional<double> value;
    Problem problem = Problem::None;
    // The number as written, without group separators and plus sign, with "." for the decimals
    // ("-1234.5", ".5"); empty when refused.
    QString plain;
};

// Reads TEXT: blanks around it, an optional "-" or "+" in front, the digits of the whole part
// either without group separators or grouped by three throughout, then the decimal separator and
// at most MAX_DECIMALS digits (any number when negative), at most kMaxDigits significant digits.
// Where the decimal separator is not ".", a single full stop without the decimal separator is
// a keypad's decimal point, unless exactly three digits follow it and the full stop is the group
// separator ("12.34" and "1.5" are 12,34 and 1,5 in Brazil, "1.234" is 1234). Nothing else.
Reading read(QStringView text, Syntax syntax, int maxDecimals = -1);

// The amount READING holds, exactly as written: nullopt when it holds no number or one with a
// fraction of a cent.
std::optional<Money> amountOf(const Reading &reading);

// The number READING holds (a number) in fixed notation from its digits, never through a double:
// at least DECIMALS digits after SEPARATOR (none and no separator when 0), no group separators,
// no leading zeros, no "-0".
QString fixedText(const Reading &reading, int decimals, QChar separator);

// VALUE in fixed notation with DECIMALS digits after SEPARATOR, from its first kMaxDigits
// significant digits (rounded half away from zero), zeros for the digits a double does not keep.
QString fixedText(double value, int decimals, QChar separator);

// The user's message for a text that READING refused, in the language of the module; it shows the
// form the place expects.
QString problemMessage(const QString &text, Problem problem, const QLocale &locale, int maxDecimals = -1);

}  // namespace karvo::numbers
