// Every Oracle statement of the module runs through the layer on the demo schema, as the demo
// login with the session set up as the host sets it up.
#include "tst_db.h"

#include "db/database.h"
#include "db/database_error.h"
#include "oracle_statements.h"
#include "db/query.h"
#include "test_database.h"

#include <QTest>

using karvo::db::Database;
using karvo::db::DatabaseError;
using karvo::db::Query;

Q_DECLARE_METATYPE(karvo::test::OracleStatement)

namespace {

QString databaseName;
karvo::test::DemoIds ids;
const QString kHost = QStringLiteral("module_host");

void bind(Query &query, const karvo::test::OracleStatement &statement)
{
    for (const auto &[name, value] : statement.binds) {
        if (value.typeId() == QMetaType::Double)
            query.setParamNumber(name, value.toDouble());
        else if (value.typeId() == QMetaType::QString)
            query.setParamText(name, value.toString());
        else
            query.setParamVariant(name, value);
    }
}

}  // namespace

void ModuleStatementsTest::initTestCase()
{
    databaseName = karvo::test::createDatabase(QStringLiteral("dbmodule"));
    QSqlDatabase host = karvo::test::connect(kHost, databaseName, QString::fromLatin1(karvo::test::kDemoLogin));
    ids.item = karvo::test::scalar(host, QStringLiteral("SELECT id_item_orcamento FROM karvo_ger.item_orcamento"
                                                        " WHERE id_orcamento_detalhe = %1 AND codigo_empenho = %2")
                                             .arg(ids.budgetLine, 0, 'f', 0).arg(ids.commitment, 0, 'f', 0)).toDouble();
    QVERIFY(ids.item > 0);
    database_ = new Database(QStringLiteral("Data_Base"), this);
    database_->adopt(&host);
    for (const char *setUp : {"SET ROLE KARVO_USER IDENTIFIED BY SENHA_DE_TESTE",
                              "BEGIN KARVO.SET_NLS_PARAMETERS; END;",
                              "BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;"}) {
        Query query(QStringLiteral("Data_Base"));
        query.setSqlText(QString::fromLatin1(setUp));
        query.execSql();
    }
}

void ModuleStatementsTest::cleanupTestCase()
{
    delete database_;
    QSqlDatabase::database(kHost).close();
    QSqlDatabase::removeDatabase(kHost);
    karvo::test::dropDatabase(databaseName);
}

void ModuleStatementsTest::everyStatementRuns_data()
{
    QTest::addColumn<karvo::test::OracleStatement>("statement");
    for (const auto &statement : karvo::test::oracleStatements(ids))
        QTest::newRow(qPrintable(statement.name)) << statement;
}

void ModuleStatementsTest::everyStatementRuns()
{
    QFETCH(karvo::test::OracleStatement, statement);
    Query query(QStringLiteral("Data_Base"));
    query.setSqlLines(statement.lines);
    bind(query, statement);
    // Writes are undone so that every row sees the demo data as it was.
    if (statement.writes)
        database_->startTransaction();
    try {
        if (statement.returnsRows) {
            query.open();
            QVERIFY(query.fieldCount() > 0);
            for (const QString &name : query.fieldNames())
                QCOMPARE(query.field(name.toLower()).name(), name);
        } else {
            query.execSql();
        }
    } catch (const DatabaseError &error) {
        if (statement.writes)
            database_->rollback();
        QFAIL(error.what());
    }
    if (statement.writes)
        database_->rollback();
}

void ModuleStatementsTest::blockRunsInOneTransaction_data()
{
    QTest::addColumn<bool>("callerTransaction");
    QTest::newRow("a block alone is its own transaction") << false;
    QTest::newRow("inside the caller's transaction") << true;
}

void ModuleStatementsTest::blockRunsInOneTransaction()
{
    // The company set by the first call of the block does not outlive the failing second one.
    QFETCH(bool, callerTransaction);
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); KARVO.PKG_KARVO.SET_EMPRESA(1 / 0); END;"));
    query.setParamNumber(QStringLiteral("empresa"), 7);
    if (callerTransaction)
        database_->startTransaction();
    try {
        query.execSql();
        QFAIL("the division by zero was not reported");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.code(), QStringLiteral("22012"));
    }
    QCOMPARE(database_->inTransaction(), callerTransaction);  // the caller's stays the caller's
    if (callerTransaction)
        database_->rollback();
    query.setSqlText(QStringLiteral("select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual"));
    query.open();
    QCOMPARE(query.field(QStringLiteral("EMPRESA")).asInteger(), 1);

    query.setSqlText(QStringLiteral("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); KARVO.PKG_KARVO.SET_EMPRESA(:empresa + 1); END;"));
    query.execSql();
    query.setSqlText(QStringLiteral("select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual"));
    query.open();
    QCOMPARE(query.field(QStringLiteral("EMPRESA")).asInteger(), 8);
    query.setSqlText(QStringLiteral("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;"));
    query.execSql();
}
