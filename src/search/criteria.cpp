#include "search/criteria.h"

#include "search/clause_markers.h"
#include "session/date_format.h"

#include <QDate>

namespace karvo::search {

namespace {

QString trimmedControls(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from).unicode() <= 32)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 32)
        --to;
    return text.mid(from, to - from);
}

QString &field(Criterion &c, int column)
{
    switch (column) {
    case 0: return c.conector;
    case 1: return c.campo;
    case 2: return c.operador;
    case 3: return c.valor1;
    default: return c.valor2;
    }
}

QDate readDate(const QString &text)
{
    QDate date = karvo::textToDate(text);
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    return date;
}

}  // namespace

QString CriteriaTable::fieldName(int column)
{
    static const QStringList names{QStringLiteral("CONECTOR"), QStringLiteral("CAMPO"), QStringLiteral("OPERADOR"),
                                   QStringLiteral("VALOR1"), QStringLiteral("VALOR2")};
    return names.value(column);
}

int CriteriaTable::width(int column)
{
    static const int widths[kColumns] = {2, 30, 15, 40, 40};
    return column >= 0 && column < kColumns ? widths[column] : 0;
}

void CriteriaTable::open()
{
    rows_.clear();
    emit changed();
}

void CriteriaTable::close() { open(); }

QString CriteriaTable::value(int row, int column) const
{
    if (row < 0 || row >= rows_.size())
        return {};
    return field(const_cast<Criterion &>(rows_[row]), column);
}

void CriteriaTable::setValue(int row, int column, const QString &value)
{
    if (row < 0 || row >= rows_.size())
        return;
    QString &target = field(rows_[row], column);
    const QString cut = value.left(width(column));
    if (target == cut)
        return;
    target = cut;
    emit changed();
}

int CriteriaTable::insert(int row)
{
    row = qBound(0, row, int(rows_.size()));
    rows_.insert(row, Criterion{});
    emit afterInsert(row);
    emit changed();
    return row;
}

void CriteriaTable::remove(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    rows_.removeAt(row);
    emit changed();
}

void copyCriteria(CriteriaTable &destination, const CriteriaTable &source)
{
    destination.close();
    destination.open();
    const QSignalBlocker quiet(destination);  // the copied rows keep their own values
    for (int row = 0; row < source.recordCount(); ++row) {
        const int added = destination.append();
        for (int column = 0; column < CriteriaTable::kColumns; ++column)
            destination.setValue(added, column, source.value(row, column));
    }
    emit destination.changed();
}

QStringList operatorWords()
{
    return {QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),
            QStringLiteral("ENTRE"), QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),
            QStringLiteral("INICIADO"), QStringLiteral("MAIOR"), QStringLiteral("MAIOR IGUAL"),
            QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
}

QString sqlOperator(const QString &word)
{
    const QString w = word.trimmed();
    if (w == u"MAIOR") return QStringLiteral(">");
    if (w == u"MAIOR IGUAL") return QStringLiteral(">=");
    if (w == u"MENOR") return QStringLiteral("<");
    if (w == u"MENOR IGUAL") return QStringLiteral("<=");
    if (w == u"DIFERENTE") return QStringLiteral("<>");
    if (w == u"ENTRE") return QStringLiteral("BETWEEN");
    if (w == u"INICIADO" || w == u"FINALIZADO" || w == u"CONTENDO") return QStringLiteral("LIKE");
    if (w == u"NULO") return QStringLiteral("IS NULL");
    if (w == u"DENTRO") return QStringLiteral("IN");
    return QStringLiteral("=");
}

QString sqlValue(const QString &value, ValueKind kind)
{
    if (kind == ValueKind::Date) {
        const QDate date = readDate(value);
        if (!date.isValid())
            throw InvalidDate();
        return QStringLiteral("TO_DATE('") + date.toString(QStringLiteral("dd/MM/yyyy"))
               + QStringLiteral("', 'DD-MM-YYYY')");
    }
    QString literal = value;
    literal.replace(u'\'', QStringLiteral("''"));
    return u'\'' + literal + u'\'';
}

QStringList criteriaWhereLines(const QList<Criterion> &criteria,
                               const std::function<ValueKind(const QString &)> &kindOf)
{
    QStringList lines;
    for (qsizetype i = 0; i < criteria.size(); ++i) {
        const Criterion &c = criteria.at(i);
        const QString column = c.campo.trimmed();
        const QString word = c.operador.trimmed();
        const ValueKind kind = kindOf(column);
        const QString v1 = trimmedControls(c.valor1);
        const QString v2 = trimmedControls(c.valor2);

        QString value;
        if (word == u"NULO") {
            value.clear();
        } else if (word == u"DENTRO") {
            QStringList items;
            for (const QString &item : v1.split(u','))
                items << sqlValue(item.trimmed(), kind);
            value = u'(' + items.join(u',') + u')';
        } else if (word == u"INICIADO") {
            value = sqlValue(v1 + u'%', kind);
        } else if (word == u"FINALIZADO") {
            value = sqlValue(u'%' + v1, kind);
        } else if (word == u"CONTENDO") {
            value = sqlValue(u'%' + v1 + u'%', kind);
        } else if (word == u"ENTRE") {
            value = sqlValue(v1, kind) + QStringLiteral(" AND ") + sqlValue(v2, kind);
        } else {
            value = sqlValue(v1, kind);
        }

        QString connector;
        if (i > 0)
            connector = c.conector.trimmed() == u"OU" ? QStringLiteral("OR") : QStringLiteral("AND");
        if (i == 0)
            lines << QStringLiteral("WHERE ");
        lines << connector + QStringLiteral("  ") + quotedColumn(column) + u' ' + sqlOperator(word) + u' ' + value;
    }
    return lines;
}

}  // namespace karvo::search
