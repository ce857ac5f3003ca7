#pragma once

#include <QString>

#include <functional>

namespace karvo::db {

namespace detail {
void notifyStatementObserver(const QString &written);
}

// Sees the text, as written, of every statement the layer runs while it lives: for tests and
// tools that count what a window sends. One at a time; the callback runs before the statement.
class StatementObserver {
public:
    explicit StatementObserver(std::function<void(const QString &written)> seen);
    ~StatementObserver();
    StatementObserver(const StatementObserver &) = delete;
    StatementObserver &operator=(const StatementObserver &) = delete;

private:
    friend void detail::notifyStatementObserver(const QString &written);
    std::function<void(const QString &)> seen_;
    StatementObserver *previous_;
};

}  // namespace karvo::db
