// Statements and connections of the data layer against the real cluster.
#include "db/tst_db.h"

#include "db/database.h"
#include "db/database_error.h"
#include "db/layer_fixture.h"
#include "db/query.h"
#include "db/statement_observer.h"
#include "db/transaction.h"
#include "support/test_database.h"

#include <QLibrary>
#include <QLocale>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

using karvo::db::Database;
using karvo::db::DatabaseError;
using karvo::db::Query;
using karvo::db::Transaction;

namespace {

karvo::test::LayerFixture fixture;

QString codeOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const DatabaseError &error) {
        return error.code().isEmpty() ? QStringLiteral("(layer) ") + error.message() : error.code();
    }
    return QStringLiteral("(no error)");
}

}  // namespace

void QueryTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    fixture.setUp(QStringLiteral("dbquery"));
}

void QueryTest::init() { fixture.reset(); }

void QueryTest::cleanupTestCase() { fixture.tearDown(); }

// --- connection registry and parameters ----------------------------------------------------------

void QueryTest::connectionFoundByNameInAnyCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("as the data module spells it") << "Data_Base";
    QTest::newRow("as some routines spell it") << "data_base";
    QTest::newRow("upper case") << "DATA_BASE";
}

void QueryTest::connectionFoundByNameInAnyCase()
{
    QFETCH(QString, name);
    QCOMPARE(Database::find(name), &fixture.database());
    Query query(name);
    query.setSqlText(QStringLiteral("SELECT 1 AS um"));
    query.open();
    QCOMPARE(query.field(QStringLiteral("UM")).asInteger(), 1);
}

void QueryTest::unknownConnectionIsAnError()
{
    QVERIFY(!Database::find(QStringLiteral("Outra_Base")));
    Query query(QStringLiteral("Outra_Base"));
    query.setSqlText(QStringLiteral("SELECT 1"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.open());
}

void QueryTest::parameterListReadsOneValueInAnyCase()
{
    Database &database = fixture.database();
    database.setParams({QStringLiteral("SERVER NAME=demo"), QStringLiteral("DEFAULT COMPANY=7"),
                        QStringLiteral("LANGUAGE=")});
    QCOMPARE(database.param(QStringLiteral("default company")), QStringLiteral("7"));
    QCOMPARE(database.param(QStringLiteral("LANGUAGE")), QString());
    QCOMPARE(database.param(QStringLiteral("USER NAME")), QString());
    database.setParams({QStringLiteral("USER NAME=karvo_demo")});
    QCOMPARE(database.param(QStringLiteral("DEFAULT COMPANY")), QString());  // the whole text was replaced
    QCOMPARE(database.param(QStringLiteral("user name")), QStringLiteral("karvo_demo"));
}

// --- adopting the host's session ------------------------------------------------------------------

void QueryTest::adoptRefusesNullOrClosedHandle()
{
    Database other(QStringLiteral("Outra_Base"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, other.adopt(nullptr));
    QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("never_opened"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, other.adopt(&closed));
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("never_opened"));
    QVERIFY(!other.isConnected());
}

void QueryTest::adoptSharesTheHostSession()
{
    QSqlDatabase host = fixture.host();
    karvo::test::exec(host, QStringLiteral("SELECT set_config('karvo.empresa', '7', false)"));
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT current_setting('karvo.empresa', true) AS empresa, pg_backend_pid() AS pid"));
    query.open();
    QCOMPARE(query.field(QStringLiteral("EMPRESA")).asString(), QStringLiteral("7"));
    QCOMPARE(query.field(QStringLiteral("PID")).asInteger(),
             karvo::test::scalar(host, QStringLiteral("SELECT pg_backend_pid()")).toLongLong());
}

void QueryTest::releaseAndCloseNeverEndTheHostSession()
{
    QSqlDatabase host = fixture.host();
    Database &database = fixture.database();
    Query list(QStringLiteral("Data_Base"));
    list.setSqlText(QStringLiteral("SELECT id FROM t_item"));
    list.open();

    database.close();
    QVERIFY(!list.isOpen());  // closing the connection closes its statements
    QVERIFY(!database.isConnected());
    QVERIFY(host.isOpen());
    QCOMPARE(karvo::test::scalar(host, QStringLiteral("SELECT count(*) FROM t_item")).toInt(), 3);

    database.adopt(&host);
    database.release();
    QVERIFY(host.isOpen());
    QCOMPARE(karvo::test::scalar(host, QStringLiteral("SELECT 1")).toInt(), 1);
}

void QueryTest::ownConnectionRunsAfterConnectOnce()
{
    Database own(QStringLiteral("Propria_Base"));
    karvo::db::ConnectionOptions options;
    options.host = karvo::test::pgHost();
    options.databaseName = fixture.databaseName();
    options.userName = QString::fromLatin1(karvo::test::kDemoLogin);
    own.setConnectionOptions(options);
    int connects = 0;
    QObject::connect(&own, &Database::afterConnect, [&connects](Database *database) {
        ++connects;
        Query setUp(database->name());
        setUp.setSqlText(QStringLiteral("SELECT set_config('karvo.empresa', '7', false)"));
        setUp.execSql();
    });

    // A statement on a closed connection opens it first, set-up included.
    Query query(QStringLiteral("propria_base"));
    query.setSqlText(QStringLiteral("SELECT current_setting('karvo.empresa', true) AS empresa, session_user AS login"));
    query.open();
    QCOMPARE(connects, 1);
    QCOMPARE(query.field(QStringLiteral("EMPRESA")).asString(), QStringLiteral("7"));
    QCOMPARE(query.field(QStringLiteral("LOGIN")).asString(), QStringLiteral("karvo_demo"));
    query.open();
    QCOMPARE(connects, 1);

    // Adopting is not connecting: the host has set its session up.
    own.close();
    QSqlDatabase host = fixture.host();
    own.adopt(&host);
    QCOMPARE(connects, 1);
}

void QueryTest::afterConnectFailureReachesTheStatement()
{
    Database own(QStringLiteral("Propria_Base"));
    karvo::db::ConnectionOptions options;
    options.host = karvo::test::pgHost();
    options.databaseName = fixture.databaseName();
    options.userName = QString::fromLatin1(karvo::test::kDemoLogin);
    own.setConnectionOptions(options);
    QObject::connect(&own, &Database::afterConnect, [](Database *database) {
        Query setUp(database->name());
        setUp.setSqlText(QStringLiteral("SELECT no_such_function()"));
        setUp.execSql();
    });
    Query query(QStringLiteral("Propria_Base"));
    query.setSqlText(QStringLiteral("SELECT 1 AS um"));
    QCOMPARE(codeOf([&] { query.open(); }), QStringLiteral("42883"));
    QVERIFY(own.isConnected());  // the connection stays open
}

void QueryTest::ownConnectionFailureIsReported()
{
    Database own(QStringLiteral("Propria_Base"));
    karvo::db::ConnectionOptions options;
    options.host = karvo::test::pgHost();
    options.databaseName = QStringLiteral("karvo_no_such_database");
    own.setConnectionOptions(options);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, own.open());
    QVERIFY(!own.isConnected());
    QVERIFY(!QSqlDatabase::connectionNames().join(',').contains(QStringLiteral("Propria_Base")));
}

