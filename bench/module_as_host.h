#pragma once

// The module started as the host starts it, for the benchmarks that drive its windows: the
// module's start, the host's session on DATABASE_NAME (PGHOST, the bench login, company 1), and
// DBSync handing that session to the module. The session lives as long as the returned object.

#include "bench_session.h"

#include "host/host_session.h"
#include "module/module_application.h"
#include "module/module_entry.h"

#include <QString>

#include <memory>

namespace karvo::bench {

inline std::unique_ptr<karvo::host::HostSession> startModuleAsHost(const QString &databaseName)
{
    karvo::db::ConnectionOptions options;
    options.host = qEnvironmentVariable("PGHOST");
    options.databaseName = databaseName;
    options.userName = QString::fromLatin1(kBenchLogin);
    karvo::ModuleApplication::start();
    auto host = std::make_unique<karvo::host::HostSession>(options, 1);
    karvo::module::DBSync(host->handle());
    return host;
}

}  // namespace karvo::bench
