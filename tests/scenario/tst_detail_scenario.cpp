// The distribution detail of line 1010105 of the demo budget 10101 (Serviços Gerais), opened with
// "&Altera" from the budget item window, its amounts typed, pasted and posted on the keyboard of
// the test X server, its boxes answered where the window manager puts the focus.
#include "scenario/tst_scenario.h"

#include "scenario/budget_scenario.h"
#include "budget/budget_session.h"
#include "support/scenario_input.h"

#include "budget/u_item_orcamento.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "budget/u_item_orcamento_importa.h"
#include "budget/u_itemorcamentopesquisaempenho.h"
#include "db/query.h"

#include <QApplication>
#include <QScopeGuard>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace karvo;
using namespace karvo::scenario;

namespace {

karvo::test::BudgetSession detailSession;
karvo::test::BudgetSession readOnlySession;
// The session of the class that runs.
karvo::test::BudgetSession *session = &detailSession;
constexpr qint64 kLine = 1010105;
constexpr int kAmountColumn = 2;
const QString kBalanceMessage = QStringLiteral("Valor maior que o Saldo disponível!");

void arrangeLine(double budgeted, const QList<QPair<int, double>> &items)
{
    scenario::arrangeLine(*session, kLine, budgeted, items);
}

QString storedItems()
{
    return scenario::storedItems(*session, kLine);
}

// Opens the budget item window on budget 10101, clicks the line and presses Alt+A; ACT runs in
// the distribution detail once the window manager has made it active. The detail is closed with
// Escape after ACT.
void inDetail(const std::function<void(TF_ItemOrcamentoDetalhe *)> &act)
{
    QPointer<TF_Item_Orcamento> window = openItemWindow();
    QVERIFY(window);
    typeSelection(window, 1, QDate::currentDate().year(), 1, 10101);
    int row = rowOf(window->MainTable, QStringLiteral("ID_ORCAMENTO_DETALHE"), double(kLine));
    QVERIFY2(row >= 0, "the line is listed");
    clickCell(window->DBGrid1, row, 1);
    QCOMPARE(window->MainTable->currentRow(), row);
    // A test that fails before the detail opens leaves this waiting: it then only closes it.
    struct Waiting {
        bool ran = false;
        bool armed = true;
    };
    auto waiting = std::make_shared<Waiting>();
    const auto disarm = qScopeGuard([waiting] { waiting->armed = false; });
    whenModal([waiting, &act](QWidget *modal) {
        if (!waiting->armed)
            return;
        waiting->ran = true;
        auto *detail = qobject_cast<TF_ItemOrcamentoDetalhe *>(modal);
        QVERIFY2(detail, "the distribution detail opened");
        act(detail);
        if (detail->isVisible())
            pressKeys(QStringLiteral("Escape"));
    });
    pressKeys(QStringLiteral("alt+a"));
    QVERIFY2(waiting->ran, "the distribution detail opened");
    closeItemWindow(window);
}

// The amount editor that has the focus, if any.
QLineEdit *amountEditor() { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }

// Clicks the amount cell of COMMITMENT in the detail. A click on a selected row opens the cell's
// editor once the double-click time has passed, as Qt's views do, and a key pressed meanwhile
// opens none: then the click waits for it.
void clickAmount(TF_ItemOrcamentoDetalhe *detail, int commitment)
{
    const int row = rowOf(detail->Q_ItemOrcamento, QStringLiteral("CODIGO_EMPENHO"), commitment);
    QVERIFY2(row >= 0, "the commitment is listed");
    const QModelIndex cell = detail->DBGrid1->model()->index(row, kAmountColumn);
    const bool opensEditor = detail->DBGrid1->selectionModel()->isSelected(cell) && !amountEditor();
    clickCell(detail->DBGrid1, row, kAmountColumn);
    QCOMPARE(detail->DBGrid1->currentIndex().row(), row);
    if (opensEditor)
        QTRY_VERIFY_WITH_TIMEOUT(amountEditor(), 3000);
}

// Clicks the amount cell of COMMITMENT, opens its editor with F2 when the click did not, and
// selects the text there, to be typed over.
void editAmount(TF_ItemOrcamentoDetalhe *detail, int commitment)
{
    clickAmount(detail, commitment);
    if (!amountEditor())
        pressKeys(QStringLiteral("F2"));
    QVERIFY2(amountEditor(), "the amount editor opened");
    pressKeys(QStringLiteral("ctrl+a"));
}

}  // namespace

