/*
 * Drives file dialogs and shortcuts with simulated key events. answerFileDialog() prepares an
 * answer that waits for the named dialog, so it is called before the key press that opens one.
 */
#include "export/file_dialogs.h"

#include "budget/detail_support.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace karvo::test {

void answerFileDialog(const QString &dialog, const QString &file, bool *asked)
{
    whenWindow(dialog, [file, asked](QWidget *modal) {
        if (asked)
            *asked = true;
        auto *name = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY2(name, "the file dialog has a file name field");
        name->setFocus();
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

void pressWindowKey(QWidget *focused, const QKeySequence &key)
{
    QWidget *window = focused->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("%s did not become active", qPrintable(window->objectName()));
    focused->setFocus();
    // Sends only the first combination of KEY, with its modifiers.
    QTest::keyClick(focused, key[0].key(), key[0].keyboardModifiers());
}

}  // namespace karvo::test
