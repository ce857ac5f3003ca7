#include "budget/amount_delegate.h"

#include "budget/amount_fit.h"

#include "framework/colour_rules.h"

#include "controls/numedit.h"
#include "framework/messages.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>

namespace karvo::budget {

namespace {

// The cell the editor was placed on, and the room a line edit leaves around its text.
constexpr const char *kCellProperty = "karvo_amount_cell";
constexpr int kTextRoom = 10;


// A press on another cell (or on a title) of the grid moves its current cell, and the grid then
// closes the editor, text and all. While the editor holds text that is no number the grid's
// mouse buttons are kept from it; the editor keeps the focus and says why. Lives as long as the
// editor, as a child of it.
class RefusedTextGuard : public QObject {
public:
    RefusedTextGuard(TNumEdit *editor, QWidget *viewport) : QObject(editor), editor_(editor)
    {
        viewport->installEventFilter(this);
        if (auto *grid = qobject_cast<QAbstractItemView *>(viewport->parentWidget())) {
            for (auto *header : grid->findChildren<QHeaderView *>(Qt::FindDirectChildrenOnly))
                header->viewport()->installEventFilter(this);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            break;
        case QEvent::MouseMove:
            if (static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
                break;
            return false;
        default:
            return false;
        }
        if (!editor_ || !editor_->isVisible() || editor_->hasNumber())
            return QObject::eventFilter(watched, event);
        // A press moved the focus to the grid first, and the editor, taking it back, has said
        // why; only when it did not have the focus does it say so here.
        if (event->type() == QEvent::MouseButtonPress && !editor_->hasFocus())
            AmountDelegate::keepsRefusedText(editor_);
        return true;
    }

private:
    QPointer<TNumEdit> editor_;
};

// An amount longer than its cell (a large one, or a refused text kept for the user to put right)
// shows whole: the editor grows leftwards from the cell's right edge, as far as the grid goes.
void growToText(TNumEdit *editor)
{
    const QRect cell = editor->property(kCellProperty).toRect();
    if (!cell.isValid())
        return;
    // As far as the grid's left edge: the box takes no text wider than that.
    editor->setGrowthLimit(cell.right() + 1);
    const int needed = editor->fontMetrics().horizontalAdvance(editor->text()) + kTextRoom;
    const int left = qMax(0, cell.right() + 1 - qMax(needed, cell.width()));
    editor->setGeometry(QRect(QPoint(left, cell.top()), cell.bottomRight()));
}

}  // namespace

bool AmountDelegate::keepsRefusedText(QWidget *editor)
{
    auto *edit = qobject_cast<TNumEdit *>(editor);
    if (!edit || edit->hasNumber())
        return false;
    if (!edit->hasFocus())
        edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    karvo::messages::warn(edit->numberProblem(), edit->window());
    return true;
}

QWidget *AmountDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    auto *editor = new TNumEdit(parent);
    editor->setObjectName(QStringLiteral("AmountEditor"));
    editor->setFrame(false);
    editor->setDecimals(kDecimals);
    QFont font = editor->font();
    font.setBold(true);
    editor->setFont(font);
    connect(editor, &QLineEdit::textChanged, editor, [editor] { growToText(editor); });
    connect(editor, &TNumEdit::textRefused, editor,
            [editor](const QString &message) { karvo::messages::warn(message, editor->window()); });
    new RefusedTextGuard(editor, parent);
    return editor;
}

void AmountDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    editor->setProperty(kCellProperty, editor->geometry());
    if (auto *edit = qobject_cast<TNumEdit *>(editor))
        growToText(edit);
}

void AmountDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<TNumEdit *>(editor);
    if (!edit)
        return;
    const QVariant value = index.data(Qt::EditRole);
    edit->setValue(value.isNull() ? 0 : value.toDouble());
    edit->selectAll();
}

void AmountDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = qobject_cast<TNumEdit *>(editor);
    if (edit && edit->hasNumber()) {
        // The amount as typed, to the cent; the double only for what has no exact amount.
        const auto amount = edit->amount();
        model->setData(index, amount ? amount->toVariant() : QVariant(edit->Value()), Qt::EditRole);
    }
}

bool AmountDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Text that is no number stays in the editor: the keys that would take it, or move to another
    // row and so close the editor, say why instead, and losing the focus is the edit's own refusal.
    auto *edit = qobject_cast<TNumEdit *>(watched);
    if (edit && !edit->hasNumber()) {
        // Esc drops the text and the edit: the editor's key, before it is the window's "Sair"
        // (which would only say why again).
        if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                edit->dropRefusedText();
                emit closeEditor(edit, QAbstractItemDelegate::RevertModelCache);
            }
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                return keepsRefusedText(edit);
            default:
                break;
            }
        } else if (event->type() == QEvent::FocusOut) {
            return false;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void AmountDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->font.setBold(true);
    option->font.setPointSizeF(option->font.pointSizeF() + 1);
    fitNumberToCell(option, index);
    // The amount's text goes with the column's tint.
    const QVariant tint = index.data(Qt::BackgroundRole);
    option->palette.setColor(QPalette::Text, tint.canConvert<QBrush>() ? karvo::framework::textFor(tint.value<QBrush>().color())
                                                                       : option->palette.color(QPalette::Text));
}

}  // namespace karvo::budget
