#pragma once

#include "templates/c_detailgrid5.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QRadioButton;
class QTableView;
class QToolButton;
class QHBoxLayout;

namespace karvo {

// The distribution detail's layout over the detail grid template: the header with the budget,
// the line's cost object and its type, the items grid with room for its side buttons at the
// right, and the totals panel. No behaviour.
class TCF_ItemOrcamentoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_ItemOrcamentoDetalhe(QWidget *parent = nullptr);

    // Header
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;            // "Orçamento"
    QLabel *DBText1 = nullptr;           // the line's budget
    QLabel *Label2 = nullptr;            // "Objeto de Custo"
    QLabel *DBText2 = nullptr;           // the line's cost object name
    QWidget *TipoRadioGroup1 = nullptr;  // the line's type: "D", "R", "I"
    QButtonGroup *TipoButtons = nullptr; // ids: the types' positions (budget/line_type.h)
    QRadioButton *TipoDespesa = nullptr;
    QRadioButton *TipoReceita = nullptr;
    QRadioButton *TipoInvestimento = nullptr;

    // Items
    QTableView *DBGrid1 = nullptr;

    // Totals
    QFrame *Panel4 = nullptr;
    QLabel *Label8 = nullptr;  // "Orçado:"
    QLabel *DBText5 = nullptr; // distributed total
    QLabel *Label3 = nullptr;  // "Saldo:"
    QLabel *DBText3 = nullptr; // balance

protected:
    void retranslateUi() override;
    // The row beside the grid where a derived window puts its buttons.
    QHBoxLayout *gridRow() const { return gridRow_; }

private:
    QHBoxLayout *gridRow_ = nullptr;
};

}  // namespace karvo
