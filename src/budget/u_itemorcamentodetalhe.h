#pragma once

#include "budget/tcf_item_orcamento_detalhe.h"

namespace karvo {

class TF_ItemOrcamentoPesquisaEmpenho;

namespace db {
class DataSetModel;
class Query;
class UpdateSql;
}  // namespace karvo::db

// "Detalhe Item Orçamento": one budget line spread over commitments. The line is the current
// line of the caller's list (MainTable, in edit while the window is open); its items are read
// with their shares, the distributed total and the balance; an amount is checked against the
// balance and written as soon as its row is posted; commitments are added through the
// commitment search and deleted by selection; the line's type changes while it has no items.
class TF_ItemOrcamentoDetalhe : public TCF_ItemOrcamentoDetalhe {
    Q_OBJECT
public:
    explicit TF_ItemOrcamentoDetalhe(QWidget *parent = nullptr);
    ~TF_ItemOrcamentoDetalhe() override;

    // Reads the items again, keeping the current commitment.
    void AtualizaGrid();
    // The type may change only while the line has no items.
    void HabilitaControles();

    // Binds :ID_ORCAMENTO, :ID_ORCAMENTO_DETALHE (numbers) and, when asked, :TIPO (text) of QUERY
    // from the line being edited.
    void bindLine(karvo::db::Query &query, bool withType = true) const;
    // Makes COLUMN the grid's current column on the current item.
    void showColumn(int column);

    karvo::db::Query *Q_ItemOrcamento = nullptr;
    karvo::db::DataSetModel *DS_ItemOrcamento = nullptr;
    karvo::db::UpdateSql *Upd_ItemOrcamento = nullptr;
    QFrame *Panel5 = nullptr;
    QToolButton *SpeedButton4 = nullptr;  // "Inclui Empenho"
    QToolButton *SpeedButton7 = nullptr;  // "Exclui Empenho"
    QToolButton *B_Historico = nullptr;   // "&Histórico": the line's history
    TF_ItemOrcamentoPesquisaEmpenho *F_ItemOrcamentoPesquisaEmpenho = nullptr;

    // Handlers, bound by name as the framework binds them.
    void TipoRadioGroup1Click(int index);
    void Q_ItemOrcamentoAfterOpen();
    void Q_ItemOrcamentoBeforeInsert();
    bool Q_ItemOrcamentoBeforePost();
    void Q_ItemOrcamentoAfterPost();
    void SpeedButton4Click();
    void SpeedButton7Click();
    void B_HistoricoClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormActivate() override;
    void FormKeyPress(QChar &key) override;
    void retranslateUi() override;

private:
    void openItems();
    void showColumns();
    void showLine();
    void showTotals();
    void followCurrentItem();
    void saveLineFirst();
    QList<double> selectedItems() const;
    void selectItems(const QList<double> &items);
    bool postTypedAmount();

    bool unifiedChart_ = false;
    int column_ = 2;
};

}  // namespace karvo
