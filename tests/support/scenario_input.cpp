#include "support/scenario_input.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace karvo::scenario {

namespace {

constexpr int kSettleTimeout = 30000;
constexpr int kUnexpectedModalTimeout = 15000;
constexpr int kFocusHandOverTimeout = 2000;
constexpr int kWindowManagerTimeout = 10000;
constexpr auto kClaimed = "karvoScenarioClaimed";
constexpr auto kWaitingModalAction = "karvoScenarioWaitingModalAction";

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = connection();
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// Input and the program's handling of it meet at a marker: a client message that this program
// sends itself through the X server after the input was sent. The server queues it behind the
// input's events, so once it is handled, so is the input.
class InputSync : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        auto *client = reinterpret_cast<xcb_client_message_event_t *>(event);
        if (client->window != window || client->type != marker)
            return false;
        seen = qMax(seen, client->data.data32[0]);
        return true;
    }

    void install()
    {
        xcb_connection_t *c = connection();
        marker = atom("_KARVO_SCENARIO_SYNC");
        window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, rootWindow(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(c);
        qApp->installNativeEventFilter(this);
    }

    uint32_t send()
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = marker;
        event.data.data32[0] = ++sent;
        xcb_send_event(connection(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(connection());
        return sent;
    }

    xcb_atom_t marker = XCB_ATOM_NONE;
    xcb_window_t window = 0;
    uint32_t sent = 0;
    uint32_t seen = 0;
};

InputSync *inputSync = nullptr;
QStringList *unexpected = nullptr;

void xdotool(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qWarning("xdotool %s failed: %s", qPrintable(arguments.join(u' ')), qPrintable(process.errorString()));
}

QString describe(QWidget *window)
{
    QString text = window->metaObject()->className() + QStringLiteral(" \"") + window->windowTitle() + u'"';
    if (auto *box = qobject_cast<QMessageBox *>(window))
        text += QStringLiteral(": ") + box->text();
    return text;
}

void closeModal(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    if (window->isVisible())
        window->close();
    if (window->isVisible())
        window->hide();
}

// A modal window that nobody answers would hold the test until its time runs out: one that
// stays unclaimed is recorded and closed.
void watchModals()
{
    auto *timer = new QTimer(qApp);
    auto since = std::make_shared<QElapsedTimer>();
    auto watched = std::make_shared<QPointer<QWidget>>();
    QObject::connect(timer, &QTimer::timeout, [since, watched] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property(kClaimed).toBool()) {
            *watched = nullptr;
            return;
        }
        if (*watched != modal) {
            *watched = modal;
            since->start();
            return;
        }
        if (since->elapsed() < kUnexpectedModalTimeout)
            return;
        const QString what = describe(modal);
        qWarning("scenario: closing a modal window nobody answered: %s", qPrintable(what));
        unexpected->append(what);
        *watched = nullptr;
        closeModal(modal);
    });
    timer->start(250);
}

bool windowManagerRunning()
{
    xcb_connection_t *c = connection();
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, rootWindow(), check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool running = reply && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    return running;
}

QString keyName(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(u'a' + (key - Qt::Key_A)));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(u'0' + (key - Qt::Key_0)));
    return {};
}

// A window of this program on the screen, neither minimised nor a tool tip or pop-up.
bool visibleWindowShown()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized() && !(window->windowType() == Qt::ToolTip)
            && !(window->windowType() == Qt::Popup))
            return true;
    }
    return false;
}

// A button held down with no mouse button held: one that a key is clicking.
QAbstractButton *buttonShownPressed()
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (button && button->isDown() && button->isVisible())
            return button;
    }
    return nullptr;
}

// Where the window manager shows a top-level window: its frame (the child of the root window
// that holds it) and the window itself, both in screen coordinates.
struct FramePlace {
    bool frameMapped = false;
    QRect frame;
    QRect window;
};

FramePlace framePlace(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t root = rootWindow();
    FramePlace place;
    xcb_window_t frame = window;
    for (;;) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr);
        if (!tree)
            return place;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            break;
        frame = parent;
    }
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, frame), nullptr);
    place.frameMapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(attributes);
    xcb_get_geometry_reply_t *frameGeometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t *origin =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    if (frameGeometry && geometry && origin) {
        place.frame = QRect(frameGeometry->x, frameGeometry->y, frameGeometry->width, frameGeometry->height);
        place.window = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    }
    std::free(frameGeometry);
    std::free(geometry);
    std::free(origin);
    return place;
}

// Waits until the window manager has done with WINDOW what DONE tells: its animations run
// beside this program, after the requests that started them were answered.
void waitForWindowManager(QWidget *window, const std::function<bool(const FramePlace &)> &done, const char *what)
{
    const auto id = xcb_window_t(window->winId());
    QDeadlineTimer deadline(kWindowManagerTimeout);
    while (!done(framePlace(id))) {
        if (deadline.hasExpired()) {
            qWarning("scenario: the window manager did not %s in %d ms", what, kWindowManagerTimeout);
            return;
        }
        QTest::qWait(10);
    }
    settle();
}

}  // namespace

