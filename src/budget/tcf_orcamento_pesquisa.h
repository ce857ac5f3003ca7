#pragma once

#include "framework/c_form5.h"

class QTableView;

namespace karvo::db {
class DataSetModel;
class Query;
}  // namespace karvo::db

namespace karvo {

// The budget family's multi-select search window over the single form: "Seleciona &Todos" and
// "&OK" on the tool bar and in the menu, a read-only grid over the list Q_Pesquisa whose title
// clicks sort it. A derived window gives the list its statement and the buttons their work.
class TCF_OrcamentoPesquisa : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_OrcamentoPesquisa(QWidget *parent = nullptr);

    QToolButton *SpeedButton1 = nullptr;  // "Seleciona &Todos"
    QToolButton *SpeedButton2 = nullptr;  // "&OK"
    QAction *SelecionaTodos1 = nullptr;
    QAction *OK1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    karvo::db::Query *Q_Pesquisa = nullptr;
    karvo::db::DataSetModel *DS_Pesquisa = nullptr;

protected:
    virtual void SpeedButton1Click() {}
    virtual void SpeedButton2Click() {}
    virtual void SelecionaTodos1Click();
    virtual void OK1Click();
    // Sorts the list by the clicked column (marker rewrite).
    virtual void CliqueTitulo(QTableView *grid, int column);
    void retranslateUi() override;
};

}  // namespace karvo
