#include "budget/u_item_orcamento.h"

#include "budget/copy_distribution.h"
#include "statements/budget_statements.h"
#include "budget/line_colour.h"
#include "budget/line_colour_delegate.h"
#include "budget/line_export.h"
#include "budget/line_type.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "budget/rb_relatorio.h"
#include "budget/u_item_orcamento_grafico.h"
#include "budget/u_item_orcamento_importa.h"
#include "budget/year_figures.h"
#include "statements/distribution_statements.h"
#include "statements/year_chart_statements.h"

#include "controls/numedit.h"
#include "db/dataset_model.h"
#include "db/field.h"
#include "db/query.h"
#include "db/update_sql.h"
#include "export/export_command.h"
#include "framework/colour_rules.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/toolbar.h"
#include "report/u_preview.h"
#include "search/pesquisa_global5.h"
#include "session/read_only_work.h"
#include "session/session_clock.h"
#include "session/u_karvo.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTimer>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace karvo {

TF_Item_Orcamento *F_Item_Orcamento = nullptr;

namespace {

const QString kListConnection = QStringLiteral("Data_Base");
// A few screens of lines; the later pages grow with the lines read.
constexpr int kListPageRows = 100;
const QString kAmountFormat = QStringLiteral("##,###,#0.00");

QLabel *legendLabel(QWidget *parent, const char *name, int left, const QColor &colour, bool underline = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(underline);
    label->setFont(font);
    QPalette look = label->palette();
    look.setColor(QPalette::WindowText, colour);
    label->setPalette(look);
    label->move(left, 2);
    return label;
}

void setTag(QWidget *control, int tag) { control->setProperty(kTagProperty, tag); }

// Three bars, for the chart button: the framework's icon set has no chart.
QIcon chartIcon()
{
    QIcon icon;
    for (int side : {16, 32}) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        const qreal unit = side / 16.0;
        painter.fillRect(QRectF(2 * unit, 8 * unit, 3 * unit, 7 * unit), QColor(0, 0, 128));
        painter.fillRect(QRectF(6.5 * unit, 3 * unit, 3 * unit, 12 * unit), QColor(0, 128, 0));
        painter.fillRect(QRectF(11 * unit, 6 * unit, 3 * unit, 9 * unit), QColor(255, 0, 0));
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

karvo::TF_PesquisaGlobal5 &searchDialog()
{
    if (!karvo::F_PesquisaGlobal5)
        throw std::runtime_error("the search dialog is made at module start, which did not run");
    return *karvo::F_PesquisaGlobal5;
}

}  // namespace

TF_Item_Orcamento::TF_Item_Orcamento(QWidget *parent) : TCF_Item_Orcamento(parent)
{
    setObjectName(QStringLiteral("F_Item_Orcamento"));

    // Legend under the grid, in the colours of the lines.
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(19);
    // The legend's colours are the lines' on the window's background, in a dark theme too.
    const QColor under = Panel2->palette().color(QPalette::Active, QPalette::Window);
    const auto colourOf = [&](karvo::budget::LineMeaning meaning) {
        return *karvo::budget::meaningColour(meaning, under);
    };
    using karvo::budget::LineMeaning;
    LabelLegenda = legendLabel(Panel2, "LabelLegenda", 16,
                               karvo::framework::onBackground(karvo::framework::kNavy, karvo::framework::kNavyOnDark, under), true);
    LabelDespesa = legendLabel(Panel2, "LabelDespesa", 95, colourOf(LineMeaning::Expense));
    LabelReceita = legendLabel(Panel2, "LabelReceita", 208, colourOf(LineMeaning::Revenue));
    LabelInvestimento = legendLabel(Panel2, "LabelInvestimento", 312, colourOf(LineMeaning::Investment));
    LabelDivergentes = legendLabel(Panel2, "LabelDivergentes", 427, colourOf(LineMeaning::Divergent));
    bodyLayout()->addWidget(Panel2);

    // Tool bar: the order of the tags; what the window does not offer stays hidden.
    setTag(B_Altera, 1);
    setTag(B_Exclui, 2);
    setTag(B_Localiza, 3);
    setTag(B_Pesquisa_Principal, 4);
    setTag(B_Filtro, 5);
    setTag(B_Print, 6);
    setTag(B_Novo, 7);
    setTag(B_Sair, 8);
    B_Grafico = karvo::framework::stripButton(ToolBar1, QStringLiteral("B_Grafico"), chartIcon());
    ToolBar1->layout()->addWidget(B_Grafico);
    setTag(B_Grafico, 9);
    B_Grafico->setEnabled(false);  // no line yet: the list opens once a budget is chosen
    B_Exclui->hide();
    B_Pesquisa_Principal->hide();
    for (const char *separator : {"Template_Separator1", "Template_Separator2", "Template_Separator3"}) {
        if (auto *gap = ToolBar1->findChild<QWidget *>(QString::fromLatin1(separator)))
            gap->hide();
    }

    // The list of the budget's lines; the window changes only a line's type through it.
    MainTable->setDatabaseName(kListConnection);
    // Read in pages as the grid scrolls: a large budget shows its first lines at once.
    MainTable->setSqlLines(karvo::budget::budgetListPageStatement());
    // The pages after the first take the totals the first gave, rather than sum the budget again.
    // The first page does not wait for the totals (nine tenths of its cost on a large budget, and
    // shown nowhere in the window): they follow once its rows are painted (readListTotalsLater).
    MainTable->setPaging(
        [this, list = MainTable](const QStringList &lines, int offset, int rows) {
            if (offset == 0 && !listTotalsWanted_ && karvo::budget::budgetListTotalsCanWait(lines)) {
                listTotalsPending_ = true;
                return karvo::budget::budgetListFirstPageTotalsLater(lines, rows);
            }
            QList<QVariant> totals;
            if (offset > 0 && list->fetchedCount() > 0 && !listTotalsPending_)
                for (const QString &name : karvo::budget::budgetListTotalNames())
                    totals << list->value(0, list->fieldIndex(name));
            return karvo::budget::budgetListPage(lines, offset, rows, totals);
        },
        kListPageRows);
    // No budget yet: the list opens without lines.
    MainTable->setParamVariant(QStringLiteral("ID_ORCAMENTO"), QVariant(QMetaType(QMetaType::Double)));
    UPD_MainTable->modifySql = karvo::budget::lineTypeUpdateStatement();
    UPD_MainTable->insertSql.clear();
    UPD_MainTable->deleteSql.clear();

    // A closed list offers no line to change or print.
    connect(MainTable, &karvo::db::Query::afterClose, this, [this] { karvo::guarded([this] { Ativa_Desativa_Botoes(); }); });
    DBGrid1->viewport()->installEventFilter(this);
    // Bound to the button itself: the list also closes while the window is being destroyed.
    connect(MainTable, &karvo::db::Query::afterClose, B_Grafico, [chart = B_Grafico] { chart->setEnabled(false); });

    Q_ItemOrcamento = new karvo::db::Query(kListConnection, this);
    Q_ItemOrcamento->setObjectName(QStringLiteral("Q_ItemOrcamento"));
    Q_ItemOrcamento->setSqlLines(karvo::budget::reportItemsStatement());
    RB_Relatorio = new karvo::budget::BudgetItemReport(Q_ItemOrcamento, this);

    // What the colour of a line says is read out too.
    DS_MainTable->setRowDescription([list = MainTable](int row) {
        const int tipo = list->fieldIndex(QStringLiteral("TIPO"));
        const int saldo = list->fieldIndex(QStringLiteral("SALDO"));
        if (tipo < 0 || saldo < 0)
            return QString();
        return karvo::budget::lineReading(list->value(row, tipo).toString(), list->value(row, saldo).toDouble());
    });
    lineColours_ = new karvo::budget::LineColourDelegate(DBGrid1);
    DBGrid1->setItemDelegate(lineColours_);
    // The list to a spreadsheet, each line filled by what its colour says.
    auto *exporting = new karvo::sheet::ExportCommand(DBGrid1, PopupMenu1, PopupMenu1->findChild<QAction *>(QStringLiteral("N2")));
    exporting->setRowLooks([this](int row) { return karvo::budget::lineLookOf(*MainTable, row); },
                           karvo::budget::lineLegend);
    // Every line's items from a spreadsheet; the list is read again on the same line after.
    new ImportCommand(
        this, PopupMenu1, exporting->action(),
        [this]() -> std::optional<ImportCommand::Target> {
            if (!MainTable->isOpen() || MainTable->isEmpty())
                return std::nullopt;
            return ImportCommand::Target{MainTable->field(QStringLiteral("ID_ORCAMENTO")).asFloat(), 0, !NO_Update,
                                         !NO_Insert};
        },
        [this] {
            const QVariant line = MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asVariant();
            B_LocalizaClick();
            if (!MainTable->isEmpty())
                MainTable->locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), line);
        });

    bind(NumEdit1, &TNumEdit::exited, [this] { NumEdit1Exit(); });
    NumEdit1->OnKeyDown = [this](TNumEdit *, int &key, Qt::KeyboardModifiers) {
        karvo::guarded([&] { NumEdit1KeyDown(key); });
    };
    bind(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    bind(SpinEdit1, &QSpinBox::textChanged, [this] { SpinEdit1Change(); });
    // A choice of the user; selecting the month in code raises no change.
    bind(ComboBox1, &QComboBox::activated, [this] { ComboBox1Change(); });
    ComboBox1->installEventFilter(this);
    bind(NumEdit2, &TNumEdit::exited, [this] { NumEdit2Exit(); });
    NumEdit2->OnKeyDown = [this](TNumEdit *, int &key, Qt::KeyboardModifiers) {
        karvo::guarded([&] { NumEdit2KeyDown(key); });
    };
    bind(SpeedButton2, &QToolButton::clicked, [this] { SpeedButton2Click(); });
    bind(B_Novo, &QToolButton::clicked, [this] { B_NovoClick(); });
    bind(B_Grafico, &QToolButton::clicked, [this] { B_GraficoClick(); });
    bind(DBGrid1, &QTableView::doubleClicked, [this] { B_AlteraClick(); });

    retranslateUi();
}

