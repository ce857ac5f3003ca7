#include "budget/u_itemorcamentodetalhe.h"

#include "budget/amount_delegate.h"
#include "budget/u_itemorcamentohistorico.h"
#include "budget/u_item_orcamento_importa.h"
#include "budget/u_itemorcamentopesquisaempenho.h"

#include "budget/grid_column.h"
#include "budget/line_type.h"
#include "db/dataset_model.h"
#include "db/field.h"
#include "db/query.h"
#include "db/update_sql.h"
#include "export/export_command.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/toolbar.h"
#include "session/u_karvo.h"
#include "statements/distribution_statements.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace karvo {

namespace {

using karvo::budget::gridColumn;

const QString kConnection = QStringLiteral("Data_Base");
const QString kAmountFormat = QStringLiteral("##,###,#0.00");
constexpr int kAmountColumn = 2;

using State = karvo::db::Query::State;

bool editing(const karvo::db::Query *query)
{
    return query && (query->state() == State::Edit || query->state() == State::Insert);
}

QToolButton *sideButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIcon(karvo::framework::icon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(28, 28);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TF_ItemOrcamentoDetalhe::TF_ItemOrcamentoDetalhe(QWidget *parent) : TCF_ItemOrcamentoDetalhe(parent)
{
    setObjectName(QStringLiteral("F_ItemOrcamentoDetalhe"));

    Q_ItemOrcamento = new karvo::db::Query(kConnection, this);
    Q_ItemOrcamento->setObjectName(QStringLiteral("Q_ItemOrcamento"));
    Q_ItemOrcamento->setSqlLines(karvo::budget::lineItemsStatement());
    Upd_ItemOrcamento = new karvo::db::UpdateSql;
    Upd_ItemOrcamento->modifySql = karvo::budget::lineItemUpdateStatement();
    Q_ItemOrcamento->setCachedUpdates(true);
    Q_ItemOrcamento->setUpdateSql(Upd_ItemOrcamento);
    DS_ItemOrcamento = new karvo::db::DataSetModel(Q_ItemOrcamento, this);
    DS_ItemOrcamento->setObjectName(QStringLiteral("DS_ItemOrcamento"));
    DBGrid1->setModel(DS_ItemOrcamento);
    DBGrid1->setItemDelegateForColumn(kAmountColumn, new karvo::budget::AmountDelegate(DBGrid1));
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    showColumns();
    followCurrentItem();
    bindTitleClicks(DBGrid1);

    connect(Q_ItemOrcamento, &karvo::db::Query::afterOpen, this,
            [this] { karvo::guarded([this] { Q_ItemOrcamentoAfterOpen(); }); });
    // Refusals travel back to whoever inserted; the grid's handlers run guarded. The balance
    // check refuses a post by its answer, and the write after it reports its own failure.
    connect(Q_ItemOrcamento, &karvo::db::Query::beforeInsert, this, [this] { Q_ItemOrcamentoBeforeInsert(); });
    Q_ItemOrcamento->setPostCheck([this] { return Q_ItemOrcamentoBeforePost(); });
    connect(Q_ItemOrcamento, &karvo::db::Query::afterPost, this,
            [this] { karvo::guarded([this] { Q_ItemOrcamentoAfterPost(); }); });
    connect(Q_ItemOrcamento, &karvo::db::Query::afterScroll, this, [this] { showTotals(); });
    connect(Q_ItemOrcamento, &karvo::db::Query::dataChanged, this, [this] { showTotals(); });
    connect(DS_ItemOrcamento, &karvo::db::DataSetModel::editRefused, this,
            [this](const QString &message) { karvo::messages::warn(message, this); });

    // Side buttons at the right of the grid.
    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFixedWidth(31);
    auto *side = new QVBoxLayout(Panel5);
    side->setContentsMargins(1, 0, 2, 0);
    side->setSpacing(2);
    SpeedButton4 = sideButton(Panel5, "SpeedButton4", "list-add");
    SpeedButton7 = sideButton(Panel5, "SpeedButton7", "list-remove");
    side->addWidget(SpeedButton4);
    side->addWidget(SpeedButton7);
    side->addStretch(1);
    gridRow()->addWidget(Panel5);
    bind(SpeedButton4, &QToolButton::clicked, [this] { SpeedButton4Click(); });
    bind(SpeedButton7, &QToolButton::clicked, [this] { SpeedButton7Click(); });

    // The grid's menu: add and delete; changing an amount is done in the cell.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    for (QAction *action : {Adiciona1, Exclui1}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGrid1->addAction(action);
    }
    Modifica1->setEnabled(false);
    bind(Adiciona1, &QAction::triggered, [this] { SpeedButton4Click(); });
    bind(Exclui1, &QAction::triggered, [this] { SpeedButton7Click(); });
    PopupMenu2->addSeparator();
    auto *exporting = new karvo::sheet::ExportCommand(DBGrid1, PopupMenu2);
    // The line's items from a spreadsheet: a typed amount and the line's type are saved first.
    new ImportCommand(
        this, PopupMenu2, exporting->action(),
        [this]() -> std::optional<ImportCommand::Target> {
            if (!MainTable || !MainTable->isOpen() || MainTable->isEmpty() || !postTypedAmount())
                return std::nullopt;
            saveLineFirst();
            return ImportCommand::Target{MainTable->field(QStringLiteral("ID_ORCAMENTO")).asFloat(),
                                         MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asFloat(),
                                         !NO_Update, !NO_Insert};
        },
        [this] {
            AtualizaGrid();
            HabilitaControles();
        });

    // The line's history, before "&Sair" on the bar.
    B_Historico = karvo::framework::stripButton(ToolBar1, QStringLiteral("B_Historico"),
                                                karvo::framework::icon(QStringLiteral("edit-find")));
    if (auto *bar = qobject_cast<QBoxLayout *>(ToolBar1->layout()))
        bar->insertWidget(bar->indexOf(B_Sair), B_Historico);
    bind(B_Historico, &QToolButton::clicked, [this] { B_HistoricoClick(); });

    // New records are not made here: the line exists and items come from the search.
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);

