#pragma once

class QTableView;

// Grids whose texts show whole where the screen has room: each column as wide as its longest
// text and its title (never narrower than it was made), and the window as wide as its columns,
// as far as the screen allows. Run again once the grid's rows are read.
namespace karvo::framework {

void fitColumnsToTexts(QTableView *grid);

// Grows GRID's window so that every column shows, up to the screen's width.
void widenToColumns(QTableView *grid);

}  // namespace karvo::framework
