#pragma once

// The session the data-layer benchmarks run on, set up as the suite sets up every session (the
// role, the national-language settings, company 1), for the data layer and for psql alike.

#include "db/database.h"
#include "db/dialect/dialect.h"
#include "db/query.h"
#include "statements/session_statements.h"

#include <QString>
#include <QStringList>

namespace karvo::bench {

inline constexpr auto kBenchLogin = "karvo_demo";

// The set-up statements, in the suite's Oracle dialect.
inline QStringList sessionSetUp()
{
    return {karvo::session::setRoleStatement(QString()), karvo::session::setNlsParametersStatement(),
            karvo::session::setCompanyStatement().replace(QLatin1String(":empresa"), QLatin1String("1"))};
}

// The same set-up as PostgreSQL text for psql, one statement a line.
inline QString psqlSessionSetUp()
{
    QString text;
    for (const QString &statement : sessionSetUp())
        for (const auto &part : karvo::db::translate(statement, karvo::db::Dialect::PostgreSQL).statements)
            text += part.text + QStringLiteral(";\n");
    return text;
}

// DATABASE, named "Data_Base", pointed at DATABASE_NAME on PGHOST; each connection is set up.
inline void openBenchSession(karvo::db::Database &database, const QString &databaseName)
{
    karvo::db::ConnectionOptions options;
    options.host = qEnvironmentVariable("PGHOST");
    options.databaseName = databaseName;
    options.userName = QString::fromLatin1(kBenchLogin);
    database.setConnectionOptions(options);
    QObject::connect(&database, &karvo::db::Database::afterConnect, [](karvo::db::Database *connected) {
        for (const QString &statement : sessionSetUp()) {
            karvo::db::Query setUp(connected->name());
            setUp.setSqlText(statement);
            setUp.execSql();
        }
    });
}

}  // namespace karvo::bench
