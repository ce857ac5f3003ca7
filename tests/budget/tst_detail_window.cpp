// The distribution detail and the commitment search, opened with "&Altera" from the budget item
// window on line 1010105 of the demo budget 10101 (Serviços Gerais), which each test arranges
// first: its budgeted amount, its type and its items.
#include "budget/tst_budget.h"

#include "budget/budget_session.h"
#include "budget/detail_support.h"
#include "budget/item_window_driver.h"
#include "support/test_locale.h"
#include "support/window_test_support.h"

#include "budget/line_colour.h"
#include "budget/u_item_orcamento.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "budget/u_itemorcamentopesquisaempenho.h"
#include "controls/numedit.h"
#include "db/database.h"
#include "db/dataset_model.h"
#include "db/query.h"
#include "framework/form.h"
#include "framework/guard.h"
#include "module/module_application.h"
#include "session/data_module.h"
#include "session/language_dispatcher.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace karvo;

using karvo::test::BudgetSession;
using Item = QPair<int, double>;  // commitment, amount
using Items = QList<Item>;

namespace {

BudgetSession session;
// Field values and locate work with doubles here, so the key is cast to double when searching and
// compared after qRound64 when read. 1010105 is far below the 53-bit limit of a double, so neither
// direction loses anything.
constexpr qint64 kLine = 1010105;
// Compared as the whole text of the box, so a change of wording in the window has to be repeated
// here.
const QString kBalanceMessage = QStringLiteral("Valor maior que o Saldo disponível!");

using Window = karvo::test::ItemWindow;

// The line as the test needs it; the other lines keep the demo's figures.
void arrangeLine(double budgeted, const QString &type, const Items &items)
{
    session.arrangeLine(kLine, budgeted, type, items);
}

// The line's items as stored: "code:amount" by code.
QString storedItems()
{
    // The 0 before the point in the pattern forces a digit, so zero reads "0.00": items 1001 with
    // 600 and 1002 with 0 give "1001:600.00 1002:0.00". A line without items aggregates to NULL,
    // which ends up as an empty string. The pattern has nine integer digits; PostgreSQL prints #
    // signs for anything longer, so this helper does not suit amounts at the column's limit.
    return session
        .adminValue(QStringLiteral("SELECT string_agg(codigo_empenho || ':' || trim(to_char(valor_empenho, 'FM999999990.00')), ' '"
                              " ORDER BY codigo_empenho) FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1")
                   .arg(kLine))
        .toString();
}

QString storedType()
{
    // Reads the type from the table, not from MainTable, whose edit buffer already holds a new
    // type before it is saved.
    return session.adminValue(QStringLiteral("SELECT tipo FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe = %1").arg(kLine))
        .toString();
}

// The budget item window on budget 10101 with line 1010105 current.
Window openOnTheLine()
{
    // The order matters: the budget has to be picked before its lines are listed and the line can
    // be located. Tests change the line and the configuration before calling this, so that the
    // window reads the arranged state.
    Window window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    // A miss is logged instead of verified, because QVERIFY leaves the function with a bare return
    // and this one has to return a Window.
    if (!window->MainTable->locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), double(kLine)))
        qWarning("line %lld is not listed", kLine);
    return window;
}

// Opens the line's distribution with "&Altera" and runs ACT inside it.
void inDetail(TF_Item_Orcamento *window, std::function<void(TF_ItemOrcamentoDetalhe *)> act)
{
    // The handler is armed before the click because ran is checked as soon as the click returns,
    // so ACT has to have run by then. ACT is also responsible for closing the window, by leaving
    // or by saving. A failed QVERIFY or QCOMPARE inside ACT returns from ACT alone, and the test
    // goes on after inDetail.
    bool ran = false;
    karvo::test::whenWindow(QStringLiteral("F_ItemOrcamentoDetalhe"), [&](QWidget *modal) {
        ran = true;
        // The cast is unchecked and rests on the object name given to whenWindow belonging to this
        // class.
        act(static_cast<TF_ItemOrcamentoDetalhe *>(modal));
    });
    window->B_Altera->click();
    QVERIFY2(ran, "the distribution detail opened");
}

// Shows the commitment search from "Inclui Empenho" and runs ACT inside it.
void inSearch(TF_ItemOrcamentoDetalhe *detail, std::function<void(TF_ItemOrcamentoPesquisaEmpenho *)> act)
{
    // Works like inDetail, one level deeper: it is called from within ACT of the detail, and its
    // own ACT has to close the search before the detail can go on. The button first saves a
    // changed line, so a test that expects that save to fail clicks SpeedButton4 itself; here a
    // search that does not open is a failure.
    bool ran = false;
    karvo::test::whenWindow(QStringLiteral("F_ItemOrcamentoPesquisaEmpenho"), [&](QWidget *modal) {
        ran = true;
        act(static_cast<TF_ItemOrcamentoPesquisaEmpenho *>(modal));
    });
    detail->SpeedButton4->click();
    QVERIFY2(ran, "the commitment search opened");
}

int rowOfCommitment(karvo::db::Query *query, int code)
{
    // A linear search for the first row with this code, giving -1 when the commitment is not
    // listed. The row number holds only until the query is sorted or read again, which is why
    // callers look it up afresh before each use instead of keeping it.
    const int field = query->fieldIndex(QStringLiteral("CODIGO_EMPENHO"));
    for (int row = 0; row < query->recordCountReadingAll(); ++row) {
        if (qRound(query->value(row, field).toDouble()) == code)
            return row;
    }
    return -1;
}

// Types TEXT into the amount cell of COMMITMENT as a user does (F2, the text), and ends with
// Enter when POST.
void typeAmount(TF_ItemOrcamentoDetalhe *detail, int commitment, const QString &text, bool post)
{
    // The steps depend on each other: the window must be active to give the grid the focus, the
    // grid needs the amount cell as its current index, and F2 then opens the editor, which is
    // found as the widget with the focus. The checks leave this helper alone, so the calling test
    // continues after a failure here.
    const int row = rowOfCommitment(detail->Q_ItemOrcamento, commitment);
    QVERIFY2(row >= 0, "the commitment is listed");
    // Activation depends on the window system and may take several requests, so it is tried up to
    // 20 times. Without an active window QApplication::focusWidget() would not give the cell's
    // editor.
    for (int attempt = 0; attempt < 20 && !detail->isActiveWindow(); ++attempt) {
        detail->activateWindow();
        // The loop tries again; whether this wait succeeded is read from the window itself.
        (void)QTest::qWaitForWindowActive(detail);
        QTest::qWait(10);
    }
    detail->DBGrid1->setFocus();
    // Column 2 is the amount; 0 is the code, 1 the name and 3 the percentage.
    detail->DBGrid1->setCurrentIndex(detail->DBGrid1->model()->index(row, 2));
    QTest::keyClick(detail->DBGrid1, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, "the cell opened its editor");
    // Selecting everything makes the typed text replace the old amount instead of extending it.
    // With an empty TEXT nothing is typed and the old amount stays selected, which
    // refusedTextStaysInItsCell uses to paste over it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Enter posts the amount. Without it the editor stays open with the text, which is the
    // starting point of the tests on unposted amounts.
    if (post)
        QTest::keyClick(editor, Qt::Key_Return);
}

