// The distribution's history as the detail window shows it ("&Histórico"), after changes made in
// the window and by another session, and the copy of a budget with a percentage from the budget
// item window; both on a private copy of the demo database.
#include "budget/tst_budget_tools.h"

#include "budget/budget_session.h"
#include "budget/detail_support.h"
#include "budget/item_window_driver.h"
#include "support/test_locale.h"
#include "support/window_test_support.h"

#include "budget/u_item_orcamento.h"
#include "budget/u_item_orcamento_copia.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "budget/u_itemorcamentohistorico.h"
#include "controls/numedit.h"
#include "db/dataset_model.h"
#include "db/query.h"
#include "session/data_module.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace karvo;

namespace {

karvo::test::BudgetSession session;
constexpr qint64 kLine = 1010105;  // Serviços Gerais, no items in the demo
const int kYear = QDate::currentDate().year();

// The line with items of 600 and 0 and its history emptied, as if it had always been so.
void arrangeLine()
{
    session.admin(QStringLiteral(
        "DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1;"
        "UPDATE karvo_ger.orcamento_detalhe SET valor_objeto_custo = 1000, tipo = 'D' WHERE id_orcamento_detalhe = %1;"
        "INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_empenho)"
        " VALUES (10101, %1, 1001, 600), (10101, %1, 1002, 0);"
        "DELETE FROM karvo_ger.item_orcamento_historico WHERE id_orcamento_detalhe = %1")
                      .arg(kLine));
}

// Today on the database's clock, which writes the history.
QDate databaseToday()
{
    return QDate::fromString(session.adminValue(QStringLiteral("SELECT to_char(karvo.data_hora_servidor(), 'YYYY-MM-DD')"))
                                 .toString(),
                             Qt::ISODate);
}

karvo::test::ItemWindow openOnTheLine()
{
    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    if (!window->MainTable->locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), double(kLine)))
        qWarning("line %lld is not listed", kLine);
    return window;
}

void inWindow(const char *name, QAbstractButton *button, std::function<void(QWidget *)> act)
{
    bool ran = false;
    karvo::test::whenWindow(QString::fromLatin1(name), [&](QWidget *modal) {
        ran = true;
        act(modal);
    });
    button->click();
    QVERIFY2(ran, name);
}

int rowOfCommitment(karvo::db::Query *query, int code)
{
    const int field = query->fieldIndex(QStringLiteral("CODIGO_EMPENHO"));
    for (int row = 0; row < query->recordCountReadingAll(); ++row) {
        if (qRound(query->value(row, field).toDouble()) == code)
            return row;
    }
    return -1;
}

// Types TEXT into the amount cell of COMMITMENT as a user does (F2, the text, Enter).
void typeAmount(TF_ItemOrcamentoDetalhe *detail, int commitment, const QString &text)
{
    const int row = rowOfCommitment(detail->Q_ItemOrcamento, commitment);
    QVERIFY2(row >= 0, "the commitment is listed");
    detail->DBGrid1->setFocus();
    detail->DBGrid1->setCurrentIndex(detail->DBGrid1->model()->index(row, 2));
    QTest::keyClick(detail->DBGrid1, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, "the cell opened its editor");
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The rows the history grid shows, as the user reads them: user, role, operation, code, before, after.
QStringList shownRows(TF_ItemOrcamentoHistorico *history)
{
    QStringList rows;
    QAbstractItemModel *model = history->DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column : {1, 2, 3, 4, 6, 7})
            cells << model->index(row, column).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}

}  // namespace

void HistoryAndFactorTest::initTestCase() { session.setUp(QStringLiteral("budget_history")); }

void HistoryAndFactorTest::cleanupTestCase() { session.tearDown(); }

void HistoryAndFactorTest::cleanup()
{
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
    session.admin(QStringLiteral("UPDATE karvo.usuario_permissao SET no_update = 0 WHERE usuario = 'KARVO_DEMO';"
                                 "DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento >= 100000;"
                                 "DELETE FROM karvo_ger.orcamento_detalhe WHERE id_orcamento >= 100000;"
                                 "DELETE FROM karvo_ger.orcamento WHERE id_orcamento >= 100000"));
    QApplication::processEvents();
    QVERIFY2(karvo::test::visibleWindows().isEmpty(), "no window is left open");
}

