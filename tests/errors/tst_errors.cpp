#include "errors/server_message.h"
#include "errors/u_erro.h"
#include "errors/u_processar_contabilizacao_inconsistencia.h"

#include "db/database.h"
#include "db/database_error.h"
#include "db/dataset_model.h"
#include "framework/guard.h"
#include "db/query.h"
#include "statements/error_statements.h"
#include "support/test_database.h"
#include "support/window_test_support.h"
#include "report/pdf_reader.h"
#include "report/page_output.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPrinter>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTableView>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using karvo::TF_Erro;
using karvo::F_Erro;
using karvo::TF_ProcessarContabilizacaoInconsistencia;
using karvo::F_ProcessarContabilizacaoInconsistencia;

using namespace karvo;

namespace {

const QString kDuplicateItem = QStringLiteral(
    "INSERT INTO KARVO_GER.ITEM_ORCAMENTO (ID_ITEM_ORCAMENTO, ID_ORCAMENTO, CODIGO_EMPENHO, VALOR_EMPENHO,"
    " ID_ORCAMENTO_DETALHE) SELECT ID_ITEM_ORCAMENTO, ID_ORCAMENTO, CODIGO_EMPENHO, VALOR_EMPENHO,"
    " ID_ORCAMENTO_DETALHE FROM KARVO_GER.ITEM_ORCAMENTO"
    " WHERE ID_ITEM_ORCAMENTO = (SELECT MIN(ID_ITEM_ORCAMENTO) FROM KARVO_GER.ITEM_ORCAMENTO)");

// An item on a commitment without an accounting account: the on-line posting refuses it.
const QString kUnpostableItem = QStringLiteral(
    "INSERT INTO KARVO_GER.ITEM_ORCAMENTO (ID_ITEM_ORCAMENTO, ID_ORCAMENTO, CODIGO_EMPENHO, VALOR_EMPENHO,"
    " ID_ORCAMENTO_DETALHE) VALUES (KARVO_GER.SQ_ITEM_ORCAMENTO.NEXTVAL, 10101, 1207, 0, 1010105)");

void run(const QString &sql)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(sql);
    q.execSql();
}

int listedInconsistencies()
{
    db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("SELECT COUNT(*) N FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    q.open();
    return int(q.field(QStringLiteral("N")).asInteger());
}

// What the error dialog showed while it was open.
struct Seen {
    bool shown = false;
    QString memo;
    QString clipboard;
};

// Copies the technical information and closes the dialog with Enter, as a user would.
void copyAndClose(Seen &seen)
{
    test::whenModal([&seen](QWidget *modal) {
        auto *dialog = qobject_cast<TF_Erro *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        seen.shown = true;
        seen.memo = dialog->Memo1->toPlainText();
        dialog->Copiarinformaestcnicas1->trigger();
        seen.clipboard = QGuiApplication::clipboard()->text();
        if (!QFile::exists(test::screenshotPath("karvo_f_erro.png")))
            dialog->grab().save(test::screenshotPath("karvo_f_erro.png"));
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        if (dialog->isVisible()) {
            QTest::qFail("Enter did not close the error dialog", __FILE__, __LINE__);
            dialog->SpeedButton1Click();
        }
    });
}

}  // namespace

class TestErrors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void serverErrorShowsTheSuiteMessageAndCopiesTheRawText();
    void secondErrorReplacesTheTechnicalText();
    void multiLineMessageKeepsItsLinesInMemoAndCopy();
    void markerInSmallLettersIsAnOrdinaryError();
    void suiteMessageShowsAsWritten_data();
    void suiteMessageShowsAsWritten();
    void everyFixedServerAnswerIsKnown_data();
    void everyFixedServerAnswerIsKnown();
    void failedLookupShowsTheRawMessage();
    void lostConnectionIsToldWithoutALookup();
    void onlinePostingFailureListsItsInconsistencies();
    void onlinePostingWithNothingRecordedShowsNothing();
    void inconsistencyListHeaderAndFooter();
    void inconsistencyReportPrintsEveryRowWhole();

private:
    std::unique_ptr<test::DemoSession> session;
    std::unique_ptr<TF_Erro> dialog;
};

void TestErrors::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    session = std::make_unique<test::DemoSession>("errors", test::kDemoLogin);
}