QStringList listedCodes(karvo::db::Query *query)
{
    // Keeps the order of the query, so the result serves to check sorting as well as which
    // commitments are present and how many.
    QStringList codes;
    const int field = query->fieldIndex(QStringLiteral("CODIGO_EMPENHO"));
    for (int row = 0; row < query->recordCountReadingAll(); ++row)
        codes << QString::number(qRound(query->value(row, field).toDouble()));
    return codes;
}

}  // namespace

void DetailWindowTest::initTestCase() { session.setUp(QStringLiteral("budget_detail")); }

void DetailWindowTest::cleanupTestCase() { session.tearDown(); }

void DetailWindowTest::init()
{
    // Qt Test runs init before each test function and again for each data row. Both values are put
    // back here because readOnlyWithoutUpdatePermission and unifiedChartTitle change them and do
    // not restore them.
    session.admin(QStringLiteral("UPDATE karvo.usuario_permissao SET no_update = 0 WHERE usuario = 'KARVO_DEMO';"
                                 "UPDATE karvo.config_karvo SET plano_contas_unificado = 0"));
}

void DetailWindowTest::cleanup()
{
    // Events still pending, such as those of a window being closed, are handled first so that they
    // do not count as an open window. Like init, this runs after each data row, so the row that
    // left a window open is the one reported.
    QApplication::processEvents();
    QVERIFY2(karvo::test::visibleWindows().isEmpty(), "no window is left open");
}

void DetailWindowTest::showsTheLine()
{
    // The figures used below: 1200 + 600 + 0 gives 1800 distributed, and 3000 - 1800 leaves a
    // balance of 1200. The balance therefore happens to read the same as the amount of 1001.
    arrangeLine(3000, QStringLiteral("D"), {{1001, 1200}, {1008, 600}, {1101, 0}});
    Window window = openOnTheLine();
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        QCOMPARE(detail->windowTitle(), QStringLiteral("Detalhe Item Orçamento"));
        QCOMPARE(detail->DBText1->text(), QStringLiteral("10101"));
        QCOMPARE(detail->DBText2->text(), QStringLiteral("Serviços Gerais"));
        QVERIFY(detail->TipoDespesa->isChecked());
        QVERIFY2(!detail->TipoRadioGroup1->isEnabled(), "a line with items keeps its type");
        QVERIFY2(!detail->B_Novo->isEnabled(), "no new record here");
        QVERIFY(detail->B_Grava->isEnabled());
        // The detail edits the list window's own MainTable: opening it puts the line into Edit,
        // and leaving without a change brings it back to Browse, as checked after inDetail.
        QCOMPARE(window->MainTable->state(), karvo::db::Query::State::Edit);
        // By commitment name; shares of the distributed total; the balance on every row.
        QCOMPARE(listedCodes(detail->Q_ItemOrcamento), (QStringList{"1008", "1101", "1001"}));
        QAbstractItemModel *grid = detail->DBGrid1->model();
        QCOMPARE(grid->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Empenho"));
        QCOMPARE(grid->index(0, 1).data().toString(), QStringLiteral("Assistência Médica"));
        QCOMPARE(grid->index(2, 2).data().toString(), QStringLiteral("1.200,00"));
        // The share is taken of the distributed total, not of the budgeted amount: 1200 / 1800 is
        // 66,67 %, while 1200 / 3000 would be 40 %. An item of zero shows 0,00.
        QCOMPARE(grid->index(2, 3).data().toString(), QStringLiteral("66,67"));
        QCOMPARE(grid->index(1, 3).data().toString(), QStringLiteral("0,00"));
        QCOMPARE(detail->DBText5->text(), QStringLiteral("1.800,00"));
        QCOMPARE(detail->DBText3->text(), QStringLiteral("1.200,00"));
        // The window opens with the cursor in the amount column and the focus in the grid, so the
        // user can type at once. On failure the message names the widget that has the focus
        // instead, or the active window when none has it.
        QCOMPARE(detail->DBGrid1->currentIndex().column(), 2);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(detail->DBGrid1->hasFocus(), focus ? qPrintable(focus->objectName() + u' ' + focus->metaObject()->className()) : qPrintable(QStringLiteral("no focus, active %1 %2 fw %3").arg(detail->isActiveWindow()).arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString()).arg(detail->focusWidget() ? detail->focusWidget()->objectName() : QString())));
        detail->grab().save(karvo::test::screenshotPath(QStringLiteral("detail_window.png")));

        // Rows are never added through the grid, and nobody is told.
        {
            // The refusal shows only in guarded returning false: no box appears, the three rows
            // stay and the query is back in Browse, not left in an insert.
            karvo::test::MessageLog boxes;
            QVERIFY(!karvo::guarded([&] { detail->Q_ItemOrcamento->append(); }));
            QVERIFY(boxes.boxes().isEmpty());
            QCOMPARE(detail->Q_ItemOrcamento->recordCountReadingAll(), 3);
            QCOMPARE(detail->Q_ItemOrcamento->state(), karvo::db::Query::State::Browse);
        }
        // A title click sorts on the server; the balance stays the line's.
        QTest::mouseClick(detail->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(detail->DBGrid1->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        // Ascending by amount: 0 for 1101, 600 for 1008 and 1200 for 1001. The click lands 5
        // pixels inside the left edge of the third title.
        QCOMPARE(listedCodes(detail->Q_ItemOrcamento), (QStringList{"1101", "1008", "1001"}));
        QCOMPARE(detail->DBText3->text(), QStringLiteral("1.200,00"));
        detail->B_Sair->click();
    });
    QCOMPARE(window->MainTable->state(), karvo::db::Query::State::Browse);
}

// 48 items at the amount column's limit: the distributed total and the balance, past a double's
// 15 digits, to the cent.
void DetailWindowTest::showsSumsPastDoublesToTheCent()
{
    // 48 times 9.999.999.999.999,99 is 479.999.999.999.999,52, and the line's own budget at the
    // same limit minus that is -469.999.999.999.999,53. Doubles of this size are 0.0625 apart, so
    // a sum carried in one could not hold these cents; the expected texts fail if a total passes
    // through a double.
    session.addLinesAtTheLimit();
    // The guard is created right after the lines are added, so they are removed even when a check
    // returns early, and other tests find budget 10101 with its usual lines.
    const auto undo = qScopeGuard([] { session.removeLinesAtTheLimit(); });
    Window window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    QVERIFY(window->MainTable->locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), double(BudgetSession::kLimitLine)));
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        QCOMPARE(detail->DBGrid1->model()->rowCount(), 48);
        QCOMPARE(detail->DBGrid1->model()->index(0, 2).data().toString(), QStringLiteral("9.999.999.999.999,99"));
        QCOMPARE(detail->DBText5->text(), QStringLiteral("479.999.999.999.999,52"));
        QCOMPARE(detail->DBText3->text(), QStringLiteral("-469.999.999.999.999,53"));
        // A label narrower than its size hint would cut digits off, which comparing text() cannot
        // notice.
        QVERIFY2(detail->DBText5->width() >= detail->DBText5->sizeHint().width(), "the total shows whole");
        QVERIFY2(detail->DBText3->width() >= detail->DBText3->sizeHint().width(), "the balance shows whole");
        detail->grab().save(karvo::test::screenshotPath(QStringLiteral("detail_window_limit.png")));
        detail->B_Sair->click();
    });
}

