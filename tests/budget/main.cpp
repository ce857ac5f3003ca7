#include "tst_budget.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

int main(int argc, char **argv)
{
    // Users of the module work in pt_BR: 1.234,56.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    int failures = 0;
    {
        LineColourTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        ListStatementTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        ItemWindowTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        ItemReportTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
