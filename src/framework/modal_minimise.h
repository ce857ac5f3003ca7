#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace karvo::framework {

// A modal window that the user minimises takes the windows it blocks with it, and any of them
// brought back brings it back: a window left on screen that takes no input, with nothing there
// to say why, would look dead. One for each modal window, made on its first minimising.
class ModalMinimising : public QObject {
public:
    explicit ModalMinimising(QWidget *modal);

    // The modal window's state changed (minimised or brought back).
    void modalStateChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void minimiseOwners();
    void restoreOwners();
    void bringModalBack();

    QWidget *modal_;
    QList<QPointer<QWidget>> owners_;  // the windows minimised with it
    bool busy_ = false;
};

}  // namespace karvo::framework
