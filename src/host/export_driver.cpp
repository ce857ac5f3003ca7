#include "host/export_driver.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>

namespace karvo::host {

ExportDriver::ExportDriver(ExportRequest request) : request_(std::move(request))
{
    request_.path = QFileInfo(request_.path).absoluteFilePath();
}

void ExportDriver::windowShown(QWidget *window)
{
    if (!windowSeen_ && window->objectName() == QLatin1String("F_Item_Orcamento")) {
        windowSeen_ = true;
        budgetWindow_ = window;
        driveWindow(window);
    } else if (!dialogSeen_ && window->objectName() == QLatin1String("ExportDialog")) {
        dialogSeen_ = true;
        saveDialog_ = window;
        fillSaveDialog(window);
    } else if (window != budgetWindow_ && window != saveDialog_) {
        answer(window);
    }
}

void ExportDriver::driveWindow(QWidget *window)
{
    if (!typeSelection(window, request_.selection)) {
        fail(QStringLiteral("the window shown has no selection fields"));
        window->close();
        return;
    }
    auto *grid = window->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    auto *exporting = window->findChild<QAction *>(QStringLiteral("Exporta1"));
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    if (!grid || !exporting) {
        fail(QStringLiteral("the budget item window offers no \"Exporta\""));
    } else {
        grid->setFocus();
        exporting->trigger();  // returns when the file is written or the user was told why not
        const QFileInfo written(request_.path);
        if (!dialogSeen_ && !failed())
            fail(QStringLiteral("\"Exporta\" opened no save dialog"));
        else if (!written.exists() || written.lastModified() < started)
            fail(QStringLiteral("nothing was written to %1").arg(request_.path));
        else
            finish(!failed());
    }
    if (window)
        window->close();
}

// The name typed into the dialog's file name field, and the dialog accepted.
void ExportDriver::fillSaveDialog(QWidget *dialog)
{
    auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!fileName) {
        fail(QStringLiteral("the save dialog has no file name field"));
        static_cast<QDialog *>(dialog)->reject();
        return;
    }
    fileName->setText(request_.path);
    QMetaObject::invokeMethod(dialog, "accept");
}

// The save dialog's question whether to replace the file is answered yes; any other window (a
// message that the list could not be saved) is the failure, and is closed.
void ExportDriver::answer(QWidget *window)
{
    auto *box = qobject_cast<QMessageBox *>(window);
    if (box && saveDialog_ && box->parentWidget() == saveDialog_) {
        if (QAbstractButton *yes = box->button(QMessageBox::Yes)) {
            yes->click();
            return;
        }
    }
    fail(QStringLiteral("\"%1\"").arg((box ? box->text() : window->windowTitle()).trimmed()));
    closeWindow(window);
}

}  // namespace karvo::host