void DetailScenario::initTestCase()
{
    QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
    session = &detailSession;
    session->setUp(QStringLiteral("scenario_detail"));
}

void DetailScenario::cleanupTestCase() { session->tearDown(); }

void DetailScenario::cleanup()
{
    dropWaitingModalActions();
    QCOMPARE(unexpectedModals(), QStringList());
    clearUnexpectedModals();
}

void DetailScenario::typedAmount_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("refused");
    const QByteArray br("pt_BR.UTF-8");
    QTest::newRow("pt_BR grouped by three, comma decimals") << br << "1.234,56" << "1001:1234.56 1008:0" << false;
    QTest::newRow("pt_BR a lone full stop is a keypad's point") << br << "12.34" << "1001:12.34 1008:0" << false;
    QTest::newRow("pt_BR one decimal typed keeps its place") << br << "1.5" << "1001:1.5 1008:0" << false;
    QTest::newRow("pt_BR a comma typed is the decimal separator") << br << "7,25" << "1001:7.25 1008:0" << false;
    QTest::newRow("pt_BR a full stop before three digits groups") << br << "1.234" << "1001:1234 1008:0" << false;
    QTest::newRow("pt_BR a third decimal is refused, not cut") << br << "2,345" << "1001:0 1008:0" << true;
    QTest::newRow("pt_BR the American way is refused") << br << "1,234.56" << "1001:0 1008:0" << true;
    QTest::newRow("es_ES grouped by three, comma decimals") << QByteArray("es_ES.UTF-8") << "1.234,56" << "1001:1234.56 1008:0" << false;
    QTest::newRow("en_US grouped by three, point decimals") << QByteArray("en_US.UTF-8") << "1,234.56" << "1001:1234.56 1008:0" << false;
    QTest::newRow("en_US a comma before two digits is refused") << QByteArray("en_US.UTF-8") << "12,34" << "1001:0 1008:0" << true;
}

// Typed into the amount cell and posted with Enter, under the locale of the row (the C library's
// and Qt's, as a user's session has it): the number the user means is stored, or the editor
// keeps the text with one message and nothing is stored.
void DetailScenario::typedAmount()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    const UsersLocale users(locale);
    QVERIFY2(users.isActive(), qPrintable(QStringLiteral("%1 is not compiled on this machine").arg(QLatin1String(locale))));
    arrangeLine(100000, {{1001, 0}, {1008, 0}});
    BoxAnswerer boxes;
    inDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        clickAmount(detail, 1001);
        typeText(typed);
        QLineEdit *editor = amountEditor();
        QVERIFY2(editor, "the amount editor is open");
        QCOMPARE(editor->text(), typed);
        pressKeys(QStringLiteral("Return"));
        if (refused) {
            QCOMPARE(boxes.texts().size(), 1);
            QVERIFY2(boxes.texts().first().contains(u'"' + typed + u'"'), qPrintable(boxes.texts().first()));
            QVERIFY2(amountEditor(), "the amount editor stays open");
            QCOMPARE(amountEditor()->text(), typed);
            if (QByteArray(QTest::currentDataTag()) == "pt_BR the American way is refused")
                screenshot(QStringLiteral("scenario-typed-refused.png"));
            pressKeys(QStringLiteral("Escape"));
        }
    });
    if (!refused)
        QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(storedItems(), stored);
}

void DetailScenario::pastedAmount_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("grouped by three, comma decimals") << "1.234,5" << "1001:1234.5 1008:0" << false;
    QTest::newRow("a lone full stop is a keypad's point") << "12.34" << "1001:12.34 1008:0" << false;
    QTest::newRow("the American way is refused") << "1,234.56" << "1001:0 1008:0" << true;
    QTest::newRow("more decimals than the column keeps") << "3,14159" << "1001:0 1008:0" << true;
}

