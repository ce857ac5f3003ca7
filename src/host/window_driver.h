#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace karvo::host {

// Closes WINDOW as its cancel would: a dialog is rejected, any other window closed.
void closeWindow(QWidget *window);

// What the host's scripted options (--print-line, --export) share: they watch every top-level
// window shown, act on it once its show has finished (as a user starts working), and keep the
// first failure as the outcome.
class WindowDriver : public QObject {
    Q_OBJECT
public:
    WindowDriver();
    ~WindowDriver() override;

    bool succeeded() const { return error_.isEmpty() && done_; }
    // Why it did not: empty when it did.
    QString error() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A top-level window was shown; called again once the event loop has finished the show.
    virtual void windowShown(QWidget *window) = 0;
    void fail(const QString &error);
    void finish(bool done) { done_ = done; }
    bool failed() const { return !error_.isEmpty(); }

private:
    bool done_ = false;
    QString error_;
};

}  // namespace karvo::host
