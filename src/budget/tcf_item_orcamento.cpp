#include "budget/tcf_item_orcamento.h"

#include "controls/numedit.h"
#include "budget/grid_column.h"
#include "budget/line_type.h"
#include "db/dataset_model.h"
#include "db/query.h"
#include "framework/colour_rules.h"
#include "framework/guard.h"
#include "framework/toolbar.h"
#include "search/row_indicator.h"
#include "session/month_names.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace karvo {

namespace {

using karvo::budget::gridColumn;

constexpr int kSelectionPanelHeight = 99;

// Where each control of the selection panel stands, for the suite's 8-point font: the one place
// their geometry is written. A wider font moves the fields right so that each caption still ends
// just before its field (placeSelection).
struct Spot {
    int left;
    int top;
    int width = 0;  // labels take their text's width
};
namespace spot {
constexpr Spot Label2{29, 7}, NumEdit1{136, 3, 87}, SpeedButton1{224, 3, 21}, Label4{250, 7};
constexpr Spot Label1{113, 31}, SpinEdit1{137, 26, 86};
constexpr Spot Label3{112, 54}, ComboBox1{136, 50, 145};
constexpr Spot Label5{80, 77}, NumEdit2{137, 73, 86}, SpeedButton2{223, 73, 20}, Label6{250, 77};
}  // namespace spot
constexpr int kFieldHeight = 21;

QLabel *labelAt(QWidget *parent, const char *name, const Spot &spot)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(spot.left, spot.top);
    return label;
}

constexpr int kFieldsLeft = spot::NumEdit1.left;
constexpr int kCaptionGap = 6;
constexpr int kPanelMargin = 8;

// A name label of the selection panel: navy and bold, as wide as the panel allows.
QLabel *nameLabelAt(QWidget *parent, const char *name, const Spot &spot)
{
    QLabel *label = labelAt(parent, name, spot);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    karvo::framework::setTextColour(label, karvo::framework::kNavy, karvo::framework::kNavyOnDark);
    label->setMinimumWidth(700);
    return label;
}

TNumEdit *identifierEdit(QWidget *parent, const char *name, const Spot &spot)
{
    auto *edit = new TNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDecimals(0);
    edit->setShowSeparator(false);
    edit->setAlignment(Qt::AlignRight);
    edit->setGeometry(spot.left, spot.top, spot.width, kFieldHeight);
    return edit;
}

QToolButton *searchButton(QWidget *parent, const char *name, const Spot &spot)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIcon(karvo::framework::icon(QStringLiteral("edit-find")));
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(spot.left, spot.top, spot.width, kFieldHeight);
    return button;
}

}  // namespace

TCF_Item_Orcamento::TCF_Item_Orcamento(QWidget *parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("CF_Item_Orcamento"));
    resize(1008, 609);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    bodyLayout_ = new QVBoxLayout(body);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout_->setSpacing(0);

    Panel1 = new QFrame(body);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kSelectionPanelHeight);

    Label2 = labelAt(Panel1, "Label2", spot::Label2);
    NumEdit1 = identifierEdit(Panel1, "NumEdit1", spot::NumEdit1);
    SpeedButton1 = searchButton(Panel1, "SpeedButton1", spot::SpeedButton1);
    Label4 = nameLabelAt(Panel1, "Label4", spot::Label4);

    Label1 = labelAt(Panel1, "Label1", spot::Label1);
    SpinEdit1 = new QSpinBox(Panel1);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SpinEdit1->setValue(0);
    SpinEdit1->setGeometry(spot::SpinEdit1.left, spot::SpinEdit1.top, spot::SpinEdit1.width, kFieldHeight);

    Label3 = labelAt(Panel1, "Label3", spot::Label3);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setGeometry(spot::ComboBox1.left, spot::ComboBox1.top, spot::ComboBox1.width, kFieldHeight);
    for (int month = 0; month < 12; ++month)
        ComboBox1->addItem(QString());

    Label5 = labelAt(Panel1, "Label5", spot::Label5);
    NumEdit2 = identifierEdit(Panel1, "NumEdit2", spot::NumEdit2);
    SpeedButton2 = searchButton(Panel1, "SpeedButton2", spot::SpeedButton2);
    Label6 = nameLabelAt(Panel1, "Label6", spot::Label6);
    Label4->setText(QStringLiteral("-"));
    Label6->setText(QStringLiteral("-"));

    // A screen reader names each field by its caption.
    Label2->setBuddy(NumEdit1);
    Label1->setBuddy(SpinEdit1);
    Label3->setBuddy(ComboBox1);
    Label5->setBuddy(NumEdit2);

    setTabOrder(NumEdit1, SpinEdit1);
    setTabOrder(SpinEdit1, ComboBox1);
    setTabOrder(ComboBox1, NumEdit2);

    DBGrid1 = new QTableView(body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setVerticalHeader(new karvo::search::RowIndicatorHeader(DBGrid1));
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->setModel(DS_MainTable);
    setTabOrder(NumEdit2, DBGrid1);
    showColumns();
    followCurrentLine();
    bindTitleClicks(DBGrid1);

    bodyLayout_->addWidget(Panel1);
    bodyLayout_->addWidget(DBGrid1, 1);
    setBody(body);

    retranslateUi();
}

