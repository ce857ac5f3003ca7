#include "framework/grid_fit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>

namespace karvo::framework {

namespace {

// What column COLUMN needs for its texts and its title.
int neededWidth(const QTableView *grid, int column)
{
    const QAbstractItemView *view = grid;  // the table's own hint, public through its base
    return qMax(view->sizeHintForColumn(column), grid->horizontalHeader()->sectionSizeHint(column));
}

// A column that takes the room left over: its width follows the window's.
bool stretches(const QTableView *grid, int column)
{
    const QHeaderView *header = grid->horizontalHeader();
    if (header->sectionResizeMode(column) == QHeaderView::Stretch)
        return true;
    if (!header->stretchLastSection())
        return false;
    for (int later = column + 1; later < header->count(); ++later)
        if (!grid->isColumnHidden(later))
            return false;
    return true;
}

// Widens the grid's window once the grid has shown and been laid out, then goes.
class WidenOnShow : public QObject {
public:
    explicit WidenOnShow(QTableView *grid) : QObject(grid), grid_(grid) { setObjectName(kName); }
    static constexpr const char *kName = "karvo_widen_on_show";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == grid_ && event->type() == QEvent::Show) {
            QTimer::singleShot(0, grid_, [grid = grid_] { widenToColumns(grid); });
            deleteLater();
        }
        return false;
    }

private:
    QTableView *grid_;
};

}  // namespace

void fitColumnsToTexts(QTableView *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (grid->isColumnHidden(column) || stretches(grid, column))
            continue;
        const int needed = neededWidth(grid, column);
        if (needed > grid->columnWidth(column))
            grid->setColumnWidth(column, needed);
    }
    widenToColumns(grid);
}

void widenToColumns(QTableView *grid)
{
    // A grid not on screen has not been given its width yet: measured once it shows.
    if (!grid->isVisible()) {
        if (!grid->findChild<QObject *>(QString::fromLatin1(WidenOnShow::kName), Qt::FindDirectChildrenOnly))
            grid->installEventFilter(new WidenOnShow(grid));
        return;
    }
    const QHeaderView *header = grid->horizontalHeader();
    int columns = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        columns += stretches(grid, column) ? neededWidth(grid, column) : grid->columnWidth(column);
    }
    const int chrome = (grid->verticalHeader()->isVisible() ? grid->verticalHeader()->sizeHint().width() : 0)
                       + 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) + 2;
    QWidget *window = grid->window();
    const int missing = columns + chrome - grid->width();
    if (missing <= 0)
        return;
    const QScreen *screen = window->screen();
    const int widest = screen ? screen->availableGeometry().width() : window->width() + missing;
    if (window->width() < widest)
        window->resize(qMin(window->width() + missing, widest), window->height());
}

}  // namespace karvo::framework