void useTestDisplay()
{
    const QByteArray display = qgetenv("KARVO_SCENARIO_DISPLAY");
    if (display.isEmpty()) {
        std::fprintf(stderr, "KARVO_SCENARIO_DISPLAY is not set: scenario tests run through ./test, which starts "
                             "their X server and window manager\n");
        std::exit(2);
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    // ctest sets the locale of the program's language (LC_ALL); by hand, the users' own.
    if (qEnvironmentVariableIsEmpty("KARVO_TEST_LOCALE")) {
        qputenv("LC_ALL", "pt_BR.UTF-8");
        qunsetenv("LANGUAGE");
    }
}

bool start()
{
    if (!connection()) {
        qWarning("scenario: the application does not run on the xcb platform");
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (!windowManagerRunning()) {
        if (waited.elapsed() > 20000) {
            qWarning("scenario: no window manager on display %s", qgetenv("DISPLAY").constData());
            return false;
        }
        QTest::qWait(50);
    }
    if (!inputSync) {
        inputSync = new InputSync;
        inputSync->install();
        unexpected = new QStringList;
        watchModals();
    }
    return true;
}

void settle()
{
    const uint32_t marker = inputSync->send();
    QDeadlineTimer deadline(kSettleTimeout);
    while (inputSync->seen < marker) {
        if (deadline.hasExpired()) {
            qWarning("scenario: the input was not handled in %d ms", kSettleTimeout);
            return;
        }
        QTest::qWait(2);
    }
    // The marker came in behind the input; what the input's handling posted comes after it.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A window that closed (a box answered) leaves the focus to the window manager, which hands
    // it on in its own time: the next key would go nowhere before that.
    if (!QApplication::activeWindow()) {
        QDeadlineTimer handedOn(kFocusHandOverTimeout);
        while (!QApplication::activeWindow() && visibleWindowShown() && !handedOn.hasExpired())
            QTest::qWait(5);
    }
    // A button's Alt key or Space shows it pressed and clicks it a moment later (animateClick):
    // the click is part of the input.
    while (QAbstractButton *pressed = buttonShownPressed()) {
        if (deadline.hasExpired()) {
            qWarning("scenario: %s stayed pressed", qPrintable(pressed->objectName()));
            return;
        }
        QTest::qWait(5);
    }
}

void pressKeys(const QString &keys)
{
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")}
            + keys.split(u' ', Qt::SkipEmptyParts));
    settle();
}

void typeText(const QString &text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("--"), text});
    settle();
}

void clickAt(const QPoint &pos, int button, int count)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(pos.x()), QString::number(pos.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count), QStringLiteral("--delay"),
             QStringLiteral("60"), QString::number(button)});
    settle();
}

void click(QWidget *widget, int button) { clickAt(widget, widget->rect().center(), button); }

void clickAt(QWidget *widget, const QPoint &at, int button, int count)
{
    clickAt(widget->mapToGlobal(at), button, count);
}

void doubleClick(QWidget *widget, const QPoint &at) { clickAt(widget, at, 1, 2); }

void clickWith(const QString &modifier, QWidget *widget, const QPoint &at)
{
    const QPoint pos = widget->mapToGlobal(at);
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(pos.x()), QString::number(pos.y()),
             QStringLiteral("keydown"), modifier, QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("keyup"),
             modifier});
    settle();
}

void dragAndDrop(QWidget *from, const QPoint &fromAt, QWidget *to, const QPoint &toAt)
{
    const QPoint start = from->mapToGlobal(fromAt);
    const QPoint end = to->mapToGlobal(toAt);
    QStringList arguments{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(start.x()),
                          QString::number(start.y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    constexpr int steps = 8;
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = start + (end - start) * step / steps;
        arguments << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove")
                  << QStringLiteral("--sync") << QString::number(at.x()) << QString::number(at.y());
    }
    arguments << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mouseup") << QStringLiteral("1");
    // The drag's own loop must run while the pointer moves: xdotool runs beside this program.
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("xdotool"), arguments);
    QDeadlineTimer deadline(30000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    if (process.state() != QProcess::NotRunning || process.exitCode() != 0)
        qWarning("xdotool drag failed");
    settle();
}

bool waitForActiveWindow(QWidget *window, int timeout)
{
    QDeadlineTimer deadline(timeout);
    while (!window->isActiveWindow()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

bool waitForFocus(QWidget *widget, int timeout)
{
    QDeadlineTimer deadline(timeout);
    while (QApplication::focusWidget() != widget) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

void minimise(QWidget *window)
{
    xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), QString::number(window->window()->winId())});
    settle();
    // xdotool's --sync ends when the window itself is unmapped; its frame still flies to the
    // icon's place, and a restore that meets it in flight starts from there.
    waitForWindowManager(window->window(), [](const FramePlace &place) { return !place.frameMapped; },
                         "take the minimised window off the screen");
}

void restore(QWidget *window)
{
    xdotool({QStringLiteral("windowactivate"), QString::number(window->window()->winId())});
    settle();
    // The window is active at once, but its frame grows back from the icon's place for a
    // moment: a click meanwhile lands beside it. The user waits to see the window in place.
    QWidget *topLevel = window->window();
    waitForWindowManager(topLevel, [topLevel](const FramePlace &place) {
        return place.frameMapped && place.frame.contains(place.window) && place.window == topLevel->geometry();
    }, "put the restored window back in place");
}

QWidget *activeModal(int timeout)
{
    QDeadlineTimer deadline(timeout);
    for (;;) {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->isActiveWindow())
            return modal;
        if (deadline.hasExpired())
            return nullptr;
        QTest::qWait(20);
    }
}

