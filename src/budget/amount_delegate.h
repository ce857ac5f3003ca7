#pragma once

#include <QStyledItemDelegate>

namespace karvo::budget {

// The editable amount column: bold black text a little larger than the grid's, and a numeric
// edit with two decimals as its editor, so that typing follows the numeric edit's rules ("," or
// "." typed is the decimal separator, no third decimal) and text that comes in whole is read by
// the one number rule ("1.234,56" in Brazil). Text that is not a number gets a message and stays
// in the editor: Enter, Tab, the arrow keys, a click on another cell or a title, and a window's
// own commit of the editor do not take it, so nothing typed is lost.
class AmountDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kDecimals = 2;  // the amount columns keep cents

    // Whether EDITOR (an amount editor of a grid) holds text that is no number and so must stay
    // open: then it has the focus again and the user has been told why.
    static bool keepsRefusedText(QWidget *editor);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace karvo::budget