void TF_Item_Orcamento::retranslateUi()
{
    TCF_Item_Orcamento::retranslateUi();
    setWindowTitle(tr("Item Orçamento"));
    // The other buttons keep the template's captions, hints and their translations.
    B_Novo->setText(tr("&Copiar"));
    B_Novo->setToolTip(tr("Copiar ítem de orçamento"));
    if (B_Grafico) {
        B_Grafico->setText(tr("&Gráfico"));
        B_Grafico->setToolTip(tr("O ano da linha em um gráfico"));
    }
    if (LabelLegenda) {
        LabelLegenda->setText(tr("Legenda:"));
        LabelDespesa->setText(karvo::budget::lineTypeName(QStringLiteral("D")));
        LabelReceita->setText(karvo::budget::lineTypeName(QStringLiteral("R")));
        LabelInvestimento->setText(karvo::budget::lineTypeName(QStringLiteral("I")));
        LabelDivergentes->setText(tr("Divergentes"));
        for (QLabel *label : {LabelLegenda, LabelDespesa, LabelReceita, LabelInvestimento, LabelDivergentes})
            label->adjustSize();
    }
    if (Label6)
        showBudgetLabel();
}

// The budget's label comes from its statement with its caption in Portuguese; the caption is
// shown in the window's language, the cost object as read.
void TF_Item_Orcamento::showBudgetLabel()
{
    const QString caption = QStringLiteral("Objeto de Custo:");
    Label6->setText(budgetLabel_.startsWith(caption) ? tr("Objeto de Custo:") + budgetLabel_.mid(caption.size())
                                                     : budgetLabel_);
}

