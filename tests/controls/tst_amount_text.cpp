// The one rule for the text of an amount under the user's locale, typed key by key or pasted
// whole: the number the user means, or a refusal that keeps the text and names the form expected;
// never another number.
#include "controls/numedit_rules.h"

#include <QLocale>
#include <QTest>

using namespace karvo::controls;
using karvo::numbers::Problem;

Q_DECLARE_METATYPE(Problem)

class AmountTextTest : public QObject {
    Q_OBJECT
private slots:
    void typed_data();
    void typed();
    void pasted_data();
    void pasted();
};

namespace {

struct Separators {
    QChar decimal;
    QChar group;
};

Separators separatorsOf(const QString &locale)
{
    const auto syntax = karvo::numbers::syntaxOf(QLocale(locale));
    return {syntax.decimal, syntax.group};
}

// A box that has just taken the focus: its zero in the fixed format, all selected.
EditState enteredBox(int decimals, Separators s)
{
    const QString zero = textOnEntering(QStringLiteral("0"), decimals, s.decimal, s.group);
    return {zero, 0, int(zero.size())};
}

// The rows both ways of entering share.
void amountRows()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("result");   // the text focus gained shows; empty when refused
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QString>("form");     // what the refusal's message names

    const QString br = QStringLiteral("pt_BR");
    const QString es = QStringLiteral("es_ES");
    const QString us = QStringLiteral("en_US");
    const Problem ok = Problem::None;
    QTest::newRow("pt_BR grouped amount") << br << "1.234,56" << 2 << "1234,56" << ok << "";
    QTest::newRow("pt_BR bare amount") << br << "1234,56" << 2 << "1234,56" << ok << "";
    QTest::newRow("pt_BR a keypad's point before two digits") << br << "12.34" << 2 << "12,34" << ok << "";
    QTest::newRow("pt_BR a keypad's point before one digit") << br << "1.5" << 2 << "1,50" << ok << "";
    QTest::newRow("pt_BR a keypad's point in front") << br << ".5" << 2 << "0,50" << ok << "";
    QTest::newRow("pt_BR a full stop before three digits groups") << br << "1.234" << 2 << "1234,00" << ok << "";
    QTest::newRow("pt_BR grouping in a whole-number field") << br << "1.234" << 0 << "1234" << ok << "";
    QTest::newRow("pt_BR several groups and one decimal") << br << "1.234.567,8" << 2 << "1234567,80" << ok << "";
    QTest::newRow("pt_BR negative grouped") << br << "-1.234,5" << 2 << "-1234,50" << ok << "";
    QTest::newRow("pt_BR the American way is refused") << br << "1,234.56" << 2 << "" << Problem::NotANumber << "1.234,56";
    QTest::newRow("pt_BR a third decimal is refused, not rounded") << br << "12,345" << 2 << "" << Problem::TooManyDecimals << "1.234,56";
    QTest::newRow("pt_BR a keypad's point before four digits is no group") << br << "1.2345" << 2 << "" << Problem::TooManyDecimals << "1.234,56";
    QTest::newRow("pt_BR a keypad's point in a whole-number field") << br << "12.34" << 0 << "" << Problem::TooManyDecimals << "1.234";
    QTest::newRow("pt_BR a broken last group") << br << "1.234.5" << 2 << "" << Problem::Grouping << "1.234,56";
    QTest::newRow("pt_BR a group after the decimals") << br << "1,234.567" << 3 << "" << Problem::NotANumber << "1.234,567";
    QTest::newRow("es_ES grouped amount") << es << "1.234,56" << 2 << "1234,56" << ok << "";
    QTest::newRow("es_ES bare amount") << es << "1234,56" << 2 << "1234,56" << ok << "";
    QTest::newRow("es_ES a keypad's point") << es << "12.34" << 2 << "12,34" << ok << "";
    QTest::newRow("es_ES grouping") << es << "1.234" << 2 << "1234,00" << ok << "";
    QTest::newRow("es_ES several groups") << es << "1.234.567,8" << 2 << "1234567,80" << ok << "";
    QTest::newRow("es_ES the American way is refused") << es << "1,234.56" << 2 << "" << Problem::NotANumber << "1.234,56";
    QTest::newRow("es_ES a third decimal is refused") << es << "12,345" << 2 << "" << Problem::TooManyDecimals << "1.234,56";
    QTest::newRow("en_US grouped amount") << us << "1,234.56" << 2 << "1234.56" << ok << "";
    QTest::newRow("en_US bare amount") << us << "1234.56" << 2 << "1234.56" << ok << "";
    QTest::newRow("en_US grouping") << us << "1,234" << 2 << "1234.00" << ok << "";
    QTest::newRow("en_US a comma before two digits is refused") << us << "12,34" << 2 << "" << Problem::Grouping << "1,234.56";
    QTest::newRow("en_US the Brazilian way is refused") << us << "1.234,56" << 2 << "" << Problem::NotANumber << "1,234.56";
    QTest::newRow("en_US a third decimal is refused") << us << "12.345" << 2 << "" << Problem::TooManyDecimals << "1,234.56";
    // A value keeps 15 significant digits exactly: more are refused, typed or pasted.
    QTest::newRow("pt_BR fifteen digits") << br << "1234567890123,45" << 2 << "1234567890123,45" << ok << "";
    QTest::newRow("pt_BR the amount columns' limit") << br << "9.999.999.999.999,99" << 2 << "9999999999999,99" << ok << "";
    QTest::newRow("en_US the amount columns' negative limit") << us << "-9,999,999,999,999.99" << 2 << "-9999999999999.99" << ok << "";
    QTest::newRow("pt_BR sixteen digits") << br << "12345678901234,56" << 2 << "" << Problem::TooLarge << "15";
    QTest::newRow("en_US sixteen whole digits") << us << "1234567890123456" << 0 << "" << Problem::TooLarge << "15";
    QTest::newRow("es_ES sixteen digits") << es << "1.234.567.890.123,456" << 3 << "" << Problem::TooLarge << "15";
    QTest::newRow("pt_BR zeros of the whole part are digits") << br << "100000000000000000" << 2 << "" << Problem::TooLarge << "15";
    QTest::newRow("pt_BR leading and trailing zeros are not") << br << "0001234,5000" << 4 << "1234,5000" << ok << "";
    // Found by the fuzzer: the focus regained wrote digits a double does not keep.
    QTest::newRow("fuzz: nineteen digits typed, the focus regained") << br << "001510000000010000000" << 2 << "" << Problem::TooLarge << "15";
    QTest::newRow("fuzz: fourteen digits in a field of four decimals") << us << "9999999999999.9" << 4 << "9999999999999.9000" << ok << "";
}

}  // namespace

