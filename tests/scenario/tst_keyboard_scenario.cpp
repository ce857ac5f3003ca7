// The budget item window and its dialogs with the keyboard alone, on the test X server: after
// each step the focus is where the next key expects it (docs/keyboard.md), and that next key
// works there.
#include "scenario/budget_scenario.h"
#include "budget/budget_session.h"
#include "support/run_tests.h"
#include "support/scenario_input.h"

#include "budget/u_item_orcamento.h"
#include "budget/u_item_orcamento_copia.h"
#include "budget/u_item_orcamento_grafico.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "controls/numedit.h"
#include "db/query.h"
#include "errors/u_erro.h"
#include "report/u_preview.h"
#include "search/c_filtroglobal2.h"
#include "search/pesquisa_global5.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace karvo;
using namespace karvo::scenario;

namespace {

karvo::test::BudgetSession session;
const int kYear = QDate::currentDate().year();
// "Contabilidade", a line with items (its report has rows).
constexpr qint64 kLine = 1010101;
// "Serviços Gerais", a line without items: its type can change, the type buttons take the focus.
constexpr qint64 kEmptyLine = 1010105;

// Parameter 1, this year and January typed in, the focus left in the budget field.
void typeUpToTheBudget(TF_Item_Orcamento *window)
{
    click(window->NumEdit1);
    QVERIFY(waitForFocus(window->NumEdit1));
    pressKeys(QStringLiteral("ctrl+a"));
    typeText(QStringLiteral("1"));
    pressKeys(QStringLiteral("Tab ctrl+a"));
    typeText(QString::number(kYear));
    pressKeys(QStringLiteral("Tab Home Tab"));
    QCOMPARE(QApplication::focusWidget(), window->NumEdit2);
}

// The grid of WINDOW has the focus with a current cell, on ROW (any row when -1), and Down
// moves to the next line: the arrows work without a click.
void gridTakesKeys(TF_Item_Orcamento *window, int row = -1)
{
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(window->DBGrid1), 5000);
    const QModelIndex current = window->DBGrid1->currentIndex();
    QVERIFY2(current.isValid(), "a cell is current");
    if (row >= 0)
        QCOMPARE(current.row(), row);
    pressKeys(QStringLiteral("Down"));
    QCOMPARE(window->DBGrid1->currentIndex().row(), current.row() + 1);
    QCOMPARE(window->MainTable->currentRow(), current.row() + 1);
    pressKeys(QStringLiteral("Up"));
    QCOMPARE(window->DBGrid1->currentIndex().row(), current.row());
}

// The window on budget 10101, LINE current in its grid, which has the focus.
QPointer<TF_Item_Orcamento> onTheLine(qint64 line = kLine)
{
    QPointer<TF_Item_Orcamento> window = openItemWindow();
    if (!window)
        return window;
    typeSelection(window, 1, kYear, 1, 10101);
    const int row = rowOf(window->MainTable, QStringLiteral("ID_ORCAMENTO_DETALHE"), double(line));
    if (row >= 0)
        clickCell(window->DBGrid1, row, 1);
    return window;
}

// In a search dialog, after a search that found several rows (the focus stays in the search
// box): Tab goes on through the search panel to the grid.
void reachTheGrid()
{
    for (int press = 0; press < 8 && QApplication::focusWidget()->objectName() != u"DBGrid1"; ++press)
        pressKeys(QStringLiteral("Tab"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("DBGrid1"));
}

// The module's session ended from an admin session: the next statement meets a lost connection.
void endModuleSession()
{
    karvo::db::Query pid(QStringLiteral("Data_Base"));
    pid.setSqlLines({QStringLiteral("SELECT PG_BACKEND_PID() PID FROM DUAL")});
    pid.open();
    const qint64 backend = pid.field(QStringLiteral("PID")).asInteger();
    pid.close();
    session.admin(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(backend));
}

}  // namespace

class KeyboardScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        session.setUp(QStringLiteral("scenario_keyboard"));
    }
    void cleanupTestCase() { session.tearDown(); }
    void cleanup()
    {
        dropWaitingModalActions();
        QCOMPARE(unexpectedModals(), QStringList());
        clearUnexpectedModals();
    }

    void typedBudgetLandsOnTheGrid_data();
    void typedBudgetLandsOnTheGrid();
    void searchedBudgetLandsOnTheGrid();
    void titleSortFromTheKeyboard();
    void searchedParameterStaysInItsField();
    void detailClosesBackOnItsLine_data();
    void detailClosesBackOnItsLine();
    void dialogClosesBackOnTheGrid_data();
    void dialogClosesBackOnTheGrid();
    void minimisedDetailComesBackWithItsOwner();
};

void KeyboardScenario::typedBudgetLandsOnTheGrid_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Tab") << "Tab";
    QTest::newRow("Enter") << "Return";
    QTest::newRow("Enter of the keypad") << "KP_Enter";
}

