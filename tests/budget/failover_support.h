#pragma once

#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>

// What the failover tests do as the budget windows do it, through the data layer with the
// windows' own statements.
namespace karvo::test::failover {

// Two expense lines and an investment line of the demo budget 10101.
inline const QList<double> kLines = {1010105, 1010102, 1010109};

inline const QString kLostPt = QStringLiteral("A conexão com o servidor de banco de dados foi perdida. A operação "
                                              "não foi concluída; repita-a quando o servidor estiver disponível.");

// The line's items as the distribution detail reads them: commitment -> amount.
QMap<qint64, double> lineItems(const char *connection, double line);

// What the distribution detail does for a line: COUNT commitments added from the search, each
// given an amount (BASE, BASE + 1, ...) as a posted row of the grid is written. Returns what was
// committed.
QMap<qint64, double> distribute(const char *connection, double line, int count, double base);

// A new amount typed in the grid for the line's item CODE and saved.
void setAmount(const char *connection, double line, qint64 code, double amount);

// The session's role, language, company, an Oracle function's result and the cluster's name.
QString sessionState(const char *connection);
int backendPid(const char *connection);

// Runs WORK as a window's event handler runs it: an error goes to the module's error handling,
// which records it here instead of showing the error dialog.
class UserActions {
public:
    UserActions();
    ~UserActions();
    UserActions(const UserActions &) = delete;
    UserActions &operator=(const UserActions &) = delete;
    bool run(const std::function<void()> &work);
    const QStringList &shown() const { return shown_; }

private:
    QStringList shown_;
};

}  // namespace karvo::test::failover