void TF_Item_Orcamento::FormShow()
{
    TCF_Item_Orcamento::FormShow();
    OrganizaToolBar(ToolBar1);
    // "Sair" sits at the right end of the bar.
    if (auto *row = qobject_cast<QBoxLayout *>(ToolBar1->layout()); row && row->indexOf(B_Sair) >= 0) {
        row->removeWidget(B_Sair);
        row->addWidget(B_Sair);
    }
    // The year's change empties the budget and closes the list; the month is set silently.
    const QDate today = karvo::clock::today();
    SpinEdit1->setValue(today.year());
    ComboBox1->setCurrentIndex(today.month() - 1);
}

// A closed list forgets its budget too, so that a sort or a filter, which run it again, bring
// back no lines of a budget no longer chosen.
void TF_Item_Orcamento::closeList()
{
    MainTable->close();
    MainTable->setParamVariant(QStringLiteral("ID_ORCAMENTO"), QVariant(QMetaType(QMetaType::Double)));
}

void TF_Item_Orcamento::LimpaOrcamento()
{
    NumEdit2->setValue(0);
    budgetLabel_.clear();
    showBudgetLabel();
    NumEdit2Exit();
}

void TF_Item_Orcamento::NumEdit1Exit()
{
    if (NumEdit1->Value() == 0) {
        closeList();
        return;
    }
    karvo::db::Query check(kListConnection);
    check.setSqlLines(karvo::budget::parameterCheckStatement());
    check.setParamNumber(QStringLiteral("ID_PARAMETRO_ORCAMENTO"), NumEdit1->Value());
    try {
        check.open();
    } catch (...) {
        // Unchecked (a lost connection): the name and the list of the parameter left behind go,
        // so that nothing shown belongs to another selection than the fields'.
        Label4->clear();
        LimpaOrcamento();
        throw;
    }
    if (check.isEmpty()) {
        Label4->clear();
        return;
    }
    Label4->setText(BuscaValor(QStringLiteral("KARVO_GER.PARAMETRO_ORCAMENTO"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("ID_PARAMETRO_ORCAMENTO"), QString(),
                               QVariant(NumEdit1->Value()))
                        .toString());
    // Another starting year changes the year's text, which empties the budget.
    SpinEdit1->setValue(check.field(QStringLiteral("ano")).asString().toInt());
}

void TF_Item_Orcamento::NumEdit1KeyDown(int &key)
{
    if (key == Qt::Key_F3)
        SpeedButton1->click();
}

void TF_Item_Orcamento::SpeedButton1Click()
{
    NumEdit1->setFocus();
    const QVariant chosen = searchDialog().Open(karvo::budget::parameterSearchStatement(), 1, 2, 1,
                                                karvo::pgWordSearch, QString());
    if (chosen.isNull())
        return;
    NumEdit1->setValue(chosen.toDouble());
    NumEdit1Exit();
}

void TF_Item_Orcamento::SpinEdit1Change() { LimpaOrcamento(); }

void TF_Item_Orcamento::ComboBox1Change() { LimpaOrcamento(); }

// The month is chosen from the list only.
void TF_Item_Orcamento::ComboBox1KeyPress(QChar &key) { key = QChar(); }

bool TF_Item_Orcamento::eventFilter(QObject *watched, QEvent *event)
{
    // The first page's rows are on screen: its totals may come now.
    if (watched == DBGrid1->viewport() && event->type() == QEvent::Paint && listTotalsPending_ && !listTotalsScheduled_) {
        listTotalsScheduled_ = true;
        QTimer::singleShot(0, this, [this] { readListTotals(); });
    }
    if (watched == ComboBox1 && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            QChar key = text.at(0);
            karvo::guarded([&] { ComboBox1KeyPress(key); });
            if (key.isNull())
                return true;
        }
    }
    return TCF_Item_Orcamento::eventFilter(watched, event);
}