// --- fields -----------------------------------------------------------------------------------------

void QueryTest::fieldsByNameInAnyCase_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("value");
    QTest::newRow("unquoted alias arrives lower-case, reported upper") << "nome" << "NOME" << "Um";
    QTest::newRow("asked upper") << "NOME" << "NOME" << "Um";
    QTest::newRow("asked mixed") << "Nome" << "NOME" << "Um";
    QTest::newRow("quoted mixed-case alias stays as written") << "DATA" << "Data" << "01/03/2024 06:00:00";
    QTest::newRow("accented alias") << "descrição" << "Descrição" << "Um";
}

void QueryTest::fieldsByNameInAnyCase()
{
    QFETCH(QString, asked);
    QFETCH(QString, reported);
    QFETCH(QString, value);
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT nome, momento AS \"Data\", nome AS \"Descrição\" FROM t_item WHERE id = 1"));
    query.open();
    QCOMPARE(query.field(asked).name(), reported);
    QCOMPARE(query.field(asked).asString(), value);
    QVERIFY(query.fieldNames().contains(reported));
}

void QueryTest::missingFieldIsAnError()
{
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT id, nome FROM t_item"));
    query.open();
    QVERIFY(!query.hasField(QStringLiteral("VALOR")));
    QCOMPARE(query.fieldIndex(QStringLiteral("VALOR")), -1);
    try {
        query.field(QStringLiteral("VALOR"));
        QFAIL("a field the result lacks was found");
    } catch (const DatabaseError &error) {
        QVERIFY(error.message().contains(QStringLiteral("VALOR")));
    }
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.field(2));
}

