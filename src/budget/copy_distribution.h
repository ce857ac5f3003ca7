#pragma once

#include <QCoreApplication>

class TF_Item_Orcamento;

namespace karvo::budget {

// "&Copiar" of the budget item window: asks for the destination period, refuses one that
// already holds budgets, and has the database copy the distribution of the budget on screen
// there. Whatever happens, the window reads its list again and stays on the line it was on.
class DistributionCopy {
    Q_DECLARE_TR_FUNCTIONS(DistributionCopy)
public:
    static void run(TF_Item_Orcamento &window);

    static QString periodTakenMessage(const QString &year, const QString &monthName);
    static QString doneMessage();
};

}  // namespace karvo::budget
