#pragma once

#include <QElapsedTimer>
#include <QString>

namespace karvo::db::detail {

// The opt-in statement trace: with KARVO_SQL_TRACE set to a non-empty value other than 0, every
// statement prints the text as written, the text sent and the time it took to standard error.
// Values of binds are never printed, and a SET ROLE password is masked.
bool traceEnabled();

// Times one statement from construction to destruction (when the trace is on).
class TraceScope {
public:
    TraceScope(const QString &written, const QString &sent);
    ~TraceScope();
    TraceScope(const TraceScope &) = delete;
    TraceScope &operator=(const TraceScope &) = delete;

    void setFailed(const QString &code) { failedCode_ = code; failed_ = true; }

private:
    bool on_;
    QString written_;
    QString sent_;
    QElapsedTimer timer_;
    bool failed_ = false;
    QString failedCode_;
};

}  // namespace karvo::db::detail
