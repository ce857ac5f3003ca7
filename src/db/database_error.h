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

// The session is gone (the server restarted or the network broke). The client says so itself,
// in the user's language: the server's message lookup needs the very connection that is lost.
inline constexpr auto kConnectionLostCode = "08006";
DatabaseError connectionLostError();
bool isConnectionLost(const DatabaseError &error);
// Whether a server error code means the session ended (57P01..57P03, class 08, Oracle's
// end-of-communication codes).
bool isConnectionLossCode(const QString &code);

// A move off a row in edit whose post the query's post check refused. The check has told the
// user why; whoever catches this says nothing more.
struct PostRefused : std::exception {
    const char *what() const noexcept override { return "post refused"; }
};

}  // namespace karvo::db
