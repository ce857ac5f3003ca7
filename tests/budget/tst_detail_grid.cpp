// The record window template on a fixture table of its own: a check constraint and a trigger
// that refuse what the tests make them refuse.
#include "budget/tst_budget.h"

#include "budget/budget_session.h"
#include "budget/detail_support.h"
#include "support/window_test_support.h"

#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"
#include "db/update_sql.h"
#include "session/data_module.h"
#include "templates/c_detailgrid5.h"

#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace karvo;

using karvo::db::Query;
using karvo::test::BudgetSession;

namespace {

BudgetSession session;

// The template as a derived window uses it, with a grid of its own to lock.
class RecordWindow : public TF_DetailGrid5 {
public:
    RecordWindow()
    {
        setObjectName(QStringLiteral("F_RecordWindow"));
        grid = new QTableView(this);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setEditTriggers(QAbstractItemView::DoubleClicked);
        setBody(grid);
    }
    using TF_DetailGrid5::showRecord;
    QTableView *grid = nullptr;
};

struct Records {
    karvo::db::UpdateSql updates;
    Query query{QStringLiteral("Data_Base")};
    Records()
    {
        query.setSqlLines({QStringLiteral("SELECT ID, NOME FROM KARVO_GER.TESTE_REGISTRO ORDER BY ID")});
        updates.modifySql = {QStringLiteral("UPDATE KARVO_GER.TESTE_REGISTRO SET NOME = :NOME WHERE ID = :OLD_ID")};
        updates.insertSql = {QStringLiteral("INSERT INTO KARVO_GER.TESTE_REGISTRO (ID, NOME) VALUES (:ID, :NOME)")};
        updates.deleteSql = {QStringLiteral("DELETE FROM KARVO_GER.TESTE_REGISTRO WHERE ID = :OLD_ID")};
        query.setCachedUpdates(true);
        query.setUpdateSql(&updates);
        query.open();
    }
    ~Records() { query.setUpdateSql(nullptr); }
    void goTo(double id) { QVERIFY(query.locate(QStringLiteral("ID"), id)); }
};

QString storedNames()
{
    return session.adminValue(QStringLiteral("SELECT string_agg(id || ':' || nome, ' ' ORDER BY id) FROM karvo_ger.teste_registro"))
        .toString();
}

const QString kOriginal = QStringLiteral("1:Um 2:Dois 3:Três 99:Protegido");

std::unique_ptr<RecordWindow> makeWindow()
{
    auto window = std::unique_ptr<RecordWindow>(new RecordWindow);
    window->created();
    return window;
}

karvo::db::Database &dataBase() { return karvo::db::Database::byName(QStringLiteral("Data_Base")); }

}  // namespace

void DetailGridTest::initTestCase()
{
    session.setUp(QStringLiteral("detail_grid"));
    session.admin(QStringLiteral(
        "CREATE TABLE karvo_ger.teste_registro (id numeric PRIMARY KEY, "
        "  nome varchar(40) NOT NULL CONSTRAINT ck_teste_registro_nome CHECK (nome <> 'recusado'));"
        "GRANT SELECT, INSERT, UPDATE, DELETE ON karvo_ger.teste_registro TO karvo_user;"
        "CREATE FUNCTION karvo_ger.teste_registro_protegido() RETURNS trigger LANGUAGE plpgsql AS $$"
        "BEGIN RAISE EXCEPTION 'registro protegido'; END $$;"
        "CREATE TRIGGER tg_teste_registro BEFORE DELETE ON karvo_ger.teste_registro"
        "  FOR EACH ROW WHEN (old.id = 99) EXECUTE FUNCTION karvo_ger.teste_registro_protegido();"));
}

void DetailGridTest::cleanupTestCase() { session.tearDown(); }

