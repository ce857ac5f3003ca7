#include "db/number_text.h"

#include "db/layer_text.h"

#include <QCoreApplication>

#include <cmath>

namespace karvo::numbers {

namespace {

// A double holds 15 significant decimal digits exactly.
constexpr int kMaxDigits = 15;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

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
        return {std::nullopt, Problem::Empty};
    qsizetype i = 0;
    bool negative = false;
    if (s.at(0) == u'-' || s.at(0) == u'+' || s.at(0) == QChar(0x2212)) {
        negative = s.at(0) != u'+';
        ++i;
    }
    QString whole;
    QString fraction;
    bool grouped = false;
    int groupDigits = 0;    // digits since the last group separator
    int leadDigits = 0;     // digits before the first group separator
    bool badGrouping = false;
    for (; i < s.size() && s.at(i) != syntax.decimal; ++i) {
        const QChar c = s.at(i);
        if (isDigit(c)) {
            whole += c;
            ++groupDigits;
        } else if (!syntax.group.isNull() && c == syntax.group) {
            if (!grouped)
                leadDigits = groupDigits;
            else if (groupDigits != 3)
                badGrouping = true;
            grouped = true;
            groupDigits = 0;
        } else {
            return {std::nullopt, Problem::NotANumber};
        }
    }
    const bool hasDecimal = i < s.size();
    for (++i; i < s.size(); ++i) {
        if (!isDigit(s.at(i)))
            return {std::nullopt, Problem::NotANumber};
        fraction += s.at(i);
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return {std::nullopt, Problem::NotANumber};
    if (grouped && (leadDigits < 1 || leadDigits > 3 || groupDigits != 3 || badGrouping))
        return {std::nullopt, Problem::Grouping};
    if (hasDecimal && maxDecimals >= 0 && fraction.size() > maxDecimals)
        return {std::nullopt, Problem::TooManyDecimals};
    QString digits = whole + fraction;
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.size() > kMaxDigits)
        return {std::nullopt, Problem::TooLarge};
    const QString plain = (whole.isEmpty() ? QStringLiteral("0") : whole)
                          + (fraction.isEmpty() ? QString() : u'.' + fraction);
    bool ok = false;
    double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return {std::nullopt, Problem::NotANumber};
    if (negative && value != 0)
        value = -value;
    return {value, Problem::None};
}

QString problemMessage(const QString &text, Problem problem, const QLocale &locale, int maxDecimals)
{
    // Grouped by three as the grids group it, also where the locale leaves four digits ungrouped.
    const QString example = u'1' + locale.groupSeparator() + QStringLiteral("234") + locale.decimalPoint()
                            + QStringLiteral("56");
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Empty:
        return NumberText::tr("Informe um número.");
    case Problem::Grouping:
        return NumberText::tr("\"%1\" não é um número: o separador de milhar \"%2\" separa grupos de três dígitos, como em %3.")
            .arg(text, locale.groupSeparator(), example);
    case Problem::TooManyDecimals:
        return NumberText::tr("\"%1\" tem mais de %2 casas decimais.").arg(text).arg(maxDecimals);
    case Problem::TooLarge:
        return NumberText::tr("\"%1\" tem dígitos demais.").arg(text);
    case Problem::NotANumber:
        break;
    }
    return NumberText::tr("\"%1\" não é um número. Escreva-o como %2.").arg(text, example);
}

}  // namespace karvo::numbers
