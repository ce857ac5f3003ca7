// Row editing and cached updates applied through update statements.
#include "db/tst_db.h"

#include "db/database.h"
#include "db/database_error.h"
#include "db/dataset_model.h"
#include "db/layer_fixture.h"
#include "db/query.h"
#include "support/test_database.h"
#include "db/update_sql.h"

#include <QSignalSpy>
#include <QTest>

using karvo::db::DatabaseError;
using karvo::db::Query;
using karvo::db::UpdateSql;

namespace {

karvo::test::LayerFixture fixture;

// The t_item update statements, keyed by the row's former identifier as the module's are.
UpdateSql itemUpdates()
{
    UpdateSql updates;
    updates.modifySql = {QStringLiteral("update t_item"), QStringLiteral("set"),
                         QStringLiteral("  ID = :ID,"), QStringLiteral("  NOME = :NOME,"),
                         QStringLiteral("  VALOR = :VALOR"), QStringLiteral("where"),
                         QStringLiteral("  ID = :OLD_ID")};
    updates.insertSql = {QStringLiteral("insert into t_item (id, nome, valor) values (:ID, :NOME, :VALOR)")};
    updates.deleteSql = {QStringLiteral("delete from t_item where id = :OLD_ID")};
    return updates;
}

QString observed(const QString &sql)
{
    return karvo::test::scalar(fixture.observer(), sql).toString();
}

QString storedRows()
{
    return observed(QStringLiteral("SELECT string_agg(id || ':' || coalesce(nome, '-') || ':' || valor, ' ' ORDER BY id) FROM t_item"));
}

struct ItemList {
    UpdateSql updates = itemUpdates();
    Query query{QStringLiteral("Data_Base")};

    ItemList()
    {
        query.setCachedUpdates(true);
        query.setUpdateSql(&updates);
        query.setSqlText(QStringLiteral("SELECT id, nome, valor FROM t_item ORDER BY id"));
        query.open();
    }

    QString shown()
    {
        QStringList rows;
        for (int row = 0; row < query.recordCountReadingAll(); ++row)
            rows << QStringLiteral("%1:%2:%3").arg(query.value(row, 0).toString(),
                                                   query.value(row, 1).isNull() ? QStringLiteral("-") : query.value(row, 1).toString(),
                                                   query.value(row, 2).toString());
        return rows.join(QLatin1Char(' '));
    }
};

const QString kOriginal = QStringLiteral("1:Um:10 2:Dois:20 3:Três:30");

}  // namespace

void CachedUpdatesTest::initTestCase() { fixture.setUp(QStringLiteral("dbcached")); }

void CachedUpdatesTest::init() { fixture.reset(); }

void CachedUpdatesTest::cleanupTestCase() { fixture.tearDown(); }

void CachedUpdatesTest::changesStayInTheQueryUntilApplied()
{
    ItemList list;
    list.query.locate(QStringLiteral("ID"), 2);
    list.query.edit();
    QCOMPARE(list.query.state(), Query::State::Edit);
    list.query.field(QStringLiteral("VALOR")).setAsFloat(25);
    QCOMPARE(list.query.field(QStringLiteral("VALOR")).oldValue().toDouble(), 20.0);
    QCOMPARE(list.query.field(QStringLiteral("VALOR")).newValue().toDouble(), 25.0);
    list.query.post();
    QVERIFY(list.query.updatesPending());
    QCOMPARE(list.shown(), QStringLiteral("1:Um:10 2:Dois:25 3:Três:30"));
    QCOMPARE(storedRows(), kOriginal);

    list.query.applyUpdates();
    list.query.commitUpdates();
    QVERIFY(!list.query.updatesPending());
    QCOMPARE(storedRows(), QStringLiteral("1:Um:10 2:Dois:25 3:Três:30"));
    QCOMPARE(list.shown(), QStringLiteral("1:Um:10 2:Dois:25 3:Três:30"));
}

