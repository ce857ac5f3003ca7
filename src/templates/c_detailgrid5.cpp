#include "templates/c_detailgrid5.h"

#include "db/database.h"
#include "db/dataset_model.h"
#include "db/query.h"
#include "db/transaction.h"
#include "framework/messages.h"
#include "framework/permissions.h"
#include "framework/toolbar.h"
#include "search/title_sort.h"
#include "session/u_karvo.h"

#include <QAbstractItemView>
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

using State = karvo::db::Query::State;

bool editing(const karvo::db::Query *query)
{
    return query && (query->state() == State::Edit || query->state() == State::Insert);
}

karvo::db::Database &connectionOf(const karvo::db::Query &query)
{
    return karvo::db::Database::byName(query.databaseName());
}

// The kinds of control the read-only mode locks, by exact class: a derived class is another
// kind and stays as it is.
const char *lockedKind(const QObject *object)
{
    const QByteArray className = object->metaObject()->className();
    if (className == "QToolButton")
        return "TSpeedButton";
    if (className == "QAction")
        return "TMenuItem";
    if (className == "QTableView")
        return "TDBGrid";
    return nullptr;
}

// The components of WINDOW in their order, without those of other windows it owns (a search
// dialog it keeps has its own).
void ownedComponents(const QObject *parent, QList<QObject *> &found)
{
    for (QObject *child : parent->children()) {
        found << child;
        if (!qobject_cast<karvo::Form *>(child))
            ownedComponents(child, found);
    }
}

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : karvo::Form(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(525, 347);
    setKeyPreview(true);

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    karvo::framework::ToolBarStrip strip(this, layout_);
    Panel_ToolBar = strip.panel();
    ToolBar1 = strip.toolBar();
    layout_->addStretch(1);

    strip.addDivider(QStringLiteral("Template_Separator1"), 5);
    B_Novo = strip.addButton(QStringLiteral("B_Novo"), QStringLiteral("document-new"));
    B_Grava = strip.addButton(QStringLiteral("B_Grava"), QStringLiteral("accessories-text-editor"));
    strip.addDivider(QStringLiteral("Template_Separator2"), 8);
    B_Sair = strip.addButton(QStringLiteral("B_Sair"), QStringLiteral("system-log-out"));
    bind(B_Novo, &QToolButton::clicked, [this] { B_NovoClick(); });
    bind(B_Grava, &QToolButton::clicked, [this] { B_GravaClick(); });
    bind(B_Sair, &QToolButton::clicked, [this] { B_SairClick(); });

    auto item = [this](QMenu *menu, const char *name, const QKeySequence &key) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            action->setShortcut(key);
        return action;
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = item(PopupMenu1, "Novo1", QKeySequence(Qt::Key_Insert));
    Grava1 = item(PopupMenu1, "Grava1", QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Sair1 = item(PopupMenu1, "Sair1", QKeySequence(Qt::Key_Escape));
    for (QAction *action : {Novo1, Grava1, Sair1}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);  // the shortcuts act anywhere in the window
    }
    bind(Novo1, &QAction::triggered, [this] { Novo1Click(); });
    bind(Grava1, &QAction::triggered, [this] { Grava1Click(); });
    bind(Sair1, &QAction::triggered, [this] { Sair1Click(); });

    // A derived window gives these their handlers and puts the menu on its grid.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = item(PopupMenu2, "Adiciona1", QKeySequence(Qt::Key_Insert));
    Modifica1 = item(PopupMenu2, "Modifica1", QKeySequence(Qt::Key_Return));
    Exclui1 = item(PopupMenu2, "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete));

    OnShow = [this] { FormShow(); };
    retranslateUi();
}

TF_DetailGrid5::~TF_DetailGrid5() { destroyOnce(); }

QString TF_DetailGrid5::IDS_0() const { return tr("Deseja excluir registro?"); }

QString TF_DetailGrid5::IDS_1() const { return tr("Dados alterados. Deseja gravar o registro?"); }

void TF_DetailGrid5::retranslateUi()
{
    setWindowTitle(tr("F_DetailGrid5"));
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void TF_DetailGrid5::setBody(QWidget *body)
{
    if (QLayoutItem *last = layout_->itemAt(layout_->count() - 1); last && last->spacerItem())
        delete layout_->takeAt(layout_->count() - 1);
    layout_->addWidget(body, 1);
}

void TF_DetailGrid5::bindTitleClicks(QTableView *grid)
{
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, grid](int column) { karvo::guarded([&] { CliqueTitulo(grid, column); }); });
}

// --- Handlers ------------------------------------------------------------------------------------

void TF_DetailGrid5::FormCreate()
{
    OnCommit = [](bool) {};
    if (!FirstTabField)
        FirstTabField = focusWidget();
}

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible()
        && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

