#include "search/criteria.h"

#include "search/clause_markers.h"
#include "search/search_text.h"
#include "session/date_format.h"

#include <QDate>

namespace karvo::search {

namespace {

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

const QList<OperatorRule> &operatorRules()
{
    using O = CriteriaOperator;
    static const QList<OperatorRule> rules{
        {O::Contendo, "CONTENDO", "LIKE", 1, "%%1%"},
        {O::Dentro, "DENTRO", "IN", 1, nullptr},
        {O::Diferente, "DIFERENTE", "<>", 1, nullptr},
        {O::Entre, "ENTRE", "BETWEEN", 2, nullptr},
        {O::Finalizado, "FINALIZADO", "LIKE", 1, "%%1"},
        {O::Igual, "IGUAL", "=", 1, nullptr},
        {O::Iniciado, "INICIADO", "LIKE", 1, "%1%"},
        {O::Maior, "MAIOR", ">", 1, nullptr},
        {O::MaiorIgual, "MAIOR IGUAL", ">=", 1, nullptr},
        {O::Menor, "MENOR", "<", 1, nullptr},
        {O::MenorIgual, "MENOR IGUAL", "<=", 1, nullptr},
        {O::Nulo, "NULO", "IS NULL", 0, nullptr},
    };
    return rules;
}

const OperatorRule &operatorRule(const QString &word)
{
    const QString w = word.trimmed();
    for (const OperatorRule &rule : operatorRules())
        if (w == QLatin1String(rule.word))
            return rule;
    return operatorRule(CriteriaOperator::Igual);
}

const OperatorRule &operatorRule(CriteriaOperator op)
{
    return operatorRules().at(static_cast<int>(op));
}

QStringList operatorWords()
{
    QStringList words;
    for (const OperatorRule &rule : operatorRules())
        words << QLatin1String(rule.word);
    return words;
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
        const OperatorRule &rule = operatorRule(c.operador);
        const ValueKind kind = kindOf(column);
        const QString v1 = trimControls(c.valor1);
        const QString v2 = trimControls(c.valor2);

        QString value;
        if (rule.op == CriteriaOperator::Dentro) {
            QStringList items;
            for (const QString &item : v1.split(u','))
                items << sqlValue(item.trimmed(), kind);
            value = u'(' + items.join(u',') + u')';
        } else if (rule.pattern) {
            value = sqlValue(QString::fromLatin1(rule.pattern).replace(QLatin1String("%1"), v1), kind);
        } else if (rule.values == 2) {
            value = sqlValue(v1, kind) + QStringLiteral(" AND ") + sqlValue(v2, kind);
        } else if (rule.values == 1) {
            value = sqlValue(v1, kind);
        }

        QString connector;
        if (i > 0)
            connector = c.conector.trimmed() == u"OU" ? QStringLiteral("OR") : QStringLiteral("AND");
        if (i == 0)
            lines << QStringLiteral("WHERE ");
        lines << connector + QStringLiteral("  ") + quotedColumn(column) + u' ' + QLatin1String(rule.sql) + u' ' + value;
    }
    return lines;
}

}  // namespace karvo::search
