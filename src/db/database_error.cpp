#include "db/database_error.h"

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

}  // namespace karvo::db
