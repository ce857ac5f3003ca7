// The colour rules that keep forced colours readable under any theme: WCAG's contrast ratio, the
// text that goes with a forced background, the tints and variants on a dark theme.
#include "framework/tst_framework.h"

#include "framework/colour_rules.h"

#include <QTest>

using namespace karvo::framework;

void ColourRulesTest::contrast_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white is the most") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
    QTest::newRow("a colour on itself is none") << QColor(0x35, 0x35, 0x35) << QColor(0x35, 0x35, 0x35) << 1.0;
    QTest::newRow("the order does not matter") << QColor(255, 255, 255) << QColor(0, 0, 0) << 21.0;
    QTest::newRow("navy on white") << QColor(0, 0, 128) << QColor(255, 255, 255) << 16.0;
    QTest::newRow("red on white falls short of 4.5") << QColor(255, 0, 0) << QColor(255, 255, 255) << 4.0;
    QTest::newRow("black on a dark theme's grid") << QColor(0, 0, 0) << QColor(0x2d, 0x2d, 0x2d) << 1.5;
}

void ColourRulesTest::contrast()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.05, qPrintable(QString::number(contrastRatio(a, b))));
}

void ColourRulesTest::counterparts_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("tintOnIt");
    const QColor typeTint(255, 228, 202);
    QTest::newRow("white") << QColor(255, 255, 255) << QColor(0, 0, 0) << typeTint;
    QTest::newRow("a light theme's window") << QColor(0xef, 0xef, 0xef) << QColor(0, 0, 0) << typeTint;
    QTest::newRow("a dark theme's grid") << QColor(0x2d, 0x2d, 0x2d) << QColor(255, 255, 255) << QColor(66, 63, 60);
    QTest::newRow("a dark theme's window") << QColor(0x35, 0x35, 0x35) << QColor(255, 255, 255) << QColor(73, 70, 67);
    QTest::newRow("a selection's blue") << QColor(0x15, 0x53, 0x9e) << QColor(255, 255, 255) << QColor(44, 97, 162);
}

void ColourRulesTest::counterparts()
{
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(QColor, tintOnIt);
    QCOMPARE(textFor(background), text);
    QCOMPARE(tintFor(QColor(255, 228, 202), background), tintOnIt);
    QVERIFY(contrastRatio(textFor(tintOnIt), tintOnIt) >= 4.5);
}

// Each variant for a dark theme reads at 4.5:1 on the dark greys and on the tints made of them;
// each light colour is the one a light background keeps.
void ColourRulesTest::variants_data()
{
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("onDark");
    QTest::newRow("navy") << kNavy << kNavyOnDark;
    QTest::newRow("alert red") << kAlertRed << kAlertRedOnDark;
}

void ColourRulesTest::variants()
{
    QFETCH(QColor, light);
    QFETCH(QColor, onDark);
    for (const QColor dark : {QColor(0x2d, 0x2d, 0x2d), QColor(0x35, 0x35, 0x35), tintFor(QColor(255, 255, 202), QColor(0x2d, 0x2d, 0x2d))}) {
        QCOMPARE(onBackground(light, onDark, dark), onDark);
        QVERIFY2(contrastRatio(onDark, dark) >= 4.5, qPrintable(dark.name()));
    }
    QCOMPARE(onBackground(light, onDark, QColor(255, 255, 255)), light);
    QCOMPARE(onBackground(light, onDark, QColor(0xef, 0xef, 0xef)), light);
}
