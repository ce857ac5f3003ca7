#include "host/window_capture.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace karvo::host {

WindowCapture::WindowCapture(QString path, const QWidget *ignored, std::function<void()> afterCapture)
    : path_(std::move(path)), ignored_(ignored), afterCapture_(std::move(afterCapture))
{
    qApp->installEventFilter(this);
}

WindowCapture::~WindowCapture()
{
    qApp->removeEventFilter(this);
}

// ShowToParent ends a show, after the window's own show handling (which may run pending events
// itself), so the timers below fire once the window is up.
bool WindowCapture::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent && preparing_ && !captured() && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window != ignored_) {
            QPointer<QWidget> target(window);
            QTimer::singleShot(0, this, [this, target] {
                if (target && !captured())
                    capture(target);
            });
        }
        return false;
    }
    if (event->type() == QEvent::ShowToParent && !pending_ && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window != ignored_) {
            pending_ = true;
            // Once the show has finished, so that the layout is in place.
            QPointer<QWidget> target(window);
            QTimer::singleShot(0, this, [this, target] {
                if (!target)
                    return;
                if (prepare_) {
                    preparing_ = true;
                    prepare_(target);
                    preparing_ = false;
                }
                if (!target)
                    return;
                if (!captured())
                    capture(target);
                else
                    closeWindow(target);  // what showed during the picking was saved instead
            });
        }
    }
    return false;
}

void WindowCapture::closeWindow(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

void WindowCapture::capture(QWidget *window)
{
    // A deep copy: the name's text may live in the module, which the host unloads.
    const QString name = window->objectName();
    capturedName_ = QString(name.constData(), name.size());
    captured_ = true;
    saved_ = window->grab().save(path_, "PNG");
    closeWindow(window);
    if (afterCapture_)
        afterCapture_();
}

}  // namespace karvo::host
