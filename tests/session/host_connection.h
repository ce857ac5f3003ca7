#pragma once

#include "db/session_state.h"
#include "support/test_database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <stdexcept>

// A session opened and set up as a host sets its sessions up (login, role, national-language
// settings, company), for the module to adopt.
namespace karvo::test {

inline QSqlDatabase openHostSession(const QString &connection, const QString &database,
                                    const QString &login = QString::fromLatin1(kDemoLogin), int company = 1)
{
    QSqlDatabase db = connect(connection, database, login);
    exec(db, QString::fromLatin1(kTakeModuleRole));
    exec(db, QStringLiteral("SELECT karvo.set_nls_parameters()"));
    exec(db, QStringLiteral("SELECT pkg_karvo.set_empresa(%1)").arg(company));
    return db;
}

// The client's private rows (karvo.karvo_session) are keyed by the id that the data layer keeps
// on the connection and sends in every transaction: a raw statement on DB about them runs in a
// transaction that names the same client.
class AsTheClient {
public:
    explicit AsTheClient(QSqlDatabase db) : db_(db)
    {
        exec(db_, QStringLiteral("BEGIN"));
        exec(db_, QStringLiteral("SELECT set_config('karvo.sessao', '%1', true)")
                      .arg(karvo::db::detail::clientSessionId(db_)));
    }
    ~AsTheClient() { QSqlQuery(db_).exec(QStringLiteral("COMMIT")); }
    AsTheClient(const AsTheClient &) = delete;
    AsTheClient &operator=(const AsTheClient &) = delete;

private:
    QSqlDatabase db_;
};

inline QVariant clientScalar(QSqlDatabase db, const QString &sql)
{
    AsTheClient client(db);
    return scalar(db, sql);
}

inline void clientExec(QSqlDatabase db, const QString &sql)
{
    AsTheClient client(db);
    exec(db, sql);
}

// One row of karvo.karvo_session written by the host; a null VALUE stays null.
inline void writeSessionRow(QSqlDatabase db, const QString &name, const QVariant &value, double order)
{
    AsTheClient client(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO karvo.karvo_session (name, c_value, n_value) VALUES (?, ?, ?)"));
    q.addBindValue(name);
    q.addBindValue(value);
    q.addBindValue(order);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

inline void closeConnection(const QString &connection)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

}  // namespace karvo::test
