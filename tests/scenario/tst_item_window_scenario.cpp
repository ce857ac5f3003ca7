// The budget item window opened by the module's entry point, its selection typed on the keyboard
// of the test X server.
#include "tst_scenario.h"

#include "budget_scenario.h"
#include "budget_session.h"
#include "scenario_input.h"

#include "budget/u_item_orcamento.h"
#include "controls/numedit.h"
#include "db/query.h"

#include <QApplication>
#include <QComboBox>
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
    QCOMPARE(window->MainTable->recordCount(), 10);
    QVERIFY(window->MainTable->locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), 1010105.0));
    QCOMPARE(window->DBGrid1->model()->rowCount(), 10);
    screenshot(QStringLiteral("scenario-item-window.png"));
    closeItemWindow(window);
}