void DetailWindowTest::openedFromTheList_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the Altera button") << "button";
    QTest::newRow("the Altera menu item") << "menu";
    QTest::newRow("a double-click on the line") << "double-click";
}

void DetailWindowTest::openedFromTheList()
{
    QFETCH(QString, how);
    arrangeLine(1000, QStringLiteral("D"), {{1001, 250}});
    Window window = openOnTheLine();
    // Arms its own handler instead of calling inDetail, because inDetail opens the window with the
    // button and here the way in is what varies. Whatever the way, the detail must show the line's
    // data and the same line must be current after leaving.
    bool opened = false;
    karvo::test::whenWindow(QStringLiteral("F_ItemOrcamentoDetalhe"), [&](QWidget *modal) {
        auto *detail = static_cast<TF_ItemOrcamentoDetalhe *>(modal);
        opened = true;
        QCOMPARE(detail->DBText2->text(), QStringLiteral("Serviços Gerais"));
        detail->B_Sair->click();
    });
    if (how == QLatin1String("button")) {
        window->B_Altera->click();
    } else if (how == QLatin1String("menu")) {
        window->findChild<QAction *>(QStringLiteral("Altera1"))->trigger();
    } else {
        // Mouse events of a table go to its viewport, and visualRect gives viewport coordinates.
        // The cell is pressed once before the double-click because Qt's item views accept a
        // double-click on the cell that was pressed last.
        const QPoint cell = window->DBGrid1->visualRect(window->DBGrid1->currentIndex()).center();
        QTest::mouseClick(window->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(window->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    }
    QVERIFY(opened);
    QCOMPARE(qRound64(window->MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asFloat()), kLine);
}

void DetailWindowTest::balanceCheck_data()
{
    QTest::addColumn<double>("budgeted");
    QTest::addColumn<Items>("items");
    QTest::addColumn<int>("commitment");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("balance");  // shown after the post (or still, when refused)
    // The rows pin down the rule: a typed amount passes when it is not above the balance shown
    // before the change, and the item's old amount is not given back first. With 1000 budgeted and
    // 600 given the balance is 400, so 400 passes for either item. 500 for the first is refused
    // although it lowers that item from 600.
    const Items split = {{1001, 600}, {1002, 0}};
    QTest::newRow("600 and 0: the second takes the balance") << 1000.0 << split << 1002 << "400" << true
                                                             << "1001:600.00 1002:400.00" << "0,00";
    QTest::newRow("600 and 0: the second, one above") << 1000.0 << split << 1002 << "401" << false
                                                      << "1001:600.00 1002:0.00" << "400,00";
    QTest::newRow("600 and 0: the first, lowered to the balance") << 1000.0 << split << 1001 << "400" << true
                                                                  << "1001:400.00 1002:0.00" << "600,00";
    QTest::newRow("600 and 0: the first, raised") << 1000.0 << split << 1001 << "700" << false
                                                  << "1001:600.00 1002:0.00" << "400,00";
    QTest::newRow("600 and 0: the first, lowered above the balance") << 1000.0 << split << 1001 << "500" << false
                                                                     << "1001:600.00 1002:0.00" << "400,00";
    // With everything distributed the balance is 0, so of the two amounts typed only 0 passes. It
    // frees the whole 1000, and 1 is refused although the item already holds 1000.
    const Items full = {{1001, 1000}};
    QTest::newRow("fully given: zero passes") << 1000.0 << full << 1001 << "0" << true << "1001:0.00" << "1.000,00";
    QTest::newRow("fully given: one is refused") << 1000.0 << full << 1001 << "1" << false << "1001:1000.00" << "0,00";
    // A negative amount is below any positive balance and so passes; it counts in the sum: 1000 -
    // (600 - 50) leaves 450.
    QTest::newRow("a negative amount passes and raises the balance") << 1000.0 << split << 1002 << "-50" << true
                                                                     << "1001:600.00 1002:-50.00" << "450,00";
    // From here on the rows check how typed text is read, with a balance of 5000 so that the limit
    // plays no part: 5000 - 1234,56 leaves 3.765,44 and 5000 - 12,34 leaves 4.987,66.
    QTest::newRow("typed with the decimal comma") << 5000.0 << Items{{1001, 0}} << 1001 << "1234,56" << true
                                                  << "1001:1234.56" << "3.765,44";
    QTest::newRow("a lone full stop typed is a keypad's decimal point") << 5000.0 << Items{{1001, 0}} << 1001 << "12.34"
                                                                        << true << "1001:12.34" << "4.987,66";
    QTest::newRow("typed grouped by three") << 5000.0 << Items{{1001, 0}} << 1001 << "1.234,56" << true
                                            << "1001:1234.56" << "3.765,44";
}

void DetailWindowTest::balanceCheck()
{
    QFETCH(double, budgeted);
    QFETCH(Items, items);
    QFETCH(int, commitment);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    QFETCH(QString, balance);
    arrangeLine(budgeted, QStringLiteral("D"), items);
    Window window = openOnTheLine();
    karvo::test::MessageLog boxes(QMessageBox::No);
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        typeAmount(detail, commitment, typed, true);
        // An accepted amount is posted without a message; a refused one gives exactly one box. The
        // check comes before the window is closed, so nothing said on closing can mix in.
        QCOMPARE(boxes.texts(), accepted ? QStringList() : QStringList{kBalanceMessage});
        QCOMPARE(storedItems(), stored);
        QCOMPARE(detail->DBText3->text(), balance);
        // A refused post leaves the row in Edit with the user's text, so it can be corrected,
        // while the table and the shown balance keep their old values. An accepted post returns
        // the query to Browse.
        const bool stillEditing = detail->Q_ItemOrcamento->state() == karvo::db::Query::State::Edit;
        QCOMPARE(stillEditing, !accepted);
        // The same commitment stays current after the re-read.
        QCOMPARE(qRound(detail->Q_ItemOrcamento->field(QStringLiteral("CODIGO_EMPENHO")).asFloat()), commitment);
        detail->B_Sair->click();
    });
    // Checked again after closing: leaving with a refused amount still in its row must not write
    // it.
    QCOMPARE(storedItems(), stored);
}

void DetailWindowTest::unpostedAmountIsDiscarded_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("closing the window") << "close";
    QTest::newRow("the commitment search left") << "add";
}

