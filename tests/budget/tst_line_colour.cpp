#include "budget/tst_budget.h"

#include "budget/line_colour.h"

#include <QTest>

using namespace karvo;

using namespace karvo::budget;

Q_DECLARE_METATYPE(std::optional<QColor>)

void LineColourTest::rule_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("saldo");
    QTest::addColumn<std::optional<QColor>>("colour");

    QTest::newRow("balanced expense is black") << false << "D" << 0.0 << std::optional(QColor(0, 0, 0));
    QTest::newRow("balanced revenue is blue") << false << "R" << 0.0 << std::optional(QColor(0, 0, 255));
    QTest::newRow("balanced investment is green") << false << "I" << 0.0 << std::optional(QColor(0, 128, 0));
    QTest::newRow("a balance left is red") << false << "D" << 1500.0 << std::optional(QColor(255, 0, 0));
    QTest::newRow("over-distribution is red") << false << "R" << -500.0 << std::optional(QColor(255, 0, 0));
    QTest::newRow("a cent is enough to diverge") << false << "I" << 0.01 << std::optional(QColor(255, 0, 0));
    QTest::newRow("negative zero counts as balanced") << false << "I" << -0.0 << std::optional(QColor(0, 128, 0));
    QTest::newRow("focused cell is white even when divergent") << true << "D" << 10.0 << std::optional(QColor(255, 255, 255));
    QTest::newRow("focused cell is white when balanced") << true << "R" << 0.0 << std::optional(QColor(255, 255, 255));
    QTest::newRow("divergent line of an unknown type is red") << false << "X" << 3.0 << std::optional(QColor(255, 0, 0));
    QTest::newRow("balanced line of an unknown type keeps the grid's colour") << false << "X" << 0.0
                                                                              << std::optional<QColor>();
    QTest::newRow("type codes are exact: lower case is unknown") << false << "d" << 0.0 << std::optional<QColor>();
}

void LineColourTest::rule()
{
    QFETCH(bool, focused);
    QFETCH(QString, tipo);
    QFETCH(double, saldo);
    QFETCH(std::optional<QColor>, colour);
    QCOMPARE(lineColour(focused, tipo, saldo), colour);
}

// On a dark background (a dark theme's grid, or a column tint made dark for it) each colour has
// a light variant of the same meaning; a light background, a tint in a dark theme included, keeps
// the suite's own. The focused cell takes the theme's highlighted text.
void LineColourTest::onDarkBackgrounds_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("saldo");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<std::optional<QColor>>("colour");

    const QColor darkBase(0x2d, 0x2d, 0x2d);
    const QColor darkTint(66, 63, 60);
    const QColor lightTint(255, 228, 202);
    QTest::newRow("expense on a dark grid is light grey") << false << "D" << 0.0 << darkBase << std::optional(QColor(230, 230, 230));
    QTest::newRow("revenue on a dark grid is light blue") << false << "R" << 0.0 << darkBase << std::optional(QColor(140, 180, 255));
    QTest::newRow("investment on a dark grid is light green") << false << "I" << 0.0 << darkBase
                                                              << std::optional(QColor(100, 210, 100));
    QTest::newRow("divergent on a dark grid is light red") << false << "D" << 5.0 << darkBase << std::optional(QColor(255, 150, 150));
    QTest::newRow("divergent on a dark tint is light red") << false << "I" << -5.0 << darkTint
                                                           << std::optional(QColor(255, 150, 150));
    QTest::newRow("a light tint keeps the suite's red") << false << "R" << 5.0 << lightTint << std::optional(QColor(255, 0, 0));
    QTest::newRow("a light tint keeps the suite's black") << false << "D" << 0.0 << lightTint << std::optional(QColor(0, 0, 0));
    QTest::newRow("a balanced line of another type keeps the grid's colour") << false << "X" << 0.0 << darkBase
                                                                             << std::optional<QColor>();
    QTest::newRow("the focused cell takes the theme's highlighted text") << true << "D" << 5.0 << darkBase
                                                                         << std::optional(QColor(0, 0, 0));
}

void LineColourTest::onDarkBackgrounds()
{
    QFETCH(bool, focused);
    QFETCH(QString, tipo);
    QFETCH(double, saldo);
    QFETCH(QColor, background);
    QFETCH(std::optional<QColor>, colour);
    QCOMPARE(lineColour(focused, tipo, saldo, CellBackdrop{background, QColor(0, 0, 0)}), colour);
}

// The legend shows each meaning in the colour of its lines on the window's background.
void LineColourTest::legendColours_data()
{
    QTest::addColumn<int>("meaning");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("colour");
    const QColor light(0xef, 0xef, 0xef), dark(0x35, 0x35, 0x35);
    QTest::newRow("expense, light window") << int(LineMeaning::Expense) << light << QColor(0, 0, 0);
    QTest::newRow("expense, dark window") << int(LineMeaning::Expense) << dark << QColor(230, 230, 230);
    QTest::newRow("revenue, light window") << int(LineMeaning::Revenue) << light << QColor(0, 0, 255);
    QTest::newRow("revenue, dark window") << int(LineMeaning::Revenue) << dark << QColor(140, 180, 255);
    QTest::newRow("investment, light window") << int(LineMeaning::Investment) << light << QColor(0, 128, 0);
    QTest::newRow("investment, dark window") << int(LineMeaning::Investment) << dark << QColor(100, 210, 100);
    QTest::newRow("divergent, light window") << int(LineMeaning::Divergent) << light << QColor(255, 0, 0);
    QTest::newRow("divergent, dark window") << int(LineMeaning::Divergent) << dark << QColor(255, 150, 150);
}

void LineColourTest::legendColours()
{
    QFETCH(int, meaning);
    QFETCH(QColor, background);
    QFETCH(QColor, colour);
    QCOMPARE(meaningColour(LineMeaning(meaning), background), std::optional(colour));
    QVERIFY(!meaningColour(LineMeaning::Other, background));
}

// What a screen reader reads of a line besides its values.
void LineColourTest::reading_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("saldo");
    QTest::addColumn<QString>("reading");
    QTest::newRow("balanced expense") << "D" << 0.0 << "Despesa, equilibrada";
    QTest::newRow("divergent revenue") << "R" << 12.5 << "Receita, divergente";
    QTest::newRow("over-distributed investment") << "I" << -0.01 << "Investimento, divergente";
    QTest::newRow("another type says only its state") << "X" << 0.0 << "equilibrada";
}

void LineColourTest::reading()
{
    QFETCH(QString, tipo);
    QFETCH(double, saldo);
    QFETCH(QString, reading);
    QCOMPARE(lineReading(tipo, saldo), reading);
}
