#include "framework/tst_framework.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    int failures = 0;
    {
        BaseFormsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        ColourRulesTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