// A change typed in the window, one made by another session meanwhile, and a delete from the
// window: all in the history, newest first, with who made them.
void HistoryAndFactorTest::historyOfChangesFromTheWindowAndElsewhere()
{
    arrangeLine();
    karvo::test::ItemWindow window = openOnTheLine();
    karvo::test::MessageLog boxes(QMessageBox::Yes);
    inWindow("F_ItemOrcamentoDetalhe", window->B_Altera, [&](QWidget *modal) {
        auto *detail = static_cast<TF_ItemOrcamentoDetalhe *>(modal);
        typeAmount(detail, 1002, QStringLiteral("400"));
        // Another session (the cluster's administrator) lowers the first item.
        session.admin(QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = 550"
                                     " WHERE id_orcamento_detalhe = %1 AND codigo_empenho = 1001").arg(kLine));
        // The second item deleted from the window.
        const int row = rowOfCommitment(detail->Q_ItemOrcamento, 1002);
        detail->DBGrid1->selectionModel()->select(detail->DBGrid1->model()->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        detail->SpeedButton7->click();

        QCOMPARE(detail->B_Historico->text(), QStringLiteral("&Histórico"));
        inWindow("F_ItemOrcamentoHistorico", detail->B_Historico, [&](QWidget *shown) {
            auto *history = static_cast<TF_ItemOrcamentoHistorico *>(shown);
            QCOMPARE(history->windowTitle(), QStringLiteral("Histórico da Distribuição"));
            QCOMPARE(history->LabelLinha->text(), QStringLiteral("Orçamento 10101 - Serviços Gerais (Despesa)"));
            QCOMPARE(shownRows(history), (QStringList{
                                             "KARVO_DEMO|KARVO_USER|Exclusão|1002|400,00|",
                                             "KARVO_ADMIN|KARVO_ADMIN|Alteração|1001|600,00|550,00",
                                             "KARVO_DEMO|KARVO_USER|Alteração|1002|0,00|400,00",
                                         }));
            // When: today, on the database's clock.
            const QString when = history->DBGrid1->model()->index(0, 0).data().toString();
            QVERIFY2(when.startsWith(databaseToday().toString(QStringLiteral("dd/MM/yyyy"))), qPrintable(when));
            history->grab().save(karvo::test::screenshotPath(QStringLiteral("history_window_pt.png")));
            history->B_Sair->click();
        });
        detail->B_Sair->click();
    });
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Deseja excluir o(s) registro(s)? ")});
}

