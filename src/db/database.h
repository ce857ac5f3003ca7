#pragma once

#include "db/dialect/dialect.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace karvo::db {

class DatabaseError;
class Query;

// How the module opens a connection of its own (when no host handle was adopted). Filled from
// the installation settings; the password is never held here: PostgreSQL reads .pgpass or a
// service file, Oracle an external wallet.
struct ConnectionOptions {
    QString driver = QStringLiteral("QPSQL");  // QPSQL, QOCI or QODBC
    Dialect dialect = Dialect::PostgreSQL;
    QString host;          // host name or socket folder
    int port = -1;
    QString databaseName;  // database, service or ODBC data source
    QString userName;
    QString connectOptions;
    // How long a lost session waits for a server that takes writes again before the action
    // fails: a failover's time to elect a new primary.
    int failoverWaitSeconds = kDefaultFailoverWaitSeconds;
    static constexpr int kDefaultFailoverWaitSeconds = 60;
    // A connection for read-only work: a session on a standby is what it is for, not refused.
    bool readOnly = false;
};

// Finds the functions of PostgreSQL's client library (loaded with the Qt driver) that the layer
// calls itself. Finding them takes the dynamic loader's lock, which a library that another thread
// is loading holds until its start ends: a session opened beside such a load calls this first.
void resolvePostgresClient();

// A named connection ("Data_Base"), found by statements by its name in any letter case.
// It either adopts a host's open QSqlDatabase (sharing that session; releasing never closes it)
// or connects by itself from its ConnectionOptions, then emits afterConnect.
// Outside an explicit transaction every statement commits on its own.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString &name, QObject *parent = nullptr);
    ~Database() override;

    // The registered connection of that name, any letter case; nullptr when there is none.
    static Database *find(const QString &name);
    // As find, but throws DatabaseError when there is none.
    static Database &byName(const QString &name);

    QString name() const { return name_; }

    // Parameter list, lines of KEY=VALUE.
    QStringList params() const { return params_; }
    void setParams(const QStringList &lines) { params_ = lines; }
    // The value of KEY (any letter case); empty when absent.
    QString param(const QString &key) const;

    void setConnectionOptions(const ConnectionOptions &options) { options_ = options; }
    const ConnectionOptions &connectionOptions() const { return options_; }

    Dialect dialect() const { return dialect_; }
    void setDialect(Dialect d) { dialect_ = d; }

    // Shares the session of HANDLE. A null or closed handle is refused with DatabaseError.
    // Does not emit afterConnect: the host has set its session up. The dialect follows the
    // driver (QPSQL: PostgreSQL, QOCI: Oracle); behind QODBC it stays as setDialect left it.
    void adopt(QSqlDatabase *handle);
    // Lets go of an adopted handle without ending the host's session.
    void release();
    bool isAdopted() const { return adopted_; }

    bool isConnected() const;
    // Connects from the connection options (no-op when connected), then emits afterConnect,
    // which also follows a reconnect (an adopted session's set-up runs there too).
    // An exception thrown by a slot of afterConnect propagates (the connection stays open).
    void open();
    // Closes every statement open on the connection, then disconnects (or releases).
    void close();
    void closeDataSets();

    // A statement found the session gone: the server ended the transaction. The next statement (or startTransaction) calls reconnect first.
    void markConnectionLost();
    bool connectionLost() const { return lost_; }
    // Opens the lost session again (an adopted handle too: the copy shares the host's driver,
    // so the host's handle is open again as well), then emits afterConnect so that the session
    // is set up as at start. While no server that takes writes answers (a failover), tries again
    // with the wait cursor for up to the options' failoverWaitSeconds; then throws the
    // lost-connection error (or the read-only one).
    void reconnect();

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // The Qt connection statements run on. Valid while connected.
    QSqlDatabase sqlDatabase() const;

    // Statements register themselves so that closeDataSets can reach them.
    void attach(Query *query);
    void detach(Query *query);

signals:
    void afterConnect(karvo::db::Database *database);

private:
    // The error to raise for a failed commit or rollback: the lost-connection one when the
    // session is gone.
    DatabaseError endFailed(const DatabaseError &error);
    // One attempt of reconnect.
    void reopenLostSession();

    QString name_;
    QString qtName_;       // the QSqlDatabase connection name of our own connection
    QSqlDatabase session_; // our own connection, or a copy of the adopted handle (same driver)
    QStringList params_;
    ConnectionOptions options_;
    Dialect dialect_ = Dialect::PostgreSQL;
    bool adopted_ = false;
    bool inTransaction_ = false;
    bool lost_ = false;
    QList<Query *> queries_;
};

}  // namespace karvo::db
