#include "search/pesquisa_global5.h"

#include "search/context_menu_keys.h"
#include "framework/guard.h"
#include "search/search_grid.h"
#include "framework/toolbar.h"

#include "db/query.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace karvo {

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {

bool isRowId(const QString &name)
{
    return name.toUpper() == QLatin1String("ROWID");
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : PredicateSearchDialog(parent),
      B_Localiza(strip_.addButton(QStringLiteral("B_Localiza"), QStringLiteral("edit-find")))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);

    auto *panel = new QGridLayout(Panel1);
    panel->setContentsMargins(6, 6, 6, 6);
    panel->addWidget(ComboBox1, 0, 0);
    panel->addWidget(ComboBox2, 0, 1);
    panel->addWidget(Word_Search, 1, 0, 1, 2);
    auto *radios = new QVBoxLayout;
    radios->setSpacing(2);
    radios->addWidget(RadioMaiuscula);
    radios->addWidget(RadioMinuscula);
    radios->addWidget(RadioIdentico);
    panel->addLayout(radios, 0, 2, 2, 1);
    panel->setColumnStretch(0, 3);
    panel->setColumnStretch(1, 2);

    mainLayout_->addWidget(Panel1);
    mainLayout_->addWidget(DBGrid1, 1);

    fillOperators({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                   QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                   QStringLiteral(">="), QStringLiteral("<>")});
    grid_->setHiddenRule(isRowId);
    keys_->setMenu(Word_Search, PopupMenu2);
    B_Localiza->setEnabled(false);

    connect(B_Localiza, &QToolButton::clicked, this, [this] { guarded([this] { B_LocalizaClick(); }); });
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { guarded([this] { Word_SearchChange(); }); });

    retranslateUi();
    keys_->watchWidgets();
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString &OrderField)
{
    return openStatement(search::predicateSearchStatement(SQL, OrderField), ResultField, DefaultField,
                         DefaultOperator, Style);
}

void TF_PesquisaGlobal5::fillColumnChoices(int defaultField)
{
    PredicateSearchDialog::fillColumnChoices(defaultField);
    for (int i = ComboBox1->count() - 1; i >= 0; --i) {
        if (isRowId(ComboBox1->itemData(i).toString())) {
            ComboBox1->removeItem(i);
            break;
        }
    }
}

void TF_PesquisaGlobal5::styleChosen(pgStyle style)
{
    wordSearchStyle_ = style == pgWordSearch ? 1 : 0;
}

void TF_PesquisaGlobal5::FormShow()
{
    if (wordSearchStyle_ == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick() { search(); }

bool TF_PesquisaGlobal5::search()
{
    runSearch();
    if (Query->isEmpty())
        return true;
    Query->first();
    if (Query->recordCountReadingAll() > 1)
        return false;  // several rows: the user picks; the focus stays where it was
    B_OKClick();
    return true;
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::retranslateUi()
{
    PredicateSearchDialog::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    keys_->setText(Pesquisar1, tr("&Localizar"));
    keys_->setText(Localizar1, tr("Localizar"));
}

}  // namespace karvo
