#pragma once

#include <QStyle>

class QFrame;
class QToolButton;
class QWidget;

namespace karvo::search {

// The white tool bar strip of the search dialogs and its flat buttons: bold navy caption under
// the icon, greyed when disabled. The buttons take no focus, as speed buttons do.
QFrame *makeToolBar(QWidget *parent);
QToolButton *makeToolButton(QFrame *toolBar, const char *name, QStyle::StandardPixmap icon);

}  // namespace karvo::search
