#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace karvo::test {
class BudgetSession;
}

// Every window of the module a user meets, opened with the demo's data as a user opens it (the
// budget item window with a budget picked, the dialogs through their buttons), each handed to
// VISIT while it is on screen, laid out and painted.
namespace karvo::appearance {

using Visit = std::function<void(QWidget *window, const QString &name)>;

// Fixtures the tour needs in SESSION's database: a history with a long description, a line with
// an amount wider than its cell, inconsistencies of this session.
void arrangeTour(const karvo::test::BudgetSession &session);

void tourWindows(const Visit &visit);

}  // namespace karvo::appearance