void QueryTest::valuesByKind()
{
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral(
        "SELECT id, nome, valor, momento, foto, 1234.5::numeric AS quantia, NULL::numeric AS nada,"
        " 479999999999999.52::numeric(17,2) AS soma, 1 / 3::numeric AS razao FROM t_item ORDER BY id"));
    query.open();
    // Numbers of at most two decimals are amounts, exact to the cent; others doubles.
    QCOMPARE(query.field(QStringLiteral("VALOR")).asVariant().metaType(), QMetaType::fromType<karvo::Money>());
    QCOMPARE(query.field(QStringLiteral("SOMA")).asMoney().toText(), QStringLiteral("479999999999999.52"));
    QCOMPARE(query.field(QStringLiteral("SOMA")).asString(), QStringLiteral("479999999999999,52"));  // pt_BR
    query.field(QStringLiteral("SOMA")).setDisplayFormat(QStringLiteral("##,###,#0.00"));
    QCOMPARE(query.field(QStringLiteral("SOMA")).displayText(), QStringLiteral("479.999.999.999.999,52"));
    QCOMPARE(query.field(QStringLiteral("RAZAO")).asVariant().typeId(), int(QMetaType::Double));
    QCOMPARE(query.field(QStringLiteral("RAZAO")).asFloat(), 1.0 / 3);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.field(QStringLiteral("RAZAO")).asMoney());
    QCOMPARE(query.field(QStringLiteral("QUANTIA")).asFloat(), 1234.5);
    QCOMPARE(query.field(QStringLiteral("QUANTIA")).asString(), QStringLiteral("1234,5"));  // pt_BR
    QCOMPARE(query.field(QStringLiteral("QUANTIA")).asInteger(), 1235);
    // 2024-03-01 is day 45352 counted from 1899-12-30; 06:00 is a quarter of a day.
    QCOMPARE(query.field(QStringLiteral("MOMENTO")).asDateTime(), 45352.25);
    QVERIFY(query.field(QStringLiteral("NADA")).isNull());
    QCOMPARE(query.field(QStringLiteral("NADA")).asFloat(), 0.0);
    QCOMPARE(query.field(QStringLiteral("NADA")).asString(), QString());
    QVERIFY(!query.field(QStringLiteral("NADA")).asVariant().isValid());
    QVERIFY(query.field(QStringLiteral("FOTO")).isBlob());
    query.last();
    QCOMPARE(query.field(QStringLiteral("FOTO")).asVariant().toByteArray(), QByteArray("\x01\x02"));
}

// --- numbers as text --------------------------------------------------------------------------------------

void QueryTest::numbersBecomeTextInTheUserLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("text");
    QTest::newRow("a round hundred thousand") << "pt_BR" << "100000::numeric" << "100000";
    QTest::newRow("the decimal comma") << "pt_BR" << "1234.5::numeric" << "1234,5";
    QTest::newRow("the decimal point") << "en_US" << "1234.5::numeric" << "1234.5";
    QTest::newRow("Spanish comma") << "es_ES" << "-2.25::numeric" << "-2,25";
    QTest::newRow("twenty digits, no exponent") << "pt_BR" << "1e20::numeric" << "100000000000000000000";
    QTest::newRow("a millionth, no exponent") << "pt_BR" << "0.000001::numeric" << "0,000001";
    QTest::newRow("a tenth stays a tenth") << "pt_BR" << "0.1::numeric" << "0,1";
    QTest::newRow("cents kept") << "pt_BR" << "99999999.99::numeric" << "99999999,99";
    QTest::newRow("a big integer column") << "pt_BR" << "123456789012::bigint" << "123456789012";
    QTest::newRow("a negative integer") << "pt_BR" << "(-42)::integer" << "-42";
    QTest::newRow("a NUMBER with a zero decimal") << "pt_BR" << "2469.0" << "2469";
    QTest::newRow("whole days between two dates")
        << "pt_BR" << "TO_DATE('17/03/2026', 'DD/MM/YYYY') - TO_DATE('15/03/2026', 'DD/MM/YYYY')" << "2";
    QTest::newRow("integers divided") << "pt_BR" << "7 / 2" << "3,5";
    QTest::newRow("an exact quotient") << "pt_BR" << "4 / 2" << "2";
}

void QueryTest::numbersBecomeTextInTheUserLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, expression);
    QFETCH(QString, text);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT %1 AS numero").arg(expression));
    query.open();
    const QString asString = query.field(0).asString();
    const QString shown = query.field(0).displayText();  // no display format: the same text
    QLocale::setDefault(before);
    QCOMPARE(asString, text);
    QCOMPARE(shown, text);
}

