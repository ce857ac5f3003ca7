#include "tst_session.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The locale a user of the module has.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    int failures = 0;
    {
        SettingsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        LanguageTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        DataModuleTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        UKarvoTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
