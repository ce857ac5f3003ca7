#pragma once

#include <QSqlDatabase>
#include <QString>

// The layer tests' sessions: the ODBC path (QODBC with the PostgreSQL ODBC driver on the private
// cluster) and the set-up the host gives its session.
namespace karvo::test {

// The driver as unixODBC knows it: the registered name when odbcinst lists one, else the
// library file where Debian installs it; empty when neither is there.
QString odbcDriver();

// Opens a QODBC connection named CONNECTION through DRIVER to DATABASE as the demo login; the
// caller checks isOpen() and lastError().
QSqlDatabase connectOdbc(const QString &connection, const QString &driver, const QString &database);

// Runs the host's session set-up (role, national-language settings, COMPANY) through the layer
// on CONNECTION.
void setUpSession(const QString &connection, double company = 1);

}  // namespace karvo::test
