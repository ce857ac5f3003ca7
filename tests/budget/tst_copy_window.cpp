// The copy of a budget distribution, driven from the budget item window on a private copy of the
// demo database: the dialog, the period check, the procedure's work read back from the server,
// its refusals and failures, and the list read again on the same line in every case.
#include "budget/tst_copy.h"

#include "budget/budget_session.h"
#include "budget/item_window_driver.h"
#include "support/test_locale.h"
#include "support/window_test_support.h"

#include "session/session_clock.h"
#include "budget/copy_distribution.h"
#include "budget/u_item_orcamento.h"
#include "budget/u_item_orcamento_copia.h"
#include "controls/numedit.h"
#include "db/database.h"
#include "db/query.h"
#include "errors/u_erro.h"
#include "framework/form.h"
#include "session/data_module.h"
#include "session/month_names.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace karvo;

using karvo::test::BudgetSession;
using karvo::test::ItemWindow;
using karvo::test::MessageLog;

namespace {

BudgetSession session;
// The demo's year: parameter 1 holds a budget in every month of it, the next year none.
const int kYear = QDate::currentDate().year();

struct DialogCloser {
    void operator()(TF_Item_Orcamento_Copia *dialog) const
    {
        dialog->close();
        delete dialog;
    }
};
using Dialog = std::unique_ptr<TF_Item_Orcamento_Copia, DialogCloser>;

Dialog showDialog()
{
    Dialog dialog(karvo::makeForm<TF_Item_Orcamento_Copia>());
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("the copy dialog did not become active");
    return dialog;
}

int copiesMade()
{
    return session.adminValue(QStringLiteral("SELECT count(*) FROM karvo_ger.orcamento WHERE id_orcamento >= 100000 AND id_orcamento < 900000"))
        .toInt();
}

// Whether FIELD or its own editor holds the focus.
bool focusIn(QWidget *field)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == field || field->isAncestorOf(focus));
}

void setToday(const QDate &date)
{
    karvo::clock::setSource([date] { return QDateTime(date, QTime(12, 0)); });
}

// Types the destination into the dialog as a user does: the year over the proposed one, the
// month's text over what the box shows.
void typePeriod(TF_Item_Orcamento_Copia *dialog, const QString &year, const QString &month)
{
    dialog->comboMes->setFocus(Qt::TabFocusReason);
    dialog->comboMes->lineEdit()->selectAll();
    QTest::keyClick(dialog->comboMes, Qt::Key_Delete);
    // The test keyboard types plain letters only; the box then holds the text as a user leaves
    // it, without the completer's proposal.
    if (month.toLatin1() == month.toUtf8())
        QTest::keyClicks(dialog->comboMes, month);
    dialog->comboMes->setEditText(month);
    // The year last: a spin box left empty shows its former value again once it loses the focus.
    dialog->spinAno->setFocus(Qt::TabFocusReason);
    dialog->spinAno->selectAll();
    if (year.isEmpty())
        QTest::keyClick(dialog->spinAno, Qt::Key_Delete);
    else
        QTest::keyClicks(dialog->spinAno, year);
}

// Budgets the copies made (the demo's are numbered below 100000), with their lines and items.
void removeCopies()
{
    session.admin(QStringLiteral("DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento >= 100000;"
                                 "DELETE FROM karvo_ger.orcamento_detalhe WHERE id_orcamento >= 100000;"
                                 "DELETE FROM karvo_ger.orcamento WHERE id_orcamento >= 100000"));
}

int budgetsIn(int year, int month)
{
    return session
        .adminValue(QStringLiteral("SELECT count(*) FROM karvo_ger.orcamento WHERE ano = %1 AND mes = %2").arg(year).arg(month))
        .toInt();
}

// What a click of "&Copiar" on the window did: the boxes shown, and the dialog's own checks run
// as a user's click of its "&Copiar" after typing YEAR and MONTH (or its "C&ancelar").
struct CopyRun {
    QStringList dialogBoxes;
    bool dialogShown = false;
};

