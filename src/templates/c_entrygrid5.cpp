#include "templates/c_entrygrid5.h"

#include "search/c_filtroglobal2.h"
#include "search/criteria.h"
#include "db/dataset_model.h"
#include "framework/permissions.h"
#include "db/query.h"
#include "search/title_sort.h"
#include "framework/toolbar.h"
#include "framework/u_karvo_forms.h"
#include "db/update_sql.h"
#include "report/u_listagem5.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace karvo {

namespace {

// The generic listing of GRID, of the kind the window registered it as, in the preview.
void previewListing(TF_EntryGrid5 &form, QTableView *grid, const QString &title)
{
    TF_Listagem5 listing;
    if (grid == form.Grid)
        listing.CriaRelatorio(karvo::report::DataGrid{grid});
    else if (grid == form.cxGridTV)
        listing.CriaRelatorio(karvo::report::GridTableView{grid});
    else
        listing.CriaRelatorio(karvo::report::BandedGridTableView{grid});
    listing.QRLabel1->caption = title;
    listing.Preview(&form);
}

TF_EntryGrid5::ListingPrinter &listingPrinter()
{
    static TF_EntryGrid5::ListingPrinter printer = previewListing;
    return printer;
}

karvo::db::Query *queryOf(QTableView *grid)
{
    auto *model = grid ? qobject_cast<karvo::db::DataSetModel *>(grid->model()) : nullptr;
    return model ? model->query() : nullptr;
}

QString fieldOf(QTableView *grid, int column)
{
    auto *model = grid ? qobject_cast<karvo::db::DataSetModel *>(grid->model()) : nullptr;
    return model && column >= 0 && column < model->columns().size() ? model->columns().at(column).field : QString();
}

}  // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget *parent) : karvo::Form(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(619, 323);

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    Template_Panel1 = new QWidget(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    auto *panel = new QVBoxLayout(Template_Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    karvo::framework::ToolBarStrip strip(Template_Panel1, panel);
    ToolBar1 = strip.toolBar();
    layout_->addWidget(Template_Panel1);
    layout_->addStretch(1);

    strip.addDivider(QStringLiteral("Template_Separator1"), 5);
    B_Novo = strip.addButton(QStringLiteral("B_Novo"), QStringLiteral("document-new"));
    B_Altera = strip.addButton(QStringLiteral("B_Altera"), QStringLiteral("accessories-text-editor"));
    B_Exclui = strip.addButton(QStringLiteral("B_Exclui"), QStringLiteral("edit-delete"));
    strip.addDivider(QStringLiteral("Template_Separator2"), 8);
    B_Localiza = strip.addButton(QStringLiteral("B_Localiza"), QStringLiteral("edit-find"));
    B_Pesquisa_Principal = strip.addButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("system-search"));
    B_Pesquisa_Principal->hide();
    B_Filtro = strip.addButton(QStringLiteral("B_Filtro"), QStringLiteral("edit-find-replace"));
    B_Print = strip.addButton(QStringLiteral("B_Print"), QStringLiteral("document-print"));
    strip.addDivider(QStringLiteral("Template_Separator3"), 8);
    B_Sair = strip.addButton(QStringLiteral("B_Sair"), QStringLiteral("system-log-out"));
    bind(B_Altera, &QToolButton::clicked, [this] { B_AlteraClick(); });
    bind(B_Exclui, &QToolButton::clicked, [this] { B_ExcluiClick(); });
    bind(B_Localiza, &QToolButton::clicked, [this] { B_LocalizaClick(); });
    bind(B_Filtro, &QToolButton::clicked, [this] { B_FiltroClick(); });
    bind(B_Print, &QToolButton::clicked, [this] { B_PrintClick(); });
    bind(B_Sair, &QToolButton::clicked, [this] { B_SairClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char *name, const QList<QKeySequence> &keys, std::function<void()> handler) {
        QAction *action = PopupMenu1->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);  // the shortcuts act anywhere in the window
        bind(action, &QAction::triggered, std::move(handler));
        return action;
    };
    Novo1 = item("Novo1", {QKeySequence(Qt::Key_Insert)}, [this] { Novo1Click(); });
    Altera1 = item("Altera1", {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)},
                   [this] { Altera1Click(); });
    Exclui1 = item("Exclui1", {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, [this] { Exclui1Click(); });
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Filtro1 = item("Filtro1", {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { Filtro1Click(); });
    Imprime1 = item("Imprime1", {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { Imprime1Click(); });
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    Sair1 = item("Sair1", {QKeySequence(Qt::ALT | Qt::Key_F4)}, [this] { Sair1Click(); });

    MainTable = new karvo::db::Query(QStringLiteral("Data_Base"), this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    UPD_MainTable = new karvo::db::UpdateSql;
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateSql(UPD_MainTable);
    DS_MainTable = new karvo::db::DataSetModel(MainTable, this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    connect(MainTable, &karvo::db::Query::afterOpen, this, [this] { karvo::guarded([this] { MainTableAfterOpen(); }); });
    connect(MainTable, &karvo::db::Query::afterPost, this, [this] { karvo::guarded([this] { MainTableAfterPost(); }); });
    connect(MainTable, &karvo::db::Query::afterDelete, this,
            [this] { karvo::guarded([this] { MainTableAfterDelete(); }); });
    // A page that the grid's scrolling could not read (a lost connection) is that scroll's error:
    // reported at once, once the view is done with the scroll, as any handler's error is.
    connect(DS_MainTable, &karvo::db::DataSetModel::fetchFailed, this, [this](std::exception_ptr error) {
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                karvo::guarded([&] { std::rethrow_exception(error); });
                DS_MainTable->resumeFetching();
            },
            Qt::QueuedConnection);
    });

    Q_Criterio_Filtro2 = new karvo::search::CriteriaTable(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));

    retranslateUi();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    destroyOnce();
    MainTable->setUpdateSql(nullptr);
    delete UPD_MainTable;
}

void TF_EntryGrid5::setListingPrinter(ListingPrinter printer)
{
    listingPrinter() = printer ? std::move(printer) : ListingPrinter(previewListing);
}

QString TF_EntryGrid5::IDS_0() const { return tr("Listagem"); }

void TF_EntryGrid5::retranslateUi()
{
    setWindowTitle(tr("EntryGrid5"));
    B_Novo->setText(tr("&Novo"));
    B_Altera->setText(tr("&Altera"));
    B_Exclui->setText(tr("&Exclui"));
    B_Localiza->setText(tr("&Localiza"));
    B_Pesquisa_Principal->setText(tr("&Pesquisa"));
    B_Filtro->setText(tr("&Filtro"));
    B_Print->setText(tr("&Imprime"));
    B_Sair->setText(tr("&Sair"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Pesquisa_Principal->setToolTip(tr("Localiza um registro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}

void TF_EntryGrid5::setBody(QWidget *body)
{
    if (QLayoutItem *last = layout_->itemAt(layout_->count() - 1); last && last->spacerItem())
        delete layout_->takeAt(layout_->count() - 1);
    layout_->addWidget(body, 1);
}

void TF_EntryGrid5::bindTitleClicks(QTableView *grid)
{
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, grid](int column) { karvo::guarded([&] { CliqueTitulo(grid, column); }); });
}

void TF_EntryGrid5::FormCreate() { FormEntryGridCriado = true; }

void TF_EntryGrid5::FormShow()
{
    NomeFormAtual = objectName();
    Q_Criterio_Filtro2->open();
    QCoreApplication::processEvents();  // the window is drawn before the queries run
    const karvo::framework::Permissions permissions = karvo::framework::LePermissoes();
    NO_Insert = permissions.NO_Insert;
    NO_Update = permissions.NO_Update;
    NO_Delete = permissions.NO_Delete;
    if (ListOpensOnShow())
        MainTable->open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose() { Q_Criterio_Filtro2->close(); }

void TF_EntryGrid5::FormDestroy() { MainTable->close(); }

void TF_EntryGrid5::closeEvent(QCloseEvent *event)
{
    karvo::guarded([this] { FormClose(); });
    karvo::Form::closeEvent(event);
}

void TF_EntryGrid5::contextMenuEvent(QContextMenuEvent *event) { PopupMenu1->popup(event->globalPos()); }

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    // A button a derived window hid keeps its state.
    auto set = [](QToolButton *button, bool enabled) {
        if (!button->isHidden())
            button->setEnabled(enabled);
    };
    const bool hasRows = MainTable->isOpen() && MainTable->hasRows();  // counting would read every page
    set(B_Altera, hasRows);
    set(B_Print, hasRows);
    set(B_Exclui, hasRows && !NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_AlteraClick() {}

void TF_EntryGrid5::B_ExcluiClick() {}

// Taking the focus away lets the focused control finish its input (its exit handling runs).
// Then it goes back to that control: it is where the user is (the grid that Tab moved on to,
// the field a search was opened from), and a window without a focused control would take no
// key until a click.
void TF_EntryGrid5::B_LocalizaClick()
{
    const QPointer<QWidget> focused = focusWidget();
    if (!focused || focused == this)
        return;
    focused->clearFocus();
    if (focused && focused->isVisible() && focused->isEnabled() && focused->focusPolicy() != Qt::NoFocus)
        focused->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void TF_EntryGrid5::B_FiltroClick()
{
    F_FiltroGlobal2 = karvo::makeForm<TF_FiltroGlobal2>(this);
    const auto release = qScopeGuard([this] {
        delete F_FiltroGlobal2;
        F_FiltroGlobal2 = nullptr;
    });
    karvo::search::copyCriteria(*F_FiltroGlobal2->Q_Criterio, *Q_Criterio_Filtro2);
    F_FiltroGlobal2->Filtro(*MainTable);
    if (F_FiltroGlobal2->OK)
        karvo::search::copyCriteria(*Q_Criterio_Filtro2, *F_FiltroGlobal2->Q_Criterio);
}

void TF_EntryGrid5::B_PrintClick()
{
    QTableView *grid = Grid ? Grid : cxGridTV ? cxGridTV : cxGridBandTV;
    if (!grid || !listingPrinter())
        return;
    listingPrinter()(*this, grid, IDS_0() + u' ' + windowTitle());
}

void TF_EntryGrid5::B_SairClick() { close(); }

void TF_EntryGrid5::MainTableAfterOpen() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterPost() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterDelete() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::CliqueTitulo(QTableView *grid, int column)
{
    karvo::db::Query *query = queryOf(grid);
    const QString field = fieldOf(grid, column);
    if (!query || field.isEmpty())
        return;
    karvo::search::sortByColumn(*query, field);
}

void TF_EntryGrid5::CliqueTituloCxGrid(QTableView *pGrid, int column)
{
    Q_UNUSED(column);
    QTableView *view = pGrid ? findChild<QTableView *>(pGrid->objectName()) : nullptr;
    if (!view)
        return;
    karvo::db::Query *query = queryOf(view);
    const int focused = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
    const QString field = fieldOf(view, focused);
    if (!query || field.isEmpty())
        return;
    QHeaderView *header = view->horizontalHeader();
    const bool ascending = header->isSortIndicatorShown() && header->sortIndicatorSection() == focused
                           && header->sortIndicatorOrder() == Qt::AscendingOrder;
    karvo::search::sortByColumn(*query, field, ascending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    header->setSortIndicatorShown(true);
    header->setSortIndicator(focused, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Enter: on a grid the next column; anywhere else the next control, the key swallowed.
void TF_EntryGrid5::FormKeyPress(QChar &key)
{
    if (key != QChar(u'\r'))
        return;
    if (enterRule(false))
        key = QChar();
}

void TF_EntryGrid5::Novo1Click() { B_Novo->click(); }
void TF_EntryGrid5::Altera1Click() { B_Altera->click(); }
void TF_EntryGrid5::Exclui1Click() { B_Exclui->click(); }
void TF_EntryGrid5::Filtro1Click() { B_Filtro->click(); }
void TF_EntryGrid5::Imprime1Click() { B_Print->click(); }
void TF_EntryGrid5::Sair1Click() { B_Sair->click(); }

}  // namespace karvo