void TF_Item_Orcamento::NumEdit2Exit()
{
    if (NumEdit2->Value() == 0) {
        closeList();
        return;
    }
    karvo::db::Query check(kListConnection);
    check.setSqlLines(karvo::budget::budgetCheckStatement());
    check.setParamNumber(QStringLiteral("ID_ORCAMENTO"), NumEdit2->Value());
    try {
        check.open();
    } catch (...) {
        // Unchecked: the label and the lines of the budget left behind go with it.
        budgetLabel_.clear();
        showBudgetLabel();
        closeList();
        throw;
    }
    budgetLabel_ = check.isEmpty() ? QString() : check.field(QStringLiteral("orcamento")).asString();
    showBudgetLabel();
    if (check.isEmpty())
        return;
    B_LocalizaClick();
}

void TF_Item_Orcamento::NumEdit2KeyDown(int &key)
{
    if (key == Qt::Key_F3)
        SpeedButton2->click();
}

void TF_Item_Orcamento::SpeedButton2Click()
{
    NumEdit2->setFocus();
    const QVariant chosen = searchDialog().Open(
        karvo::budget::budgetSearchStatement(NumEdit1->Value(), SpinEdit1->value(), ComboBox1->currentIndex() + 1),
        1, 2, 1, karvo::pgWordSearch, QString());
    if (chosen.isNull())
        return;
    NumEdit2->setValue(chosen.toDouble());
    NumEdit2Exit();
    // A budget chosen: its lines are what the next key is for.
    if (MainTable->isOpen())
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_Item_Orcamento::B_LocalizaClick()
{
    TCF_Item_Orcamento::B_LocalizaClick();
    MainTable->close();
    MainTable->setParamNumber(QStringLiteral("ID_ORCAMENTO"), NumEdit2->Value());
    MainTable->open();
    MainTable->first();
}

// The line's distribution in its own window; afterwards the list is read again on the same
// line, whatever happened there, so that changed amounts and types show at once.
void TF_Item_Orcamento::B_AlteraClick()
{
    TCF_Item_Orcamento::B_AlteraClick();
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return;
    const QVariant line = MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asVariant();
    const auto rereadOnTheLine = [this, line] {
        B_LocalizaClick();
        if (!MainTable->isEmpty())
            MainTable->locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), line);
    };
    std::unique_ptr<TF_ItemOrcamentoDetalhe> detail(karvo::makeForm<TF_ItemOrcamentoDetalhe>(this));
    try {
        detail->AlteraRegistro(MainTable);
    } catch (...) {
        detail.reset();
        rereadOnTheLine();
        throw;
    }
    detail.reset();
    rereadOnTheLine();
}

