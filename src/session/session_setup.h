#pragma once

#include <QString>

// How the suite sets a database session up once it is open, for the module's own connection and
// the host's alike. Statements run through the data layer on the named connection.
namespace karvo::session {

// The role KARVO_USER (with ROLEPASSWORD when one is configured), the national-language
// settings and COMPANY as the session's company.
void setUpSession(const QString &connection, const QString &rolePassword, double company);

// Makes COMPANY the session's company.
void setCompany(const QString &connection, double company);

}  // namespace karvo::session
