#include "search/search_dialog.h"

#include "framework/guard.h"
#include "search/context_menu_keys.h"
#include "search/search_grid.h"

#include "db/query.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace karvo {

SearchDialog::SearchDialog(QWidget *parent, const QString &panelAction)
    : QDialog(parent),
      Query(new karvo::db::Query(QStringLiteral("Data_Base"), this)),
      mainLayout_(new QVBoxLayout(this)),
      strip_(this, mainLayout_),
      B_OK(strip_.addButton(QStringLiteral("B_OK"), QStringLiteral("go-next"))),
      B_Cancela(strip_.addButton(QStringLiteral("B_Cancela"), QStringLiteral("process-stop"))),
      Panel1(new QFrame(this)),
      Word_Search(new QLineEdit(Panel1)),
      DBGrid1(new QTableView(this)),
      PopupMenu1(new QMenu(this)),
      PopupMenu2(new QMenu(this)),
      grid_(new search::SearchGrid(DBGrid1, Query, this)),
      keys_(new search::ContextMenuKeys(this))
{
    Query->setObjectName(QStringLiteral("Query"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    mainLayout_->setContentsMargins(0, 0, 0, 0);
    mainLayout_->setSpacing(0);

    Pesquisar1 = PopupMenu1->addAction(QString());
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QString());
    OK1->setObjectName(QStringLiteral("OK1"));
    Cancela1 = PopupMenu1->addAction(QString());
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    panelAction_ = PopupMenu2->addAction(QString());
    panelAction_->setObjectName(panelAction);
    keys_->bindKey(Pesquisar1, Qt::Key_F3);
    keys_->bindKey(OK1, Qt::Key_Return);
    keys_->bindKey(Cancela1, Qt::Key_Escape);
    keys_->bindKey(panelAction_, Qt::Key_Return);
    keys_->setMenu(DBGrid1, PopupMenu1);

    connect(B_OK, &QToolButton::clicked, this, [this] { guarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { guarded([this] { B_CancelaClick(); }); });
    connect(Pesquisar1, &QAction::triggered, this, [this] { guarded([this] { Pesquisar1Click(); }); });
    connect(OK1, &QAction::triggered, this, [this] { guarded([this] { OK1Click(); }); });
    connect(Cancela1, &QAction::triggered, this, [this] { guarded([this] { Cancela1Click(); }); });
    connect(panelAction_, &QAction::triggered, this, [this] { guarded([this] { panelActionTriggered(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([this, column] { DBGrid1TitleClick(column); }); });
    connect(Query, &karvo::db::Query::afterOpen, this, [this] { guarded([this] { grid_->bindColumns(); }); });
}

SearchDialog::~SearchDialog() = default;

QToolButton *SearchDialog::addPanelButton(const QString &name)
{
    auto *button = new QToolButton(Panel1);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(framework::icon(QStringLiteral("system-search")));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void SearchDialog::setTabChain(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void SearchDialog::B_OKClick() { accept(); }

void SearchDialog::B_CancelaClick() { reject(); }

void SearchDialog::DBGrid1DblClick() { B_OKClick(); }

void SearchDialog::OK1Click() { B_OKClick(); }

void SearchDialog::Cancela1Click() { B_CancelaClick(); }

void SearchDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void SearchDialog::showEvent(QShowEvent *event)
{
    // Centred on the screen, not on the hidden window that owns the module's dialogs.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
    guarded([this] { FormShow(); });
}

void SearchDialog::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    keys_->setText(OK1, tr("OK"));
    keys_->setText(Cancela1, tr("Cancela"));
    // No caption stands beside these: a screen reader reads these names.
    Word_Search->setAccessibleName(tr("Texto a pesquisar"));
    DBGrid1->setAccessibleName(tr("Resultado da pesquisa"));
}

}  // namespace karvo
