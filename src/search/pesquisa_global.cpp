#include "search/pesquisa_global.h"

#include "search/context_menu_keys.h"
#include "framework/guard.h"
#include "search/search_grid.h"
#include "search/title_sort.h"
#include "framework/toolbar.h"

#include "db/query.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace karvo {

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : QDialog(parent),
      Query(new karvo::db::Query(QStringLiteral("Data_Base"), this)),
      mainLayout_(new QVBoxLayout(this)),
      strip_(this, mainLayout_),
      B_OK(strip_.addButton(QStringLiteral("B_OK"), QStringLiteral("go-next"))),
      B_Cancela(strip_.addButton(QStringLiteral("B_Cancela"), QStringLiteral("process-stop"))),
      Panel1(new QFrame(this)),
      Label1(new QLabel(Panel1)),
      RadioButton1(new QRadioButton(Panel1)),
      RadioButton2(new QRadioButton(Panel1)),
      RadioButton3(new QRadioButton(Panel1)),
      Word_Search(new QLineEdit(QStringLiteral("%"), Panel1)),
      B_Pesquisa(new QToolButton(Panel1)),
      DBGrid1(new QTableView(this)),
      PopupMenu1(new QMenu(this)),
      PopupMenu2(new QMenu(this)),
      grid_(new search::SearchGrid(DBGrid1, Query, this)),
      keys_(new search::ContextMenuKeys(this))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(426, 336);
    Query->setObjectName(QStringLiteral("Query"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    RadioButton1->setChecked(true);
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    B_Pesquisa->setIcon(framework::icon(QStringLiteral("system-search")));
    B_Pesquisa->setAutoRaise(true);
    B_Pesquisa->setFocusPolicy(Qt::NoFocus);
    QFont titleFont = DBGrid1->horizontalHeader()->font();
    titleFont.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titleFont);

    auto *panel = new QGridLayout(Panel1);
    panel->setContentsMargins(6, 4, 6, 6);
    panel->addWidget(Label1, 0, 0, 1, 3);
    panel->addWidget(RadioButton1, 1, 0);
    panel->addWidget(RadioButton2, 1, 1);
    panel->addWidget(RadioButton3, 1, 2);
    panel->addWidget(Word_Search, 2, 0, 1, 2);
    panel->addWidget(B_Pesquisa, 2, 2);

    mainLayout_->setContentsMargins(0, 0, 0, 0);
    mainLayout_->setSpacing(0);
    mainLayout_->addWidget(Panel1);
    mainLayout_->addWidget(DBGrid1, 1);

    Pesquisar1 = PopupMenu1->addAction(QString());
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QString());
    OK1->setObjectName(QStringLiteral("OK1"));
    Cancela1 = PopupMenu1->addAction(QString());
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Pesquisar2 = PopupMenu2->addAction(QString());
    Pesquisar2->setObjectName(QStringLiteral("Pesquisar2"));
    keys_->bindKey(Pesquisar1, Qt::Key_F3);
    keys_->bindKey(OK1, Qt::Key_Return);
    keys_->bindKey(Cancela1, Qt::Key_Escape);
    keys_->bindKey(Pesquisar2, Qt::Key_Return);
    keys_->setMenu(DBGrid1, PopupMenu1);
    keys_->setMenu(Panel1, PopupMenu2);

    connect(B_OK, &QToolButton::clicked, this, [this] { guarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { guarded([this] { B_CancelaClick(); }); });
    connect(B_Pesquisa, &QToolButton::clicked, this, [this] { guarded([this] { B_PesquisaClick(); }); });
    connect(Pesquisar1, &QAction::triggered, this, [this] { guarded([this] { Pesquisar1Click(); }); });
    connect(OK1, &QAction::triggered, this, [this] { guarded([this] { OK1Click(); }); });
    connect(Cancela1, &QAction::triggered, this, [this] { guarded([this] { Cancela1Click(); }); });
    connect(Pesquisar2, &QAction::triggered, this, [this] { guarded([this] { Pesquisar2Click(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([this, column] { DBGrid1TitleClick(column); }); });
    connect(Query, &karvo::db::Query::afterOpen, this, [this] { guarded([this] { grid_->bindColumns(); }); });

    retranslateUi();
    keys_->watchWidgets();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

QVariant TF_PesquisaGlobal::Open()
{
    QVariant result;
    try {
        // The statement runs before the dialog appears: when it fails, its error ends the call
        // and reaches the error dialog alone, with no empty search window behind it.
        FormShow();
        preparedByOpen_ = true;
        const int answer = exec();
        preparedByOpen_ = false;
        if (answer == QDialog::Accepted && Query->isOpen()) {
            const bool empty = Query->isEmpty();
            if (!empty)
                result = Query->field(ResultField - 1).asVariant();
            QVariantList values;
            for (int i = 0; i < Query->fieldCount(); ++i)
                values << (empty ? QVariant() : Query->field(i).asVariant());
            Results = values;
        }
    } catch (...) {
        preparedByOpen_ = false;
        Query->close();
        throw;
    }
    Query->close();
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return Results.value(index - 1);
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        setWordSearchParameter();
    }
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::setWordSearchParameter()
{
    search::WordMode mode = search::WordMode::Content;
    if (RadioButton2->isChecked())
        mode = search::WordMode::Start;
    else if (RadioButton3->isChecked())
        mode = search::WordMode::End;
    Query->setParamText(QStringLiteral("WordSearch"), search::wordSearchPattern(Word_Search->text(), mode));
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    setWordSearchParameter();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::B_OKClick() { accept(); }

void TF_PesquisaGlobal::B_CancelaClick() { reject(); }

void TF_PesquisaGlobal::DBGrid1DblClick() { B_OKClick(); }

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) { search::OrdenaPorTitulo::sort(DBGrid1, column); }

void TF_PesquisaGlobal::Pesquisar1Click() { B_PesquisaClick(); }

void TF_PesquisaGlobal::OK1Click() { B_OKClick(); }

void TF_PesquisaGlobal::Cancela1Click() { B_CancelaClick(); }

void TF_PesquisaGlobal::Pesquisar2Click()
{
    B_PesquisaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_PesquisaGlobal::showEvent(QShowEvent *event)
{
    // Centred on the screen, not on the hidden window that owns the module's dialogs.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
    if (!preparedByOpen_)
        guarded([this] { FormShow(); });
    else if (WordSearch)
        Word_Search->setFocus();
}

void TF_PesquisaGlobal::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioButton3->setText(tr("Finalizado por"));
    RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    keys_->setText(Pesquisar1, tr("&Pesquisar"));
    keys_->setText(OK1, tr("OK"));
    keys_->setText(Cancela1, tr("Cancela"));
    keys_->setText(Pesquisar2, tr("&Localizar"));
}

}  // namespace karvo
