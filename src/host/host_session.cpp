#include "host/host_session.h"

#include "db/dialect.h"
#include "session/installation_settings.h"

#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace karvo::host {

namespace {

[[noreturn]] void fail(const QSqlError &error)
{
    throw std::runtime_error(error.text().toStdString());
}

}  // namespace

db::ConnectionOptions connectionOptions()
{
    const settings::Installation installation = settings::load();
    if (installation.hasConnection)
        return installation.connection;

    db::ConnectionOptions demo;
    demo.host = qEnvironmentVariable("KARVO_DEMO_PGHOST");
    demo.databaseName = qEnvironmentVariable("KARVO_DEMO_DATABASE");
    demo.userName = QStringLiteral("karvo_demo");
    if (demo.host.isEmpty() || demo.databaseName.isEmpty())
        throw std::runtime_error(QStringLiteral("no database to connect to: name one in %1, or start the demo with ./run")
                                     .arg(settings::settingsPath())
                                     .toStdString());
    return demo;
}

HostSession::HostSession(const db::ConnectionOptions &options, int company)
    : options_(options), connectionName_(QStringLiteral("karvo_host")), company_(company)
{
    database_ = QSqlDatabase::addDatabase(options.driver, connectionName_);
    database_.setHostName(options.host);
    if (options.port > 0)
        database_.setPort(options.port);
    database_.setDatabaseName(options.databaseName);
    database_.setUserName(options.userName);
    database_.setConnectOptions(options.connectOptions);
    database_.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!database_.open())
        fail(database_.lastError());

    const QString password = settings::rolePassword(settings::load());
    run(password.isEmpty() ? QStringLiteral("SET ROLE KARVO_USER")
                           : QStringLiteral("SET ROLE KARVO_USER IDENTIFIED BY ") + password);
    run(QStringLiteral("BEGIN KARVO.SET_NLS_PARAMETERS; END;"));
    run(QStringLiteral("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("EMPRESA"), company_}});
}

HostSession::~HostSession()
{
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

void HostSession::run(const QString &oracleSql, const QVariantHash &values)
{
    const db::Translation &translation = db::translate(oracleSql, options_.dialect);
    for (const db::TranslatedStatement &statement : translation.statements) {
        QSqlQuery query(database_);
        if (statement.binds.isEmpty()) {
            if (!query.exec(statement.text))
                fail(query.lastError());
            continue;
        }
        if (!query.prepare(statement.text))
            fail(query.lastError());
        for (const QString &bind : statement.binds) {
            if (options_.dialect == db::Dialect::Oracle)
                query.bindValue(u':' + bind, values.value(bind));
            else
                query.addBindValue(values.value(bind));
        }
        if (!query.exec())
            fail(query.lastError());
    }
}

void HostSession::writeModuleParameters(int language)
{
    const QString server = options_.databaseName.isEmpty() ? options_.host : options_.databaseName;
    const QString login = options_.userName.isEmpty() ? database_.userName() : options_.userName;
    const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company_)},
        {QStringLiteral("SERVER NAME"), server},
        {QStringLiteral("USER NAME"), login},
    };
    const QString insert = QStringLiteral("INSERT INTO karvo.karvo_session (name, c_value, n_value) VALUES ");
    auto row = [](int order) { return QStringLiteral("(:name%1, :valor%1, :ordem%1)").arg(order); };
    QStringList values;
    QVariantHash binds;
    int order = 0;
    for (const auto &[name, value] : rows) {
        ++order;
        const QVariantHash rowBinds{{QStringLiteral("NAME%1").arg(order), QString(QStringLiteral("*BDE*") + name)},
                                    {QStringLiteral("VALOR%1").arg(order), value},
                                    {QStringLiteral("ORDEM%1").arg(order), order}};
        // Oracle takes one row per INSERT ... VALUES; PostgreSQL takes them all in one statement,
        // which spares the start a round trip per row.
        if (options_.dialect == db::Dialect::Oracle) {
            run(insert + row(order), rowBinds);
            continue;
        }
        values << row(order);
        binds.insert(rowBinds);
    }
    if (!values.isEmpty())
        run(insert + values.join(QStringLiteral(", ")), binds);
}

}  // namespace karvo::host
