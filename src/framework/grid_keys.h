#pragma once

#include <QKeySequence>

class QTableView;

namespace karvo::framework {

// What the keyboard does in the module's grids, beyond the view's own arrows and Enter: Tab and
// Shift+Tab go on to the next control (out of the grid), and sortKey() sorts by the current
// column as a click on its title does (whatever the window does with that click). Safe to call
// again on the same grid.
void setUpGridKeys(QTableView *grid);

QKeySequence sortKey();

}  // namespace karvo::framework
