#include "framework/modal_minimise.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace karvo::framework {

namespace {

void setMinimised(QWidget *window, bool minimised)
{
    const Qt::WindowStates state = window->windowState();
    window->setWindowState(minimised ? state | Qt::WindowMinimized : state & ~Qt::WindowMinimized);
}

}  // namespace

ModalMinimising::ModalMinimising(QWidget *modal) : QObject(modal), modal_(modal)
{
    modal_->installEventFilter(this);
}

void ModalMinimising::modalStateChanged()
{
    if (busy_)
        return;
    busy_ = true;
    if (modal_->isMinimized() && modal_->isVisible() && modal_->windowModality() != Qt::NonModal)
        minimiseOwners();
    else if (!modal_->isMinimized())
        restoreOwners();
    busy_ = false;
}

// The window's owners up the chain of parents, those on screen.
void ModalMinimising::minimiseOwners()
{
    for (QWidget *owner = modal_->parentWidget() ? modal_->parentWidget()->window() : nullptr; owner;
         owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr) {
        if (!owner->isVisible() || owner->isMinimized() || owners_.contains(owner))
            continue;
        owners_ << owner;
        owner->installEventFilter(this);
        setMinimised(owner, true);
    }
}

void ModalMinimising::restoreOwners()
{
    const QList<QPointer<QWidget>> owners = std::exchange(owners_, {});
    for (const QPointer<QWidget> &owner : owners) {
        if (!owner)
            continue;
        owner->removeEventFilter(this);
        if (owner->isMinimized())
            setMinimised(owner, false);
    }
    if (modal_->isVisible()) {
        modal_->raise();
        modal_->activateWindow();
    }
}

void ModalMinimising::bringModalBack()
{
    busy_ = true;
    setMinimised(modal_, false);
    busy_ = false;
    restoreOwners();
}

bool ModalMinimising::eventFilter(QObject *watched, QEvent *event)
{
    if (busy_)
        return false;
    if (watched == modal_) {
        // Closed while minimised: its owners come back without it.
        if (event->type() == QEvent::Hide && !owners_.isEmpty() && !modal_->isMinimized())
            restoreOwners();
        return false;
    }
    auto *owner = qobject_cast<QWidget *>(watched);
    if (!owner || !modal_->isMinimized())
        return false;
    // An owner brought back (from the task bar, or Alt+Tab) brings the modal window back. Its
    // activation alone does not: the window manager activates it as the modal window goes.
    if (event->type() == QEvent::WindowStateChange && !owner->isMinimized())
        bringModalBack();
    return false;
}

}  // namespace karvo::framework