void DetailGridTest::init()
{
    session.admin(QStringLiteral("DELETE FROM karvo_ger.teste_registro WHERE id <> 99;"
                                 "INSERT INTO karvo_ger.teste_registro VALUES (1, 'Um'), (2, 'Dois'), (3, 'Três')"
                                 "  ON CONFLICT DO NOTHING;"
                                 "INSERT INTO karvo_ger.teste_registro VALUES (99, 'Protegido') ON CONFLICT DO NOTHING;"
                                 "UPDATE karvo.usuario_permissao SET no_update = 0 WHERE usuario = 'KARVO_DEMO'"));
}

void DetailGridTest::cleanup()
{
    QApplication::processEvents();
    QVERIFY2(karvo::test::visibleWindows().isEmpty(), "no window is left open");
    QVERIFY2(!dataBase().inTransaction(), "no transaction is left open");
}

void DetailGridTest::excluiRegistro_data()
{
    QTest::addColumn<bool>("ask");
    QTest::addColumn<int>("answer");     // the user's answer, or Retorno when not asking
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("stored");
    QTest::newRow("asked, Yes deletes") << true << int(QMessageBox::Yes) << 1 << "1:Um 3:Três 99:Protegido";
    QTest::newRow("asked, No keeps the row") << true << int(QMessageBox::No) << 1 << kOriginal;
    QTest::newRow("not asked, Retorno Yes deletes") << false << int(QMessageBox::Yes) << 0 << "1:Um 3:Três 99:Protegido";
    QTest::newRow("not asked, Retorno No keeps the row") << false << int(QMessageBox::No) << 0 << kOriginal;
}

void DetailGridTest::excluiRegistro()
{
    QFETCH(bool, ask);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(QString, stored);
    karvo::test::MessageLog boxes(QMessageBox::StandardButton(ask ? answer : QMessageBox::Cancel));
    Records records;
    records.goTo(2);
    auto window = makeWindow();
    window->ExcluiRegistro(&records.query, ask, ask ? 0 : answer);
    QCOMPARE(boxes.boxes().size(), questions);
    if (questions)
        QCOMPARE(boxes.texts().constFirst(), QStringLiteral("Deseja excluir registro?"));
    QCOMPARE(storedNames(), stored);
    QVERIFY(!records.query.updatesPending());
}

void DetailGridTest::rejectedDeleteBringsTheRowBack()
{
    Records records;
    records.goTo(99);
    auto window = makeWindow();
    int committed = 0;
    window->OnCommit = [&](bool deleting) { committed += deleting; };
    QVERIFY_THROWS_EXCEPTION(karvo::db::DatabaseError, window->ExcluiRegistro(&records.query, false, QMessageBox::Yes));
    QCOMPARE(committed, 0);
    QCOMPARE(records.query.recordCountReadingAll(), 4);
    QVERIFY(records.query.locate(QStringLiteral("ID"), 99));
    QCOMPARE(storedNames(), kOriginal);
}

void DetailGridTest::rejectedSaveKeepsTheInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("hookFails");
    QTest::newRow("the server's check refuses") << "recusado" << false;
    QTest::newRow("the commit hook fails after the write") << "Outro nome" << true;
}

void DetailGridTest::rejectedSaveKeepsTheInput()
{
    QFETCH(QString, typed);
    QFETCH(bool, hookFails);
    Records records;
    records.goTo(3);
    auto window = makeWindow();
    window->MainTable = &records.query;
    if (hookFails)
        window->OnCommit = [](bool) { throw karvo::db::DatabaseError(QString(), QStringLiteral("gancho recusou")); };
    window->Altera();
    records.query.field(QStringLiteral("NOME")).setAsString(typed);
    QVERIFY_THROWS_EXCEPTION(karvo::db::DatabaseError, window->Grava());
    QVERIFY(!dataBase().inTransaction());
    QCOMPARE(records.query.state(), Query::State::Edit);
    QCOMPARE(records.query.field(QStringLiteral("NOME")).asString(), typed);
    QCOMPARE(storedNames(), kOriginal);

    // Corrected, the same record saves.
    window->OnCommit = [](bool) {};
    records.query.field(QStringLiteral("NOME")).setAsString(QStringLiteral("Três corrigido"));
    window->Grava();
    QCOMPARE(storedNames(), QStringLiteral("1:Um 2:Dois 3:Três corrigido 99:Protegido"));
    QVERIFY(!records.query.updatesPending());
}