void TF_DetailGrid5::FormActivate()
{
    if (SaveObjectsNow)
        lock();
}

void TF_DetailGrid5::FormClose(CloseAction &action)
{
    if (!MainTable || NO_Update)
        return;
    if (editing(MainTable)) {
        action = CloseAction::None;  // open while the focused control refuses its input
        ExecutaOnExit();
        action = CloseAction::Hide;
    }
    if (!MainTable->cachedUpdates() || !(MainTable->updatesPending() || DataSetAlterado(MainTable)))
        return;
    switch (karvo::messages::show(this, {QMessageBox::Question, windowTitle(), IDS_1(),
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel})) {
    case QMessageBox::Yes:
        try {
            Grava();
        } catch (...) {
            action = CloseAction::None;  // the window stays open with the input
            throw;
        }
        break;
    case QMessageBox::No:
        Cancela();
        break;
    default:
        action = CloseAction::None;
        break;
    }
}

void TF_DetailGrid5::FormKeyPress(QChar &key)
{
    if (key != QChar(u'\r'))
        return;
    if (enterRule(true))
        key = QChar();
}

void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    // The derived window prepares the new record as it did on opening.
    if (OnShow)
        OnShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick() { close(); }

void TF_DetailGrid5::Novo1Click() { B_Novo->click(); }
void TF_DetailGrid5::Grava1Click() { B_Grava->click(); }
void TF_DetailGrid5::Sair1Click() { B_Sair->click(); }

void TF_DetailGrid5::CliqueTitulo(QTableView *grid, int column)
{
    auto *model = grid ? qobject_cast<karvo::db::DataSetModel *>(grid->model()) : nullptr;
    if (!model || !model->query() || column < 0 || column >= model->columns().size())
        return;
    karvo::search::sortByColumn(*model->query(), model->columns().at(column).field);
}

// --- Qt events -----------------------------------------------------------------------------------

void TF_DetailGrid5::showEvent(QShowEvent *event)
{
    if (OnShow) {
        karvo::Form::showEvent(event);
    } else {
        // Detached by the read-only lock: shown without running the show handler.
        created();
        QDialog::showEvent(event);
    }
    // Locked as it is shown, before any input reaches it: a window manager need not activate a
    // modal window (focus-stealing prevention, Wayland), so activation may never come.
    if (!event->spontaneous())
        karvo::guarded([this] { FormActivate(); });
}

void TF_DetailGrid5::closeEvent(QCloseEvent *event)
{
    CloseAction action = CloseAction::Hide;
    karvo::guarded([&] { FormClose(action); });
    if (action == CloseAction::None) {
        event->ignore();
        return;
    }
    karvo::Form::closeEvent(event);
}

void TF_DetailGrid5::contextMenuEvent(QContextMenuEvent *event) { PopupMenu1->popup(event->globalPos()); }

// --- Record operations ---------------------------------------------------------------------------

void TF_DetailGrid5::readPermissions()
{
    const karvo::framework::Permissions permissions = karvo::framework::LePermissoes();
    NO_Insert = permissions.NO_Insert;
    NO_Update = permissions.NO_Update;
    NO_Delete = permissions.NO_Delete;
}

void TF_DetailGrid5::showRecord()
{
    QPointer<TF_DetailGrid5> alive(this);
    const auto cancelLeftOver = qScopeGuard([&] {
        if (alive && editing(MainTable))
            MainTable->cancel();
    });
    exec();
}

void TF_DetailGrid5::NovoRegistro(karvo::db::Query *MTable)
{
    MainTable = MTable;
    readPermissions();
    unlock();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    Novo();
    showRecord();
}

void TF_DetailGrid5::AlteraRegistro(karvo::db::Query *MTable)
{
    MainTable = MTable;
    readPermissions();
    if (!OnShow && !SavedObjects.empty() && SavedObjects.front().OnShow)
        OnShow = SavedObjects.front().OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    showRecord();
}

void TF_DetailGrid5::ConsultaRegistro(karvo::db::Query *MTable)
{
    MainTable = MTable;
    const bool saveWas = Grava1->isEnabled();
    const bool newWas = Novo1->isEnabled();
    for (QAction *action : {Grava1, Novo1})
        action->setEnabled(false);
    for (QToolButton *button : {B_Grava, B_Novo})
        button->setEnabled(false);
    QPointer<TF_DetailGrid5> alive(this);
    const auto restore = qScopeGuard([&] {
        if (!alive)
            return;
        B_Grava->setEnabled(saveWas);
        Grava1->setEnabled(saveWas);
        B_Novo->setEnabled(newWas);
        Novo1->setEnabled(newWas);
    });
    exec();
}

