#pragma once

#include "db/database.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantHash>

namespace karvo::host {

// Where the host connects: the installation settings when they name a database, else the demo
// database that ./run starts (KARVO_DEMO_PGHOST, KARVO_DEMO_DATABASE), as the demo login.
// Throws std::runtime_error when neither is there.
db::ConnectionOptions connectionOptions();

// The host's own database session, set up as the suite sets its sessions up (role,
// national-language settings, company) before the module adopts it. The host runs its few
// statements on plain Qt SQL: the module's data layer is the module's own, inside the module.
class HostSession {
public:
    HostSession(const db::ConnectionOptions &options, int company);
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    // Writes the "*BDE*" rows that DBSync reads (and deletes): LANGUAGE, DEFAULT COMPANY,
    // SERVER NAME, USER NAME. Never a password.
    void writeModuleParameters(int language);

    // The handle the module adopts; it stays this session's.
    QSqlDatabase *handle() { return &database_; }

private:
    // Runs an Oracle text (bridged when the session speaks PostgreSQL) with VALUES by bind name.
    void run(const QString &oracleSql, const QVariantHash &values = {});

    db::ConnectionOptions options_;
    QString connectionName_;
    QSqlDatabase database_;
    int company_;
};

}  // namespace karvo::host
