#include "db/field.h"

#include <QLocale>

#include <cmath>

namespace karvo::db {

namespace {

// One section of a mask: literal text around a block of digit placeholders.
struct Section {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    bool hasPoint = false;
};

Section parseSection(const QString &mask)
{
    Section section;
    bool inDigits = false;
    bool afterDigits = false;
    bool afterPoint = false;
    bool seenZero = false;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (afterDigits ? section.suffix : section.prefix) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            if (inDigits)
                afterDigits = true;
            continue;
        }
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',')
                                 || c == QLatin1Char('.');
        if (placeholder && !afterDigits) {
            inDigits = true;
            if (c == QLatin1Char('.')) {
                afterPoint = section.hasPoint = true;
            } else if (c == QLatin1Char(',')) {
                section.grouped = section.grouped || !afterPoint;
            } else if (afterPoint) {
                ++section.maxDecimals;
                if (c == QLatin1Char('0'))
                    section.minDecimals = section.maxDecimals;
            } else if (c == QLatin1Char('0') || seenZero) {
                // Every placeholder from the first '0' on is a digit that always shows.
                seenZero = true;
                ++section.minIntegerDigits;
            }
            continue;
        }
        if (inDigits)
            afterDigits = true;
        (afterDigits ? section.suffix : section.prefix) += c;
    }
    return section;
}

// |VALUE| as decimal digits with the point after POINT_AT of them.
struct Digits {
    QString digits;
    int pointAt = 1;
    bool negative = false;
};

// Read at 15 significant digits, so that 1.005 rounds as the decimal it stands for.
Digits digitsOf(double value)
{
    const QString scientific = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±x
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    // d.ddd × 10^exponent: the point falls after (exponent + 1) digits.
    return {scientific.left(e).remove(QLatin1Char('.')), scientific.mid(e + 1).toInt() + 1, value < 0};
}

Digits digitsOf(karvo::Money value)
{
    const QString whole = value.wholeDigits();
    return {whole + value.centDigits(), int(whole.size()), value.isNegative()};
}

// The digits rounded half away from zero to DECIMALS places.
void roundedDigits(Digits number, int decimals, QString &integer, QString &fraction)
{
    QString &digits = number.digits;
    int pointAt = number.pointAt;
    if (pointAt <= 0) {
        digits.prepend(QString(-pointAt + 1, QLatin1Char('0')));
        pointAt = 1;
    }
    if (digits.size() < pointAt + decimals + 1)
        digits.append(QString(pointAt + decimals + 1 - digits.size(), QLatin1Char('0')));
    const bool roundUp = digits.at(pointAt + decimals) >= QLatin1Char('5');
    digits.truncate(pointAt + decimals);
    if (roundUp) {
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            digits.prepend(QLatin1Char('1'));
            ++pointAt;
        }
    }
    integer = digits.left(pointAt);
    fraction = digits.mid(pointAt);
    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
}

QString applySection(const Section &section, const Digits &value, const QLocale &locale, bool *isZero)
{
    QString integer;
    QString fraction;
    roundedDigits(value, section.maxDecimals, integer, fraction);
    while (fraction.size() > section.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (isZero)
        *isZero = QString(integer + fraction).count(QLatin1Char('0')) == integer.size() + fraction.size();
    if (integer == QLatin1String("0") && section.minIntegerDigits == 0)
        integer.clear();
    if (integer.size() < section.minIntegerDigits)
        integer.prepend(QString(section.minIntegerDigits - integer.size(), QLatin1Char('0')));
    if (section.grouped) {
        const QString separator = locale.groupSeparator();
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, separator);
    }
    QString number = integer;
    if (!fraction.isEmpty())
        number += locale.decimalPoint() + fraction;
    return section.prefix + number + section.suffix;
}

// VALUE by MASK: the positive section, the negative one when there is one (else a minus sign in
// front), the zero one when there is one.
QString applyMask(const Digits &value, bool zero, const QString &mask, const QLocale &locale)
{
    const QStringList sections = mask.split(QLatin1Char(';'));
    const auto section = [&](int i) {
        return parseSection(i < sections.size() && !sections.at(i).isEmpty() ? sections.at(i) : sections.first());
    };
    if (zero && sections.size() >= 3)
        return applySection(section(2), value, locale, nullptr);
    if (value.negative && sections.size() >= 2)
        return applySection(section(1), value, locale, nullptr);
    bool isZero = false;
    const QString text = applySection(section(0), value, locale, &isZero);
    return value.negative && !isZero ? QStringLiteral("-") + text : text;
}

}  // namespace

QString formatNumber(double value, const QString &mask, const QLocale &locale)
{
    if (std::isnan(value) || std::isinf(value))
        return locale.toString(value);
    if (mask.isEmpty())
        return numberText(value, locale);
    return applyMask(digitsOf(value), value == 0.0, mask, locale);
}

QString formatNumber(karvo::Money value, const QString &mask, const QLocale &locale)
{
    if (mask.isEmpty())
        return numberText(value.toVariant(), locale);
    return applyMask(digitsOf(value), value.isZero(), mask, locale);
}

}  // namespace karvo::db
