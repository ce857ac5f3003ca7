#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <compare>
#include <optional>

namespace karvo {

// An amount of money: a whole number of cents, exact from the database's numeric text to the
// screen, the files and the reports. 128 bits of cents hold every numeric(38,2) (the widest
// column and cast of the suite) and every sum of such columns that a budget can have: 2^127
// cents is about 1.7 × 10^36 units, far past the int64 cents (about 9.2 × 10^16 units) that
// sums of a few hundred lines of 10^13 already outgrow.
class Money {
public:
    // Aligned as a double, so that a QVariant holds a Money in place rather than on the heap.
    __extension__ typedef __int128 Cents __attribute__((aligned(8)));

    // The most digits before the decimal point that a value may have (numeric(38,2)).
    static constexpr int kMaxWholeDigits = 36;

    constexpr Money() = default;
    static constexpr Money fromCents(Cents cents) { return Money(cents); }

    // The C form of a decimal number as servers write it: an optional sign, digits, an optional
    // "." and digits, no group separators, no exponent. Decimals past the second must be zeros
    // (numeric(p,4) writes "1.5000"); anything else, or more than kMaxWholeDigits whole digits,
    // is no amount: nullopt.
    static std::optional<Money> fromText(QStringView text);
    // VALUE as the decimal of its first 15 significant digits (a double keeps no more); nullopt
    // when that has a fraction of a cent, for NaN, infinities and values past the range.
    static std::optional<Money> fromDouble(double value);
    // An amount from a variant: a Money, an integer, the C text of an amount, or a double;
    // nullopt for a null or anything that is not an amount.
    static std::optional<Money> fromVariant(const QVariant &value);

    constexpr Cents cents() const { return cents_; }
    constexpr bool isZero() const { return cents_ == 0; }
    constexpr bool isNegative() const { return cents_ < 0; }

    // The nearest double: for charts and comparisons that need no cent, never for text.
    double toDouble() const;
    // Rounded half away from zero to a whole number, clamped to the range of qint64.
    qint64 toWholeNumber() const;

    // "-1234.50": sign, whole digits, "." and always both decimals.
    QString toText() const;
    // As toText without the decimals' trailing zeros ("1234.5", "12"): what a double's shortest
    // text gives for the same value.
    QString shortText() const;
    // The digits of |value|: the whole part without leading zeros ("0" for none) and the two decimals.
    QString wholeDigits() const;
    QString centDigits() const;

    // Exact arithmetic; a result past the range throws std::overflow_error.
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money &operator+=(Money other) { return *this = *this + other; }
    Money &operator-=(Money other) { return *this = *this - other; }

    friend constexpr bool operator==(Money a, Money b) { return a.cents_ == b.cents_; }
    friend constexpr std::strong_ordering operator<=>(Money a, Money b) { return a.cents_ <=> b.cents_; }
    // QMetaType finds these for QVariant's comparisons (sorting a grid by an amount column).
    friend constexpr bool operator<(Money a, Money b) { return a.cents_ < b.cents_; }

    // The value in a QVariant of its own type, which converts to double, text and integers.
    QVariant toVariant() const;
    static bool holds(const QVariant &value);

private:
    constexpr explicit Money(Cents cents) : cents_(cents) {}
    Cents cents_ = 0;
};

static_assert(alignof(Money) <= alignof(double) && sizeof(Money) == 16);

}  // namespace karvo

Q_DECLARE_METATYPE(karvo::Money)
