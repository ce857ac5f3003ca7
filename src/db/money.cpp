/*
 * Converts amounts between text, doubles, variants and a 128-bit count of cents. Parsing centres
 * on fromText: fromDouble writes its value as decimal text and sends it there, and fromVariant
 * picks a route by the variant's type. Going out, toText and shortText assemble the sign,
 * wholeDigits and centDigits. toVariant registers the QVariant converters before it wraps an
 * amount, so code that needs those conversions should build its variants through it.
 */
#include "db/money.h"

#include "db/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace karvo {

namespace {

using Cents = Money::Cents;

// ASCII digits only: QChar::isDigit also accepts other scripts, whose codes would break the
// subtraction of '0' in fromText.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

Cents magnitude(Cents cents) { return cents < 0 ? -cents : cents; }

void registerOnce()
{
    // The static initializer runs once, even with several threads, so the converters are not
    // registered twice.
    static const bool registered = [] {
        QMetaType::registerConverter<Money, double>(&Money::toDouble);
        QMetaType::registerConverter<Money, QString>(&Money::shortText);
        QMetaType::registerConverter<Money, qlonglong>(&Money::toWholeNumber);
        // toWholeNumber stops at the range of qint64, so int needs its own clamp: 3000000000 units
        // become 2147483647 instead of wrapping.
        QMetaType::registerConverter<Money, int>([](const Money &money) {
            const qint64 whole = money.toWholeNumber();
            return int(std::clamp<qint64>(whole, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        });
        return true;
    }();
    Q_UNUSED(registered);
}

}  // namespace

// "-0012.5000" is traced as sign, two skipped zeros, whole 12, decimals 5 and 0, two harmless
// zeros, then 12 * 100 + 50 = 1250 cents, negated.
std::optional<Money> Money::fromText(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    Cents whole = 0;
    int wholeDigits = 0;
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text.at(i)); ++i) {
        anyDigit = true;
        if (wholeDigits == 0 && text.at(i) == u'0')
            continue;  // leading zeros take no room
        // With at most 36 whole digits the cents stay below 10^38, under the limit of 2^127 (about
        // 1.7 × 10^38), so the arithmetic here cannot overflow.
        if (++wholeDigits > kMaxWholeDigits)
            return std::nullopt;
        whole = whole * 10 + (text.at(i).unicode() - u'0');
    }
    // Places not written stay zero, so "12.5" means 50 cents, not 5.
    int decimals[2] = {0, 0};
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        for (int place = 0; i < text.size() && isDigit(text.at(i)); ++i, ++place) {
            anyDigit = true;
            const int digit = text.at(i).unicode() - u'0';
            if (place < 2)
                decimals[place] = digit;
            else if (digit != 0)
                return std::nullopt;  // a fraction of a cent: not an amount
        }
    }
    // Refuses "", "-" and ".", which have no digit, and "12a" or "1,5", where the scan stops
    // early. ".5" and "5." both pass.
    if (!anyDigit || i != text.size())
        return std::nullopt;
    const Cents cents = whole * 100 + decimals[0] * 10 + decimals[1];
    return Money(negative ? -cents : cents);
}

std::optional<Money> Money::fromDouble(double value)
{
    // The bound matches the 36 whole digits that fromText accepts.
    if (!std::isfinite(value) || std::fabs(value) >= 1e36)
        return std::nullopt;
    // Every decimal the double's 15 digits give: one past the cents is no amount.
    return fromText(numbers::fixedText(value, 20, u'.'));
}

std::optional<Money> Money::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (holds(value))
        return value.value<Money>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        // Widened before multiplying, because a large 64-bit integer times 100 does not fit in 64
        // bits.
        return Money(Cents(value.toLongLong()) * 100);
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return Money(Cents(value.toULongLong()) * 100);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
        // C form only: "12,50" gives nullopt here, and a caller that accepts the user's notation
        // must read it separately.
        return fromText(value.toString());
    default:
        return std::nullopt;
    }
}

double Money::toDouble() const
{
    // Through the text, so that the double is the one nearest the decimal (not a product's).
    return toText().toDouble();
}

qint64 Money::toWholeNumber() const
{
    // Rounding the magnitude and restoring the sign afterwards treats both sides alike: 1250 cents
    // give 13 and -1250 give -13, while 1249 give 12.
    const Cents rounded = (magnitude(cents_) + 50) / 100;
    const Cents limit = std::numeric_limits<qint64>::max();
    const qint64 whole = qint64(rounded > limit ? limit : rounded);
    return cents_ < 0 ? -whole : whole;
}

QString Money::wholeDigits() const
{
    Cents whole = magnitude(cents_) / 100;
    // The loop below would leave zero as an empty string.
    if (whole == 0)
        return QStringLiteral("0");
    QString digits;
    while (whole > 0) {
        digits.prepend(QChar(u'0' + int(whole % 10)));
        whole /= 10;
    }
    return digits;
}

QString Money::centDigits() const
{
    const int cents = int(magnitude(cents_) % 100);
    // Both digits are written separately so that 5 cents give "05".
    return QString(QChar(u'0' + cents / 10)) + QChar(u'0' + cents % 10);
}

QString Money::toText() const
{
    // The sign comes from the cents, not the whole part: -50 cents have a whole part of 0 and must
    // still read "-0.50".
    return (cents_ < 0 ? QStringLiteral("-") : QString()) + wholeDigits() + u'.' + centDigits();
}

QString Money::shortText() const
{
    QString decimals = centDigits();
    // Only the decimals are trimmed, so 10000 cents give "100"; when both go, the point goes too.
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    return (cents_ < 0 ? QStringLiteral("-") : QString()) + wholeDigits()
           + (decimals.isEmpty() ? QString() : u'.' + decimals);
}

Money Money::operator+(Money other) const
{
    Cents sum = 0;
    // The builtin reports overflow, which is undefined behaviour for a plain signed addition.
    if (__builtin_add_overflow(cents_, other.cents_, &sum))
        throw std::overflow_error("amount out of range");
    return Money(sum);
}

Money Money::operator-(Money other) const
{
    Cents difference = 0;
    if (__builtin_sub_overflow(cents_, other.cents_, &difference))
        throw std::overflow_error("amount out of range");
    return Money(difference);
}

// Subtracting from zero brings the range check along: the lowest Cents value has no positive
// counterpart and throws.
Money Money::operator-() const { return Money() - *this; }

QVariant Money::toVariant() const
{
    registerOnce();
    return QVariant::fromValue(*this);
}

// Compares the exact type; a double or text that could be converted to an amount does not count.
bool Money::holds(const QVariant &value) { return value.metaType() == QMetaType::fromType<Money>(); }

}  // namespace karvo
