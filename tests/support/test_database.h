#pragma once

#include <QSqlDatabase>
#include <QString>

// Databases for tests on the private cluster that ./test starts (PGHOST names its socket folder).
// Every test executable works on databases of its own, copied from the template that ./test loads
// with the schema and the demo data, so tests never see each other's rows.
namespace karvo::test {

inline constexpr auto kAdminLogin = "karvo_admin";   // the cluster's superuser
inline constexpr auto kDemoLogin = "karvo_demo";     // demo login, wide access
inline constexpr auto kNarrowLogin = "karvo_consulta"; // demo login, narrower access

// What the module's session set-up sends for SET ROLE KARVO_USER: the login takes karvo_user, or
// its read-only part karvo_user_consulta when that is all it was granted.
inline constexpr auto kTakeModuleRole = "SELECT pg_catalog.set_config('role', karvo.papel_modulo('karvo_user'), false)";

// Socket folder of the cluster.
QString pgHost();
// Where the sessions under test connect: with KARVO_TEST_THROUGH_POOLER=1 (a test's second run),
// the socket folder of the transaction pooler that ./test starts (KARVO_TEST_POOLER), else the
// cluster's. Set-up and checks stay on the cluster.
QString sessionHost();

// Creates a database for this test run: a copy of the template (schema and demo data), or an
// empty one. The name carries TAG and the process id; it is dropped by dropDatabase or by the
// next ./test run.
QString createDatabase(const QString &tag, bool empty = false);
void dropDatabase(const QString &name);

// Opens a QPSQL connection named CONNECTION to DATABASE as LOGIN. Fails the test on error.
QSqlDatabase connect(const QString &connection, const QString &database,
                     const QString &login = kAdminLogin);

// Runs SQL on a connection; throws std::runtime_error with the server's text on failure.
void exec(QSqlDatabase db, const QString &sql);

// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(QSqlDatabase db, const QString &sql);

}  // namespace karvo::test
