#include "framework/form.h"

#include "controls/numedit.h"
#include "framework/grid_keys.h"
#include "framework/messages.h"
#include "framework/modal_minimise.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableView>
#include <QTextEdit>

namespace karvo {

Form::Form(QWidget *parent) : QDialog(parent) {}

Form::~Form()
{
    if (keyPreview_)
        qApp->removeEventFilter(this);
}

void Form::created()
{
    if (created_)
        return;
    created_ = true;
    guarded([this] { FormCreate(); });
    // Text that a numeric edit refuses is explained in a box over this window.
    for (TNumEdit *edit : findChildren<TNumEdit *>())
        connect(edit, &TNumEdit::textRefused, this, [this](const QString &message) { messages::warn(message, this); });
}

void Form::setCancelButton(QAbstractButton *button) { cancelButton_ = button; }

void Form::release()
{
    if (!destroyed_) {
        destroyed_ = true;
        guarded([this] { FormDestroy(); });
    }
    deleteLater();
}

void Form::destroyOnce()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    guarded([this] { FormDestroy(); });
}

int Form::designWidth(int pixels) const
{
    constexpr int originalAverageCharWidth = 5;
    return pixels * qMax(originalAverageCharWidth, fontMetrics().averageCharWidth()) / originalAverageCharWidth;
}

void Form::setKeyPreview(bool on)
{
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void Form::showEvent(QShowEvent *event)
{
    // A window restored from the task bar gets a spontaneous show event: it is the same
    // showing, so FormShow does not run again.
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    created();
    for (QTableView *grid : findChildren<QTableView *>())
        karvo::framework::setUpGridKeys(grid);
    if (!centred_) {
        centred_ = true;
        if (QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
    guarded([this] { FormShow(); });
}

void Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    if (event->type() == QEvent::WindowStateChange && (minimising_ || (isMinimized() && isModal()))) {
        if (!minimising_)
            minimising_ = new karvo::framework::ModalMinimising(this);
        minimising_->modalStateChanged();
    }
    QDialog::changeEvent(event);
}

// Keys no control took (and, without key preview, every key typed into the window itself).
void Form::keyPressEvent(QKeyEvent *event)
{
    if (!keyPreview_ && !event->text().isEmpty()) {
        QChar key = event->text().at(0);
        guarded([&] { FormKeyPress(key); });
        if (key.isNull()) {
            event->accept();
            return;
        }
    }
    // Esc belongs to the window's menu (Sair1) or its cancel button, not to the dialog's own
    // reject.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancelButton_ && cancelButton_->isVisible() && cancelButton_->isEnabled()) {
            event->accept();
            cancelButton_->click();
            return;
        }
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (keyPreview_ && event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()
        && static_cast<QWidget *>(watched)->window() == this) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (!keyEvent->text().isEmpty()) {
            QChar key = keyEvent->text().at(0);
            guarded([&] { FormKeyPress(key); });
            if (key.isNull())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool Form::enterRule(bool memoKeepsEnter)
{
    QWidget *focus = QApplication::focusWidget();
    // A numeric edit holding text that is no number (a refused paste) keeps the focus and the
    // text, and says why; the grid's cell editor does not move on with it.
    if (auto *edit = qobject_cast<TNumEdit *>(focus); edit && !edit->hasNumber()) {
        messages::warn(edit->numberProblem(), this);
        return true;
    }
    // A cell editor counts as its grid.
    QAbstractItemView *grid = nullptr;
    for (QWidget *w = focus; w && w != this && !grid; w = w->parentWidget())
        grid = qobject_cast<QTableView *>(w);
    if (grid && grid->model()) {
        const int columns = grid->model()->columnCount();
        if (columns > 0) {
            const QModelIndex current = grid->currentIndex();
            const int column = current.isValid() && current.column() < columns - 1 ? current.column() + 1 : 0;
            const int row = current.isValid() ? current.row() : 0;
            if (row < grid->model()->rowCount())
                grid->setCurrentIndex(grid->model()->index(row, column));
        }
        return false;
    }
    if (memoKeepsEnter && (qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QTextEdit *>(focus)))
        return false;
    focusNextChild();
    return true;
}

}  // namespace karvo
