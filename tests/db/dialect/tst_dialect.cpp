// The Oracle dialect bridge: its tokenizer, each rewrite, and every statement of the module
// translated and run on the real server.

#include "db/dialect/dialect.h"
#include "fixtures/oracle_statements.h"
#include "db/dialect/sql_checks.h"
#include "db/dialect/sql_tokenizer.h"
#include "statements/budget_statements.h"
#include "support/test_database.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

using karvo::db::Dialect;
using karvo::db::translate;
using karvo::db::Translation;
using karvo::test::literals;
using karvo::test::OracleStatement;
using karvo::test::qtPlaceholders;

namespace {

int comments(const QString &text)
{
    int n = 0;
    for (const auto &token : karvo::db::sql::tokenize(text))
        n += token.kind == karvo::db::sql::TokenKind::LineComment
            || token.kind == karvo::db::sql::TokenKind::BlockComment;
    return n;
}

// Each row's values in column order, "|" between them, NULL as "null".
struct Rows;
QStringList lines(const Rows &rows);

struct Rows {
    QStringList columns;            // as PostgreSQL reports them
    QList<QVariantMap> rows;        // keyed by upper-cased column name

    QVariant at(int row, const char *column) const { return rows.at(row).value(QString::fromUtf8(column)); }
};

QStringList lines(const Rows &rows)
{
    QStringList out;
    for (const QVariantMap &row : rows.rows) {
        QStringList values;
        for (const QString &column : rows.columns) {
            const QVariant value = row.value(column.toUpper());
            values << (value.isNull() ? QStringLiteral("null") : value.toString());
        }
        out << values.join(u'|');
    }
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(karvo::test::OracleStatement)

class TestDialect : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void tokenizer_data();
    void tokenizer();
    void tokensCoverEveryCharacter_data();
    void tokensCoverEveryCharacter();

    void rewrite_data();
    void rewrite();
    void blocks_data();
    void blocks();
    void bindsNumberedPerStatement();
    void oracleTextsPassUnchanged();
    void translationsAreCached();
    void passwordNeverSent_data();
    void passwordNeverSent();
    void textWithoutStatement();

    void everyStatementRuns_data();
    void everyStatementRuns();
    void budgetListFigures();
    void budgetListAllZeroBudget();
    void budgetListWithoutAccess();
    void lineItemsFigures();
    void sessionBuiltins();
    void searchesFilterOnTheServer();
    void untypedBindsGetAType_data();
    void untypedBindsGetAType();
    void oracleSemantics_data();
    void oracleSemantics();
    void oracleNumbersAndNulls_data();
    void oracleNumbersAndNulls();
    void oracleValueRewrites_data();
    void oracleValueRewrites();
    void outerJoins_data();
    void outerJoins();
    void outerJoinsOracleRefuses_data();
    void outerJoinsOracleRefuses();
    void hierarchies_data();
    void hierarchies();
    void hierarchyLoopIsAnError();
    void reportStatements_data();
    void reportStatements();
    void refusedConstructs_data();
    void refusedConstructs();

private:
    void createOuterJoinTables();
    void createTreeTables();
    Rows run(const QString &oracle, const QList<QPair<QString, QVariant>> &binds = {});
    void runStatement(const OracleStatement &statement, Rows *rows = nullptr);

    QString database_;
    QSqlDatabase db_;
    karvo::test::DemoIds ids_;
};

void TestDialect::initTestCase()
{
    database_ = karvo::test::createDatabase(QStringLiteral("dialect"));
    db_ = karvo::test::connect(QStringLiteral("dialect"), database_, QString::fromLatin1(karvo::test::kDemoLogin));
    ids_.item = karvo::test::scalar(db_, QStringLiteral("SELECT id_item_orcamento FROM karvo_ger.item_orcamento "
                                                        "WHERE id_orcamento_detalhe = %1 AND codigo_empenho = %2")
                                             .arg(QString::number(ids_.budgetLine, 'f', 0), QString::number(ids_.commitment, 'f', 0)))
                    .toDouble();
    QVERIFY(ids_.item > 0);
    // the session set-up the module runs: national-language settings and Oracle's function names
    run(QStringLiteral("BEGIN KARVO.SET_NLS_PARAMETERS; END;"));
    createOuterJoinTables();
    createTreeTables();
}

void TestDialect::cleanupTestCase()
{
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("dialect"));
    karvo::test::dropDatabase(database_);
}

// ------------------------------------------------------------------------------------------------
// Tokenizer

void TestDialect::tokenizer_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("binds");
    QTest::addColumn<QStringList>("literals");
    QTest::addColumn<int>("comments");

    QTest::newRow("a bind used twice is one name")
        << "select * from t where a = :ID and b = :id" << QStringList{"ID"} << QStringList{} << 0;
    QTest::newRow("numbered binds") << "select :1, :2 from dual where x = :1" << QStringList{"1", "2"} << QStringList{} << 0;
    QTest::newRow("colon, bind and comment marks inside a literal")
        << "select 'a:b :NAME -- x /* y */ ?' from dual" << QStringList{} << QStringList{"a:b :NAME -- x /* y */ ?"} << 0;
    QTest::newRow("doubled quotes inside a literal")
        << "select 'it''s :X' , '''' from dual" << QStringList{} << QStringList{"it's :X", "'"} << 0;
    QTest::newRow("q-quote with brackets holds quotes")
        << "select q'[it's :X]' from dual" << QStringList{} << QStringList{"it's :X"} << 0;
    QTest::newRow("q-quote with braces, angles, parentheses, any mark")
        << "select Q'{a}'||q'<b>'||q'(c)'||q'!d'e!'||nq'#f#' from dual" << QStringList{}
        << QStringList{"a", "b", "c", "d'e", "f"} << 0;
    QTest::newRow("national literal") << "select N'São :P' from dual" << QStringList{} << QStringList{"São :P"} << 0;
    QTest::newRow("a word ending in q is no q-quote")
        << "select seq'x' from dual" << QStringList{} << QStringList{"x"} << 0;
    QTest::newRow("bind and quote marks inside comments")
        << "select 1 /* :A 'x */ -- :B \"y\n from dual where c = :C" << QStringList{"C"} << QStringList{} << 2;
    QTest::newRow("a /* inside a comment does not nest")
        << "select /* a /* b */ :X from dual" << QStringList{"X"} << QStringList{} << 1;
    QTest::newRow("quoted names hold quotes and colons")
        << "select 1 \"Có\"\"digo :X\" from dual" << QStringList{} << QStringList{} << 0;
    QTest::newRow("casts and assignments are no binds")
        << "select a::text, :V from dual; x := :W" << QStringList{"V", "W"} << QStringList{} << 0;
    QTest::newRow("a colon after a name character is no bind")
        << "select a:B, 1:C from dual" << QStringList{} << QStringList{} << 0;
    QTest::newRow("bind next to an operator") << "where a=:A||:B" << QStringList{"A", "B"} << QStringList{} << 0;
    QTest::newRow("unterminated literal runs to the end")
        << "select 'abc :X" << QStringList{} << QStringList{"abc :X"} << 0;
    QTest::newRow("unterminated comment runs to the end")
        << "select 1 /* :X" << QStringList{} << QStringList{} << 1;
}

void TestDialect::tokenizer()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, binds);
    QFETCH(QStringList, literals);
    QFETCH(int, comments);
    QCOMPARE(karvo::db::bindNames(sql), binds);
    QCOMPARE(karvo::test::literals(sql), literals);
    QCOMPARE(::comments(sql), comments);
}

void TestDialect::tokensCoverEveryCharacter_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("empty") << QString();
    QTest::newRow("lone quote") << "'";
    QTest::newRow("lone q-quote start") << "q'";
    QTest::newRow("q-quote without its closing mark") << "q'[abc";
    QTest::newRow("lone colon") << ":";
    QTest::newRow("comment start only") << "/*";
    QTest::newRow("mixed") << "a.b(:1,'x'/**/--\n\"q\"::c:=1.5e3 <> || ;)";
}

void TestDialect::tokensCoverEveryCharacter()
{
    QFETCH(QString, sql);
    qsizetype at = 0;
    for (const auto &token : karvo::db::sql::tokenize(sql)) {
        QCOMPARE(token.begin, at);
        QVERIFY(token.end > token.begin);
        at = token.end;
    }
    QCOMPARE(at, sql.size());
}

// ------------------------------------------------------------------------------------------------
// Rewrites