void TF_DetailGrid5::ExcluiRegistro(karvo::db::Query *MTable, bool Pergunta, int Retorno)
{
    const int answer = Pergunta ? karvo::messages::show(this, {QMessageBox::Question, windowTitle(), IDS_0(),
                                                               QMessageBox::Yes | QMessageBox::No})
                                : Retorno;
    if (answer != QMessageBox::Yes)
        return;
    MainTable = MTable;
    try {
        // a transaction open before the save is committed with it, or rolled back on failure
        karvo::db::Transaction work(connectionOf(*MainTable), karvo::db::Transaction::IfOpen::TakeOver);
        MainTable->remove();
        MainTable->applyUpdates();
        OnCommit(true);
        work.commit();
    } catch (...) {
        Cancela();  // the deleted row comes back
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Novo() { MainTable->insert(); }

void TF_DetailGrid5::Altera() { MainTable->edit(); }

void TF_DetailGrid5::Grava()
{
    try {
        // a transaction open before the save is committed with it, or rolled back on failure
        karvo::db::Transaction work(connectionOf(*MainTable), karvo::db::Transaction::IfOpen::TakeOver);
        MainTable->post();
        MainTable->applyUpdates();
        OnCommit(false);
        work.commit();
    } catch (...) {
        if (MainTable->isOpen() && !MainTable->isEmpty())
            Altera();  // the user corrects the input
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Cancela() { MainTable->cancelUpdates(); }

void TF_DetailGrid5::ExecutaOnExit()
{
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (!focused || focused->window() != this)
        return;
    // A grid's cell editor writes its text into the record when it loses the focus; the focus
    // then goes back to its grid.
    QPointer<QWidget> returnTo = focused;
    for (QWidget *w = focused->parentWidget(); w && w != this; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<QAbstractItemView *>(w)) {
            returnTo = grid;
            break;
        }
    }
    focused->clearFocus();
    // A control that takes the focus back refused its input and has said why (a numeric edit
    // holding text that is no number): the save, the close or the new record waits for it.
    if (focused && QApplication::focusWidget() == focused)
        throw karvo::Abort();
    if (returnTo && returnTo->isEnabled() && returnTo->isVisible() && returnTo->focusPolicy() != Qt::NoFocus)
        returnTo->setFocus();
}

// --- Read-only lock --------------------------------------------------------------------------------

void TF_DetailGrid5::lock()
{
    SavedObjects.clear();
    TSavedObject first;
    first.OnShow = std::move(OnShow);
    OnShow = nullptr;
    SavedObjects.push_back(std::move(first));
    SavedObjectsCount = 1;

    QList<QObject *> components;
    ownedComponents(this, components);
    for (QObject *component : components) {
        const char *kind = lockedKind(component);
        if (!kind || component == B_Sair || component == Sair1)
            continue;
        if (auto *menu = qobject_cast<QMenu *>(component->parent()); menu && menu->menuAction() == component)
            continue;  // a menu's own entry, not one of its items
        TSavedObject saved;
        saved.SavedObject = component;
        saved.SavedClass = QString::fromLatin1(kind);
        if (auto *grid = qobject_cast<QAbstractItemView *>(component)) {
            saved.EditTriggers = int(grid->editTriggers());
            saved.ReadOnly = grid->editTriggers() == QAbstractItemView::NoEditTriggers;
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else if (auto *button = qobject_cast<QToolButton *>(component)) {
            saved.Enabled = button->isEnabled();
            button->setEnabled(false);
        } else if (auto *action = qobject_cast<QAction *>(component)) {
            saved.Enabled = action->isEnabled();
            action->setEnabled(false);
        }
        SavedObjects.push_back(std::move(saved));
        ++SavedObjectsCount;
    }
    SaveObjectsNow = false;
}

void TF_DetailGrid5::unlock()
{
    for (int i = 0; i < SavedObjectsCount && i < int(SavedObjects.size()); ++i) {
        TSavedObject &saved = SavedObjects[i];
        if (i == 0) {
            if (saved.OnShow)
                OnShow = saved.OnShow;
            continue;
        }
        if (saved.SavedClass == QLatin1String("TSpeedButton")) {
            if (auto *button = qobject_cast<QToolButton *>(saved.SavedObject))
                button->setEnabled(saved.Enabled);
        } else if (saved.SavedClass == QLatin1String("TMenuItem")) {
            if (auto *action = qobject_cast<QAction *>(saved.SavedObject))
                action->setEnabled(saved.Enabled);
        } else if (saved.SavedClass == QLatin1String("TDBGrid")) {
            if (auto *grid = qobject_cast<QAbstractItemView *>(saved.SavedObject))
                grid->setEditTriggers(QAbstractItemView::EditTriggers(saved.EditTriggers));
        }
    }
    SavedObjects.clear();
}

}  // namespace karvo
