#pragma once

#include "host/host_session.h"

#include <QSemaphore>

#include <exception>
#include <memory>

class QThread;

namespace karvo::host {

// Opens the host's session and writes the module's parameter rows on a thread of its own, so
// that what the server does meanwhile (starting the session's process, setting it up, writing
// the rows) overlaps the loading of the module on the user-interface thread. The module touches
// no database before DBSync, and take() is called before it.
class SessionOpening {
public:
    SessionOpening(int company, int language);
    ~SessionOpening();
    SessionOpening(const SessionOpening &) = delete;
    SessionOpening &operator=(const SessionOpening &) = delete;

    // Waits until the database driver is loaded (or the opening failed before): the module may
    // be loaded from then on.
    void waitForDriver();

    // Waits for the opening and hands the session to the calling thread (the one that made this
    // object). Throws what the opening threw.
    std::unique_ptr<HostSession> take();

private:
    std::unique_ptr<QThread> thread_;
    std::unique_ptr<HostSession> session_;
    std::exception_ptr error_;
    QSemaphore driverLoaded_;
    QSemaphore opened_;
};

}  // namespace karvo::host
