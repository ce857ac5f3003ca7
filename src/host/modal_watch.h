#pragma once

#include <QObject>
#include <QTimer>

namespace karvo::host {

// A scripted run (a picture, a PDF, an export) has no user to close a message box. While a
// watch lives, a modal window that opens (an error at the module's start or at DBSync, the error
// dialog included) is written to standard error as one line and closed; seen() tells the run
// to end with a failure status instead of waiting for ever.
class ModalWatch : public QObject {
public:
    ModalWatch();
    int seen() const { return seen_; }

private:
    void look();

    QTimer timer_;
    int seen_ = 0;
};

}  // namespace karvo::host
