#pragma once

#include "budget/tcf_orcamento_pesquisa.h"

namespace karvo {

class TF_ItemOrcamentoDetalhe;

// "Pesquisa": the commitments a budget line may still take (active, usable in budgets, of the
// line's type, not on the line yet). The chosen ones become items of amount 0 of the line that
// the distribution detail owning this window edits; the detail is then read again.
class TF_ItemOrcamentoPesquisaEmpenho : public TCF_OrcamentoPesquisa {
    Q_OBJECT
public:
    // DETAIL owns the window and lends it its line.
    explicit TF_ItemOrcamentoPesquisaEmpenho(TF_ItemOrcamentoDetalhe *detail);

    void SpeedButton1Click() override;
    void SpeedButton2Click() override;

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    void showColumns();

    TF_ItemOrcamentoDetalhe *detail_;
};

}  // namespace karvo