void DetailWindowTest::unpostedAmountIsDiscarded()
{
    QFETCH(QString, how);
    arrangeLine(1000, QStringLiteral("D"), {{1001, 600}, {1002, 0}});
    Window window = openOnTheLine();
    karvo::test::MessageLog boxes(QMessageBox::No);
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        // Far above the balance: a post would be refused with a message.
        typeAmount(detail, 1002, QStringLiteral("900"), false);
        if (how == QLatin1String("close")) {
            detail->B_Sair->click();
            return;
        }
        // Opening the search drops the unposted amount: afterwards the items are back in Browse
        // and the balance is still 400. The search is left without adding, so the stored items do
        // not change either.
        inSearch(detail, [](TF_ItemOrcamentoPesquisaEmpenho *search) { search->B_Sair->click(); });
        QCOMPARE(detail->Q_ItemOrcamento->state(), karvo::db::Query::State::Browse);
        QCOMPARE(detail->DBText3->text(), QStringLiteral("400,00"));
        detail->B_Sair->click();
    });
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(storedItems(), QStringLiteral("1001:600.00 1002:0.00"));
}

void DetailWindowTest::closeQuestion_data()
{
    // STORED is the type in the table at the very end. For Cancel it is D because the test then
    // closes the window a second time and answers No, which it needs to do to get out.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Yes saves the type") << int(QMessageBox::Yes) << "R" << true;
    QTest::newRow("No discards it") << int(QMessageBox::No) << "D" << true;
    QTest::newRow("Cancel keeps the window and the choice") << int(QMessageBox::Cancel) << "D" << false;
}

void DetailWindowTest::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    QFETCH(bool, closes);
    // The line has no items, since items would lock its type and leave nothing to change.
    arrangeLine(1000, QStringLiteral("D"), {});
    Window window = openOnTheLine();
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        QVERIFY2(detail->TipoRadioGroup1->isEnabled(), "a line without items may change its type");
        QTest::mouseClick(detail->TipoReceita, Qt::LeftButton);
        // The click reaches MainTable's edit buffer at once, while the table still holds D. This
        // pending change is what makes closing ask the question.
        QCOMPARE(window->MainTable->field(QStringLiteral("TIPO")).asString(), QStringLiteral("R"));
        {
            // The inner scope ends this log before the second one is created, so that the Cancel
            // row can answer its second question with No.
            karvo::test::MessageLog boxes{QMessageBox::StandardButton(answer)};
            detail->B_Sair->click();
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
        }
        QCOMPARE(detail->isVisible(), !closes);
        if (!closes) {
            QVERIFY(detail->TipoReceita->isChecked());
            QCOMPARE(window->MainTable->field(QStringLiteral("TIPO")).asString(), QStringLiteral("R"));
            karvo::test::MessageLog discard(QMessageBox::No);
            detail->B_Sair->click();
        }
    });
    QCOMPARE(storedType(), stored);
    // The list was read again on the same line.
    QCOMPARE(qRound64(window->MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asFloat()), kLine);
    // After No the list must show D again, not the R left in the edit buffer, and after Yes the
    // saved R.
    QCOMPARE(window->MainTable->field(QStringLiteral("TIPO")).asString(), stored);
}

void DetailWindowTest::readOnlyWithoutUpdatePermission()
{
    arrangeLine(1000, QStringLiteral("D"), {{1001, 600}});
    // Set after the line is arranged and before the window is opened; init gives the permission
    // back for the next test.
    session.admin(QStringLiteral("UPDATE karvo.usuario_permissao SET no_update = 1 WHERE usuario = 'KARVO_DEMO'"));
    Window window = openOnTheLine();
    // Yes is the answer that would save, so a question that wrongly appeared would also be acted
    // on. The log has to stay empty.
    karvo::test::MessageLog boxes(QMessageBox::Yes);
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        // Both ways to each action are checked, the tool buttons and the menu items, and the grid
        // must refuse to open an editor. Leaving stays possible through the button and the menu.
        for (QToolButton *button : {detail->B_Novo, detail->B_Grava, detail->SpeedButton4, detail->SpeedButton7})
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        QVERIFY(detail->B_Sair->isEnabled());
        for (QAction *action : {detail->Grava1, detail->Adiciona1, detail->Exclui1})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(detail->Sair1->isEnabled());
        QCOMPARE(detail->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The shortcuts of the locked items do nothing either.
        QTest::keyClick(detail->DBGrid1, Qt::Key_Insert);
        QVERIFY2(!detail->F_ItemOrcamentoPesquisaEmpenho->isVisible(), "Insert opened no search");
        detail->grab().save(karvo::test::screenshotPath(QStringLiteral("detail_window_read_only.png")));
        detail->B_Sair->click();
    });
    QVERIFY2(boxes.boxes().isEmpty(), "closing asks nothing");
    QCOMPARE(storedItems(), QStringLiteral("1001:600.00"));
}

void DetailWindowTest::rejectedSaveReachesTheErrorDialog()
{
    arrangeLine(1000, QStringLiteral("D"), {});
    // The trigger makes the database refuse updates of this one line. It is created after
    // arrangeLine, so that it does not stand in the way of arranging the line. Opening the window
    // only reads.
    session.admin(QStringLiteral("CREATE OR REPLACE FUNCTION karvo_ger.teste_recusa_tipo() RETURNS trigger"
                                 " LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'tipo de linha bloqueado'; END $$;"
                                 "CREATE TRIGGER tg_teste_recusa_tipo BEFORE UPDATE ON karvo_ger.orcamento_detalhe"
                                 " FOR EACH ROW WHEN (new.id_orcamento_detalhe = 1010105)"
                                 " EXECUTE FUNCTION karvo_ger.teste_recusa_tipo()"));
    Window window = openOnTheLine();
    karvo::test::ErrorLog errors;
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        QTest::mouseClick(detail->TipoInvestimento, Qt::LeftButton);
        detail->B_Grava->click();
        QCOMPARE(errors.errors().size(), 1);
        QVERIFY2(errors.errors().constFirst().contains(QStringLiteral("tipo de linha bloqueado")), qPrintable(errors.errors().constFirst()));
        QVERIFY2(detail->isVisible(), "the window stays open");
        // After a refused save the user's choice must survive: the line stays in Edit with the new
        // type I, and no transaction is left open on the connection, which would hold up later
        // statements.
        QCOMPARE(window->MainTable->state(), karvo::db::Query::State::Edit);
        QCOMPARE(window->MainTable->field(QStringLiteral("TIPO")).asString(), QStringLiteral("I"));
        QVERIFY(!karvo::db::Database::byName(QStringLiteral("Data_Base")).inTransaction());
        // Adding saves the line first: the same refusal, and no search opens.
        detail->SpeedButton4->click();
        // The log is the one from above and counts on, so 2 means one more error. The button is
        // clicked directly because inSearch would report the search that rightly does not open.
        QCOMPARE(errors.errors().size(), 2);
        QVERIFY(!detail->F_ItemOrcamentoPesquisaEmpenho->isVisible());
        karvo::test::MessageLog discard(QMessageBox::No);
        detail->B_Sair->click();
    });
    // Stands outside the window's lambda, so a check that fails in there does not skip it. The
    // trigger has to go before other tests update this line. The function stays behind, and CREATE
    // OR REPLACE copes with that on the next run.
    session.admin(QStringLiteral("DROP TRIGGER tg_teste_recusa_tipo ON karvo_ger.orcamento_detalhe"));
    QCOMPARE(storedType(), QStringLiteral("D"));
}

