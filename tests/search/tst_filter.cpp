#include "search/tst_search.h"

#include "search/c_filtroglobal2.h"
#include "search/clause_markers.h"
#include "search/criteria.h"
#include "db/query.h"
#include "support/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using karvo::TF_FiltroGlobal2;

using namespace karvo;
using search::Criterion;

Q_DECLARE_METATYPE(QList<Criterion>)

namespace {

const QString W = search::kWhereMarker;
const QString O = search::kOrderByMarker;
const QString kBase = QStringLiteral(
    "SELECT * FROM (SELECT CODIGO, NOME, DATA FROM KARVO_GER.FILTRO_TESTE WHERE CODIGO <= :MAXIMO) V");

QStringList sortedText() { return {kBase, W, O, "ORDER BY \"CODIGO\""}; }

QList<int> codes(db::Query &query)
{
    QList<int> values;
    for (query.first(); !query.eof(); query.next())
        values << int(query.field("CODIGO").asInteger());
    return values;
}

// Puts CRITERIA into the dialog's table as the user would have, then presses OK (or Cancela).
void answerWith(const QList<Criterion> &criteria, bool confirm = true)
{
    test::whenModal([criteria, confirm](QWidget *modal) {
        auto *dialog = qobject_cast<TF_FiltroGlobal2 *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->Q_Criterio->open();
        for (const Criterion &c : criteria) {
            const int row = dialog->Q_Criterio->append();
            const QStringList values{c.conector, c.campo, c.operador, c.valor1, c.valor2};
            for (int column = 0; column < values.size(); ++column)
                dialog->Q_Criterio->setValue(row, column, values.at(column));
        }
        (confirm ? dialog->B_OK : dialog->B_Cancela)->click();
    });
}

}  // namespace

void FilterTest::initTestCase()
{
    session = std::make_unique<test::DemoSession>("filter", test::kDemoLogin);
    test::exec(session->admin(), "CREATE TABLE karvo_ger.filtro_teste (codigo numeric(6), nome varchar(40), data date)");
    test::exec(session->admin(), "INSERT INTO karvo_ger.filtro_teste VALUES"
                                 " (1, 'Ana', '2024-03-01'), (2, 'Bruno', '2024-03-05'),"
                                 " (3, 'Carla D''Ávila', '2024-03-10'), (4, 'Daniel', NULL),"
                                 " (10, 'Ana Maria', '2024-04-01'), (200, 'Fora do limite', '2024-01-01')");
    test::exec(session->admin(), "GRANT SELECT ON karvo_ger.filtro_teste TO karvo_user");
}

void FilterTest::cleanupTestCase() { session.reset(); }

void FilterTest::init()
{
    query = std::make_unique<db::Query>("Data_Base");
    query->setSqlLines(sortedText());
    query->setParamNumber("MAXIMO", 100);
    query->open();
    dialog.reset(makeForm<TF_FiltroGlobal2>());
}

void FilterTest::cleanup()
{
    dialog.reset();
    query.reset();
    QVERIFY(test::visibleWindows().isEmpty());
}