    connect(TipoButtons, &QButtonGroup::idClicked, this,
            [this](int index) { karvo::guarded([&] { TipoRadioGroup1Click(index); }); });

    retranslateUi();
}

TF_ItemOrcamentoDetalhe::~TF_ItemOrcamentoDetalhe()
{
    destroyOnce();
    Q_ItemOrcamento->setUpdateSql(nullptr);
    delete Upd_ItemOrcamento;
}

void TF_ItemOrcamentoDetalhe::retranslateUi()
{
    TCF_ItemOrcamentoDetalhe::retranslateUi();
    if (!SpeedButton4)
        return;
    SpeedButton4->setToolTip(tr("Inclui Empenho"));
    SpeedButton7->setToolTip(tr("Exclui Empenho"));
    // Icon buttons: a screen reader reads their hints as their names.
    SpeedButton4->setAccessibleName(SpeedButton4->toolTip());
    SpeedButton7->setAccessibleName(SpeedButton7->toolTip());
    DBGrid1->setAccessibleName(tr("Empenhos da linha"));
    B_Historico->setText(tr("&Histórico"));
    B_Historico->setToolTip(tr("Histórico das alterações da distribuição da linha"));
    showColumns();
}

void TF_ItemOrcamentoDetalhe::showColumns()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    DS_ItemOrcamento->setColumns({
        gridColumn("CODIGO_EMPENHO", tr("Código"), 80, right),
        gridColumn("DESCRICAO", unifiedChart_ ? tr("Conta Contábil") : tr("Empenho"), 372, left),
        gridColumn("VALOR_EMPENHO", tr("Orçado"), 105, right, karvo::budget::columnTint(DBGrid1, QColor(255, 255, 202)), true),
        gridColumn("PERCENTUAL", tr("Percentual"), 92, right, karvo::budget::columnTint(DBGrid1, QColor(255, 255, 230))),
    });
    for (int column = 0; column < DS_ItemOrcamento->columns().size(); ++column)
        DBGrid1->setColumnWidth(column, designWidth(DS_ItemOrcamento->columns().at(column).width));
    // The name takes what the numbers leave, so that every column shows in the window.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

