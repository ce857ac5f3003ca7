#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace karvo::host {

// Watches the application for the first window the module shows (the budget item window, or a
// message box when something went wrong), saves it as PNG at PATH once shown and closes it, so
// that a run without a display never waits for a user.
class WindowCapture : public QObject {
    Q_OBJECT
public:
    WindowCapture(QString path, const QWidget *ignored, std::function<void()> afterCapture);
    ~WindowCapture() override;

    // Runs on the window before it is saved (the --select picking). A window that shows while
    // it runs (a message, the error dialog) is saved instead and closed.
    void setPreparation(std::function<void(QWidget *)> prepare) { prepare_ = std::move(prepare); }

    bool captured() const { return captured_; }
    QString capturedName() const { return capturedName_; }  // object name of the window saved
    bool saved() const { return saved_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void capture(QWidget *window);
    static void closeWindow(QWidget *window);

    QString path_;
    const QWidget *ignored_;
    std::function<void()> afterCapture_;
    std::function<void(QWidget *)> prepare_;
    bool preparing_ = false;
    bool captured_ = false;
    QString capturedName_;
    bool pending_ = false;
    bool saved_ = false;
};

}  // namespace karvo::host
