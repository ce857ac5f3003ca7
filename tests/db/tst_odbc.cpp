// The layer through QODBC and the PostgreSQL ODBC driver: it does not depend on the QPSQL driver
// to bind, read, report errors and apply cached updates. (Every module statement runs through
// both drivers in tst_module_statements.cpp.)
#include "db/tst_db.h"

#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"
#include "db/update_sql.h"
#include "db/connections.h"
#include "support/test_database.h"

#include <QSqlError>
#include <QTest>

using karvo::db::Database;
using karvo::db::DatabaseError;
using karvo::db::Query;

namespace {

const QString kOdbc = QStringLiteral("odbc_host");
const QString kAdmin = QStringLiteral("odbc_admin");

}  // namespace

void OdbcTest::initTestCase()
{
    const QString driver = karvo::test::odbcDriver();
    QVERIFY2(!driver.isEmpty(), "the PostgreSQL ODBC driver (odbc-postgresql) is not installed");
    databaseName_ = karvo::test::createDatabase(QStringLiteral("dbodbc"));
    QSqlDatabase admin = karvo::test::connect(kAdmin, databaseName_);
    karvo::test::exec(admin, QStringLiteral(
        "CREATE TABLE t_item (id numeric PRIMARY KEY, nome text, valor numeric NOT NULL CHECK (valor >= 0),"
        " momento timestamp(0))"));
    karvo::test::exec(admin, QStringLiteral("GRANT ALL ON t_item TO karvo_user"));

    QSqlDatabase odbc = karvo::test::connectOdbc(kOdbc, driver, databaseName_);
    QVERIFY2(odbc.isOpen(), qPrintable(odbc.lastError().text()));

    database_ = new Database(QStringLiteral("Data_Base"), this);
    database_->setDialect(karvo::db::Dialect::PostgreSQL);
    database_->adopt(&odbc);
    karvo::test::setUpSession(QStringLiteral("Data_Base"));
}

void OdbcTest::init()
{
    QSqlDatabase admin = QSqlDatabase::database(kAdmin);
    karvo::test::exec(admin, QStringLiteral("TRUNCATE t_item"));
    karvo::test::exec(admin, QStringLiteral(
        "INSERT INTO t_item VALUES (1, 'Um', 10, '2024-03-01 06:00:00'), (2, 'Dois', 20, NULL), (3, 'Três', 30, NULL)"));
}

void OdbcTest::cleanupTestCase()
{
    delete database_;
    for (const QString &name : {kOdbc, kAdmin}) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    karvo::test::dropDatabase(databaseName_);
}

void OdbcTest::bindsFieldsAndNumbers_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number bind, lower-case column reported upper")
        << "SELECT nome FROM t_item WHERE id = :ID" << QVariant(2.0) << "Dois";
    QTest::newRow("text against a numeric key") << "SELECT nome FROM t_item WHERE id = :1" << QVariant(QStringLiteral("3")) << "Três";
    QTest::newRow("quote and statement text inside a value are only data")
        << "SELECT :TEXTO AS nome FROM dual" << QVariant(QStringLiteral("x'; DROP TABLE t_item; --")) << "x'; DROP TABLE t_item; --";
    QTest::newRow("comment with a bind-like word and a literal with a question mark")
        << "SELECT /* :X is not a bind */ nome || '?' AS nome -- nor :Y?\nFROM t_item WHERE id = :ID"
        << QVariant(1.0) << "Um?";
}

void OdbcTest::bindsFieldsAndNumbers()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(sql);
    query.setParamVariant(query.paramNames().value(0), value);
    query.open();
    QCOMPARE(query.recordCountReadingAll(), 1);
    QCOMPARE(query.field(QStringLiteral("Nome")).asString(), expected);
    QCOMPARE(karvo::test::scalar(QSqlDatabase::database(kAdmin), QStringLiteral("SELECT count(*) FROM t_item")).toInt(), 3);

    query.setSqlText(QStringLiteral("SELECT valor, momento FROM t_item ORDER BY id"));
    query.open();
    QCOMPARE(query.field(QStringLiteral("VALOR")).asVariant().metaType(), QMetaType::fromType<karvo::Money>());
    QCOMPARE(query.field(QStringLiteral("MOMENTO")).asDateTime(), 45352.25);
    query.last();
    QCOMPARE(query.field(QStringLiteral("VALOR")).asFloat(), 30.0);
    QCOMPARE(query.recordCountReadingAll(), 3);
}

void OdbcTest::serverErrorCarriesCode()
{
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("UPDATE t_item SET valor = -1 WHERE id = :ID"));
    query.setParamNumber(QStringLiteral("ID"), 1);
    try {
        query.execSql();
        QFAIL("no error");
    } catch (const DatabaseError &error) {
        QVERIFY2(!error.code().isEmpty(), error.what());
        QVERIFY2(error.message().contains(QStringLiteral("t_item")), error.what());
    }
    query.setSqlText(QStringLiteral("SELECT count(*) AS n FROM t_item"));
    query.open();
    QCOMPARE(query.field(QStringLiteral("N")).asInteger(), 3);
}

void OdbcTest::cachedUpdatesApplyAndFailSafely()
{
    karvo::db::UpdateSql updates;
    updates.modifySql = {QStringLiteral("update t_item set id = :ID, valor = :VALOR where id = :OLD_ID")};
    Query query(QStringLiteral("Data_Base"));
    query.setCachedUpdates(true);
    query.setUpdateSql(&updates);
    query.setSqlText(QStringLiteral("SELECT id, valor FROM t_item ORDER BY id"));
    query.open();
    query.edit();
    query.field(QStringLiteral("ID")).setAsFloat(10);
    query.post();
    query.next();
    query.edit();
    query.field(QStringLiteral("VALOR")).setAsFloat(-2);
    query.post();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.applyUpdates());
    QVERIFY(query.updatesPending());
    QCOMPARE(query.field(QStringLiteral("VALOR")).asFloat(), -2.0);
    const auto stored = [] {
        return karvo::test::scalar(QSqlDatabase::database(kAdmin),
                                   QStringLiteral("SELECT string_agg(id || ':' || valor, ' ' ORDER BY id) FROM t_item")).toString();
    };
    QCOMPARE(stored(), QStringLiteral("1:10 2:20 3:30"));

    query.edit();
    query.field(QStringLiteral("VALOR")).setAsFloat(2);
    query.post();
    query.applyUpdates();
    query.commitUpdates();
    QCOMPARE(stored(), QStringLiteral("2:2 3:30 10:10"));
}

void OdbcTest::transactions()
{
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("UPDATE t_item SET nome = 'Alterado' WHERE id = 1"));
    const auto stored = [] {
        return karvo::test::scalar(QSqlDatabase::database(kAdmin), QStringLiteral("SELECT nome FROM t_item WHERE id = 1")).toString();
    };
    database_->startTransaction();
    query.execSql();
    QCOMPARE(stored(), QStringLiteral("Um"));
    database_->rollback();
    QCOMPARE(stored(), QStringLiteral("Um"));
    query.execSql();  // outside a transaction it commits on its own
    QCOMPARE(stored(), QStringLiteral("Alterado"));
}