void DetailWindowTest::addCommitments_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("searchStaysOpen");
    QTest::addColumn<int>("errors");
    // Revenue commitments: 2001-2010, 2101-2108 (2108 not for budgets), 2201-2207 (2207 inactive).
    QTest::newRow("nothing selected adds nothing") << "none" << "" << false << 0;
    QTest::newRow("three picked with Ctrl") << "three" << "2001:0.00 2003:0.00 2101:0.00" << false << 0;
    // Expense commitment 1207 has no accounting account: the on-line posting refuses its item.
    QTest::newRow("all selected, one refused half-way") << "all" << "the offered ones before 1207" << true << 1;
}

void DetailWindowTest::addCommitments()
{
    QFETCH(QString, how);
    QFETCH(QString, stored);
    QFETCH(bool, searchStaysOpen);
    QFETCH(int, errors);
    const bool all = how == QLatin1String("all");
    // Commitment 1207, whose item is refused, is an expense, so the row that selects everything
    // needs a line of type D. The other rows use revenue commitments and type R.
    arrangeLine(1000, all ? QStringLiteral("D") : QStringLiteral("R"), {});
    Window window = openOnTheLine();
    karvo::test::ErrorLog errorLog;
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        inSearch(detail, [&](TF_ItemOrcamentoPesquisaEmpenho *search) {
            QCOMPARE(search->windowTitle(), QStringLiteral("Pesquisa"));
            QVERIFY(search->DBGrid1->selectionModel()->selectedRows().isEmpty());
            if (all) {
                // The expected items are taken from the search itself: the offered codes below
                // 1207, each with amount zero. This works because the search lists by code and the
                // items are added in that order, each one kept on its own, so the failure at 1207
                // leaves the earlier ones stored and stops before the later ones.
                QStringList before;
                for (const QString &code : listedCodes(search->Q_Pesquisa)) {
                    if (code.toInt() < 1207)
                        before << code + QStringLiteral(":0.00");
                }
                stored = before.join(u' ');
                search->SpeedButton1->click();
            }
            if (how == QLatin1String("three")) {
                for (int code : {2001, 2003, 2101}) {
                    const int row = rowOfCommitment(search->Q_Pesquisa, code);
                    const QRect cell = search->DBGrid1->visualRect(search->DBGrid1->model()->index(row, 0));
                    // The row is scrolled into view first, and its rectangle taken only
                    // afterwards; a row outside the viewport has no point that a click could hit.
                    // Ctrl adds the row to the selection, where a plain click would replace it.
                    search->DBGrid1->scrollTo(search->DBGrid1->model()->index(row, 0));
                    QTest::mouseClick(search->DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                      search->DBGrid1->visualRect(search->DBGrid1->model()->index(row, 0)).center());
                    Q_UNUSED(cell);
                }
                search->grab().save(karvo::test::screenshotPath(QStringLiteral("commitment_search.png")));
            }
            search->SpeedButton2->click();
            // With nothing selected, or with everything added, "&OK" closes the search. After an
            // error it stays open and the test has to leave it.
            QCOMPARE(search->isVisible(), searchStaysOpen);
            if (searchStaysOpen) {
                QCOMPARE(storedItems(), stored);  // those before the failure stay
                search->B_Sair->click();
            }
        });
        // Entries are separated by single spaces, so "2001:0.00 2003:0.00 2101:0.00" has two
        // spaces and three items. The empty text needs its own case, as counting would make it one
        // item.
        QCOMPARE(listedCodes(detail->Q_ItemOrcamento).size(), stored.isEmpty() ? 0 : int(stored.count(u' ') + 1));
        QCOMPARE(detail->TipoRadioGroup1->isEnabled(), stored.isEmpty());
        detail->B_Sair->click();
    });
    QCOMPARE(errorLog.errors().size(), errors);
    if (errors)
        QVERIFY2(errorLog.errors().constFirst().contains(QStringLiteral("CTB_ONLINE")), qPrintable(errorLog.errors().constFirst()));
    QCOMPARE(storedItems(), stored);
}

void DetailWindowTest::deleteItems_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("stored");
    const Items three = {{1001, 100}, {1002, 200}, {1003, 300}};
    QTest::newRow("Yes deletes the selected rows only") << int(QMessageBox::Yes) << QList<int>{1001, 1003} << "1002:200.00";
    QTest::newRow("No deletes nothing") << int(QMessageBox::No) << QList<int>{1001, 1003}
                                        << "1001:100.00 1002:200.00 1003:300.00";
    QTest::newRow("Yes with nothing selected deletes nothing") << int(QMessageBox::Yes) << QList<int>{}
                                                               << "1001:100.00 1002:200.00 1003:300.00";
}

void DetailWindowTest::deleteItems()
{
    QFETCH(int, answer);
    QFETCH(QList<int>, selected);
    QFETCH(QString, stored);
    arrangeLine(1000, QStringLiteral("D"), {{1001, 100}, {1002, 200}, {1003, 300}});
    Window window = openOnTheLine();
    karvo::test::MessageLog boxes{QMessageBox::StandardButton(answer)};
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        QItemSelectionModel *selection = detail->DBGrid1->selectionModel();
        // The window's own selection is cleared first, so that just the rows of the test are
        // selected. The third data row relies on this to have none at all.
        selection->clearSelection();
        for (int code : selected)
            selection->select(detail->DBGrid1->model()->index(rowOfCommitment(detail->Q_ItemOrcamento, code), 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The current row alone is not deleted.
        detail->DBGrid1->selectionModel()->setCurrentIndex(
            detail->DBGrid1->model()->index(rowOfCommitment(detail->Q_ItemOrcamento, 1002), 2), QItemSelectionModel::NoUpdate);
        QTest::keyClick(detail->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);  // "&Exclui"
        // The question is asked even when nothing is selected; a Yes then deletes nothing.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Deseja excluir o(s) registro(s)? ")});
        QCOMPARE(listedCodes(detail->Q_ItemOrcamento).size(), int(stored.count(u' ') + 1));
        detail->B_Sair->click();
    });
    QCOMPARE(storedItems(), stored);
}

void DetailWindowTest::deleteAfterTyping_data()
{
    QTest::addColumn<QString>("typed");  // into 1002's amount, left in its cell
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("stored");
    const QString question = QStringLiteral("Deseja excluir o(s) registro(s)? ");
    QTest::newRow("Yes: the typed amount is kept, the selected row goes")
        << "150" << int(QMessageBox::Yes) << QStringList{question} << "1002:150.00 1003:300.00";
    QTest::newRow("No: the typed amount is kept, nothing goes")
        << "150" << int(QMessageBox::No) << QStringList{question} << "1001:100.00 1002:150.00 1003:300.00";
    // The items add up to 600 of 1000, so the balance is 400: 150 can be posted and 900 cannot.
    // The refused post ends the command before its question, so the prepared Yes is not used.
    QTest::newRow("a typed amount above the balance: refused, said, nothing asked or deleted")
        << "900" << int(QMessageBox::Yes) << QStringList{kBalanceMessage} << "1001:100.00 1002:200.00 1003:300.00";
}

