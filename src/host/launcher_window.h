#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace karvo::host {

// The host's small window in non-modal mode: opens the budget item window as often as asked.
class LauncherWindow : public QWidget {
    Q_OBJECT
public:
    explicit LauncherWindow(std::function<void()> openBudgetItems, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *label_;
    QPushButton *open_;
};

}  // namespace karvo::host
