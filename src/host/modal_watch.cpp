#include "host/modal_watch.h"

#include "host/window_driver.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <cstdio>

namespace karvo::host {

namespace {

// What the window says, on one line: a message box's text, else its labels and text boxes.
QString oneLine(QWidget *window)
{
    if (auto *box = qobject_cast<QMessageBox *>(window))
        return box->text().simplified();
    QStringList parts;
    for (auto *label : window->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().trimmed().isEmpty())
            parts << label->text();
    for (auto *memo : window->findChildren<QPlainTextEdit *>())
        if (!memo->toPlainText().trimmed().isEmpty())
            parts << memo->toPlainText();
    if (parts.isEmpty())
        parts << window->windowTitle();
    return parts.join(QLatin1Char(' ')).simplified();
}

}  // namespace

ModalWatch::ModalWatch()
{
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, &ModalWatch::look);
    timer_.start();
}

void ModalWatch::look()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    ++seen_;
    std::fprintf(stderr, "karvo-host: %s\n", qPrintable(oneLine(modal)));
    closeWindow(modal);
}

}  // namespace karvo::host
