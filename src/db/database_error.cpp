#include "db/database_error.h"

#include <QCoreApplication>

namespace karvo::db {

namespace {

std::string describe(const QString &code, const QString &message)
{
    return (code.isEmpty() ? message : code + QStringLiteral(": ") + message).toStdString();
}

}  // namespace

DatabaseError::DatabaseError(QString code, QString message)
    : std::runtime_error(describe(code, message)), code_(std::move(code)), message_(std::move(message))
{
}

DatabaseError connectionLostError()
{
    return DatabaseError(QString::fromLatin1(kConnectionLostCode),
                         QCoreApplication::translate("DataLayer",
                                                     "A conexão com o servidor de banco de dados foi perdida. A operação não "
                                                     "foi concluída; repita-a quando o servidor estiver disponível."));
}

bool isConnectionLost(const DatabaseError &error) { return error.code() == QLatin1String(kConnectionLostCode); }

bool isConnectionLossCode(const QString &code)
{
    static const QStringList kOracle = {
        QStringLiteral("ORA-03113"), QStringLiteral("ORA-03114"), QStringLiteral("ORA-03135"),
        QStringLiteral("ORA-01012"), QStringLiteral("ORA-01089"), QStringLiteral("ORA-01092"),
        QStringLiteral("ORA-12537"), QStringLiteral("ORA-12541"), QStringLiteral("ORA-12560"),
    };
    return code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
        || code == QLatin1String("57P03") || kOracle.contains(code);
}

}  // namespace karvo::db
