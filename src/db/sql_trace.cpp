#include "db/sql_trace.h"

#include "db/dialect/dialect.h"
#include "db/statement_observer.h"

#include <atomic>

#include <cstdio>

namespace karvo::db {

namespace {
std::atomic<StatementObserver *> observer{nullptr};
std::atomic<SentStatementObserver *> sentObserver{nullptr};
}

StatementObserver::StatementObserver(std::function<void(const QString &)> seen)
    : seen_(std::move(seen)), previous_(observer.exchange(this))
{
}

StatementObserver::~StatementObserver() { observer.store(previous_); }

void detail::notifyStatementObserver(const QString &written)
{
    if (StatementObserver *current = observer.load())
        current->seen_(written);
}

SentStatementObserver::SentStatementObserver(std::function<void(const QString &)> seen)
    : seen_(std::move(seen)), previous_(sentObserver.exchange(this))
{
}

SentStatementObserver::~SentStatementObserver() { sentObserver.store(previous_); }

void detail::notifySentObserver(const QString &sent)
{
    if (SentStatementObserver *current = sentObserver.load())
        current->seen_(sent);
}

}  // namespace karvo::db

namespace karvo::db::detail {

bool traceEnabled()
{
    static const bool on = [] {
        const QByteArray value = qgetenv("KARVO_SQL_TRACE");
        return !value.isEmpty() && value != "0";
    }();
    return on;
}

TraceScope::TraceScope(const QString &written, const QString &sent) : on_(traceEnabled())
{
    notifyStatementObserver(written);
    if (!on_)
        return;
    written_ = written;
    sent_ = sent;
    timer_.start();
}

TraceScope::~TraceScope()
{
    if (!on_)
        return;
    const double ms = timer_.nsecsElapsed() / 1e6;
    const QString outcome = failed_ ? QStringLiteral(" failed %1").arg(failedCode_) : QString();
    const QString report = QStringLiteral("[karvo-sql] %1 ms%2\n-- written:\n%3\n-- sent:\n%4\n")
                               .arg(ms, 0, 'f', 3)
                               .arg(outcome, redactSecrets(written_), redactSecrets(sent_));
    std::fputs(report.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace karvo::db::detail
