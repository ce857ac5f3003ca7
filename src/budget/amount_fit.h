#pragma once

class QModelIndex;
class QStyleOptionViewItem;

namespace karvo::budget {

// A number is never cut short in a grid: one wider than its cell (a sum at the amount columns'
// limit) is drawn in a smaller font, down to kSmallestShare of the cell's, so that every digit
// shows. Other texts are left as they are (cut with an ellipsis). For a delegate's
// initStyleOption, after the base has set the text and the font.
inline constexpr double kSmallestShare = 0.6;
void fitNumberToCell(QStyleOptionViewItem *option, const QModelIndex &index);

}  // namespace karvo::budget