void DetailScenario::pastedAmount()
{
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    arrangeLine(100000, {{1001, 0}, {1008, 0}});
    QGuiApplication::clipboard()->setText(pasted);
    BoxAnswerer boxes;
    inDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        editAmount(detail, 1001);
        pressKeys(QStringLiteral("ctrl+v"));
        if (refused) {
            QCOMPARE(boxes.texts().size(), 1);
            QVERIFY2(boxes.texts().first().contains(pasted), qPrintable(boxes.texts().first()));
            QLineEdit *editor = amountEditor();
            QVERIFY2(editor, "the amount editor stays open");
            QCOMPARE(editor->text(), pasted);
            screenshot(QStringLiteral("scenario-pasted-refused.png"));
            // Enter does not take it either: the editor keeps it, with the message again.
            pressKeys(QStringLiteral("Return"));
            QCOMPARE(boxes.texts().size(), 2);
            QVERIFY(amountEditor());
            QCOMPARE(amountEditor()->text(), pasted);
            // Esc drops it, saying nothing: the grid has the focus again, the window stays.
            pressKeys(QStringLiteral("Escape"));
            QCOMPARE(boxes.texts().size(), 2);
            QVERIFY(!amountEditor());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(detail->DBGrid1));
            QVERIFY(detail->isVisible());
        } else {
            QCOMPARE(boxes.texts(), QStringList());
            pressKeys(QStringLiteral("Return"));
        }
    });
    QCOMPARE(storedItems(), stored);
}

void DetailScenario::failedWriteLeavesTheNextOneWorking()
{
    arrangeLine(100000, {{1001, 100}, {1008, 200}});
    QStringList errors;
    inDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        // Another session deletes the first item behind the window.
        session->admin(QStringLiteral("DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1 AND codigo_empenho = 1001").arg(kLine));
        clickAmount(detail, 1001);
        std::function<void(QWidget *)> answerError = [&](QWidget *modal) {
            errors << modal->objectName();
            screenshot(QStringLiteral("scenario-failed-write.png"));
            pressKeys(QStringLiteral("alt+o"));
        };
        whenModal(answerError);
        typeText(QStringLiteral("150"));
        pressKeys(QStringLiteral("Return"));
        QCOMPARE(errors, QStringList{QStringLiteral("F_Erro")});
        // The grid shows what is stored: the deleted item has gone.
        QCOMPARE(rowOf(detail->Q_ItemOrcamento, QStringLiteral("CODIGO_EMPENHO"), 1001), -1);
        QVERIFY2(!detail->Q_ItemOrcamento->updatesPending(), "the failed change was dropped");

        whenModal(answerError);  // a second error would be answered too, and counted
        clickAmount(detail, 1008);
        typeText(QStringLiteral("250"));
        pressKeys(QStringLiteral("Return"));
        QCOMPARE(errors.size(), 1);
    });
    QCOMPARE(storedItems(), QStringLiteral("1008:250"));
}

void DetailScenario::balanceRefusalSaysItOnce()
{
    arrangeLine(1000, {{1001, 0}, {1008, 0}});
    BoxAnswerer boxes;
    inDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        clickAmount(detail, 1001);
        typeText(QStringLiteral("5000"));
        pressKeys(QStringLiteral("Return"));
        QCOMPARE(boxes.texts(), QStringList{kBalanceMessage});

        // Typed again and taken on with Tab, which keeps the row: nothing said; Enter posts it:
        // refused, said once.
        editAmount(detail, 1001);
        typeText(QStringLiteral("5000"));
        pressKeys(QStringLiteral("Tab"));
        QCOMPARE(boxes.texts().size(), 1);
        pressKeys(QStringLiteral("Return"));
        QCOMPARE(boxes.texts(), QStringList(2, kBalanceMessage));

        // The amount put right goes in.
        editAmount(detail, 1001);
        typeText(QStringLiteral("600"));
        pressKeys(QStringLiteral("Return"));
        QCOMPARE(boxes.texts().size(), 2);
    });
    QCOMPARE(storedItems(), QStringLiteral("1001:600 1008:0"));
}

void DetailScenario::deleteAfterTyping_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("stored");
    QTest::newRow("the row typed into") << QList<int>{1008} << "1001:100 1002:300";
    QTest::newRow("two rows, typed into the second") << QList<int>{1002, 1008} << "1001:100";
}