void FilterTest::oneCriterion_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("value1");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("rows");

    QTest::newRow("IGUAL on a number: a literal the server converts")
        << "CODIGO" << "IGUAL" << "2" << "" << "  \"CODIGO\" = '2'" << QList<int>{2};
    QTest::newRow("MAIOR IGUAL on a number compares numbers, not texts")
        << "CODIGO" << "MAIOR IGUAL" << "3" << "" << "  \"CODIGO\" >= '3'" << QList<int>{3, 4, 10};
    QTest::newRow("MAIOR on a number")
        << "CODIGO" << "MAIOR" << "3" << "" << "  \"CODIGO\" > '3'" << QList<int>{4, 10};
    QTest::newRow("MENOR IGUAL on a number")
        << "CODIGO" << "MENOR IGUAL" << "2" << "" << "  \"CODIGO\" <= '2'" << QList<int>{1, 2};
    QTest::newRow("DIFERENTE on a text")
        << "NOME" << "DIFERENTE" << "Ana" << "" << "  \"NOME\" <> 'Ana'" << QList<int>{2, 3, 4, 10};
    QTest::newRow("MENOR on a text")
        << "NOME" << "MENOR" << "B" << "" << "  \"NOME\" < 'B'" << QList<int>{1, 10};
    QTest::newRow("INICIADO puts the wildcard after")
        << "NOME" << "INICIADO" << "Ana" << "" << "  \"NOME\" LIKE 'Ana%'" << QList<int>{1, 10};
    QTest::newRow("FINALIZADO puts the wildcard before")
        << "NOME" << "FINALIZADO" << "Maria" << "" << "  \"NOME\" LIKE '%Maria'" << QList<int>{10};
    QTest::newRow("a quote inside the value stays inside its literal")
        << "NOME" << "CONTENDO" << "D'Á" << "" << "  \"NOME\" LIKE '%D''Á%'" << QList<int>{3};
    QTest::newRow("a value that reads like a placeholder is only data")
        << "NOME" << "CONTENDO" << "%1" << "" << "  \"NOME\" LIKE '%%1%'" << QList<int>{};
    QTest::newRow("a quote cannot end the literal early")
        << "NOME" << "IGUAL" << "x' OR '1' = '1" << "" << "  \"NOME\" = 'x'' OR ''1'' = ''1'"
        << QList<int>{};
    QTest::newRow("DENTRO on numbers, items trimmed")
        << "CODIGO" << "DENTRO" << " 1, 3 ,10 " << "" << "  \"CODIGO\" IN ('1','3','10')" << QList<int>{1, 3, 10};
    QTest::newRow("DENTRO on texts typed without quotes")
        << "NOME" << "DENTRO" << "Ana,Bruno" << "" << "  \"NOME\" IN ('Ana','Bruno')" << QList<int>{1, 2};
    QTest::newRow("NULO writes IS NULL, a blank and no value")
        << "DATA" << "NULO" << "" << "" << "  \"DATA\" IS NULL " << QList<int>{4};
    QTest::newRow("ENTRE on dates gives two date expressions")
        << "DATA" << "ENTRE" << "01/03/2024" << "05/03/2024"
        << "  \"DATA\" BETWEEN TO_DATE('01/03/2024', 'DD-MM-YYYY') AND TO_DATE('05/03/2024', 'DD-MM-YYYY')"
        << QList<int>{1, 2};
    QTest::newRow("a date typed without leading zeros")
        << "DATA" << "MENOR" << " 5/3/2024" << "" << "  \"DATA\" < TO_DATE('05/03/2024', 'DD-MM-YYYY')"
        << QList<int>{1};
}

void FilterTest::oneCriterion()
{
    QFETCH(QString, column);
    QFETCH(QString, word);
    QFETCH(QString, value1);
    QFETCH(QString, value2);
    QFETCH(QString, line);
    QFETCH(QList<int>, rows);

    answerWith({Criterion{"E", column, word, value1, value2}});
    dialog->Filtro(*query);

    QVERIFY(dialog->OK);
    QCOMPARE(query->sqlLines(), (QStringList{kBase, W, "WHERE ", line, O, "ORDER BY \"CODIGO\""}));
    QVERIFY(query->isOpen());
    QCOMPARE(codes(*query), rows);
    QCOMPARE(query->paramValue("MAXIMO").toDouble(), 100.0);
    QVERIFY(dialog->ParametersValues.isEmpty());
}

void FilterTest::criteriaJoinInTableOrder()
{
    answerWith({Criterion{"E", "NOME", "INICIADO", "Ana", ""}, Criterion{"OU", "CODIGO", "IGUAL", "2", ""},
                Criterion{"E", "DATA", "NULO", "", ""}});
    dialog->Filtro(*query);
    QVERIFY(dialog->OK);
    QCOMPARE(query->sqlLines().mid(2, 4),
             (QStringList{"WHERE ", "  \"NOME\" LIKE 'Ana%'", "OR  \"CODIGO\" = '2'", "AND  \"DATA\" IS NULL "}));
    // No parentheses: AND binds before OR.
    QCOMPARE(codes(*query), (QList<int>{1, 10}));
    // The test statement made the same text return no row.
    QCOMPARE(dialog->QryTeste->sqlLines().last(), QString("AND 1 = 0"));
}

void FilterTest::noCriteriaRemoveTheWhereSection()
{
    query->setSqlLines({kBase, W, "WHERE ", "  \"CODIGO\" = '2'", O, "ORDER BY \"NOME\""});
    query->open();
    answerWith({});
    dialog->Filtro(*query);
    QVERIFY(dialog->OK);
    QCOMPARE(query->sqlLines(), (QStringList{kBase, O, "ORDER BY \"NOME\""}));
    QCOMPARE(dialog->QryTeste->sqlLines(), (QStringList{kBase, "WHERE 1 = 0"}));
    QCOMPARE(codes(*query), (QList<int>{1, 10, 2, 3, 4}));
}

void FilterTest::invalidDateChangesNothing()
{
    test::MessageLog messages;
    answerWith({Criterion{"E", "DATA", "INICIADO", "01/03", ""}});
    dialog->Filtro(*query);
    QVERIFY(!dialog->OK);
    QCOMPARE(messages.texts(), QStringList{"Data Inválida!\n\rFormato válido : DD/MM/AAAA"});
    QCOMPARE(query->sqlLines(), sortedText());
    QVERIFY(query->isOpen());
}