void QueryTest::typedNumbersAreReadInTheUserLocaleOnly_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");  // null: refused, the row keeps its value
    const QVariant refused;
    QTest::newRow("pt_BR thousands") << "pt_BR" << "1.234" << QVariant(1234.0);
    QTest::newRow("pt_BR decimal comma") << "pt_BR" << "1,5" << QVariant(1.5);
    QTest::newRow("pt_BR both") << "pt_BR" << "1.234,56" << QVariant(1234.56);
    QTest::newRow("pt_BR plain digits") << "pt_BR" << "100000" << QVariant(100000.0);
    QTest::newRow("pt_BR spaces around") << "pt_BR" << "  7,25 " << QVariant(7.25);
    // A lone point without the comma and not before a group of three is a keypad's point.
    QTest::newRow("pt_BR a lone point before one digit") << "pt_BR" << "1.5" << QVariant(1.5);
    QTest::newRow("pt_BR a lone point before two digits") << "pt_BR" << "12.34" << QVariant(12.34);
    QTest::newRow("pt_BR a lone point before four digits") << "pt_BR" << "1.2345" << QVariant(1.2345);
    QTest::newRow("pt_BR a group of four among groups") << "pt_BR" << "1.2345.678" << refused;
    QTest::newRow("pt_BR a point beside the comma is a group") << "pt_BR" << "12.34,5" << refused;
    QTest::newRow("pt_BR a C number with both marks") << "pt_BR" << "1,234.5" << refused;
    QTest::newRow("en_US thousands") << "en_US" << "1,234.5" << QVariant(1234.5);
    QTest::newRow("en_US decimal point") << "en_US" << "1.5" << QVariant(1.5);
    QTest::newRow("en_US a comma where a point belongs") << "en_US" << "1,5" << refused;
    QTest::newRow("letters") << "pt_BR" << "doze" << refused;
    QTest::newRow("digits then letters") << "pt_BR" << "12abc" << refused;
    QTest::newRow("two commas") << "pt_BR" << "1,2,3" << refused;
    QTest::newRow("infinity") << "pt_BR" << "inf" << refused;
}

void QueryTest::typedNumbersAreReadInTheUserLocaleOnly()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    Query query(QStringLiteral("Data_Base"));
    query.setCachedUpdates(true);
    query.setSqlText(QStringLiteral("SELECT id, valor FROM t_item WHERE id = 2"));
    query.open();
    query.edit();
    QString message;
    try {
        query.field(QStringLiteral("VALOR")).setAsString(typed);
        query.post();
    } catch (const DatabaseError &error) {
        message = error.message();
        query.cancel();
    }
    QLocale::setDefault(before);
    const double kept = query.field(QStringLiteral("VALOR")).asFloat();
    if (stored.isNull()) {
        QVERIFY2(message.contains(QLatin1Char('"') + typed + QLatin1Char('"')), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("VALOR"), Qt::CaseInsensitive), qPrintable(message));
        QCOMPARE(kept, 20.0);
    } else {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QCOMPARE(kept, stored.toDouble());
    }
}

void QueryTest::serverDateTimeKeepsItsWallClock()
{
    // SYSDATE arrives as a timestamp without zone: the day count is the server's wall clock,
    // whatever zone the client runs in.
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral(
        "SELECT to_char(now() AT TIME ZONE 'America/Sao_Paulo', 'YYYY-MM-DD HH24:MI:SS') AS texto,"
        " date_trunc('second', now() AT TIME ZONE 'America/Sao_Paulo')::timestamp(0) AS agora"));
    query.open();
    const QDateTime wall = QDateTime::fromString(query.field(QStringLiteral("TEXTO")).asString(), Qt::ISODate);
    QCOMPARE(karvo::db::fromDayCount(query.field(QStringLiteral("AGORA")).asDateTime()), wall);
}

void QueryTest::displayFormats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("shown");
    const QString amount = QStringLiteral("##,###,#0.00");
    QTest::newRow("amount grouped with the user's separators") << 1234.56 << amount << "1.234,56";
    QTest::newRow("millions") << 1234567.891 << amount << "1.234.567,89";
    QTest::newRow("at least one integer digit") << 0.5 << amount << "0,50";
    QTest::newRow("zero keeps its decimals") << 0.0 << amount << "0,00";
    QTest::newRow("negative amount") << -1234.5 << amount << "-1.234,50";
    QTest::newRow("rounds the decimal it stands for") << 1.005 << amount << "1,01";
    QTest::newRow("tiny negative rounds to zero without sign") << -0.001 << amount << "0,00";
    QTest::newRow("seven-digit code") << 42.0 << "0000000" << "0000042";
    QTest::newRow("report amount, positive") << 1234.5 << "#,0.00;(#,0.00)" << "1.234,50";
    QTest::newRow("report amount, negative in parentheses") << -1234.5 << "#,0.00;(#,0.00)" << "(1.234,50)";
    QTest::newRow("no mask: plain number, no grouping") << 1234.5 << "" << "1234,5";
}