CopyRun copyFromWindow(TF_Item_Orcamento *window, const QString &year, const QString &month, bool confirm = true,
                       const std::function<void(TF_Item_Orcamento_Copia *)> &whileOpen = {})
{
    CopyRun run;
    karvo::test::whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TF_Item_Orcamento_Copia *>(modal);
        QVERIFY2(dialog, "the copy dialog opens");
        run.dialogShown = true;
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget *>(window));
        QCOMPARE(F_Item_Orcamento_Copia, dialog);
        if (whileOpen)
            whileOpen(dialog);
        if (!confirm) {
            dialog->B_Sair->click();
            return;
        }
        typePeriod(dialog, year, month);
        dialog->b_Copiar->click();
    });
    window->B_Novo->click();
    QApplication::processEvents();
    return run;
}

// Moves the list to ROW through the grid, as a click on a line does.
void goToRow(TF_Item_Orcamento *window, int row)
{
    window->DBGrid1->setCurrentIndex(window->DBGrid1->model()->index(row, 1));
    QCOMPARE(window->MainTable->currentRow(), row);
}

}  // namespace

void CopyWindowTest::initTestCase() { session.setUp(QStringLiteral("budget_copy")); }

void CopyWindowTest::cleanupTestCase() { session.tearDown(); }

void CopyWindowTest::cleanup()
{
    karvo::clock::setSource({});
    removeCopies();
    if (karvo::db::Database *database = karvo::db::Database::find(QStringLiteral("Data_Base")); database && database->inTransaction())
        database->rollback();
    QApplication::processEvents();
    QVERIFY2(karvo::test::visibleWindows().isEmpty(), "no window is left open");
    QVERIFY2(!F_Item_Orcamento_Copia, "the dialog is gone");
}

void CopyWindowTest::dialogLooksAsTheSuiteDrawsIt()
{
    setToday(QDate(2025, 3, 14));
    Dialog dialog = showDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Item Orçamento - Copiar"));
    QCOMPARE(dialog->size(), QSize(438, 199));
    QVERIFY2(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint), "only the system menu");
    QVERIFY2(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint), "only the system menu");
    QCOMPARE(dialog->b_Copiar->text(), QStringLiteral("&Copiar"));
    QCOMPARE(dialog->b_Copiar->toolTip(), QStringLiteral("Fazer a cópia das Regras selecionadas"));
    QCOMPARE(dialog->B_Sair->text(), QStringLiteral("C&ancelar"));
    QCOMPARE(dialog->B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    QVERIFY2(dialog->b_Copiar->x() < dialog->B_Sair->x(), "\"&Copiar\" first, \"C&ancelar\" second");
    QCOMPARE(dialog->b_Copiar->parentWidget(), dialog->ToolBar1);
    QCOMPARE(dialog->lblCaption->text(), QStringLiteral("Informe ano/mês destino:"));
    QCOMPARE(dialog->lblAno->text(), QStringLiteral("Ano"));
    QCOMPARE(dialog->lblMes->text(), QStringLiteral("Mês"));
    QStringList months;
    for (int entry = 0; entry < dialog->comboMes->count(); ++entry)
        months << dialog->comboMes->itemText(entry);
    QCOMPARE(months, (QStringList{"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
                                  "Setembro", "Outubro", "Novembro", "Dezembro"}));
    // Each caption ends before its field and the fields line up under the caption's text.
    QVERIFY(dialog->lblAno->geometry().right() < dialog->spinAno->x());
    QVERIFY(dialog->lblMes->geometry().right() < dialog->comboMes->x());
    QVERIFY(dialog->lblCaption->geometry().bottom() < dialog->spinAno->y());
    QVERIFY(dialog->spinAno->geometry().bottom() < dialog->comboMes->y());
    QVERIFY2(dialog->comboMes->geometry().bottom() < dialog->height(), "the month box fits the window");
    QVERIFY2(focusIn(dialog->spinAno), "the year has the focus");
    dialog->grab().save(karvo::test::screenshotPath(QStringLiteral("budget_copy_dialog_pt.png")));
}

void CopyWindowTest::dialogProposal_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("shown");
    QTest::newRow("March proposes April") << QDate(2025, 3, 10) << 3 << "Abril";
    QTest::newRow("November proposes December") << QDate(2024, 11, 30) << 11 << "Dezembro";
    QTest::newRow("December proposes no month") << QDate(2025, 12, 5) << -1 << "";
}

