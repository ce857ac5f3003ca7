#pragma once

#include "db/database.h"

#include <QSqlDatabase>

class QThread;

#include <memory>

namespace karvo::host {

// Where the host connects: the installation settings when they name a database, else the demo
// database that ./run starts (KARVO_DEMO_PGHOST, KARVO_DEMO_DATABASE), as the demo login.
// Throws std::runtime_error when neither is there.
db::ConnectionOptions connectionOptions();

// The host's own database session, opened through the data layer and set up as the suite sets
// its sessions up (role, national-language settings, company) before the module adopts it.
// Throws db::DatabaseError when the session cannot be opened or set up.
class HostSession {
public:
    HostSession(const db::ConnectionOptions &options, int company);
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    // Writes the "*BDE*" rows that DBSync reads (and deletes): LANGUAGE, DEFAULT COMPANY,
    // SERVER NAME, USER NAME. Never a password.
    void writeModuleParameters(int language);

    // Hands the session to THREAD. Called on the thread that opened it, with no statement open;
    // the session is then used on THREAD only.
    void moveToThread(QThread *thread);

    // The handle the module adopts; it stays this session's.
    QSqlDatabase *handle() { return &handle_; }

private:
    std::unique_ptr<db::Database> database_;
    QSqlDatabase handle_;  // shares the session's driver
    int company_;
};

}  // namespace karvo::host
