#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The one rule for reading a number from text that arrives whole: a value set as text, a paste or
// a drop into a numeric edit, a setting. Qt Core only, so that every layer and the fuzzer can use
// it. The typing rules of the numeric edit come first for what is typed key by key.
namespace karvo::numbers {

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
};

// Reads TEXT: blanks around it, an optional "-" or "+" in front, the digits of the whole part
// either without group separators or grouped by three throughout, then the decimal separator and
// at most MAX_DECIMALS digits (any number when negative). Nothing else: "1.5" under a comma
// locale is no number, never fifteen.
Reading read(QStringView text, Syntax syntax, int maxDecimals = -1);

// The user's message for a text that READING refused, in the language of the module.
QString problemMessage(const QString &text, Problem problem, const QLocale &locale, int maxDecimals = -1);

}  // namespace karvo::numbers
