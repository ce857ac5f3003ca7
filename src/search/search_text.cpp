#include "search/search_text.h"

#include "search/clause_markers.h"

namespace karvo::search {

QString trimControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

namespace {

// Maps each character (a surrogate pair as one) by its simple case mapping, so the text keeps
// its length; a lone surrogate stays as it is.
template <typename Map>
QString mapCase(const QString &text, Map map)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t mapped = map(QChar::surrogateToUcs4(c, text.at(i + 1)));
            result.append(QChar::highSurrogate(mapped));
            result.append(QChar::lowSurrogate(mapped));
            ++i;
        } else {
            result.append(QChar(char16_t(map(c.unicode()))));
        }
    }
    return result;
}

}  // namespace

QString upperLetters(const QString &text)
{
    return mapCase(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString lowerLetters(const QString &text)
{
    return mapCase(text, [](char32_t c) { return QChar::toLower(c); });
}

QString predicado(const QString &operador, const QString &valor)
{
    QString v = trimControls(valor);
    v.replace(u'\'', QStringLiteral("''"));
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE '%") + v + QStringLiteral("%' ");
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE '") + v + QStringLiteral("%' ");
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE '%") + v + QStringLiteral("' ");
    return operador + QStringLiteral(" '") + v + QStringLiteral("' ");
}

QString predicateWhereLine(const QString &column, const QString &operador, const QString &valor,
                           CaseMode mode)
{
    const QString quoted = quotedColumn(column);
    QString expression;
    QString value;
    switch (mode) {
    case CaseMode::Upper:
        expression = QStringLiteral("Upper(") + quoted + u')';
        value = upperLetters(valor);
        break;
    case CaseMode::Lower:
        expression = QStringLiteral("Lower(") + quoted + u')';
        value = lowerLetters(valor);
        break;
    case CaseMode::Exact:
        expression = quoted;
        value = valor;
        break;
    }
    return QStringLiteral("WHERE ") + expression + u' ' + predicado(operador, value);
}

QStringList predicateSearchStatement(const QString &sql, const QString &orderField)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kWhereMarker,
                      kOrderByMarker};
    const QString order = trimControls(orderField);
    if (!order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + quotedColumn(order);
    return lines;
}

QString wordSearchPattern(const QString &text, WordMode mode)
{
    const QString word = trimControls(upperLetters(text));
    switch (mode) {
    case WordMode::Content:
        return u'%' + word + u'%';
    case WordMode::Start:
        return word + u'%';
    case WordMode::End:
        return u'%' + word;
    }
    return word;
}

}  // namespace karvo::search
