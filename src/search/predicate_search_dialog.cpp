#include "search/predicate_search_dialog.h"

#include "framework/wait_cursor.h"
#include "search/clause_markers.h"
#include "search/context_menu_keys.h"
#include "search/search_grid.h"
#include "search/result_text.h"
#include "search/title_sort.h"

#include "db/query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace karvo {

namespace {

// Closes the query on every way out of Open.
struct CloseOnExit {
    karvo::db::Query *query;
    ~CloseOnExit()
    {
        try {
            query->close();
        } catch (...) {
        }
    }
};

}  // namespace

PredicateSearchDialog::PredicateSearchDialog(QWidget *parent)
    : SearchDialog(parent, QStringLiteral("Localizar1")),
      ComboBox1(new QComboBox(Panel1)),
      ComboBox2(new QComboBox(Panel1)),
      RadioMaiuscula(new QRadioButton(Panel1)),
      RadioMinuscula(new QRadioButton(Panel1)),
      RadioIdentico(new QRadioButton(Panel1)),
      Localizar1(panelAction_)
{
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    setTabChain({ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula, RadioIdentico, DBGrid1});
    keys_->setMenu(this, PopupMenu1);
}

PredicateSearchDialog::~PredicateSearchDialog() = default;

QString PredicateSearchDialog::Predicado(const QString &operador, const QString &valor) const
{
    return search::predicado(operador, valor);
}

QVariant PredicateSearchDialog::openStatement(const QStringList &statement, int resultField,
                                              int defaultField, int defaultOperator, pgStyle style)
{
    CloseOnExit closer{Query};
    Query->close();
    Query->setSqlLines(statement);
    Query->open();

    const bool wordSearch = style == pgWordSearch;
    searchButton()->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        fillColumnChoices(defaultField);
        ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
    styleChosen(style);

    if (exec() != QDialog::Accepted || !Query->isOpen() || Query->isEmpty())
        return {};
    return Query->field(resultField - 1).asVariant();
}

void PredicateSearchDialog::fillColumnChoices(int defaultField)
{
    ComboBox1->clear();
    // The column's title for the eye, its name for the statement.
    for (const QString &name : Query->fieldNames())
        ComboBox1->addItem(search::columnTitle(name), name);
    ComboBox1->setCurrentIndex(defaultField - 1);
}

void PredicateSearchDialog::fillOperators(const QStringList &operators)
{
    ComboBox2->clear();
    for (const QString &operador : operators)
        ComboBox2->addItem(search::operatorTitle(operador), operador);
}

search::CaseMode PredicateSearchDialog::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return search::CaseMode::Lower;
    if (RadioIdentico->isChecked())
        return search::CaseMode::Exact;
    return search::CaseMode::Upper;
}

bool PredicateSearchDialog::search()
{
    runSearch();
    return true;
}

void PredicateSearchDialog::runSearch()
{
    WaitCursor wait;
    const QString line = search::predicateWhereLine(ComboBox1->currentData().toString(), ComboBox2->currentData().toString(),
                                                    Word_Search->text(), caseMode());
    QStringList lines = Query->sqlLines();
    search::replaceWhereLine(lines, line);
    Query->close();
    Query->setSqlLines(lines);
    Query->open();
}

void PredicateSearchDialog::DBGrid1TitleClick(int column)
{
    const QString field = grid_->fieldAt(column);
    if (!field.isEmpty())
        search::sortByColumn(*Query, field);
}

// Runs the search button's action itself, so F3 searches also while the button is disabled.
void PredicateSearchDialog::Pesquisar1Click() { search(); }

void PredicateSearchDialog::Localizar1Click()
{
    if (search())
        DBGrid1->setFocus();
}

void PredicateSearchDialog::retranslateUi()
{
    SearchDialog::retranslateUi();
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    for (int i = 0; i < ComboBox1->count(); ++i)
        ComboBox1->setItemText(i, search::columnTitle(ComboBox1->itemData(i).toString()));
    for (int i = 0; i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(i, search::operatorTitle(ComboBox2->itemData(i).toString()));
    ComboBox1->setAccessibleName(tr("Campo da pesquisa"));
    ComboBox2->setAccessibleName(tr("Comparação"));
}

}  // namespace karvo