void TestErrors::init()
{
    dialog.reset(makeForm<TF_Erro>());
    F_Erro = dialog.get();
    setExceptionHook([](const std::exception &error) { F_Erro->Translate(error); });
}

void TestErrors::cleanup()
{
    clearExceptionHook();
    F_Erro = nullptr;
    dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(test::visibleWindows().isEmpty());
}

void TestErrors::cleanupTestCase() { session.reset(); }

void TestErrors::serverErrorShowsTheSuiteMessageAndCopiesTheRawText()
{
    Seen seen;
    copyAndClose(seen);
    QVERIFY(!guarded([] { run(kDuplicateItem); }));

    QVERIFY(seen.shown);
    const QString shown = QStringLiteral("Registro já cadastrado: já existe um registro com estes dados.");
    QCOMPARE(seen.memo, shown);
    QVERIFY2(dialog->sMensagemTecnica.contains("duplicate key value"), qPrintable(dialog->sMensagemTecnica));
    QCOMPARE(seen.clipboard, "****** Mensagem Exibida ******\n" + shown + "\n\n\n****** Mensagem Técnica ******\n"
                                 + dialog->sMensagemTecnica + "\n");
    QVERIFY(!dialog->isVisible());
}

void TestErrors::secondErrorReplacesTheTechnicalText()
{
    Seen first, second;
    copyAndClose(first);
    guarded([] { run(kDuplicateItem); });
    copyAndClose(second);
    guarded([] { run(QStringLiteral("SELECT 1 FROM KARVO_GER.TABELA_QUE_NAO_EXISTE")); });
    QVERIFY(first.clipboard.contains("duplicate key value"));
    QVERIFY2(second.clipboard.contains("tabela_que_nao_existe"), qPrintable(second.clipboard));
    QVERIFY(!second.clipboard.contains("duplicate key value"));
}

void TestErrors::multiLineMessageKeepsItsLinesInMemoAndCopy()
{
    Seen seen;
    copyAndClose(seen);
    dialog->Translate(QStringLiteral("Primeira linha\nSegunda linha"));
    QCOMPARE(seen.memo, QString("Primeira linha\nSegunda linha"));
    QCOMPARE(dialog->Memo1->document()->blockCount(), 2);
    QCOMPARE(seen.clipboard, QString("****** Mensagem Exibida ******\nPrimeira linha\nSegunda linha\n\n\n"
                                     "****** Mensagem Técnica ******\nPrimeira linha\nSegunda linha\n"));
}

void TestErrors::markerInSmallLettersIsAnOrdinaryError()
{
    Seen seen;
    copyAndClose(seen);
    dialog->Translate(QStringLiteral("ctb_online: texto em letras pequenas"));
    QVERIFY(seen.shown);
    QCOMPARE(seen.memo, QString("ctb_online: texto em letras pequenas"));
}

void TestErrors::suiteMessageShowsAsWritten_data()
{
    QTest::addColumn<QString>("sql");      // run on the server; empty: the error below is raised
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");    // empty: the raw text, as the dialog got it

    QTest::newRow("raised by a routine of the suite, its context lines left out")
        << "begin karvo_ger.pkg_orcamento.copiar_orcamento(1, '2099', '13', 1100, 10101); end;" << "" << ""
        << "Mês destino inválido: \"13\". Informe um mês de 1 a 12.";
    QTest::newRow("raised on a server speaking Portuguese")
        << "" << "P0001" << "ERRO:  Orçamento de origem 5 não encontrado.\nCONTEXTO:  função PL/pgSQL linha 20 em RAISE"
        << "Orçamento de origem 5 não encontrado.";
    QTest::newRow("Oracle's application error, its number in front")
        << "" << "20001" << "ORA-20001: Saldo insuficiente no empenho.\nORA-06512: at line 4"
        << "Saldo insuficiente no empenho.";
    QTest::newRow("a server error of another code stays raw")
        << "" << "22012" << "ERROR:  division by zero" << "";
    QTest::newRow("the server's own error, run for real, stays raw") << "SELECT 1 / 0 FROM DUAL" << "" << "" << "";
}

