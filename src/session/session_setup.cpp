#include "session/session_setup.h"

#include "db/query.h"
#include "statements/session_statements.h"

namespace karvo::session {

void setUpSession(const QString &connection, const QString &rolePassword, double company)
{
    db::Query q(connection);
    // The password goes into the statement text (SET ROLE takes no bind) and nowhere else.
    q.setSqlText(setRoleStatement(rolePassword));
    q.execSql();
    q.setSqlText(setNlsParametersStatement());
    q.execSql();
    setCompany(connection, company);
}

void setCompany(const QString &connection, double company)
{
    db::Query q(connection);
    q.setSqlText(setCompanyStatement());
    q.setParamNumber(QStringLiteral("empresa"), company);
    q.execSql();
}

}  // namespace karvo::session
