#pragma once

#include "framework/c_form5.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;

namespace karvo {

namespace db {
class DataSetModel;
class Query;
}  // namespace db

// "Histórico da Distribuição": what was done to one budget line's distribution items, newest
// first, as the database recorded it (when, the login and the role it acted as, the operation,
// the commitment, the amount before and after). The period and the login narrow it down; every
// change of a filter reads it again.
class TF_ItemOrcamentoHistorico : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ItemOrcamentoHistorico(QWidget *parent = nullptr);

    // Shows the history of line LINE; CAPTION names it in the window.
    void Mostra(double line, const QString &caption);

    QLabel *LabelLinha = nullptr;
    QCheckBox *ChkPeriodo = nullptr;
    QDateEdit *DataInicial = nullptr;
    QLabel *LabelAte = nullptr;
    QDateEdit *DataFinal = nullptr;
    QLabel *LabelUsuario = nullptr;
    QComboBox *ComboUsuario = nullptr;  // entry 0: every login
    QTableView *DBGrid1 = nullptr;
    karvo::db::Query *Q_Historico = nullptr;
    karvo::db::DataSetModel *DS_Historico = nullptr;

    // Reads the history again with the filters as they stand.
    void AtualizaGrid();

protected:
    void retranslateUi() override;

private:
    void showColumns();
    void readUsers();

    double line_ = 0;
    bool reading_ = false;
};

}  // namespace karvo
