#pragma once

#include "templates/c_entrygrid5.h"

class QComboBox;
class QFrame;
class QLabel;
class QSpinBox;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TNumEdit;

namespace karvo::db {
class DataSetModel;
}

// The budget item window's layout over the entry grid: the selection panel (parameter, year,
// month, budget with their labels and search buttons) and the grid of budget lines with its
// columns. No behaviour. The numbered controls keep the suite's names; what each one is for
// stands beside it below, where it stands in the .cpp file's table of spots.
class TCF_Item_Orcamento : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_Item_Orcamento(QWidget *parent = nullptr);

    // Selection panel
    QFrame *Panel1 = nullptr;
    QLabel *Label2 = nullptr;            // "Parâmetro Orçamento"
    TNumEdit *NumEdit1 = nullptr;        // parameter identifier
    QToolButton *SpeedButton1 = nullptr; // search of the parameters (F3 in NumEdit1)
    QLabel *Label4 = nullptr;            // the parameter's name
    QLabel *Label1 = nullptr;            // "Ano"
    QSpinBox *SpinEdit1 = nullptr;       // year
    QLabel *Label3 = nullptr;            // "Mês"
    QComboBox *ComboBox1 = nullptr;      // month: entry position + 1
    QLabel *Label5 = nullptr;            // "Orçamento"
    TNumEdit *NumEdit2 = nullptr;        // budget identifier
    QToolButton *SpeedButton2 = nullptr; // search of the budgets (F3 in NumEdit2)
    QLabel *Label6 = nullptr;            // the budget's cost object

    // The budget lines
    QTableView *DBGrid1 = nullptr;       // one row per line, coloured by LineColourDelegate

protected:
    void retranslateUi() override;

    // The window's body under the tool bar: the selection panel, then the grid.
    QVBoxLayout *bodyLayout() const { return bodyLayout_; }

private:
    // The grid's columns, their titles in the current language.
    void showColumns();
    // The grid's current row is the list's current line, both ways.
    void followCurrentLine();
    void showLine(int row);
    // The selection panel's controls where the captions in the current font leave room.
    void placeSelection();

    QVBoxLayout *bodyLayout_ = nullptr;
};
