#pragma once

#include <QString>

#include <memory>

class QWidget;
class TF_Item_Orcamento;

// The budget item window driven as a user drives it: made as the entry point makes it, fields
// typed and left, months chosen with the keys.
namespace karvo::test {

struct ItemWindowCloser {
    void operator()(TF_Item_Orcamento *window) const;
};
using ItemWindow = std::unique_ptr<TF_Item_Orcamento, ItemWindowCloser>;

// The window as Ex_F_Item_Orcamento makes it, shown and active.
ItemWindow openItemWindow();

// Types TEXT into FIELD as a user does (the field selects its text when entered) and leaves it.
void typeAndLeave(QWidget *field, const QString &text);

void chooseMonth(TF_Item_Orcamento *window, int month);

// Parameter 1, this year, MONTH and BUDGET, typed in.
void pickBudget(TF_Item_Orcamento *window, int budget, int month = 1);

// The list's row of the budget line LINE, -1 when it does not show.
int rowOfLine(TF_Item_Orcamento *window, qint64 line);

}  // namespace karvo::test
