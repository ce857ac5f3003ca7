#include "budget/amount_delegate.h"

#include "controls/numedit.h"
#include "framework/messages.h"

#include <QKeyEvent>

namespace karvo::budget {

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
    connect(editor, &TNumEdit::textRefused, editor,
            [editor](const QString &message) { karvo::messages::warn(message, editor->window()); });
    return editor;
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
    if (edit && edit->hasNumber())
        model->setData(index, edit->Value(), Qt::EditRole);
}

bool AmountDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Text that is no number stays in the editor: the keys that would take it and close the
    // editor say why instead, and losing the focus is the edit's own refusal.
    auto *edit = qobject_cast<TNumEdit *>(watched);
    if (edit && !edit->hasNumber()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                karvo::messages::warn(edit->numberProblem(), edit->window());
                return true;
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
    option->palette.setColor(QPalette::Text, Qt::black);
}

}  // namespace karvo::budget
