/*
 * Builds the strip first and then its buttons, since each button is added to the layout that the
 * strip was given.
 */
#include "tool_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

namespace karvo::search {

QFrame *makeToolBar(QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    // The selector matches the object name set above, so the background and border do not spread
    // to the buttons inside.
    bar->setStyleSheet(QStringLiteral("#ToolBar1 { background: white; border-bottom: 1px solid #a0a0a0; }"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    return bar;
}

QToolButton *makeToolButton(QFrame *toolBar, const char *name, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(toolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(24, 24));
    button->setIcon(toolBar->style()->standardIcon(icon));
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(64);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { color: #000080; font-weight: bold; border: none; padding: 2px 6px; }"
        "QToolButton:hover { background: #e8eef8; }"
        "QToolButton:disabled { color: #a0a0a0; }"));
    // The cast is unchecked: the frame must carry a QHBoxLayout, as one from makeToolBar does.
    // Inserting at count() keeps the buttons in the order of the calls.
    auto *layout = static_cast<QHBoxLayout *>(toolBar->layout());
    layout->insertWidget(layout->count(), button);
    return button;
}

}  // namespace karvo::search
