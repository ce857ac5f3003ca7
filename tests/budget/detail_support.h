#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

// Helpers of the detail tests.
namespace karvo::test {

// Records every error that reaches the module's error handling instead of showing the error
// dialog; the dialog is hooked in again when it goes.
class ErrorLog {
public:
    ErrorLog();
    ~ErrorLog();
    const QStringList &errors() const { return *errors_; }

private:
    std::shared_ptr<QStringList> errors_;
};

// Runs ACT on the modal window named NAME as soon as it is the active modal window. ACT must end
// the window; one it leaves open is closed.
void whenWindow(const QString &name, std::function<void(QWidget *)> act);

}  // namespace karvo::test
