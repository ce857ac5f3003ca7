/*
 * Measures how long a user's action takes until its frame is on the X server, and replays the
 * reads sent meanwhile through psql for comparison. The clock and the capture are set going before
 * the key is sent: the native event filter starts the clock at the key, and the paint filter asks
 * the armed predicate which paint may stop it. The capture consults that same clock, so reads sent
 * after the stop stay out of the floor. The replayed times are paired with the window's by round
 * when a figure is printed.
 */
#include "window_bench.h"

#include "db/statement_observer.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace karvo::bench {

namespace {

xcb_connection_t *xConnection()
{
    // Null when Qt runs on another platform than X11; the round trip is then skipped.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Once the server has answered, it has handled every request sent before: the frame's image too.
void xRoundTrip()
{
    if (xcb_connection_t *c = xConnection())
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool isRead(const QString &sent)
{
    static const QRegularExpression start(QStringLiteral("^\\s*(/\\*.*?\\*/\\s*)*(SELECT|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    return start.match(sent).hasMatch();
}

// Sorts its own copy: printFigure pairs the caller's lists by round, so their order must stay.
QString spreadOf(QList<double> values, int decimals)
{
    std::sort(values.begin(), values.end());
    if (values.isEmpty())
        return QString();
    return QStringLiteral("%1 to %2").arg(values.first(), 0, 'f', decimals).arg(values.last(), 0, 'f', decimals);
}

}  // namespace

ActionClock::ActionClock()
{
    // Installed on the application, not on a window, so dialogs opened after arm() are seen too.
    qApp->installNativeEventFilter(this);
    qApp->installEventFilter(this);
}

ActionClock::~ActionClock()
{
    qApp->removeNativeEventFilter(this);
    qApp->removeEventFilter(this);
}

void ActionClock::arm(Counts counts)
{
    armed_ = true;
    running_ = false;
    ms_ = -1;
    counts_ = std::move(counts);
    paintPending_ = false;
}

// Leaves running_ and clock_ alone, so the time still counts from the first key.
void ActionClock::wantPaint(Counts counts)
{
    ms_ = -1;
    counts_ = std::move(counts);
    paintPending_ = false;
}

void ActionClock::finish()
{
    // The first stop wins: nothing happens before the key or once a paint has set the time.
    if (running_ && ms_ < 0)
        ms_ = clock_.nsecsElapsed() / 1e6;
}

bool ActionClock::waitDone(int timeout)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        // Checked only between passes of the event loop, so one long handler can overrun the
        // timeout.
        if (waited.elapsed() > timeout)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

bool ActionClock::nativeEventFilter(const QByteArray &type, void *message, qintptr *)
{
    if (!armed_ || type != "xcb_generic_event_t")
        return false;
    // The top bit only marks events sent by another client; the rest is the event's kind.
    const uint8_t kind = static_cast<xcb_generic_event_t *>(message)->response_type & 0x7f;
    if (kind == XCB_KEY_PRESS || kind == XCB_BUTTON_PRESS) {
        // One press per arm(): with ctrl+t the Ctrl press starts the clock and the T does not
        // restart it.
        armed_ = false;
        running_ = true;
        clock_.start();
    }
    return false;
}

bool ActionClock::eventFilter(QObject *watched, QEvent *event)
{
    // An empty counts_, as after arm(nullptr), leaves the stop to finish(). The widget test guards
    // the casts below.
    if (event->type() != QEvent::Paint || !running_ || ms_ >= 0 || paintPending_ || !counts_ || !watched->isWidgetType())
        return false;
    if (!counts_(static_cast<QWidget *>(watched)))
        return false;
    // A zero timer posted from the paint runs once the paint and the flush of the window's
    // back buffer to the X server are done.
    paintPending_ = true;
    // This filter runs before the widget handles its paint, so the time cannot be taken here. If
    // finish() stops the clock before the timer runs, its time is kept.
    QTimer::singleShot(0, this, [this] {
        xRoundTrip();
        paintPending_ = false;
        if (ms_ < 0)
            ms_ = clock_.nsecsElapsed() / 1e6;
    });
    return false;
}

ActionClock::Counts gridRowsPainted(QTableView *grid)
{
    // Shared, because std::function copies its target and the signal handlers must set the flag
    // that every copy reads.
    auto changed = std::make_shared<bool>(false);
    QAbstractItemModel *model = grid->model();
    const auto mark = [changed] { *changed = true; };
    auto connections = std::make_shared<QList<QMetaObject::Connection>>();
    *connections << QObject::connect(model, &QAbstractItemModel::modelReset, mark)
                 << QObject::connect(model, &QAbstractItemModel::layoutChanged, mark)
                 << QObject::connect(model, &QAbstractItemModel::rowsInserted, mark)
                 << QObject::connect(model, &QAbstractItemModel::dataChanged, mark)
                 << QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, mark);
    // A paint of the still empty grid after a reset does not count but leaves the flag set, so the
    // paint with the rows does. Current-cell moves count as well, for a Ctrl+End that reads no new
    // rows. The grid must outlive the predicate.
    return [grid, changed, connections](QWidget *painted) {
        if (painted != grid->viewport() || !*changed || grid->model()->rowCount() == 0)
            return false;
        for (const auto &c : *connections)
            QObject::disconnect(c);
        return true;
    };
}

ActionClock::Counts gridPaintedIn(const QString &windowName)
{
    // Looked up by name at each paint, since the window need not exist yet when the clock is
    // armed.
    return [windowName](QWidget *painted) {
        auto *grid = qobject_cast<QTableView *>(painted->parentWidget());
        return grid && painted == grid->viewport() && grid->window()->objectName() == windowName && grid->model()
               && grid->model()->rowCount() > 0;
    };
}

StatementCapture::StatementCapture()
    : observer_(std::make_unique<karvo::db::SentStatementObserver>([this](const QString &sent) {
          if (!on_ || (clock_ && clock_->done()))
              return;
          if (isRead(sent))
              reads_ << sent;
          else
              ++others_;
      }))
{
}

// Defined here, where the observer's type is complete, as unique_ptr needs to delete it.
StatementCapture::~StatementCapture() = default;

// A clock still done from the last action mutes the capture until arm() resets it, so arm it
// before sending the key.
void StatementCapture::start(const ActionClock *clock)
{
    clock_ = clock;
    reads_.clear();
    others_ = 0;
    on_ = true;
}

QStringList StatementCapture::stop()
{
    on_ = false;
    return reads_;
}

FloorClient::FloorClient(const QString &databaseName) : psql_(databaseName, kBenchLogin)
{
    // Waiting for this first timing keeps connecting and the session's set-up out of the first
    // run, and throws here if psql has ended.
    psql_.send(psqlSessionSetUp() + QStringLiteral("\\timing on\nSELECT 1;\n"));
    psql_.nextTiming();
}

FloorClient::~FloorClient()
{
    // finish() throws when psql failed, and an exception must not leave a destructor.
    try {
        psql_.finish();
    } catch (...) {
    }
}

double FloorClient::run(const QStringList &statements)
{
    double total = 0;
    for (const QString &statement : statements) {
        // Each statement is matched with one Time line before the next is sent; a line left over
        // would be credited to the wrong statement.
        psql_.send(statement + QStringLiteral(";\n"));
        total += psql_.nextTiming();
    }
    return total;
}

double FloorClient::copyToFile(const QStringList &statements, const QStringList &columns, const QString &file)
{
    QFile::remove(file);
    // Takes the COPY output of all the statements in turn, while the Time lines still come back on
    // standard output.
    psql_.send(QStringLiteral("\\o %1\n").arg(file));
    double total = 0;
    for (const QString &statement : statements) {
        const bool rows = std::all_of(columns.begin(), columns.end(), [&](const QString &column) {
            return statement.contains(column, Qt::CaseInsensitive);
        });
        if (rows)
            psql_.send(QStringLiteral("COPY (SELECT %1 FROM (%2) AS listed) TO STDOUT (FORMAT csv, DELIMITER ';', HEADER);\n")
                           .arg(columns.join(QStringLiteral(", ")).toLower(), statement));
        else
            psql_.send(statement + QStringLiteral(";\n"));
        total += psql_.nextTiming();
    }
    psql_.send(QStringLiteral("\\o /dev/null\n"));
    return total;
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The first field is the one-minute average: "0.52 0.58 0.59 ..." gives 0.52.
    return file.readAll().split(' ').value(0).toDouble();
}

void printFigure(const Figure &f)
{
    QTextStream out(stdout);
    QList<double> ratios;
    // The median of the rounds' ratios, not the ratio of the medians, since both sides of a round
    // ran under similar load. Windows 100, 300, 200 over floors 100, 100, 200 give ratios 1, 3, 1
    // and so 1, where the medians would give 2. A floor of zero gives 0.
    for (int i = 0; i < qMin(f.windowMs.size(), f.floorMs.size()); ++i)
        ratios << (f.floorMs.at(i) > 0 ? f.windowMs.at(i) / f.floorMs.at(i) : 0);
    const double ratio = median(ratios);
    out << f.name << ": ratio " << QString::number(ratio, 'f', 2) << " (" << spreadOf(ratios, 2) << "), window "
        << QString::number(median(f.windowMs), 'f', 1) << " ms (" << spreadOf(f.windowMs, 1) << "), " << f.floorName
        << ' ' << QString::number(median(f.floorMs), 'f', 1) << " ms (" << spreadOf(f.floorMs, 1) << "), "
        << f.windowMs.size() << " rounds, load " << QString::number(f.loadBefore, 'f', 1) << " to "
        << QString::number(f.loadAfter, 'f', 1);
    if (!f.note.isEmpty())
        out << "; " << f.note;
    out << '\n';
    out << "| " << f.name << " | " << f.floorName << " | " << QString::number(ratio, 'f', 2) << " (" << spreadOf(ratios, 2)
        << ") | " << QString::number(median(f.windowMs), 'f', 1) << " | " << QString::number(median(f.floorMs), 'f', 1)
        << " | " << f.windowMs.size() << " | " << QString::number(f.loadBefore, 'f', 1) << " to "
        << QString::number(f.loadAfter, 'f', 1) << " |\n";
    if (!f.note.isEmpty())
        out << "- " << f.name << ": " << f.note << '\n';
    out.flush();
}

}  // namespace karvo::bench
