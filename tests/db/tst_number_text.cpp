// The one rule for reading a number from text that arrives whole.
#include "db/number_text.h"

#include <QTest>

using karvo::numbers::Problem;

class NumberTextTest : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void syntaxOfTheLocale();
    void messages();
};

Q_DECLARE_METATYPE(Problem)

void NumberTextTest::read_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");  // -1: any
    QTest::addColumn<double>("value");
    QTest::addColumn<Problem>("problem");

    const QString br = QStringLiteral("pt_BR");
    const QString us = QStringLiteral("en_US");
    QTest::newRow("pt_BR comma decimals") << br << "12,34" << 2 << 12.34 << Problem::None;
    QTest::newRow("pt_BR grouped by three") << br << "1.234,5" << 2 << 1234.5 << Problem::None;
    QTest::newRow("pt_BR several groups") << br << "1.234.567,89" << 2 << 1234567.89 << Problem::None;
    QTest::newRow("pt_BR grouped whole number") << br << "1.234" << 2 << 1234.0 << Problem::None;
    QTest::newRow("pt_BR a lone full stop before two digits is a keypad's point") << br << "12.34" << 2 << 12.34 << Problem::None;
    QTest::newRow("pt_BR a lone full stop before one digit is a keypad's point") << br << "1.5" << 2 << 1.5 << Problem::None;
    QTest::newRow("pt_BR a keypad's point before four digits") << br << "1.2345" << 2 << 0.0 << Problem::TooManyDecimals;
    QTest::newRow("pt_BR a group of four") << br << "1.2345.678" << 2 << 0.0 << Problem::Grouping;
    QTest::newRow("pt_BR a full stop beside the comma is a group") << br << "12.34,5" << 2 << 0.0 << Problem::Grouping;
    QTest::newRow("pt_BR a first group of four") << br << "1234.567" << 2 << 0.0 << Problem::Grouping;
    QTest::newRow("pt_BR a group separator after the decimals") << br << "1,234.5" << 2 << 0.0 << Problem::NotANumber;
    QTest::newRow("pt_BR a group separator in front") << br << ".123" << 2 << 0.0 << Problem::Grouping;
    QTest::newRow("pt_BR two decimal separators") << br << "1,2,3" << 2 << 0.0 << Problem::NotANumber;
    QTest::newRow("pt_BR more decimals than kept") << br << "3,14159" << 2 << 0.0 << Problem::TooManyDecimals;
    QTest::newRow("pt_BR any decimals when not limited") << br << "3,14159" << -1 << 3.14159 << Problem::None;
    QTest::newRow("pt_BR no decimals allowed, none given") << br << "12" << 0 << 12.0 << Problem::None;
    QTest::newRow("pt_BR negative") << br << "-1.234,50" << 2 << -1234.5 << Problem::None;
    QTest::newRow("pt_BR plus sign") << br << "+7" << 2 << 7.0 << Problem::None;
    QTest::newRow("pt_BR minus inside the digits") << br << "12-3" << 2 << 0.0 << Problem::NotANumber;
    QTest::newRow("pt_BR blanks around") << br << "  42,5 " << 2 << 42.5 << Problem::None;
    QTest::newRow("pt_BR a blank inside") << br << "1 234" << 2 << 0.0 << Problem::NotANumber;
    QTest::newRow("pt_BR currency sign") << br << "R$ 10,00" << 2 << 0.0 << Problem::NotANumber;
    QTest::newRow("pt_BR letters") << br << "abc" << 2 << 0.0 << Problem::NotANumber;
    QTest::newRow("pt_BR exponent") << br << "1e5" << 2 << 0.0 << Problem::NotANumber;
    QTest::newRow("pt_BR a lone sign") << br << "-" << 2 << 0.0 << Problem::NotANumber;
    QTest::newRow("pt_BR a lone separator") << br << "," << 2 << 0.0 << Problem::NotANumber;
    QTest::newRow("pt_BR decimals without a whole part") << br << ",5" << 2 << 0.5 << Problem::None;
    QTest::newRow("pt_BR empty") << br << "" << 2 << 0.0 << Problem::Empty;
    QTest::newRow("pt_BR only blanks") << br << "   " << 2 << 0.0 << Problem::Empty;
    QTest::newRow("pt_BR fifteen digits fit") << br << "1234567890123,45" << 2 << 1234567890123.45 << Problem::None;
    QTest::newRow("pt_BR sixteen digits do not") << br << "12345678901234,56" << 2 << 0.0 << Problem::TooLarge;
    QTest::newRow("pt_BR leading and trailing zeros are no digits of weight") << br << "000012,5000" << -1 << 12.5 << Problem::None;
    QTest::newRow("en_US full stop decimals") << us << "12.34" << 2 << 12.34 << Problem::None;
    QTest::newRow("en_US comma groups") << us << "1,234.5" << 2 << 1234.5 << Problem::None;
    QTest::newRow("en_US a comma before two digits is no group") << us << "12,34" << 2 << 0.0 << Problem::Grouping;
}

