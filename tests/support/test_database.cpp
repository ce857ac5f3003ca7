#include "support/test_database.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <stdexcept>

namespace karvo::test {

QString pgHost()
{
    const QString host = qEnvironmentVariable("PGHOST");
    if (host.isEmpty())
        throw std::runtime_error("PGHOST is not set: run the tests through ./test");
    return host;
}

QString sessionHost()
{
    if (qEnvironmentVariableIntValue("KARVO_TEST_THROUGH_POOLER") != 1)
        return pgHost();
    const QString pooler = qEnvironmentVariable("KARVO_TEST_POOLER");
    if (pooler.isEmpty())
        throw std::runtime_error("KARVO_TEST_POOLER is not set: run the tests through ./test");
    return pooler;
}

QSqlDatabase connect(const QString &connection, const QString &database, const QString &login)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(pgHost());
    db.setDatabaseName(database);
    db.setUserName(login);
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open())
        throw std::runtime_error(("cannot open " + database + " as " + login + ": "
                                  + db.lastError().text()).toStdString());
    return db;
}

void exec(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

QVariant scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
    return q.next() ? q.value(0) : QVariant();
}

namespace {

template <typename F>
void withAdmin(F &&work)
{
    const QString name = QStringLiteral("karvo_admin_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = connect(name, QStringLiteral("postgres"));
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

QString createDatabase(const QString &tag, bool empty)
{
    const QString name = QStringLiteral("karvo_t_%1_%2").arg(tag).arg(QCoreApplication::applicationPid());
    const QString templ = qEnvironmentVariable("KARVO_TEST_TEMPLATE", QStringLiteral("karvo_test_template"));
    withAdmin([&](QSqlDatabase db) {
        exec(db, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
        exec(db, empty ? QStringLiteral("CREATE DATABASE \"%1\"").arg(name)
                       : QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(name, templ));
    });
    return name;
}

void dropDatabase(const QString &name)
{
    withAdmin([&](QSqlDatabase db) {
        exec(db, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
    });
}

}  // namespace karvo::test
