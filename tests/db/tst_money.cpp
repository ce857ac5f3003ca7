// The module's one money type: exact from the server's text to the grid's mask, sums past
// int64 cents included.
#include "db/field.h"
#include "db/money.h"
#include "db/number_text.h"
#include "db/value_types.h"

#include <QTest>

#include <stdexcept>

using karvo::Money;

namespace {

// Turns a literal into an amount for tests that need one as a given. A literal that fromText()
// refuses ends the whole run through qFatal, so use this only for text that must parse; refusals
// are tested in fromText().
Money money(const char *text)
{
    const auto value = Money::fromText(QString::fromLatin1(text));
    if (!value)
        qFatal("not an amount: %s", text);
    return *value;
}

}  // namespace

// The _data slots fill tables whose rows the slots of the same name read with QFETCH. The
// remaining tests build their amounts with money(). No members are kept, but format() changes the
// process-wide default locale for a moment and has to put it back.
class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    void fromText_data();
    void fromText();
    void format_data();
    void format();
    void sumsPastInt64Cents();
    void overflowIsAnError();
    void asVariant();
    void fromTypedText_data();
    void fromTypedText();
};

void MoneyTest::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("exact");  // empty: no amount

    QTest::newRow("a numeric(15,2) column's largest") << "9999999999999.99" << "9999999999999.99";
    QTest::newRow("and its smallest") << "-9999999999999.99" << "-9999999999999.99";
    QTest::newRow("a whole number (an id)") << "12" << "12.00";
    QTest::newRow("one decimal") << "-0.5" << "-0.50";
    QTest::newRow("no whole digits") << ".25" << "0.25";
    // Digits past the cents are accepted only when they are zeros, so nothing is lost: 1.5000 is
    // 1.50, while 1.005 below is refused, not rounded.
    QTest::newRow("zeros past the cents (numeric(p,4))") << "1.5000" << "1.50";
    // There is a single zero, so the sign must not survive into the text.
    QTest::newRow("minus zero is zero") << "-0.00" << "0.00";
    QTest::newRow("leading zeros take no room") << "0000000000000000000000000000000000000001.00" << "1.00";
    // 36 whole digits and 2 decimals make the 38 digits of the type. The next row, 10^36, needs 39
    // digits and is refused.
    QTest::newRow("numeric(38,2)'s largest") << "999999999999999999999999999999999999.99"
                                             << "999999999999999999999999999999999999.99";
    QTest::newRow("past numeric(38,2)") << "1000000000000000000000000000000000000.00" << "";
    QTest::newRow("a fraction of a cent") << "1.005" << "";
    QTest::newRow("a ratio's decimals") << "33.3333333333333333" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("a sign alone") << "-" << "";
    QTest::newRow("a point alone") << "." << "";
    QTest::newRow("an exponent") << "1e5" << "";
    // fromText() reads only the server's notation, with a point for decimals. Text typed in a
    // locale goes through fromTypedText() further down.
    QTest::newRow("a decimal comma") << "1,5" << "";
    QTest::newRow("blanks") << " 1" << "";
    QTest::newRow("not a number") << "NaN" << "";
}

void MoneyTest::fromText()
{
    QFETCH(QString, text);
    QFETCH(QString, exact);
    const auto value = Money::fromText(text);
    // QCOMPARE leaves the function when it fails, so a wrong refusal or a wrong acceptance is
    // reported here, before the text is compared.
    QCOMPARE(value.has_value(), !exact.isEmpty());
    if (value)
        QCOMPARE(value->toText(), exact);
}

