#pragma once

#include <QString>

#include <functional>

namespace karvo::db {

namespace detail {
void notifyStatementObserver(const QString &written);
void notifySentObserver(const QString &sent);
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

// Sees every statement as it goes to PostgreSQL, the binds' values written in, while it lives:
// for benchmarks that run the very statements a window sent through another client. One at a
// time; the callback runs before the statement.
class SentStatementObserver {
public:
    explicit SentStatementObserver(std::function<void(const QString &sent)> seen);
    ~SentStatementObserver();
    SentStatementObserver(const SentStatementObserver &) = delete;
    SentStatementObserver &operator=(const SentStatementObserver &) = delete;

private:
    friend void detail::notifySentObserver(const QString &sent);
    std::function<void(const QString &)> seen_;
    SentStatementObserver *previous_;
};

}  // namespace karvo::db
