#include "errors/u_processar_contabilizacao_inconsistencia.h"

#include "errors/inconsistency_report.h"

#include "db/dataset_model.h"
#include "session/date_format.h"
#include "db/query.h"
#include "export/export_command.h"
#include "framework/grid_fit.h"
#include "session/u_karvo.h"
#include "statements/error_statements.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace karvo {

TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

using karvo::db::GridColumn;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    ToolButton1 = strip().addDivider(QStringLiteral("ToolButton1"), 8);
    B_Imprime = strip().addButton(QStringLiteral("B_Imprime"), QStringLiteral("document-print"));

    Q_Inconsistencia = new karvo::db::Query(QStringLiteral("Data_Base"), this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setSqlLines(karvo::errors::inconsistencyListStatement());
    DS_Inconsistencia = new karvo::db::DataSetModel(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    auto gridColumn = [](const char *field, int width, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
        GridColumn column;
        column.field = QString::fromLatin1(field);
        column.width = width;
        column.alignment = alignment;
        return column;
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    DS_Inconsistencia->setColumns({gridColumn("CODIGO_EMPRESA", 76, right), gridColumn("DATA", 74),
                                   gridColumn("CHAVE", 69, right), gridColumn("ESPECIE", 126),
                                   gridColumn("DOCUMENTO", 146), gridColumn("DESCRICAO", 400)});

    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    cxGrid1 = new QTableView(body);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(DS_Inconsistencia);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setAlternatingRowColors(true);
    cxGrid1->verticalHeader()->setDefaultSectionSize(cxGrid1->fontMetrics().height() + 6);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    // The description takes the rest of the width.
    for (int i = 0; i < DS_Inconsistencia->columns().size() - 1; ++i)
        cxGrid1->setColumnWidth(i, designWidth(DS_Inconsistencia->columns().at(i).width));
    column->addWidget(cxGrid1, 1);

    auto *footer = new QFrame(body);
    footer->setObjectName(QStringLiteral("cxGrid1FooterPanel"));
    footer->setFrameShape(QFrame::StyledPanel);
    footer->setFixedHeight(cxGrid1->fontMetrics().height() + 8);
    cxGrid1Footer = new QLabel(footer);
    cxGrid1Footer->setObjectName(QStringLiteral("cxGrid1Footer"));
    cxGrid1Footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(footer);
    setBody(body);

    connect(Q_Inconsistencia, &karvo::db::Query::dataChanged, this, [this] { placeFooter(); });
    connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeFooter(); });
    connect(cxGrid1->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { placeFooter(); });

    PopupMenu3->addSeparator();
    new karvo::sheet::ExportCommand(cxGrid1, PopupMenu3);

    Relatorio = new karvo::errors::InconsistencyReport(Q_Inconsistencia, this);
    Relatorio->Relatorio.beforePrint = [this] { RelatorioBeforePrint(); };
    bind(B_Imprime, &QToolButton::clicked, [this] { B_ImprimeClick(); });

    retranslateUi();
    Q_Inconsistencia->open();
    karvo::framework::fitColumnsToTexts(cxGrid1);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    if (F_ProcessarContabilizacaoInconsistencia == this)
        F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    const QStringList titles{tr("Empresa"), tr("Data"), tr("Chave"), tr("Espécie"), tr("Documento"), tr("Descrição")};
    QList<GridColumn> columns = DS_Inconsistencia->columns();
    for (int i = 0; i < columns.size(); ++i)
        columns[i].title = titles.value(i);
    DS_Inconsistencia->setColumns(columns);
    placeFooter();
}

// The footer's count of companies stands under the company column, as "Total:<count>".
void TF_ProcessarContabilizacaoInconsistencia::placeFooter()
{
    if (!cxGrid1Footer)
        return;
    int companies = 0;
    if (Q_Inconsistencia->isOpen()) {
        const int field = Q_Inconsistencia->fieldIndex(QStringLiteral("CODIGO_EMPRESA"));
        for (int row = 0; row < Q_Inconsistencia->recordCountReadingAll(); ++row)
            companies += !Q_Inconsistencia->value(row, field).isNull();
    }
    cxGrid1Footer->setText(tr("Total:") + QLocale().toString(companies));
    const int x = cxGrid1->frameWidth() + cxGrid1->verticalHeader()->width()
                  + cxGrid1->horizontalHeader()->sectionViewportPosition(0);
    const int width = qMax(cxGrid1->columnWidth(0), cxGrid1Footer->sizeHint().width() + 4);
    cxGrid1Footer->setGeometry(x, 0, width - 4, cxGrid1Footer->parentWidget()->height());
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QDate first = karvo::db::fromDayCount(DataHoraServidor()).date();
    const QDate second = karvo::db::fromDayCount(DataHoraServidor()).date();
    sPeriodoContabil = tr("%1 a %2").arg(karvo::dateToText(first), karvo::dateToText(second));
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

// Straight to the printer, through the print dialog.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    Relatorio->Relatorio.deviceType = karvo::report::DeviceType::Printer;
    Relatorio->Relatorio.print(this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    Relatorio->pplbEmpresa->caption = sEmpresaContabil;
    Relatorio->pplbPeriodo->caption = sPeriodoContabil;
}

}  // namespace karvo