void CachedUpdatesTest::modifyIsKeyedByTheFormerValue()
{
    // The key itself changes: only :OLD_ID still finds the row.
    ItemList list;
    list.query.edit();
    list.query.field(QStringLiteral("ID")).setAsFloat(10);
    list.query.field(QStringLiteral("NOME")).setAsString(QStringLiteral("Dez"));
    list.query.post();
    list.query.applyUpdates();
    list.query.commitUpdates();
    QCOMPARE(storedRows(), QStringLiteral("2:Dois:20 3:Três:30 10:Dez:10"));

    // After the commit, the former value is the new one.
    list.query.edit();
    QCOMPARE(list.query.field(QStringLiteral("ID")).oldValue().toDouble(), 10.0);
    list.query.field(QStringLiteral("VALOR")).setAsFloat(11);
    list.query.post();
    list.query.applyUpdates();
    QCOMPARE(storedRows(), QStringLiteral("2:Dois:20 3:Três:30 10:Dez:11"));
}

void CachedUpdatesTest::insertAndDeleteApplied()
{
    ItemList list;
    list.query.append();
    QCOMPARE(list.query.state(), Query::State::Insert);
    QVERIFY(list.query.field(QStringLiteral("ID")).oldValue().isNull());
    list.query.field(QStringLiteral("ID")).setAsFloat(4);
    list.query.field(QStringLiteral("NOME")).setAsString(QStringLiteral("Quatro"));
    list.query.field(QStringLiteral("VALOR")).setAsFloat(40);
    list.query.post();
    list.query.first();
    list.query.remove();
    QCOMPARE(list.shown(), QStringLiteral("2:Dois:20 3:Três:30 4:Quatro:40"));
    list.query.applyUpdates();
    list.query.commitUpdates();
    QCOMPARE(storedRows(), QStringLiteral("2:Dois:20 3:Três:30 4:Quatro:40"));
}

void CachedUpdatesTest::cancelUpdatesBringsEverythingBack()
{
    ItemList list;
    list.query.locate(QStringLiteral("ID"), 2);
    list.query.remove();                     // a deleted row comes back in its place
    list.query.first();
    list.query.edit();
    list.query.field(QStringLiteral("NOME")).setAsString(QStringLiteral("Mudou"));
    list.query.post();
    list.query.append();
    list.query.field(QStringLiteral("ID")).setAsFloat(9);
    list.query.field(QStringLiteral("VALOR")).setAsFloat(9);
    list.query.post();
    QCOMPARE(list.shown(), QStringLiteral("1:Mudou:10 3:Três:30 9:-:9"));

    list.query.cancelUpdates();
    QVERIFY(!list.query.updatesPending());
    QCOMPARE(list.shown(), kOriginal);
    QCOMPARE(storedRows(), kOriginal);
}

void CachedUpdatesTest::failedApplyKeepsTheCacheAndTheUserValues_data()
{
    QTest::addColumn<bool>("callerTransaction");
    QTest::newRow("no transaction open: the apply's own is rolled back") << false;
    QTest::newRow("inside the caller's transaction, which the caller rolls back") << true;
}

void CachedUpdatesTest::failedApplyKeepsTheCacheAndTheUserValues()
{
    QFETCH(bool, callerTransaction);
    ItemList list;
    list.query.edit();
    list.query.field(QStringLiteral("VALOR")).setAsFloat(15);  // fine on its own
    list.query.post();
    list.query.next();
    list.query.edit();
    list.query.field(QStringLiteral("VALOR")).setAsFloat(-5);  // refused by the check
    list.query.post();
    const QString edited = QStringLiteral("1:Um:15 2:Dois:-5 3:Três:30");

    karvo::db::Database &database = fixture.database();
    if (callerTransaction)
        database.startTransaction();
    try {
        list.query.applyUpdates();
        QFAIL("the check violation was not reported");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.code(), QStringLiteral("23514"));
    }
    if (callerTransaction)
        database.rollback();
    QVERIFY(!database.inTransaction());
    QVERIFY(list.query.updatesPending());
    QCOMPARE(list.shown(), edited);
    QCOMPARE(storedRows(), kOriginal);  // the first row's change did not stay alone

    // The user corrects the value and saves again.
    list.query.edit();
    list.query.field(QStringLiteral("VALOR")).setAsFloat(5);
    list.query.post();
    list.query.applyUpdates();
    list.query.commitUpdates();
    QCOMPARE(storedRows(), QStringLiteral("1:Um:15 2:Dois:5 3:Três:30"));
}

