#include "host/host_session.h"

#include "db/query.h"
#include "session/installation_settings.h"
#include "session/session_setup.h"
#include "statements/session_statements.h"

#include <QSqlDriver>
#include <QThread>

#include <stdexcept>

namespace karvo::host {

namespace {

// The host's connection, apart from the module's "Data_Base".
const QString kConnection = QStringLiteral("Host_Session");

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
    : database_(std::make_unique<db::Database>(kConnection)), company_(company)
{
    database_->setConnectionOptions(options);
    database_->setDialect(options.dialect);
    const QString password = settings::rolePassword(settings::load());
    QObject::connect(database_.get(), &db::Database::afterConnect, [password, company](db::Database *opened) {
        session::setUpSession(opened->name(), password, company);
    });
    database_->open();
    handle_ = database_->sqlDatabase();
}

HostSession::~HostSession()
{
    handle_ = QSqlDatabase();
    database_.reset();
}

void HostSession::writeModuleParameters(int language)
{
    const db::ConnectionOptions &options = database_->connectionOptions();
    const QString server = options.databaseName.isEmpty() ? options.host : options.databaseName;
    const QString login = options.userName.isEmpty() ? handle_.userName() : options.userName;
    const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company_)},
        {QStringLiteral("SERVER NAME"), server},
        {QStringLiteral("USER NAME"), login},
    };
    // One statement: all rows or none, one round trip and one commit.
    db::Query insert(kConnection);
    insert.setSqlText(session::insertModuleParametersStatement(int(rows.size())));
    int order = 0;
    for (const auto &[name, value] : rows) {
        ++order;
        insert.setParamText(QStringLiteral("name%1").arg(order), QStringLiteral("*BDE*") + name);
        insert.setParamText(QStringLiteral("valor%1").arg(order), value);
    }
    insert.execSql();
}

void HostSession::moveToThread(QThread *thread)
{
    database_->moveToThread(thread);
    database_->sqlDatabase().driver()->moveToThread(thread);
}

}  // namespace karvo::host
