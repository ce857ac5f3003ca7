#include "session/installation_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

#include <unistd.h>

namespace karvo::settings {

namespace {

QString text(const QSettings &file, const char *key)
{
    const QVariant value = file.value(QLatin1String(key));
    // The INI format reads "a,b" as a list: several hosts or ports, as libpq takes them.
    if (value.typeId() == QMetaType::QStringList) {
        QStringList items = value.toStringList();
        for (QString &item : items)
            item = item.trimmed();
        return items.join(u',');
    }
    return value.toString().trimmed();
}

void addOption(QString &options, const QString &option)
{
    options = options.isEmpty() ? option : options + u';' + option;
}

db::Dialect dialectOf(const QString &name, const QString &driver)
{
    if (name.compare(QLatin1String("oracle"), Qt::CaseInsensitive) == 0)
        return db::Dialect::Oracle;
    if (name.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0)
        return db::Dialect::PostgreSQL;
    if (!name.isEmpty())
        throw SettingsError(QStringLiteral("Configuração inválida: dialect=%1 (use postgresql ou oracle).")
                                .arg(name).toStdString());
    return driver == QLatin1String("QOCI") ? db::Dialect::Oracle : db::Dialect::PostgreSQL;
}

void checkOwnerOnly(const QFileInfo &file)
{
    constexpr auto opened = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (file.ownerId() != ::geteuid() || (file.permissions() & opened))
        throw SettingsError(QStringLiteral("O arquivo da senha do papel %1 deve pertencer ao usuário e só "
                                           "ser legível por ele (chmod 600).")
                                .arg(QDir::toNativeSeparators(file.absoluteFilePath()))
                                .toStdString());
}

QString checkedPassword(const QString &password, const QString &origin)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Z0-9]+$"));
    if (!allowed.match(password).hasMatch())
        throw SettingsError(QStringLiteral("A senha do papel em %1 deve ter só letras maiúsculas e dígitos.")
                                .arg(origin)
                                .toStdString());
    return password;
}

// A whole number of seconds, 0 or more.
std::optional<int> seconds(const QString &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < 0)
        return std::nullopt;
    return number;
}

// The [read_only] group: hosts of its own, the rest as the main connection.
std::optional<ReadOnlyConnection> readOnlyConnection(const QSettings &file, const db::ConnectionOptions &main)
{
    const QString host = text(file, "read_only/host");
    if (host.isEmpty())
        return std::nullopt;
    if (main.driver != QLatin1String("QPSQL"))
        throw SettingsError(QStringLiteral("Configuração inválida: [read_only] só com o driver QPSQL.").toStdString());
    ReadOnlyConnection result;
    db::ConnectionOptions &c = result.connection;
    c.driver = main.driver;
    c.dialect = main.dialect;
    c.readOnly = true;
    c.failoverWaitSeconds = main.failoverWaitSeconds;
    c.host = host;
    c.databaseName = text(file, "read_only/database");
    if (c.databaseName.isEmpty())
        c.databaseName = main.databaseName;
    c.userName = text(file, "read_only/user");
    if (c.userName.isEmpty())
        c.userName = main.userName;
    const QString port = text(file, "read_only/port");
    bool portOk = false;
    if (const int number = port.toInt(&portOk); portOk)
        c.port = number;
    else if (port.contains(u','))
        addOption(c.connectOptions, QStringLiteral("port=") + port);
    else if (!port.isEmpty())
        throw SettingsError(
            QStringLiteral("Configuração inválida: [read_only] port=%1 (um número de porta).").arg(port).toStdString());
    QString attrs = text(file, "read_only/target_session_attrs");
    if (attrs.isEmpty())
        attrs = QStringLiteral("prefer-standby");
    static const QStringList usable = {QStringLiteral("prefer-standby"), QStringLiteral("read-only"),
                                       QStringLiteral("standby"), QStringLiteral("any")};
    if (!usable.contains(attrs))
        throw SettingsError(QStringLiteral("Configuração inválida: [read_only] target_session_attrs=%1 (use "
                                           "prefer-standby, read-only, standby ou any).")
                                .arg(attrs)
                                .toStdString());
    addOption(c.connectOptions, QStringLiteral("target_session_attrs=") + attrs);
    if (const QString timeout = text(file, "read_only/connect_timeout"); !timeout.isEmpty()) {
        if (!seconds(timeout))
            throw SettingsError(QStringLiteral("Configuração inválida: [read_only] connect_timeout=%1 (segundos).")
                                    .arg(timeout)
                                    .toStdString());
        addOption(c.connectOptions, QStringLiteral("connect_timeout=") + timeout);
    }
    if (const QString lag = text(file, "read_only/lag_warning"); !lag.isEmpty()) {
        const std::optional<int> value = seconds(lag);
        if (!value)
            throw SettingsError(
                QStringLiteral("Configuração inválida: [read_only] lag_warning=%1 (segundos).").arg(lag).toStdString());
        result.lagWarningSeconds = *value;
    }
    return result;
}

}  // namespace

