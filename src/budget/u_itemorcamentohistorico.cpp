#include "budget/u_itemorcamentohistorico.h"

#include "budget/grid_column.h"
#include "db/dataset_model.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/colour_rules.h"
#include "framework/grid_fit.h"
#include "framework/guard.h"
#include "session/read_only_work.h"
#include "session/session_clock.h"
#include "session/u_karvo.h"
#include "statements/item_history_statements.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace karvo {

namespace {

const QString kConnection = QStringLiteral("Data_Base");
const QString kAmountFormat = QStringLiteral("##,###,#0.00");

}  // namespace

TF_ItemOrcamentoHistorico::TF_ItemOrcamentoHistorico(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ItemOrcamentoHistorico"));

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(8, 6, 8, 8);

    LabelLinha = new QLabel(body);
    LabelLinha->setObjectName(QStringLiteral("LabelLinha"));
    QFont bold = LabelLinha->font();
    bold.setBold(true);
    LabelLinha->setFont(bold);
    karvo::framework::setTextColour(LabelLinha, karvo::framework::kNavy, karvo::framework::kNavyOnDark);
    column->addWidget(LabelLinha);

    auto *filters = new QHBoxLayout;
    ChkPeriodo = new QCheckBox(body);
    ChkPeriodo->setObjectName(QStringLiteral("ChkPeriodo"));
    DataInicial = new QDateEdit(body);
    DataInicial->setObjectName(QStringLiteral("DataInicial"));
    LabelAte = new QLabel(body);
    LabelAte->setObjectName(QStringLiteral("LabelAte"));
    DataFinal = new QDateEdit(body);
    DataFinal->setObjectName(QStringLiteral("DataFinal"));
    for (QDateEdit *date : {DataInicial, DataFinal}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        date->setDate(karvo::clock::today());
        date->setEnabled(false);
    }
    LabelUsuario = new QLabel(body);
    LabelUsuario->setObjectName(QStringLiteral("LabelUsuario"));
    ComboUsuario = new QComboBox(body);
    ComboUsuario->setObjectName(QStringLiteral("ComboUsuario"));
    ComboUsuario->setMinimumWidth(160);
    ComboUsuario->addItem(QString());
    LabelUsuario->setBuddy(ComboUsuario);
    filters->addWidget(ChkPeriodo);
    filters->addWidget(DataInicial);
    filters->addWidget(LabelAte);
    filters->addWidget(DataFinal);
    filters->addSpacing(24);
    filters->addWidget(LabelUsuario);
    filters->addWidget(ComboUsuario);
    filters->addStretch(1);
    column->addLayout(filters);

    Q_Historico = new karvo::db::Query(kConnection, this);
    Q_Historico->setObjectName(QStringLiteral("Q_Historico"));
    DS_Historico = new karvo::db::DataSetModel(Q_Historico, this);
    DS_Historico->setObjectName(QStringLiteral("DS_Historico"));
    DBGrid1 = new QTableView(body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(DS_Historico);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    column->addWidget(DBGrid1, 1);
    setBody(body);

    connect(Q_Historico, &karvo::db::Query::afterOpen, this, [this] {
        for (const char *amount : {"VALOR_ANTERIOR", "VALOR_NOVO"})
            Q_Historico->field(QString::fromLatin1(amount)).setDisplayFormat(kAmountFormat);
    });
    bind(ChkPeriodo, &QCheckBox::toggled, [this] {
        DataInicial->setEnabled(ChkPeriodo->isChecked());
        DataFinal->setEnabled(ChkPeriodo->isChecked());
        AtualizaGrid();
    });
    bind(DataInicial, &QDateEdit::dateChanged, [this] {
        if (ChkPeriodo->isChecked())
            AtualizaGrid();
    });
    bind(DataFinal, &QDateEdit::dateChanged, [this] {
        if (ChkPeriodo->isChecked())
            AtualizaGrid();
    });
    bind(ComboUsuario, &QComboBox::currentIndexChanged, [this] { AtualizaGrid(); });

    resize(900, 440);
    retranslateUi();
}

void TF_ItemOrcamentoHistorico::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Histórico da Distribuição"));
    if (!ComboUsuario)
        return;
    ChkPeriodo->setText(tr("&Período de"));
    LabelAte->setText(tr("até"));
    LabelUsuario->setText(tr("&Usuário"));
    // The period's dates stand beside a check box and "até": a screen reader reads these names.
    DataInicial->setAccessibleName(tr("Data inicial"));
    DataFinal->setAccessibleName(tr("Data final"));
    DBGrid1->setAccessibleName(tr("Alterações da distribuição"));
    ComboUsuario->setItemText(0, tr("(Todos)"));
    showColumns();
    if (Q_Historico->isOpen())
        AtualizaGrid();
}