void whenModal(std::function<void(QWidget *)> act) { whenModal(std::move(act), nullptr); }

void whenModal(std::function<void(QWidget *)> act, std::function<bool(QWidget *)> accepts)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *poll = new QTimer(qApp);
    poll->setObjectName(QString::fromLatin1(kWaitingModalAction));
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, started, before, act = std::move(act), accepts = std::move(accepts)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == before || !modal->isVisible() || (accepts && !accepts(modal)))
            return;
        modal->setProperty(kClaimed, true);
        // The window manager activates a new window when it maps it; only then does a key reach it.
        if (!modal->isActiveWindow() && started->elapsed() < 10000)
            return;
        poll->stop();
        poll->deleteLater();
        if (!modal->isActiveWindow())
            qWarning("scenario: the window manager did not activate %s", qPrintable(describe(modal)));
        QPointer<QWidget> window = modal;
        act(modal);
        if (window && window->isVisible()) {
            qWarning("scenario: %s was left open; closing it", qPrintable(describe(window)));
            closeModal(window);
        }
    });
    poll->start(20);
}

void dropWaitingModalActions()
{
    for (QTimer *poll : qApp->findChildren<QTimer *>(QString::fromLatin1(kWaitingModalAction), Qt::FindDirectChildrenOnly)) {
        if (poll->isActive()) {
            poll->stop();
            poll->deleteLater();
        }
    }
}

ShownBox boxOf(QWidget *modal)
{
    ShownBox shown;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
    } else if (modal) {
        shown.title = modal->windowTitle();
    }
    return shown;
}

void pressButton(QWidget *modal, QMessageBox::StandardButton which)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    QAbstractButton *button = box ? box->button(which) : nullptr;
    if (!button) {
        qWarning("scenario: %s has no such button", modal ? qPrintable(describe(modal)) : "no window");
        return;
    }
    pressButton(button);
}

void pressButton(QAbstractButton *button)
{
    const QString name = keyName(QKeySequence::mnemonic(button->text())[0].key());
    if (!name.isEmpty())
        pressKeys(QStringLiteral("alt+") + name);
    else
        click(button);
}

struct BoxAnswerer::State {
    QTimer timer;
    QStringList texts;
    QMessageBox::StandardButton answer;
    QPointer<QWidget> answering;
};

BoxAnswerer::BoxAnswerer(QMessageBox::StandardButton answer) : state_(new State)
{
    state_->answer = answer;
    QObject::connect(&state_->timer, &QTimer::timeout, [state = state_] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == state->answering)
            return;
        box->setProperty(kClaimed, true);
        if (!box->isActiveWindow())
            return;
        state->answering = box;
        state->texts << box->text();
        if (QAbstractButton *button = box->button(state->answer))
            pressButton(button);
        else
            pressKeys(QStringLiteral("Return"));
    });
    state_->timer.start(20);
}

BoxAnswerer::~BoxAnswerer() { delete state_; }

QStringList BoxAnswerer::texts() const { return state_->texts; }

struct ProgressWatcher::State {
    QTimer timer;
    QStringList seen;
};

ProgressWatcher::ProgressWatcher() : state_(new State)
{
    QObject::connect(&state_->timer, &QTimer::timeout, [state = state_] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!progress || !progress->isVisible())
            return;
        progress->setProperty(kClaimed, true);
        const QString said = progress->windowTitle() + QLatin1Char('|') + progress->labelText();
        if (state->seen.isEmpty() || state->seen.last() != said)
            state->seen << said;
    });
    state_->timer.start(20);
}

ProgressWatcher::~ProgressWatcher() { delete state_; }

QStringList ProgressWatcher::seen() const { return state_->seen; }

QStringList unexpectedModals() { return unexpected ? *unexpected : QStringList(); }

void clearUnexpectedModals()
{
    if (unexpected)
        unexpected->clear();
}

QString screenshot(const QString &name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    return path;
}

}  // namespace karvo::scenario
