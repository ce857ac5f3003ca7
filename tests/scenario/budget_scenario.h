#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QPointer>
#include <QString>

class QTableView;

namespace karvo {
class TF_Item_Orcamento;
}
namespace karvo::db {
class Query;
}
namespace karvo::test {
class BudgetSession;
}

// The budget item window as a user reaches it in a scenario: opened by the module's entry point
// (the host's path), the selection typed with the keyboard.
namespace karvo::scenario {

// Calls Ex_F_Item_Orcamento as a host does (not modal) and waits until the window manager has
// made the window active. Null, with a warning, when it did not.
QPointer<karvo::TF_Item_Orcamento> openItemWindow();

// Types parameter, year, month (with the arrow keys) and budget into the window's fields,
// starting from the parameter field, leaving each with Tab.
void typeSelection(karvo::TF_Item_Orcamento *window, int parameter, int year, int month, int budget);

// Closes the window with its "&Sair" key (in the test's language) and waits for it to go.
void closeItemWindow(QPointer<karvo::TF_Item_Orcamento> &window);

// Budget 10101's line LINE set to BUDGETED, type 'D', with exactly the items "code, amount";
// the other lines keep the demo's figures.
void arrangeLine(const karvo::test::BudgetSession &session, qint64 line, double budgeted,
                 const QList<QPair<int, double>> &items);

// The line's items as stored: "code:amount" by code, the amount as the number it is (1.5, not
// 1.50 or 1.500), so that a third decimal shows.
QString storedItems(const karvo::test::BudgetSession &session, qint64 line);

// The row of QUERY whose FIELD holds VALUE, or -1.
int rowOf(karvo::db::Query *query, const QString &field, double value);

// Clicks the cell of ROW, COLUMN of GRID with the test X server's mouse.
void clickCell(QTableView *grid, int row, int column);

// The process in a user's locale while it lives (NAME as "en_US.UTF-8"): the C library's, Qt's
// default and LANG; the locale before comes back afterwards. isActive says whether the locale is
// really there (compiled on the machine), not the C locale's fallback.
class UsersLocale {
public:
    explicit UsersLocale(const QByteArray &name);
    ~UsersLocale();
    UsersLocale(const UsersLocale &) = delete;
    UsersLocale &operator=(const UsersLocale &) = delete;
    bool isActive() const { return active_; }

private:
    QByteArray cBefore_;
    QByteArray langBefore_;
    QLocale qtBefore_;
    bool active_ = false;
};

}  // namespace karvo::scenario