void CopyWindowTest::dialogProposal()
{
    QFETCH(QDate, today);
    QFETCH(int, entry);
    QFETCH(QString, shown);
    setToday(today);
    Dialog dialog = showDialog();
    QCOMPARE(dialog->spinAno->value(), today.year());
    QCOMPARE(dialog->comboMes->currentIndex(), entry);
    QCOMPARE(dialog->comboMes->currentText(), shown);

    // Accepting the proposal as it stands: a month was proposed, or one is asked for.
    MessageLog log;
    dialog->b_Copiar->click();
    if (entry < 0) {
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Atenção! Informe o mês destino")});
        QVERIFY(dialog->isVisible());
        QVERIFY(focusIn(dialog->comboMes));
        dialog->grab().save(karvo::test::screenshotPath(QStringLiteral("budget_copy_dialog_december.png")));
    } else {
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->anoDestino(), QString::number(today.year()));
        QCOMPARE(dialog->mesDestino(), entry + 1);
    }
}

void CopyWindowTest::dialogChecks_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("monthNumber");
    QTest::addColumn<QString>("monthName");

    const QString noYear = QStringLiteral("Atenção! Informe o Ano destino");
    const QString noMonth = QStringLiteral("Atenção! Informe o mês destino");
    QTest::newRow("no year") << "" << "Abril" << noYear << "spinAno" << 0 << "";
    QTest::newRow("1899 is refused") << "1899" << "Abril" << noYear << "spinAno" << 0 << "";
    QTest::newRow("the year is checked before the month") << "1899" << "" << noYear << "spinAno" << 0 << "";
    QTest::newRow("1900 is accepted") << "1900" << "Abril" << "" << "" << 4 << "Abril";
    QTest::newRow("no month") << "2027" << "" << noMonth << "comboMes" << 0 << "";
    QTest::newRow("blanks are no month") << "2027" << "   " << noMonth << "comboMes" << 0 << "";
    QTest::newRow("a typed text that names no month")
        << "2027" << "Abrill"
        << "Atenção! \"Abrill\" não é um mês. Escolha o mês destino na lista, de Janeiro a Dezembro" << "comboMes" << 0
        << "";
    QTest::newRow("a number is no month name")
        << "2027" << "13" << "Atenção! \"13\" não é um mês. Escolha o mês destino na lista, de Janeiro a Dezembro"
        << "comboMes" << 0 << "";
    QTest::newRow("a month typed in other letters becomes its entry") << "2027" << "outubro" << "" << "" << 10
                                                                      << "Outubro";
}