// Out of "Orçamento" with Tab or Enter: the budget's lines, the first one current, take the
// arrows at once.
void KeyboardScenario::typedBudgetLandsOnTheGrid()
{
    QFETCH(QString, key);
    QPointer<TF_Item_Orcamento> window = openItemWindow();
    QVERIFY(window);
    typeUpToTheBudget(window);
    typeText(QStringLiteral("10101"));
    pressKeys(key);
    QVERIFY(window->MainTable->isOpen());
    gridTakesKeys(window, 0);
    screenshot(QStringLiteral("scenario-keyboard-budget-typed.png"));
    closeItemWindow(window);
}

// F3 in "Orçamento", Enter to search and Enter on the first row: the dialog's OK leaves the
// focus on the chosen budget's lines.
void KeyboardScenario::searchedBudgetLandsOnTheGrid()
{
    QPointer<TF_Item_Orcamento> window = openItemWindow();
    QVERIFY(window);
    typeUpToTheBudget(window);
    bool searched = false;
    whenModal([&](QWidget *modal) {
        auto *search = qobject_cast<TF_PesquisaGlobal5 *>(modal);
        QVERIFY2(search, "the budget search opened");
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Word_Search"));
        pressKeys(QStringLiteral("Return"));
        reachTheGrid();
        searched = true;
        pressKeys(QStringLiteral("Return"));
    });
    pressKeys(QStringLiteral("F3"));
    QVERIFY2(searched, "the budget search opened");
    QVERIFY(waitForActiveWindow(window));
    QVERIFY(window->NumEdit2->Value() > 0);
    QVERIFY(window->MainTable->isOpen());
    gridTakesKeys(window, 0);
    screenshot(QStringLiteral("scenario-keyboard-budget-searched.png"));
    closeItemWindow(window);
}

// Ctrl+T in the grid sorts by the current column, as a click on its title does; the grid keeps
// the focus.
void KeyboardScenario::titleSortFromTheKeyboard()
{
    QPointer<TF_Item_Orcamento> window = openItemWindow();
    QVERIFY(window);
    typeSelection(window, 1, kYear, 1, 10101);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->DBGrid1));
    pressKeys(QStringLiteral("Right Right Right Right Right"));
    QCOMPARE(window->DBGrid1->currentIndex().column(), 5);  // "Saldo"
    pressKeys(QStringLiteral("ctrl+t"));
    QVERIFY2(window->MainTable->sqlLines().join(u'\n').contains(QStringLiteral("ORDER BY \"SALDO\"")),
             qPrintable(window->MainTable->sqlLines().join(u'\n')));
    // Assistência Técnica's balance, -500.00, is the lowest.
    QCOMPARE(window->MainTable->value(0, window->MainTable->fieldIndex(QStringLiteral("SALDO"))).toDouble(), -500.0);
    gridTakesKeys(window);
    closeItemWindow(window);
}

// F3 in the parameter field: after the search's OK the focus is back in that field, and Tab
// goes on to the year.
void KeyboardScenario::searchedParameterStaysInItsField()
{
    QPointer<TF_Item_Orcamento> window = openItemWindow();
    QVERIFY(window);
    click(window->NumEdit1);
    QVERIFY(waitForFocus(window->NumEdit1));
    whenModal([](QWidget *modal) {
        QVERIFY2(qobject_cast<TF_PesquisaGlobal5 *>(modal), "the parameter search opened");
        pressKeys(QStringLiteral("Return"));
        reachTheGrid();
        pressKeys(QStringLiteral("Return"));
    });
    pressKeys(QStringLiteral("F3"));
    QVERIFY(waitForActiveWindow(window));
    QVERIFY(window->NumEdit1->Value() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(window->NumEdit1), 5000);
    pressKeys(QStringLiteral("Tab"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->SpinEdit1));
    closeItemWindow(window);
}

void KeyboardScenario::detailClosesBackOnItsLine_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Esc") << "Escape";
    QTest::newRow("Sair (Alt+S)") << "alt+s";
}

// Alt+A opens the line's distribution with the focus in its grid; Tab and Shift+Tab leave the
// grid and come back; closed with Esc or "&Sair", the list is on the same line and takes keys.
void KeyboardScenario::detailClosesBackOnItsLine()
{
    QFETCH(QString, key);
    QPointer<TF_Item_Orcamento> window = onTheLine(kEmptyLine);
    QVERIFY(window);
    const int row = window->MainTable->currentRow();
    QVERIFY(row >= 0);
    bool opened = false;
    whenModal([&](QWidget *modal) {
        auto *detail = qobject_cast<TF_ItemOrcamentoDetalhe *>(modal);
        QVERIFY2(detail, "the distribution detail opened");
        opened = true;
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(detail->DBGrid1));
        pressKeys(QStringLiteral("Tab"));
        QWidget *next = QApplication::focusWidget();
        QVERIFY2(next && next != detail->DBGrid1 && next->window() == detail, "Tab left the grid");
        pressKeys(QStringLiteral("shift+Tab"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(detail->DBGrid1));
        pressKeys(key);
    });
    pressKeys(QStringLiteral("alt+a"));
    QVERIFY2(opened, "the distribution detail opened");
    QVERIFY(waitForActiveWindow(window));
    gridTakesKeys(window, row);
    closeItemWindow(window);
}