void TF_ItemOrcamentoHistorico::showColumns()
{
    using karvo::budget::gridColumn;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    DS_Historico->setColumns({
        gridColumn("DATA_HORA", tr("Data/Hora"), 150, left),
        gridColumn("USUARIO", tr("Usuário"), 110, left),
        gridColumn("PAPEL", tr("Papel"), 110, left),
        gridColumn("DESC_OPERACAO", tr("Operação"), 100, left),
        gridColumn("CODIGO_EMPENHO", tr("Código"), 60, right),
        gridColumn("DESCRICAO", tr("Empenho"), 160, left),
        gridColumn("VALOR_ANTERIOR", tr("Valor Anterior"), 100, right),
        gridColumn("VALOR_NOVO", tr("Valor Novo"), 100, right),
    });
    for (int c = 0; c < DS_Historico->columns().size(); ++c)
        DBGrid1->setColumnWidth(c, DS_Historico->columns().at(c).width);
    DBGrid1->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
}

void TF_ItemOrcamentoHistorico::Mostra(double line, const QString &caption)
{
    line_ = line;
    LabelLinha->setText(caption);
    // The period proposed is today on the database's clock, the one the history is written by.
    const QDate today = karvo::db::fromDayCount(DataHoraServidor()).date();
    reading_ = true;
    DataInicial->setDate(today);
    DataFinal->setDate(today);
    reading_ = false;
    readUsers();
    AtualizaGrid();
}

// The logins the filter offers: those that changed the line.
void TF_ItemOrcamentoHistorico::readUsers()
{
    karvo::db::Query users(karvo::session::readOnlyWork());
    users.setSqlLines(karvo::budget::itemHistoryUsersStatement());
    users.setParamNumber(QStringLiteral("ID_ORCAMENTO_DETALHE"), line_);
    users.open();
    reading_ = true;
    while (ComboUsuario->count() > 1)
        ComboUsuario->removeItem(1);
    for (users.first(); !users.eof(); users.next())
        ComboUsuario->addItem(users.field(QStringLiteral("USUARIO")).asString());
    ComboUsuario->setCurrentIndex(0);
    reading_ = false;
}

void TF_ItemOrcamentoHistorico::AtualizaGrid()
{
    if (reading_)
        return;
    const bool byPeriod = ChkPeriodo->isChecked();
    const bool byUser = ComboUsuario->currentIndex() > 0;
    Q_Historico->close();
    // Read-only work: on the standby of the settings, when there is one.
    const QString connection = karvo::session::readOnlyWork();
    Q_Historico->setDatabaseName(connection);
    Q_Historico->setSqlLines(karvo::budget::itemHistoryStatement(byPeriod, byUser));
    Q_Historico->setParamNumber(QStringLiteral("ID_ORCAMENTO_DETALHE"), line_);
    Q_Historico->setParamText(QStringLiteral("INCLUSAO"), tr("Inclusão"));
    Q_Historico->setParamText(QStringLiteral("ALTERACAO"), tr("Alteração"));
    Q_Historico->setParamText(QStringLiteral("EXCLUSAO"), tr("Exclusão"));
    if (byPeriod) {
        // The days given, whole: from the first day's start to the start of the day after the last.
        const QString day = QStringLiteral("dd/MM/yyyy");
        Q_Historico->setParamText(QStringLiteral("DATA_INICIAL"), DataInicial->date().toString(day));
        Q_Historico->setParamText(QStringLiteral("DATA_LIMITE"), DataFinal->date().addDays(1).toString(day));
    }
    if (byUser)
        Q_Historico->setParamText(QStringLiteral("USUARIO"), ComboUsuario->currentText());
    Q_Historico->open();
    Q_Historico->first();
    setWindowTitle(karvo::session::withReplicaLag(tr("Histórico da Distribuição"), connection));
    karvo::framework::fitColumnsToTexts(DBGrid1);
}

}  // namespace karvo