void DetailGridTest::saveCommitsATransactionOpenedBefore()
{
    Records records;
    records.goTo(1);
    auto window = makeWindow();
    window->MainTable = &records.query;
    dataBase().startTransaction();
    Query other(QStringLiteral("Data_Base"));
    other.setSqlLines({QStringLiteral("INSERT INTO KARVO_GER.TESTE_REGISTRO (ID, NOME) VALUES (4, 'Quatro')")});
    other.execSql();
    window->Altera();
    records.query.field(QStringLiteral("NOME")).setAsString(QStringLiteral("Um novo"));
    bool insideTheTransaction = false;
    window->OnCommit = [&](bool deleting) { insideTheTransaction = !deleting && dataBase().inTransaction(); };
    window->Grava();
    QVERIFY(insideTheTransaction);
    QVERIFY(!dataBase().inTransaction());
    QCOMPARE(storedNames(), QStringLiteral("1:Um novo 2:Dois 3:Três 4:Quatro 99:Protegido"));
}

void DetailGridTest::lockAndItsUndoing()
{
    Records records;
    records.goTo(1);
    auto window = makeWindow();
    window->Grava1->setEnabled(false);  // a state of its own, given back as it was
    session.admin(QStringLiteral("UPDATE karvo.usuario_permissao SET no_update = 1 WHERE usuario = 'KARVO_DEMO'"));
    karvo::test::MessageLog boxes;
    bool checked = false;
    karvo::test::whenModal([&](QWidget *) {
        QVERIFY(window->NO_Update);
        for (QToolButton *button : {window->B_Novo, window->B_Grava})
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        QVERIFY(window->B_Sair->isEnabled());
        for (QAction *action : {window->Novo1, window->Grava1, window->Adiciona1, window->Modifica1, window->Exclui1})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(window->Sair1->isEnabled());
        QCOMPARE(window->grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!window->OnShow);
        QCOMPARE(window->SavedObjectsCount, int(window->SavedObjects.size()));
        // Typing is thrown away without a question.
        records.query.field(QStringLiteral("NOME")).setAsString(QStringLiteral("digitado"));
        window->B_Sair->click();
        checked = true;
    });
    window->AlteraRegistro(&records.query);
    QVERIFY(checked);
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(records.query.state(), Query::State::Browse);
    QCOMPARE(storedNames(), kOriginal);

    session.admin(QStringLiteral("UPDATE karvo.usuario_permissao SET no_update = 0 WHERE usuario = 'KARVO_DEMO'"));
    karvo::test::MessageLog discard(QMessageBox::No);
    checked = false;
    karvo::test::whenModal([&](QWidget *) {
        QVERIFY(window->B_Novo->isEnabled());
        QVERIFY(window->B_Grava->isEnabled());
        QVERIFY(window->Novo1->isEnabled());
        QVERIFY2(!window->Grava1->isEnabled(), "the state before the lock");
        QVERIFY(window->Exclui1->isEnabled());
        QCOMPARE(window->grid->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked));
        QVERIFY(window->OnShow);
        QCOMPARE(window->SavedObjectsCount, 0);
        QCOMPARE(records.query.state(), Query::State::Insert);
        window->B_Sair->click();
        checked = true;
    });
    window->NovoRegistro(&records.query);
    QVERIFY(checked);
    QCOMPARE(records.query.state(), Query::State::Browse);
    QCOMPARE(records.query.recordCountReadingAll(), 4);
}

