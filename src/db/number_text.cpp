#include "db/number_text.h"

#include "db/layer_text.h"

#include <QCoreApplication>

#include <cmath>

namespace karvo::numbers {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The character that marks the decimals in BODY (the text after its sign): the decimal
// separator, or a full stop typed on a keypad where the separator is something else.
QChar decimalMarkOf(QStringView body, Syntax syntax)
{
    if (syntax.decimal == u'.' || body.contains(syntax.decimal))
        return syntax.decimal;
    const qsizetype dot = body.indexOf(u'.');
    if (dot < 0 || body.indexOf(u'.', dot + 1) >= 0)
        return syntax.decimal;  // none, or several: group separators
    if (syntax.group == u'.') {
        const QStringView after = body.mid(dot + 1);
        if (after.size() == 3 && isDigit(after[0]) && isDigit(after[1]) && isDigit(after[2]))
            return syntax.decimal;  // a group of three
    }
    return u'.';
}

// Significant digits of WHOLE.FRACTION: the whole part's count every digit from the first that is
// not 0, the fraction's up to its last that is not 0.
qsizetype significantDigits(const QString &whole, const QString &fraction)
{
    QString digits = whole + fraction;
    qsizetype trailing = 0;
    while (trailing < fraction.size() && digits.endsWith(u'0')) {
        digits.chop(1);
        ++trailing;
    }
    qsizetype leading = 0;
    while (leading < digits.size() && digits.at(leading) == u'0')
        ++leading;
    return digits.size() - leading;
}

// DIGITS with the decimal point after POINT_AT of them as fixed text with DECIMALS digits after
// SEPARATOR; digits beyond them are dropped (the caller rounded), missing ones are zeros.
QString placeDigits(QString digits, qsizetype pointAt, bool negative, int decimals, QChar separator)
{
    if (pointAt < 0) {
        digits.prepend(QString(-pointAt, u'0'));
        pointAt = 0;
    }
    if (digits.size() < pointAt + decimals)
        digits.append(QString(pointAt + decimals - digits.size(), u'0'));
    QString whole = digits.left(pointAt);
    QString fraction = digits.mid(pointAt, qMax(qsizetype(decimals), digits.size() - pointAt));
    qsizetype zeros = 0;
    while (zeros + 1 < whole.size() && whole.at(zeros) == u'0')
        ++zeros;
    whole.remove(0, zeros);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    bool zero = true;
    for (const QChar c : whole + fraction)
        zero = zero && c == u'0';
    QString text = (negative && !zero ? QStringLiteral("-") : QString()) + whole;
    if (!fraction.isEmpty())
        text += separator + fraction;
    return text;
}

}  // namespace

Syntax syntaxOf(const QLocale &locale)
{
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    Syntax syntax;
    syntax.decimal = decimal.size() == 1 ? decimal.at(0) : QChar(u'.');
    syntax.group = group.size() == 1 && group.at(0) != syntax.decimal ? group.at(0) : QChar();
    return syntax;
}