void TCF_Item_Orcamento::showColumns()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    karvo::db::GridColumn type = gridColumn("DESC_TIPO", tr("Tipo"), 103, left, karvo::budget::columnTint(DBGrid1, QColor(255, 228, 202)));
    // The list names the type in Portuguese; the column names it as the legend does.
    type.text = [](const QVariant &name) { return karvo::budget::lineTypeNameOf(name.toString()); };
    const QList<karvo::db::GridColumn> columns = {
        gridColumn("CODIGO_EMPRESA", tr("Empresa"), 52, right),
        gridColumn("DESCRICAO", tr("Objeto de Custo"), 393, left),
        type,
        gridColumn("VALOR_OBJETO_CUSTO", tr("Orçado"), 130, right),
        gridColumn("DISTRIBUIDO", tr("Distribuido"), 130, right),
        gridColumn("SALDO", tr("Saldo"), 130, right, karvo::budget::columnTint(DBGrid1, QColor(255, 255, 225))),
    };
    DS_MainTable->setColumns(columns);
    // At least as wide as the title in the grid's font.
    const QFontMetrics title(DBGrid1->horizontalHeader()->font());
    for (int column = 0; column < columns.size(); ++column)
        DBGrid1->setColumnWidth(column, qMax(columns.at(column).width, title.horizontalAdvance(columns.at(column).title) + 16));
}

void TCF_Item_Orcamento::placeSelection()
{
    const QList<QPair<QLabel *, QWidget *>> captions = {
        {Label2, NumEdit1}, {Label1, SpinEdit1}, {Label3, ComboBox1}, {Label5, NumEdit2}};
    int widest = 0;
    for (const auto &[label, field] : captions) {
        label->adjustSize();
        widest = qMax(widest, label->width());
    }
    const int shift = qMax(0, kPanelMargin + widest + kCaptionGap - kFieldsLeft);
    struct Place {
        QWidget *control;
        int left;
    };
    for (const Place &place : {Place{NumEdit1, spot::NumEdit1.left}, Place{SpeedButton1, spot::SpeedButton1.left},
                               Place{Label4, spot::Label4.left}, Place{SpinEdit1, spot::SpinEdit1.left},
                               Place{ComboBox1, spot::ComboBox1.left}, Place{NumEdit2, spot::NumEdit2.left},
                               Place{SpeedButton2, spot::SpeedButton2.left}, Place{Label6, spot::Label6.left}})
        place.control->move(place.left + shift, place.control->y());
    for (const auto &[label, field] : captions)
        label->move(field->x() - kCaptionGap - label->width(), label->y());
}

void TCF_Item_Orcamento::followCurrentLine()
{
    // After a reset of the grid (a list opened) the list's current line is the grid's again.
    connect(DS_MainTable, &QAbstractItemModel::modelReset, this, [this] {
        if (MainTable->isOpen())
            showLine(MainTable->currentRow());
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        DBGrid1->verticalHeader()->viewport()->update();
        if (current.isValid() && MainTable->isOpen() && MainTable->currentRow() != current.row())
            karvo::guarded([&] { MainTable->moveTo(current.row()); });
    });
    connect(DS_MainTable, &karvo::db::DataSetModel::currentRowChanged, this, [this](int row) { showLine(row); });
}

void TCF_Item_Orcamento::showLine(int row)
{
    if (row < 0 || row >= DS_MainTable->rowCount())
        return;
    const int column = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
    if (DBGrid1->currentIndex() != DS_MainTable->index(row, column))
        DBGrid1->setCurrentIndex(DS_MainTable->index(row, column));
    DBGrid1->verticalHeader()->viewport()->update();
}

void TCF_Item_Orcamento::retranslateUi()
{
    TF_EntryGrid5::retranslateUi();
    if (DBGrid1)
        showColumns();
    Label2->setText(tr("Parâmetro Orçamento"));
    Label1->setText(tr("Ano"));
    Label3->setText(tr("Mês"));
    Label5->setText(tr("Orçamento"));
    // The search buttons show only an icon: their names and what they do, for a screen reader.
    SpeedButton1->setAccessibleName(tr("Pesquisar parâmetro de orçamento"));
    SpeedButton1->setAccessibleDescription(tr("Abre a pesquisa dos parâmetros de orçamento (F3 no campo)"));
    SpeedButton1->setToolTip(SpeedButton1->accessibleName());
    SpeedButton2->setAccessibleName(tr("Pesquisar orçamento"));
    SpeedButton2->setAccessibleDescription(tr("Abre a pesquisa dos orçamentos do parâmetro, ano e mês (F3 no campo)"));
    SpeedButton2->setToolTip(SpeedButton2->accessibleName());
    DBGrid1->setAccessibleName(tr("Linhas do orçamento"));
    const QStringList months = karvo::monthNames();
    for (int month = 0; month < months.size(); ++month)
        ComboBox1->setItemText(month, months.at(month));
    placeSelection();

}

}  // namespace karvo