void CachedUpdatesTest::changeThatReachesNoRowIsAnError()
{
    ItemList list;
    list.query.edit();
    list.query.field(QStringLiteral("NOME")).setAsString(QStringLiteral("Perdido"));
    list.query.post();
    karvo::test::exec(fixture.observer(), QStringLiteral("DELETE FROM t_item WHERE id = 1"));  // another user
    QVERIFY_THROWS_EXCEPTION(DatabaseError, list.query.applyUpdates());
    QVERIFY(list.query.updatesPending());
    QCOMPARE(list.query.field(QStringLiteral("NOME")).asString(), QStringLiteral("Perdido"));
}

void CachedUpdatesTest::missingUpdateStatementIsAnError()
{
    ItemList list;
    list.updates.deleteSql.clear();
    list.query.remove();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, list.query.applyUpdates());
    QCOMPARE(storedRows(), kOriginal);
}

void CachedUpdatesTest::beforePostCanRefuseThePost()
{
    ItemList list;
    QObject::connect(&list.query, &Query::beforePost, [](Query *query) {
        if (query->field(QStringLiteral("VALOR")).asFloat() > query->field(QStringLiteral("VALOR")).oldValue().toDouble() + 100)
            throw DatabaseError(QString(), QStringLiteral("Valor maior que o Saldo disponível!"));
    });
    list.query.edit();
    list.query.field(QStringLiteral("VALOR")).setAsFloat(500);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, list.query.post());
    QCOMPARE(list.query.state(), Query::State::Edit);  // still editing, the typed value kept
    QCOMPARE(list.query.field(QStringLiteral("VALOR")).asFloat(), 500.0);
    QVERIFY(!list.query.updatesPending());
}

void CachedUpdatesTest::beforeInsertCanRefuseTheInsert()
{
    ItemList list;
    QObject::connect(&list.query, &Query::beforeInsert, [](Query *) {
        throw DatabaseError(QString(), QStringLiteral("inclusão recusada"));
    });
    QVERIFY_THROWS_EXCEPTION(DatabaseError, list.query.insert());
    QCOMPARE(list.query.state(), Query::State::Browse);
    QCOMPARE(list.query.recordCountReadingAll(), 3);
}

void CachedUpdatesTest::leavingAnEditedRowPostsIt()
{
    ItemList list;
    QSignalSpy posted(&list.query, &Query::afterPost);
    list.query.edit();
    list.query.field(QStringLiteral("VALOR")).setAsFloat(12);
    list.query.next();
    QCOMPARE(posted.count(), 1);
    QCOMPARE(list.shown(), QStringLiteral("1:Um:12 2:Dois:20 3:Três:30"));

    // A new row left untouched is dropped rather than posted.
    list.query.append();
    list.query.first();
    QCOMPARE(list.query.recordCountReadingAll(), 3);
    QCOMPARE(posted.count(), 1);
}

void CachedUpdatesTest::closeDiscardsAnUnpostedEdit()
{
    ItemList list;
    list.query.edit();
    list.query.field(QStringLiteral("VALOR")).setAsFloat(12);
    list.query.close();
    list.query.open();
    QCOMPARE(list.shown(), kOriginal);
}

