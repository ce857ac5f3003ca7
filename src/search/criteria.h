#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// The filter criteria of the list windows and the WHERE lines they become. Criteria live in
// memory only; values go into the statement as literals, quoted, never as raw text.
namespace karvo::search {

// One criterion: how it joins the ones before it ("E", "OU"), the column, the operator word
// and one or two values, each kept to the width of its column.
struct Criterion {
    QString conector;
    QString campo;
    QString operador;
    QString valor1;
    QString valor2;
};

// The criteria of a window or of the filter dialog, in their order (the in-memory table with
// the columns CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2).
class CriteriaTable : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    static constexpr int kColumns = 5;
    static QString fieldName(int column);  // "CONECTOR", "CAMPO", ...
    static int width(int column);          // 2, 30, 15, 40, 40

    // Reopening the table empties it: its rows exist only in memory.
    void open();
    void close();

    int recordCount() const { return int(rows_.size()); }
    const QList<Criterion> &rows() const { return rows_; }
    QString value(int row, int column) const;
    // Cut to the column's width.
    void setValue(int row, int column, const QString &value);

    // A new row at ROW (the end when ROW is the row count); afterInsert fills its defaults.
    int insert(int row);
    int append() { return insert(recordCount()); }
    void remove(int row);

signals:
    void afterInsert(int row);
    void changed();

private:
    QList<Criterion> rows_;
};

// Empties DESTINATION and copies every row of SOURCE into it, field by field in column order.
void copyCriteria(CriteriaTable &destination, const CriteriaTable &source);

// The criteria operators, in the order the filter dialog lists them.
enum class CriteriaOperator {
    Contendo, Dentro, Diferente, Entre, Finalizado, Igual, Iniciado, Maior, MaiorIgual, Menor, MenorIgual, Nulo
};

// What an operator is: the word listed and stored in OPERADOR, its SQL, how many values it
// takes (NULO none, ENTRE two, the others one), and for the LIKE operators the pattern the
// value goes into ("%1%": the value between two wildcards).
struct OperatorRule {
    CriteriaOperator op;
    const char *word;
    const char *sql;
    int values;
    const char *pattern;
};

// Every operator's rule, in the listed order.
const QList<OperatorRule> &operatorRules();
// The rule of a stored word (blanks around it ignored); IGUAL's for a word that names none.
const OperatorRule &operatorRule(const QString &word);
const OperatorRule &operatorRule(CriteriaOperator op);

// The operator words in the order the dialog lists them.
QStringList operatorWords();

// A date value that does not read as day/month/year.
class InvalidDate : public std::runtime_error {
public:
    InvalidDate() : std::runtime_error("invalid date") {}
};

// How a value is written: dates as TO_DATE of the date read, everything else as a quoted literal.
enum class ValueKind { Date, Literal };

// One value by its column's kind; throws InvalidDate.
QString sqlValue(const QString &value, ValueKind kind);

// The WHERE section's lines for CRITERIA: "WHERE " and one line per criterion (connector, two
// blanks, the quoted column, the operator and the value); no lines at all without criteria.
// KIND_OF tells the kind of a column by its name; throws InvalidDate.
QStringList criteriaWhereLines(const QList<Criterion> &criteria,
                               const std::function<ValueKind(const QString &column)> &kindOf);

}  // namespace karvo::search