void FilterTest::failedTestChangesNothing()
{
    test::MessageLog messages;
    answerWith({Criterion{"E", "CODIGO", "IGUAL", "abc", ""}});
    dialog->Filtro(*query);
    QVERIFY(!dialog->OK);
    QCOMPARE(messages.texts(), QStringList{"Erro no Critério de Seleção!"});
    QCOMPARE(query->sqlLines(), sortedText());
    QVERIFY(query->isOpen());
    QCOMPARE(codes(*query).size(), 5);
}

void FilterTest::cancelChangesNothing()
{
    answerWith({Criterion{"E", "CODIGO", "IGUAL", "2", ""}}, false);
    dialog->Filtro(*query);
    QVERIFY(!dialog->OK);
    QCOMPARE(query->sqlLines(), sortedText());
    QVERIFY(query->isOpen());
}

void FilterTest::newCriterionAndOperatorRules()
{
    test::MessageLog messages;
    bool checked = false;
    test::whenModal([&](QWidget *modal) {
        auto *d = qobject_cast<TF_FiltroGlobal2 *>(modal);
        if (!d) {
            modal->close();
            return;
        }
        // A new criterion: "E", the query's first column, "IGUAL", no values.
        d->NavigatorInsert->click();
        QCOMPARE(d->Q_Criterio->recordCount(), 1);
        const Criterion c = d->Q_Criterio->rows().first();
        QCOMPARE(c.conector, QString("E"));
        QCOMPARE(c.campo, QString("CODIGO"));
        QCOMPARE(c.operador, QString("IGUAL"));
        QVERIFY(c.valor1.isEmpty() && c.valor2.isEmpty());

        const TF_FiltroGlobal2::Row &row = d->row(0);
        QCOMPARE(row.DBComboBox1->currentText(), QString("CODIGO"));
        row.DBComboBox2->setCurrentText("ENTRE");
        QTest::keyClicks(row.DBEdit1, "1");
        QTest::mouseClick(row.DBEdit2, Qt::LeftButton);
        QVERIFY(!row.DBEdit2->isReadOnly());
        QTest::keyClicks(row.DBEdit2, "3");
        QCOMPARE(d->Q_Criterio->value(0, 4), QString("3"));
        // Any word but ENTRE clears the upper bound; NULO clears both values.
        row.DBComboBox2->setCurrentText("MAIOR");
        QCOMPARE(d->Q_Criterio->value(0, 3), QString("1"));
        QCOMPARE(d->Q_Criterio->value(0, 4), QString());
        QTest::mouseClick(row.DBEdit2, Qt::LeftButton);
        QVERIFY(row.DBEdit2->isReadOnly());
        row.DBComboBox2->setCurrentText("NULO");
        QCOMPARE(d->Q_Criterio->value(0, 3), QString());
        QCOMPARE(row.DBEdit1->text(), QString());
        QTest::mouseClick(row.DBEdit1, Qt::LeftButton);
        QVERIFY(row.DBEdit1->isReadOnly());

        // A second criterion, then the first one deleted without a question.
        d->NavigatorInsert->click();
        d->row(0).DBComboBox2->setCurrentText("MENOR");
        // The box stayed read-only from NULO: a click makes it editable again.
        QTest::mouseClick(d->row(0).DBEdit1, Qt::LeftButton);
        QTest::keyClicks(d->row(0).DBEdit1, "3");
        d->setCurrentRow(1);
        d->NavigatorDelete->click();
        QCOMPARE(d->Q_Criterio->recordCount(), 1);
        QCOMPARE(d->Q_Criterio->value(0, 2), QString("MENOR"));
        d->grab().save(test::screenshotPath("karvo_filtroglobal2.png"));
        checked = true;
        d->B_OK->click();
    });
    dialog->Filtro(*query);
    QVERIFY(checked);
    QCOMPARE(messages.texts(), QStringList{});
    QVERIFY(dialog->OK);
    QCOMPARE(codes(*query), (QList<int>{1, 2}));
}

// The navigator's keys: Ins adds a criterion and puts the focus in its field, Ctrl+Del removes
// the current one; Esc is "Cancela".
void FilterTest::keysAddRemoveAndCancel()
{
    bool checked = false;
    test::whenModal([&](QWidget *modal) {
        auto *d = qobject_cast<TF_FiltroGlobal2 *>(modal);
        if (!d) {
            modal->close();
            return;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        QCOMPARE(d->Q_Criterio->recordCount(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->row(0).DBComboBox1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(d->Q_Criterio->recordCount(), 1);
        checked = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    dialog->Filtro(*query);
    QVERIFY(checked);
    QVERIFY2(!dialog->isVisible(), "Esc closed the filter");
    QVERIFY(!dialog->OK);
    QCOMPARE(query->sqlLines(), sortedText());
}