void CachedUpdatesTest::inMemoryRowsOnAnEmptyResult()
{
    // The criteria table of the filter dialog: an empty result gives the columns, rows live in memory.
    UpdateSql comments;
    comments.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    comments.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    comments.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    Query criteria(QStringLiteral("Data_Base"));
    criteria.setCachedUpdates(true);
    criteria.setUpdateSql(&comments);
    criteria.setSqlText(QStringLiteral("select rpad(' ',2) conector, rpad(' ',30) campo where 1 = 0"));
    criteria.open();
    QVERIFY(criteria.isEmpty());
    for (const QString &campo : {QStringLiteral("NOME"), QStringLiteral("VALOR")}) {
        criteria.append();
        criteria.field(0).setAsString(QStringLiteral("E"));
        criteria.field(QStringLiteral("CAMPO")).setAsString(campo);
        criteria.post();
    }
    QCOMPARE(criteria.recordCountReadingAll(), 2);
    criteria.first();
    QCOMPARE(criteria.field(QStringLiteral("CAMPO")).asString(), QStringLiteral("NOME"));
    criteria.next();
    QCOMPARE(criteria.field(QStringLiteral("campo")).asString(), QStringLiteral("VALOR"));
}

void CachedUpdatesTest::changedFieldsAsTheCloseCheckSeesThem()
{
    ItemList list;
    list.query.edit();
    QCOMPARE(list.query.field(QStringLiteral("NOME")).oldValue().toString(),
             list.query.field(QStringLiteral("NOME")).newValue().toString());
    list.query.field(QStringLiteral("NOME")).setAsString(QStringLiteral("Outro"));
    QCOMPARE(list.query.field(QStringLiteral("NOME")).oldValue().toString(), QStringLiteral("Um"));
    QCOMPARE(list.query.field(QStringLiteral("NOME")).newValue().toString(), QStringLiteral("Outro"));
    list.query.cancel();
    QCOMPARE(list.query.field(QStringLiteral("NOME")).asString(), QStringLiteral("Um"));
    QVERIFY(!list.query.updatesPending());

    Query pictures(QStringLiteral("Data_Base"));
    pictures.setCachedUpdates(true);
    pictures.setSqlText(QStringLiteral("SELECT id, foto FROM t_item ORDER BY id"));
    pictures.open();
    pictures.edit();
    QVERIFY(!pictures.field(QStringLiteral("FOTO")).blobModified());
    pictures.field(QStringLiteral("FOTO")).setValue(QByteArray("\x03"));
    QVERIFY(pictures.field(QStringLiteral("FOTO")).blobModified());
}

void CachedUpdatesTest::writesAtOnceWithoutCache()
{
    UpdateSql updates = itemUpdates();
    Query query(QStringLiteral("Data_Base"));
    query.setUpdateSql(&updates);
    query.setSqlText(QStringLiteral("SELECT id, nome, valor FROM t_item ORDER BY id"));
    query.open();
    query.edit();
    query.field(QStringLiteral("VALOR")).setAsFloat(-1);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.post());
    QCOMPARE(query.state(), Query::State::Edit);
    QCOMPARE(query.field(QStringLiteral("VALOR")).asFloat(), -1.0);
    query.field(QStringLiteral("VALOR")).setAsFloat(1);
    query.post();
    QVERIFY(!query.updatesPending());
    QCOMPARE(storedRows(), QStringLiteral("1:Um:1 2:Dois:20 3:Três:30"));

    Query readOnly(QStringLiteral("Data_Base"));
    readOnly.setSqlText(QStringLiteral("SELECT id FROM t_item"));
    readOnly.open();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, readOnly.edit());
}

