/*
 * Builds the distribution detail window in its constructor: a fixed-height header, a grid that
 * takes the spare space, and a fixed-height totals panel, stacked in one column that is handed to
 * the template as its body. The widgets are created without captions; retranslateUi fills in the
 * fixed ones and runs as the last step, once every pointer it uses is set. The DBText labels get
 * no text here and the grid gets no model. The three type buttons take both their ids and their
 * captions from the line type functions, using the same "D", "R" and "I" codes.
 */
#include "budget/tcf_item_orcamento_detalhe.h"

#include "budget/line_type.h"
#include "framework/colour_rules.h"
#include "search/row_indicator.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace karvo {

namespace {

// A default-constructed pair holds two invalid colours, which label() takes as "keep the inherited
// colour".
struct TextColour {
    QColor light;
    QColor onDark;
};
const TextColour kNavy{karvo::framework::kNavy, karvo::framework::kNavyOnDark};
const TextColour kRed{karvo::framework::kAlertRed, karvo::framework::kAlertRedOnDark};

// The label starts empty; its text comes later. sizeStep is a number of points added to the
// inherited font size, so the totals, made with 2, stay larger than the rest whatever the base
// font is.
QLabel *label(QWidget *parent, const char *name, const TextColour &colour = {}, bool bold = false, int sizeStep = 0)
{
    auto *text = new QLabel(parent);
    text->setObjectName(QString::fromLatin1(name));
    QFont font = text->font();
    font.setBold(bold);
    if (sizeStep)
        font.setPointSizeF(font.pointSizeF() + sizeStep);
    text->setFont(font);
    // Only the light colour is tested, so a pair must have that one set for either to be applied.
    if (colour.light.isValid())
        karvo::framework::setTextColour(text, colour.light, colour.onDark);
    return text;
}

}  // namespace

TCF_ItemOrcamentoDetalhe::TCF_ItemOrcamentoDetalhe(QWidget *parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("CF_ItemOrcamentoDetalhe"));
    resize(741, 461);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header: captions at the right of their column, values from x 120.
    Panel1 = new QFrame(body);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(76);
    auto *header = new QGridLayout(Panel1);
    header->setContentsMargins(8, 6, 8, 4);
    header->setHorizontalSpacing(8);
    header->setVerticalSpacing(2);
    // The left margin of 8, this minimum of 104 and the spacing of 8 put the values at x 120. A
    // caption wider than 104 widens the column and moves the values to the right.
    header->setColumnMinimumWidth(0, 104);
    Label1 = label(Panel1, "Label1");
    DBText1 = label(Panel1, "DBText1", kNavy, true);
    Label2 = label(Panel1, "Label2");
    DBText2 = label(Panel1, "DBText2", kNavy, true);
    header->addWidget(Label1, 0, 0, Qt::AlignRight);
    header->addWidget(DBText1, 0, 1);
    header->addWidget(Label2, 1, 0, Qt::AlignRight);
    header->addWidget(DBText2, 1, 1);

    TipoRadioGroup1 = new QWidget(Panel1);
    TipoRadioGroup1->setObjectName(QStringLiteral("TipoRadioGroup1"));
    TipoRadioGroup1->setFocusPolicy(Qt::NoFocus);  // its buttons are the tab stops
    auto *types = new QHBoxLayout(TipoRadioGroup1);
    types->setContentsMargins(0, 0, 0, 0);
    // The group draws nothing: it keeps the three buttons exclusive and maps each to its id. The
    // container owns it.
    TipoButtons = new QButtonGroup(TipoRadioGroup1);
    TipoButtons->setObjectName(QStringLiteral("TipoButtons"));
    // The id given here is what TipoButtons reports for the checked button, so it has to be the
    // position lineTypeIndex gives for that code. Qt replaces an id of -1 with a negative one of
    // its own.
    auto radio = [&](const char *name, int id) {
        auto *button = new QRadioButton(TipoRadioGroup1);
        button->setObjectName(QString::fromLatin1(name));
        // Reached with Tab from the grid, the arrows choose (a click leaves the focus where it is).
        button->setFocusPolicy(Qt::TabFocus);
        button->setMinimumWidth(120);
        TipoButtons->addButton(button, id);
        types->addWidget(button);
        return button;
    };
    TipoDespesa = radio("TipoDespesa", karvo::budget::lineTypeIndex(QStringLiteral("D")));
    TipoReceita = radio("TipoReceita", karvo::budget::lineTypeIndex(QStringLiteral("R")));
    TipoInvestimento = radio("TipoInvestimento", karvo::budget::lineTypeIndex(QStringLiteral("I")));
    types->addStretch(1);
    header->addWidget(TipoRadioGroup1, 2, 1);
    header->setColumnStretch(1, 1);
    column->addWidget(Panel1);

    // The grid, and at its right the room for the side buttons.
    auto *row = new QWidget(body);
    row->setObjectName(QStringLiteral("GridRow"));
    gridRow_ = new QHBoxLayout(row);
    gridRow_->setContentsMargins(0, 0, 0, 0);
    gridRow_->setSpacing(0);
    DBGrid1 = new QTableView(row);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The new header has to be installed before the row height is set, because that setting
    // belongs to the header object and would be lost with the replaced one.
    DBGrid1->setVerticalHeader(new karvo::search::RowIndicatorHeader(DBGrid1));
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 8);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The stretch of 1 gives the grid all the spare width; widgets a derived window adds through
    // gridRow() stand at its right with the width they need.
    gridRow_->addWidget(DBGrid1, 1);
    column->addWidget(row, 1);

    // Totals
    Panel4 = new QFrame(body);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(43);
    Panel4->setFrameShape(QFrame::StyledPanel);
    auto *totals = new QHBoxLayout(Panel4);
    totals->setContentsMargins(12, 4, 40, 4);
    Label8 = label(Panel4, "Label8", kNavy, true, 2);
    DBText5 = label(Panel4, "DBText5", kRed, true, 2);
    Label3 = label(Panel4, "Label3", kNavy, true, 2);
    DBText3 = label(Panel4, "DBText3", kRed, true, 2);
    for (QLabel *amount : {DBText5, DBText3}) {
        // Right alignment and a minimum width keep the captions in place while the amounts change
        // length, until a text needs more than 140 pixels.
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setMinimumWidth(140);
    }
    // A leading stretch pushes both totals to the right end of the panel.
    totals->addStretch(1);
    totals->addWidget(Label8);
    totals->addWidget(DBText5);
    totals->addSpacing(40);
    totals->addWidget(Label3);
    totals->addWidget(DBText3);
    column->addWidget(Panel4);

    setBody(body);
    DBGrid1->setFocus();  // the window's active control
    // During construction this call reaches the version of this class, not an override further
    // down, so a derived window has to set its own captions after its widgets exist.
    retranslateUi();
}

void TCF_ItemOrcamentoDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhe Item Orçamento"));
    Label1->setText(tr("Orçamento"));
    Label2->setText(tr("Objeto de Custo"));
    TipoDespesa->setText(karvo::budget::lineTypeName(QStringLiteral("D")));
    TipoReceita->setText(karvo::budget::lineTypeName(QStringLiteral("R")));
    TipoInvestimento->setText(karvo::budget::lineTypeName(QStringLiteral("I")));
    Label8->setText(tr("Orçado:"));
    Label3->setText(tr("Saldo:"));
}

}  // namespace karvo