QString settingsPath()
{
    const QString overridden = qEnvironmentVariable(kSettingsEnv);
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/karvo/karvo.conf");
}

Installation load()
{
    Installation result;
    const QString path = settingsPath();
    if (!QFileInfo::exists(path))
        return result;

    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        throw SettingsError(QStringLiteral("Não foi possível ler as configurações em %1.")
                                .arg(QDir::toNativeSeparators(path))
                                .toStdString());

    db::ConnectionOptions &c = result.connection;
    if (const QString driver = text(file, "driver"); !driver.isEmpty())
        c.driver = driver.toUpper();
    c.dialect = dialectOf(text(file, "dialect"), c.driver);
    c.host = text(file, "host");
    c.databaseName = text(file, "database");
    c.userName = text(file, "user");
    c.connectOptions = text(file, "connect_options");
    const bool libpq = c.driver == QLatin1String("QPSQL");
    const QString port = text(file, "port");
    bool portOk = false;
    if (const int number = port.toInt(&portOk); portOk)
        c.port = number;
    else if (libpq && port.contains(u','))
        addOption(c.connectOptions, QStringLiteral("port=") + port);  // one port a host
    else if (!port.isEmpty())
        throw SettingsError(QStringLiteral("Configuração inválida: port=%1 (um número de porta).").arg(port).toStdString());
    result.serviceName = text(file, "service");
    if (!result.serviceName.isEmpty() && libpq)
        addOption(c.connectOptions, QStringLiteral("service=") + result.serviceName);
    // With several hosts, which of them the session may stay on: read-write skips a standby.
    if (const QString attrs = text(file, "target_session_attrs"); !attrs.isEmpty()) {
        // The module writes: a choice that could land on a standby is no use to it.
        static const QStringList usable = {QStringLiteral("any"), QStringLiteral("read-write"),
                                           QStringLiteral("primary")};
        if (!libpq || !usable.contains(attrs))
            throw SettingsError(QStringLiteral("Configuração inválida: target_session_attrs=%1 (use read-write, com "
                                               "o driver QPSQL).")
                                    .arg(attrs)
                                    .toStdString());
        addOption(c.connectOptions, QStringLiteral("target_session_attrs=") + attrs);
    }
    // How long a try at one server may take, so that a failover passes a node that is down.
    if (const QString timeout = text(file, "connect_timeout"); !timeout.isEmpty()) {
        if (!libpq || !seconds(timeout))
            throw SettingsError(QStringLiteral("Configuração inválida: connect_timeout=%1 (segundos, com o driver "
                                               "QPSQL).")
                                    .arg(timeout)
                                    .toStdString());
        addOption(c.connectOptions, QStringLiteral("connect_timeout=") + timeout);
    }
    if (const QString wait = text(file, "failover_wait"); !wait.isEmpty()) {
        const std::optional<int> value = seconds(wait);
        if (!value)
            throw SettingsError(
                QStringLiteral("Configuração inválida: failover_wait=%1 (segundos).").arg(wait).toStdString());
        c.failoverWaitSeconds = *value;
    }
    result.rolePasswordFile = text(file, "role_password_file");
    result.readOnly = readOnlyConnection(file, c);
    result.hasConnection = !c.host.isEmpty() || !c.databaseName.isEmpty() || !result.serviceName.isEmpty();
    return result;
}

QString serverName(const Installation &installation)
{
    return installation.serviceName.isEmpty() ? installation.connection.databaseName
                                              : installation.serviceName;
}

QString rolePassword(const Installation &installation)
{
    const QString fromEnvironment = qEnvironmentVariable(kRolePasswordEnv);
    if (!fromEnvironment.isEmpty())
        return checkedPassword(fromEnvironment, QString::fromLatin1(kRolePasswordEnv));

    const QString path = installation.rolePasswordFile.isEmpty()
                             ? QFileInfo(settingsPath()).dir().filePath(QStringLiteral("role_password"))
                             : installation.rolePasswordFile;
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    checkOwnerOnly(info);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SettingsError(QStringLiteral("Não foi possível ler o arquivo da senha do papel %1: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString())
                                .toStdString());
    return checkedPassword(QString::fromUtf8(file.readAll()).trimmed(), QDir::toNativeSeparators(path));
}

}  // namespace karvo::settings
