// The two demo logins through the module's windows, on the server's row-level security: what
// each one is shown and offered. The server's own answers to the same actions in plain SQL are
// tested in tst_database.

#include "budget/tst_budget.h"

#include "budget/budget_session.h"
#include "budget/detail_support.h"
#include "budget/item_window_driver.h"

#include "budget/u_item_orcamento.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "db/query.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace karvo;

void DemoLoginsTest::windowsFollowTheLogin_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("refusedBudget");
    QTest::addColumn<bool>("mayChange");

    QTest::newRow("karvo_demo changes and copies") << "karvo_demo" << 10104 << true;
    QTest::newRow("karvo_consulta only reads") << "karvo_consulta" << 10102 << false;
}

void DemoLoginsTest::windowsFollowTheLogin()
{
    QFETCH(QString, login);
    QFETCH(int, refusedBudget);
    QFETCH(bool, mayChange);
    karvo::test::BudgetSession session;
    session.setUp(QStringLiteral("logins"), login);
    const auto end = qScopeGuard([&] { session.tearDown(); });

    {
        karvo::test::ItemWindow window = karvo::test::openItemWindow();
        karvo::test::pickBudget(window.get(), 10101);
        QCOMPARE(window->Label6->text(), QStringLiteral("Objeto de Custo:  0001100 - Diretoria Administrativa"));
        QCOMPARE(window->DBGrid1->model()->rowCount(), 10);
        QCOMPARE(window->B_Novo->isEnabled(), mayChange);  // "&Copiar"

        QVERIFY(window->MainTable->locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), 1010101.0));
        bool opened = false;
        karvo::test::whenWindow(QStringLiteral("F_ItemOrcamentoDetalhe"), [&](QWidget *modal) {
            auto *detail = static_cast<TF_ItemOrcamentoDetalhe *>(modal);
            opened = true;
            QCOMPARE(detail->Q_ItemOrcamento->recordCountReadingAll(), 2);
            for (QToolButton *button : {detail->B_Grava, detail->SpeedButton4, detail->SpeedButton7})
                QVERIFY2(button->isEnabled() == mayChange, qPrintable(button->objectName()));
            QCOMPARE(detail->DBGrid1->editTriggers() != QAbstractItemView::NoEditTriggers, mayChange);
            detail->B_Sair->click();
        });
        window->B_Altera->click();
        QVERIFY2(opened, "the distribution opened");
    }

    // A budget of a cost object the login may not see is, for it, a budget that does not exist.
    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), refusedBudget);
    QCOMPARE(window->Label6->text(), QString());
    QCOMPARE(window->DBGrid1->model()->rowCount(), 0);
    QVERIFY(!window->B_Altera->isEnabled());
}