// The grid's current row is the items' current row, both ways; a row that cannot be left (its
// amount refused) stays current.
void TF_ItemOrcamentoDetalhe::followCurrentItem()
{
    connect(DS_ItemOrcamento, &QAbstractItemModel::modelReset, this, [this] {
        if (Q_ItemOrcamento->isOpen() && Q_ItemOrcamento->currentRow() >= 0)
            showColumn(column_);
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                DBGrid1->verticalHeader()->viewport()->update();
                if (!current.isValid() || !Q_ItemOrcamento->isOpen())
                    return;
                column_ = current.column();
                if (Q_ItemOrcamento->currentRow() == current.row())
                    return;
                if (!karvo::guarded([&] { Q_ItemOrcamento->moveTo(current.row()); }))
                    QMetaObject::invokeMethod(this, [this] { showColumn(column_); }, Qt::QueuedConnection);
            });
    connect(DS_ItemOrcamento, &karvo::db::DataSetModel::currentRowChanged, this, [this] { showColumn(column_); });
}

void TF_ItemOrcamentoDetalhe::showColumn(int column)
{
    const int row = Q_ItemOrcamento->isOpen() ? Q_ItemOrcamento->currentRow() : -1;
    if (row < 0 || row >= DS_ItemOrcamento->rowCount())
        return;
    column_ = qBound(0, column, DS_ItemOrcamento->columnCount() - 1);
    const QModelIndex index = DS_ItemOrcamento->index(row, column_);
    if (DBGrid1->currentIndex() != index)
        DBGrid1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    DBGrid1->verticalHeader()->viewport()->update();
}

void TF_ItemOrcamentoDetalhe::showLine()
{
    if (!MainTable || !MainTable->isOpen() || MainTable->isEmpty()) {
        DBText1->clear();
        DBText2->clear();
        return;
    }
    DBText1->setText(MainTable->field(QStringLiteral("ID_ORCAMENTO")).displayText());
    DBText2->setText(MainTable->field(QStringLiteral("DESCRICAO")).asString());
    const int index = karvo::budget::lineTypeIndex(MainTable->field(QStringLiteral("TIPO")).asString());
    if (index >= 0) {
        TipoButtons->button(index)->setChecked(true);
    } else if (QAbstractButton *checked = TipoButtons->checkedButton()) {
        TipoButtons->setExclusive(false);
        checked->setChecked(false);
        TipoButtons->setExclusive(true);
    }
}

void TF_ItemOrcamentoDetalhe::showTotals()
{
    const bool any = Q_ItemOrcamento->isOpen() && !Q_ItemOrcamento->isEmpty();
    DBText5->setText(any ? Q_ItemOrcamento->field(QStringLiteral("VALOR_TOTAL")).displayText() : QString());
    DBText3->setText(any ? Q_ItemOrcamento->field(QStringLiteral("SALDO")).displayText() : QString());
}

void TF_ItemOrcamentoDetalhe::bindLine(karvo::db::Query &query, bool withType) const
{
    query.setParamNumber(QStringLiteral("ID_ORCAMENTO"), MainTable->field(QStringLiteral("ID_ORCAMENTO")).asFloat());
    query.setParamNumber(QStringLiteral("ID_ORCAMENTO_DETALHE"),
                         MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asFloat());
    if (withType)
        query.setParamText(QStringLiteral("TIPO"), MainTable->field(QStringLiteral("TIPO")).asString());
}

void TF_ItemOrcamentoDetalhe::openItems()
{
    // A cell still being typed into is given up with the rows it belongs to.
    if (QWidget *editor = DBGrid1->indexWidget(DBGrid1->currentIndex()))
        emit DBGrid1->itemDelegateForIndex(DBGrid1->currentIndex())->closeEditor(editor);
    Q_ItemOrcamento->close();
    bindLine(*Q_ItemOrcamento);
    Q_ItemOrcamento->open();
}

// --- Handlers ------------------------------------------------------------------------------------

void TF_ItemOrcamentoDetalhe::FormCreate()
{
    TCF_ItemOrcamentoDetalhe::FormCreate();
    F_ItemOrcamentoPesquisaEmpenho = karvo::makeForm<TF_ItemOrcamentoPesquisaEmpenho>(this);
}

void TF_ItemOrcamentoDetalhe::FormDestroy()
{
    TCF_ItemOrcamentoDetalhe::FormDestroy();
    delete F_ItemOrcamentoPesquisaEmpenho;
    F_ItemOrcamentoPesquisaEmpenho = nullptr;
}

