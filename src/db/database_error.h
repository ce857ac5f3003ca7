#pragma once

#include <QString>

#include <stdexcept>

namespace karvo::db {

// A failed database operation: the server's code (SQLSTATE on PostgreSQL, ORA-nnnnn on Oracle)
// and the server's message text. Raised by every layer operation; never shown by the layer.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(QString code, QString message);

    const QString &code() const noexcept { return code_; }
    const QString &message() const noexcept { return message_; }

private:
    QString code_;
    QString message_;
};

}  // namespace karvo::db