void CachedUpdatesTest::moduleModifyStatementOnTheBudgetSchema()
{
    // The distribution detail's item rewrite, as the window runs it, on a demo item.
    const QVariant item = karvo::test::scalar(fixture.host(), QStringLiteral(
        "SELECT min(id_item_orcamento) FROM karvo_ger.item_orcamento"));
    QVERIFY(item.isValid() && !item.isNull());
    UpdateSql updates;
    updates.modifySql = {
        QStringLiteral("update /*PROG# 5070*/ KARVO_GER.ITEM_ORCAMENTO"), QStringLiteral("set"),
        QStringLiteral("  ID_ITEM_ORCAMENTO = :ID_ITEM_ORCAMENTO,"), QStringLiteral("  ID_ORCAMENTO = :ID_ORCAMENTO,"),
        QStringLiteral("  CODIGO_EMPENHO = :CODIGO_EMPENHO,"), QStringLiteral("  VALOR_EMPENHO = :VALOR_EMPENHO,"),
        QStringLiteral("  ID_ORCAMENTO_DETALHE = :ID_ORCAMENTO_DETALHE"), QStringLiteral("where"),
        QStringLiteral("  ID_ITEM_ORCAMENTO = :OLD_ID_ITEM_ORCAMENTO")};
    Query items(QStringLiteral("Data_Base"));
    items.setCachedUpdates(true);
    items.setUpdateSql(&updates);
    items.setSqlText(QStringLiteral(
        "SELECT ID_ITEM_ORCAMENTO, ID_ORCAMENTO, CODIGO_EMPENHO, VALOR_EMPENHO, ID_ORCAMENTO_DETALHE"
        " FROM KARVO_GER.ITEM_ORCAMENTO WHERE ID_ITEM_ORCAMENTO = :ID"));
    items.setParamNumber(QStringLiteral("ID"), item.toDouble());
    items.open();
    items.edit();
    items.field(QStringLiteral("VALOR_EMPENHO")).setAsFloat(123.45);
    items.post();
    items.applyUpdates();
    items.commitUpdates();
    QCOMPARE(karvo::test::scalar(fixture.observer(), QStringLiteral(
        "SELECT valor_empenho FROM karvo_ger.item_orcamento WHERE id_item_orcamento = %1").arg(item.toString())).toDouble(),
        123.45);
}

// A post check answers: a refused post leaves the row in edit and nothing written, a move off the
// row stays on it, and a grid's edit of another row is refused without a second message.
void CachedUpdatesTest::postCheckRefusesByItsAnswer()
{
    ItemList list;
    int asked = 0;
    bool allow = false;
    list.query.setPostCheck([&] {
        ++asked;
        return allow;
    });
    QSignalSpy posted(&list.query, &Query::afterPost);
    list.query.locate(QStringLiteral("ID"), 2);
    list.query.edit();
    list.query.field(QStringLiteral("VALOR")).setAsFloat(99);
    QVERIFY(!list.query.post());
    QCOMPARE(asked, 1);
    QCOMPARE(list.query.state(), Query::State::Edit);
    QCOMPARE(posted.count(), 0);

    QVERIFY_THROWS_EXCEPTION(karvo::db::PostRefused, list.query.next());
    QCOMPARE(list.query.currentRow(), 1);
    QCOMPARE(list.query.state(), Query::State::Edit);

    karvo::db::DataSetModel model(&list.query);
    karvo::db::GridColumn amount;
    amount.field = QStringLiteral("VALOR");
    amount.editable = true;
    model.setColumns({amount});
    QSignalSpy refusedEdits(&model, &karvo::db::DataSetModel::editRefused);
    QVERIFY(!model.setData(model.index(2, 0), 31, Qt::EditRole));
    QCOMPARE(refusedEdits.count(), 0);
    QCOMPARE(list.query.currentRow(), 1);
    QCOMPARE(asked, 3);

    allow = true;
    QVERIFY(list.query.post());
    QCOMPARE(posted.count(), 1);
    list.query.saveUpdates();
    QCOMPARE(storedRows(), QStringLiteral("1:Um:10 2:Dois:99 3:Três:30"));
}
