#include "session/installation_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <unistd.h>

namespace karvo::settings {

namespace {

QString text(const QSettings &file, const char *key)
{
    return file.value(QLatin1String(key)).toString().trimmed();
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
    bool portOk = false;
    if (const int port = text(file, "port").toInt(&portOk); portOk)
        c.port = port;
    c.databaseName = text(file, "database");
    c.userName = text(file, "user");
    c.connectOptions = text(file, "connect_options");
    result.serviceName = text(file, "service");
    if (!result.serviceName.isEmpty() && c.driver == QLatin1String("QPSQL")) {
        const QString service = QStringLiteral("service=") + result.serviceName;
        c.connectOptions = c.connectOptions.isEmpty() ? service : c.connectOptions + u';' + service;
    }
    result.rolePasswordFile = text(file, "role_password_file");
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
