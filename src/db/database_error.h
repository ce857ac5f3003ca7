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
// The server reached takes no writes (a standby): the session is refused before any use. The
// client's own words too, with PostgreSQL's code for a write in a read-only transaction.
inline constexpr auto kReadOnlyServerCode = "25006";
DatabaseError readOnlyServerError();
// Every connection is in use: the server's limit (53300), or a pooler's full pool or wait for a
// server connection that ran out. The client's own words, with PostgreSQL's code.
inline constexpr auto kBusyServerCode = "53300";
DatabaseError busyServerError();
// Whether ERROR (code and text as the server or the pooler sent them) says so.
bool isBusyServer(const DatabaseError &error);
// Errors whose message is the client's own, to be shown as they are.
bool isClientMessage(const DatabaseError &error);

// Whether a server error code means the session ended (57P01..57P03, class 08, Oracle's
// end-of-communication codes written "ORA-03113" or, as Qt's OCI driver gives them, "3113").
bool isConnectionLossCode(const QString &code);
// As isConnectionLossCode on the error's code; an error without a code whose message leads with
// such an Oracle code counts too.
bool isConnectionLoss(const DatabaseError &error);

// A move off a row in edit whose post the query's post check refused. The check has told the
// user why; whoever catches this says nothing more.
struct PostRefused : std::exception {
    const char *what() const noexcept override { return "post refused"; }
};

}  // namespace karvo::db
