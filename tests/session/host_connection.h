#pragma once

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

// One row of karvo.karvo_session written by the host; a null VALUE stays null.
inline void writeSessionRow(QSqlDatabase db, const QString &name, const QVariant &value, double order)
{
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
