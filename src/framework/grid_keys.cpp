/*
 * Makes Tab leave a grid and gives the grid an action that turns a shortcut into its header's
 * click signal.
 */
#include "framework/grid_keys.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>

namespace karvo::framework {

namespace {
constexpr auto kSortKeyAction = "GridSortKey";
}

QKeySequence sortKey() { return QKeySequence(Qt::CTRL | Qt::Key_T); }

void setUpGridKeys(QTableView *grid)
{
    grid->setTabKeyNavigation(false);
    // Form::showEvent() calls this at each new showing; a second action with the same key would
    // make the shortcut ambiguous.
    if (grid->findChild<QAction *>(QLatin1String(kSortKeyAction), Qt::FindDirectChildrenOnly))
        return;
    auto *sort = new QAction(grid);
    sort->setObjectName(QLatin1String(kSortKeyAction));
    sort->setShortcut(sortKey());
    sort->setShortcutContext(Qt::WidgetShortcut);
    grid->addAction(sort);
    QObject::connect(sort, &QAction::triggered, grid, [grid] {
        QHeaderView *titles = grid->horizontalHeader();
        const QModelIndex current = grid->currentIndex();
        // Emitting the signal skips the header's own test for clickable titles.
        if (current.isValid() && titles->sectionsClickable())
            emit titles->sectionClicked(current.column());
    });
}

}  // namespace karvo::framework