void CopyWindowTest::dialogChecks()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(int, monthNumber);
    QFETCH(QString, monthName);

    setToday(QDate(2026, 3, 2));
    Dialog dialog = showDialog();
    typePeriod(dialog.get(), year, month);
    MessageLog log;
    dialog->b_Copiar->click();
    if (message.isEmpty()) {
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->anoDestino(), year);
        QCOMPARE(dialog->mesDestino(), monthNumber);
        QCOMPARE(dialog->nomeMesDestino(), monthName);
        return;
    }
    QCOMPARE(log.texts(), QStringList{message});
    QCOMPARE(log.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(log.boxes().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY2(dialog->isVisible(), "the dialog stays open");
    QVERIFY(dialog->result() != QDialog::Accepted);
    QVERIFY(focusIn(dialog->findChild<QWidget *>(focus)));
    // Nothing the user typed is lost.
    QCOMPARE(dialog->comboMes->currentText(), month);
}

void CopyWindowTest::keysInTheDialog()
{
    setToday(QDate(2026, 12, 20));
    ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    bool reachedMonth = false;
    bool reachedPercentage = false;
    bool enterStaysInDialog = false;
    bool altCStaysOpen = false;
    MessageLog log;
    karvo::test::whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TF_Item_Orcamento_Copia *>(modal);
        QVERIFY2(dialog, "Insert opens the copy dialog");
        QTRY_VERIFY2(focusIn(dialog->spinAno), "the dialog opens in the year");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        reachedMonth = focusIn(dialog->comboMes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        reachedPercentage = focusIn(dialog->numPercentual);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        enterStaysInDialog = dialog->isVisible() && focusIn(dialog->spinAno);
        // In December no month is proposed: Alt+C copies, and is asked for it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(log.texts().size(), 1);  // the button's click comes as it is drawn pressed
        altCStaysOpen = dialog->isVisible();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(window->DBGrid1, Qt::Key_Insert);
    QApplication::processEvents();
    QVERIFY2(reachedMonth, "Enter in the year moves to the month");
    QVERIFY2(reachedPercentage, "Enter in the month moves to the percentage");
    QVERIFY2(enterStaysInDialog, "Enter in the percentage moves back to the year and closes nothing");
    QCOMPARE(log.texts(), QStringList{QStringLiteral("Atenção! Informe o mês destino")});
    QVERIFY(altCStaysOpen);
    QCOMPARE(copiesMade(), 0);
}

void CopyWindowTest::nothingToCopyWithoutLines_data()
{
    QTest::addColumn<int>("budget");
    QTest::newRow("no budget chosen: the list is closed") << 0;
    QTest::newRow("a budget the user may not see: no lines") << 10104;
}

void CopyWindowTest::nothingToCopyWithoutLines()
{
    QFETCH(int, budget);
    ItemWindow window = karvo::test::openItemWindow();
    if (budget != 0)
        karvo::test::pickBudget(window.get(), budget);
    QVERIFY2(window->B_Novo->isEnabled(), "the demo login may insert");
    QPointer<QWidget> opened;
    for (const auto &press : std::initializer_list<std::function<void()>>{
             [&] { window->B_Novo->click(); }, [&] { QTest::keyClick(window->DBGrid1, Qt::Key_Insert); }}) {
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget();
            if (opened)
                opened->close();
        });
        press();
        QApplication::processEvents();
        QVERIFY2(!opened, "no dialog opens");
    }
}

void CopyWindowTest::copyAction_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("openTransaction");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("copied");

    const int next = kYear + 1;
    const QString taken = QStringLiteral("Atenção! Já existe distribuição Orçamentária para o período %1/%2.");
    QTest::newRow("an empty period: copied")
        << "1" << "" << next << 6 << false << int(QMessageBox::Information) << "Cópia realizada com sucesso." << true;
    QTest::newRow("a period that another parameter's budget holds")
        << "1"
        << "INSERT INTO karvo_ger.orcamento VALUES (900001, 3, 2100, %1, 4)" << next << 4 << false
        << int(QMessageBox::Warning) << taken.arg(next).arg(QStringLiteral("Abril")) << false;
    QTest::newRow("a period that another cost object's budget holds")
        << "1"
        << "INSERT INTO karvo_ger.orcamento VALUES (900002, 1, 1300, %1, 5)" << next << 5 << false
        << int(QMessageBox::Warning) << taken.arg(next).arg(QStringLiteral("Maio")) << false;
    QTest::newRow("the source's own year") << "1" << "" << kYear << 12 << false << int(QMessageBox::Warning)
                                           << taken.arg(kYear).arg(QStringLiteral("Dezembro")) << false;
    QTest::newRow("no right on the parameter shown: the procedure refuses")
        << "3" << "" << next << 7 << false << int(QMessageBox::Warning)
        << "Sem permissão para criar orçamento do objeto de custo 0001100 no parâmetro 3." << false;
    QTest::newRow("a copy that fails halfway leaves nothing")
        << "1"
        << "CREATE FUNCTION karvo_ger.recusa_item() RETURNS trigger LANGUAGE plpgsql AS "
           "$$BEGIN RAISE EXCEPTION 'Item recusado na cópia'; END$$;"
           "CREATE TRIGGER recusa_item BEFORE INSERT ON karvo_ger.item_orcamento FOR EACH ROW "
           "WHEN (NEW.id_orcamento >= 100000) EXECUTE FUNCTION karvo_ger.recusa_item()"
        << next << 8 << false << int(QMessageBox::Warning) << "Item recusado na cópia" << false;
    QTest::newRow("a failure inside the caller's transaction rolls it back")
        << "3" << "" << next << 9 << true << int(QMessageBox::Warning)
        << "Sem permissão para criar orçamento do objeto de custo 0001100 no parâmetro 3." << false;
}