// Through the dialog's own path: the data layer's error, as guarded() hands it to the hook.
void TestErrors::suiteMessageShowsAsWritten()
{
    QFETCH(QString, sql);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, shown);

    Seen seen;
    copyAndClose(seen);
    QVERIFY(!guarded([&] {
        if (!sql.isEmpty())
            run(sql);
        else
            throw db::DatabaseError(code, message);
    }));
    QVERIFY(seen.shown);
    QCOMPARE(seen.memo, shown.isEmpty() ? dialog->sMensagemTecnica : shown);
    if (!code.isEmpty())
        QCOMPARE(dialog->sMensagemTecnica, code + ": " + message);
}

void TestErrors::everyFixedServerAnswerIsKnown_data()
{
    QTest::addColumn<QString>("raw");
    QTest::newRow("lost connection") << "08006: server closed the connection unexpectedly";
    QTest::newRow("duplicate") << "23505: ERROR:  duplicate key value violates unique constraint \"pk\"";
    QTest::newRow("still referenced")
        << "23503: ERROR:  update or delete on table \"a\" violates foreign key constraint \"fk\" on table \"b\"\n"
           "DETAIL:  Key (id)=(1) is still referenced from table \"b\".";
    QTest::newRow("parent missing")
        << "23503: ERROR:  insert or update on table \"b\" violates foreign key constraint \"fk\"\n"
           "DETAIL:  Key (id)=(9) is not present in table \"a\".";
    QTest::newRow("foreign key, no detail")
        << "23503: ERROR:  insert or update on table \"b\" violates foreign key constraint \"fk\"";
    QTest::newRow("check") << "23514: ERROR:  new row for relation \"t\" violates check constraint \"ck\"";
    QTest::newRow("not null") << "23502: ERROR:  null value in column \"c\" of relation \"t\" violates not-null constraint";
    QTest::newRow("permission") << "42501: ERROR:  permission denied for table t";
}

// The server's fixed answers are the texts the dialog shows in the user's language: a change of
// wording on the server would leave them Portuguese.
void TestErrors::everyFixedServerAnswerIsKnown()
{
    QFETCH(QString, raw);
    db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(errors::errorMessageStatement());
    q.setParamText(QStringLiteral("1"), raw);
    q.open();
    const QString answer = q.field(QStringLiteral("mensagem")).asString();
    QVERIFY2(answer != raw, qPrintable(answer));
    QVERIFY2(errors::isKnownServerMessage(answer), qPrintable(answer));
}

void TestErrors::failedLookupShowsTheRawMessage()
{
    session->database().close();
    Seen seen;
    copyAndClose(seen);
    dialog->Translate(QStringLiteral("ERROR: duplicate key value violates unique constraint \"pk_empresa\""));
    session->adopt();
    QVERIFY(seen.shown);
    QCOMPARE(seen.memo, QString("ERROR: duplicate key value violates unique constraint \"pk_empresa\""));
}

void TestErrors::lostConnectionIsToldWithoutALookup()
{
    db::Query pid(QStringLiteral("Data_Base"));
    pid.setSqlText(QStringLiteral("SELECT pg_backend_pid() P FROM DUAL"));
    pid.open();
    QSqlQuery kill(session->admin());
    QVERIFY(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid.field(0).asInteger())));
    pid.close();

    Seen seen;
    test::whenModal([&seen](QWidget *modal) {
        auto *dialog = qobject_cast<TF_Erro *>(modal);
        seen.shown = dialog != nullptr;
        if (dialog) {
            seen.memo = dialog->Memo1->toPlainText();
            dialog->grab().save(test::screenshotPath("karvo_f_erro_conexao_perdida.png"));
            dialog->SpeedButton1Click();
        } else {
            modal->close();
        }
    });
    QVERIFY(!guarded([] { run(QStringLiteral("SELECT 1 FROM DUAL")); }));
    QVERIFY(seen.shown);
    QCOMPARE(seen.memo, QStringLiteral("A conexão com o servidor de banco de dados foi perdida. A operação não foi "
                                       "concluída; repita-a quando o servidor estiver disponível."));
    // the dialog asked the server nothing: the session is still waiting for the next action
    QVERIFY(session->database().connectionLost());
    QVERIFY(guarded([] { run(QStringLiteral("SELECT 1 FROM DUAL")); }));
    QVERIFY(!session->database().connectionLost());
}