void TF_Item_Orcamento::B_NovoClick() { karvo::budget::DistributionCopy::run(*this); }

// The current line's distribution, previewed. The template's listing runs first and lists
// nothing: this window registers no grid for it.
void TF_Item_Orcamento::B_PrintClick()
{
    TCF_Item_Orcamento::B_PrintClick();
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return;
    Q_ItemOrcamento->close();
    // Read-only work: on the standby of the settings, when there is one.
    const QString connection = karvo::session::readOnlyWork();
    Q_ItemOrcamento->setDatabaseName(connection);
    Q_ItemOrcamento->setParamNumber(QStringLiteral("ID_ORCAMENTO"), MainTable->field(QStringLiteral("ID_ORCAMENTO")).asFloat());
    Q_ItemOrcamento->setParamNumber(QStringLiteral("ID_ORCAMENTO_DETALHE"),
                                    MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asFloat());
    Q_ItemOrcamento->open();
    if (Q_ItemOrcamento->isEmpty()) {
        karvo::messages::inform(tr("Não há dados para a Impressão do Relatório! "), this);
        return;
    }
    RB_Relatorio->RB_Relatorio.deviceType = karvo::report::DeviceType::Screen;
    RB_Relatorio->retranslate();
    RB_Relatorio->ppLabel12->caption = Label6->text();
    RB_Relatorio->ppLabel14->caption = MainTable->field(QStringLiteral("DESCRICAO")).asString();
    TF_Preview preview(this);
    preview.setWindowTitle(karvo::session::withReplicaLag(preview.windowTitle(), connection));
    preview.Execute(RB_Relatorio->RB_Relatorio);
}

