#include "search/predicate_search_dialog.h"

#include "search/context_menu_keys.h"
#include "framework/guard.h"
#include "search/clause_markers.h"
#include "search/search_grid.h"
#include "search/title_sort.h"
#include "framework/toolbar.h"
#include "framework/wait_cursor.h"

#include "db/query.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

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
    : QDialog(parent),
      Query(new karvo::db::Query(QStringLiteral("Data_Base"), this)),
      mainLayout_(new QVBoxLayout(this)),
      strip_(this, mainLayout_),
      B_OK(strip_.addButton(QStringLiteral("B_OK"), QStringLiteral("go-next"))),
      B_Cancela(strip_.addButton(QStringLiteral("B_Cancela"), QStringLiteral("process-stop"))),
      Panel1(new QFrame(this)),
      ComboBox1(new QComboBox(Panel1)),
      ComboBox2(new QComboBox(Panel1)),
      Word_Search(new QLineEdit(Panel1)),
      RadioMaiuscula(new QRadioButton(Panel1)),
      RadioMinuscula(new QRadioButton(Panel1)),
      RadioIdentico(new QRadioButton(Panel1)),
      DBGrid1(new QTableView(this)),
      PopupMenu1(new QMenu(this)),
      PopupMenu2(new QMenu(this)),
      grid_(new search::SearchGrid(DBGrid1, Query, this)),
      keys_(new search::ContextMenuKeys(this))
{
    Query->setObjectName(QStringLiteral("Query"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    RadioMaiuscula->setChecked(true);
    mainLayout_->setContentsMargins(0, 0, 0, 0);
    mainLayout_->setSpacing(0);

    Pesquisar1 = PopupMenu1->addAction(QString());
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QString());
    OK1->setObjectName(QStringLiteral("OK1"));
    Cancela1 = PopupMenu1->addAction(QString());
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Localizar1 = PopupMenu2->addAction(QString());
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    keys_->bindKey(Pesquisar1, Qt::Key_F3);
    keys_->bindKey(OK1, Qt::Key_Return);
    keys_->bindKey(Cancela1, Qt::Key_Escape);
    keys_->bindKey(Localizar1, Qt::Key_Return);
    keys_->setMenu(DBGrid1, PopupMenu1);
    keys_->setMenu(this, PopupMenu1);

    connect(B_OK, &QToolButton::clicked, this, [this] { guarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { guarded([this] { B_CancelaClick(); }); });
    connect(Pesquisar1, &QAction::triggered, this, [this] { guarded([this] { Pesquisar1Click(); }); });
    connect(OK1, &QAction::triggered, this, [this] { guarded([this] { OK1Click(); }); });
    connect(Cancela1, &QAction::triggered, this, [this] { guarded([this] { Cancela1Click(); }); });
    connect(Localizar1, &QAction::triggered, this, [this] { guarded([this] { Localizar1Click(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([this, column] { DBGrid1TitleClick(column); }); });
    connect(Query, &karvo::db::Query::afterOpen, this, [this] { guarded([this] { grid_->bindColumns(); }); });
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
    ComboBox1->addItems(Query->fieldNames());
    ComboBox1->setCurrentIndex(defaultField - 1);
}

void PredicateSearchDialog::fillOperators(const QStringList &operators)
{
    ComboBox2->clear();
    ComboBox2->addItems(operators);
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
    const QString line = search::predicateWhereLine(ComboBox1->currentText(), ComboBox2->currentText(),
                                                    Word_Search->text(), caseMode());
    QStringList lines = Query->sqlLines();
    search::replaceWhereLine(lines, line);
    Query->close();
    Query->setSqlLines(lines);
    Query->open();
}

void PredicateSearchDialog::B_OKClick() { accept(); }

void PredicateSearchDialog::B_CancelaClick() { reject(); }

void PredicateSearchDialog::DBGrid1DblClick() { B_OKClick(); }

void PredicateSearchDialog::DBGrid1TitleClick(int column)
{
    const QString field = grid_->fieldAt(column);
    if (!field.isEmpty())
        search::sortByColumn(*Query, field);
}

// Runs the search button's action itself, so F3 searches also while the button is disabled.
void PredicateSearchDialog::Pesquisar1Click() { search(); }

void PredicateSearchDialog::OK1Click() { B_OKClick(); }

void PredicateSearchDialog::Cancela1Click() { B_CancelaClick(); }

void PredicateSearchDialog::Localizar1Click()
{
    if (search())
        DBGrid1->setFocus();
}

void PredicateSearchDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void PredicateSearchDialog::showEvent(QShowEvent *event)
{
    // Centred on the screen, not on the hidden window that owns the module's dialogs.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
    guarded([this] { FormShow(); });
}

}  // namespace karvo