void CopyWindowTest::copyAction()
{
    QFETCH(QString, parameter);
    QFETCH(QString, fixture);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, openTransaction);
    QFETCH(int, icon);
    QFETCH(QString, message);
    QFETCH(bool, copied);

    if (!fixture.isEmpty())
        session.admin(fixture.contains(QStringLiteral("%1")) ? fixture.arg(year) : fixture);
    const auto dropFixture = qScopeGuard([] {
        session.admin(QStringLiteral("DROP TRIGGER IF EXISTS recusa_item ON karvo_ger.item_orcamento;"
                                     "DROP FUNCTION IF EXISTS karvo_ger.recusa_item();"
                                     "DELETE FROM karvo_ger.orcamento WHERE id_orcamento >= 900000"));
    });
    const int before = budgetsIn(year, month);

    ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    // The parameter shown is the one the copy goes to; another one with the same starting year
    // keeps the budget on screen.
    karvo::test::typeAndLeave(window->NumEdit1, parameter);
    QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
    goToRow(window.get(), 3);
    window->DBGrid1->setFocus();
    const qint64 line = qint64(window->MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asFloat());

    karvo::db::Database &database = karvo::db::Database::byName(QStringLiteral("Data_Base"));
    if (openTransaction) {
        database.startTransaction();
        // Work of the caller that the failure takes back with it.
        karvo::db::Query write(QStringLiteral("Data_Base"));
        write.setSqlLines({QStringLiteral("UPDATE KARVO_GER.ORCAMENTO_DETALHE SET TIPO = 'R' WHERE ID_ORCAMENTO_DETALHE = 1010105")});
        write.execSql();
    }

    MessageLog log;
    const CopyRun run = copyFromWindow(window.get(), QString::number(year), karvo::monthName(month));
    QVERIFY(run.dialogShown);
    QCOMPARE(log.texts(), QStringList{message});
    QCOMPARE(int(log.boxes().first().icon), icon);
    QCOMPARE(log.boxes().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    QCOMPARE(budgetsIn(year, month), before + (copied ? 1 : 0));
    QCOMPARE(session.adminValue(QStringLiteral("SELECT count(*) FROM karvo_ger.orcamento_detalhe WHERE id_orcamento >= 100000")).toInt(),
             copied ? 11 : 0);
    if (openTransaction) {
        QVERIFY2(!database.inTransaction(), "the open transaction was rolled back");
        QCOMPARE(session.adminValue(QStringLiteral("SELECT tipo FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe = 1010105")).toString(),
                 QStringLiteral("D"));
    }

    // The window stays on its budget and its line, read again.
    QCOMPARE(window->NumEdit2->Value(), 10101.0);
    QVERIFY(window->MainTable->isOpen());
    QVERIFY(!window->MainTable->controlsDisabled());
    QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
    QCOMPARE(window->MainTable->currentRow(), 3);
    QCOMPARE(qint64(window->MainTable->field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asFloat()), line);
    QCOMPARE(window->DBGrid1->currentIndex().row(), 3);
    QVERIFY2(window->focusWidget() == window->DBGrid1, "the user is back on the grid, not in the parameter field");
}

