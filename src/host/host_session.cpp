#include "host_session.h"

#include "db/query.h"
#include "session/installation_settings.h"

#include <QString>

#include <stdexcept>

namespace karvo::host {

namespace {
constexpr auto kHostConnection = "Host_Base";
}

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
        throw std::runtime_error(QStringLiteral("No database to connect to: name one in %1, or start the demo with ./run.")
                                     .arg(settings::settingsPath())
                                     .toStdString());
    return demo;
}

HostSession::HostSession(const db::ConnectionOptions &options, int company)
    : database_(std::make_unique<db::Database>(QString::fromLatin1(kHostConnection))), company_(company)
{
    database_->setConnectionOptions(options);
    database_->setDialect(options.dialect);
    database_->open();

    db::Query q(QString::fromLatin1(kHostConnection));
    const QString password = settings::rolePassword(settings::load());
    q.setSqlText(password.isEmpty() ? QStringLiteral("SET ROLE KARVO_USER")
                                    : QStringLiteral("SET ROLE KARVO_USER IDENTIFIED BY ") + password);
    q.execSql();
    q.setSqlText(QStringLiteral("BEGIN KARVO.SET_NLS_PARAMETERS; END;"));
    q.execSql();
    q.setSqlText(QStringLiteral("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;"));
    q.setParamNumber(QStringLiteral("empresa"), company_);
    q.execSql();

    handle_ = database_->sqlDatabase();
}

HostSession::~HostSession() = default;

void HostSession::writeModuleParameters(int language)
{
    const db::ConnectionOptions &options = database_->connectionOptions();
    const QString server = options.databaseName.isEmpty() ? options.host : options.databaseName;
    const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company_)},
        {QStringLiteral("SERVER NAME"), server},
        {QStringLiteral("USER NAME"), options.userName},
    };
    db::Query q(QString::fromLatin1(kHostConnection));
    q.setSqlText(QStringLiteral("INSERT INTO karvo.karvo_session (name, c_value, n_value) VALUES (:name, :valor, :ordem)"));
    int order = 0;
    for (const auto &[name, value] : rows) {
        q.setParamText(QStringLiteral("name"), QStringLiteral("*BDE*") + name);
        q.setParamText(QStringLiteral("valor"), value);
        q.setParamNumber(QStringLiteral("ordem"), ++order);
        q.execSql();
    }
}

}  // namespace karvo::host