void TF_ItemOrcamentoDetalhe::FormShow()
{
    TCF_ItemOrcamentoDetalhe::FormShow();
    if (MainTable) {
        connect(MainTable, &karvo::db::Query::valueChanged, this, &TF_ItemOrcamentoDetalhe::showLine,
                Qt::UniqueConnection);
        connect(MainTable, &karvo::db::Query::dataChanged, this, &TF_ItemOrcamentoDetalhe::showLine,
                Qt::UniqueConnection);
    }
    showLine();
    unifiedChart_ = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toDouble() != 0;
    showColumns();
    openItems();
    showColumn(kAmountColumn);
    HabilitaControles();
}

// Reading the history changes nothing: the read-only lock leaves it usable.
void TF_ItemOrcamentoDetalhe::FormActivate()
{
    TCF_ItemOrcamentoDetalhe::FormActivate();
    B_Historico->setEnabled(true);
}

void TF_ItemOrcamentoDetalhe::FormKeyPress(QChar &key)
{
    const bool enter = key == QChar(u'\r');
    const bool inGrid = DBGrid1->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == DBGrid1;
    TCF_ItemOrcamentoDetalhe::FormKeyPress(key);
    // Enter on the grid posts the edited amount (the cell's text went in as the column moved).
    if (enter && inGrid && editing(Q_ItemOrcamento)) {
        key = QChar();
        Q_ItemOrcamento->post();
    }
}

void TF_ItemOrcamentoDetalhe::AtualizaGrid()
{
    const double code = Q_ItemOrcamento->isOpen() && !Q_ItemOrcamento->isEmpty()
                            ? Q_ItemOrcamento->field(QStringLiteral("CODIGO_EMPENHO")).asFloat()
                            : 0;
    openItems();
    if (!Q_ItemOrcamento->isEmpty())
        Q_ItemOrcamento->locate(QStringLiteral("CODIGO_EMPENHO"), code);
}

void TF_ItemOrcamentoDetalhe::HabilitaControles()
{
    const bool hasItems = Q_ItemOrcamento->isOpen() && Q_ItemOrcamento->hasRows();
    TipoRadioGroup1->setProperty("readOnly", hasItems);
    TipoRadioGroup1->setEnabled(!hasItems);
}

void TF_ItemOrcamentoDetalhe::TipoRadioGroup1Click(int index)
{
    if (!MainTable || !MainTable->isOpen() || MainTable->isEmpty())
        return;
    if (!editing(MainTable))
        MainTable->edit();
    MainTable->field(QStringLiteral("TIPO")).setAsString(karvo::budget::lineTypeCode(index));
    AtualizaGrid();
}

void TF_ItemOrcamentoDetalhe::Q_ItemOrcamentoAfterOpen()
{
    for (const char *amount : {"VALOR_EMPENHO", "PERCENTUAL", "SALDO", "ORCADO", "VALOR_TOTAL"})
        Q_ItemOrcamento->field(QString::fromLatin1(amount)).setDisplayFormat(kAmountFormat);
    showTotals();
}

// Items come from the commitment search only.
void TF_ItemOrcamentoDetalhe::Q_ItemOrcamentoBeforeInsert() { throw karvo::Abort(); }

// The balance as last read already counts this item's former amount. False refuses the post,
// after saying why.
bool TF_ItemOrcamentoDetalhe::Q_ItemOrcamentoBeforePost()
{
    const karvo::Money balance = Q_ItemOrcamento->field(QStringLiteral("SALDO")).asMoney();
    const karvo::Money amount = Q_ItemOrcamento->field(QStringLiteral("VALOR_EMPENHO")).asMoney();
    if (balance < amount) {
        karvo::messages::warn(tr("Valor maior que o Saldo disponível!"), this);
        return false;
    }
    return true;
}

// Written at once, on its own; then everything read again so that shares and totals are fresh.
// A write that fails (another session changed or deleted the item) leaves nothing behind: the
// change is dropped, the grid shows what is stored, and the next post writes only its own.
void TF_ItemOrcamentoDetalhe::Q_ItemOrcamentoAfterPost()
{
    try {
        Q_ItemOrcamento->applyUpdates();
    } catch (...) {
        Q_ItemOrcamento->cancelUpdates();
        AtualizaGrid();
        throw;
    }
    Q_ItemOrcamento->commitUpdates();
    AtualizaGrid();
}