// Click a row's amount (Ctrl+click more rows), type an amount, press the "-" button and answer
// "Sim" where the question box takes the focus: the rows selected go, after the typed amount
// was posted.
void DetailScenario::deleteAfterTyping()
{
    QFETCH(QList<int>, selected);
    QFETCH(QString, stored);
    arrangeLine(100000, {{1001, 100}, {1002, 300}, {1008, 200}});
    QStringList asked;
    inDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        clickAmount(detail, selected.first());
        for (int more : selected.mid(1)) {
            const int row = rowOf(detail->Q_ItemOrcamento, QStringLiteral("CODIGO_EMPENHO"), more);
            QVERIFY(row >= 0);
            clickWith(QStringLiteral("ctrl"), detail->DBGrid1->viewport(),
                      detail->DBGrid1->visualRect(detail->DBGrid1->model()->index(row, kAmountColumn)).center());
        }
        QCOMPARE(detail->DBGrid1->selectionModel()->selectedRows().size(), selected.size());
        typeText(QStringLiteral("100"));
        QVERIFY2(amountEditor(), "the amount is being typed");
        whenModal([&](QWidget *modal) {
            asked << boxOf(modal).text;
            screenshot(QStringLiteral("scenario-delete-question.png"));
            pressButton(modal, QMessageBox::Yes);
        });
        click(detail->SpeedButton7);
        QCOMPARE(asked, QStringList{QStringLiteral("Deseja excluir o(s) registro(s)? ")});
        QCOMPARE(detail->Q_ItemOrcamento->recordCountReadingAll(), 3 - selected.size());
    });
    QCOMPARE(storedItems(), stored);
}

// An amount the balance refuses stops the delete before the question: the user sees why, once,
// and nothing is deleted.
void DetailScenario::refusedAmountStopsTheDelete()
{
    arrangeLine(1000, {{1001, 0}, {1008, 0}});
    BoxAnswerer boxes;
    inDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        clickAmount(detail, 1008);
        typeText(QStringLiteral("5000"));
        click(detail->SpeedButton7);
        QCOMPARE(boxes.texts(), QStringList{kBalanceMessage});
        QCOMPARE(detail->Q_ItemOrcamento->recordCountReadingAll(), 2);
        // The amount put right, the delete goes on.
        editAmount(detail, 1008);
        typeText(QStringLiteral("50"));
        pressKeys(QStringLiteral("Return"));
        QCOMPARE(boxes.texts().size(), 1);
    });
    QCOMPARE(storedItems(), QStringLiteral("1001:0 1008:50"));
}

// The commitment search from "+": a row clicked and "&OK" (Alt+O) add it; opened again with Insert
// and left with Escape, it adds nothing. The focus comes back to the detail's grid each time.
void DetailScenario::commitmentSearchAddsTheChosen()
{
    arrangeLine(100000, {{1001, 100}});
    QStringList searches;
    inDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        whenModal([&](QWidget *modal) {
            auto *search = qobject_cast<TF_ItemOrcamentoPesquisaEmpenho *>(modal);
            QVERIFY2(search, "the commitment search opened");
            searches << modal->windowTitle();
            QCOMPARE(QApplication::focusWidget(), search->DBGrid1);
            const int row = rowOf(search->Q_Pesquisa, QStringLiteral("CODIGO_EMPENHO"), 1002);
            QVERIFY2(row >= 0, "commitment 1002 is offered");
            QVERIFY2(rowOf(search->Q_Pesquisa, QStringLiteral("CODIGO_EMPENHO"), 1001) < 0, "the line's own is not");
            clickCell(search->DBGrid1, row, 1);
            screenshot(QStringLiteral("scenario-commitment-search.png"));
            pressKeys(QStringLiteral("alt+o"));
        });
        click(detail->SpeedButton4);
        QCOMPARE(searches.size(), 1);
        QVERIFY(waitForActiveWindow(detail));
        QCOMPARE(QApplication::focusWidget(), detail->DBGrid1);
        QCOMPARE(detail->Q_ItemOrcamento->recordCountReadingAll(), 2);

        whenModal([&](QWidget *modal) {
            searches << modal->windowTitle();
            pressKeys(QStringLiteral("Escape"));
        });
        pressKeys(QStringLiteral("Insert"));
        QCOMPARE(searches.size(), 2);
        QVERIFY(waitForActiveWindow(detail));
        QCOMPARE(detail->Q_ItemOrcamento->recordCountReadingAll(), 2);
    });
    QCOMPARE(searches, QStringList(2, QStringLiteral("Pesquisa")));
    QCOMPARE(storedItems(), QStringLiteral("1001:100 1002:0"));
}