void KeyboardScenario::dialogClosesBackOnTheGrid_data()
{
    QTest::addColumn<QString>("opens");   // the key that opens it
    QTest::addColumn<QString>("dialog");  // its object name
    QTest::addColumn<QString>("closes");  // the key that closes it
    QTest::addColumn<QString>("focused"); // the control that has the focus when it opens

    QTest::newRow("Filtro, Esc") << "ctrl+f" << "F_FiltroGlobal2" << "Escape" << "DBComboBox3";
    QTest::newRow("Filtro, Cancela") << "ctrl+f" << "F_FiltroGlobal2" << "alt+c" << "DBComboBox3";
    QTest::newRow("Filtro, OK") << "ctrl+f" << "F_FiltroGlobal2" << "alt+o" << "DBComboBox3";
    QTest::newRow("Visualização, Esc") << "ctrl+p" << "F_Preview" << "Escape" << "NumEdit1";
    QTest::newRow("Copiar, Esc") << "alt+c" << "F_Item_Orcamento_Copia" << "Escape" << "spinAno";
    QTest::newRow("Gráfico, Esc") << "alt+g" << "F_Item_Orcamento_Grafico" << "Escape" << "ChartView";
    // "&Gráfico" meets a lost connection: the error box, closed with Enter.
    QTest::newRow("Mensagem, Enter") << "alt+g" << "F_Erro" << "Return" << "Memo1";
}

// A dialog opened from the grid with its key and closed with its key: the focus is back in the
// grid, on a current line, and the arrows work.
void KeyboardScenario::dialogClosesBackOnTheGrid()
{
    QFETCH(QString, opens);
    QFETCH(QString, dialog);
    QFETCH(QString, closes);
    QFETCH(QString, focused);
    QPointer<TF_Item_Orcamento> window = onTheLine();
    QVERIFY(window);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->DBGrid1));
    if (dialog == u"F_Erro")
        endModuleSession();
    QString shown;
    QString focusedAtOpen;
    whenModal(
        [&](QWidget *modal) {
            shown = modal->objectName();
            QTest::qWait(100);
            QWidget *focus = QApplication::focusWidget();
            focusedAtOpen = focus && focus->window() == modal ? focus->objectName() : QStringLiteral("(none)");
            screenshot(QStringLiteral("scenario-keyboard-%1.png").arg(shown));
            pressKeys(closes);
        },
        [](QWidget *modal) { return modal->objectName().startsWith(u'F'); });
    pressKeys(opens);
    QCOMPARE(shown, dialog);
    QCOMPARE(focusedAtOpen, focused);
    QVERIFY(waitForActiveWindow(window));
    gridTakesKeys(window);
    closeItemWindow(window);
}

// A minimised distribution takes its list with it; the list brought back from the task bar
// brings the distribution back, active, its keys working; closed, the list takes keys again.
void KeyboardScenario::minimisedDetailComesBackWithItsOwner()
{
    QPointer<TF_Item_Orcamento> window = onTheLine();
    QVERIFY(window);
    const int row = window->MainTable->currentRow();
    bool opened = false;
    whenModal([&](QWidget *modal) {
        auto *detail = qobject_cast<TF_ItemOrcamentoDetalhe *>(modal);
        QVERIFY2(detail, "the distribution detail opened");
        opened = true;
        minimise(detail);
        QTRY_VERIFY_WITH_TIMEOUT(detail->isMinimized(), 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(window->isMinimized(), "the list went with it", 5000);
        screenshot(QStringLiteral("scenario-keyboard-detail-minimised.png"));
        restore(window);
        QVERIFY2(waitForActiveWindow(detail), "the distribution came back with its list");
        QVERIFY(!detail->isMinimized());
        QVERIFY(!window->isMinimized());
        screenshot(QStringLiteral("scenario-keyboard-detail-restored.png"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(detail->DBGrid1));
        pressKeys(QStringLiteral("Escape"));
    });
    pressKeys(QStringLiteral("alt+a"));
    QVERIFY2(opened, "the distribution detail opened");
    QVERIFY(waitForActiveWindow(window));
    gridTakesKeys(window, row);
    closeItemWindow(window);
}

int main(int argc, char **argv)
{
    karvo::scenario::useTestDisplay();
    QApplication app(argc, argv);
    if (!karvo::scenario::start())
        return 1;
    return karvo::test::runTests<KeyboardScenario>(argc, argv);
}

#include "tst_keyboard_scenario.moc"