void TF_ItemOrcamentoDetalhe::saveLineFirst()
{
    if (!editing(MainTable))
        return;
    Grava();
    Altera();
}

void TF_ItemOrcamentoDetalhe::SpeedButton4Click()
{
    saveLineFirst();
    F_ItemOrcamentoPesquisaEmpenho->exec();
    activateWindow();  // back to the grid the search left the focus on
    openItems();
    HabilitaControles();
}

// The items selected in the grid, by identifier: re-reading the items loses the grid's selection.
QList<double> TF_ItemOrcamentoDetalhe::selectedItems() const
{
    QList<double> items;
    const int id = Q_ItemOrcamento->isOpen() ? Q_ItemOrcamento->fieldIndex(QStringLiteral("ID_ITEM_ORCAMENTO")) : -1;
    if (id < 0)
        return items;
    for (const QModelIndex &index : DBGrid1->selectionModel()->selectedRows())
        items << Q_ItemOrcamento->value(index.row(), id).toDouble();
    return items;
}

void TF_ItemOrcamentoDetalhe::selectItems(const QList<double> &items)
{
    const int id = Q_ItemOrcamento->isOpen() ? Q_ItemOrcamento->fieldIndex(QStringLiteral("ID_ITEM_ORCAMENTO")) : -1;
    if (id < 0)
        return;
    QItemSelection rows;
    for (int row = 0; row < DS_ItemOrcamento->rowCount(); ++row) {
        if (items.contains(Q_ItemOrcamento->value(row, id).toDouble()))
            rows.select(DS_ItemOrcamento->index(row, 0), DS_ItemOrcamento->index(row, DS_ItemOrcamento->columnCount() - 1));
    }
    DBGrid1->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
}

// An amount still being typed goes into its row and is posted (written and read again), as
// leaving the row would. False when it was refused; the refusal has told the user why.
bool TF_ItemOrcamentoDetalhe::postTypedAmount()
{
    const QModelIndex at = DBGrid1->currentIndex();
    if (QWidget *editor = at.isValid() ? DBGrid1->indexWidget(at) : nullptr) {
        // Text that is no number stays in its editor, which says why.
        if (karvo::budget::AmountDelegate::keepsRefusedText(editor))
            return false;
        QAbstractItemDelegate *cell = DBGrid1->itemDelegateForIndex(at);
        emit cell->commitData(editor);
        emit cell->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // A refused amount has said why; the delete waits for an amount that can be posted.
    return !editing(Q_ItemOrcamento) || Q_ItemOrcamento->post();
}

void TF_ItemOrcamentoDetalhe::SpeedButton7Click()
{
    // What the user selected is what goes, whatever the post and the save read again.
    const QList<double> chosen = selectedItems();
    if (!postTypedAmount())
        return;
    saveLineFirst();
    selectItems(chosen);
    if (karvo::messages::ask(tr("Deseja excluir o(s) registro(s)? "), this)) {
        karvo::db::Query remove(kConnection);
        remove.setSqlLines(karvo::budget::lineItemDeleteStatement());
        for (double item : chosen) {
            Q_ItemOrcamento->locate(QStringLiteral("ID_ITEM_ORCAMENTO"), item);
            remove.setParamNumber(QStringLiteral("ID_ITEM_ORCAMENTO"), item);
            remove.execSql();
        }
    }
    openItems();
    HabilitaControles();
}

// What was done to the line's items, as the database recorded it.
void TF_ItemOrcamentoDetalhe::B_HistoricoClick()
{
    if (!MainTable || !MainTable->isOpen() || MainTable->isEmpty())
        return;
    std::unique_ptr<TF_ItemOrcamentoHistorico> history(karvo::makeForm<TF_ItemOrcamentoHistorico>(this));
    history->Mostra(MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asFloat(),
                    tr("Orçamento %1 - %2 (%3)")
                        .arg(MainTable->field(QStringLiteral("ID_ORCAMENTO")).displayText(),
                             MainTable->field(QStringLiteral("DESCRICAO")).asString(),
                             karvo::budget::lineTypeName(MainTable->field(QStringLiteral("TIPO")).asString())));
    history->exec();
}

}  // namespace karvo