void MoneyTest::format_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");

    // The comma and the point in a mask are placeholders; the locale supplies the characters
    // shown. The same mask gives 479.999.999.999.999,52 in pt_BR and 479,999,999,999,999.52 in
    // en_US.
    const QString grid = QStringLiteral("##,###,#0.00");
    // Near 4.8 × 10^14 neighbouring doubles are 0.0625 apart, and the nearest one to this amount
    // ends in .5. A detour through double would show ,50 instead of ,52.
    QTest::newRow("pt_BR a sum of 10^14 with every cent") << "pt_BR" << grid << "479999999999999.52" << "479.999.999.999.999,52";
    QTest::newRow("es_ES the same") << "es_ES" << grid << "479999999999999.52" << "479.999.999.999.999,52";
    QTest::newRow("en_US the same") << "en_US" << grid << "479999999999999.52" << "479,999,999,999,999.52";
    QTest::newRow("pt_BR a column's limit") << "pt_BR" << grid << "9999999999999.99" << "9.999.999.999.999,99";
    QTest::newRow("pt_BR 200,000 lines at the limit")
        << "pt_BR" << grid << "1999999999999998000.00" << "1.999.999.999.999.998.000,00";
    QTest::newRow("pt_BR negative") << "pt_BR" << grid << "-1234.5" << "-1.234,50";
    QTest::newRow("en_US negative below one") << "en_US" << grid << "-0.05" << "-0.05";
    QTest::newRow("pt_BR zero") << "pt_BR" << grid << "0" << "0,00";
    // A tie tells the rounding rules apart: half to even would give 2 here, and half up would give
    // -2 for the negative row.
    QTest::newRow("whole units round half away from zero") << "pt_BR" << "#,0" << "2.50" << "3";
    QTest::newRow("and so do negative ones") << "pt_BR" << "#,0" << "-2.50" << "-3";
    // Rounding the .99 up runs through thirteen nines and adds a digit, so the groups must be
    // placed after rounding, not before.
    QTest::newRow("a carry through every digit") << "pt_BR" << "#,0" << "9999999999999.99" << "10.000.000.000.000";
    // The sign is decided on the rounded value: -0.49 becomes 0, and "-0" must not appear.
    QTest::newRow("below half a unit is zero, without a sign") << "pt_BR" << "#,0" << "-0.49" << "0";
    QTest::newRow("more decimals than cents") << "pt_BR" << "0.000" << "1.5" << "1,500";
    // The part after the semicolon formats negative amounts and brings its own brackets, so no
    // minus sign is added.
    QTest::newRow("a negative section") << "en_US" << "#,0.00;(#,0.00)" << "-1234.5" << "(1,234.50)";
    QTest::newRow("no mask: no groups, no trailing zeros") << "pt_BR" << "" << "1234567890123.50" << "1234567890123,5";
    QTest::newRow("fixed digits (a code)") << "pt_BR" << "0000000" << "42" << "0000042";
}

void MoneyTest::format()
{
    QFETCH(QString, locale);
    QFETCH(QString, mask);
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    // A default-constructed QLocale takes the current default, which is what has to be restored
    // below.
    const QLocale saved;
    // displayTextOf() is given no locale, so the default is set for it; formatNumber() gets the
    // same locale as an argument. Both paths must show the same text.
    QLocale::setDefault(QLocale(locale));
    const QString text = karvo::db::formatNumber(*Money::fromText(amount), mask, QLocale(locale));
    const QString viaVariant = karvo::db::displayTextOf(Money::fromText(amount)->toVariant(), mask);
    // Restored before the comparisons because a failing QCOMPARE returns at once and would leave
    // the row's locale in force for later tests.
    QLocale::setDefault(saved);
    QCOMPARE(text, shown);
    QCOMPARE(viaVariant, shown);
}

void MoneyTest::sumsPastInt64Cents()
{
    // 200,000 lines at numeric(15,2)'s largest: about 2 × 10^20 cents, past int64's 9.2 × 10^18.
    Money total;
    // 200,000 × 9999999999999.99 is 2 × 10^18 less 200,000 cents, or 2,000 units, hence the total
    // ending in 8000.00 below.
    const Money line = money("9999999999999.99");
    for (int i = 0; i < 200000; ++i)
        total += line;
    QCOMPARE(total.toText(), QStringLiteral("1999999999999998000.00"));
    QVERIFY(total.cents() > Money::Cents(std::numeric_limits<qint64>::max()));
    QCOMPARE((total - line).toText(), QStringLiteral("1999989999999998000.01"));
    QCOMPARE((-total + money("0.01")).toText(), QStringLiteral("-1999999999999997999.99"));
    // One cent must still count in the ordering. At 2 × 10^18 neighbouring doubles are 256 apart,
    // so a comparison through double would find the two equal.
    QVERIFY(total > total - money("0.01"));
    QVERIFY(-total < money("-9999999999999.99"));
    QVERIFY(money("0.10") == money("0.1"));
}

// Twice the largest amount is about 2 × 10^38 cents. The operators must throw in both directions
// instead of wrapping round; the last check shows that the limit itself can still be used in
// arithmetic.
void MoneyTest::overflowIsAnError()
{
    const Money largest = money("999999999999999999999999999999999999.99");
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, largest + largest);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, -largest - largest);
    QCOMPARE((largest - largest).toText(), QStringLiteral("0.00"));
}

