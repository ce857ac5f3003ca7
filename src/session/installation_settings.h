#pragma once

#include "db/database.h"

#include <QString>

#include <optional>

#include <stdexcept>

// Installation settings: one INI file in the user's configuration folder
// ($XDG_CONFIG_HOME/karvo/karvo.conf, or the file that KARVO_SETTINGS names). It holds the
// connection, the driver and the dialect, never a password:
//
//   driver=QPSQL            QPSQL, QOCI or QODBC
//   dialect=postgresql      postgresql or oracle (default: oracle for QOCI, else postgresql)
//   host=db.example.com     host name or socket folder; several, comma-separated, are tried in turn
//   port=5432               one for all hosts, or one a host (QPSQL)
//   target_session_attrs=read-write   with several hosts: stay only on the one that takes writes
//   connect_timeout=3       seconds a try at one server may take (QPSQL)
//   failover_wait=60        seconds a lost session waits for a server that takes writes again
//   database=karvo          database, Oracle service or ODBC data source
//   service=karvo           a libpq service (pg_service.conf) instead of host/port/database
//   user=karvo_demo
//   connect_options=...     extra driver options
//   role_password_file=...  where the role's password is kept (see rolePassword)
//
//   [read_only]             a second connection for read-only work (reports, chart, history):
//   host=db-b,db-c          its own hosts (QPSQL); database and user as above unless given
//   port=5432
//   target_session_attrs=prefer-standby   prefer-standby (default), read-only, standby or any
//   connect_timeout=2
//   lag_warning=10          seconds behind the primary from which the windows say so
//
// Database passwords come from the driver's own conventions (.pgpass, PGPASSFILE, service
// files; an Oracle wallet), so the module never holds one.
namespace karvo::settings {

// A setting that cannot be used; the message says which and why, never a secret's value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr auto kSettingsEnv = "KARVO_SETTINGS";
inline constexpr auto kRolePasswordEnv = "KARVO_ROLE_PASSWORD";

// Path of the settings file (it need not exist).
QString settingsPath();

struct ReadOnlyConnection {
    db::ConnectionOptions connection;  // readOnly set
    int lagWarningSeconds = 10;
};

struct Installation {
    db::ConnectionOptions connection;
    std::optional<ReadOnlyConnection> readOnly;  // the [read_only] group names hosts
    QString serviceName;       // libpq service, when set
    QString rolePasswordFile;  // empty: the default beside the settings file
    bool hasConnection = false;  // the file names a database, host or service
};

// Reads the settings file; a missing file gives the defaults (no connection named).
Installation load();

// The database server alias and the login to show in the module's default parameter list.
QString serverName(const Installation &installation);

// The password of the role KARVO_USER: the environment variable KARVO_ROLE_PASSWORD, else the
// file named by role_password_file (default: role_password beside the settings file), which
// must belong to the user and be readable by nobody else. Empty when neither is set. Throws
// SettingsError when the file is open to others or cannot be read, or when the password holds
// anything but capital letters and digits (it is written into a SET ROLE statement).
QString rolePassword(const Installation &installation);

}  // namespace karvo::settings
