#pragma once

// What the window benchmarks share: the budget item window on the X server of bench/window.sh,
// driven by real keys (XTest, through the window manager's focus), timed from the key as the
// program receives it to the rows painted and on the screen; and the floor, the very statements
// the window sent in that time, run by psql beside it.

#include "bench_session.h"
#include "psql_coprocess.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class QTableView;

namespace karvo::db {
class SentStatementObserver;
}

namespace karvo::bench {

// The clock of one user action. It starts at the first key or button press that reaches the
// program from the X server after arm(), and stops once a paint that COUNTS has finished and the
// X server has answered a round trip after it (so the frame is on the screen, not only drawn into
// the back buffer). Or it stops at finish(), for an action whose end is not a paint.
class ActionClock : public QObject, public QAbstractNativeEventFilter {
public:
    using Counts = std::function<bool(QWidget *painted)>;
    ActionClock();
    ~ActionClock() override;

    // A new action: clock off, waiting for its key.
    void arm(Counts counts);
    // The same action goes on with another key (a key held, pressed again): the clock keeps
    // running, the next paint that COUNTS may end it.
    void wantPaint(Counts counts);
    bool started() const { return running_; }
    bool done() const { return ms_ >= 0; }
    double ms() const { return ms_; }
    double elapsedMs() const { return running_ ? clock_.nsecsElapsed() / 1e6 : -1; }
    void finish();
    // Runs the event loop until done (or TIMEOUT ms); false on timeout.
    bool waitDone(int timeout = 180000);

protected:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer clock_;
    bool armed_ = false;
    bool running_ = false;
    double ms_ = -1;
    Counts counts_;
    bool paintPending_ = false;
};

// A paint of GRID's rows after its model changed: rows put in, reset, moved or changed since
// the call. The grid must have rows.
ActionClock::Counts gridRowsPainted(QTableView *grid);
// A paint of a grid with rows inside a top-level window named WINDOW_NAME.
ActionClock::Counts gridPaintedIn(const QString &windowName);

// The statements that reach PostgreSQL from start() until CLOCK is done: the reads (SELECT,
// WITH), values written in, as they were sent.
class StatementCapture {
public:
    StatementCapture();
    ~StatementCapture();
    void start(const ActionClock *clock);
    QStringList stop();
    int others() const { return others_; }

private:
    std::unique_ptr<karvo::db::SentStatementObserver> observer_;
    QStringList reads_;
    int others_ = 0;
    bool on_ = false;
    const ActionClock *clock_ = nullptr;
};

// psql on the bench database as the bench login, the session set up as the host sets it up,
// with \timing on.
class FloorClient {
public:
    explicit FloorClient(const QString &databaseName);
    ~FloorClient();
    // Runs each statement in turn; the sum of their \timing.
    double run(const QStringList &statements);
    // The rows of each statement that names every one of COLUMNS, those columns only, as COPY ...
    // TO STDOUT (CSV, semicolons) into FILE; the others run as they are. The sum of their \timing.
    double copyToFile(const QStringList &statements, const QStringList &columns, const QString &file);

private:
    Psql psql_;
};

// One figure: the window's time and the floor's, round by round.
struct Figure {
    Figure(QString name = {}, QString floorName = {}) : name(std::move(name)), floorName(std::move(floorName)) {}
    QString name;
    QString floorName;
    QList<double> windowMs;
    QList<double> floorMs;
    double loadBefore = 0;
    double loadAfter = 0;
    QString note;
};

double loadAverage();
// "NAME: ratio 1.04 (0.98 to 1.10), window 108.9 ms (99.5 to 116.9), floor ..., 10 rounds,
// load 9.2 to 8.9", the same as a row of the README's table (prefixed "| ") and the note as "- NAME: note".
void printFigure(const Figure &figure);

}  // namespace karvo::bench