void QueryTest::displayFormats()
{
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, shown);
    QCOMPARE(karvo::db::formatNumber(value, mask, QLocale()), shown);

    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT :VALOR::numeric AS valor"));
    query.setParamNumber(QStringLiteral("VALOR"), value);
    query.open();
    query.field(QStringLiteral("valor")).setDisplayFormat(mask);
    QCOMPARE(query.field(QStringLiteral("VALOR")).displayText(), shown);
}

// --- binds --------------------------------------------------------------------------------------------

void QueryTest::bindsByNameAsTextNumberOrVariant_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number against a numeric key") << "SELECT nome FROM t_item WHERE id = :ID" << "number" << QVariant(2.0) << "Dois";
    QTest::newRow("text against a numeric key, as Oracle converts")
        << "SELECT nome FROM t_item WHERE id = :1" << "text" << QVariant(QStringLiteral("3")) << "Três";
    QTest::newRow("variant holding text") << "SELECT id FROM t_item WHERE nome = :nome" << "variant"
                                          << QVariant(QStringLiteral("Um")) << "1";
    QTest::newRow("bind used twice") << "SELECT nome FROM t_item WHERE id = :ID OR id = :ID + 10" << "number"
                                     << QVariant(1.0) << "Um";
    QTest::newRow("quote and statement text inside a value are only data")
        << "SELECT :TEXTO AS nome" << "text" << QVariant(QStringLiteral("x'; DROP TABLE t_item; --")) << "x'; DROP TABLE t_item; --";
    QTest::newRow("backslash kept") << "SELECT :TEXTO AS nome" << "text" << QVariant(QStringLiteral("C:\\App\\")) << "C:\\App\\";
    QTest::newRow("colon and question mark in a value")
        << "SELECT :TEXTO AS nome" << "text" << QVariant(QStringLiteral(":X ? $1")) << ":X ? $1";
    QTest::newRow("comment with a bind-like word and a literal with a question mark")
        << "SELECT /* :X is not a bind */ nome || '?' AS nome -- nor :Y?\nFROM t_item WHERE id = :ID"
        << "number" << QVariant(1.0) << "Um?";
}

void QueryTest::bindsByNameAsTextNumberOrVariant()
{
    QFETCH(QString, sql);
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(sql);
    const QString name = query.paramNames().value(0);
    if (kind == QLatin1String("number"))
        query.setParamNumber(name, value.toDouble());
    else if (kind == QLatin1String("text"))
        query.setParamText(name, value.toString());
    else
        query.setParamVariant(name, value);
    query.open();
    QCOMPARE(query.recordCountReadingAll(), 1);
    QCOMPARE(query.field(0).asString(), expected);
    QCOMPARE(karvo::test::scalar(fixture.host(), QStringLiteral("SELECT count(*) FROM t_item")).toInt(), 3);
}

void QueryTest::bindsKeptAcrossARewriteOfTheText()
{
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT nome FROM t_item WHERE id = :ID_ITEM"));
    query.setParamNumber(QStringLiteral(":id_item"), 2);
    query.open();
    QCOMPARE(query.field(QStringLiteral("NOME")).asString(), QStringLiteral("Dois"));

    // A sort or a filter rewrites the lines; the bound value stays.
    query.setSqlLines({QStringLiteral("SELECT nome FROM t_item"), QStringLiteral("WHERE id = :ID_ITEM"),
                       QStringLiteral("ORDER BY nome")});
    QVERIFY(!query.isOpen());
    query.open();
    QCOMPARE(query.field(QStringLiteral("NOME")).asString(), QStringLiteral("Dois"));
    QCOMPARE(query.paramValue(QStringLiteral("ID_ITEM")).toDouble(), 2.0);
}

void QueryTest::unboundParameterIsAnError()
{
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT nome FROM t_item WHERE id = :NUNCA"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.open());
}

void QueryTest::emptyTextBindIsNullAsInOracle()
{
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT count(*) AS n FROM t_item WHERE id = :1"));
    query.setParamText(QStringLiteral("1"), QString());
    query.open();
    QCOMPARE(query.field(QStringLiteral("N")).asInteger(), 0);
}

// --- errors ---------------------------------------------------------------------------------------------

void QueryTest::serverErrorCarriesCodeAndText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing table") << "SELECT * FROM t_nada" << "42P01" << "t_nada";
    QTest::newRow("missing column") << "SELECT nada FROM t_item" << "42703" << "nada";
    QTest::newRow("check violation") << "UPDATE t_item SET valor = -1 WHERE id = 1" << "23514" << "t_item";
    QTest::newRow("unique violation") << "INSERT INTO t_item (id, valor) VALUES (1, 0)" << "23505" << "t_item";
}