void HistoryAndFactorTest::historyFilters()
{
    arrangeLine();
    session.admin(QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = 700 WHERE id_orcamento_detalhe = %1"
                                 "   AND codigo_empenho = 1001").arg(kLine));
    // An older change of karvo_demo's, two days ago.
    session.admin(QStringLiteral("INSERT INTO karvo_ger.item_orcamento_historico (data_hora, usuario, papel, operacao,"
                                 " id_item_orcamento, id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_anterior,"
                                 " valor_novo) VALUES (karvo.data_hora_servidor() - interval '2 days', 'KARVO_DEMO',"
                                 " 'KARVO_USER', 'A', 1, 10101, %1, 1002, 10, 0)").arg(kLine));
    karvo::test::ItemWindow window = openOnTheLine();
    inWindow("F_ItemOrcamentoDetalhe", window->B_Altera, [&](QWidget *modal) {
        auto *detail = static_cast<TF_ItemOrcamentoDetalhe *>(modal);
        inWindow("F_ItemOrcamentoHistorico", detail->B_Historico, [&](QWidget *shown) {
            auto *history = static_cast<TF_ItemOrcamentoHistorico *>(shown);
            QCOMPARE(shownRows(history), (QStringList{"KARVO_ADMIN|KARVO_ADMIN|Alteração|1001|600,00|700,00",
                                                      "KARVO_DEMO|KARVO_USER|Alteração|1002|10,00|0,00"}));
            QStringList users;
            for (int i = 0; i < history->ComboUsuario->count(); ++i)
                users << history->ComboUsuario->itemText(i);
            QCOMPARE(users, (QStringList{"(Todos)", "KARVO_ADMIN", "KARVO_DEMO"}));

            history->ComboUsuario->setFocus();
            QTest::keyClick(history->ComboUsuario, Qt::Key_End);
            QCOMPARE(shownRows(history), QStringList{"KARVO_DEMO|KARVO_USER|Alteração|1002|10,00|0,00"});
            QTest::keyClick(history->ComboUsuario, Qt::Key_Home);
            QCOMPARE(shownRows(history).size(), 2);

            // Today alone, then the day before yesterday alone.
            history->ChkPeriodo->click();
            QCOMPARE(shownRows(history), QStringList{"KARVO_ADMIN|KARVO_ADMIN|Alteração|1001|600,00|700,00"});
            QCOMPARE(history->DataInicial->date(), databaseToday());
            const QDate past = databaseToday().addDays(-2);
            history->DataInicial->setDate(past);
            history->DataFinal->setDate(past);
            QCOMPARE(shownRows(history), QStringList{"KARVO_DEMO|KARVO_USER|Alteração|1002|10,00|0,00"});
            history->DataInicial->setDate(past.addDays(-30));
            history->DataFinal->setDate(past.addDays(-1));
            QCOMPARE(shownRows(history), QStringList());
            history->ChkPeriodo->click();
            QCOMPARE(shownRows(history).size(), 2);
            history->B_Sair->click();
        });
        detail->B_Sair->click();
    });
}

void HistoryAndFactorTest::historyIsReadableWithoutUpdatePermission()
{
    arrangeLine();
    session.admin(QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = 10 WHERE id_orcamento_detalhe = %1"
                                 "   AND codigo_empenho = 1002;"
                                 "UPDATE karvo.usuario_permissao SET no_update = 1 WHERE usuario = 'KARVO_DEMO'").arg(kLine));
    karvo::test::ItemWindow window = openOnTheLine();
    karvo::test::MessageLog boxes(QMessageBox::No);
    inWindow("F_ItemOrcamentoDetalhe", window->B_Altera, [&](QWidget *modal) {
        auto *detail = static_cast<TF_ItemOrcamentoDetalhe *>(modal);
        QVERIFY2(!detail->SpeedButton4->isEnabled(), "the window is read only");
        QVERIFY(detail->B_Historico->isEnabled());
        inWindow("F_ItemOrcamentoHistorico", detail->B_Historico, [&](QWidget *shown) {
            auto *history = static_cast<TF_ItemOrcamentoHistorico *>(shown);
            QCOMPARE(shownRows(history), QStringList{"KARVO_ADMIN|KARVO_ADMIN|Alteração|1002|0,00|10,00"});
            history->B_Sair->click();
        });
        detail->B_Sair->click();
    });
}

void HistoryAndFactorTest::historyInOtherLanguages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");  // title, button, period, user, all, operation
    QTest::addColumn<QString>("shot");
    QTest::newRow("Spanish") << 2
                             << QStringList{"Historial de la Distribución", "&Historial", "&Período de", "&Usuario",
                                            "(Todos)", "Modificación"}
                             << "history_window_es.png";
    QTest::newRow("English") << 3
                             << QStringList{"Distribution History", "&History", "&Period from", "&User", "(All)",
                                            "Change"}
                             << "history_window_en.png";
}