// A window manager need not activate a modal window (focus-stealing prevention, Wayland): the
// lock is in place as the window is shown, before any activation could arrive.
void DetailGridTest::lockHoldsWithoutActivation()
{
    Records records;
    records.goTo(1);
    auto window = makeWindow();
    session.admin(QStringLiteral("UPDATE karvo.usuario_permissao SET no_update = 1 WHERE usuario = 'KARVO_DEMO'"));

    class OnShown : public QObject {
    public:
        explicit OnShown(RecordWindow *window) : window_(window) { window->installEventFilter(this); }
        bool shown = false, active = true, locked = false;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Sent once the window's own show handling is done, with no event handled between.
            if (event->type() == QEvent::ShowToParent && !shown) {
                shown = true;
                active = window_->isActiveWindow();
                locked = !window_->B_Grava->isEnabled() && !window_->Grava1->isEnabled()
                         && window_->grid->editTriggers() == QAbstractItemView::NoEditTriggers;
            }
            return false;
        }

    private:
        RecordWindow *window_;
    } onShown(window.get());

    karvo::test::whenModal([&](QWidget *) { window->B_Sair->click(); });
    window->AlteraRegistro(&records.query);
    QVERIFY(onShown.shown);
    QVERIFY2(!onShown.active, "the window was not active yet");
    QVERIFY2(onShown.locked, "locked before any activation");
    QCOMPARE(storedNames(), kOriginal);
}

void DetailGridTest::consultaRegistroShowsWithoutSaving()
{
    Records records;
    records.goTo(1);
    auto window = makeWindow();
    window->Novo1->setEnabled(false);
    bool checked = false;
    karvo::test::whenModal([&](QWidget *) {
        for (QToolButton *button : {window->B_Novo, window->B_Grava})
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        QVERIFY(!window->Grava1->isEnabled());
        QCOMPARE(records.query.state(), Query::State::Browse);
        window->B_Sair->click();
        checked = true;
    });
    window->ConsultaRegistro(&records.query);
    QVERIFY(checked);
    // Saving comes back as Grava1 was; a new record as Novo1 was.
    QVERIFY(window->B_Grava->isEnabled());
    QVERIFY(window->Grava1->isEnabled());
    QVERIFY(!window->B_Novo->isEnabled());
    QVERIFY(!window->Novo1->isEnabled());
}

void DetailGridTest::languages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions");  // B_Novo, B_Grava, B_Sair, Adiciona1, Modifica1, Exclui1
    QTest::addColumn<QString>("ids0");
    QTest::addColumn<QString>("ids1");
    QTest::newRow("Portuguese") << 1
                                << QStringList{"&Novo", "&Grava", "&Sair", "&Adiciona", "&Modifica", "&Exclui"}
                                << "Deseja excluir registro?" << "Dados alterados. Deseja gravar o registro?";
    QTest::newRow("Spanish") << 2 << QStringList{"&Nuevo", "&Graba", "&Salir", "&Añade", "&Modifica", "&Borra"}
                             << "Desea borrar el registro?" << "Desea gravar el registro?";
    QTest::newRow("English") << 3 << QStringList{"&New", "&Save", "E&xit", "&Adds", "&Modify", "&Delete"}
                             << "Do you delete record?" << "Do you save record?";
}

void DetailGridTest::languages()
{
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    QFETCH(QString, ids0);
    QFETCH(QString, ids1);
    auto window = makeWindow();
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
    QApplication::processEvents();
    const QStringList shown = {window->B_Novo->text(),    window->B_Grava->text(),   window->B_Sair->text(),
                               window->Adiciona1->text(), window->Modifica1->text(), window->Exclui1->text()};
    QCOMPARE(shown, captions);
    QCOMPARE(window->Novo1->text(), captions.at(0));
    QCOMPARE(window->Sair1->text(), captions.at(2));
    QCOMPARE(window->IDS_0(), ids0);
    QCOMPARE(window->IDS_1(), ids1);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
    QApplication::processEvents();
}
