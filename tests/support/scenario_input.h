#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;

// Scenario tests: the windows on the X server that ./test starts, driven as a user drives them.
// Keys and mouse clicks go through the X server (XTest, by xdotool) to whatever window the window
// manager made active and whatever control has the focus there; nothing is sent to a widget
// directly. After input, settle() waits until the program has handled all of it.
namespace karvo::scenario {

// Before the application object: points Qt's xcb platform at the display that ./test started
// (KARVO_SCENARIO_DISPLAY); the locale is the one ctest gives the program (pt_BR.UTF-8 when run
// by hand). Ends the program with a message when there is no such display.
void useTestDisplay();

// After the application object: waits for the window manager and installs the input sync.
// False, with a warning, when the display has no window manager.
bool start();

// Keys as xdotool names them, separated by spaces: "Tab", "ctrl+a", "alt+s", "Return", "KP_Enter".
void pressKeys(const QString &keys);
// Types TEXT character by character, as the keyboard of the X server types it.
void typeText(const QString &text);
// Moves the pointer to POS (global coordinates) and clicks BUTTON (1 left, 3 right) COUNT times.
void clickAt(const QPoint &pos, int button = 1, int count = 1);
// Clicks the centre of WIDGET, or the point AT of it.
void click(QWidget *widget, int button = 1);
void clickAt(QWidget *widget, const QPoint &at, int button = 1, int count = 1);
void doubleClick(QWidget *widget, const QPoint &at);
// Clicks the point AT of WIDGET with the left button while MODIFIER ("ctrl", "shift") is held.
void clickWith(const QString &modifier, QWidget *widget, const QPoint &at);

// Presses the left button on FROM's point FROM_AT, moves the pointer in steps to TO's point
// TO_AT and lets go there: a drag and drop, which runs its own event loop meanwhile.
void dragAndDrop(QWidget *from, const QPoint &fromAt, QWidget *to, const QPoint &toAt);

// Waits until the program has handled all the input sent so far, and whatever it posted in
// turn. A question box that the input opened runs its own event loop: answer it with whenModal
// before the input that opens it.
void settle();

// Waits, up to TIMEOUT ms, for the window manager to make WINDOW the active window / for WIDGET
// to have the focus. No request to activate is made: the window manager decides.
bool waitForActiveWindow(QWidget *window, int timeout = 10000);
bool waitForFocus(QWidget *widget, int timeout = 10000);

// The window manager's own handling of a top-level window: minimise it, and bring it back as a
// task bar does (_NET_ACTIVE_WINDOW). Each returns once the window manager is done, its frame off
// the screen or back in place (as the user sees it), not only once the request was answered.
void minimise(QWidget *window);
void restore(QWidget *window);

// The modal window that is active now, after waiting up to TIMEOUT ms for one; null when none.
QWidget *activeModal(int timeout = 10000);

// Runs ACT on the next modal window once the window manager has made it active, from inside
// the modal loop. ACT answers it with keys (pressButton) or clicks; a window it leaves open is
// closed with a warning, so that the test ends.
void whenModal(std::function<void(QWidget *modal)> act);
// The same for the next modal window that ACCEPTS takes; the ones it does not (a long run's
// progress dialog) are let be.
void whenModal(std::function<void(QWidget *modal)> act, std::function<bool(QWidget *modal)> accepts);

// Drops the whenModal actions still waiting (a test that ended before their window showed), so
// that none of them answers a window of the next test.
void dropWaitingModalActions();

// A message box's text, icon and buttons as a test reads them.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};
ShownBox boxOf(QWidget *modal);

// Presses BUTTON of the message box MODAL with its key (the underlined letter with Alt, or
// Return on the button that has the focus, or Escape for the escape button).
void pressButton(QWidget *modal, QMessageBox::StandardButton button);
// Presses BUTTON with its Alt key; a button without one is clicked.
void pressButton(QAbstractButton *button);

// While it lives, answers every message box that the window manager makes active: presses
// ANSWER when the box has it, else its default button (Return), and records the box.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok);
    ~BoxAnswerer();
    QStringList texts() const;

private:
    struct State;
    State *state_;
};

// While it lives, leaves every progress dialog that shows to the program that runs it (not
// closed as unanswered) and records what it said: "title|label", one entry a change.
class ProgressWatcher {
public:
    ProgressWatcher();
    ~ProgressWatcher();
    QStringList seen() const;

private:
    struct State;
    State *state_;
};

// Modal windows that showed with no whenModal waiting for them and were closed after a while,
// so that the test did not hang. A test expects none.
QStringList unexpectedModals();
void clearUnexpectedModals();

// Saves the whole X screen, window manager frames included, beside the test binary.
QString screenshot(const QString &name);

}  // namespace karvo::scenario