void AmountTextTest::typed_data() { amountRows(); }

void AmountTextTest::pasted_data() { amountRows(); }

// Typed key by key into a box that has just taken the focus: the keys let every character
// through as it was typed, and leaving reads it.
void AmountTextTest::typed()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, result);
    QFETCH(Problem, problem);
    QFETCH(QString, form);
    const Separators s = separatorsOf(locale);

    EditState state = enteredBox(decimals, s);
    for (const QChar key : text) {
        const KeyOutcome outcome = applyKeyRules(state, key, decimals, s.decimal, s.group);
        QVERIFY2(!outcome.beep, qPrintable(QStringLiteral("key %1 refused").arg(key)));
        state = deliverKey(outcome.state, outcome.key);
    }
    QCOMPARE(state.text, text);
    const auto reading = readOnLeaving(state.text, decimals, s.decimal, s.group);
    QCOMPARE(reading.problem, problem);
    QCOMPARE(textOnEntering(state.text, decimals, s.decimal, s.group), result.isEmpty() ? text : result);
    // An amount field's value is the amount as typed, to the cent, never through a double.
    const auto amount = readAmount(state.text, s.decimal, s.group);
    if (decimals == 2)
        QCOMPARE(amount ? amount->toText() : QString(), QString(result).replace(s.decimal, u'.'));
    if (problem == Problem::None) {
        QCOMPARE(*reading.value, QString(result).replace(s.decimal, u'.').toDouble());
        QCOMPARE(formatFixed(*reading.value, decimals, s.decimal), result);
    } else {
        const QString message = karvo::numbers::problemMessage(text, problem, QLocale(locale), decimals);
        QVERIFY2(message.contains(u'"' + text + u'"') && message.contains(form), qPrintable(message));
    }
}

// Pasted over the whole text of a box that has just taken the focus.
void AmountTextTest::pasted()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, result);
    QFETCH(Problem, problem);
    const Separators s = separatorsOf(locale);

    const PasteOutcome outcome = applyPaste(enteredBox(decimals, s), text, decimals, s.decimal, s.group);
    QCOMPARE(outcome.problem, problem);
    if (problem == Problem::None) {
        const QString in = outcome.state.text;
        QVERIFY2(!in.contains(s.group), qPrintable(in));
        QCOMPARE(outcome.state.caret, int(in.size()));
        QCOMPARE(textOnEntering(in, decimals, s.decimal, s.group), result);
    } else {
        QCOMPARE(outcome.state.text, text);
        QCOMPARE(outcome.state.selLength, int(text.size()));
        QCOMPARE(outcome.problemText, text);
    }
}

QTEST_GUILESS_MAIN(AmountTextTest)
#include "tst_amount_text.moc"
