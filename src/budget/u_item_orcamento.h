#pragma once

#include "budget/tcf_item_orcamento.h"

class QLabel;

namespace karvo::budget {
class BudgetItemReport;
class LineColourDelegate;
}  // namespace karvo::budget

namespace karvo::db {
class Query;
}

namespace karvo {

// The budget item window "Item Orçamento", the module's main window: the user picks a budget
// parameter, a year, a month and a budget and sees the budget's lines with the amounts
// budgeted, distributed and left, each line coloured by its type and by whether its
// distribution matches its budget.
class TF_Item_Orcamento : public TCF_Item_Orcamento {
    Q_OBJECT
public:
    explicit TF_Item_Orcamento(QWidget *parent = nullptr);

    // Empties the budget: field 0, no label, the list closed.
    void LimpaOrcamento();

    // Legend of the line colours
    QFrame *Panel2 = nullptr;
    QLabel *LabelLegenda = nullptr;
    QLabel *LabelDespesa = nullptr;
    QLabel *LabelReceita = nullptr;
    QLabel *LabelInvestimento = nullptr;
    QLabel *LabelDivergentes = nullptr;

    karvo::budget::LineColourDelegate *lineColours() const { return lineColours_; }

    // "&Gráfico": the current line's year at a glance.
    QToolButton *B_Grafico = nullptr;

    // The current line's distribution report: its items and its layout, kept for the window's
    // life (the row shading goes on from one printing to the next).
    karvo::db::Query *Q_ItemOrcamento = nullptr;
    karvo::budget::BudgetItemReport *RB_Relatorio = nullptr;

    // Handlers, bound by name as the framework binds them; each runs guarded.
    void FormShow() override;
    void NumEdit1Exit();
    void NumEdit1KeyDown(int &key);
    void SpeedButton1Click();
    void SpinEdit1Change();
    void ComboBox1Change();
    void ComboBox1KeyPress(QChar &key);
    void NumEdit2Exit();
    void NumEdit2KeyDown(int &key);
    void SpeedButton2Click();
    void B_LocalizaClick() override;
    void B_AlteraClick() override;
    void B_NovoClick();
    void B_PrintClick() override;
    void B_GraficoClick();
    void MainTableAfterOpen() override;
    // No budget is chosen yet at show: the list starts closed, without a trip to the server.
    bool ListOpensOnShow() const override { return false; }

protected:
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeList();
    void showBudgetLabel();
    void readListTotalsLater();
    void readListTotals();

    // The list's first page came without its totals; they follow once it is painted.
    bool listTotalsPending_ = false;
    bool listTotalsScheduled_ = false;
    bool listTotalsWanted_ = false;  // while they are read: the first page sums the budget

    karvo::budget::LineColourDelegate *lineColours_ = nullptr;
    QString budgetLabel_;  // as read, its caption in Portuguese
};

// The window created last by Ex_F_Item_Orcamento.
extern TF_Item_Orcamento *F_Item_Orcamento;

}  // namespace karvo
