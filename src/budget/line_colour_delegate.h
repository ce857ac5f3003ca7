#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace karvo::budget {

// Draws each cell of the budget list with its line's colour (line_colour.h): the line's type
// and balance are read from the list's TIPO and SALDO, whichever columns the grid shows. The
// current cell is highlighted only while the grid has the focus.
class LineColourDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LineColourDelegate(QTableView *grid);

    // The text colour the cell at INDEX gets now; invalid when it keeps the grid's own.
    QColor textColour(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QTableView *grid_;
};

}  // namespace karvo::budget