void HistoryAndFactorTest::historyInOtherLanguages()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, shot);
    arrangeLine();
    session.admin(QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = 650 WHERE id_orcamento_detalhe = %1"
                                 "   AND codigo_empenho = 1001").arg(kLine));
    // A user of that language, in the locale of that language.
    const karvo::test::LocaleScope locale(language);
    QVERIFY(locale.inForce());
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
    karvo::test::ItemWindow window = openOnTheLine();
    inWindow("F_ItemOrcamentoDetalhe", window->B_Altera, [&](QWidget *modal) {
        auto *detail = static_cast<TF_ItemOrcamentoDetalhe *>(modal);
        inWindow("F_ItemOrcamentoHistorico", detail->B_Historico, [&](QWidget *shown) {
            auto *history = static_cast<TF_ItemOrcamentoHistorico *>(shown);
            QCOMPARE((QStringList{history->windowTitle(), detail->B_Historico->text(), history->ChkPeriodo->text(),
                                  history->LabelUsuario->text(), history->ComboUsuario->itemText(0),
                                  history->DBGrid1->model()->index(0, 3).data().toString()}),
                     texts);
            history->grab().save(karvo::test::screenshotPath(shot));
            history->B_Sair->click();
        });
        detail->B_Sair->click();
    });
}

void HistoryAndFactorTest::copyWithAPercentage_data()
{
    QTest::addColumn<QString>("typed");       // into the percentage, over "100,00"
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("copied");      // Contabilidade's items in the copy, or "none"

    QTest::newRow("untouched: 100 %") << "" << QStringList{"Cópia realizada com sucesso."} << "1001=9800.00,1005=2700.00";
    QTest::newRow("110 %") << "110" << QStringList{"Cópia realizada com sucesso."} << "1001=10780.00,1005=2970.00";
    QTest::newRow("with decimals, as in Brazil") << "12,5" << QStringList{"Cópia realizada com sucesso."}
                                                 << "1001=1225.00,1005=337.50";
    QTest::newRow("0 %") << "0" << QStringList{"Cópia realizada com sucesso."} << "1001=0.00,1005=0.00";
    QTest::newRow("negative: refused by the dialog")
        << "-5"
        << QStringList{"Atenção! O percentual não pode ser negativo: informe de 0 em diante (100 copia os valores como estão)"}
        << "none";
}

// The dialog typed into as a user does: year, month, then the percentage.
void HistoryAndFactorTest::copyWithAPercentage()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, boxes);
    QFETCH(QString, copied);
    karvo::test::ItemWindow window = openOnTheLine();
    karvo::test::MessageLog log;
    bool shown = false;
    karvo::test::whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TF_Item_Orcamento_Copia *>(modal);
        QVERIFY(dialog);
        shown = true;
        QCOMPARE(dialog->lblPercentual->text(), QStringLiteral("Percentual"));
        QCOMPARE(dialog->numPercentual->Value(), 100.0);
        dialog->spinAno->setFocus();
        dialog->spinAno->selectAll();
        QTest::keyClicks(dialog->spinAno, QString::number(kYear + 1));
        dialog->comboMes->setCurrentIndex(2);
        if (!typed.isEmpty()) {
            dialog->numPercentual->setFocus(Qt::TabFocusReason);
            dialog->numPercentual->selectAll();
            QTest::keyClicks(dialog->numPercentual, typed);
        }
        if (typed == QLatin1String("110"))
            dialog->grab().save(karvo::test::screenshotPath(QStringLiteral("budget_copy_dialog_factor.png")));
        dialog->b_Copiar->click();
        if (dialog->isVisible()) {
            QCOMPARE(log.texts(), boxes);
            QCOMPARE(dialog->focusWidget(), static_cast<QWidget *>(dialog->numPercentual));
            dialog->B_Sair->click();
        }
    });
    window->B_Novo->click();
    QVERIFY(shown);
    QCOMPARE(log.texts(), boxes);
    const QVariant items = session.adminValue(QStringLiteral(
        "SELECT string_agg(i.codigo_empenho || '=' || i.valor_empenho::text, ',' ORDER BY i.codigo_empenho)"
        "  FROM karvo_ger.item_orcamento i JOIN karvo_ger.orcamento o USING (id_orcamento)"
        "  JOIN karvo_ger.orcamento_detalhe d USING (id_orcamento_detalhe)"
        " WHERE o.ano = %1 AND o.mes = 3 AND o.codigo_objeto_custo = 1100 AND d.codigo_objeto_custo = 1101").arg(kYear + 1));
    QCOMPARE(items.isNull() ? QStringLiteral("none") : items.toString(), copied);
}
