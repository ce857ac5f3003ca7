#pragma once

#include <QStyledItemDelegate>

namespace karvo::budget {

// The editable amount column: bold black text a little larger than the grid's, and an editor
// that takes the number as the user writes it in their locale ("1.234,56" in Brazil). Text
// that is not a number cannot leave the editor, so nothing typed is lost.
class AmountDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // TEXT as a number in LOCALE (group separators allowed); nullopt-like: OK false when not one.
    static double parse(const QString &text, const QLocale &locale, bool *ok);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

}  // namespace karvo::budget