void TestDialect::rewrite_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("postgres");

    QTest::newRow("binds become $n, a reused name its first number")
        << "select * from t where a = :ID and b = :X and c = :id"
        << "select * from t where a = $1 and b = $2 and c = $1";
    QTest::newRow("FROM DUAL at the end goes")
        << "SELECT 1 N FROM DUAL" << "SELECT 1 N";
    QTest::newRow("FROM DUAL before WHERE goes")
        << "select 1 from dual where 1 = 0" << "select 1 where 1 = 0";
    QTest::newRow("FROM DUAL in a subquery goes")
        << "select (select 1 from dual) x from t" << "select (select 1) x from t";
    QTest::newRow("DUAL in a join stays")
        << "select 1 from dual, t" << "select 1 from dual, t";
    QTest::newRow("DUAL with an alias stays") << "select 1 from dual d" << "select 1 from dual d";
    QTest::newRow("NVL") << "select NVL(a, 0) from t" << "select COALESCE(a, 0) from t";
    QTest::newRow("NVL as a column name stays") << "select nvl from t" << "select nvl from t";
    QTest::newRow("DECODE with a default")
        << "select DECODE(x, 'A', 'Ativo', 'E', 'Encerrado', '?') from t"
        << "select CASE WHEN x IS NOT DISTINCT FROM 'A' THEN 'Ativo' WHEN x IS NOT DISTINCT FROM 'E' THEN 'Encerrado' "
           "ELSE '?' END from t";
    QTest::newRow("DECODE with a NULL search")
        << "select decode(x, null, 'none', 1, 'one') from t"
        << "select CASE WHEN x IS NULL THEN 'none' WHEN x IS NOT DISTINCT FROM 1 THEN 'one' END from t";
    QTest::newRow("nested DECODE")
        << "select DECODE(a, 1, DECODE(b, 2, 'x', 'y'), 'z') from t"
        << "select CASE WHEN a IS NOT DISTINCT FROM 1 THEN CASE WHEN b IS NOT DISTINCT FROM 2 THEN 'x' ELSE 'y' END "
           "ELSE 'z' END from t";
    QTest::newRow("DECODE on an expression keeps its precedence")
        << "select DECODE(a + 1, b * 2, 'x') from t"
        << "select CASE WHEN (a + 1) IS NOT DISTINCT FROM (b * 2) THEN 'x' END from t";
    QTest::newRow("SYSDATE")
        << "SELECT SYSDATE \"Data\" FROM DUAL"
        << "SELECT karvo.data_hora_servidor() \"Data\"";
    QTest::newRow("USER is the login, upper-cased")
        << "select 1 from t where u = USER" << "select 1 from t where u = upper(session_user::text)";
    QTest::newRow("a column named user of a table stays")
        << "select t.user from t" << "select t.user from t";
    QTest::newRow("RATIO_TO_REPORT in numeric, null on a zero total")
        << "select ROUND(RATIO_TO_REPORT(SUM(v)) OVER() * 100,2) p from t group by k"
        << "select ROUND(((SUM(v))::numeric / NULLIF(SUM(SUM(v)) OVER (), 0)) * 100,2) p from t group by k";
    QTest::newRow("RATIO_TO_REPORT with a partition")
        << "select RATIO_TO_REPORT(v) OVER (PARTITION BY k) from t"
        << "select ((v)::numeric / NULLIF(SUM(v) OVER (PARTITION BY k), 0)) from t";
    QTest::newRow("sequence NEXTVAL")
        << "values (KARVO_GER.SQ_ITEM_ORCAMENTO.NEXTVAL, 1)" << "values (nextval('karvo_ger.sq_item_orcamento'), 1)";
    QTest::newRow("sequence CURRVAL") << "select SQ.currval from dual" << "select currval('sq')";
    QTest::newRow("DELETE without FROM")
        << "delete karvo.karvo_session where name like 'x'" << "delete FROM karvo.karvo_session where name::text like 'x' ESCAPE ''";
    QTest::newRow("DELETE with a comment before the table")
        << " DELETE /*PROG# 5070*/ KARVO_GER.ITEM_ORCAMENTO " << "DELETE /*PROG# 5070*/ FROM KARVO_GER.ITEM_ORCAMENTO";
    QTest::newRow("DELETE FROM stays") << "DELETE FROM t" << "DELETE FROM t";
    QTest::newRow("package function without parentheses")
        << "select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual" << "select pkg_karvo.get_empresa() EMPRESA";
    QTest::newRow("package function with arguments")
        << "select karvo.pkg_erro.mensagem_erro(:1) mensagem from dual" << "select pkg_erro.mensagem_erro($1) mensagem";
    QTest::newRow("package named without its schema")
        << "select PKG_KARVO.GET_EMPRESA from dual" << "select pkg_karvo.get_empresa()";
    QTest::newRow("stand-alone function keeps its schema")
        << "where KARVO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA)=1" << "where KARVO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA)=1";
    QTest::newRow("SET ROLE loses its password")
        << "SET ROLE KARVO_USER IDENTIFIED BY ABC123"
        << "SELECT pg_catalog.set_config('role', karvo.papel_modulo('KARVO_USER'), false)";
    QTest::newRow("SET ROLE of a quoted name")
        << "SET ROLE \"KARVO_USER\"" << "SELECT pg_catalog.set_config('role', karvo.papel_modulo('KARVO_USER'), false)";
    QTest::newRow("SET ROLE NONE stays") << "SET ROLE NONE" << "SET ROLE NONE";
    QTest::newRow("all upper-case quoted name is lower-cased")
        << "select ID \"NOME\" from t order by \"NOME\"" << "select ID \"nome\" from t order by \"nome\"";
    QTest::newRow("mixed-case and accented aliases stay")
        << "select 1 \"Código\", 2 \"Data\", 3 \"SITUAÇÃO\" from t" << "select 1 \"Código\", 2 \"Data\", 3 \"situação\" from t";
    QTest::newRow("Upper on a column casts it to text")
        << "WHERE Upper(\"Código\") LIKE '1%' " << "WHERE Upper(\"Código\"::text) LIKE '1%' ESCAPE ''";
    QTest::newRow("Lower on an expression casts all of it")
        << "WHERE Lower(a + 1) = '2'" << "WHERE Lower((a + 1)::text) = '2'";
    QTest::newRow("Upper on a literal or a text function stays")
        << "select UPPER('a'), upper(substr(x, 1, 2)) from t" << "select UPPER('a'), upper(substr(x, 1, 2)) from t";
    QTest::newRow("LIKE on a column casts it to text")
        << "WHERE \"CODIGO\" LIKE '1%' AND t.x NOT LIKE :P"
        << "WHERE \"codigo\"::text LIKE '1%' ESCAPE '' AND t.x::text NOT LIKE $1 ESCAPE ''";
    QTest::newRow("LIKE on a function result casts the call")
        << "WHERE trunc(d) LIKE '%2024%'" << "WHERE trunc(d)::text LIKE '%2024%' ESCAPE ''";
    QTest::newRow("LIKE on text stays")
        << "WHERE UPPER(DESCRICAO) LIKE :W OR 'a' LIKE b OR a || b LIKE 'c'"
        << "WHERE UPPER(DESCRICAO::text) LIKE $1 ESCAPE '' OR 'a' LIKE b ESCAPE '' OR a || b LIKE 'c' ESCAPE ''";
    QTest::newRow("bind before IS NULL gets a type")
        << "select 1 from t where :A IS NULL or x = :A" << "select 1 from t where $1::text IS NULL or x = $1";
    QTest::newRow("subquery in FROM gets an alias")
        << "SELECT * FROM (\nSELECT 1 X FROM DUAL\n)\n/* Clausula WHERE */\nWHERE \"X\" = '1' "
        << "SELECT * FROM (\nSELECT 1 X\n) AS subquery_1\n/* Clausula WHERE */\nWHERE \"x\" = '1'";
    QTest::newRow("subquery with an alias keeps it")
        << "select * from (select 1 from dual) TMP, (select 2 from dual) \"Q\""
        << "select * from (select 1) TMP, (select 2) \"q\"";
    QTest::newRow("q-quote becomes a plain literal")
        << "select q'[it's]' from dual" << "select 'it''s'";
    QTest::newRow("a literal right after a q-quote stays apart")
        << "select q'[a]''b' from t" << "select 'a' 'b' from t";
    QTest::newRow("a line comment inside a rewritten call keeps the rest out of it")
        << "select Upper(a -- x\n) LIKE 'b' from t" << "select Upper(a -- x\n::text) LIKE 'b' ESCAPE '' from t";
    QTest::newRow("marks Qt would read as placeholders leave comments")
        << "select 1 /* ok? 'x' :A */ -- :B \"c\"\n from t"
        << "select 1 /* ok   x   A */ --  B  c \n from t";
    QTest::newRow("inner comment opener is neutralised")
        << "select 1 /* a /* b */ from t" << "select 1 /* a  * b */ from t";
    QTest::newRow("a literal glued to a name is not a PostgreSQL escape string")
        << "select E'\\x' from t" << "select E E'\\\\x' from t";
    QTest::newRow("a backslash reads as itself whatever standard_conforming_strings")
        << "where a = 'x\\''' and b = 'y'" << "where a = E'x\\\\''' and b = 'y'";
    QTest::newRow("stray marks are refused by the server, not bound by Qt")
        << "select ? , $1 from t" << "select $0 , $ 1 from t";
    QTest::newRow("Oracle's other not-equal") << "where a ^= 1" << "where a <> 1";
    QTest::newRow("an empty literal is NULL")
        << "select NVL(a, '') from t where b = ''" << "select COALESCE(a, NULL) from t where b = NULL";
    QTest::newRow("an empty q-quote is NULL too") << "select q'[]' x from t" << "select NULL x from t";
    QTest::newRow("an empty literal after a colon is no placeholder")
        << "select 1:'' from t" << "select 1: NULL from t";
    QTest::newRow("REPLACE keeps its empty argument")
        << "select REPLACE(a, ',', '') from t" << "select REPLACE(a, ',', '') from t";
    QTest::newRow("LIKE without ESCAPE gets an empty one")
        << "where a LIKE 'x\\' and b = 1" << "where a::text LIKE E'x\\\\' ESCAPE '' and b = 1";
    QTest::newRow("the whole pattern expression comes before ESCAPE")
        << "where a NOT LIKE '%' || UPPER(:P) || '%' order by 1"
        << "where a::text NOT LIKE '%' || UPPER($1::text) || '%' ESCAPE '' order by 1";
    QTest::newRow("a pattern inside a call")
        << "select f(a LIKE :P, 2) from t" << "select f(a::text LIKE $1 ESCAPE '', 2) from t";
    QTest::newRow("a pattern before a comment")
        << "where a LIKE 'x' -- note\n and b = 1" << "where a::text LIKE 'x' ESCAPE '' -- note\n and b = 1";
    QTest::newRow("no ESCAPE after an unterminated pattern")
        << "where a LIKE 'x" << "where a::text LIKE 'x";
    QTest::newRow("ROWNUM <= n is a LIMIT")
        << "select a from t where b = 1 and ROWNUM <= 5" << "select a from t where b = 1 and TRUE LIMIT 5";
    QTest::newRow("ROWNUM < n, in a subquery")
        << "select (select a from t where ROWNUM < 2) x from u" << "select (select a from t where TRUE LIMIT 1) x from u";
    QTest::newRow("ROWNUM = 1 before other conditions")
        << "select a from t where ROWNUM = 1 and b = 2" << "select a from t where TRUE and b = 2 LIMIT 1";
    QTest::newRow("ROWNUM with a sort is left for the server to refuse")
        << "select a from t where ROWNUM <= 5 order by a" << "select a from t where ROWNUM <= 5 order by a";
    QTest::newRow("ROWNUM under an aggregate is left as written")
        << "select count(*) from t where ROWNUM <= 5" << "select count(*) from t where ROWNUM <= 5";
    QTest::newRow("an explicit ESCAPE is kept")
        << "where a LIKE 'x!%' ESCAPE '!'" << "where a::text LIKE 'x!%' ESCAPE '!'";
    // Oracle's outer join "(+)": the marked table joins LEFT, its marked conditions form the ON
    QTest::newRow("(+) join: the marked table is the optional side")
        << "SELECT * FROM a, b WHERE a.x = b.y(+) AND a.k = 1" << "SELECT * FROM a LEFT JOIN b ON a.x = b.y WHERE a.k = 1";
    QTest::newRow("(+) join: constants and binds on the optional side go to ON")
        << "select * from a, b where a.k = :K and a.x = b.y(+) and b.z(+) = 'A' and b.w(+) <> :P"
        << "select * from a LEFT JOIN b ON a.x = b.y AND b.z = 'A' AND b.w <> $1 where a.k = $2";
    QTest::newRow("(+) join: aliases, schemas, the marker spaced and on the left")
        << "SELECT o.id FROM karvo_ger.orcamento o, karvo_ger.item_orcamento i WHERE i.id_orcamento ( + ) = o.id_orcamento"
        << "SELECT o.id FROM karvo_ger.orcamento o LEFT JOIN karvo_ger.item_orcamento i ON i.id_orcamento = o.id_orcamento";
    QTest::newRow("(+) join: a table named with its schema")
        << "select t.x from s.t, s.u where s.t.x = u.x(+)" << "select t.x from s.t LEFT JOIN s.u ON s.t.x = u.x";
    QTest::newRow("(+) join: the optional table written first comes after the one it joins")
        << "select * from b, a where a.x = b.y(+)" << "select * from a LEFT JOIN b ON a.x = b.y";
    QTest::newRow("(+) join: a chain")
        << "select * from a, b, c where a.x = b.x(+) and b.y = c.y(+)"
        << "select * from a LEFT JOIN b ON a.x = b.x LEFT JOIN c ON b.y = c.y";
    QTest::newRow("(+) join: two optional tables of one table")
        << "select * from a, b, c where a.x = b.x(+) and a.y = c.y(+) and c.z(+) > 0"
        << "select * from a LEFT JOIN b ON a.x = b.x LEFT JOIN c ON a.y = c.y AND c.z > 0";
    QTest::newRow("(+) join: other tables keep their order and cross join")
        << "select * from a, c, b, d where a.x = b.x(+) and c.k = 2"
        << "select * from a CROSS JOIN c LEFT JOIN b ON a.x = b.x, d where c.k = 2";
    QTest::newRow("(+) join: every block of a UNION")
        << "select a.x from a, b where a.x = b.y(+) union select c.x from c, d where d.x(+) = c.x order by 1"
        << "select a.x from a LEFT JOIN b ON a.x = b.y union select c.x from c LEFT JOIN d ON d.x = c.x order by 1";
    QTest::newRow("(+) join: subqueries, the outer one's columns kept in WHERE")
        << "select * from (select a.x from a, b where a.x = b.y(+)) where exists (select 1 from c, d where c.x = d.x(+) and c.x = x)"
        << "select * from (select a.x from a LEFT JOIN b ON a.x = b.y) AS subquery_1 where exists "
           "(select 1 from c LEFT JOIN d ON c.x = d.x where c.x = x)";
    QTest::newRow("(+) join: expressions, BETWEEN and CASE in the conditions")
        << "select * from a, b where NVL(b.y(+), 0) = a.x and b.d(+) between a.d1 and a.d2 and case when a.k = 1 and a.j = 2 then 1 end = 1"
        << "select * from a LEFT JOIN b ON COALESCE(b.y, 0) = a.x AND b.d between a.d1 and a.d2 "
           "where case when a.k = 1 and a.j = 2 then 1 end = 1";
    QTest::newRow("(+) join: LIKE on the optional side")
        << "select * from a, b where a.x = b.y (+) and b.n(+) LIKE 'x%'"
        << "select * from a LEFT JOIN b ON a.x = b.y AND b.n::text LIKE 'x%' ESCAPE ''";
    QTest::newRow("(+) join: comments stay, a line comment ends its line")
        << "select * from a, b /* itens */ where a.x = b.y(+) -- junta\n and a.k = 1 -- filtro\n order by 1"
        << "select * from a LEFT JOIN b /* itens */ ON a.x = b.y -- junta\n where a.k = 1 -- filtro\n order by 1";
    // found by fuzzing: the condition kept after a WHERE ending in a line comment fell into it
    QTest::newRow("(+) join: what stays after a line comment keeps its own line")
        << "select * from a, b where -- filtros\nand a.x = b.y(+) and a.k = 'A'"
        << "select * from a LEFT JOIN b ON a.x = b.y where -- filtros\n and a.k = 'A'";
    QTest::newRow("(+) join: the text after the block stays out of its last line comment")
        << "select a.x from a, b where -- filtros\nand a.x = b.y(+)) 'A'"
        << "select a.x from a LEFT JOIN b ON a.x = b.y where -- filtros\n) 'A'";
    // found by fuzzing: a quoted name after ':' rewritten into a call that starts with a letter
    QTest::newRow("a sequence or a package written quoted after a colon is no placeholder")
        << "select :\"C\".SQ.NEXTVAL, :\"PKG_KARVO\".GET_EMPRESA from dual"
        << "select : nextval('\"c\".sq'), : pkg_karvo.get_empresa()";
    QTest::newRow("(+) join: a marker on the line after a comment keeps the line break")
        << "select * from d, e where d.x --\n(+) = 'y'" << "select * from e LEFT JOIN d ON d.x --\n = 'y'";
    QTest::newRow("(+) join: a colon ending a moved condition stays apart from the WHERE after it")
        << "select * from b, \"C\"where \"C\".k = 1 and \"C\".x = b.z(+):"
        << "select * from \"c\" LEFT JOIN b ON \"c\".x = b.z: where \"c\".k = 1";
    QTest::newRow("(+) join: ROWNUM's LIMIT after the last condition moved")
        << "select a.x from a, b where ROWNUM <= 2 and a.x = b.y(+)" << "select a.x from a LEFT JOIN b ON a.x = b.y where TRUE LIMIT 2";
    QTest::newRow("(+) inside a literal or a comment is text")
        << "select '(+)' from a /* a.x = b.y(+) */ where a.k = 'b.y(+)'"
        << "select '(+)' from a /* a.x = b.y(+) */ where a.k = 'b.y(+)'";
    // what Oracle refuses is left for the server to refuse
    QTest::newRow("(+) under OR is left as written")
        << "select * from a, b where a.x = b.y(+) or a.k = 1" << "select * from a, b where a.x = b.y(+) or a.k = 1";
    QTest::newRow("(+) with IN is left as written")
        << "select * from a, b where a.x = b.y(+) and b.z(+) in (1, 2)" << "select * from a, b where a.x = b.y(+) and b.z(+) in (1, 2)";
    QTest::newRow("(+) to two tables is left as written")
        << "select * from a, b, c where a.x = b.y(+) and c.x = b.z(+)" << "select * from a, b, c where a.x = b.y(+) and c.x = b.z(+)";
    QTest::newRow("(+) both ways is left as written")
        << "select * from a, b where a.x = b.y(+) and b.z = a.w(+)" << "select * from a, b where a.x = b.y(+) and b.z = a.w(+)";
    QTest::newRow("(+) on a column of no known table is left as written")
        << "select * from a, b where a.x = y(+)" << "select * from a, b where a.x = y(+)";
    QTest::newRow("(+) before a literal left open is left as written")
        << "select * from b, a, c where a.x = b.y(+) and b.z(+) = 'abc" << "select * from b, a, c where a.x = b.y(+) and b.z(+) = 'abc";
    QTest::newRow("(+) against a subquery is left as written")
        << "select * from a, b where a.x = b.y(+) and b.z(+) = (select 1 from c)"
        << "select * from a, b where a.x = b.y(+) and b.z(+) = (select 1 from c)";
}