Reading read(QStringView text, Syntax syntax, int maxDecimals)
{
    const QStringView s = text.trimmed();
    if (s.isEmpty())
        return {std::nullopt, Problem::Empty, {}};
    qsizetype i = 0;
    bool negative = false;
    if (s.at(0) == u'-' || s.at(0) == u'+' || s.at(0) == QChar(0x2212)) {
        negative = s.at(0) != u'+';
        ++i;
    }
    const QChar mark = decimalMarkOf(s.mid(i), syntax);
    const QChar group = syntax.group == mark ? QChar() : syntax.group;
    QString whole;
    QString fraction;
    bool grouped = false;
    int groupDigits = 0;    // digits since the last group separator
    int leadDigits = 0;     // digits before the first group separator
    bool badGrouping = false;
    for (; i < s.size() && s.at(i) != mark; ++i) {
        const QChar c = s.at(i);
        if (isDigit(c)) {
            whole += c;
            ++groupDigits;
        } else if (!group.isNull() && c == group) {
            if (!grouped)
                leadDigits = groupDigits;
            else if (groupDigits != 3)
                badGrouping = true;
            grouped = true;
            groupDigits = 0;
        } else {
            return {std::nullopt, Problem::NotANumber, {}};
        }
    }
    const bool hasDecimal = i < s.size();
    for (++i; i < s.size(); ++i) {
        if (!isDigit(s.at(i)))
            return {std::nullopt, Problem::NotANumber, {}};
        fraction += s.at(i);
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return {std::nullopt, Problem::NotANumber, {}};
    if (grouped && (leadDigits < 1 || leadDigits > 3 || groupDigits != 3 || badGrouping))
        return {std::nullopt, Problem::Grouping, {}};
    if (hasDecimal && maxDecimals >= 0 && fraction.size() > maxDecimals)
        return {std::nullopt, Problem::TooManyDecimals, {}};
    if (significantDigits(whole, fraction) > kMaxDigits)
        return {std::nullopt, Problem::TooLarge, {}};
    const QString plain = (negative ? QStringLiteral("-") : QString()) + whole
                          + (hasDecimal ? u'.' + fraction : QString());
    bool ok = false;
    double value = QString((whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' + fraction + u'0').toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return {std::nullopt, Problem::NotANumber, {}};
    if (negative && value != 0)
        value = -value;
    return {value, Problem::None, plain};
}

std::optional<Money> amountOf(const Reading &reading)
{
    if (!reading.value)
        return std::nullopt;
    return Money::fromText(reading.plain);
}

QString fixedText(const Reading &reading, int decimals, QChar separator)
{
    QStringView plain = reading.plain;
    const bool negative = plain.startsWith(u'-');
    if (negative)
        plain = plain.mid(1);
    const qsizetype point = plain.indexOf(u'.');
    const qsizetype pointAt = point < 0 ? plain.size() : point;
    const QString digits = plain.left(pointAt).toString() + (point < 0 ? QString() : plain.mid(point + 1).toString());
    return placeDigits(digits, pointAt, negative, qMax(0, decimals), separator);
}

QString fixedText(double value, int decimals, QChar separator)
{
    decimals = qMax(0, decimals);
    if (!std::isfinite(value) || value == 0)
        return placeDigits(QString(), 1, false, decimals, separator);
    // d.dddddddddddddde±x: the first kMaxDigits significant digits, as the decimal they stand for
    const QString scientific = QString::number(std::fabs(value), 'e', kMaxDigits - 1);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e).remove(u'.');
    qsizetype pointAt = scientific.mid(e + 1).toInt() + 1;
    const qsizetype kept = pointAt + decimals;  // digits that stay, counted from the first
    if (kept < 0)
        return placeDigits(QString(), 1, false, decimals, separator);
    if (kept < digits.size()) {
        const bool up = digits.at(kept) >= u'5';
        digits.truncate(kept);
        if (up) {
            qsizetype at = digits.size() - 1;
            for (; at >= 0 && digits.at(at) == u'9'; --at)
                digits[at] = u'0';
            if (at >= 0) {
                digits[at] = QChar(digits.at(at).unicode() + 1);
            } else {
                digits.prepend(u'1');
                ++pointAt;
            }
        }
    }
    return placeDigits(digits, pointAt, value < 0, decimals, separator);
}

QString problemMessage(const QString &text, Problem problem, const QLocale &locale, int maxDecimals)
{
    // The form the place expects, in the user's separators: 1.234,56 in Brazil.
    const Syntax syntax = syntaxOf(locale);
    const int exampleDecimals = maxDecimals < 0 ? 2 : qMin(maxDecimals, 4);
    QString example = QStringLiteral("1") + (syntax.group.isNull() ? QString() : QString(syntax.group)) + QStringLiteral("234");
    if (exampleDecimals > 0)
        example += syntax.decimal + QStringLiteral("5678").left(exampleDecimals);
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Empty:
        return NumberText::tr("Informe um número.");
    case Problem::Grouping:
        return NumberText::tr("\"%1\" não é um número: o separador de milhar \"%2\" separa grupos de três dígitos, como em %3.")
            .arg(text, locale.groupSeparator(), example);
    case Problem::TooManyDecimals:
        if (maxDecimals == 0)
            return NumberText::tr("\"%1\" não leva casas decimais. Escreva-o como %2.").arg(text, example);
        return NumberText::tr("\"%1\" tem mais de %2 casas decimais. Escreva-o como %3.").arg(text).arg(maxDecimals).arg(example);
    case Problem::TooLarge:
        return NumberText::tr("\"%1\" tem dígitos demais: um valor guarda até %2 dígitos.").arg(text).arg(kMaxDigits);
    case Problem::NotANumber:
        break;
    }
    return NumberText::tr("\"%1\" não é um número. Escreva-o como %2.").arg(text, example);
}

}  // namespace karvo::numbers