void QueryTest::serverErrorCarriesCodeAndText()
{
    QFETCH(QString, sql);
    QFETCH(QString, code);
    QFETCH(QString, text);
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(sql);
    try {
        query.execSql();
        QFAIL("no error");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.code(), code);
        QVERIFY2(error.message().contains(text), qPrintable(error.message()));
        QVERIFY(QString::fromUtf8(error.what()).contains(code));
    }
    // Nothing of the failed statement stays behind: the session goes on.
    query.setSqlText(QStringLiteral("SELECT count(*) AS n FROM t_item"));
    query.open();
    QCOMPARE(query.field(QStringLiteral("N")).asInteger(), 3);
}

// A construct the bridge cannot give Oracle's meaning: the layer names it, and sends nothing of
// the text, not even the statements of its block before it.
void QueryTest::refusedConstructIsNeverSent()
{
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("BEGIN UPDATE t_item SET nome = 'Mudou' WHERE id = 1; "
                                    "SELECT id FROM t_item WHERE id = 2 FOR UPDATE WAIT 5; END;"));
    try {
        query.execSql();
        QFAIL("no error");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.code(), QString());
        QVERIFY2(error.message().contains(QLatin1String("FOR UPDATE WAIT n")), qPrintable(error.message()));
    }
    query.setSqlText(QStringLiteral("SELECT nome FROM t_item WHERE id = 1"));
    query.open();
    QCOMPARE(query.field(QStringLiteral("NOME")).asString(), QStringLiteral("Um"));
}

// --- cursor -----------------------------------------------------------------------------------------------

void QueryTest::cursorWalksTheRows()
{
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT id, nome FROM t_item ORDER BY id"));
    query.open();
    QCOMPARE(query.recordCountReadingAll(), 3);
    QVERIFY(query.bof());
    QStringList names;
    while (!query.eof()) {
        names << query.field(QStringLiteral("NOME")).asString();
        query.next();
    }
    QCOMPARE(names, (QStringList{QStringLiteral("Um"), QStringLiteral("Dois"), QStringLiteral("Três")}));
    QCOMPARE(query.recNo(), 3);  // the end flag leaves the cursor on the last row
    query.first();
    QCOMPARE(query.recNo(), 1);
    QVERIFY(query.locate(QStringLiteral("id"), 3.0));
    QCOMPARE(query.field(QStringLiteral("NOME")).asString(), QStringLiteral("Três"));
    QVERIFY(!query.locate(QStringLiteral("ID"), 99));
    QCOMPARE(query.currentRow(), 2);  // a failed locate does not move
}

void QueryTest::emptyResult()
{
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT id FROM t_item WHERE 1 = 0"));
    query.open();
    QVERIFY(query.isEmpty());
    QVERIFY(query.eof());
    QCOMPARE(query.recNo(), 0);
    QVERIFY(query.field(QStringLiteral("ID")).isNull());
}

void QueryTest::listSurvivesLookupsWhileOpen()
{
    // Windows run lookups while their list is open: the list must keep its rows.
    Query list(QStringLiteral("Data_Base"));
    list.setSqlText(QStringLiteral("SELECT id FROM t_item ORDER BY id"));
    list.open();
    list.next();
    Query lookup(QStringLiteral("Data_Base"));
    lookup.setSqlText(QStringLiteral("SELECT count(*) AS n FROM t_item"));
    lookup.open();
    lookup.setSqlText(QStringLiteral("UPDATE t_item SET nome = 'x' WHERE id = 99"));
    lookup.execSql();
    QCOMPARE(list.field(QStringLiteral("ID")).asInteger(), 2);
    list.next();
    QCOMPARE(list.field(QStringLiteral("ID")).asInteger(), 3);
    list.first();
    QCOMPARE(list.field(QStringLiteral("ID")).asInteger(), 1);
}

void QueryTest::openEmitsAfterOpenAndCloseAfterClose()
{
    Query query(QStringLiteral("Data_Base"));
    QSignalSpy opened(&query, &Query::afterOpen);
    QSignalSpy closed(&query, &Query::afterClose);
    query.setSqlText(QStringLiteral("SELECT id FROM t_item"));
    query.open();
    QCOMPARE(opened.count(), 1);
    query.setSqlText(QStringLiteral("SELECT nome FROM t_item"));  // a new text closes it
    QCOMPARE(closed.count(), 1);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.field(QStringLiteral("NOME")));
}

// --- transactions -------------------------------------------------------------------------------------------