void TestErrors::onlinePostingFailureListsItsInconsistencies()
{
    dialog->sMensagemTecnica = QStringLiteral("anterior");
    int rows = -1;
    QString footer;
    test::whenModal([&](QWidget *modal) {
        auto *list = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(modal);
        if (!list) {
            modal->close();
            return;
        }
        rows = list->cxGrid1->model()->rowCount();
        footer = list->cxGrid1Footer->text();
        list->grab().save(test::screenshotPath("karvo_inconsistencias.png"));
        QTest::keyClick(list->windowHandle(), Qt::Key_Escape);
        if (list->isVisible()) {
            QTest::qFail("Esc did not close the list", __FILE__, __LINE__);
            list->close();
        }
    });
    QVERIFY(!guarded([] { run(kUnpostableItem); }));

    QCOMPARE(rows, 1);
    QCOMPARE(footer, QString("Total:1"));
    QCOMPARE(listedInconsistencies(), 0);
    QCOMPARE(dialog->sMensagemTecnica, QString("anterior"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!F_ProcessarContabilizacaoInconsistencia);
}

void TestErrors::onlinePostingWithNothingRecordedShowsNothing()
{
    bool anyModal = false;
    // A watch that ends with this test: a pending whenModal would close the next test's windows
    // (a print's progress dialog among them).
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            anyModal = true;
            modal->close();
        }
    });
    watch.start();
    dialog->Translate(QStringLiteral("CTB_ONLINE: nada registrado"));
    QTest::qWait(0);
    watch.stop();
    QVERIFY(!anyModal);
    QCOMPARE(listedInconsistencies(), 0);
}

