#include "budget/amount_fit.h"

#include "db/value_types.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace karvo::budget {

void fitNumberToCell(QStyleOptionViewItem *option, const QModelIndex &index)
{
    if (option->text.isEmpty() || !karvo::db::isNumeric(index.data(Qt::EditRole)))
        return;
    const QStyle *style = option->widget ? option->widget->style() : QApplication::style();
    // The margins the item view leaves each side of a cell's text.
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1);
    const qreal room = option->rect.width() - margins;
    const qreal width = QFontMetricsF(option->font).horizontalAdvance(option->text);
    if (room <= 0 || width <= room)
        return;
    const qreal share = qMax(kSmallestShare, room / width);
    if (option->font.pointSizeF() > 0)
        option->font.setPointSizeF(option->font.pointSizeF() * share);
    else
        option->font.setPixelSize(qMax(1, int(option->font.pixelSize() * share)));
    // A font size is not exact to the pixel: the last fraction goes if the text is still wider.
    while (QFontMetricsF(option->font).horizontalAdvance(option->text) > room
           && option->font.pointSizeF() > 1 && share > kSmallestShare)
        option->font.setPointSizeF(option->font.pointSizeF() - 0.25);
}

}  // namespace karvo::budget