void TestDialect::rewrite()
{
    QFETCH(QString, oracle);
    QFETCH(QString, postgres);
    const Translation &t = translate(oracle, Dialect::PostgreSQL);
    QCOMPARE(t.statements.size(), 1);
    QCOMPARE(t.statements.first().text, postgres);
    QCOMPARE(qtPlaceholders(t.statements.first().text), QStringList());
}

void TestDialect::blocks_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("firstBinds");

    QTest::newRow("procedure without arguments")
        << "BEGIN KARVO.SET_NLS_PARAMETERS; END;" << QStringList{"SELECT KARVO.SET_NLS_PARAMETERS()"} << QStringList{};
    QTest::newRow("package procedure with a bind")
        << "BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;" << QStringList{"SELECT pkg_karvo.set_empresa($1)"}
        << QStringList{"EMPRESA"};
    QTest::newRow("lines glued without separators")
        << "BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"
        << QStringList{"SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"} << QStringList{};
    QTest::newRow("call then DELETE without FROM")
        << "BEGIN\n  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;\n  DELETE KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO;\nEND;"
        << QStringList{"SELECT pkg_inconsistencia_contabil.zera_inconsistencia()",
                       "DELETE FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"}
        << QStringList{};
    QTest::newRow("lower-case block over several lines")
        << " begin \nkarvo_ger.pkg_orcamento.copiar_orcamento( :p_id_parametro_orcamento,\n:p_ano,\n:p_mes,\n"
           ":p_codigo_objeto_custo,\n:p_id_orcamento             ); \n end; "
        << QStringList{"SELECT pkg_orcamento.copiar_orcamento( $1,\n$2,\n$3,\n$4,\n$5             )"}
        << QStringList{"P_ID_PARAMETRO_ORCAMENTO", "P_ANO", "P_MES", "P_CODIGO_OBJETO_CUSTO", "P_ID_ORCAMENTO"};
    QTest::newRow("CASE ... END inside a block statement")
        << "BEGIN UPDATE t SET a = CASE WHEN b = 1 THEN 2 END; NULL; END;"
        << QStringList{"UPDATE t SET a = CASE WHEN b = 1 THEN 2 END"} << QStringList{};
    QTest::newRow("a literal after END makes no block, and keeps its text")
        << "BEGIN x; END'y'" << QStringList{"BEGIN x", "END 'y'"} << QStringList{};
    QTest::newRow("a trailing semicolon ends a plain statement")
        << "select 1 from dual;" << QStringList{"select 1"} << QStringList{};
}

void TestDialect::blocks()
{
    QFETCH(QString, oracle);
    QFETCH(QStringList, statements);
    QFETCH(QStringList, firstBinds);
    const Translation &t = translate(oracle, Dialect::PostgreSQL);
    QStringList texts;
    for (const auto &s : t.statements) {
        texts << s.text;
        QCOMPARE(qtPlaceholders(s.text), QStringList());
    }
    QCOMPARE(texts, statements);
    QCOMPARE(t.statements.first().binds, firstBinds);
}

void TestDialect::bindsNumberedPerStatement()
{
    const Translation &t = translate(QStringLiteral("BEGIN P.A(:X, :Y); P.B(:Y, :Z, :Y); END;"), Dialect::PostgreSQL);
    QCOMPARE(t.statements.size(), 2);
    QCOMPARE(t.statements[0].text, QStringLiteral("SELECT P.A($1, $2)"));
    QCOMPARE(t.statements[0].binds, (QStringList{"X", "Y"}));
    QCOMPARE(t.statements[1].text, QStringLiteral("SELECT P.B($1, $2, $1)"));
    QCOMPARE(t.statements[1].binds, (QStringList{"Y", "Z"}));
    QCOMPARE(t.bindNames, (QStringList{"X", "Y", "Z"}));
    QVERIFY(!t.statements[0].returnsRows);

    const Translation &query = translate(QStringLiteral("select :B, :A, :b from dual"), Dialect::PostgreSQL);
    QVERIFY(query.statements.first().returnsRows);
    QCOMPARE(query.statements.first().binds, (QStringList{"B", "A"}));

    // an outer join's ON goes before WHERE: numbers follow the text sent, names the text written
    const Translation &join = translate(QStringLiteral("select 1 from a, b where a.k = :K and a.x = b.y(+) and b.z(+) = :P"),
                                        Dialect::PostgreSQL);
    QCOMPARE(join.statements.first().binds, (QStringList{"P", "K"}));
    QCOMPARE(join.bindNames, (QStringList{"K", "P"}));
}

void TestDialect::oracleTextsPassUnchanged()
{
    const QString text = QStringLiteral("BEGIN\n  DELETE KARVO.T WHERE A = :A;\nEND;");
    const Translation &t = translate(text, Dialect::Oracle);
    QCOMPARE(t.statements.size(), 1);
    QCOMPARE(t.statements.first().text, text);
    QCOMPARE(t.statements.first().binds, QStringList{"A"});
    QVERIFY(!t.statements.first().returnsRows);
    const Translation &query = translate(QStringLiteral(" select NVL(:A, 1) from dual where :B = :a"), Dialect::Oracle);
    QVERIFY(query.statements.first().returnsRows);
    QCOMPARE(query.statements.first().binds, (QStringList{"A", "B", "A"}));  // a position per occurrence
    QCOMPARE(query.bindNames, (QStringList{"A", "B"}));
    QCOMPARE(translate(QStringLiteral("BEGIN P(:A, :B, :A); END;"), Dialect::Oracle).statements.first().binds,
             (QStringList{"A", "B"}));  // a PL/SQL block binds each name once
}

void TestDialect::translationsAreCached()
{
    const QString text = QStringLiteral("select NVL(:A, 1) from dual where 'x' = :B");
    const Translation &first = translate(text, Dialect::PostgreSQL);
    const Translation &second = translate(QString(text), Dialect::PostgreSQL);
    QCOMPARE(&first, &second);
    QVERIFY(&translate(text, Dialect::Oracle) != &first);
    // a reference handed out survives many later translations
    const QString expected = first.statements.first().text;
    for (int i = 0; i < 1500; ++i)
        translate(QStringLiteral("select %1 from dual").arg(i), Dialect::PostgreSQL);
    QCOMPARE(first.statements.first().text, expected);
}

void TestDialect::passwordNeverSent_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("plain") << "SET ROLE KARVO_USER IDENTIFIED BY %1";
    QTest::newRow("lower case, ended by a semicolon") << "set role karvo_user identified by %1;";
    QTest::newRow("quoted") << "SET ROLE KARVO_USER IDENTIFIED BY \"%1\"";
    QTest::newRow("starting with a digit") << "SET ROLE KARVO_USER IDENTIFIED BY 9%1";
}

void TestDialect::passwordNeverSent()
{
    QFETCH(QString, form);
    const QString password = QUuid::createUuid().toString(QUuid::Id128).toUpper().left(28);
    const QString text = form.arg(password);
    const Translation &t = translate(text, Dialect::PostgreSQL);
    QCOMPARE(t.statements.size(), 1);
    QVERIFY(!t.statements.first().text.contains(password));
    QCOMPARE(t.statements.first().text.toLower(),
             QStringLiteral("select pg_catalog.set_config('role', karvo.papel_modulo('karvo_user'), false)"));
    const QString redacted = karvo::db::redactSecrets(text);
    QVERIFY(!redacted.contains(password));
    QVERIFY(redacted.contains(QStringLiteral("********")));
    const qsizetype kept = form.indexOf(QLatin1String("by "), 0, Qt::CaseInsensitive) + 3;
    QCOMPARE(redacted.left(kept), form.left(kept));

    // the role really is set on the server
    karvo::test::exec(db_, QStringLiteral("RESET ROLE"));
    karvo::test::exec(db_, t.statements.first().text);
    QCOMPARE(karvo::test::scalar(db_, QStringLiteral("SELECT current_user")).toString(), QStringLiteral("karvo_user"));
    karvo::test::exec(db_, QStringLiteral("RESET ROLE"));
}

void TestDialect::textWithoutStatement()
{
    QVERIFY(translate(QStringLiteral("/* inserido para permitir alterar */"), Dialect::PostgreSQL).statements.isEmpty());
    QVERIFY(translate(QStringLiteral("  \n"), Dialect::PostgreSQL).statements.isEmpty());
    QVERIFY(translate(QStringLiteral("BEGIN NULL; END;"), Dialect::PostgreSQL).statements.isEmpty());
}

// ------------------------------------------------------------------------------------------------
// On the server

Rows TestDialect::run(const QString &oracle, const QList<QPair<QString, QVariant>> &binds)
{
    OracleStatement statement{QStringLiteral("ad hoc"), {oracle}, binds};
    Rows rows;
    runStatement(statement, &rows);
    return rows;
}

// Prepares and runs each translated statement as the data layer does: QSqlQuery::prepare on
// the text as it is, values bound with addBindValue in $n order. Statements that change rows
// run in a transaction that is rolled back.
void TestDialect::runStatement(const OracleStatement &statement, Rows *rows)
{
    const Translation &t = translate(statement.text(), Dialect::PostgreSQL);
    QVERIFY2(!t.statements.isEmpty(), "no statement");
    QMap<QString, QVariant> values;
    for (const auto &[name, value] : statement.binds)
        values.insert(name.toUpper(), value);
    if (statement.writes)
        QVERIFY(db_.transaction());
    for (const auto &s : t.statements) {
        QCOMPARE(qtPlaceholders(s.text), QStringList());
        QSqlQuery q(db_);
        QVERIFY2(q.prepare(s.text), qPrintable(q.lastError().text() + "\n" + s.text));
        for (const QString &name : s.binds) {
            QVERIFY2(values.contains(name), qPrintable("no sample value for " + name));
            q.addBindValue(values.value(name));
        }
        if (!q.exec()) {
            if (statement.writes)
                db_.rollback();
            QFAIL(qPrintable(q.lastError().text() + "\n" + s.text));
        }
        if (rows && s.returnsRows) {
            const QSqlRecord record = q.record();
            rows->columns.clear();
            for (int c = 0; c < record.count(); ++c)
                rows->columns << record.fieldName(c);
            while (q.next()) {
                QVariantMap row;
                for (int c = 0; c < record.count(); ++c)
                    row.insert(record.fieldName(c).toUpper(), q.value(c));
                rows->rows << row;
            }
        }
    }
    if (statement.writes)
        QVERIFY(db_.rollback());
}

void TestDialect::everyStatementRuns_data()
{
    QTest::addColumn<OracleStatement>("statement");
    for (const OracleStatement &s : karvo::test::oracleStatements(ids_))
        QTest::newRow(qPrintable(s.name)) << s;
}

void TestDialect::everyStatementRuns()
{
    QFETCH(OracleStatement, statement);
    const Translation &t = translate(statement.text(), Dialect::PostgreSQL);
    QCOMPARE(t.statements.last().returnsRows, statement.returnsRows);
    QCOMPARE(t.bindNames.size(), statement.binds.size());
    // every literal of the text reaches the server as written
    QStringList sent;
    for (const auto &s : t.statements)
        sent << literals(s.text);
    QVERIFY(karvo::test::isSubsequence(literals(statement.text()), sent));
    runStatement(statement);
}

