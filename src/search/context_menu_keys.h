#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace karvo::search {

// The keys of a dialog's context menus. A menu item's key works while the focus is in the
// widget that owns the menu or in a widget inside it, and it takes the key before the focused
// control sees it; when several menus could take it, the one nearest the focused control wins.
// A key whose item is disabled does nothing. The keys are not Qt shortcuts, so two menus may
// give the same key (Enter) to different items without clashing.
class ContextMenuKeys : public QObject {
    Q_OBJECT
public:
    explicit ContextMenuKeys(QWidget *window);

    // Makes MENU the context menu of OWNER (right click) and a source of keys for it.
    void setMenu(QWidget *owner, QMenu *menu);
    // Binds KEY to ACTION; ACTION belongs to one of the menus.
    void bindKey(QAction *action, Qt::Key key);
    // Sets the item's caption with its key shown beside it.
    void setText(QAction *action, const QString &text);

    // Watches every widget of the window; call once the widgets exist.
    void watchWidgets();

    // The item that KEY would trigger with the focus in WIDGET, or nullptr.
    QAction *actionFor(QWidget *widget, Qt::Key key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    QHash<QWidget *, QPointer<QMenu>> menus_;
    QHash<QAction *, Qt::Key> keys_;
};

}  // namespace karvo::search