void NumberTextTest::read()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(double, value);
    QFETCH(Problem, problem);
    const auto reading = karvo::numbers::read(text, karvo::numbers::syntaxOf(QLocale(locale)), decimals);
    QCOMPARE(reading.problem, problem);
    QCOMPARE(reading.value.has_value(), problem == Problem::None);
    if (reading.value)
        QCOMPARE(*reading.value, value);
}

void NumberTextTest::syntaxOfTheLocale()
{
    const auto br = karvo::numbers::syntaxOf(QLocale(QStringLiteral("pt_BR")));
    QCOMPARE(br.decimal, QChar(u','));
    QCOMPARE(br.group, QChar(u'.'));
    const auto c = karvo::numbers::syntaxOf(QLocale::c());
    QCOMPARE(c.decimal, QChar(u'.'));
}

void NumberTextTest::messages()
{
    const QLocale br(QStringLiteral("pt_BR"));
    QCOMPARE(karvo::numbers::problemMessage(QStringLiteral("12.34"), Problem::Grouping, br, 2),
             QStringLiteral("\"12.34\" não é um número: o separador de milhar \".\" separa grupos de três dígitos, como em 1.234,56."));
    QCOMPARE(karvo::numbers::problemMessage(QStringLiteral("abc"), Problem::NotANumber, br, 2),
             QStringLiteral("\"abc\" não é um número. Escreva-o como 1.234,56."));
    QCOMPARE(karvo::numbers::problemMessage(QStringLiteral("3,14159"), Problem::TooManyDecimals, br, 2),
             QStringLiteral("\"3,14159\" tem mais de 2 casas decimais. Escreva-o como 1.234,56."));
    QCOMPARE(karvo::numbers::problemMessage(QStringLiteral("12.5"), Problem::TooManyDecimals, br, 0),
             QStringLiteral("\"12.5\" não leva casas decimais. Escreva-o como 1.234."));
    QCOMPARE(karvo::numbers::problemMessage(QStringLiteral("12,34"), Problem::Grouping, QLocale(QStringLiteral("en_US")), 2),
             QStringLiteral("\"12,34\" não é um número: o separador de milhar \",\" separa grupos de três dígitos, como em 1,234.56."));
    // The example is grouped in every locale, also where the locale leaves four digits ungrouped.
    QCOMPARE(karvo::numbers::problemMessage(QStringLiteral("abc"), Problem::NotANumber, QLocale(QStringLiteral("es_ES")), 2),
             QStringLiteral("\"abc\" não é um número. Escreva-o como 1.234,56."));
    QCOMPARE(karvo::numbers::problemMessage(QStringLiteral("abc"), Problem::NotANumber, QLocale(QStringLiteral("en_US")), 2),
             QStringLiteral("\"abc\" não é um número. Escreva-o como 1,234.56."));
}

QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_number_text.moc"
