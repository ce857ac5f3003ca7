#include "search/context_menu_keys.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace karvo::search {

namespace {

QString keyName(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("Enter");
    case Qt::Key_Escape:
        return QStringLiteral("Esc");
    default:
        return QKeySequence(key).toString(QKeySequence::NativeText);
    }
}

}  // namespace

ContextMenuKeys::ContextMenuKeys(QWidget *window) : QObject(window), window_(window) {}

void ContextMenuKeys::setMenu(QWidget *owner, QMenu *menu)
{
    menus_.insert(owner, menu);
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(owner, &QWidget::customContextMenuRequested, menu, [owner, menu](const QPoint &pos) {
        // A scroll area reports the position in its viewport.
        const auto *area = qobject_cast<QAbstractScrollArea *>(owner);
        const QWidget *origin = area ? area->viewport() : owner;
        menu->popup(origin->mapToGlobal(pos));
    });
}

void ContextMenuKeys::bindKey(QAction *action, Qt::Key key)
{
    keys_.insert(action, key);
}

void ContextMenuKeys::setText(QAction *action, const QString &text)
{
    const auto key = keys_.constFind(action);
    action->setText(key == keys_.constEnd() ? text : text + u'\t' + keyName(*key));
}

void ContextMenuKeys::watchWidgets()
{
    window_->installEventFilter(this);
    const auto children = window_->findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(this);
}

QAction *ContextMenuKeys::actionFor(QWidget *widget, Qt::Key key) const
{
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (const auto menu = menus_.value(w)) {
            const auto actions = menu->actions();
            for (QAction *action : actions)
                if (keys_.value(action, Qt::Key_unknown) == key)
                    return action;
        }
        if (w == window_)
            break;
    }
    return nullptr;
}

bool ContextMenuKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // A combo box's open list is a window of its own: its keys stay its own.
    if (!widget || widget->window() != window_)
        return false;
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (keyEvent->modifiers() & ~Qt::KeypadModifier)
        return false;
    QAction *action = actionFor(widget, static_cast<Qt::Key>(keyEvent->key()));
    if (!action)
        return false;
    if (action->isEnabled())
        action->trigger();
    return true;
}

}  // namespace karvo::search
