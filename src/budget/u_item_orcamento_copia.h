#pragma once

#include "framework/c_form5.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace karvo {

class TNumEdit;

// "Item Orçamento - Copiar": asks for the year and month a budget distribution is copied to.
// Proposes the current year and the next month, and closes with OK only when a year from 1900
// on and one of the twelve months are given; "&Cancelar" (or Esc) closes it with Cancel. An
// optional percentage (100 at first, never below 0) scales the copied amounts.
class TF_Item_Orcamento_Copia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Item_Orcamento_Copia(QWidget *parent = nullptr);

    QToolButton *b_Copiar = nullptr;
    QLabel *lblCaption = nullptr;
    QLabel *lblAno = nullptr;
    QSpinBox *spinAno = nullptr;
    QLabel *lblMes = nullptr;
    QComboBox *comboMes = nullptr;
    QLabel *lblPercentual = nullptr;
    TNumEdit *numPercentual = nullptr;
    QLabel *lblPorCento = nullptr;

    // After OK: the year as the statements take it, the month number (1 to 12) and its name.
    QString anoDestino() const;
    int mesDestino() const;
    QString nomeMesDestino() const;
    double percentualDestino() const;

    void FormShow() override;
    void b_CopiarClick();

protected:
    void retranslateUi() override;

private:
    // Captions end just before their fields, however wide the font draws them.
    void placeCaptions();
};

// The dialog while a copy asks for its period.
extern TF_Item_Orcamento_Copia *F_Item_Orcamento_Copia;

}  // namespace karvo