void TestDialect::budgetListFigures()
{
    const Rows r = run(karvo::budget::budgetListStatement().join(u'\n'), {{"ID_ORCAMENTO", ids_.budget}});
    QCOMPARE(r.rows.size(), 10);  // eleven lines, one of an inactive cost object
    QMap<double, QVariantMap> byLine;
    double budgeted = 0;
    for (const QVariantMap &row : r.rows) {
        byLine.insert(row.value("ID_ORCAMENTO_DETALHE").toDouble(), row);
        budgeted += row.value("VALOR_OBJETO_CUSTO").toDouble();
    }
    const auto line = [&](int n) { return byLine.value(ids_.budget * 100 + n); };
    QCOMPARE(line(1).value("DISTRIBUIDO").toDouble(), 12500.0);
    QCOMPARE(line(1).value("SALDO").toDouble(), 0.0);
    QCOMPARE(line(1).value("DESC_TIPO").toString(), QStringLiteral("Despesa"));
    QCOMPARE(line(6).value("DESC_TIPO").toString(), QStringLiteral("Receita"));
    QCOMPARE(line(8).value("DESC_TIPO").toString(), QStringLiteral("Investimento"));
    QCOMPARE(line(2).value("SALDO").toDouble(), 1500.0);                      // divergent
    QCOMPARE(line(3).value("DISTRIBUIDO").toDouble(), 100.0);                 // 60.002 + 40.002 written,
    QCOMPARE(line(3).value("SALDO").toDouble(), 0.0);                         // stored to the cent
    QCOMPARE(line(4).value("SALDO").toDouble(), -300.0);                      // over-distributed
    QCOMPARE(line(5).value("DISTRIBUIDO").toDouble(), 0.0);                   // no items
    QCOMPARE(line(5).value("SALDO").toDouble(), 3000.0);
    QCOMPARE(line(1).value("ORCADO").toDouble(), budgeted);
    QCOMPARE(line(11).value("ORCADO").toDouble(), budgeted);                  // same total on every line
    QCOMPARE(line(1).value("PERCENTUAL").toDouble(), qRound(12500.0 / budgeted * 10000) / 100.0);
    QCOMPARE(line(11).value("PERCENTUAL").toDouble(), 0.0);
    QCOMPARE(line(1).value("VALOR_OBJETO_CUSTO_TOTAL").toDouble(), budgeted);
    QCOMPARE(line(1).value("CODIGO_OBJETO_CUSTO_ORCAMENTO").toDouble(), ids_.budgetCostObject);
    QVERIFY(line(1).value("DESCRICAO_PARAMETRO").toString().contains(QStringLiteral(" à ")));
    QVERIFY(qAbs(line(1).value("PERCENTUAL_TOTAL").toDouble() - 100.0) < 0.05);
    // the inner ORDER BY reaches the grid: lines by cost object name
    QStringList names;
    for (const QVariantMap &row : r.rows)
        names << row.value("DESCRICAO").toString();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
}

void TestDialect::budgetListAllZeroBudget()
{
    const double allZero = ids_.budget + 2;  // Diretoria Comercial: every amount 0
    const Rows r = run(karvo::budget::budgetListStatement().join(u'\n'), {{"ID_ORCAMENTO", allZero}});
    QVERIFY(!r.rows.isEmpty());
    for (const QVariantMap &row : r.rows) {
        QVERIFY(row.value("PERCENTUAL").isNull());
        QVERIFY(row.value("PERCENTUAL_TOTAL").isNull());
        QCOMPARE(row.value("ORCADO").toDouble(), 0.0);
    }
}

void TestDialect::budgetListWithoutAccess()
{
    const double noAccess = ids_.budget + 3;  // a permission row names the cost object of a line only
    QVERIFY(run(karvo::budget::budgetListStatement().join(u'\n'), {{"ID_ORCAMENTO", noAccess}}).rows.isEmpty());
    // nor does the budget check: the server shows no budget the login may not see
    QVERIFY(run(karvo::budget::budgetCheckStatement().join(u'\n'), {{"ID_ORCAMENTO", noAccess}}).rows.isEmpty());
}

void TestDialect::lineItemsFigures()
{
    const auto find = [&](const char *name) { return karvo::test::oracleStatement(QString::fromLatin1(name), ids_); };
    Rows items;
    runStatement(find("line items"), &items);
    QCOMPARE(items.rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(items.at(i, "VALOR_TOTAL").toDouble(), 12500.0);
        QCOMPARE(items.at(i, "SALDO").toDouble(), 0.0);
        QCOMPARE(items.at(i, "ORCADO").toDouble(), 12500.0);
        QCOMPARE(items.at(i, "PERCENTUAL_TOTAL").toDouble(), 100.0);
    }
    QCOMPARE(items.at(0, "PERCENTUAL").toDouble() + items.at(1, "PERCENTUAL").toDouble(), 100.0);
    QVERIFY(items.at(0, "DESCRICAO").toString() < items.at(1, "DESCRICAO").toString());  // by name

    // a line whose items are all 0: blank shares
    OracleStatement zero = find("report items");
    zero.binds = {{"ID_ORCAMENTO", ids_.budget + 2}, {"ID_ORCAMENTO_DETALHE", (ids_.budget + 2) * 100 + 3}};
    Rows zeroItems;
    runStatement(zero, &zeroItems);
    QCOMPARE(zeroItems.rows.size(), 2);
    QVERIFY(zeroItems.at(0, "PERCENTUAL").isNull());
    QVERIFY(zeroItems.at(0, "PERCENTUAL_TOTAL").isNull());

    // the wrong type gives no item
    OracleStatement otherType = find("line items");
    otherType.binds[2].second = QStringLiteral("R");
    Rows none;
    runStatement(otherType, &none);
    QVERIFY(none.rows.isEmpty());

    // the commitment search offers neither the line's commitments nor inactive ones
    Rows offered;
    runStatement(find("commitment search"), &offered);
    QList<double> codes;
    for (const auto &row : offered.rows)
        codes << row.value("CODIGO_EMPENHO").toDouble();
    QVERIFY(codes.contains(ids_.freeCommitment));
    QVERIFY(!codes.contains(ids_.commitment));
    QVERIFY(!codes.contains(1012));  // inactive
    QVERIFY(!codes.contains(1011));  // not for budgets
    QVERIFY(!codes.contains(2001));  // another type
}

void TestDialect::sessionBuiltins()
{
    QCOMPARE(run(QStringLiteral("select USER from dual")).rows.first().first().toString(), QStringLiteral("KARVO_DEMO"));
    // SET ROLE does not change what USER reports
    karvo::test::exec(db_, QStringLiteral("SET ROLE karvo_user"));
    QCOMPARE(run(QStringLiteral("select USER u from dual")).at(0, "U").toString(), QStringLiteral("KARVO_DEMO"));
    karvo::test::exec(db_, QStringLiteral("RESET ROLE"));

    // SYSDATE: the database's own wall clock to the second, whatever the session's zone
    karvo::test::exec(db_, QStringLiteral("SET TIME ZONE 'UTC'"));
    const Rows clock = run(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    QCOMPARE(clock.columns, QStringList{"Data"});
    const QDateTime server = clock.rows.first().value("DATA").toDateTime();
    const QDateTime local = karvo::test::scalar(db_, QStringLiteral("SELECT (now() AT TIME ZONE 'America/Sao_Paulo')::timestamp(0)")).toDateTime();
    QVERIFY2(qAbs(server.secsTo(local)) <= 2, qPrintable(server.toString(Qt::ISODate) + " " + local.toString(Qt::ISODate)));
    QCOMPARE(server.time().msec(), 0);
    karvo::test::exec(db_, QStringLiteral("RESET TIME ZONE"));

    // package state through the translated calls
    run(QStringLiteral("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;"), {{"empresa", 2.0}});
    QCOMPARE(run(QStringLiteral("select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual")).at(0, "EMPRESA").toDouble(), 2.0);
    const Rows flags = run(QStringLiteral("SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, NVL(karvo.pkg_karvo.get_NO_UPDATE,0) "
                                          "NO_UPDATE, NVL(karvo.pkg_karvo.get_NO_DELETE,0) NO_DELETE from DUAL"));
    QCOMPARE(flags.columns, (QStringList{"no_insert", "no_update", "no_delete"}));
    QCOMPARE(flags.at(0, "NO_INSERT").toInt(), 0);

    // the criteria table: no row, five text columns
    const Rows criteria = run(karvo::test::oracleStatement(QStringLiteral("remembered criteria")).text());
    QCOMPARE(criteria.columns, (QStringList{"conector", "campo", "operador", "valor1", "valor2"}));
    QVERIFY(criteria.rows.isEmpty());
}

void TestDialect::searchesFilterOnTheServer()
{
    const auto rowsOf = [&](const char *name) {
        Rows rows;
        runStatement(karvo::test::oracleStatement(QString::fromLatin1(name), ids_), &rows);
        return rows;
    };
    const Rows byCode = rowsOf("parameter search by code, upper case");
    QCOMPARE(byCode.columns, (QStringList{"Código", "Descrição", "Situação"}));
    QCOMPARE(byCode.rows.size(), 1);  // of parameters 1, 2 and 3, only 1 holds a "1"
    const Rows exact = rowsOf("parameter search by code, lower case, equal");
    QCOMPARE(exact.rows.size(), 1);
    QCOMPARE(exact.at(0, "SITUAÇÃO").toString(), QStringLiteral("Ativo"));
    const Rows quoted = rowsOf("parameter search with a quote in the value");
    QVERIFY(quoted.rows.isEmpty());
    const Rows desc = rowsOf("global search sorted by keyword rewrite");
    QVERIFY(desc.rows.size() > 2);
    QVERIFY(desc.at(0, "DESCRICAO").toString() >= desc.at(1, "DESCRICAO").toString());
    const Rows dates = rowsOf("criteria filter on dates");
    QVERIFY(!dates.rows.isEmpty());
    const Rows filtered = rowsOf("budget list filtered then sorted");
    for (const auto &row : filtered.rows)
        QVERIFY(row.value("TIPO").toString() == QLatin1String("D") || row.value("SALDO").toDouble() != 0);
}

void TestDialect::untypedBindsGetAType_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("bind alone in a select list") << "select :X v from dual" << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("a"));
    QTest::newRow("bind tested for null") << "select 1 v from dual where :X IS NOT NULL" << QVariant(5.0) << QVariant(1);
    QTest::newRow("NVL of a bind") << "select NVL(:X, 'none') v from dual" << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("a"));
    QTest::newRow("DECODE of a bind with a NULL search")
        << "select DECODE(:X, NULL, 'none', 'some') v from dual" << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("some"));
    QTest::newRow("Upper of a bind") << "select Upper(:X) v from dual" << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("A"));
    QTest::newRow("bind pattern of a LIKE on a number column")
        << "select 1 v from karvo_ger.empenho where codigo_empenho LIKE :X" << QVariant(QStringLiteral("1001"))
        << QVariant(1);
}

void TestDialect::untypedBindsGetAType()
{
    QFETCH(QString, oracle);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    const Rows r = run(oracle, {{"X", value}});
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.at(0, "V").toString(), expected.toString());
}