// "Importa" on the keyboard alone: Ctrl+Shift+I, the file's name typed into the open dialog, the
// preview's Alt+I; the items are the sheet's, and the focus is back on the detail's grid.
void DetailScenario::importThroughTheKeyboard()
{
    arrangeLine(200000, {{1001, 100}});
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("distribuicao.csv"));
    {
        QFile sheet(file);
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write("C\xc3\xb3" "digo;Or\xc3\xa7" "ado\r\n1001;1.250,50\r\n1002;300\r\n");
    }
    QStringList shown;
    inDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        whenModal([&](QWidget *dialog) {
            shown << dialog->objectName();
            QCOMPARE(dialog->objectName(), QStringLiteral("ImportDialog"));
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QVERIFY(waitForFocus(name));
            whenModal([&](QWidget *modal) {
                shown << modal->objectName();
                auto *preview = qobject_cast<TF_Item_Orcamento_Importa *>(modal);
                QVERIFY2(preview, "the preview opened");
                QVERIFY(waitForActiveWindow(preview));
                QVERIFY(preview->B_Importa->isEnabled());
                QCOMPARE(preview->L_Resumo->text(), QStringLiteral("Todas as 2 linha(s) podem ser importadas."));
                screenshot(QStringLiteral("scenario-import-preview.png"));
                pressKeys(QStringLiteral("alt+i"));
            }, [](QWidget *modal) { return qobject_cast<TF_Item_Orcamento_Importa *>(modal) != nullptr; });
            pressKeys(QStringLiteral("ctrl+a"));
            typeText(file);
            pressKeys(QStringLiteral("Return"));
        });
        QVERIFY(waitForFocus(detail->DBGrid1));
        pressKeys(QStringLiteral("ctrl+shift+i"));
        QCOMPARE(shown, (QStringList{QStringLiteral("ImportDialog"), QStringLiteral("F_Item_Orcamento_Importa")}));
        QVERIFY(waitForActiveWindow(detail));
        QVERIFY(waitForFocus(detail->DBGrid1));
        QCOMPARE(detail->Q_ItemOrcamento->recordCountReadingAll(), 2);
    });
    QCOMPARE(storedItems(), QStringLiteral("1001:1250.5 1002:300"));
}

void ReadOnlyDetailScenario::initTestCase()
{
    QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
    session = &readOnlySession;
    // Reads budgets of cost object 1100, may not insert, change or delete.
    session->setUp(QStringLiteral("scenario_readonly"), QStringLiteral("karvo_consulta"));
}

void ReadOnlyDetailScenario::cleanupTestCase() { session->tearDown(); }

void ReadOnlyDetailScenario::cleanup()
{
    dropWaitingModalActions();
    QCOMPARE(unexpectedModals(), QStringList());
    clearUnexpectedModals();
}

void ReadOnlyDetailScenario::nothingChangesTheItems()
{
    arrangeLine(100000, {{1001, 100}, {1008, 200}});
    QStringList shown;
    inDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        // An amount typed over, by a key or after a double click.
        clickAmount(detail, 1001);
        typeText(QStringLiteral("5"));
        QVERIFY2(!amountEditor(), "no editor opens");
        pressKeys(QStringLiteral("F2"));
        QVERIFY2(!amountEditor(), "no editor opens");
        doubleClick(detail->DBGrid1->viewport(),
                    detail->DBGrid1->visualRect(detail->DBGrid1->currentIndex()).center());
        QVERIFY2(!amountEditor(), "no editor opens");
        typeText(QStringLiteral("7"));
        pressKeys(QStringLiteral("Return"));
        screenshot(QStringLiteral("scenario-read-only-detail.png"));
        // Add and delete, by their buttons and their keys: no search, no question.
        QVERIFY(!detail->SpeedButton4->isEnabled());
        QVERIFY(!detail->SpeedButton7->isEnabled());
        click(detail->SpeedButton4);
        click(detail->SpeedButton7);
        clickAmount(detail, 1008);
        pressKeys(QStringLiteral("Insert ctrl+Delete"));
        QCOMPARE(QApplication::activeModalWidget(), detail);
        QCOMPARE(detail->Q_ItemOrcamento->recordCountReadingAll(), 2);
        // Leaving asks nothing: there is nothing to save.
        whenModal([&](QWidget *modal) {
            shown << boxOf(modal).text;
            pressButton(modal, QMessageBox::No);
        });
        pressKeys(QStringLiteral("Escape"));
        QVERIFY2(!detail->isVisible(), "Escape closes the window");
    });
    QCOMPARE(shown, QStringList());
    QCOMPARE(storedItems(), QStringLiteral("1001:100 1008:200"));
}