void MoneyTest::asVariant()
{
    const QVariant amount = money("479999999999999.52").toVariant();
    // QVariant keeps a value in place only if its type is small enough, aligned no more strictly
    // than a double, and relocatable. A change to Money's layout can break this.
    QVERIFY2(!amount.data_ptr().is_shared, "held in place, not on the heap");
    QVERIFY(karvo::db::isNumeric(amount));
    QCOMPARE(amount.toString(), QStringLiteral("479999999999999.52"));
    QCOMPARE(money("12.50").toVariant().toString(), QStringLiteral("12.5"));  // a double's shortest text
    QCOMPARE(money("12").toVariant().toString(), QStringLiteral("12"));
    QCOMPARE(amount.toDouble(), 479999999999999.52);
    // Conversion to whole numbers rounds half away from zero, as the masks do: 2.50 gives 3 and
    // -2.50 gives -3.
    QCOMPARE(money("2.50").toVariant().toLongLong(), 3LL);
    QCOMPARE(money("-2.50").toVariant().toInt(), -3);
    QCOMPARE(karvo::db::numberText(amount, QLocale(QLocale::Portuguese, QLocale::Brazil)), QStringLiteral("479999999999999,52"));
    // Sorting a grid compares the variants: by value, not by text.
    QCOMPARE(QVariant::compare(money("9.00").toVariant(), money("10.00").toVariant()), QPartialOrdering::Less);
    // The number of decimals written is not part of the value, so both sides hold the same amount.
    QVERIFY(money("10.00").toVariant() == money("10").toVariant());
    // Back from the kinds of variant the drivers and the windows give.
    QCOMPARE(Money::fromVariant(QVariant(0.1 + 0.2))->toText(), QStringLiteral("0.30"));
    QCOMPARE(Money::fromVariant(QVariant(qlonglong(42)))->toText(), QStringLiteral("42.00"));
    QCOMPARE(Money::fromVariant(QVariant(QStringLiteral("-7.10")))->toText(), QStringLiteral("-7.10"));
    // A null variant is no amount, which callers must keep apart from zero.
    QVERIFY(!Money::fromVariant(QVariant()).has_value());
    QVERIFY(!Money::fromVariant(QVariant(qQNaN())).has_value());
    // A third is refused, although 0.1 + 0.2 above, 0.30000000000000004 as a double, passes as
    // 0.30. The noise of binary fractions is tolerated; a real fraction of a cent is not.
    QVERIFY(!Money::fromVariant(QVariant(1.0 / 3)).has_value());
    // Near 10^13 doubles are about 0.002 apart, close enough to tell one cent from the next.
    QCOMPARE(Money::fromVariant(QVariant(9999999999999.99))->toText(), QStringLiteral("9999999999999.99"));
}

void MoneyTest::fromTypedText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("exact");  // empty: no amount

    QTest::newRow("pt_BR the limit, grouped") << "pt_BR" << "9.999.999.999.999,99" << "9999999999999.99";
    QTest::newRow("es_ES the limit") << "es_ES" << "9999999999999,99" << "9999999999999.99";
    QTest::newRow("en_US the limit, grouped") << "en_US" << "9,999,999,999,999.99" << "9999999999999.99";
    QTest::newRow("pt_BR negative") << "pt_BR" << "-0,01" << "-0.01";
    // 0,001 is a number but no amount: it is refused, not rounded to zero.
    QTest::newRow("a fraction of a cent is no amount") << "pt_BR" << "0,001" << "";
    QTest::newRow("not a number") << "pt_BR" << "abc" << "";
}

void MoneyTest::fromTypedText()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, exact);
    // Typed text takes two steps: read() applies the locale's separators, then amountOf() turns
    // the reading into exact cents. Only the end result is checked, so a row does not tell which
    // step refused.
    const auto reading = karvo::numbers::read(typed, karvo::numbers::syntaxOf(QLocale(locale)));
    const auto amount = karvo::numbers::amountOf(reading);
    QCOMPARE(amount.has_value(), !exact.isEmpty());
    if (amount)
        QCOMPARE(amount->toText(), exact);
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc include must follow
// because the Q_OBJECT class is defined in this source file; its meta-object code is compiled
// here.
QTEST_GUILESS_MAIN(MoneyTest)
#include "tst_money.moc"