// Oracle's results for the same text, on the server after the session set-up. Each row is one
// expression, read back as text (NULL as "<null>").
void TestDialect::oracleSemantics_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    const QString null = QStringLiteral("<null>");
    // LIKE: a backslash is an ordinary character unless ESCAPE names it
    QTest::newRow("LIKE: backslash is plain") << "CASE WHEN 'a\\b' LIKE 'a\\b' THEN 'y' ELSE 'n' END" << "y";
    QTest::newRow("LIKE: trailing backslash") << "CASE WHEN 'ab\\' LIKE 'ab\\' THEN 'y' ELSE 'n' END" << "y";
    QTest::newRow("LIKE: backslash before %") << "CASE WHEN 'a\\xyz' LIKE 'a\\%' THEN 'y' ELSE 'n' END" << "y";
    QTest::newRow("LIKE: explicit ESCAPE") << "CASE WHEN 'a%' LIKE 'a!%' ESCAPE '!' THEN 'y' ELSE 'n' END" << "y";
    QTest::newRow("LIKE: explicit ESCAPE refuses") << "CASE WHEN 'ab' LIKE 'a!%' ESCAPE '!' THEN 'y' ELSE 'n' END" << "n";
    // the empty string is NULL
    QTest::newRow("'' IS NULL") << "CASE WHEN '' IS NULL THEN 'y' ELSE 'n' END" << "y";
    QTest::newRow("NVL('', x)") << "NVL('', 'x')" << "x";
    QTest::newRow("NVL(x, '')") << "NVL(NULL, '')" << null;
    QTest::newRow("|| skips NULL") << "'a' || NULL || 'b'" << "ab";
    QTest::newRow("|| skips ''") << "'a' || '' || 'b'" << "ab";
    QTest::newRow("|| of two NULLs") << "NULL || ''" << null;
    QTest::newRow("|| with a number") << "'n=' || 5" << "n=5";
    QTest::newRow("= '' is never true") << "CASE WHEN 'a' = '' OR '' = '' THEN 'y' ELSE 'n' END" << "n";
    QTest::newRow("REPLACE with '' removes") << "REPLACE('1.234.567', '.', '')" << "1234567";
    QTest::newRow("DECODE matches ''") << "DECODE('', NULL, 'null', 'other')" << "null";
    // SUBSTR, INSTR, NVL2
    QTest::newRow("SUBSTR start 0 is 1") << "SUBSTR('ABCDEF', 0, 2)" << "AB";
    QTest::newRow("SUBSTR negative start") << "SUBSTR('ABCDEF', -3, 2)" << "DE";
    QTest::newRow("SUBSTR negative start to the end") << "SUBSTR('ABCDEF', -2)" << "EF";
    QTest::newRow("SUBSTR past the end") << "SUBSTR('ABC', 5)" << null;
    QTest::newRow("INSTR") << "INSTR('ABCABC', 'C')" << "3";
    QTest::newRow("INSTR with occurrence") << "INSTR('ABCABCABC', 'BC', 1, 2)" << "5";
    QTest::newRow("INSTR backwards") << "INSTR('ABCABC', 'C', -1)" << "6";
    QTest::newRow("INSTR not found") << "INSTR('ABC', 'Z')" << "0";
    QTest::newRow("NVL2 of NULL") << "NVL2(NULL, 'a', 'b')" << "b";
    QTest::newRow("NVL2 of a value") << "NVL2(1, 'a', 'b')" << "a";
    // conversions
    QTest::newRow("TO_NUMBER") << "TO_NUMBER('12.5') * 2" << "25";
    QTest::newRow("TO_NUMBER with a format") << "TO_NUMBER('1,234.50', '9G999D99')" << "1234.5";
    QTest::newRow("TO_CHAR of a number") << "TO_CHAR(12.5)" << "12.5";
    QTest::newRow("TO_CHAR of a date") << "TO_CHAR(TO_DATE('15/03/2026 10:20:30', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS')"
                                       << "15/03/2026 10:20:30";
    QTest::newRow("TO_CHAR month and year") << "TO_CHAR(TO_DATE('2026-03-15', 'YYYY-MM-DD'), 'MM/YYYY')" << "03/2026";
    QTest::newRow("TO_DATE keeps the time")
        << "TO_CHAR(TO_DATE('15/03/2026 23:59', 'DD/MM/YYYY HH24:MI'), 'HH24:MI')" << "23:59";
    // date arithmetic in days
    QTest::newRow("date + 1") << "TO_CHAR(TO_DATE('31/12/2026', 'DD/MM/YYYY') + 1, 'DD/MM/YYYY')" << "01/01/2027";
    QTest::newRow("date + half a day") << "TO_CHAR(TO_DATE('15/03/2026', 'DD/MM/YYYY') + 0.5, 'DD/MM/YYYY HH24:MI')"
                                       << "15/03/2026 12:00";
    QTest::newRow("date - 1.5") << "TO_CHAR(TO_DATE('15/03/2026', 'DD/MM/YYYY') - 1.5, 'DD/MM/YYYY HH24:MI')"
                                << "13/03/2026 12:00";
    QTest::newRow("date - date in days")
        << "TO_DATE('16/03/2026 12:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('15/03/2026', 'DD/MM/YYYY')" << "1.5";
    QTest::newRow("SYSDATE + 1 is tomorrow") << "TRUNC(SYSDATE + 1) - TRUNC(SYSDATE)" << "1";
    QTest::newRow("a date column + 1")
        << "(SELECT TO_CHAR(MIN(DATA_INICIO) + 1, 'DD/MM') FROM KARVO_GER.PARAMETRO_ORCAMENTO WHERE ID_PARAMETRO_ORCAMENTO = 1)"
        << "02/01";
    // TRUNC, ROUND and the month functions
    QTest::newRow("TRUNC of a date") << "TO_CHAR(TRUNC(TO_DATE('15/03/2026 18:20', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI')"
                                     << "15/03/2026 00:00";
    QTest::newRow("TRUNC to the month") << "TO_CHAR(TRUNC(TO_DATE('15/03/2026', 'DD/MM/YYYY'), 'MM'), 'DD/MM/YYYY')" << "01/03/2026";
    QTest::newRow("ROUND of a date") << "TO_CHAR(ROUND(TO_DATE('15/03/2026 13:00', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY')" << "16/03/2026";
    QTest::newRow("ROUND to the month") << "TO_CHAR(ROUND(TO_DATE('17/03/2026', 'DD/MM/YYYY'), 'MM'), 'DD/MM/YYYY')" << "01/04/2026";
    QTest::newRow("TRUNC of a number") << "TRUNC(123.456, 2)" << "123.45";
    QTest::newRow("ROUND of a number") << "ROUND(123.456, 1)" << "123.5";
    QTest::newRow("ADD_MONTHS to a month's end")
        << "TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2026', 'DD/MM/YYYY'), 1), 'DD/MM/YYYY')" << "28/02/2026";
    QTest::newRow("ADD_MONTHS back a year")
        << "TO_CHAR(ADD_MONTHS(TO_DATE('29/02/2024 10:00', 'DD/MM/YYYY HH24:MI'), -12), 'DD/MM/YYYY HH24:MI')" << "28/02/2023 10:00";
    QTest::newRow("LAST_DAY") << "TO_CHAR(LAST_DAY(TO_DATE('10/02/2024', 'DD/MM/YYYY')), 'DD/MM/YYYY')" << "29/02/2024";
    QTest::newRow("MONTHS_BETWEEN whole") << "MONTHS_BETWEEN(TO_DATE('15/03/2026', 'DD/MM/YYYY'), TO_DATE('15/01/2026', 'DD/MM/YYYY'))"
                                          << "2";
    QTest::newRow("ROWNUM <= n in WHERE")
        << "(SELECT COUNT(*) FROM (SELECT 1 FROM KARVO_GER.EMPENHO WHERE ROWNUM <= 2))" << "2";
    QTest::newRow("ROWNUM = 1 in WHERE")
        << "(SELECT COUNT(*) FROM (SELECT 1 FROM KARVO_GER.EMPENHO WHERE 1 = 1 AND ROWNUM = 1))" << "1";
    QTest::newRow("ROWNUM = 2 finds nothing")
        << "(SELECT COUNT(*) FROM (SELECT 1 FROM KARVO_GER.EMPENHO WHERE ROWNUM = 2))" << "0";
    QTest::newRow("MONTHS_BETWEEN month ends")
        << "MONTHS_BETWEEN(TO_DATE('31/03/2026', 'DD/MM/YYYY'), TO_DATE('28/02/2026', 'DD/MM/YYYY'))" << "1";
}

void TestDialect::oracleSemantics()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    const Rows r = run(QStringLiteral("SELECT ") + expression + QStringLiteral(" V FROM DUAL"));
    QCOMPARE(r.rows.size(), 1);
    const QVariant value = r.at(0, "V");
    QString text = value.isNull() ? QStringLiteral("<null>") : value.toString();
    if (value.typeId() == QMetaType::Double)
        text = QString::number(value.toDouble(), 'g', 15);
    QCOMPARE(text, expected);
}

// Oracle's NUMBER arithmetic, text compared and computed with numbers, and NULL where Oracle
// gives it. The answers are Oracle's: a quotient keeps 20 digits in base 100 (1/3 has 40 threes,
// 10/3 39 digits, 1/19 starts .05 and keeps 39 after its zero), and a number's text has no
// trailing zeros and no zero before the point of a fraction.
void TestDialect::oracleNumbersAndNulls_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    const QString null = QStringLiteral("<null>");
    const QString march15 = QStringLiteral("TO_DATE('15/03/2026', 'DD/MM/YYYY')");
    // division
    QTest::newRow("integers divide to a fraction") << "7 / 2" << "3.5";
    QTest::newRow("1/3 to 40 digits") << "TO_CHAR(1/3)" << ".3333333333333333333333333333333333333333";
    QTest::newRow("2/3 rounds its last digit") << "TO_CHAR(2/3)" << ".6666666666666666666666666666666666666667";
    QTest::newRow("10/3 keeps 39 digits") << "TO_CHAR(10/3)" << "3.33333333333333333333333333333333333333";
    QTest::newRow("1/19 in base-100 digits") << "TO_CHAR(1/19)" << ".0526315789473684210526315789473684210526";
    QTest::newRow("an exact quotient has no trailing zeros") << "TO_CHAR(4/2) || '|' || 4/2" << "2|2";
    QTest::newRow("a quotient just short of a half past its 40th digit rounds down")
        << "TO_CHAR(24691357802469135780246913578024691357809999999999 / 200000000000000000000000000000000000000000000000000)"
        << ".123456789012345678901234567890123456789";
    QTest::newRow("a half past a quotient's last digit rounds away from zero")
        << "TO_CHAR(-1234567890123456789012345678901234567895 / 10)" << "-123456789012345678901234567890123456790";
    QTest::newRow("a share rounded where PostgreSQL's shorter quotient would round up")
        << "TO_CHAR(ROUND(4999999999999999999999999 / 10000000000000000000000000000000 * 100, 4))" << "0";
    QTest::newRow("a negative integer quotient") << "-7 / 2" << "-3.5";
    QTest::newRow("precedence: / before +, left to right with *") << "1 + 3 / 2 * 4" << "7";
    QTest::newRow("a parenthesised sum divided") << "(1 + 2) / 4" << "0.75";
    QTest::newRow("a quotient divided again") << "TO_CHAR(1 / 2 / 4)" << ".125";
    QTest::newRow("an integer column divided")
        << "(SELECT TO_CHAR(MIN(ID_ITEM) / 4) || ' ' || MAX(ID_ITEM) / 8 FROM JUNCAO.ITEM_ORCAMENTO)" << "2.5 1.5";
    QTest::newRow("COUNT divided")
        << "(SELECT COUNT(*) / 8 FROM (SELECT 1 FROM KARVO_GER.EMPENHO WHERE ROWNUM <= 2))" << "0.25";
    QTest::newRow("SUM of integers divided by COUNT")
        << "(SELECT SUM(N) / COUNT(*) FROM (SELECT 1 N FROM DUAL UNION ALL SELECT 2 FROM DUAL))" << "1.5";
    QTest::newRow("a share of whole amounts is no longer 0")
        << "(SELECT TO_CHAR(ROUND(MIN(ID_ITEM) / SUM(ID_ITEM) * 100, 2)) FROM JUNCAO.ITEM_ORCAMENTO)" << "30.3";
    QTest::newRow("a DECODE divided") << "DECODE(1, 1, 5, 0) / 2" << "2.5";
    QTest::newRow("a quotient as a length is truncated") << "LPAD('7', 5 / 2, '0')" << "07";
    QTest::newRow("a quotient as ROUND's places is truncated") << "ROUND(1.23456, 7 / 2)" << "1.235";
    QTest::newRow("MOD by zero is the dividend") << "MOD(7, 0)" << "7";
    QTest::newRow("MOD keeps the dividend's sign") << "MOD(-7, 3)" << "-1";
    QTest::newRow("MOD of a fraction") << "MOD(7.5, 2)" << "1.5";
    // text read as a number
    QTest::newRow("a year as text equals a number")
        << "CASE WHEN TO_CHAR(" + march15 + ", 'YYYY') = 2026 THEN 'y' ELSE 'n' END" << "y";
    QTest::newRow("a year as text minus a number") << "TO_CHAR(" + march15 + ", 'YYYY') - 1" << "2025";
    QTest::newRow("a number minus a year as text") << "2027 - TO_CHAR(" + march15 + ", 'YYYY')" << "1";
    QTest::newRow("a month as text times a number") << "TO_CHAR(" + march15 + ", 'MM') * 2" << "6";
    QTest::newRow("text compared with a number compares numbers")
        << "CASE WHEN TO_CHAR(" + march15 + ", 'DD') > 9 THEN 'y' ELSE 'n' END" << "y";
    QTest::newRow("two texts added are two numbers")
        << "TO_CHAR(" + march15 + ", 'YYYY') + TO_CHAR(" + march15 + ", 'MM')" << "2029";
    QTest::newRow("two texts compared stay texts") << "CASE WHEN '10' < '9' THEN 'y' ELSE 'n' END" << "y";
    QTest::newRow("a month as text divided") << "TO_CHAR(" + march15 + ", 'MM') / 2" << "1.5";
    QTest::newRow("text against a number in IN")
        << "CASE WHEN TO_CHAR(" + march15 + ", 'MM') IN (2, 3) THEN 'y' ELSE 'n' END" << "y";
    // NULL where Oracle gives NULL
    QTest::newRow("GREATEST with a NULL") << "GREATEST(1, NULL, 3)" << null;
    QTest::newRow("LEAST with a NULL") << "LEAST(NULL, 'a')" << null;
    QTest::newRow("GREATEST of numbers of two types") << "GREATEST(1, 2.5, 2)" << "2.5";
    QTest::newRow("LEAST of texts") << "LEAST('b', 'a', 'c')" << "a";
    QTest::newRow("GREATEST of dates")
        << "TO_CHAR(GREATEST(" + march15 + ", TO_DATE('01/04/2026', 'DD/MM/YYYY')), 'DD/MM/YYYY')" << "01/04/2026";
    QTest::newRow("TRIM of blanks") << "TRIM('   ')" << null;
    QTest::newRow("TRIM of a character from both ends") << "TRIM(BOTH 'x' FROM 'xxx')" << null;
    QTest::newRow("LTRIM of everything") << "LTRIM('xx', 'x')" << null;
    QTest::newRow("RTRIM of blanks") << "RTRIM('  ')" << null;
    QTest::newRow("TRIM keeps what is left") << "TRIM('  a ')" << "a";
    QTest::newRow("SUBSTR past the end") << "SUBSTR('ABC', 4, 2)" << null;
    QTest::newRow("REPLACE removing everything") << "REPLACE('abab', 'ab', 'x') || REPLACE('abab', 'ab')" << "xx";
    QTest::newRow("REPLACE with two arguments removes") << "REPLACE('1.234.567', '.')" << "1234567";
    QTest::newRow("REPLACE with a NULL replacement removes") << "REPLACE('abc', 'b', NULL)" << "ac";
    QTest::newRow("REPLACE with a NULL search keeps the text") << "REPLACE('abc', NULL, 'x')" << "abc";
    QTest::newRow("REPLACE leaving nothing") << "REPLACE('abab', 'ab')" << null;
    QTest::newRow("REGEXP_REPLACE without a replacement removes") << "REGEXP_REPLACE('a1b2', '[0-9]')" << "ab";
    QTest::newRow("REGEXP_REPLACE with a NULL replacement removes") << "REGEXP_REPLACE('a1b2', '[0-9]', NULL)" << "ab";
    QTest::newRow("REGEXP_REPLACE leaving nothing") << "REGEXP_REPLACE('12', '[0-9]')" << null;
    QTest::newRow("TRANSLATE removing everything") << "TRANSLATE('aaa', 'xa', 'x')" << null;
    QTest::newRow("LPAD to zero") << "LPAD('abc', 0)" << null;
    QTest::newRow("RPAD to zero") << "RPAD('abc', 0, '*')" << null;
    QTest::newRow("CONCAT of two NULLs") << "CONCAT(NULL, NULL)" << null;
    // numbers as Oracle writes them
    QTest::newRow("whole days between two dates")
        << "TO_DATE('17/03/2026', 'DD/MM/YYYY') - " + march15 + " || ' dias'" << "2 dias";
    QTest::newRow("a third of a day")
        << "TO_CHAR(TO_DATE('15/03/2026 08:00', 'DD/MM/YYYY HH24:MI') - " + march15 + ")"
        << ".3333333333333333333333333333333333333333";
    QTest::newRow("TO_CHAR of a number with a zero decimal") << "TO_CHAR(2469.0)" << "2469";
    QTest::newRow("a number with trailing zeros in a concatenation") << "'n=' || 2.50 || '|' || 2469.0 || ''" << "n=2.5|2469";
    QTest::newRow("a fraction has no zero before the point") << "TO_CHAR(0.5) || ' ' || -0.25" << ".5 -.25";
    QTest::newRow("zero is 0") << "TO_CHAR(0.00) || 0.0" << "00";
    QTest::newRow("a sum of amounts in a text") << "'total: ' || (1.25 + 1.75)" << "total: 3";
}

