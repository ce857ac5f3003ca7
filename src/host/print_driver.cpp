#include "host/print_driver.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace karvo::host {

PrintDriver::PrintDriver(PrintRequest request) : request_(std::move(request)) {}

void PrintDriver::windowShown(QWidget *window)
{
    if (!windowSeen_ && window->objectName() == QLatin1String("F_Item_Orcamento")) {
        windowSeen_ = true;
        budgetWindow_ = window;
        driveWindow(window);
    } else if (!previewSeen_ && window->objectName() == QLatin1String("F_Preview")) {
        previewSeen_ = true;
        preview_ = window;
        drivePreview(window);
    } else if (window->inherits("QPrintDialog")) {
        fillPrintDialog(window);
    } else if (window != budgetWindow_ && window != preview_ && !window->inherits("QProgressDialog")) {
        // A long report's progress comes and goes by itself; anything else is not the preview.
        refuse(window);
    }
}

void PrintDriver::driveWindow(QWidget *window)
{
    if (!typeSelection(window, request_.selection)) {
        fail(QStringLiteral("the window shown has no selection fields"));
        closeWindow(window);
        return;
    }
    auto *grid = window->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    auto *print = window->findChild<QToolButton *>(QStringLiteral("B_Print"));
    if (grid && grid->model())  // a list read in pages: up to the line asked for
        while (grid->model()->rowCount() < request_.line && grid->model()->canFetchMore({}))
            grid->model()->fetchMore({});
    const int rows = grid && grid->model() ? grid->model()->rowCount() : 0;
    if (!print || request_.line < 1 || request_.line > rows) {
        fail(QStringLiteral("the budget has %1 line(s); there is no line %2").arg(rows).arg(request_.line));
    } else {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(request_.line - 1, 0));
        print->click();  // returns when the preview has closed
        if (!previewSeen_)
            fail(QStringLiteral("\"&Imprime\" opened no preview"));
        else
            finish(true);
    }
    if (window)
        closeWindow(window);
}

// The preview lays its pages out a slice at a time on the event loop once it shows: waiting here
// for them would hold that up. The first page is looked for again from the event loop instead;
// the print then waits for the rest itself.
void PrintDriver::drivePreview(QWidget *preview)
{
    if (!previewClock_.isValid())
        previewClock_.start();
    QWidget *viewer = preview->findChild<QWidget *>(QStringLiteral("ppViewer1"));
    if (viewer && viewer->property("pageCount").toInt() > 0) {
        printPreview(preview);
    } else if (!viewer || previewClock_.elapsed() > 60000) {
        fail(QStringLiteral("the preview generated no page"));
        closeWindow(preview);
    } else {
        QTimer::singleShot(20, this, [this] {
            if (preview_)
                drivePreview(preview_);
        });
    }
}

void PrintDriver::printPreview(QWidget *preview)
{
    QPointer<QWidget> guard(preview);
    QCoreApplication::processEvents();
    if (guard && !request_.screenshotPath.isEmpty() && !preview->grab().save(request_.screenshotPath, "PNG"))
        fail(QStringLiteral("cannot save %1").arg(request_.screenshotPath));
    if (guard && !request_.pdfPath.isEmpty()) {
        QFile::remove(request_.pdfPath);  // the print dialog would ask whether to replace it
        if (auto *print = preview->findChild<QToolButton *>(QStringLiteral("B_Imprime")))
            print->click();  // returns when the print dialog has closed and the pages are out
        if (!QFileInfo(request_.pdfPath).size())
            fail(QStringLiteral("no PDF was written to %1").arg(request_.pdfPath));
    }
    if (guard)
        closeWindow(guard);
}

// Prints to a file: the dialog's file name field takes the path, and the dialog is accepted.
void PrintDriver::fillPrintDialog(QWidget *dialog)
{
    auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!fileName) {
        fail(QStringLiteral("the print dialog offers no file to print to"));
        closeWindow(dialog);
        return;
    }
    // Where the system has printers the dialog proposes one; the file entry comes last.
    if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")); printers && printers->count() > 1)
        printers->setCurrentIndex(printers->count() - 1);
    fileName->setText(QFileInfo(request_.pdfPath).absoluteFilePath());
    QMetaObject::invokeMethod(dialog, "accept");
}

// Any other window (a message instead of the preview) is saved in the screenshot's place when
// one is asked for, and closed.
void PrintDriver::refuse(QWidget *window)
{
    QString text = window->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(window))
        text = box->text();
    fail(QStringLiteral("\"%1\" showed instead of the preview").arg(text.trimmed()));
    if (!request_.screenshotPath.isEmpty() && !preview_)
        window->grab().save(request_.screenshotPath, "PNG");
    closeWindow(window);
}

}  // namespace karvo::host
