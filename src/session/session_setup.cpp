#include "session/session_setup.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "statements/session_statements.h"

namespace karvo::session {

void setUpSession(const QString &connection, const QString &rolePassword, double company)
{
    // One transaction for the three: alone, each would open and commit one of its own, two round
    // trips more apiece on a session that nothing else may use until it is set up.
    db::Transaction work(db::Database::byName(connection));
    db::Query q(connection);
    // The password goes into the statement text (SET ROLE takes no bind) and nowhere else.
    q.setSqlText(setRoleStatement(rolePassword));
    q.execSql();
    q.setSqlText(setNlsParametersStatement());
    q.execSql();
    setCompany(connection, company);
    work.commit();
}

void setCompany(const QString &connection, double company)
{
    db::Query q(connection);
    q.setSqlText(setCompanyStatement());
    q.setParamNumber(QStringLiteral("empresa"), company);
    q.execSql();
}

}  // namespace karvo::session
