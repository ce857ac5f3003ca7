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

// The digits of |VALUE| rounded half away from zero to DECIMALS places, read at 15 significant
// digits so that 1.005 rounds as the decimal it stands for.
void roundedDigits(double value, int decimals, QString &integer, QString &fraction)
{
    const QString scientific = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±x
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(e).remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e + 1).toInt();
    // digits represent d.ddd × 10^exponent: the point falls after (exponent + 1) digits.
    int pointAt = exponent + 1;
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

QString applySection(const Section &section, double value, const QLocale &locale, bool *isZero)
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

}  // namespace

QString formatNumber(double value, const QString &mask, const QLocale &locale)
{
    if (std::isnan(value) || std::isinf(value))
        return locale.toString(value);
    if (mask.isEmpty())
        return numberText(value, locale);
    const QStringList sections = mask.split(QLatin1Char(';'));
    const auto section = [&](int i) {
        return parseSection(i < sections.size() && !sections.at(i).isEmpty() ? sections.at(i) : sections.first());
    };
    if (value == 0.0 && sections.size() >= 3)
        return applySection(section(2), value, locale, nullptr);
    if (value < 0 && sections.size() >= 2)
        return applySection(section(1), value, locale, nullptr);
    bool isZero = false;
    const QString text = applySection(section(0), value, locale, &isZero);
    return value < 0 && !isZero ? QStringLiteral("-") + text : text;
}

}  // namespace karvo::db
