#pragma once

#include <QPointer>
#include <QString>

namespace karvo {
class TF_Item_Orcamento;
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

// Closes the window with its "&Sair" key and waits for it to go.
void closeItemWindow(QPointer<karvo::TF_Item_Orcamento> &window);

}  // namespace karvo::scenario
