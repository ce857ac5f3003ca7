#include "budget/line_colour_delegate.h"

#include "budget/amount_fit.h"
#include "budget/line_colour.h"

#include "db/dataset_model.h"
#include "db/query.h"

#include <QPainter>
#include <QTableView>

namespace karvo::budget {

LineColourDelegate::LineColourDelegate(QTableView *grid) : QStyledItemDelegate(grid), grid_(grid) {}

QColor LineColourDelegate::textColour(const QModelIndex &index) const
{
    const auto *model = qobject_cast<const db::DataSetModel *>(index.model());
    if (!model || !model->query() || !model->query()->isOpen())
        return {};
    const db::Query *list = model->query();
    const int tipo = list->fieldIndex(QStringLiteral("TIPO"));
    const int saldo = list->fieldIndex(QStringLiteral("SALDO"));
    if (tipo < 0 || saldo < 0)
        return {};
    const bool focusedCell = grid_->hasFocus() && grid_->currentIndex() == index;
    // The colour under the text: the column's own, or the grid's.
    karvo::budget::CellBackdrop backdrop;
    const QVariant background = index.data(Qt::BackgroundRole);
    backdrop.background = background.canConvert<QBrush>() ? background.value<QBrush>().color()
                                                          : grid_->palette().color(QPalette::Active, QPalette::Base);
    backdrop.highlightedText = grid_->palette().color(QPalette::Active, QPalette::HighlightedText);
    const std::optional<QColor> colour = lineColour(focusedCell, list->value(index.row(), tipo).toString(),
                                                    list->value(index.row(), saldo).toDouble(), backdrop);
    return colour.value_or(QColor());
}

void LineColourDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    // Without the focus the grid shows no current cell, as the suite's grids do: the view has
    // already laid the selection colour under the cell, so the cell's own background goes back.
    if (!grid_->hasFocus() && (option.state & QStyle::State_Selected)) {
        cell.state &= ~QStyle::State_Selected;
        const QVariant background = index.data(Qt::BackgroundRole);
        painter->fillRect(option.rect, background.canConvert<QBrush>() ? background.value<QBrush>()
                                                                        : option.palette.brush(QPalette::Base));
    }
    QStyledItemDelegate::paint(painter, cell, index);
}

// After the base, which takes the column's own text colour: the line's colour goes over it.
void LineColourDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    fitNumberToCell(option, index);
    const QColor colour = textColour(index);
    if (colour.isValid()) {
        option->palette.setColor(QPalette::Text, colour);
        option->palette.setColor(QPalette::HighlightedText, colour);
    }
}

}  // namespace karvo::budget
