#include "search/clause_markers.h"

#include "search/search_text.h"

namespace karvo::search {

namespace {

// Characters FROM to TO of TEXT, 1-based and inclusive; empty when the range is empty.
QString piece(const QString &text, qsizetype from, qsizetype to)
{
    from = qMax<qsizetype>(from, 1);
    to = qMin(to, text.size());
    return to < from ? QString() : text.mid(from - 1, to - from + 1);
}

// Lower case character by character, so that positions in it are positions in TEXT.
QString lowerSameLength(const QString &text)
{
    QString lower = text;
    for (QChar &c : lower)
        c = c.toLower();
    return lower;
}

}  // namespace

int lastLineWith(const QStringList &lines, const QString &marker)
{
    // Only the whole line: a typed value that holds a marker's text sits inside a literal of a
    // WHERE line, and is never taken for the marker.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i) == marker)
            return int(i);
    return -1;
}

QString quotedColumn(const QString &fieldName)
{
    QString name = fieldName;
    name.replace(u'"', QStringLiteral("\"\""));
    return u'"' + name + u'"';
}

Sections splitSections(const QStringList &lines)
{
    Sections s;
    const int orderAt = lastLineWith(lines, kOrderByMarker);
    QStringList head = orderAt >= 0 ? lines.mid(0, orderAt) : lines;
    if (orderAt >= 0)
        s.orderBy = lines.mid(orderAt);
    const int whereAt = lastLineWith(head, kWhereMarker);
    if (whereAt >= 0) {
        s.where = head.mid(whereAt);
        head = head.mid(0, whereAt);
    }
    s.base = head;
    return s;
}

QStringList withOrderBy(const QStringList &lines, const QString &fieldName, const QString &direction)
{
    QStringList result = lines;
    const int orderAt = lastLineWith(result, kOrderByMarker);
    if (orderAt >= 0)
        result.erase(result.begin() + orderAt, result.end());
    if (lastLineWith(result, kWhereMarker) < 0)
        result << kWhereMarker;
    QString orderLine = QStringLiteral("ORDER BY ") + quotedColumn(fieldName);
    if (!direction.isEmpty())
        orderLine += u' ' + direction;
    result << kOrderByMarker << orderLine;
    return result;
}

QStringList withWhereSection(const QStringList &lines, const QStringList &whereLines)
{
    const Sections s = splitSections(lines);
    QStringList result = s.base;
    if (!whereLines.isEmpty())
        result << kWhereMarker << whereLines;
    return result + s.orderBy;
}

QStringList filterTestStatement(const QStringList &lines, const QStringList &whereLines)
{
    QStringList test = splitSections(lines).base;
    if (whereLines.isEmpty())
        return test << QStringLiteral("WHERE 1 = 0");
    return test << kWhereMarker << whereLines << QStringLiteral("AND 1 = 0");
}

void replaceWhereLine(QStringList &lines, const QString &whereLine)
{
    int whereAt = lastLineWith(lines, kWhereMarker);
    if (whereAt < 0) {
        const int orderAt = lastLineWith(lines, kOrderByMarker);
        whereAt = orderAt >= 0 ? orderAt : int(lines.size());
    } else {
        const int orderAt = lastLineWith(lines, kOrderByMarker);
        const int end = orderAt > whereAt ? orderAt : int(lines.size());
        lines.erase(lines.begin() + whereAt, lines.begin() + end);
    }
    lines.insert(whereAt, whereLine);
    lines.insert(whereAt, kWhereMarker);
}

QString fullText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString orderByTitle(const QString &text, const QString &fieldName)
{
    const QString lower = lowerSameLength(text);
    const qsizetype a = lower.indexOf(QStringLiteral("where")) + 1;     // 1-based, 0 when absent
    const qsizetype b = lower.indexOf(QStringLiteral("order by")) + 1;
    const qsizetype length = text.size();

    // The offsets skip the keyword and the character after it; length - 2 drops the final CR LF.
    QString head = text, condition, order;
    if (a > 0 && b == 0) {
        condition = piece(text, a + 6, length - 2);
        head = piece(text, 1, a - 1);
    } else if (a == 0 && b > 0) {
        order = piece(text, b + 9, length - 2);
        head = piece(text, 1, b - 1);
    } else if (a > 0 && b > 0) {
        condition = piece(text, a + 6, b - 1);
        order = piece(text, b + 9, length - 2);
        head = piece(text, 1, a - 1);
    }

    QString result = head;
    if (!condition.isEmpty())
        result += QStringLiteral(" where ") + trimControls(condition);

    const QString column = quotedColumn(fieldName);
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const QString direction = text.contains(QStringLiteral(" order by ") + column + ascending, Qt::CaseSensitive)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    if (order != column)
        result += QStringLiteral(" order by ") + column + direction;
    return result;
}

}  // namespace karvo::search
