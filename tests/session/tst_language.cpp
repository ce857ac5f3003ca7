#include "tst_session.h"

#include "session/language_dispatcher.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

using karvo::LanguageDispatcher;

void LanguageTest::switches_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("yes");       // Qt's own catalogue
    QTest::addColumn<QString>("launcher");  // a catalogue compiled into the module

    QTest::newRow("Portuguese: Qt's texts in Portuguese, ours as written")
        << 1 << 1 << "&Sim" << "&Abrir Item Orçamento";
    QTest::newRow("Spanish") << 2 << 2 << "&Sí" << "&Abrir Ítem Presupuesto";
    QTest::newRow("English") << 3 << 3 << "&Yes" << "&Open Budget Item";
    QTest::newRow("a number outside 1 to 3 is Portuguese") << 7 << 1 << "&Sim" << "&Abrir Item Orçamento";
    QTest::newRow("zero is Portuguese") << 0 << 1 << "&Sim" << "&Abrir Item Orçamento";
}

void LanguageTest::switches()
{
    QFETCH(int, language);
    LanguageDispatcher dispatcher;
    dispatcher.setActiveLanguage(3);
    dispatcher.setActiveLanguage(language);
    QTEST(dispatcher.activeLanguage(), "active");
    QTEST(QCoreApplication::translate("QPlatformTheme", "&Yes"), "yes");
    QTEST(QCoreApplication::translate("karvo::host::LauncherWindow", "&Abrir Item Orçamento"), "launcher");
}

void LanguageTest::openWindowsRetranslateAtOnce()
{
    LanguageDispatcher dispatcher;
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No);
    box.show();
    QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));

    // No event loop runs between the switch and the reading.
    dispatcher.setActiveLanguage(3);
    QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Yes"));
    dispatcher.setActiveLanguage(2);
    QCOMPARE(box.button(QDialogButtonBox::No)->text(), QStringLiteral("&No"));
    QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sí"));
}
