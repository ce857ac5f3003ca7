#pragma once

#include "db/database.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

// The layer on a private copy of the demo database: a host session (as the host program holds
// it) adopted by the connection "Data_Base", and the small table t_item that shows each rule.
namespace karvo::test {

class LayerFixture {
public:
    // Creates the database (once per test executable) and opens the host session.
    void setUp(const QString &tag);
    // Puts t_item back to its three rows and the connection back to adopting the host session.
    void reset();
    void tearDown();

    QString databaseName() const { return databaseName_; }
    QSqlDatabase host() const { return QSqlDatabase::database(hostConnection()); }
    karvo::db::Database &database() { return *database_; }

    // A second session, to see what other users see (committed rows only).
    QSqlDatabase observer() const { return QSqlDatabase::database(observerConnection()); }

    static QString hostConnection() { return QStringLiteral("host_session"); }
    static QString observerConnection() { return QStringLiteral("observer_session"); }

private:
    QString databaseName_;
    std::unique_ptr<karvo::db::Database> database_;
};

}  // namespace karvo::test
