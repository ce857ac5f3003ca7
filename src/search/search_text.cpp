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

QString upperAscii(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return result;
}

QString lowerAscii(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return result;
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
        value = upperAscii(valor);
        break;
    case CaseMode::Lower:
        expression = QStringLiteral("Lower(") + quoted + u')';
        value = lowerAscii(valor);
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
    const QString word = trimControls(upperAscii(text));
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
