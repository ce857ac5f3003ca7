// The budget item window opened by the module's entry point, its selection typed on the keyboard
// of the test X server.
#include "scenario/tst_scenario.h"

#include "scenario/budget_scenario.h"
#include "budget/budget_session.h"
#include "support/scenario_input.h"

#include "budget/u_item_orcamento.h"
#include "budget/u_item_orcamento_copia.h"
#include "controls/numedit.h"
#include "db/query.h"

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QDate>
#include <QLocale>
#include <QTableView>
#include <QTest>

using namespace karvo;
using namespace karvo::scenario;

namespace {
karvo::test::BudgetSession session;
}

void ItemWindowScenario::initTestCase()
{
    QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
    session.setUp(QStringLiteral("scenario_item"));
}

void ItemWindowScenario::cleanupTestCase() { session.tearDown(); }

void ItemWindowScenario::cleanup()
{
    dropWaitingModalActions();
    QCOMPARE(unexpectedModals(), QStringList());
    clearUnexpectedModals();
}

void ItemWindowScenario::typedSelectionListsTheLines()
{
    QPointer<TF_Item_Orcamento> window = openItemWindow();
    QVERIFY(window);
    typeSelection(window, 1, QDate::currentDate().year(), 1, 10101);

    QCOMPARE(window->NumEdit1->Value(), 1.0);
    QCOMPARE(window->ComboBox1->currentIndex(), 0);
    QCOMPARE(window->NumEdit2->Value(), 10101.0);
    QVERIFY2(window->MainTable->isOpen(), "the list opened");
    // The lines of budget 10101 that the demo login may see, line 1010105 among them.
    QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
    QVERIFY(window->MainTable->locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), 1010105.0));
    QCOMPARE(window->DBGrid1->model()->rowCount(), 10);
    screenshot(QStringLiteral("scenario-item-window.png"));
    closeItemWindow(window);
}

// Minimised and brought back through the window manager, the window is as the user left it:
// the same list on the same line, and its keys still work there.
void ItemWindowScenario::minimisedAndRestoredKeepsItsLine()
{
    QPointer<TF_Item_Orcamento> window = openItemWindow();
    QVERIFY(window);
    typeSelection(window, 1, QDate::currentDate().year(), 1, 10101);
    QVERIFY(window->MainTable->locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), 1010103.0));
    const int row = window->MainTable->currentRow();
    const QRect cell = window->DBGrid1->visualRect(window->DBGrid1->model()->index(row, 1));
    clickAt(window->DBGrid1->viewport(), cell.center());
    QCOMPARE(QApplication::focusWidget(), window->DBGrid1);

    minimise(window);
    QTRY_VERIFY(window->isMinimized());
    screenshot(QStringLiteral("scenario-item-window-minimised.png"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->isActiveWindow(), 2000);
    restore(window);
    QVERIFY2(waitForActiveWindow(window), "the window manager gave the window back");
    QVERIFY(!window->isMinimized());
    screenshot(QStringLiteral("scenario-item-window-restored.png"));

    QCOMPARE(QApplication::focusWidget(), window->DBGrid1);
    QCOMPARE(window->NumEdit2->Value(), 10101.0);
    QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
    QCOMPARE(window->MainTable->currentRow(), row);
    pressKeys(QStringLiteral("Down"));
    QCOMPARE(window->MainTable->currentRow(), row + 1);
    // A click on the parameter field after the restore leaves the list alone.
    click(window->NumEdit1);
    QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
    closeItemWindow(window);
}

// "&Copiar" (Alt+C) on the budget of January, the period typed in the copy window (next year,
// February), its own "&Copiar" pressed: the budget's eleven lines are there, and the user is told.
void ItemWindowScenario::copyToAnotherPeriod()
{
    const int year = QDate::currentDate().year();
    QPointer<TF_Item_Orcamento> window = openItemWindow();
    QVERIFY(window);
    typeSelection(window, 1, year, 1, 10101);
    BoxAnswerer boxes;
    bool copied = false;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TF_Item_Orcamento_Copia *>(modal);
        QVERIFY2(dialog, "the copy window opened");
        QCOMPARE(QApplication::focusWidget(), dialog->spinAno);
        typeText(QString::number(year + 1));
        pressKeys(QStringLiteral("Tab ctrl+a"));
        typeText(QStringLiteral("Fevereiro"));
        pressKeys(QStringLiteral("Tab"));
        QCOMPARE(QApplication::focusWidget(), dialog->numPercentual);
        screenshot(QStringLiteral("scenario-copy-window.png"));
        copied = true;
        pressKeys(QStringLiteral("alt+c"));
    });
    pressKeys(QStringLiteral("alt+c"));
    QVERIFY2(copied, "the copy window opened");
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Cópia realizada com sucesso.")});
    const QString copy = QStringLiteral(
        "SELECT count(*) || ' ' || trim_scale(sum(d.valor_objeto_custo)) FROM karvo_ger.orcamento o"
        " JOIN karvo_ger.orcamento_detalhe d ON d.id_orcamento = o.id_orcamento"
        " WHERE o.id_parametro_orcamento = 1 AND o.codigo_objeto_custo = 1100 AND o.ano = %1 AND o.mes = 2");
    QCOMPARE(session.adminValue(copy.arg(year + 1)).toString(), QStringLiteral("11 139300"));
    // The window is back on its budget, ready for keys.
    QVERIFY(waitForActiveWindow(window));
    QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
    closeItemWindow(window);
}