void TestDialect::oracleNumbersAndNulls() { oracleSemantics(); }

void TestDialect::oracleValueRewrites_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("postgres");
    QTest::newRow("a division's left operand becomes numeric")
        << "select a / b, t.c/2, COUNT(*) / :N, SUM(x) OVER (PARTITION BY k) / 2 from t"
        << "select a::numeric / b, t.c::numeric/2, COUNT(*)::numeric / $1, SUM(x) OVER (PARTITION BY k)::numeric / 2 from t";
    QTest::newRow("a chain of divisions and a product")
        << "select a * b / c / d from t" << "select a * b::numeric / c::numeric / d from t";
    QTest::newRow("a rewritten call divided")
        << "select DECODE(a, 1, 2) / 3 from t"
        << "select CASE WHEN a IS NOT DISTINCT FROM 1 THEN 2 END::numeric / 3 from t";
    QTest::newRow("an interval divided and a closing slash stay")
        << "select INTERVAL '1' DAY / 2 from t\n/" << "select INTERVAL '1' DAY / 2 from t\n/";
    QTest::newRow("GREATEST and LEAST become functions")
        << "select GREATEST(a, b), least(c, 1), x.greatest(d) from t"
        << "select karvo_oracle.GREATEST(a, b), karvo_oracle.least(c, 1), x.greatest(d) from t";
    QTest::newRow("a text function's empty result is NULL")
        << "select TRIM(a), rtrim(b, 'x') || LPAD(c, 3) from t where TRIM(BOTH ' ' FROM d) LIKE 'x%'"
        << "select NULLIF(TRIM(a), ''), NULLIF(rtrim(b, 'x'), '') || NULLIF(LPAD(c, 3), '') from t "
           "where NULLIF(TRIM(BOTH ' ' FROM d), '') LIKE 'x%' ESCAPE ''";
    QTest::newRow("a column named like a function stays")
        << "select trim, t.lpad(a) from t" << "select trim, t.lpad(a) from t";
}

void TestDialect::oracleValueRewrites() { rewrite(); }

// ------------------------------------------------------------------------------------------------
// Oracle's "(+)" outer joins, run on small tables of their own. The expected rows are Oracle's:
// the table whose columns carry "(+)" gives nulls where no row matches its marked conditions,
// a condition without "(+)" is applied after the join.

void TestDialect::createOuterJoinTables()
{
    {
        QSqlDatabase admin = karvo::test::connect(QStringLiteral("dialect_admin"), database_,
                                                  QString::fromLatin1(karvo::test::kAdminLogin));
        const char *statements[] = {
            "CREATE SCHEMA juncao",
            "GRANT USAGE ON SCHEMA juncao TO PUBLIC",
            "CREATE TABLE juncao.orcamento (id_orcamento integer PRIMARY KEY, descricao varchar(20), tipo varchar(1))",
            "INSERT INTO juncao.orcamento VALUES (1, 'Obras', 'D'), (2, 'Frota', 'D'), (3, 'Vendas', 'R')",
            "CREATE TABLE juncao.item_orcamento (id_item integer PRIMARY KEY, id_orcamento integer, "
            "situacao varchar(1), valor numeric(12, 2))",
            "INSERT INTO juncao.item_orcamento VALUES (10, 1, 'A', 100), (11, 1, 'C', 50), (12, 3, 'C', 70)",
            "CREATE TABLE juncao.conta (id_item integer, codigo varchar(10))",
            "INSERT INTO juncao.conta VALUES (10, 'X1')",
            "CREATE TABLE juncao.tipo (tipo varchar(1), nome varchar(20))",
            "INSERT INTO juncao.tipo VALUES ('D', 'Despesa'), ('X', 'Outro')",
            "GRANT SELECT ON ALL TABLES IN SCHEMA juncao TO PUBLIC",
        };
        for (const char *statement : statements)
            karvo::test::exec(admin, QString::fromUtf8(statement));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dialect_admin"));
}

void TestDialect::outerJoins_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QVariantMap>("binds");
    QTest::addColumn<QStringList>("expected");
    const QString budgetsAndItems = QStringLiteral(
        "SELECT O.ID_ORCAMENTO, I.ID_ITEM FROM JUNCAO.ORCAMENTO O, JUNCAO.ITEM_ORCAMENTO I WHERE ");

    QTest::newRow("a budget without items gets nulls")
        << budgetsAndItems + "O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) ORDER BY 1, 2" << QVariantMap()
        << QStringList{"1|10", "1|11", "2|null", "3|12"};
    QTest::newRow("a constant on the optional side keeps every budget")
        << budgetsAndItems + "O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) AND I.SITUACAO(+) = 'A' ORDER BY 1" << QVariantMap()
        << QStringList{"1|10", "2|null", "3|null"};
    QTest::newRow("a bind on the optional side keeps every budget")
        << budgetsAndItems + "I.SITUACAO(+) = :SIT AND O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) ORDER BY 1"
        << QVariantMap{{"SIT", "C"}} << QStringList{"1|11", "2|null", "3|12"};
    QTest::newRow("binds of WHERE and ON each keep their value")
        << budgetsAndItems + "O.TIPO = :TIPO AND O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) AND I.SITUACAO(+) = :SIT ORDER BY 1"
        << QVariantMap{{"TIPO", "D"}, {"SIT", "C"}} << QStringList{"1|11", "2|null"};
    QTest::newRow("the same condition without (+) filters after the join")
        << budgetsAndItems + "O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) AND I.SITUACAO = 'C' ORDER BY 1" << QVariantMap()
        << QStringList{"1|11", "3|12"};
    QTest::newRow("marker on the left, spaced, and a comparison other than =")
        << budgetsAndItems + "I.ID_ORCAMENTO ( + ) = O.ID_ORCAMENTO AND I.VALOR(+) > 60 ORDER BY 1" << QVariantMap()
        << QStringList{"1|10", "2|null", "3|12"};
    QTest::newRow("the optional table written first")
        << "SELECT O.ID_ORCAMENTO, I.ID_ITEM FROM JUNCAO.ITEM_ORCAMENTO I, JUNCAO.ORCAMENTO O "
           "WHERE O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) AND O.TIPO = 'D' ORDER BY 1, 2"
        << QVariantMap() << QStringList{"1|10", "1|11", "2|null"};
    QTest::newRow("tables named with their schema, without aliases")
        << "SELECT ORCAMENTO.ID_ORCAMENTO, ITEM_ORCAMENTO.ID_ITEM FROM JUNCAO.ORCAMENTO, JUNCAO.ITEM_ORCAMENTO "
           "WHERE ORCAMENTO.ID_ORCAMENTO = ITEM_ORCAMENTO.ID_ORCAMENTO(+) AND ITEM_ORCAMENTO.SITUACAO(+) = 'C' ORDER BY 1"
        << QVariantMap() << QStringList{"1|11", "2|null", "3|12"};
    QTest::newRow("a chain: budget, its items, their accounts")
        << "SELECT O.ID_ORCAMENTO, I.ID_ITEM, C.CODIGO FROM JUNCAO.ORCAMENTO O, JUNCAO.ITEM_ORCAMENTO I, JUNCAO.CONTA C "
           "WHERE O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) AND I.ID_ITEM = C.ID_ITEM(+) ORDER BY 1, 2"
        << QVariantMap() << QStringList{"1|10|X1", "1|11|null", "2|null|null", "3|12|null"};
    QTest::newRow("two optional tables of one budget")
        << "SELECT O.ID_ORCAMENTO, I.ID_ITEM, T.NOME FROM JUNCAO.ORCAMENTO O, JUNCAO.ITEM_ORCAMENTO I, JUNCAO.TIPO T "
           "WHERE O.TIPO = T.TIPO(+) AND O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) ORDER BY 1, 2"
        << QVariantMap() << QStringList{"1|10|Despesa", "1|11|Despesa", "2|null|Despesa", "3|12|null"};
    QTest::newRow("a plain table in between stays a cross join")
        << "SELECT O.ID_ORCAMENTO, T.TIPO, I.ID_ITEM FROM JUNCAO.ORCAMENTO O, JUNCAO.TIPO T, JUNCAO.ITEM_ORCAMENTO I "
           "WHERE O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) AND O.ID_ORCAMENTO >= 2 ORDER BY 1, 2"
        << QVariantMap() << QStringList{"2|D|null", "2|X|null", "3|D|12", "3|X|12"};
    QTest::newRow("budgets without any item")
        << "SELECT O.ID_ORCAMENTO FROM JUNCAO.ORCAMENTO O, JUNCAO.ITEM_ORCAMENTO I "
           "WHERE O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) AND I.ID_ITEM IS NULL"
        << QVariantMap() << QStringList{"2"};
    QTest::newRow("in a correlated subquery")
        << "SELECT O.ID_ORCAMENTO, (SELECT COUNT(*) FROM JUNCAO.ITEM_ORCAMENTO I, JUNCAO.CONTA C "
           "WHERE I.ID_ITEM = C.ID_ITEM(+) AND I.ID_ORCAMENTO = O.ID_ORCAMENTO AND C.CODIGO IS NULL) SEM_CONTA "
           "FROM JUNCAO.ORCAMENTO O ORDER BY 1"
        << QVariantMap() << QStringList{"1|1", "2|0", "3|1"};
    QTest::newRow("each block of a UNION")
        << budgetsAndItems + "O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) AND I.SITUACAO(+) = 'A' AND O.TIPO = 'D' UNION ALL "
           + budgetsAndItems + "I.ID_ORCAMENTO(+) = O.ID_ORCAMENTO AND O.TIPO = 'R' ORDER BY 1"
        << QVariantMap() << QStringList{"1|10", "2|null", "3|12"};
    QTest::newRow("ROWNUM limits the joined rows")
        << "SELECT COUNT(*) N FROM (" + budgetsAndItems + "ROWNUM <= 3 AND O.ID_ORCAMENTO = I.ID_ORCAMENTO(+))"
        << QVariantMap() << QStringList{"3"};
}

void TestDialect::outerJoins()
{
    QFETCH(QString, oracle);
    QFETCH(QVariantMap, binds);
    QFETCH(QStringList, expected);
    const Translation &t = translate(oracle, Dialect::PostgreSQL);
    QVERIFY2(!t.statements.first().text.contains(QLatin1String("(+)")), qPrintable(t.statements.first().text));
    QList<QPair<QString, QVariant>> values;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        values.append({it.key(), it.value()});
    QCOMPARE(lines(run(oracle, values)), expected);
}

