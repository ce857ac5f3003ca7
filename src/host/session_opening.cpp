#include "host/session_opening.h"

#include <QSqlDatabase>
#include <QThread>

#include <dlfcn.h>

namespace karvo::host {

namespace {

// Loads the driver's plugin and the client library under it now: once the module's loading has
// begun, any further library load waits for it (a library starts inside the loader's lock).
void loadDriver(const QString &driver)
{
    const QString probe = QStringLiteral("karvo_host_driver_probe");
    QSqlDatabase::addDatabase(driver, probe);
    QSqlDatabase::removeDatabase(probe);
}

}  // namespace

ClientLibraryPreload::ClientLibraryPreload()
    : thread_([] {
          // Kept loaded for the life of the process, as the driver keeps it.
          dlopen("libpq.so.5", RTLD_LAZY);
      })
{
}

ClientLibraryPreload::~ClientLibraryPreload()
{
    thread_.join();
}

SessionOpening::SessionOpening(int company, int language)
{
    QThread *const caller = QThread::currentThread();
    thread_.reset(QThread::create([this, caller, company, language] {
        try {
            const db::ConnectionOptions options = connectionOptions();
            loadDriver(options.driver);
            driverLoaded_.release();
            auto session = std::make_unique<HostSession>(options, company);
            session->writeModuleParameters(language);
            // Objects can only be pushed from their own thread: hand the session over here.
            session->moveToThread(caller);
            session_ = std::move(session);
        } catch (...) {
            error_ = std::current_exception();
        }
        driverLoaded_.release();
    }));
    thread_->start();
}

SessionOpening::~SessionOpening()
{
    thread_->wait();
}

void SessionOpening::waitForDriver()
{
    driverLoaded_.acquire();
    driverLoaded_.release();
}

std::unique_ptr<HostSession> SessionOpening::take()
{
    thread_->wait();
    if (error_)
        std::rethrow_exception(std::exchange(error_, nullptr));
    return std::move(session_);
}

}  // namespace karvo::host