void QueryTest::statementsCommitOnTheirOwnOutsideATransaction()
{
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("UPDATE t_item SET nome = :NOME WHERE id = 1"));
    query.setParamText(QStringLiteral("NOME"), QStringLiteral("Alterado"));
    query.execSql();
    QCOMPARE(query.rowsAffected(), 1);
    QCOMPARE(karvo::test::scalar(fixture.observer(), QStringLiteral("SELECT nome FROM t_item WHERE id = 1")).toString(),
             QStringLiteral("Alterado"));
}

void QueryTest::explicitTransaction_data()
{
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QString>("seen");
    QTest::newRow("commit makes it visible") << true << "Alterado";
    QTest::newRow("roll back undoes it") << false << "Um";
}

void QueryTest::explicitTransaction()
{
    QFETCH(bool, commit);
    QFETCH(QString, seen);
    Database &database = fixture.database();
    database.startTransaction();
    QVERIFY(database.inTransaction());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, database.startTransaction());
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("UPDATE t_item SET nome = 'Alterado' WHERE id = 1"));
    query.execSql();
    QCOMPARE(karvo::test::scalar(fixture.observer(), QStringLiteral("SELECT nome FROM t_item WHERE id = 1")).toString(),
             QStringLiteral("Um"));
    if (commit)
        database.commit();
    else
        database.rollback();
    QVERIFY(!database.inTransaction());
    QCOMPARE(karvo::test::scalar(fixture.observer(), QStringLiteral("SELECT nome FROM t_item WHERE id = 1")).toString(), seen);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, database.commit());
}

void QueryTest::transactionGuard_data()
{
    QTest::addColumn<bool>("outerOpen");
    QTest::addColumn<Transaction::IfOpen>("ifOpen");
    QTest::addColumn<bool>("commit");
    QTest::addColumn<bool>("openAfterGuard");
    QTest::addColumn<QString>("seenAfterGuard");
    QTest::addColumn<QString>("seenAfterOuterRollback");
    const auto join = Transaction::IfOpen::Join;
    const auto takeOver = Transaction::IfOpen::TakeOver;
    QTest::newRow("own, committed") << false << join << true << false << "Alterado" << "Alterado";
    QTest::newRow("own, left without commit rolls back") << false << join << false << false << "Um" << "Um";
    // A joined guard leaves the outcome to the transaction's owner, even when it commits.
    QTest::newRow("joined, committed") << true << join << true << true << "Um" << "Um";
    QTest::newRow("joined, left without commit") << true << join << false << true << "Um" << "Um";
    // A guard that takes an open transaction over ends it, as if it had begun it (the detail
    // grid's save commits what was open before it).
    QTest::newRow("taken over, committed with the work") << true << takeOver << true << false << "Alterado"
                                                         << "Alterado";
    QTest::newRow("taken over, left without commit rolls back") << true << takeOver << false << false << "Um"
                                                                << "Um";
    QTest::newRow("nothing open to take over, committed") << false << takeOver << true << false << "Alterado"
                                                          << "Alterado";
}

void QueryTest::transactionGuard()
{
    QFETCH(bool, outerOpen);
    QFETCH(Transaction::IfOpen, ifOpen);
    QFETCH(bool, commit);
    QFETCH(bool, openAfterGuard);
    QFETCH(QString, seenAfterGuard);
    QFETCH(QString, seenAfterOuterRollback);
    Database &database = fixture.database();
    const QString readBack = QStringLiteral("SELECT nome FROM t_item WHERE id = 1");
    if (outerOpen)
        database.startTransaction();
    {
        Transaction work(database, ifOpen);
        QCOMPARE(work.ownsTransaction(), !openAfterGuard);
        QVERIFY(database.inTransaction());
        Query query(QStringLiteral("Data_Base"));
        query.setSqlText(QStringLiteral("UPDATE t_item SET nome = 'Alterado' WHERE id = 1"));
        query.execSql();
        if (commit)
            work.commit();
    }
    QCOMPARE(database.inTransaction(), openAfterGuard);
    QCOMPARE(karvo::test::scalar(fixture.observer(), readBack).toString(), seenAfterGuard);
    if (openAfterGuard)
        database.rollback();
    QCOMPARE(karvo::test::scalar(fixture.observer(), readBack).toString(), seenAfterOuterRollback);
}

void QueryTest::transactionGuardRollsBackWhenAnErrorLeavesTheScope()
{
    Database &database = fixture.database();
    try {
        Transaction work(database);
        Query query(QStringLiteral("Data_Base"));
        query.setSqlText(QStringLiteral("UPDATE t_item SET nome = 'Alterado' WHERE id = 1"));
        query.execSql();
        query.setSqlText(QStringLiteral("SELECT 1/0 FROM DUAL"));
        query.open();
        work.commit();
        QFAIL("the division by zero did not reach the caller");
    } catch (const DatabaseError &) {
    }
    QVERIFY(!database.inTransaction());
    QCOMPARE(karvo::test::scalar(fixture.observer(), QStringLiteral("SELECT nome FROM t_item WHERE id = 1")).toString(),
             QStringLiteral("Um"));
}

