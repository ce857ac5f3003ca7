#include "db/database_error.h"

#include "db/layer_text.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>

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
                         DataLayer::tr("A conexão com o servidor de banco de dados foi perdida. A operação não "
                                       "foi concluída; repita-a quando o servidor estiver disponível."));
}

bool isConnectionLost(const DatabaseError &error) { return error.code() == QLatin1String(kConnectionLostCode); }

DatabaseError readOnlyServerError()
{
    return DatabaseError(QString::fromLatin1(kReadOnlyServerCode),
                         DataLayer::tr("O servidor de banco de dados alcançado só aceita leitura (um "
                                       "servidor em espera). A sessão foi recusada e nada foi gravado; "
                                       "repita a operação quando o servidor principal estiver "
                                       "disponível."));
}

bool isClientMessage(const DatabaseError &error)
{
    return isConnectionLost(error)
        || (error.code() == QLatin1String(kReadOnlyServerCode) && error.message() == readOnlyServerError().message());
}

namespace {

// Oracle's codes of a session that ended or a server that cannot be reached.
bool oracleLossNumber(int number)
{
    static const QList<int> kLoss = {
        28,     // your session has been killed
        1012,   // not logged on
        1033,   // initialisation or shutdown in progress
        1034,   // not available
        1089,   // immediate shutdown in progress
        1092,   // instance terminated, disconnection forced
        2396,   // maximum idle time exceeded
        3113,   // end-of-file on communication channel
        3114,   // not connected
        3135,   // connection lost contact
        12170,  // connect timeout
        12514,  // listener does not know the service
        12537,  // connection closed
        12541,  // no listener
        12543,  // destination host unreachable
        12560,  // protocol adapter error
        12571,  // packet writer failure
    };
    return kLoss.contains(number);
}

// The number of an Oracle code as the drivers give it: "ORA-03113" as written in messages, or
// the bare "3113" of Qt's OCI and ODBC drivers. -1 for anything else (a SQLSTATE such as "08006"
// starts with a zero, which QString::number never writes; none of PostgreSQL's classes starts
// "12", and the shorter Oracle codes have fewer than five digits).
int oracleNumber(const QString &code)
{
    QString digits = code;
    if (code.startsWith(QLatin1String("ORA-"), Qt::CaseInsensitive))
        digits = code.mid(4);
    else if (code.startsWith(u'0'))
        return -1;
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok && number > 0 && !digits.contains(u'+') && !digits.contains(u'-') ? number : -1;
}

}  // namespace

bool isConnectionLossCode(const QString &code)
{
    if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
        || code == QLatin1String("57P03"))
        return true;
    const int number = oracleNumber(code.trimmed());
    return number > 0 && oracleLossNumber(number);
}

bool isConnectionLoss(const DatabaseError &error)
{
    if (isConnectionLossCode(error.code()))
        return true;
    // A driver that gives no code: the message leads with Oracle's own.
    static const QRegularExpression leading(QStringLiteral("^\\s*(ORA-\\d{5})\\b"));
    const QRegularExpressionMatch match = leading.match(error.message());
    return error.code().isEmpty() && match.hasMatch() && isConnectionLossCode(match.captured(1));
}

}  // namespace karvo::db
