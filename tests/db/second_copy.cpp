// A second copy of the data layer in a library of its own, with its symbols kept inside as a
// module keeps them: the test executable loads it beside its own copy, on the same session.
#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"

#include <QSqlDatabase>

// Runs a statement with a bind through this copy on the session CONNECTION names. Returns the
// single value it reads, or the error's code and text.
extern "C" __attribute__((visibility("default"))) void karvo_second_copy_run(const QString &connection,
                                                                             const QString &sql,
                                                                             const QString &bind,
                                                                             QString *result)
{
    try {
        QSqlDatabase session = QSqlDatabase::database(connection);
        karvo::db::Database database(QStringLiteral("Data_Base"));
        database.adopt(&session);
        karvo::db::Query query(QStringLiteral("Data_Base"));
        query.setSqlText(sql);
        query.setParamText(query.paramNames().value(0), bind);
        query.open();
        *result = query.field(0).asString();
        query.close();
        database.release();
    } catch (const karvo::db::DatabaseError &error) {
        *result = error.code() + QLatin1Char(' ') + error.message();
    }
}