void CopyWindowTest::copyCreatesTheDistribution()
{
    ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    const int next = kYear + 1;
    MessageLog log;
    copyFromWindow(window.get(), QString::number(next), QStringLiteral("Março"));
    QCOMPARE(log.texts(), QStringList{QStringLiteral("Cópia realizada com sucesso.")});

    // One new budget of the source's cost object under the parameter shown, in the period.
    const QVariant copy = session.adminValue(QStringLiteral(
        "SELECT id_orcamento FROM karvo_ger.orcamento WHERE id_parametro_orcamento = 1 AND codigo_objeto_custo = 1100"
        "   AND ano = %1 AND mes = 3").arg(next));
    QVERIFY2(copy.isValid(), "the copy exists");
    QVERIFY(copy.toLongLong() != 10101);
    QCOMPARE(budgetsIn(next, 3), 1);

    // Its lines and items are the source's, every one under a new identifier.
    const QString content = QStringLiteral(
        "SELECT string_agg(format('%s %s %s', d.codigo_objeto_custo, d.valor_objeto_custo, d.tipo)"
        "                  || coalesce((SELECT ' [' || string_agg(format('%s %s', i.codigo_empenho, i.valor_empenho), ', '"
        "                                                        ORDER BY i.codigo_empenho) || ']'"
        "                                 FROM karvo_ger.item_orcamento i"
        "                                WHERE i.id_orcamento = d.id_orcamento"
        "                                  AND i.id_orcamento_detalhe = d.id_orcamento_detalhe), ''),"
        "                  '; ' ORDER BY d.codigo_objeto_custo, d.tipo)"
        "  FROM karvo_ger.orcamento_detalhe d WHERE d.id_orcamento = %1");
    const QString source = session.adminValue(content.arg(10101)).toString();
    QVERIFY(source.contains(QStringLiteral("1103 100.00 D [1202 60.00, 1404 40.00]")));
    QCOMPARE(session.adminValue(content.arg(copy.toLongLong())).toString(), source);
    QCOMPARE(session.adminValue(QStringLiteral(
                 "SELECT count(*) FROM karvo_ger.orcamento_detalhe c JOIN karvo_ger.orcamento_detalhe s"
                 "  ON s.id_orcamento_detalhe = c.id_orcamento_detalhe WHERE c.id_orcamento = %1 AND s.id_orcamento <> %1")
                 .arg(copy.toLongLong())).toInt(), 0);
    QCOMPARE(session.adminValue(QStringLiteral(
                 "SELECT count(DISTINCT i.id_item_orcamento) FROM karvo_ger.item_orcamento i WHERE i.id_orcamento = %1"
                 "   AND i.id_item_orcamento > (SELECT max(id_item_orcamento) FROM karvo_ger.item_orcamento WHERE id_orcamento < 100000)")
                 .arg(copy.toLongLong())).toInt(), 15);
    QCOMPARE(session.adminValue(QStringLiteral(
                 "SELECT count(*) FROM karvo_ger.item_orcamento i JOIN karvo_ger.orcamento_detalhe d"
                 "  ON d.id_orcamento_detalhe = i.id_orcamento_detalhe WHERE i.id_orcamento = %1 AND d.id_orcamento <> %1")
                 .arg(copy.toLongLong())).toInt(), 0);

    // Reached by choosing that period: the budget search of the window lists it.
    karvo::test::typeAndLeave(window->NumEdit1, QStringLiteral("1"));

    // A second copy into the same period is refused by the period check.
    MessageLog second;
    copyFromWindow(window.get(), QString::number(next), QStringLiteral("Março"));
    QCOMPARE(second.texts(), QStringList{QStringLiteral("Atenção! Já existe distribuição Orçamentária para o período %1/Março.").arg(next)});
    QCOMPARE(budgetsIn(next, 3), 1);
}

void CopyWindowTest::cancelReadsTheListAgainOnTheSameLine()
{
    ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    const int row = karvo::test::rowOfLine(window.get(), 1010105);
    goToRow(window.get(), row);
    QCOMPARE(window->DBGrid1->model()->index(row, 3).data().toString(), QStringLiteral("3.000,00"));

    MessageLog log;
    // Another user changes the line while the dialog is open.
    const CopyRun run = copyFromWindow(window.get(), {}, {}, false, [](TF_Item_Orcamento_Copia *) {
        session.admin(QStringLiteral("UPDATE karvo_ger.orcamento_detalhe SET valor_objeto_custo = 3250 WHERE id_orcamento_detalhe = 1010105"));
    });
    session.admin(QStringLiteral("UPDATE karvo_ger.orcamento_detalhe SET valor_objeto_custo = 3000 WHERE id_orcamento_detalhe = 1010105"));
    QVERIFY(run.dialogShown);
    QCOMPARE(log.texts(), QStringList());
    QCOMPARE(budgetsIn(kYear + 1, 4), 0);
    QCOMPARE(window->MainTable->currentRow(), row);
    QCOMPARE(window->DBGrid1->currentIndex().row(), row);
    QCOMPARE(window->DBGrid1->model()->index(row, 3).data().toString(), QStringLiteral("3.250,00"));
}