// "Exclui" with an amount still in its cell: the amount is posted first, and what the user
// selected is what is deleted, although the post reads the items again.
void DetailWindowTest::deleteAfterTyping()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QString, stored);
    arrangeLine(1000, QStringLiteral("D"), {{1001, 100}, {1002, 200}, {1003, 300}});
    Window window = openOnTheLine();
    karvo::test::MessageLog log{QMessageBox::StandardButton(answer)};
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        typeAmount(detail, 1002, typed, false);
        QItemSelectionModel *selection = detail->DBGrid1->selectionModel();
        // Selecting through the selection model leaves the current index alone, so the editor in
        // 1002 stays open while 1001 is selected. The next check confirms it; otherwise the amount
        // would already have been posted or dropped before the delete button is pressed.
        selection->select(detail->DBGrid1->model()->index(rowOfCommitment(detail->Q_ItemOrcamento, 1001), 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QVERIFY2(detail->DBGrid1->indexWidget(detail->DBGrid1->currentIndex()), "the amount is still being typed");
        QTest::mouseClick(detail->SpeedButton7, Qt::LeftButton);
        QCOMPARE(log.texts(), boxes);
        // Checked while the window is still open, so the amount has been posted by the delete
        // command itself and not by closing.
        QCOMPARE(storedItems(), stored);
        detail->B_Sair->click();
    });
    QCOMPARE(storedItems(), stored);
}

void DetailWindowTest::refusedTextStaysInItsCell_data()
{
    // What the user does next, with "1,234.56" pasted into 1002's amount (in Brazil the comma
    // comes after the groups, not before them): a click on a cell goes through the grid's
    // viewport, as the mouse's does.
    QTest::addColumn<QString>("next");
    // The text is a small command that the test splits at the spaces: "click" with a commitment
    // and a column (1 the name, 2 the amount), "key", or "button" with the object name of a tool
    // button.
    QTest::newRow("a click on another row's amount") << "click 1003 2";
    QTest::newRow("a click on another row's name") << "click 1001 1";
    QTest::newRow("a click on the same row's name") << "click 1002 1";
    QTest::newRow("the down arrow") << "key down";
    QTest::newRow("the delete button") << "button SpeedButton7";
    QTest::newRow("\"&Grava\"") << "button B_Grava";
    QTest::newRow("\"&Sair\"") << "button B_Sair";
}

// Text that is no number is never lost: the editor stays open with it and the focus, the user is
// told why, the current row stays, and nothing is written or deleted.
void DetailWindowTest::refusedTextStaysInItsCell()
{
    QFETCH(QString, next);
    arrangeLine(1000, QStringLiteral("D"), {{1001, 100}, {1002, 200}, {1003, 300}});
    Window window = openOnTheLine();
    // The answer is Yes, which would confirm a delete or a save. If a step got as far as asking,
    // the items or the count of boxes would show it.
    karvo::test::MessageLog log{QMessageBox::Yes};
    const QString pasted = QStringLiteral("1,234.56");
    const QString refusal = QStringLiteral("\"1,234.56\"");
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        QGuiApplication::clipboard()->setText(pasted);
        // The empty text opens the editor with the old amount selected, so Ctrl+V replaces it as a
        // whole.
        typeAmount(detail, 1002, QString(), false);
        auto *editor = qobject_cast<TNumEdit *>(QApplication::focusWidget());
        QVERIFY2(editor, "the amount editor is open");
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        // The paste alone already brings the first message, and the editor keeps the text as
        // pasted. QTRY_COMPARE waits for it, as the box may come from a later event.
        QTRY_COMPARE(log.texts().size(), 1);
        QVERIFY2(log.texts().first().contains(refusal), qPrintable(log.texts().first()));
        QCOMPARE(editor->text(), pasted);
        const int row = detail->DBGrid1->currentIndex().row();

        QTableView *grid = detail->DBGrid1;
        const QStringList step = next.split(u' ');
        if (step.first() == u"click") {
            const QModelIndex at = grid->model()->index(rowOfCommitment(detail->Q_ItemOrcamento, step.at(1).toInt()),
                                                        step.at(2).toInt());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        } else if (step.first() == u"key") {
            // Sent to the editor and not to the grid, because the editor has the focus and so
            // receives a user's keys first.
            QTest::keyClick(editor, Qt::Key_Down);
        } else {
            auto *button = detail->findChild<QToolButton *>(step.at(1));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QTRY_COMPARE(log.texts().size(), 2);
        QVERIFY2(log.texts().at(1).contains(refusal), qPrintable(log.texts().at(1)));
        // A second message for the same step could still be waiting in the event queue; the events
        // are handled before the count is checked again.
        QApplication::processEvents();
        QCOMPARE(log.texts().size(), 2);  // said once
        QVERIFY(detail->isVisible());
        // Grid and query must agree that the row has not changed: a grid that stayed while the
        // query moved on would later write the amount to another item.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor));
        QCOMPARE(editor->text(), pasted);
        QCOMPARE(grid->currentIndex().row(), row);
        QCOMPARE(detail->Q_ItemOrcamento->currentRow(), row);
        QCOMPARE(storedItems(), QStringLiteral("1001:100.00 1002:200.00 1003:300.00"));

        // Put right, the amount is taken.
        editor->selectAll();
        // 12,34 is below the balance of 400 and is posted by Enter. The count stays at 2, so the
        // earlier refusals leave nothing behind that blocks a correct amount.
        QTest::keyClicks(editor, QStringLiteral("12,34"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(storedItems(), QStringLiteral("1001:100.00 1002:12.34 1003:300.00"));
        QCOMPARE(log.texts().size(), 2);
        detail->B_Sair->click();
    });
}

void DetailWindowTest::typeLockFollowsTheItems()
{
    arrangeLine(1000, QStringLiteral("D"), {});
    Window window = openOnTheLine();
    karvo::test::MessageLog boxes(QMessageBox::Yes);
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        QVERIFY(detail->TipoRadioGroup1->isEnabled());
        // A new type is saved before the search, which then offers that type's commitments.
        QTest::mouseClick(detail->TipoInvestimento, Qt::LeftButton);
        inSearch(detail, [&](TF_ItemOrcamentoPesquisaEmpenho *search) {
            // Read from the table while the search is open, which shows that the type was saved
            // before the search appeared. The list follows from it: 3001 is an investment
            // commitment, 1001 an expense.
            QCOMPARE(storedType(), QStringLiteral("I"));
            QVERIFY(listedCodes(search->Q_Pesquisa).contains(QStringLiteral("3001")));
            QVERIFY(!listedCodes(search->Q_Pesquisa).contains(QStringLiteral("1001")));
            search->SpeedButton1->click();  // "Seleciona &Todos"
            QCOMPARE(search->DBGrid1->selectionModel()->selectedRows().size(), search->Q_Pesquisa->recordCountReadingAll());
            // Selecting all also leaves the query on its last record, so recNo equals the record
            // count.
            QCOMPARE(search->Q_Pesquisa->recNo(), search->Q_Pesquisa->recordCountReadingAll());
            search->OK1->trigger();
        });
        const int added = detail->Q_ItemOrcamento->recordCountReadingAll();
        QCOMPARE(added, session.adminValue(QStringLiteral("SELECT count(*) FROM karvo_ger.empenho e JOIN karvo_ger.grupo_empenho g"
                                                     " USING (codigo_grupo_empenho) WHERE g.tipo = 'I' AND e.ativo = 1"
                                                     " AND e.tipo_empenho_orcamento = 1")).toInt());
        QVERIFY2(!detail->TipoRadioGroup1->isEnabled(), "items lock the type");
        QCOMPARE(detail->DBGrid1->currentIndex().column(), 2);
        // The Yes prepared in the log confirms the delete. With the last item gone the type is
        // free again, without reopening the window.
        detail->DBGrid1->selectAll();
        detail->SpeedButton7->click();
        QCOMPARE(detail->Q_ItemOrcamento->recordCountReadingAll(), 0);
        QVERIFY2(detail->TipoRadioGroup1->isEnabled(), "without items the type may change again");
        detail->B_Sair->click();
    });
    QCOMPARE(storedItems(), QString());
}

