#include "tst_search.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    int failures = 0;
    {
        ClauseMarkersTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        TitleSortTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        FilterTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