void CopyWindowTest::periodCheckFailureReachesTheErrorDialog()
{
    ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    goToRow(window.get(), 2);
    // The budgets' period columns out of the demo login's reach: the list still reads.
    session.admin(QStringLiteral(
        "REVOKE SELECT ON karvo_ger.orcamento FROM karvo_user;"
        "GRANT SELECT (id_orcamento, id_parametro_orcamento, codigo_objeto_custo) ON karvo_ger.orcamento TO karvo_user"));
    const auto restore = qScopeGuard([] {
        session.admin(QStringLiteral(
            "REVOKE SELECT (id_orcamento, id_parametro_orcamento, codigo_objeto_custo) ON karvo_ger.orcamento FROM karvo_user;"
            "GRANT SELECT ON karvo_ger.orcamento TO karvo_user"));
    });

    QString technical;
    bool cleanedUpFirst = false;
    karvo::test::whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TF_Item_Orcamento_Copia *>(modal);
        QVERIFY2(dialog, "the copy dialog opens");
        karvo::test::whenModal([&](QWidget *next) {
            auto *error = qobject_cast<TF_Erro *>(next);
            QVERIFY2(error, "the error dialog shows the failure");
            technical = error->sMensagemTecnica;
            cleanedUpFirst = !F_Item_Orcamento_Copia && window->MainTable->isOpen()
                             && !window->MainTable->controlsDisabled() && window->MainTable->currentRow() == 2;
            error->close();
        });
        typePeriod(dialog, QString::number(kYear + 1), QStringLiteral("Abril"));
        dialog->b_Copiar->click();
    });
    MessageLog log;
    window->B_Novo->click();
    QApplication::processEvents();
    QVERIFY2(technical.contains(QStringLiteral("orcamento")), qPrintable(technical));
    QVERIFY2(cleanedUpFirst, "the dialog went and the list was read again before the error showed");
    QCOMPARE(log.texts(), QStringList());
    QCOMPARE(budgetsIn(kYear + 1, 4), 0);
}

void CopyWindowTest::otherLanguages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("april");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("shot");
    QTest::newRow("Spanish") << 2
                             << QStringList{"Ítem Presupuesto - Copiar", "&Copiar", "C&ancelar", "Informe año/mes destino:",
                                            "Año", "Mes"}
                             << "Abril" << "¡Atención! Ya existe distribución Presupuestaria para el período 2030/Abril."
                             << "budget_copy_dialog_es.png";
    QTest::newRow("English") << 3
                             << QStringList{"Budget Item - Copy", "&Copy", "C&ancel", "Enter the target year/month:",
                                            "Year", "Month"}
                             << "April" << "Attention! A budget distribution already exists for the period 2030/April."
                             << "budget_copy_dialog_en.png";
}

void CopyWindowTest::otherLanguages()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, april);
    QFETCH(QString, taken);
    QFETCH(QString, shot);

    // A user of that language, in the locale of that language.
    const karvo::test::LocaleScope locale(language);
    QVERIFY(locale.inForce());
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
    const auto portuguese = qScopeGuard([] { DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1); });
    setToday(QDate(2030, 3, 1));
    Dialog dialog = showDialog();
    QCOMPARE((QStringList{dialog->windowTitle(), dialog->b_Copiar->text(), dialog->B_Sair->text(),
                          dialog->lblCaption->text(), dialog->lblAno->text(), dialog->lblMes->text()}),
             texts);
    QCOMPARE(dialog->comboMes->currentText(), april);
    QCOMPARE(karvo::budget::DistributionCopy::periodTakenMessage(QStringLiteral("2030"), dialog->comboMes->currentText()),
             taken);
    dialog->grab().save(karvo::test::screenshotPath(shot));

    // Back in Portuguese the dialog keeps the month chosen, under its Portuguese name.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
    QApplication::processEvents();
    QCOMPARE(dialog->comboMes->currentText(), QStringLiteral("Abril"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Item Orçamento - Copiar"));
}