void TestErrors::inconsistencyListHeaderAndFooter()
{
    // Fifty rows of this session, one with a description longer than the grid shows.
    db::Query key(QStringLiteral("Data_Base"));
    key.setSqlText(QStringLiteral("SELECT KARVO.CHAVE_SESSAO() CHAVE FROM DUAL"));
    key.open();
    const QString chave = key.field(QStringLiteral("CHAVE")).asString();
    test::exec(session->admin(),
               QStringLiteral("INSERT INTO karvo_fis.inconsistencia_contabilizacao_dados"
                              " (chave_sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)"
                              " SELECT '%1', 1, DATE '2024-03-05' + (n % 3), n, 'ITEM ORÇAMENTO',"
                              " 'Orç. ' || n, CASE WHEN n = 1 THEN repeat('x', 300) ELSE 'Empenho sem conta' END"
                              "   FROM generate_series(1, 50) n")
                   .arg(chave));
    run(QStringLiteral("SELECT KARVO.PKG_KARVO.SET_EMPRESA(1) FROM DUAL"));

    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> list(
        makeForm<TF_ProcessarContabilizacaoInconsistencia>());
    QCOMPARE(list->sEmpresaContabil, QString("METALúRGICA VALE DO PARAíBA LTDA"));
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    QVERIFY2(list->sPeriodoContabil.contains(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} a \\d\\d/\\d\\d/\\d{4}$")),
             qPrintable(list->sPeriodoContabil));
    list->show();
    QCOMPARE(list->cxGrid1->model()->rowCount(), 50);
    QCOMPARE(list->cxGrid1Footer->text(), QString("Total:50"));
    QVERIFY(list->B_Imprime->isEnabled());
    const auto *model = list->DS_Inconsistencia;
    QCOMPARE(model->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Descrição"));
    // Ordered by date, then kind: the first rows are those of the earliest day.
    QCOMPARE(model->data(model->index(0, 1)).toString(), QString("05/03/2024"));
    int longest = 0;
    for (int row = 0; row < 50; ++row)
        longest = qMax(longest, int(model->data(model->index(row, 5)).toString().size()));
    QCOMPARE(longest, 250);
    list->resize(885, 400);
    QVERIFY(list->grab().save(test::screenshotPath("karvo_inconsistencias_50.png")));
    list->close();
    run(QStringLiteral("DELETE KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    run(QStringLiteral("SELECT KARVO.PKG_KARVO.SET_EMPRESA(0) FROM DUAL"));
    list.reset();
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> none(
        makeForm<TF_ProcessarContabilizacaoInconsistencia>());
    QCOMPARE(none->sEmpresaContabil, QString("<Todas>"));
    Q_UNUSED(today);
}

// The printed list: company and period in its header, eighty rows by date and kind (more than a
// page holds in any font), a text longer than the grid's 250 characters printed whole, read back
// from the PDF the print dialog wrote.
void TestErrors::inconsistencyReportPrintsEveryRowWhole()
{
    db::Query key(QStringLiteral("Data_Base"));
    key.setSqlText(QStringLiteral("SELECT KARVO.CHAVE_SESSAO() CHAVE FROM DUAL"));
    key.open();
    const QString chave = key.field(QStringLiteral("CHAVE")).asString();
    QStringList words;
    for (int i = 1; i <= 90; ++i)
        words << QStringLiteral("conta%1").arg(i);
    const QString longText = words.join(u' ') + QStringLiteral(" FIM-DO-TEXTO");
    QVERIFY(longText.size() > 600);
    test::exec(session->admin(),
               QStringLiteral("INSERT INTO karvo_fis.inconsistencia_contabilizacao_dados"
                              " (chave_sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)"
                              " SELECT '%1', 1, DATE '2024-03-05' + (n % 3), n,"
                              " CASE WHEN n % 2 = 0 THEN 'NOTA' ELSE 'RECIBO' END, 'Doc ' || n,"
                              " CASE WHEN n = 7 THEN '%2' ELSE 'Empenho sem conta ' || n END"
                              "   FROM generate_series(1, 80) n")
                   .arg(chave, longText));
    run(QStringLiteral("SELECT KARVO.PKG_KARVO.SET_EMPRESA(1) FROM DUAL"));

    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> list(
        makeForm<TF_ProcessarContabilizacaoInconsistencia>());
    const QString pdf = test::pdfPath(QStringLiteral("inconsistency_report.pdf"));
    QFile::remove(pdf);
    report::setPrintDialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFileName(pdf);
        return true;
    });
    list->B_Imprime->click();
    report::setPrintDialog(nullptr);
    run(QStringLiteral("DELETE KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    run(QStringLiteral("SELECT KARVO.PKG_KARVO.SET_EMPRESA(0) FROM DUAL"));

    const QSizeF size = test::pdfPageSize(pdf);
    QVERIFY2(qAbs(size.width() - 595.3) < 1 && qAbs(size.height() - 841.9) < 1, "A4 portrait");
    const QStringList pages = test::pdfPages(pdf);
    QVERIFY(pages.size() >= 2);
    QVERIFY(test::inOrder(pages.at(0), {QStringLiteral("Relação Inconsistências Contabilização"),
                                        QStringLiteral("Empresa:"), list->sEmpresaContabil, QStringLiteral("Período:"),
                                        list->sPeriodoContabil, QStringLiteral("Empresa"), QStringLiteral("Data"),
                                        QStringLiteral("Chave"), QStringLiteral("Espécie"), QStringLiteral("Documento"),
                                        QStringLiteral("Descrição")}));
    QVERIFY(test::inOrder(pages.at(1), {QStringLiteral("Relação Inconsistências Contabilização"),
                                        list->sEmpresaContabil, QStringLiteral("Pag.:")}));
    const QString text = pages.join(QString());
    QCOMPARE(text.count(QStringLiteral("Doc ")), 80);
    QVERIFY2(text.contains(QStringLiteral("FIM-DO-TEXTO")), "the whole text, not the grid's 250 characters");
    QVERIFY(text.contains(QStringLiteral("conta90")));
    // By date, then kind: the 5th (n % 3 = 0) first, NOTA before RECIBO on each day.
    QVERIFY(test::inOrder(text, {QStringLiteral("05/03/2024"), QStringLiteral("NOTA"), QStringLiteral("RECIBO"),
                                 QStringLiteral("06/03/2024"), QStringLiteral("NOTA"), QStringLiteral("RECIBO"),
                                 QStringLiteral("07/03/2024"), QStringLiteral("NOTA"), QStringLiteral("RECIBO")}));
    QVERIFY(!test::inOrder(text, {QStringLiteral("06/03/2024"), QStringLiteral("05/03/2024")}));
    QVERIFY(text.contains(QStringLiteral("Karvo - Sistemas Corporativos - RB")));
    test::pdfPagePicture(pdf, 1, test::pdfPath(QStringLiteral("inconsistency_report-1")));
    list->close();
}

QTEST_MAIN(TestErrors)
#include "tst_errors.moc"