void DetailWindowTest::offeredCommitments_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<Items>("items");
    QTest::addColumn<QStringList>("notOffered");
    QTest::addColumn<QStringList>("offered");
    // The lists are samples, not the full offer. 1001 is missing because it is already on the
    // line, 2001 and 3001 because they belong to other types. In the revenue row 2002 is on the
    // line, 2108 is not for budgets and 2207 is inactive.
    QTest::newRow("expense") << "D" << Items{{1001, 10}} << QStringList{"1001", "1011", "1012", "2001", "3001"}
                             << QStringList{"1002", "1207", "1407"};
    QTest::newRow("revenue") << "R" << Items{{2002, 10}} << QStringList{"2002", "2108", "2207", "1001"}
                             << QStringList{"2001", "2201"};
    QTest::newRow("investment") << "I" << Items{} << QStringList{"3107", "3008", "3207", "3306", "2001"}
                                << QStringList{"3001", "3301"};
}

void DetailWindowTest::offeredCommitments()
{
    QFETCH(QString, type);
    QFETCH(Items, items);
    QFETCH(QStringList, notOffered);
    QFETCH(QStringList, offered);
    arrangeLine(1000, type, items);
    Window window = openOnTheLine();
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        inSearch(detail, [&](TF_ItemOrcamentoPesquisaEmpenho *search) {
            const QStringList listed = listedCodes(search->Q_Pesquisa);
            for (const QString &code : notOffered)
                QVERIFY2(!listed.contains(code), qPrintable(code));
            for (const QString &code : offered)
                QVERIFY2(listed.contains(code), qPrintable(code));
            // The codes are sorted as numbers and compared with the list as read, which proves the
            // ascending order that addCommitments builds on.
            QStringList sorted = listed;
            std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
            QCOMPARE(listed, sorted);
            // A title click keeps the order here.
            QTest::mouseClick(search->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(search->DBGrid1->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
            // Unlike the items grid, where a title click sorts, the search must keep its order
            // after a click on the description's title.
            QCOMPARE(listedCodes(search->Q_Pesquisa), listed);
            search->B_Sair->click();
        });
        detail->B_Sair->click();
    });
}

void DetailWindowTest::unifiedChartTitle()
{
    arrangeLine(1000, QStringLiteral("D"), {{1001, 10}});
    // Set before the window opens. The same column is titled "Empenho" in showsTheLine, where init
    // has left the setting at 0.
    session.admin(QStringLiteral("UPDATE karvo.config_karvo SET plano_contas_unificado = 1"));
    Window window = openOnTheLine();
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        QCOMPARE(detail->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Conta Contábil"));
        detail->B_Sair->click();
    });
}

// The column titles of GRID, in their order.
QStringList columnTitles(QTableView *grid)
{
    QStringList titles;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        titles << grid->model()->headerData(column, Qt::Horizontal).toString();
    return titles;
}

void DetailWindowTest::otherLanguages_data()
{
    QTest::addColumn<int>("language");
    // The order of the ten texts is that of the list the test builds from the window's widgets; a
    // text added in one place needs the same position in the other.
    QTest::addColumn<QStringList>("detail");   // caption, header labels, types, totals, side buttons' hints
    QTest::addColumn<QStringList>("columns");  // the items grid
    QTest::addColumn<QStringList>("search");   // caption, "Seleciona &Todos", "&OK", column titles
    QTest::addColumn<QString>("shot");
    QTest::newRow("Portuguese")
        << 1
        << QStringList{"Detalhe Item Orçamento", "Orçamento", "Objeto de Custo", "Despesa", "Receita", "Investimento",
                       "Orçado:", "Saldo:", "Inclui Empenho", "Exclui Empenho"}
        << QStringList{"Código", "Empenho", "Orçado", "Percentual"}
        << QStringList{"Pesquisa", "Seleciona &Todos", "&OK", "Código", "Descrição"} << "detail_window_pt.png";
    QTest::newRow("Spanish")
        << 2
        << QStringList{"Detalle Ítem Presupuesto", "Presupuesto", "Objeto de Costo", "Gasto", "Ingreso", "Inversión",
                       "Presupuestado:", "Saldo:", "Añade Compromiso", "Borra Compromiso"}
        << QStringList{"Código", "Compromiso", "Presupuestado", "Porcentaje"}
        << QStringList{"Búsqueda", "Selecciona &Todos", "&OK", "Código", "Descripción"} << "detail_window_es.png";
    QTest::newRow("English")
        << 3
        << QStringList{"Budget Item Detail", "Budget", "Cost Object", "Expense", "Revenue", "Investment", "Budgeted:",
                       "Balance:", "Add Commitment", "Delete Commitment"}
        << QStringList{"Code", "Commitment", "Budgeted", "Percentage"}
        << QStringList{"Search", "Select &All", "&OK", "Code", "Description"} << "detail_window_en.png";
}

