#include "host/session_opening.h"

#include "db/database.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QThread>

namespace karvo::host {

namespace {

// Loads the driver's plugin and the client library under it now: once the module's loading has
// begun, any further library load or symbol look-up waits for it (a library starts inside the
// loader's lock), and the data layer looks up the client library's functions on first use.
void loadDriver(const QString &driver)
{
    const QString probe = QStringLiteral("karvo_host_driver_probe");
    QSqlDatabase::addDatabase(driver, probe);
    QSqlDatabase::removeDatabase(probe);
    if (driver == QLatin1String("QPSQL"))
        db::resolvePostgresClient();
}

// The first pattern match on a thread registers the thread's pattern stack for release at the
// thread's end, which takes the dynamic loader's lock: done now, it does not wait for the module's
// loading (the driver reads the server's version with a pattern when it connects).
void registerPatternStack()
{
    const QRegularExpression digits(QStringLiteral("\\d+"));
    (void)digits.match(QStringLiteral("15"));
}

}  // namespace

SessionOpening::SessionOpening(int company, int language)
{
    QThread *const caller = QThread::currentThread();
    thread_.reset(QThread::create([this, caller, company, language] {
        try {
            const db::ConnectionOptions options = connectionOptions();
            loadDriver(options.driver);
            registerPatternStack();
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
        opened_.release();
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
    // Not the thread's end: it still has its own clean-up to run, which nothing here waits for.
    opened_.acquire();
    if (error_) {
        thread_->wait();  // the host ends now: nothing of the thread may outlive the application
        std::rethrow_exception(std::exchange(error_, nullptr));
    }
    return std::move(session_);
}

}  // namespace karvo::host