// --- a second copy of the layer on the same session -------------------------------------------------------

void QueryTest::twoCopiesOfTheLayerOnOneSessionKeepTheirStatementsApart()
{
    using Run = void (*)(const QString &, const QString &, const QString &, QString *);
    QLibrary library(QStringLiteral(KARVO_DB_SECOND_COPY));
    const auto secondCopy = reinterpret_cast<Run>(library.resolve("karvo_second_copy_run"));
    QVERIFY2(secondCopy, qPrintable(library.errorString()));

    Query ours(QStringLiteral("Data_Base"));
    ours.setSqlText(QStringLiteral("SELECT nome FROM t_item WHERE id = :ID"));
    ours.setParamNumber(QStringLiteral("ID"), 2);
    ours.open();
    QCOMPARE(ours.field(0).asString(), QStringLiteral("Dois"));

    // The other copy prepares its first statement on the session ours already prepared on.
    QString theirs;
    secondCopy(karvo::test::LayerFixture::hostConnection(), QStringLiteral("SELECT :TEXTO || '!' AS v FROM dual"),
               QStringLiteral("deles"), &theirs);
    QCOMPARE(theirs, QStringLiteral("deles!"));

    // Each copy's statements still run as their own.
    ours.close();
    ours.setParamNumber(QStringLiteral("ID"), 3);
    ours.open();
    QCOMPARE(ours.field(0).asString(), QStringLiteral("Três"));
    library.unload();
}

// --- statement trace ----------------------------------------------------------------------------------------

void QueryTest::traceShowsTextsAndTimeButNoValues()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KARVO_SQL_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("KARVO_TRACE_CHILD"), fixture.databaseName());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    const QString trace = QString::fromUtf8(child.readAllStandardError());
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(trace.contains(QStringLiteral("WHERE id = :ID_SECRETO")), qPrintable(trace));  // as written
    QVERIFY2(trace.contains(QStringLiteral("WHERE id = $1")), qPrintable(trace));           // as sent
    QVERIFY(trace.contains(QStringLiteral(" ms")));
    QVERIFY2(!trace.contains(QStringLiteral("4242")), qPrintable(trace));                  // the bound value
    QVERIFY2(!trace.contains(QStringLiteral("SENHA29")), qPrintable(trace));               // the role password
    QVERIFY(trace.contains(QStringLiteral("IDENTIFIED BY ********")));
}

// The benchmarks replay what a window sent through psql: the text as PostgreSQL got it, each
// value in place of its bind (a bind used twice in both places), while the other observer still
// sees the text as written.
void QueryTest::observersSeeTheTextAsWrittenAndAsSent()
{
    QStringList written;
    QStringList sent;
    karvo::db::StatementObserver writtenObserver([&written](const QString &text) { written << text; });
    karvo::db::SentStatementObserver sentObserver([&sent](const QString &text) { sent << text; });
    const QString text = QStringLiteral("SELECT count(*) AS n FROM t_item WHERE id = :ID OR nome = :NOME OR valor = :ID");
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(text);
    query.setParamNumber(QStringLiteral("ID"), 4242);
    query.setParamText(QStringLiteral("NOME"), QStringLiteral("O'Brien"));
    query.open();
    QCOMPARE(written, QStringList{text});
    QCOMPARE(sent.size(), 1);
    const QString values = sent.first().simplified();
    QVERIFY2(values.contains(QStringLiteral("id = E'4242'")), qPrintable(values));
    QVERIFY2(values.contains(QStringLiteral("valor = E'4242'")), qPrintable(values));
    QVERIFY2(values.contains(QStringLiteral("nome = E'O''Brien'")), qPrintable(values));
    QVERIFY2(!values.contains(QLatin1Char('$')) && !values.contains(QLatin1Char(':')), qPrintable(values));
}

int runTraceChild(const QString &databaseName)
{
    QSqlDatabase host = karvo::test::connect(QStringLiteral("trace_host"), databaseName);
    Database database(QStringLiteral("Data_Base"));
    database.adopt(&host);
    Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT count(*) FROM t_item WHERE id = :ID_SECRETO"));
    query.setParamNumber(QStringLiteral("ID_SECRETO"), 4242);
    query.open();
    query.setSqlText(QStringLiteral("SET ROLE KARVO_USER IDENTIFIED BY SENHA29"));
    try {
        query.execSql();
    } catch (const DatabaseError &) {
        // Only the trace of the text matters here.
    }
    return 0;
}