// The detail and its commitment search opened in the chosen language: their own captions, labels,
// hints and column titles, with the template's tool bar in the same language.
void DetailWindowTest::otherLanguages()
{
    QFETCH(int, language);
    QFETCH(QStringList, detail);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, search);
    QFETCH(QString, shot);

    arrangeLine(1000, QStringLiteral("D"), {{1001, 600}, {1002, 0}});
    Window window = openOnTheLine();
    // A user of that language, in the locale of that language.
    const karvo::test::LocaleScope locale(language);
    QVERIFY(locale.inForce());
    // The list window is already open when the language changes, while the detail and the search
    // are opened afterwards. The dispatcher is shared by the whole program, hence the guard on the
    // next line, which puts Portuguese back even after a failed check; other tests compare
    // Portuguese texts.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
    const auto portuguese = qScopeGuard([] { DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1); });
    QApplication::processEvents();

    const QString exit = language == 1 ? QStringLiteral("&Sair") : language == 2 ? QStringLiteral("&Salir") : QStringLiteral("E&xit");
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *shown) {
        const QStringList texts{shown->windowTitle(),         shown->Label1->text(),      shown->Label2->text(),
                                shown->TipoDespesa->text(),   shown->TipoReceita->text(), shown->TipoInvestimento->text(),
                                shown->Label8->text(),        shown->Label3->text(),      shown->SpeedButton4->toolTip(),
                                shown->SpeedButton7->toolTip()};
        QCOMPARE(texts, detail);
        QCOMPARE(columnTitles(shown->DBGrid1), columns);
        QCOMPARE(shown->B_Sair->text(), exit);
        shown->grab().save(karvo::test::screenshotPath(shot));

        inSearch(shown, [&](TF_ItemOrcamentoPesquisaEmpenho *list) {
            // Caption and two button texts followed by the grid's two titles make the five entries
            // of the data row.
            QCOMPARE((QStringList{list->windowTitle(), list->SpeedButton1->text(), list->SpeedButton2->text()}
                      + columnTitles(list->DBGrid1)),
                     search);
            // The part from the third underscore-separated piece on is kept:
            // "detail_window_pt.png" gives "pt.png", and the picture becomes
            // "commitment_search_pt.png".
            list->grab().save(karvo::test::screenshotPath(QStringLiteral("commitment_search_") + shot.section(u'_', 2)));
            list->B_Sair->click();
        });
        shown->B_Sair->click();
    });
}

void DetailWindowTest::listFollowsTheDistribution()
{
    arrangeLine(3000, QStringLiteral("D"), {{1001, 1000}, {1002, 0}});
    Window window = openOnTheLine();
    // 3000 - 1000 leaves 2000, which is then typed into 1002 and uses the balance up exactly.
    QCOMPARE(window->MainTable->field(QStringLiteral("SALDO")).asFloat(), 2000.0);
    karvo::test::MessageLog boxes(QMessageBox::Yes);
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        typeAmount(detail, 1002, QStringLiteral("2000"), true);
        // A successful save also closes the window, so there is no click on B_Sair here.
        detail->B_Grava->click();
    });
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(qRound64(window->MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asFloat()), kLine);
    // The list must show 3000 distributed and a balance of 0 without being reopened. The amounts
    // are whole numbers, which doubles hold exactly, so comparing them directly is sound.
    QCOMPARE(window->MainTable->field(QStringLiteral("DISTRIBUIDO")).asFloat(), 3000.0);
    QCOMPARE(window->MainTable->field(QStringLiteral("SALDO")).asFloat(), 0.0);
}

// What a budget controller does with a line: three commitments added through the search, their
// amounts typed (one refused above the balance), one deleted, saved with Ctrl+S; the list then
// shows the line balanced and in its type's colour.
void DetailWindowTest::aControllersSession()
{
    arrangeLine(3000, QStringLiteral("D"), {});
    Window window = openOnTheLine();
    // With nothing distributed the balance is the full 3000 and the line is red. The same call at
    // the end, with a balance of 0, gives black.
    QCOMPARE(karvo::budget::lineColour(false, window->MainTable->field(QStringLiteral("TIPO")).asString(),
                                       window->MainTable->field(QStringLiteral("SALDO")).asFloat()),
             std::optional<QColor>(QColor(255, 0, 0)));  // red
    karvo::test::MessageLog boxes(QMessageBox::Yes);
    inDetail(window.get(), [&](TF_ItemOrcamentoDetalhe *detail) {
        inSearch(detail, [&](TF_ItemOrcamentoPesquisaEmpenho *search) {
            for (int code : {1001, 1002, 1003}) {
                const QModelIndex cell = search->DBGrid1->model()->index(rowOfCommitment(search->Q_Pesquisa, code), 0);
                QTest::mouseClick(search->DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  search->DBGrid1->visualRect(cell).center());
            }
            QTest::keyClick(search, Qt::Key_Escape);  // the menu's "&Sair" would leave without adding
            QVERIFY(!search->isVisible());
        });
        QCOMPARE(detail->Q_ItemOrcamento->recordCountReadingAll(), 0);
        // The commitments are selected again in the reopened search. Ctrl+click toggles a row, so
        // this counts on the search starting without a selection, as addCommitments checks.
        inSearch(detail, [&](TF_ItemOrcamentoPesquisaEmpenho *search) {
            for (int code : {1001, 1002, 1003}) {
                const QModelIndex cell = search->DBGrid1->model()->index(rowOfCommitment(search->Q_Pesquisa, code), 0);
                QTest::mouseClick(search->DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  search->DBGrid1->visualRect(cell).center());
            }
            search->SpeedButton2->click();
        });
        QCOMPARE(storedItems(), QStringLiteral("1001:0.00 1002:0.00 1003:0.00"));
        // The balance goes 3000, 2000, then 0: 1000 passes, 2500 is above the 2000 left and is
        // refused, and 2000 typed over the refused text takes the rest.
        typeAmount(detail, 1001, QStringLiteral("1000"), true);
        typeAmount(detail, 1002, QStringLiteral("2500"), true);  // 2.000,00 left: refused
        // Checked before the delete, whose question is added to the same log.
        QCOMPARE(boxes.texts(), QStringList{kBalanceMessage});
        typeAmount(detail, 1002, QStringLiteral("2000"), true);
        QCOMPARE(detail->DBText3->text(), QStringLiteral("0,00"));
        QItemSelectionModel *selection = detail->DBGrid1->selectionModel();
        selection->clearSelection();
        // 1003 still holds zero, so deleting it leaves the distributed total at 3000 and the
        // balance at 0.
        selection->select(detail->DBGrid1->model()->index(rowOfCommitment(detail->Q_ItemOrcamento, 1003), 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        detail->SpeedButton7->click();
        QCOMPARE(listedCodes(detail->Q_ItemOrcamento).size(), 2);
        QTest::keyClick(detail, Qt::Key_S, Qt::ControlModifier);  // "&Grava"
        // Ctrl+S saves and closes in one step, so what follows reads the list window after the
        // detail has gone.
        QVERIFY(!detail->isVisible());
    });
    QCOMPARE(storedItems(), QStringLiteral("1001:1000.00 1002:2000.00"));
    QCOMPARE(qRound64(window->MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asFloat()), kLine);
    QCOMPARE(window->MainTable->field(QStringLiteral("DISTRIBUIDO")).asFloat(), 3000.0);
    QCOMPARE(karvo::budget::lineColour(false, window->MainTable->field(QStringLiteral("TIPO")).asString(),
                                       window->MainTable->field(QStringLiteral("SALDO")).asFloat()),
             std::optional<QColor>(QColor(0, 0, 0)));  // black
}
