#include "host/import_driver.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace karvo::host {

ImportDriver::ImportDriver(ImportRequest request) : request_(std::move(request))
{
    request_.path = QFileInfo(request_.path).absoluteFilePath();
}

void ImportDriver::windowShown(QWidget *window)
{
    const QString name = window->objectName();
    if (!budgetWindow_ && name == QLatin1String("F_Item_Orcamento")) {
        budgetWindow_ = window;
        driveBudgetWindow(window);
    } else if (!detailSeen_ && name == QLatin1String("F_ItemOrcamentoDetalhe") && request_.selection.line > 0) {
        detailSeen_ = true;
        detail_ = window;
        importInto(window);
        if (detail_)
            closeWindow(detail_);
    } else if (!dialogSeen_ && name == QLatin1String("ImportDialog")) {
        dialogSeen_ = true;
        openDialog_ = window;
        fillOpenDialog(window);
    } else if (!previewSeen_ && name == QLatin1String("F_Item_Orcamento_Importa")) {
        previewSeen_ = true;
        preview_ = window;
        judgePreview(window);
    } else if (window != budgetWindow_ && window != detail_ && window != openDialog_ && window != preview_
               && !window->inherits("QProgressDialog")) {
        refuse(window);
    }
}

void ImportDriver::driveBudgetWindow(QWidget *window)
{
    if (!typeSelection(window, request_.selection)) {
        fail(QStringLiteral("the window shown has no selection fields"));
    } else if (request_.selection.line > 0) {
        // Opens the distribution, which imports as it shows; returns once it has closed.
        if (!openLine(window, request_.selection.line))
            fail(QStringLiteral("the list has no line %1").arg(request_.selection.line));
        else if (!detailSeen_ && !failed())
            fail(QStringLiteral("\"&Altera\" opened no distribution"));
    } else {
        importInto(window);
    }
    if (window)
        closeWindow(window);
}

void ImportDriver::importInto(QWidget *window)
{
    auto *importing = window->findChild<QAction *>(QStringLiteral("Importa1"));
    if (!importing || !importing->isEnabled()) {
        fail(QStringLiteral("\"%1\" offers no \"Importa\"").arg(window->windowTitle()));
        return;
    }
    if (auto *grid = window->findChild<QTableView *>(QStringLiteral("DBGrid1")))
        grid->setFocus();
    importing->trigger();  // returns when the preview has closed, or the user was told why not
    if (!dialogSeen_ && !failed())
        fail(QStringLiteral("\"Importa\" opened no file dialog"));
    else if (!previewSeen_ && !failed())
        fail(QStringLiteral("\"Importa\" showed no preview of %1").arg(request_.path));
}

void ImportDriver::fillOpenDialog(QWidget *dialog)
{
    auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!fileName) {
        fail(QStringLiteral("the open dialog has no file name field"));
        closeWindow(dialog);
        return;
    }
    fileName->setText(request_.path);
    QMetaObject::invokeMethod(dialog, "accept");
}

// Every row holds: "&Importa" writes them. Otherwise each refused row is told, and nothing is.
void ImportDriver::judgePreview(QWidget *preview)
{
    auto *write = preview->findChild<QPushButton *>(QStringLiteral("B_Importa"));
    auto *grid = preview->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    auto *summary = preview->findChild<QLabel *>(QStringLiteral("L_Resumo"));
    if (!write || !grid || !grid->model()) {
        fail(QStringLiteral("the preview has no rows or no \"&Importa\""));
        closeWindow(preview);
        return;
    }
    if (write->isEnabled()) {
        write->click();  // a refusal of the server shows its message, which fails the run
        if (preview_ && preview_->isVisible()) {
            if (!failed())
                fail(QStringLiteral("the rows were not written"));
            closeWindow(preview_);
        } else if (!failed()) {
            finish(true);
        }
        return;
    }
    const QAbstractItemModel *rows = grid->model();
    const int verdict = rows->columnCount() - 1;
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (!rows->index(row, verdict).data(Qt::ForegroundRole).isValid())
            continue;  // the rows that hold are shown plain
        std::fprintf(stderr, "karvo-host: row %s: %s\n", qPrintable(rows->index(row, 0).data().toString()),
                     qPrintable(rows->index(row, verdict).data().toString()));
    }
    fail(summary ? summary->text() : QStringLiteral("the file's rows do not hold; nothing was written"));
    closeWindow(preview);
}

// A message instead of the next window (a file that cannot be read, a server's refusal): the
// run's failure, and the box is closed.
void ImportDriver::refuse(QWidget *window)
{
    QString text = window->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        text = box->text();
    } else {
        QStringList texts;
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->isVisibleTo(window) && !label->text().trimmed().isEmpty())
                texts << label->text().trimmed();
        }
        if (!texts.isEmpty())
            text = texts.join(QStringLiteral(" "));
    }
    fail(QStringLiteral("\"%1\"").arg(text.trimmed()));
    closeWindow(window);
}

}  // namespace karvo::host