// The current line's cost object and type through the year of its budget, month by month.
void TF_Item_Orcamento::B_GraficoClick()
{
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return;
    // Read-only work: on the standby of the settings, when there is one.
    const QString connection = karvo::session::readOnlyWork();
    karvo::db::Query months(connection);
    months.setSqlLines(karvo::budget::yearChartStatement());
    months.setParamNumber(QStringLiteral("ID_ORCAMENTO"), MainTable->field(QStringLiteral("ID_ORCAMENTO")).asFloat());
    months.setParamNumber(QStringLiteral("CODIGO_OBJETO_CUSTO"),
                          MainTable->field(QStringLiteral("CODIGO_OBJETO_CUSTO")).asFloat());
    const QString tipo = MainTable->field(QStringLiteral("TIPO")).asString();
    months.setParamText(QStringLiteral("TIPO"), tipo);
    months.open();
    const karvo::budget::YearFigures figures = karvo::budget::readYearFigures(months);
    months.close();
    std::unique_ptr<TF_Item_Orcamento_Grafico> chart(karvo::makeForm<TF_Item_Orcamento_Grafico>(this));
    chart->Mostra(figures, MainTable->field(QStringLiteral("DESCRICAO")).asString(), tipo);
    chart->setWindowTitle(karvo::session::withReplicaLag(chart->windowTitle(), connection));
    chart->exec();
}

void TF_Item_Orcamento::readListTotalsLater()
{
    listTotalsScheduled_ = false;
    // A grid that is not on screen paints nothing: its totals need not wait for it.
    if (listTotalsPending_ && !DBGrid1->viewport()->isVisible()) {
        listTotalsScheduled_ = true;
        QTimer::singleShot(0, this, [this] { readListTotals(); });
    }
}

// The first page read again with its totals, in place: the grid keeps its rows and current line
// (the pages read after it summed the budget themselves).
// Should the budget's lines have changed meanwhile, the list is opened again, totals and all.
void TF_Item_Orcamento::readListTotals()
{
    listTotalsScheduled_ = false;
    if (!MainTable->isOpen())
        listTotalsPending_ = false;  // the next open reads its own
    if (!listTotalsPending_)
        return;
    karvo::guarded([this] {
        const QScopedValueRollback wanted(listTotalsWanted_, true);
        if (MainTable->rereadFirstPage()) {
            listTotalsPending_ = false;
            return;
        }
        if (MainTable->updatesPending() || MainTable->state() != karvo::db::Query::State::Browse)
            return;  // read with the next open
        const int row = MainTable->currentRow();
        MainTable->close();
        MainTable->open();
        MainTable->moveTo(qMax(0, row));
    });
}

void TF_Item_Orcamento::MainTableAfterOpen()
{
    TCF_Item_Orcamento::MainTableAfterOpen();
    readListTotalsLater();
    // A chart needs a line, as a report does.
    B_Grafico->setEnabled(B_Print->isEnabled());
    for (const char *amount : {"VALOR_OBJETO_CUSTO", "DISTRIBUIDO", "PERCENTUAL", "SALDO", "ORCADO"})
        MainTable->field(QString::fromLatin1(amount)).setDisplayFormat(kAmountFormat);
}

}  // namespace karvo
