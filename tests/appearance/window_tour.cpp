#include "appearance/window_tour.h"

#include "budget/budget_session.h"
#include "budget/detail_support.h"
#include "budget/item_window_driver.h"
#include "support/window_test_support.h"

#include "budget/u_item_orcamento.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "db/query.h"
#include "errors/u_processar_contabilizacao_inconsistencia.h"
#include "framework/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLayout>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace karvo;

namespace karvo::appearance {

namespace {

constexpr qint64 kLine = 1010105;

void settle(QWidget *window)
{
    if (window->layout())
        window->layout()->activate();
    QApplication::processEvents();
}

// Opens the modal window NAME through BUTTON and visits it, then closes it.
void visitModal(const char *name, QAbstractButton *button, const Visit &visit, const std::function<void(QWidget *)> &more = {})
{
    bool shown = false;
    karvo::test::whenWindow(QString::fromLatin1(name), [&](QWidget *modal) {
        shown = true;
        settle(modal);
        visit(modal, QString::fromLatin1(name));
        if (more)
            more(modal);
        modal->close();
    });
    button->click();
    if (!shown)
        QTest::qFail(qPrintable(QStringLiteral("%1 did not open").arg(QString::fromLatin1(name))), __FILE__, __LINE__);
}

}  // namespace

void arrangeTour(const karvo::test::BudgetSession &session)
{
    // Two items, one with the longest commitment name of the demo; the second change leaves a
    // history behind.
    session.arrangeLine(kLine, 1000, QStringLiteral("D"), {{1001, 600}, {1003, 0}});
    session.admin(QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = 250"
                                 " WHERE id_orcamento_detalhe = %1 AND codigo_empenho = 1003").arg(kLine));
    db::Query key(QStringLiteral("Data_Base"));
    key.setSqlText(QStringLiteral("SELECT KARVO.CHAVE_SESSAO() CHAVE FROM DUAL"));
    key.open();
    session.admin(QStringLiteral("DELETE FROM karvo_fis.inconsistencia_contabilizacao_dados WHERE chave_sessao = '%1';"
                                 "INSERT INTO karvo_fis.inconsistencia_contabilizacao_dados"
                                 " (chave_sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)"
                                 " SELECT '%1', 1, DATE '2024-03-05', n, 'ITEM ORÇAMENTO', 'Orç. ' || n,"
                                 " 'Empenho 1207 - Material de Escritório sem conta contábil'"
                                 " FROM generate_series(1, 3) n")
                      .arg(key.field(QStringLiteral("CHAVE")).asString()));
}

void tourWindows(const Visit &visit)
{
    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    const int line = karvo::test::rowOfLine(window.get(), kLine);
    if (line < 0) {
        QTest::qFail("the tour's line is listed", __FILE__, __LINE__);
        return;
    }
    window->DBGrid1->setFocus();
    window->DBGrid1->setCurrentIndex(window->DBGrid1->model()->index(line, 1));
    settle(window.get());
    visit(window.get(), QStringLiteral("F_Item_Orcamento"));

    visitModal("F_PesquisaGlobal5", window->SpeedButton1, visit);
    visitModal("F_PesquisaGlobal5", window->SpeedButton2, [&](QWidget *modal, const QString &name) {
        visit(modal, name + QStringLiteral("_budget"));
    });
    visitModal("F_FiltroGlobal2", window->B_Filtro, visit);
    window->DBGrid1->setCurrentIndex(window->DBGrid1->model()->index(line, 1));
    visitModal("F_Preview", window->B_Print, visit);
    window->DBGrid1->setCurrentIndex(window->DBGrid1->model()->index(line, 1));
    visitModal("F_ItemOrcamentoDetalhe", window->B_Altera, visit, [&](QWidget *modal) {
        auto *detail = static_cast<TF_ItemOrcamentoDetalhe *>(modal);
        visitModal("F_ItemOrcamentoHistorico", detail->B_Historico, visit);
        visitModal("F_ItemOrcamentoPesquisaEmpenho", detail->SpeedButton4, visit);
        // A large amount being typed into the amount cell.
        QTableView *grid = detail->DBGrid1;
        detail->activateWindow();
        if (!QTest::qWaitForWindowActive(detail))
            qWarning("the detail did not become active again");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 2));
        QTest::keyClick(grid, Qt::Key_F2);
        const karvo::test::MessageLog refusals;  // what the editor says of the text is answered
        if (QWidget *editor = QApplication::focusWidget(); editor && editor != grid) {
            // More than the amount can hold, pasted: the editor keeps the text for the user to
            // put right.
            QGuiApplication::clipboard()->setText(QStringLiteral("99.999.999.999.999,99"));
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            settle(detail);
            visit(detail, QStringLiteral("F_ItemOrcamentoDetalhe_editing"));
            QTest::keyClick(editor, Qt::Key_Escape);
        } else {
            QTest::qFail("the amount cell opened no editor", __FILE__, __LINE__);
        }
    });

    window->DBGrid1->setCurrentIndex(window->DBGrid1->model()->index(line, 1));
    visitModal("F_Item_Orcamento_Grafico", window->B_Grafico, visit);
    visitModal("F_Item_Orcamento_Copia", window->B_Novo, visit);

    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> inconsistencies(
        makeForm<TF_ProcessarContabilizacaoInconsistencia>(window.get()));
    inconsistencies->show();
    settle(inconsistencies.get());
    visit(inconsistencies.get(), inconsistencies->objectName());
    inconsistencies->close();
}

}  // namespace karvo::appearance
