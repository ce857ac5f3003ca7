#include "budget/line_colour_delegate.h"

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
    const std::optional<QColor> colour = lineColour(focusedCell, list->value(index.row(), tipo).toString(),
                                                    list->value(index.row(), saldo).toDouble());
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
    const QColor colour = textColour(index);
    if (colour.isValid()) {
        cell.palette.setColor(QPalette::Text, colour);
        cell.palette.setColor(QPalette::HighlightedText, colour);
    }
    QStyledItemDelegate::paint(painter, cell, index);
}

}  // namespace karvo::budget
