#include "host/window_driver.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace karvo::host {

void closeWindow(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

WindowDriver::WindowDriver() { qApp->installEventFilter(this); }

WindowDriver::~WindowDriver() { qApp->removeEventFilter(this); }

QString WindowDriver::error() const
{
    if (!error_.isEmpty())
        return error_;
    return done_ ? QString() : QStringLiteral("the budget item window did not open");
}

void WindowDriver::fail(const QString &error)
{
    if (error_.isEmpty())
        error_ = error;
}

bool WindowDriver::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShowToParent || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return false;
    QPointer<QWidget> target(window);
    QTimer::singleShot(0, this, [this, target] {
        if (target)
            windowShown(target);
    });
    return false;
}

}  // namespace karvo::host