// Oracle refuses these (ORA-01719, ORA-01417, ORA-01416): the text goes as written and the
// server refuses it too, rather than run with another meaning.
void TestDialect::outerJoinsOracleRefuses_data()
{
    QTest::addColumn<QString>("oracle");
    const QString from = QStringLiteral("SELECT O.ID_ORCAMENTO FROM JUNCAO.ORCAMENTO O, JUNCAO.ITEM_ORCAMENTO I");
    QTest::newRow("(+) under OR") << from + " WHERE O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) OR O.TIPO = 'R'";
    QTest::newRow("(+) in IN") << from + " WHERE O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) AND I.SITUACAO(+) IN ('A', 'C')";
    QTest::newRow("outer-joined to two tables")
        << from + ", JUNCAO.TIPO T WHERE O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) AND T.TIPO = I.SITUACAO(+)";
    QTest::newRow("outer-joined to each other")
        << from + " WHERE O.ID_ORCAMENTO = I.ID_ORCAMENTO(+) AND I.SITUACAO = O.TIPO(+)";
}

void TestDialect::outerJoinsOracleRefuses()
{
    QFETCH(QString, oracle);
    const Translation &t = translate(oracle, Dialect::PostgreSQL);
    QCOMPARE(t.statements.size(), 1);
    QCOMPARE(t.statements.first().text, oracle);
    QSqlQuery q(db_);
    QVERIFY(!(q.prepare(t.statements.first().text) && q.exec()));
    QVERIFY2(q.lastError().text().contains(QLatin1String("syntax error")), qPrintable(q.lastError().text()));
}

// ------------------------------------------------------------------------------------------------
// Hierarchical queries and report statements, on a chart of accounts and a cost-object tree of
// their own (the cost objects 20 and 21 are each other's parent). The expected rows are Oracle's.

void TestDialect::createTreeTables()
{
    {
        QSqlDatabase admin = karvo::test::connect(QStringLiteral("dialect_admin"), database_,
                                                  QString::fromLatin1(karvo::test::kAdminLogin));
        const char *statements[] = {
            "CREATE SCHEMA arvore",
            "GRANT USAGE ON SCHEMA arvore TO PUBLIC",
            "CREATE TABLE arvore.conta (id integer PRIMARY KEY, pai integer, codigo varchar(10), nome varchar(20))",
            "INSERT INTO arvore.conta VALUES (1, NULL, '1', 'Ativo'), (2, 1, '1.1', 'Circulante'), "
            "(3, 2, '1.1.1', 'Caixa'), (4, 2, '1.1.2', 'Bancos'), (5, 1, '1.2', 'Imobilizado'), "
            "(6, NULL, '2', 'Passivo'), (7, 6, '2.1', 'Fornecedores')",
            "CREATE VIEW arvore.conta_ativo AS SELECT * FROM arvore.conta WHERE codigo LIKE '1%'",
            "CREATE TABLE arvore.centro_custo (id integer PRIMARY KEY, pai integer, nome varchar(20))",
            "INSERT INTO arvore.centro_custo VALUES (10, NULL, 'Empresa'), (11, 10, 'Fábrica'), (12, 11, 'Linha A'), "
            "(20, 21, 'Ciclo X'), (21, 20, 'Ciclo Y'), (22, 21, 'Ciclo Z')",
            "CREATE TABLE arvore.lancamento (id integer PRIMARY KEY, conta integer, data date, valor integer, "
            "historico varchar(20))",
            "INSERT INTO arvore.lancamento VALUES (1, 1, '2026-01-10', 100, 'Abertura'), (2, 1, '2026-01-10', 300, NULL), "
            "(3, 1, '2026-02-01', 50, 'Ajuste'), (4, 2, '2026-01-05', 70, 'Abertura'), (5, 2, NULL, 10, 'Abertura')",
            "GRANT SELECT, UPDATE ON ALL TABLES IN SCHEMA arvore TO PUBLIC",
        };
        for (const char *statement : statements)
            karvo::test::exec(admin, QString::fromUtf8(statement));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dialect_admin"));
}

void TestDialect::hierarchies_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QVariantMap>("binds");
    QTest::addColumn<QStringList>("expected");
    const QString tree = QStringLiteral("FROM ARVORE.CONTA START WITH PAI IS NULL CONNECT BY PRIOR ID = PAI ");

    QTest::newRow("depth first, siblings in order, with the path")
        << "SELECT LEVEL, CODIGO, SYS_CONNECT_BY_PATH(NOME, '/') CAMINHO " + tree + "ORDER SIBLINGS BY CODIGO"
        << QVariantMap()
        << QStringList{"1|1|/Ativo", "2|1.1|/Ativo/Circulante", "3|1.1.1|/Ativo/Circulante/Caixa",
                       "3|1.1.2|/Ativo/Circulante/Bancos", "2|1.2|/Ativo/Imobilizado", "1|2|/Passivo",
                       "2|2.1|/Passivo/Fornecedores"};
    QTest::newRow("numbers in the path as Oracle writes them")
        << "SELECT SYS_CONNECT_BY_PATH(ID / 2, '/') " + tree + "ORDER SIBLINGS BY CODIGO"
        << QVariantMap() << QStringList{"/.5", "/.5/1", "/.5/1/1.5", "/.5/1/2", "/.5/2.5", "/3", "/3/3.5"};
    QTest::newRow("siblings in descending order, roots too")
        << "SELECT CODIGO " + tree + "ORDER SIBLINGS BY NOME DESC" << QVariantMap()
        << QStringList{"2", "2.1", "1", "1.2", "1.1", "1.1.1", "1.1.2"};
    QTest::newRow("START WITH after CONNECT BY, indented names")
        << "SELECT LPAD(' ', 2 * (LEVEL - 1)) || NOME NOME FROM ARVORE.CONTA CONNECT BY PRIOR ID = PAI "
           "START WITH PAI IS NULL ORDER SIBLINGS BY CODIGO"
        << QVariantMap()
        << QStringList{"Ativo", "  Circulante", "    Caixa", "    Bancos", "  Imobilizado", "Passivo", "  Fornecedores"};
    QTest::newRow("WHERE filters after the tree: the children of a row left out stay")
        << "SELECT LEVEL, CODIGO " + tree.left(tree.indexOf(QLatin1String("START")))
               + "WHERE LEVEL > 1 AND NOME <> 'Circulante' START WITH PAI IS NULL CONNECT BY PRIOR ID = PAI "
                 "ORDER SIBLINGS BY CODIGO"
        << QVariantMap() << QStringList{"3|1.1.1", "3|1.1.2", "2|1.2", "2|2.1"};
    QTest::newRow("a condition in CONNECT BY prunes the subtree")
        << "SELECT C.CODIGO FROM ARVORE.CONTA C START WITH C.PAI IS NULL "
           "CONNECT BY PRIOR C.ID = C.PAI AND C.CODIGO <> '1.1' ORDER SIBLINGS BY C.CODIGO"
        << QVariantMap() << QStringList{"1", "1.2", "2", "2.1"};
    QTest::newRow("LEVEL bounds the depth")
        << "SELECT CODIGO " + tree.left(tree.size() - 1) + " AND LEVEL <= 2 ORDER SIBLINGS BY CODIGO" << QVariantMap()
        << QStringList{"1", "1.1", "1.2", "2", "2.1"};
    QTest::newRow("from a leaf up to its root, PRIOR on the right")
        << "SELECT LEVEL, CODIGO FROM ARVORE.CONTA START WITH CODIGO = :CODIGO CONNECT BY ID = PRIOR PAI"
        << QVariantMap{{"CODIGO", "1.1.2"}} << QStringList{"1|1.1.2", "2|1.1", "3|1"};
    QTest::newRow("CONNECT_BY_ROOT and CONNECT_BY_ISLEAF")
        << "SELECT CODIGO, CONNECT_BY_ROOT NOME RAIZ, CONNECT_BY_ISLEAF FOLHA FROM ARVORE.CONTA "
           "START WITH ID = 2 CONNECT BY PRIOR ID = PAI ORDER SIBLINGS BY CODIGO"
        << QVariantMap() << QStringList{"1.1|Circulante|0", "1.1.1|Circulante|1", "1.1.2|Circulante|1"};
    QTest::newRow("a plain ORDER BY sorts the tree's rows")
        << "SELECT NOME, LEVEL " + tree + "ORDER BY NOME" << QVariantMap()
        << QStringList{"Ativo|1", "Bancos|3", "Caixa|3", "Circulante|2", "Fornecedores|2", "Imobilizado|2", "Passivo|1"};
    QTest::newRow("SELECT * gives the table's columns only")
        << "SELECT * FROM ARVORE.CONTA START WITH ID = 5 CONNECT BY PRIOR ID = PAI" << QVariantMap()
        << QStringList{"5|1|1.2|Imobilizado"};
    QTest::newRow("counted, without a root: every row starts a tree")
        << "SELECT COUNT(*) N, MAX(LEVEL) FUNDO FROM ARVORE.CONTA CONNECT BY PRIOR ID = PAI" << QVariantMap()
        << QStringList{"14|3"};
    QTest::newRow("in a subquery")
        << "SELECT COUNT(*) N FROM ARVORE.CONTA WHERE ID IN "
           "(SELECT ID FROM ARVORE.CONTA START WITH ID = 2 CONNECT BY PRIOR ID = PAI)"
        << QVariantMap() << QStringList{"3"};
    QTest::newRow("over a view")
        << "SELECT CODIGO FROM ARVORE.CONTA_ATIVO START WITH PAI IS NULL CONNECT BY PRIOR ID = PAI ORDER SIBLINGS BY CODIGO"
        << QVariantMap() << QStringList{"1", "1.1", "1.1.1", "1.1.2", "1.2"};
    QTest::newRow("NOCYCLE leaves out the row that closes the loop")
        << "SELECT ID, LEVEL FROM ARVORE.CENTRO_CUSTO START WITH ID = 20 CONNECT BY NOCYCLE PRIOR ID = PAI"
        << QVariantMap() << QStringList{"20|1", "21|2", "22|3"};
    QTest::newRow("a tree without a loop needs no NOCYCLE")
        << "SELECT SYS_CONNECT_BY_PATH(NOME, ' > ') FROM ARVORE.CENTRO_CUSTO START WITH PAI IS NULL CONNECT BY PRIOR ID = PAI"
        << QVariantMap() << QStringList{" > Empresa", " > Empresa > Fábrica", " > Empresa > Fábrica > Linha A"};
    QTest::newRow("row generator") << "SELECT LEVEL N FROM DUAL CONNECT BY LEVEL <= 5" << QVariantMap()
                                   << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("row generator with <") << "SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3" << QVariantMap()
                                          << QStringList{"1", "2"};
    QTest::newRow("row generator gives the first row whatever the bound")
        << "SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 0" << QVariantMap() << QStringList{"1"};
    QTest::newRow("row generator with a bind, filtered")
        << "SELECT LEVEL * 10 V FROM DUAL WHERE MOD(LEVEL, 2) = 0 CONNECT BY LEVEL <= :N" << QVariantMap{{"N", 6}}
        << QStringList{"20", "40", "60"};
    QTest::newRow("binds of WHERE, START WITH and CONNECT BY")
        << "SELECT CODIGO FROM ARVORE.CONTA WHERE NOME <> :FORA START WITH CODIGO = :RAIZ "
           "CONNECT BY PRIOR ID = PAI AND LEVEL <= :NIVEL ORDER SIBLINGS BY CODIGO"
        << QVariantMap{{"FORA", "Caixa"}, {"RAIZ", "1"}, {"NIVEL", 3}} << QStringList{"1", "1.1", "1.1.2", "1.2"};
    QTest::newRow("row generator as months")
        << "SELECT TO_CHAR(ADD_MONTHS(TO_DATE('01/01/2026', 'DD/MM/YYYY'), LEVEL - 1), 'MM/YYYY') MES FROM DUAL "
           "CONNECT BY LEVEL <= 3"
        << QVariantMap() << QStringList{"01/2026", "02/2026", "03/2026"};
}

void TestDialect::hierarchies()
{
    QFETCH(QString, oracle);
    QFETCH(QVariantMap, binds);
    QFETCH(QStringList, expected);
    const Translation &t = translate(oracle, Dialect::PostgreSQL);
    QVERIFY2(t.refused.isEmpty(), qPrintable(t.refused));
    QCOMPARE(t.bindNames, karvo::db::bindNames(oracle));  // in the text's order, whatever the rewrite's
    QList<QPair<QString, QVariant>> values;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        values.append({it.key(), it.value()});
    QCOMPARE(lines(run(oracle, values)), expected);
}

// Without NOCYCLE a row met again among its ancestors stops the query, as Oracle's ORA-01436.
void TestDialect::hierarchyLoopIsAnError()
{
    const Translation &t = translate(QStringLiteral("SELECT ID FROM ARVORE.CENTRO_CUSTO START WITH ID = 20 "
                                                    "CONNECT BY PRIOR ID = PAI"),
                                     Dialect::PostgreSQL);
    QCOMPARE(t.statements.size(), 1);
    QSqlQuery q(db_);
    QVERIFY(q.prepare(t.statements.first().text));
    QVERIFY(!q.exec());
    QVERIFY2(q.lastError().text().contains(QLatin1String("ORA-01436")), qPrintable(q.lastError().text()));
}

