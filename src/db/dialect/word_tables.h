#pragma once

#include <QLatin1String>
#include <QStringView>

#include <cstddef>

// The words the rewrite passes look for, and how they compare them.
namespace karvo::db::sql {

// The suite's packages: one PostgreSQL schema each, every member a function.
struct Package {
    QLatin1String oracleSchema;
    QLatin1String oracleName;
    QLatin1String schema;
};

inline const Package kPackages[] = {
    {QLatin1String("KARVO"), QLatin1String("PKG_KARVO"), QLatin1String("pkg_karvo")},
    {QLatin1String("KARVO_GER"), QLatin1String("PKG_ORCAMENTO"), QLatin1String("pkg_orcamento")},
    {QLatin1String("KARVO"), QLatin1String("PKG_ERRO"), QLatin1String("pkg_erro")},
    {QLatin1String("KARVO_FIS"), QLatin1String("PKG_INCONSISTENCIA_CONTABIL"),
     QLatin1String("pkg_inconsistencia_contabil")},
};

// Oracle's SYSDATE is the server's wall clock in the database's own zone, to the second, and
// moves within a transaction: the suite's function reads statement_timestamp(), not now(), in
// the zone the server is configured with, never the session's (QPSQL sets it to UTC) nor one a
// login or client set.
inline const QLatin1String kSysdate("karvo.data_hora_servidor()");

// Oracle's USER is the login, upper-cased; PostgreSQL's bare "user" follows SET ROLE.
inline const QLatin1String kUser("upper(session_user::text)");

// Functions whose result is already text: LIKE needs no cast on them.
inline const QLatin1String kTextFunctions[] = {
    QLatin1String("UPPER"), QLatin1String("LOWER"), QLatin1String("SUBSTR"),
    QLatin1String("SUBSTRING"), QLatin1String("TRIM"), QLatin1String("LTRIM"),
    QLatin1String("RTRIM"), QLatin1String("RPAD"), QLatin1String("LPAD"),
    QLatin1String("TO_CHAR"), QLatin1String("REPLACE"), QLatin1String("CONCAT"),
    QLatin1String("INITCAP"), QLatin1String("TRANSLATE"), QLatin1String("CHR"),
};

// Words that end a FROM list: "FROM DUAL" before one of them (or at the end) can go.
inline const QLatin1String kAfterFromList[] = {
    QLatin1String("WHERE"), QLatin1String("GROUP"), QLatin1String("ORDER"),
    QLatin1String("UNION"), QLatin1String("INTERSECT"), QLatin1String("MINUS"),
    QLatin1String("EXCEPT"), QLatin1String("HAVING"), QLatin1String("CONNECT"),
    QLatin1String("START"), QLatin1String("FOR"), QLatin1String("FETCH"),
    QLatin1String("OFFSET"),
};

// Words after a FROM-list subquery that show it has no alias.
inline const QLatin1String kNotAliases[] = {
    QLatin1String("WHERE"), QLatin1String("GROUP"), QLatin1String("ORDER"),
    QLatin1String("UNION"), QLatin1String("INTERSECT"), QLatin1String("MINUS"),
    QLatin1String("EXCEPT"), QLatin1String("HAVING"), QLatin1String("CONNECT"),
    QLatin1String("START"), QLatin1String("FOR"), QLatin1String("FETCH"),
    QLatin1String("OFFSET"), QLatin1String("JOIN"), QLatin1String("INNER"),
    QLatin1String("LEFT"), QLatin1String("RIGHT"), QLatin1String("FULL"),
    QLatin1String("CROSS"), QLatin1String("NATURAL"), QLatin1String("ON"),
    QLatin1String("USING"), QLatin1String("WINDOW"), QLatin1String("LIMIT"),
};

// Words that end the pattern of a LIKE.
inline const QLatin1String kEndOfPattern[] = {
    QLatin1String("ESCAPE"), QLatin1String("AND"), QLatin1String("OR"), QLatin1String("THEN"),
    QLatin1String("WHEN"), QLatin1String("ELSE"), QLatin1String("END"), QLatin1String("ORDER"),
    QLatin1String("GROUP"), QLatin1String("HAVING"), QLatin1String("UNION"), QLatin1String("INTERSECT"),
    QLatin1String("MINUS"), QLatin1String("EXCEPT"), QLatin1String("FROM"), QLatin1String("WHERE"),
    QLatin1String("CONNECT"), QLatin1String("START"), QLatin1String("FOR"), QLatin1String("IS"),
    QLatin1String("NOT"), QLatin1String("LIKE"), QLatin1String("IN"), QLatin1String("BETWEEN"),
    QLatin1String("AS"), QLatin1String("INTO"), QLatin1String("RETURNING"), QLatin1String("FETCH"),
    QLatin1String("OFFSET"), QLatin1String("LIMIT"), QLatin1String("ON"), QLatin1String("JOIN"),
    QLatin1String("INNER"), QLatin1String("LEFT"), QLatin1String("RIGHT"), QLatin1String("FULL"),
    QLatin1String("CROSS"), QLatin1String("USING"), QLatin1String("LOOP"), QLatin1String("SELECT"),
    QLatin1String("VALUES"), QLatin1String("SET"), QLatin1String("WITH"),
};

// Words before a ROWNUM condition, at its level, that make it more than a LIMIT.
inline const QLatin1String kNotBeforeRownum[] = {
    QLatin1String("OR"), QLatin1String("DISTINCT"), QLatin1String("UNIQUE"), QLatin1String("UNION"),
    QLatin1String("INTERSECT"), QLatin1String("MINUS"), QLatin1String("EXCEPT"), QLatin1String("OVER"),
};

// Aggregates: a query that counts or sums rows takes ROWNUM before it aggregates.
inline const QLatin1String kAggregates[] = {
    QLatin1String("COUNT"), QLatin1String("SUM"), QLatin1String("AVG"), QLatin1String("MIN"),
    QLatin1String("MAX"), QLatin1String("STDDEV"), QLatin1String("VARIANCE"), QLatin1String("LISTAGG"),
    QLatin1String("MEDIAN"), QLatin1String("ARRAY_AGG"), QLatin1String("STRING_AGG"),
};

// Keywords that cannot end an operand (so a LIKE after them is not ours to fix).
inline const QLatin1String kNotOperands[] = {
    QLatin1String("AND"), QLatin1String("OR"), QLatin1String("NOT"), QLatin1String("WHERE"),
    QLatin1String("ON"), QLatin1String("WHEN"), QLatin1String("THEN"), QLatin1String("ELSE"),
    QLatin1String("SELECT"), QLatin1String("HAVING"), QLatin1String("BY"), QLatin1String("IN"),
    QLatin1String("IS"), QLatin1String("CASE"), QLatin1String("DISTINCT"), QLatin1String("ALL"),
    QLatin1String("ANY"), QLatin1String("SOME"), QLatin1String("EXISTS"), QLatin1String("FROM"),
    QLatin1String("SET"), QLatin1String("VALUES"), QLatin1String("LIKE"), QLatin1String("ILIKE"),
};

// WORD spelled as KEYWORD (upper-case ASCII) in any letter case. Most words differ in length,
// which makes this far cheaper than a case-insensitive compare.
inline bool isKeyword(QStringView word, QLatin1String keyword)
{
    if (word.size() != keyword.size())
        return false;
    for (qsizetype k = 0; k < word.size(); ++k) {
        char16_t c = word[k].unicode();
        if (c >= u'a' && c <= u'z')
            c -= u'a' - u'A';
        if (c != char16_t(uchar(keyword.at(k).toLatin1())))
            return false;
    }
    return true;
}

template <std::size_t N>
bool oneOf(QStringView word, const QLatin1String (&list)[N])
{
    for (const QLatin1String &candidate : list)
        if (isKeyword(word, candidate))
            return true;
    return false;
}

}  // namespace karvo::db::sql
