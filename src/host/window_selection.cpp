#include "host/window_selection.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace karvo::host {

namespace {

// One key pressed and released on the focused control.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    if (QWidget *now = QApplication::focusWidget()) {
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(now, &up);
    }
    QApplication::processEvents();
}

void type(const QString &text)
{
    for (const QChar c : text) {
        const int key = c.isDigit() ? int(Qt::Key_0) + c.digitValue() : (c == u'-' ? int(Qt::Key_Minus) : int(c.unicode()));
        press(key, Qt::NoModifier, QString(c));
    }
}

void enter(QWidget *field)
{
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Leaves the focused field with Tab, so that its exit check runs.
void leave() { press(Qt::Key_Tab); }

// Under a window manager the activation is a request that it grants later, and until then no
// control has the focus to type into: wait for it, a little while at most.
void makeActive(QWidget *window)
{
    window->raise();
    window->activateWindow();
    QElapsedTimer waited;
    waited.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    while (!window->isActiveWindow() && waited.elapsed() < 2000);
}

}  // namespace

std::optional<Selection> parseSelection(const QString &text, QString *error)
{
    const QStringList parts = text.split(u',');
    auto refuse = [&](const QString &why) -> std::optional<Selection> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (parts.size() != 4)
        return refuse(QStringLiteral("--select needs PARAMETER,YEAR,MONTH,BUDGET, not \"%1\".").arg(text));
    bool ok[4] = {};
    Selection selection;
    selection.parameter = parts.at(0).trimmed().toLongLong(&ok[0]);
    selection.year = parts.at(1).trimmed().toInt(&ok[1]);
    selection.month = parts.at(2).trimmed().toInt(&ok[2]);
    selection.budget = parts.at(3).trimmed().toLongLong(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]))
        return refuse(QStringLiteral("--select takes four whole numbers, not \"%1\".").arg(text));
    if (selection.parameter < 0 || selection.budget < 0)
        return refuse(QStringLiteral("--select: parameter and budget are not negative."));
    if (selection.month < 1 || selection.month > 12)
        return refuse(QStringLiteral("--select: the month is 1 to 12, not %1.").arg(selection.month));
    return selection;
}

bool typeSelection(QWidget *window, const Selection &selection)
{
    auto *parameter = window->findChild<QWidget *>(QStringLiteral("NumEdit1"));
    auto *year = window->findChild<QWidget *>(QStringLiteral("SpinEdit1"));
    auto *month = window->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    auto *budget = window->findChild<QWidget *>(QStringLiteral("NumEdit2"));
    if (!parameter || !year || !month || !budget)
        return false;

    makeActive(window);
    enter(parameter);
    type(QString::number(selection.parameter));
    leave();

    enter(year);
    press(Qt::Key_A, Qt::ControlModifier);
    type(QString::number(selection.year));
    leave();

    // The month box takes no typing: the arrow keys choose.
    enter(month);
    press(Qt::Key_Home);
    for (int m = 1; m < selection.month; ++m)
        press(Qt::Key_Down);
    leave();

    enter(budget);
    type(QString::number(selection.budget));
    leave();
    return true;
}

namespace {

// Line LINE (1-based) made current with the keyboard, then BUTTON pressed.
bool pressOnLine(QWidget *window, int line, const QString &button)
{
    auto *grid = window->findChild<QAbstractItemView *>(QStringLiteral("DBGrid1"));
    auto *action = window->findChild<QAbstractButton *>(button);
    if (grid && grid->model())  // a list read in pages: up to the line asked for
        while (grid->model()->rowCount() < line && grid->model()->canFetchMore({}))
            grid->model()->fetchMore({});
    if (!grid || !action || !grid->model() || line < 1 || line > grid->model()->rowCount())
        return false;
    enter(grid);
    press(Qt::Key_Home, Qt::ControlModifier);
    for (int row = 1; row < line; ++row)
        press(Qt::Key_Down);
    action->click();
    return true;
}

}  // namespace

bool openLine(QWidget *window, int line) { return pressOnLine(window, line, QStringLiteral("B_Altera")); }

bool chartLine(QWidget *window, int line) { return pressOnLine(window, line, QStringLiteral("B_Grafico")); }

void actOnLine(QWidget *window, const Selection &selection)
{
    if (selection.line > 0 && !openLine(window, selection.line))
        std::fprintf(stderr, "karvo-host: the list has no line %d\n", selection.line);
    else if (selection.chartLine > 0 && !chartLine(window, selection.chartLine))
        std::fprintf(stderr, "karvo-host: the list has no line %d\n", selection.chartLine);
}

SelectOnFirstShow::SelectOnFirstShow(const Selection &selection) : selection_(selection)
{
    qApp->installEventFilter(this);
}

SelectOnFirstShow::~SelectOnFirstShow() { qApp->removeEventFilter(this); }

bool SelectOnFirstShow::eventFilter(QObject *watched, QEvent *event)
{
    if (!done_ && event->type() == QEvent::ShowToParent && watched->objectName() == QLatin1String("F_Item_Orcamento")) {
        done_ = true;
        // Once the show has finished, as a user starts typing.
        QPointer<QWidget> window(static_cast<QWidget *>(watched));
        QTimer::singleShot(0, this, [this, window] {
            if (window && typeSelection(window, selection_))
                actOnLine(window, selection_);
        });
    }
    return false;
}

}  // namespace karvo::host