void TestDialect::reportStatements_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("KEEP FIRST and LAST: ties all kept, nulls last")
        << "SELECT CONTA, MAX(VALOR) KEEP (DENSE_RANK FIRST ORDER BY DATA) PRIMEIRO, "
           "SUM(VALOR) KEEP (DENSE_RANK LAST ORDER BY DATA) ULTIMO, COUNT(*) KEEP (DENSE_RANK FIRST ORDER BY DATA) N "
           "FROM ARVORE.LANCAMENTO GROUP BY CONTA ORDER BY CONTA"
        << QStringList{"1|300|50|2", "2|70|10|1"};
    QTest::newRow("KEEP with DESC NULLS LAST and two keys")
        << "SELECT CONTA, MIN(VALOR) KEEP (DENSE_RANK FIRST ORDER BY DATA DESC NULLS LAST, ID DESC) V "
           "FROM ARVORE.LANCAMENTO GROUP BY CONTA ORDER BY CONTA"
        << QStringList{"1|50", "2|70"};
    QTest::newRow("KEEP over the whole table")
        << "SELECT MAX(HISTORICO) KEEP (DENSE_RANK LAST ORDER BY VALOR) H FROM ARVORE.LANCAMENTO"
        << QStringList{"null"};
    QTest::newRow("LISTAGG in order, per group")
        << "SELECT PAI, LISTAGG(NOME, ', ') WITHIN GROUP (ORDER BY CODIGO DESC) FILHOS FROM ARVORE.CONTA "
           "WHERE PAI IS NOT NULL GROUP BY PAI ORDER BY PAI"
        << QStringList{"1|Imobilizado, Circulante", "2|Bancos, Caixa", "6|Fornecedores"};
    QTest::newRow("LISTAGG leaves nulls out; DISTINCT; no separator")
        << "SELECT LISTAGG(HISTORICO, ';') WITHIN GROUP (ORDER BY ID) A, LISTAGG(DISTINCT HISTORICO, ';') "
           "WITHIN GROUP (ORDER BY HISTORICO) B, LISTAGG(CONTA) WITHIN GROUP (ORDER BY ID) C FROM ARVORE.LANCAMENTO"
        << QStringList{"Abertura;Ajuste;Abertura;Abertura|Abertura;Ajuste|11122"};
    QTest::newRow("LISTAGG of numbers writes them as Oracle does")
        << "SELECT LISTAGG(VALOR / 4, ';') WITHIN GROUP (ORDER BY ID) FROM ARVORE.LANCAMENTO"
        << QStringList{"25;75;12.5;17.5;2.5"};
    QTest::newRow("LISTAGG of no rows is null")
        << "SELECT LISTAGG(NOME, ',') WITHIN GROUP (ORDER BY NOME) L FROM ARVORE.CONTA WHERE 1 = 0"
        << QStringList{"null"};
    QTest::newRow("LISTAGG ON OVERFLOW TRUNCATE: the values that fit, then the count left out")
        << "SELECT LENGTH(L), SUBSTR(L, -20) FROM (SELECT LISTAGG(LPAD(TO_CHAR(LEVEL), 10, '0'), ',' ON OVERFLOW "
           "TRUNCATE '...' WITH COUNT) WITHIN GROUP (ORDER BY LEVEL) L FROM DUAL CONNECT BY LEVEL <= 500)"
        << QStringList{"3990|,0000000362,...(138)"};
    QTest::newRow("LISTAGG ON OVERFLOW TRUNCATE WITHOUT COUNT")
        << "SELECT LENGTH(L), SUBSTR(L, -15) FROM (SELECT LISTAGG(LPAD(TO_CHAR(LEVEL), 10, '0'), ',' ON OVERFLOW "
           "TRUNCATE WITHOUT COUNT) WITHIN GROUP (ORDER BY LEVEL) L FROM DUAL CONNECT BY LEVEL <= 500)"
        << QStringList{"3996|,0000000363,..."};
    QTest::newRow("SELECT UNIQUE") << "SELECT COUNT(*) FROM (SELECT UNIQUE PAI FROM ARVORE.CONTA)" << QStringList{"4"};
    QTest::newRow("VARCHAR2 in bytes and in characters")
        << "SELECT CAST('ãbcdef' AS VARCHAR2(3 BYTE)) B, CAST('ãbcdef' AS VARCHAR2(3 CHAR)) C FROM DUAL"
        << QStringList{"ãb|ãbc"};
    QTest::newRow("date plus a DAY TO SECOND interval")
        << "SELECT TO_CHAR(TO_DATE('15/03/2026 10:00', 'DD/MM/YYYY HH24:MI') + INTERVAL '1 2:03:04' DAY TO SECOND, "
           "'DD/MM/YYYY HH24:MI:SS') FROM DUAL"
        << QStringList{"16/03/2026 12:03:04"};
    QTest::newRow("date minus intervals with a leading precision")
        << "SELECT TO_CHAR(TO_DATE('15/03/2026', 'DD/MM/YYYY') - INTERVAL '100' DAY(3) - INTERVAL '30' MINUTE, "
           "'DD/MM/YYYY HH24:MI') FROM DUAL"
        << QStringList{"04/12/2025 23:30"};
    QTest::newRow("CAST with DEFAULT ON CONVERSION ERROR")
        << "SELECT CAST('125' AS NUMBER DEFAULT -1 ON CONVERSION ERROR) A, CAST('12x' AS NUMBER DEFAULT -1 ON CONVERSION "
           "ERROR) B, CAST(NULL AS NUMBER DEFAULT 0 ON CONVERSION ERROR) C, TO_CHAR(CAST('31/02/2026' AS DATE DEFAULT "
           "TO_DATE('01/01/2000', 'DD/MM/YYYY') ON CONVERSION ERROR), 'DD/MM/YYYY') D FROM DUAL"
        << QStringList{"125|-1|null|01/01/2000"};
    QTest::newRow("PIVOT groups by the source's other columns")
        << "SELECT * FROM (SELECT CONTA, EXTRACT(MONTH FROM DATA) MES, VALOR FROM ARVORE.LANCAMENTO) "
           "PIVOT (SUM(VALOR) AS S, COUNT(*) AS N FOR MES IN (1 AS JAN, 2 AS FEV)) ORDER BY CONTA"
        << QStringList{"1|400|2|50|1", "2|70|1|null|0"};
    QTest::newRow("PIVOT names a value without an alias by its text")
        << "SELECT \"'Ajuste'\" AJ, \"'Abertura'\" AB FROM (SELECT HISTORICO, VALOR FROM ARVORE.LANCAMENTO) "
           "PIVOT (MAX(VALOR) FOR HISTORICO IN ('Abertura', 'Ajuste'))"
        << QStringList{"50|100"};
    QTest::newRow("UNPIVOT of a table leaves nulls out")
        << "SELECT ID, K, V FROM ARVORE.LANCAMENTO UNPIVOT (V FOR K IN (VALOR AS 'V', CONTA AS 'C')) "
           "WHERE ID <= 2 ORDER BY ID, K"
        << QStringList{"1|C|1", "1|V|100", "2|C|1", "2|V|300"};
    QTest::newRow("UNPIVOT names a column without an alias by its name")
        << "SELECT * FROM (SELECT ID, CONTA, VALOR FROM ARVORE.LANCAMENTO WHERE ID = 1) UNPIVOT (V FOR K IN (VALOR, CONTA)) "
           "ORDER BY K"
        << QStringList{"1|CONTA|1", "1|VALOR|100"};
    QTest::newRow("UNPIVOT INCLUDE NULLS")
        << "SELECT * FROM (SELECT ID, HISTORICO H1, 'x' H2 FROM ARVORE.LANCAMENTO WHERE ID <= 2) "
           "UNPIVOT INCLUDE NULLS (H FOR K IN (H1, H2)) ORDER BY ID, K"
        << QStringList{"1|H1|Abertura", "1|H2|x", "2|H1|null", "2|H2|x"};
    QTest::newRow("FOR UPDATE NOWAIT") << "SELECT ID FROM ARVORE.CONTA WHERE ID = 1 FOR UPDATE NOWAIT" << QStringList{"1"};
    QTest::newRow("FOR UPDATE SKIP LOCKED")
        << "SELECT ID FROM ARVORE.CONTA WHERE ID <= 2 ORDER BY ID FOR UPDATE SKIP LOCKED" << QStringList{"1", "2"};
}

void TestDialect::reportStatements()
{
    QFETCH(QString, oracle);
    QFETCH(QStringList, expected);
    const Translation &t = translate(oracle, Dialect::PostgreSQL);
    QVERIFY2(t.refused.isEmpty(), qPrintable(t.refused));
    QCOMPARE(lines(run(oracle)), expected);
}

// What PostgreSQL cannot run with Oracle's meaning is refused, naming the construct, and nothing is sent.
void TestDialect::refusedConstructs_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("construct");
    QTest::newRow("FOR UPDATE WAIT n") << "SELECT ID FROM ARVORE.CONTA WHERE ID = 1 FOR UPDATE WAIT 5" << "FOR UPDATE WAIT n";
    QTest::newRow("PIVOT over a table: the columns it groups by are not in the text")
        << "SELECT * FROM ARVORE.LANCAMENTO PIVOT (SUM(VALOR) FOR CONTA IN (1 AS A, 2 AS B))" << "PIVOT";
    QTest::newRow("UNPIVOT of a table read with *")
        << "SELECT * FROM ARVORE.LANCAMENTO UNPIVOT (V FOR K IN (VALOR AS 'V', CONTA AS 'C'))" << "UNPIVOT";
    QTest::newRow("PIVOT with a literal for a column alias")
        << "SELECT * FROM (SELECT CONTA, VALOR FROM ARVORE.LANCAMENTO) PIVOT (SUM(VALOR) FOR CONTA IN (1 AS 'A'))"
        << "PIVOT";
    QTest::newRow("PIVOT XML")
        << "SELECT * FROM (SELECT CONTA, VALOR FROM ARVORE.LANCAMENTO) PIVOT XML (SUM(VALOR) FOR CONTA IN (ANY))"
        << "PIVOT XML";
    QTest::newRow("CONNECT BY over a join")
        << "SELECT C.ID FROM ARVORE.CONTA C, ARVORE.LANCAMENTO L WHERE L.CONTA = C.ID CONNECT BY PRIOR C.ID = C.PAI"
        << "CONNECT BY com junção no FROM";
    QTest::newRow("a second SELECT in a hierarchical block's column list")
        << "SELECT LEVEL, SYS_CONNECT_BY_PATH(NOME, '/') P, SELECT ID FROM ARVORE.CONTA START WITH PAI IS NULL "
           "CONNECT BY PRIOR ID = PAI"
        << "CONNECT BY";
    QTest::newRow("CONNECT BY over a subquery")
        << "SELECT ID FROM (SELECT * FROM ARVORE.CONTA) START WITH PAI IS NULL CONNECT BY PRIOR ID = PAI"
        << "CONNECT BY sobre uma subconsulta no FROM";
    QTest::newRow("PRIOR on an expression")
        << "SELECT ID FROM ARVORE.CONTA CONNECT BY PRIOR (ID + 0) = PAI" << "PRIOR sobre uma expressão (só PRIOR coluna)";
    QTest::newRow("CONNECT BY without PRIOR on a table")
        << "SELECT ID FROM ARVORE.CONTA CONNECT BY LEVEL <= 2" << "CONNECT BY sem PRIOR";
    QTest::newRow("CONNECT_BY_ISCYCLE")
        << "SELECT ID, CONNECT_BY_ISCYCLE FROM ARVORE.CENTRO_CUSTO CONNECT BY NOCYCLE PRIOR ID = PAI" << "CONNECT_BY_ISCYCLE";
    QTest::newRow("analytic LISTAGG")
        << "SELECT LISTAGG(NOME, ',') WITHIN GROUP (ORDER BY NOME) OVER (PARTITION BY PAI) FROM ARVORE.CONTA"
        << "LISTAGG ... OVER (analítico)";
    QTest::newRow("CAST DEFAULT with a format")
        << "SELECT CAST('x' AS DATE DEFAULT NULL ON CONVERSION ERROR, 'DD/MM/YYYY') FROM DUAL"
        << "CAST ... DEFAULT ... ON CONVERSION ERROR com formato";
    QTest::newRow("in one statement of a block")
        << "BEGIN UPDATE ARVORE.CONTA SET NOME = NOME WHERE ID = 1; SELECT 1 FROM ARVORE.CONTA FOR UPDATE WAIT 1; END;"
        << "FOR UPDATE WAIT n";
}

void TestDialect::refusedConstructs()
{
    QFETCH(QString, oracle);
    QFETCH(QString, construct);
    const Translation &t = translate(oracle, Dialect::PostgreSQL);
    QCOMPARE(t.refused, construct);
    QVERIFY(t.statements.isEmpty());
}

QTEST_GUILESS_MAIN(TestDialect)
#include "tst_dialect.moc"
