#pragma once

#include "framework/c_form5.h"

#include <QFrame>
#include <QVBoxLayout>

class QLabel;
class QTableView;
class QToolButton;

namespace karvo::db {
class DataSetModel;
class Query;
}  // namespace karvo::db

namespace karvo::errors {
class InconsistencyReport;
}

namespace karvo {

// The list of accounting inconsistencies that a failed on-line posting recorded: a grid with a
// count in its footer, and their printed report with the company and the period in its header.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Opens the list at once; a failure of its statement ends the making of the window.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QString sEmpresaContabil;  // company of the report header
    QString sPeriodoContabil;  // period of the report header

    QWidget *ToolButton1 = nullptr;       // divider between the strip's buttons
    QToolButton *B_Imprime = nullptr;
    karvo::db::Query *Q_Inconsistencia = nullptr;
    karvo::db::DataSetModel *DS_Inconsistencia = nullptr;
    QTableView *cxGrid1 = nullptr;
    QLabel *cxGrid1Footer = nullptr;  // the count under the company column
    karvo::errors::InconsistencyReport *Relatorio = nullptr;  // its data pipeline is the list

    void B_ImprimeClick();
    void RelatorioBeforePrint();

protected:
    void FormCreate() override;
    void FormShow() override;
    void retranslateUi() override;

private:
    void placeFooter();
};

// The window while the error dialog shows it.
extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;

}  // namespace karvo
