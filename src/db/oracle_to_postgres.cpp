#include "db/oracle_to_postgres.h"

#include "db/sql_tokenizer.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

#include <vector>

namespace karvo::db {

namespace {

using sql::Token;
using sql::TokenKind;

// The suite's packages: one PostgreSQL schema each, every member a function.
struct Package {
    QLatin1String oracleSchema;
    QLatin1String oracleName;
    QLatin1String schema;
};

const Package kPackages[] = {
    {QLatin1String("KARVO"), QLatin1String("PKG_KARVO"), QLatin1String("pkg_karvo")},
    {QLatin1String("KARVO_GER"), QLatin1String("PKG_ORCAMENTO"), QLatin1String("pkg_orcamento")},
    {QLatin1String("KARVO"), QLatin1String("PKG_ERRO"), QLatin1String("pkg_erro")},
    {QLatin1String("KARVO_FIS"), QLatin1String("PKG_INCONSISTENCIA_CONTABIL"),
     QLatin1String("pkg_inconsistencia_contabil")},
};

// Oracle's SYSDATE is the server's wall clock in the database's own zone, to the second, and
// moves within a transaction: statement_timestamp(), not now(), and not the session's zone
// (QPSQL sets the session to UTC).
const QLatin1String kSysdate(
    "date_trunc('second', statement_timestamp() AT TIME ZONE "
    "(SELECT reset_val FROM pg_settings WHERE name = 'TimeZone'))::timestamp(0)");

// Oracle's USER is the login, upper-cased; PostgreSQL's bare "user" follows SET ROLE.
const QLatin1String kUser("upper(session_user::text)");

// Functions whose result is already text: LIKE needs no cast on them.
const QLatin1String kTextFunctions[] = {
    QLatin1String("UPPER"), QLatin1String("LOWER"), QLatin1String("SUBSTR"),
    QLatin1String("SUBSTRING"), QLatin1String("TRIM"), QLatin1String("LTRIM"),
    QLatin1String("RTRIM"), QLatin1String("RPAD"), QLatin1String("LPAD"),
    QLatin1String("TO_CHAR"), QLatin1String("REPLACE"), QLatin1String("CONCAT"),
    QLatin1String("INITCAP"), QLatin1String("TRANSLATE"), QLatin1String("CHR"),
};

// Words that end a FROM list: "FROM DUAL" before one of them (or at the end) can go.
const QLatin1String kAfterFromList[] = {
    QLatin1String("WHERE"), QLatin1String("GROUP"), QLatin1String("ORDER"),
    QLatin1String("UNION"), QLatin1String("INTERSECT"), QLatin1String("MINUS"),
    QLatin1String("EXCEPT"), QLatin1String("HAVING"), QLatin1String("CONNECT"),
    QLatin1String("START"), QLatin1String("FOR"), QLatin1String("FETCH"),
    QLatin1String("OFFSET"),
};

// Rewrites that repeat an operand (DECODE, RATIO_TO_REPORT) would grow exponentially when
// nested: past these bounds the text is left as written, and the server refuses it.
constexpr int kMaxNesting = 64;
constexpr qsizetype kMaxRepeated = 8192;

// Words after a FROM-list subquery that show it has no alias.
const QLatin1String kNotAliases[] = {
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
const QLatin1String kEndOfPattern[] = {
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
const QLatin1String kNotBeforeRownum[] = {
    QLatin1String("OR"), QLatin1String("DISTINCT"), QLatin1String("UNIQUE"), QLatin1String("UNION"),
    QLatin1String("INTERSECT"), QLatin1String("MINUS"), QLatin1String("EXCEPT"), QLatin1String("OVER"),
};

// Aggregates: a query that counts or sums rows takes ROWNUM before it aggregates.
const QLatin1String kAggregates[] = {
    QLatin1String("COUNT"), QLatin1String("SUM"), QLatin1String("AVG"), QLatin1String("MIN"),
    QLatin1String("MAX"), QLatin1String("STDDEV"), QLatin1String("VARIANCE"), QLatin1String("LISTAGG"),
    QLatin1String("MEDIAN"), QLatin1String("ARRAY_AGG"), QLatin1String("STRING_AGG"),
};

// Keywords that cannot end an operand (so a LIKE after them is not ours to fix).
const QLatin1String kNotOperands[] = {
    QLatin1String("AND"), QLatin1String("OR"), QLatin1String("NOT"), QLatin1String("WHERE"),
    QLatin1String("ON"), QLatin1String("WHEN"), QLatin1String("THEN"), QLatin1String("ELSE"),
    QLatin1String("SELECT"), QLatin1String("HAVING"), QLatin1String("BY"), QLatin1String("IN"),
    QLatin1String("IS"), QLatin1String("CASE"), QLatin1String("DISTINCT"), QLatin1String("ALL"),
    QLatin1String("ANY"), QLatin1String("SOME"), QLatin1String("EXISTS"), QLatin1String("FROM"),
    QLatin1String("SET"), QLatin1String("VALUES"), QLatin1String("LIKE"), QLatin1String("ILIKE"),
};

// WORD spelled as KEYWORD (upper-case ASCII) in any letter case. Most words differ in length,
// which makes this far cheaper than a case-insensitive compare.
bool isKeyword(QStringView word, QLatin1String keyword)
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

bool isAllUpperCase(QStringView name)
{
    bool letter = false;
    for (QChar c : name) {
        if (c.isLower())
            return false;
        letter = letter || c.isUpper();
    }
    return letter;
}

// The identifier a name token stands for, as Oracle resolves it: unquoted names upper-cased.
QString nameValue(QStringView source, const Token &token)
{
    const QStringView text = token.text(source);
    if (token.kind == TokenKind::Word)
        return text.toString().toUpper();
    QStringView inner = text.sliced(1);
    if (token.terminated && !inner.isEmpty())
        inner.chop(1);
    return inner.toString().replace(QLatin1String("\"\""), QLatin1String("\""));
}

struct BindTable {
    QStringList names;

    int number(const QString &name)
    {
        const qsizetype at = names.indexOf(name);
        if (at >= 0)
            return int(at) + 1;
        names.append(name);
        return int(names.size());
    }
};

struct Range {
    int begin;
    int end;
};

// A query block whose "(+)" conditions become ANSI joins: the tokens from its first FROM item
// to the end of its WHERE clause are written anew from these parts.
struct OuterJoin {
    int end = 0;                          // one past the last token written anew
    std::vector<Range> items;             // the FROM items, in the order written out
    std::vector<std::vector<Range>> on;   // per item written: the conditions of its ON; none if joined plain
    std::size_t lastOuter = 0;            // position of the last outer-joined item: plain items before it are CROSS JOINs
    Range where{0, 0};                    // blanks, WHERE and blanks before the first condition
    struct Kept {
        Range separator;                  // the AND before it, with its blanks
        Range condition;
    };
    std::vector<Kept> kept;               // the conditions that stay in WHERE
    int limit = -1;                       // a ROWNUM limit that was after a condition moved to ON
};

class Rewriter {
public:
    Rewriter(const QString &source, const QList<Token> &tokens)
        : s_(source), t_(tokens), n_(int(tokens.size())), match_(n_, -1), castAfter_(n_, 0),
          fromBefore_(n_, 0), escapeAfter_(n_, 0), keepEmpty_(n_, 0), rownumEnd_(n_, -1),
          limitAfter_(n_, -1), aliasAfter_(n_, 0)
    {
        matchParentheses();
        markLikeOperands();
        markLikePatterns();
        markReplaceArguments();
        markSubqueriesWithoutAlias();
        markRownumLimits();
        markOuterJoins();  // after the ROWNUM limits, which it may have to move
    }

    int size() const { return n_; }
    bool movesConditions() const { return !joins_.empty(); }
    const Token &token(int i) const { return t_[i]; }

    int nextSig(int i, int end) const
    {
        for (; i < end; ++i)
            if (t_[i].isSignificant())
                return i;
        return -1;
    }

    int prevSig(int i, int begin = 0) const
    {
        for (--i; i >= begin; --i)
            if (t_[i].isSignificant())
                return i;
        return -1;
    }

    bool isWord(int i, QLatin1String word) const
    {
        return i >= 0 && i < n_ && t_[i].kind == TokenKind::Word && isKeyword(text(i), word);
    }

    // Range without leading and trailing blanks.
    Range trimmed(Range r) const
    {
        while (r.begin < r.end && t_[r.begin].kind == TokenKind::Space)
            ++r.begin;
        while (r.end > r.begin && t_[r.end - 1].kind == TokenKind::Space)
            --r.end;
        return r;
    }

    // Ranges between the semicolons of RANGE that stand outside parentheses.
    QList<Range> splitStatements(Range range) const
    {
        QList<Range> parts;
        int depth = 0;
        int start = range.begin;
        for (int i = range.begin; i < range.end; ++i) {
            const TokenKind k = t_[i].kind;
            if (k == TokenKind::LParen)
                ++depth;
            else if (k == TokenKind::RParen && depth > 0)
                --depth;
            else if (k == TokenKind::Semicolon && depth == 0) {
                parts.append({start, i});
                start = i + 1;
            }
        }
        parts.append({start, range.end});
        return parts;
    }

    // A statement of a block that calls a routine: a dotted name, maybe with an argument list.
    // Returns the last token of the name, or -1.
    int callNameEnd(Range r) const
    {
        const int first = nextSig(r.begin, r.end);
        if (first < 0)
            return -1;
        int j = chainEnd(first, r.end);
        if (j < 0)
            return -1;
        const int after = nextSig(j + 1, r.end);
        if (after < 0)
            return j > first ? j : -1;  // a lone word (COMMIT, NULL) is no call
        if (t_[after].kind != TokenKind::LParen || match_[after] < 0 || match_[after] >= r.end
            || nextSig(match_[after] + 1, r.end) >= 0)
            return -1;
        return j;
    }

    bool startsQuery(int first) const
    {
        int i = first;
        while (i >= 0 && t_[i].kind == TokenKind::LParen)
            i = nextSig(i + 1, n_);
        return isWord(i, QLatin1String("SELECT")) || isWord(i, QLatin1String("WITH"));
    }

    // Translates the tokens of R for PostgreSQL, numbering binds in BINDS.
    QString translateRange(Range r, BindTable &binds)
    {
        binds_ = &binds;
        QString out;
        out.reserve(int((r.end > r.begin ? t_[r.end - 1].end - t_[r.begin].begin : 0) * 5 / 4 + 16));
        emitRange(r.begin, r.end, out);
        return out;
    }

private:
    QStringView text(int i) const { return t_[i].text(s_); }

    void matchParentheses()
    {
        std::vector<int> open;
        for (int i = 0; i < n_; ++i) {
            if (t_[i].kind == TokenKind::LParen) {
                open.push_back(i);
            } else if (t_[i].kind == TokenKind::RParen && !open.empty()) {
                match_[i] = open.back();
                match_[open.back()] = i;
                open.pop_back();
            }
        }
    }

    // Last token of the dotted name that starts at I (a.b."C"), or -1 when I starts no name.
    int chainEnd(int i, int end) const
    {
        if (i < 0 || (t_[i].kind != TokenKind::Word && t_[i].kind != TokenKind::QuotedName))
            return -1;
        while (i + 2 < end && t_[i + 1].kind == TokenKind::Dot
               && (t_[i + 2].kind == TokenKind::Word || t_[i + 2].kind == TokenKind::QuotedName))
            i += 2;
        return i;
    }

    int chainStart(int i) const
    {
        while (i >= 2 && t_[i - 1].kind == TokenKind::Dot
               && (t_[i - 2].kind == TokenKind::Word || t_[i - 2].kind == TokenKind::QuotedName))
            i -= 2;
        return i;
    }

    // PostgreSQL has no implicit cast to text: "x LIKE 'a%'" on a number or a date column
    // fails there. The left operand gets "::text" unless it is text already.
    void markLikeOperands()
    {
        for (int k = 0; k < n_; ++k) {
            if (!isWord(k, QLatin1String("LIKE")))
                continue;
            int j = prevSig(k);
            if (isWord(j, QLatin1String("NOT")))
                j = prevSig(j);
            if (j >= 0)
                markOperandEnd(j);
        }
    }

    void markOperandEnd(int j)
    {
        int start = j;
        switch (t_[j].kind) {
        case TokenKind::Bind:
        case TokenKind::Number:
            break;
        case TokenKind::Word:
        case TokenKind::QuotedName: {
            if (t_[j].kind == TokenKind::Word && oneOf(text(j), kNotOperands))
                return;
            const int before = prevSig(j);
            if (before >= 0 && t_[before].kind == TokenKind::Cast)
                return;
            start = chainStart(j);
            break;
        }
        case TokenKind::RParen: {
            const int open = match_[j];
            if (open < 0)
                return;
            start = open;
            const int name = prevSig(open);
            if (name >= 0 && t_[name].kind == TokenKind::Word && !oneOf(text(name), kNotOperands)) {
                if (oneOf(text(name), kTextFunctions))
                    return;
                start = chainStart(name);
            }
            break;
        }
        default:
            return;  // a string literal, or something that is no operand
        }
        // "a || b LIKE" compares a text; "a + b LIKE" would need the cast on the whole sum.
        const int before = prevSig(start);
        if (before >= 0) {
            if (t_[before].kind == TokenKind::Concat)
                return;
            if (t_[before].kind == TokenKind::Operator) {
                const QStringView op = text(before);
                if (op == u"+" || op == u"-" || op == u"*" || op == u"/" || op == u"%")
                    return;
            }
        }
        castAfter_[j] = 1;
    }

    // PostgreSQL's LIKE takes a backslash as its escape character unless told otherwise; Oracle's
    // has none without an ESCAPE clause. A pattern without one gets ESCAPE '' after it.
    void markLikePatterns()
    {
        for (int k = 0; k < n_; ++k) {
            if (!isWord(k, QLatin1String("LIKE")))
                continue;
            const int last = patternEnd(k + 1);
            // after an unterminated literal the clause would become part of its text
            if (last >= 0 && t_[last].terminated)
                escapeAfter_[last] = 1;
        }
    }

    // Last significant token of the pattern that starts at I, or -1 when the pattern has an
    // ESCAPE clause already or cannot be told apart.
    int patternEnd(int i) const
    {
        int last = -1;
        int cases = 0;
        for (; i < n_; ++i) {
            const Token &tk = t_[i];
            switch (tk.kind) {
            case TokenKind::Space:
            case TokenKind::LineComment:
            case TokenKind::BlockComment:
                continue;
            case TokenKind::LParen:
                if (match_[i] < 0)
                    return -1;
                i = last = match_[i];
                continue;
            case TokenKind::RParen:
            case TokenKind::Comma:
            case TokenKind::Semicolon:
            case TokenKind::Assign:
                return cases == 0 ? last : -1;
            case TokenKind::Operator: {
                const QStringView op = text(i);
                if (op == u"+" || op == u"-" || op == u"*" || op == u"/" || op == u"%") {
                    last = i;
                    continue;
                }
                if (cases == 0)
                    return last;  // a comparison ends the pattern
                continue;
            }
            case TokenKind::Word:
                if (isWord(i, QLatin1String("CASE"))) {
                    ++cases;
                } else if (isWord(i, QLatin1String("END")) && cases > 0) {
                    --cases;
                } else if (cases == 0 && oneOf(text(i), kEndOfPattern)) {
                    return isWord(i, QLatin1String("ESCAPE")) ? -1 : last;
                }
                last = i;
                continue;
            default:
                last = i;
                continue;
            }
        }
        return cases == 0 ? last : -1;
    }

    // "ROWNUM < n", "ROWNUM <= n" and "ROWNUM = 1" as a condition of a WHERE joined by AND:
    // PostgreSQL has no ROWNUM, and on a query that neither sorts, groups nor joins sets the
    // condition is a LIMIT of that query. Other uses are left as written, for the server to refuse.
    void markRownumLimits()
    {
        for (int k = 0; k < n_; ++k) {
            if (!isWord(k, QLatin1String("ROWNUM")) || (k > 0 && t_[k - 1].kind == TokenKind::Dot))
                continue;
            const int before = prevSig(k);
            if (!isWord(before, QLatin1String("WHERE")) && !isWord(before, QLatin1String("AND")))
                continue;
            const int op = nextSig(k + 1, n_);
            const int number = op >= 0 ? nextSig(op + 1, n_) : -1;
            if (number < 0 || t_[op].kind != TokenKind::Operator || t_[number].kind != TokenKind::Number)
                continue;
            bool whole = false;
            const double n = text(number).toString().toDouble(&whole);
            if (!whole || n != std::floor(n) || n < 0 || n > 1e15)
                continue;
            qint64 limit = -1;
            if (text(op) == u"<")
                limit = qMax<qint64>(0, qint64(n) - 1);
            else if (text(op) == u"<=")
                limit = qint64(n);
            else if (text(op) == u"=")
                limit = n == 1 ? 1 : 0;
            if (limit < 0)
                continue;
            // the rest of the query: joined by AND only, no sort, grouping or set operator
            int last = number;
            bool plain = true;
            int i = number + 1;
            for (; i < n_ && plain; ++i) {
                const Token &tk = t_[i];
                if (tk.kind == TokenKind::LParen) {
                    if (match_[i] < 0)
                        plain = false;
                    else
                        i = last = match_[i];
                    continue;
                }
                if (tk.kind == TokenKind::RParen || tk.kind == TokenKind::Semicolon)
                    break;
                if (!tk.isSignificant())
                    continue;
                if (tk.kind == TokenKind::Word
                    && (oneOf(text(i), kAfterFromList) || isWord(i, QLatin1String("OR"))
                        || isWord(i, QLatin1String("LIMIT"))))
                    plain = false;
                last = i;
            }
            // nor a DISTINCT, an aggregate level or an OR before it at this level
            for (int j = before; j >= 0 && plain; --j) {
                if (t_[j].kind == TokenKind::RParen && match_[j] >= 0) {
                    j = match_[j];
                    continue;
                }
                if (t_[j].kind == TokenKind::LParen || t_[j].kind == TokenKind::Semicolon)
                    break;
                if (t_[j].kind == TokenKind::Word
                    && (oneOf(text(j), kNotBeforeRownum) || (oneOf(text(j), kAggregates) && nextSig(j + 1, n_) >= 0
                                                             && t_[nextSig(j + 1, n_)].kind == TokenKind::LParen)))
                    plain = false;
            }
            if (!plain || !t_[last].terminated)
                continue;
            rownumEnd_[k] = number + 1;
            limitAfter_[last] = int(qMin<qint64>(limit, std::numeric_limits<int>::max()));
        }
    }

    // REPLACE(s, x, NULL) removes x in Oracle, where PostgreSQL's replace gives null: an empty
    // literal among its arguments stays empty.
    void markReplaceArguments()
    {
        for (int i = 0; i < n_; ++i) {
            if (t_[i].kind != TokenKind::LParen || match_[i] < 0 || !isWord(prevSig(i), QLatin1String("REPLACE")))
                continue;
            for (int j = i + 1; j < match_[i]; ++j) {
                if (t_[j].kind == TokenKind::LParen && match_[j] > j)
                    j = match_[j];
                else if (t_[j].kind == TokenKind::String)
                    keepEmpty_[j] = 1;
            }
        }
    }

    // PostgreSQL 15 wants an alias on every subquery of a FROM list; Oracle does not, and the
    // search dialogs wrap their statements in "SELECT * FROM (" ... ")".
    void markSubqueriesWithoutAlias()
    {
        enum class Clause : char { Other, From };
        std::vector<Clause> clause{Clause::Other};
        for (int i = 0; i < n_; ++i) {
            const Token &tk = t_[i];
            if (tk.kind == TokenKind::LParen) {
                const int before = prevSig(i);
                const bool fromItem = clause.back() == Clause::From
                    && (isWord(before, QLatin1String("FROM")) || isWord(before, QLatin1String("JOIN"))
                        || (before >= 0 && t_[before].kind == TokenKind::Comma));
                if (fromItem && match_[i] >= 0) {
                    int inner = nextSig(i + 1, n_);
                    while (inner >= 0 && t_[inner].kind == TokenKind::LParen)
                        inner = nextSig(inner + 1, n_);
                    if (isWord(inner, QLatin1String("SELECT")) || isWord(inner, QLatin1String("WITH"))) {
                        const int after = nextSig(match_[i] + 1, n_);
                        const bool alias = after >= 0
                            && (t_[after].kind == TokenKind::QuotedName
                                || (t_[after].kind == TokenKind::Word && !oneOf(text(after), kNotAliases)));
                        if (!alias)
                            aliasAfter_[match_[i]] = 1;
                    }
                }
                clause.push_back(Clause::Other);
            } else if (tk.kind == TokenKind::RParen) {
                if (clause.size() > 1)
                    clause.pop_back();
            } else if (tk.kind == TokenKind::Word) {
                if (isWord(i, QLatin1String("FROM")) || isWord(i, QLatin1String("JOIN")))
                    clause.back() = Clause::From;
                else if (oneOf(text(i), kNotAliases) || isWord(i, QLatin1String("SELECT")))
                    clause.back() = isWord(i, QLatin1String("JOIN")) ? Clause::From : Clause::Other;
            }
        }
    }

    // Oracle's own outer join: "FROM a, b WHERE a.x = b.y(+)" keeps every row of a, with nulls
    // for b where none matches. PostgreSQL knows only the ANSI form, so in each query block the
    // conditions that mark a table's columns with "(+)" become the ON of a LEFT JOIN of that
    // table, comparisons with constants and binds included (in WHERE they would drop the rows
    // the join keeps); the other conditions stay in WHERE as written. What Oracle refuses (a
    // marked condition under OR or IN, a table outer-joined to two tables or to each other,
    // "(+)" on something that is no qualified column of the block) is left as written, for
    // the server to refuse.
    void markOuterJoins()
    {
        bool marked = false;
        for (int i = 0; i < n_ && !marked; ++i)
            marked = isOuterJoinMarker(i);
        if (!marked)
            return;
        std::vector<char> selectOpen{0};  // per parenthesis level: a SELECT whose FROM is still to come
        for (int i = 0; i < n_; ++i) {
            switch (t_[i].kind) {
            case TokenKind::LParen:
                selectOpen.push_back(0);
                break;
            case TokenKind::RParen:
                if (selectOpen.size() > 1)
                    selectOpen.pop_back();
                break;
            case TokenKind::Semicolon:
                selectOpen.back() = 0;
                break;
            case TokenKind::Word:
                if (isWord(i, QLatin1String("SELECT"))) {
                    selectOpen.back() = 1;
                } else if (selectOpen.back() && isWord(i, QLatin1String("FROM"))) {
                    selectOpen.back() = 0;
                    markOuterJoin(i);
                }
                break;
            default:
                break;
            }
        }
    }

    // "(+)", blanks allowed inside.
    bool isOuterJoinMarker(int i) const
    {
        if (i < 0 || t_[i].kind != TokenKind::LParen || match_[i] < 0)
            return false;
        int plus = -1;
        for (int k = i + 1; k < match_[i]; ++k) {
            if (t_[k].kind == TokenKind::Space)
                continue;
            if (plus >= 0 || t_[k].kind != TokenKind::Operator || text(k) != u"+")
                return false;
            plus = k;
        }
        return plus >= 0;
    }

    // The first token from I on, at this parenthesis level, that ends a FROM list or a WHERE
    // clause (n_ at the end of the text); -1 past a parenthesis never closed.
    int clauseEnd(int i) const
    {
        for (; i < n_; ++i) {
            const TokenKind k = t_[i].kind;
            if (k == TokenKind::LParen) {
                if (match_[i] < 0)
                    return -1;
                i = match_[i];
            } else if (k == TokenKind::RParen || k == TokenKind::Semicolon
                       || (k == TokenKind::Word && oneOf(text(i), kAfterFromList))) {
                return i;
            }
        }
        return n_;
    }

    // The parts of R between its commas, or between the ANDs that join its conditions (not
    // BETWEEN's, nor those inside CASE), at this parenthesis level; blanks trimmed.
    std::vector<Range> splitAt(Range r, bool conditions) const
    {
        std::vector<Range> parts;
        int start = r.begin;
        int cases = 0;
        bool between = false;
        for (int i = r.begin; i < r.end; ++i) {
            const TokenKind k = t_[i].kind;
            bool split = false;
            if (k == TokenKind::LParen && match_[i] > i) {
                i = match_[i];
            } else if (!conditions) {
                split = k == TokenKind::Comma;
            } else if (isWord(i, QLatin1String("CASE"))) {
                ++cases;
            } else if (isWord(i, QLatin1String("END")) && cases > 0) {
                --cases;
            } else if (isWord(i, QLatin1String("BETWEEN"))) {
                between = true;
            } else if (isWord(i, QLatin1String("AND")) && cases == 0) {
                split = !between;
                between = false;
            }
            if (split) {
                parts.push_back(trimmed({start, i}));
                start = i + 1;
            }
        }
        parts.push_back(trimmed({start, r.end}));
        return parts;
    }

    // A FROM item as Oracle writes it: [schema.]table or (subquery), then maybe an alias.
    struct FromItem {
        Range range;
        int table = -1;     // first and last token of the table's dotted name; -1 for a subquery
        int tableEnd = -1;
        int alias = -1;
    };

    bool readFromItem(FromItem &item) const
    {
        const Range r = item.range;
        const int first = nextSig(r.begin, r.end);
        if (first < 0)
            return false;
        int after;
        if (t_[first].kind == TokenKind::LParen) {
            if (match_[first] < 0 || match_[first] >= r.end)
                return false;
            after = nextSig(match_[first] + 1, r.end);
        } else {
            item.table = first;
            item.tableEnd = chainEnd(first, r.end);
            if (item.tableEnd < 0)
                return false;
            after = nextSig(item.tableEnd + 1, r.end);
        }
        if (after < 0)
            return true;
        if (!(t_[after].kind == TokenKind::QuotedName
              || (t_[after].kind == TokenKind::Word && !oneOf(text(after), kNotAliases)))
            || nextSig(after + 1, r.end) >= 0)
            return false;  // an ANSI join, a database link, ...: Oracle takes no "(+)" with them
        item.alias = after;
        return true;
    }

    bool sameName(int a, int b) const
    {
        if (t_[a].kind == TokenKind::Word && t_[b].kind == TokenKind::Word)
            return text(a).compare(text(b), Qt::CaseInsensitive) == 0;
        return nameValue(s_, t_[a]) == nameValue(s_, t_[b]);
    }

    // The item of ITEMS that the qualifier FIRST..LAST (a dotted name) names: -1 for none (an
    // outer query's table, a sequence), -2 for more than one.
    int itemNamed(const std::vector<FromItem> &items, int first, int last) const
    {
        int found = -1;
        for (std::size_t it = 0; it < items.size(); ++it) {
            const FromItem &item = items[it];
            bool named;
            if (item.alias >= 0) {
                named = first == last && sameName(item.alias, first);
            } else if (item.table < 0) {
                named = false;
            } else if (first == last) {
                named = sameName(item.tableEnd, first);  // the table without its schema
            } else {
                named = last - first == item.tableEnd - item.table;
                for (int k = 0; named && k <= last - first; k += 2)
                    named = sameName(item.table + k, first + k);
            }
            if (named)
                found = found == -1 ? int(it) : -2;
        }
        return found;
    }

    // One condition of a WHERE: the item whose columns carry "(+)" (-1 if none), the other
    // item it compares them with (-1 if only constants), and its markers.
    struct Condition {
        Range range;
        int outer = -1;
        int joins = -1;
        std::vector<int> markers;
    };

    // Reads C; false when Oracle would refuse it.
    bool readCondition(Condition &c, const std::vector<FromItem> &items) const
    {
        bool orIn = false;
        bool subquery = false;
        std::vector<int> named;
        for (int k = c.range.begin; k < c.range.end; ++k) {
            const TokenKind kind = t_[k].kind;
            if (kind == TokenKind::LParen) {
                if (isOuterJoinMarker(k))
                    return false;  // after something that is no qualified column
                if (startsQuery(nextSig(k + 1, n_))) {
                    subquery = true;
                    k = match_[k];
                }
                continue;  // into the parentheses of an expression
            }
            if (kind != TokenKind::Word && kind != TokenKind::QuotedName)
                continue;
            if (isWord(k, QLatin1String("OR")) || isWord(k, QLatin1String("IN"))) {
                orIn = true;
                continue;
            }
            if (k > 0 && t_[k - 1].kind == TokenKind::Dot)
                continue;
            const int last = chainEnd(k, c.range.end);
            const int after = nextSig(last + 1, c.range.end);
            if (after >= 0 && isOuterJoinMarker(after)) {
                const int item = last > k ? itemNamed(items, k, last - 2) : -1;
                if (item < 0 || (c.outer >= 0 && c.outer != item))
                    return false;
                c.outer = item;
                c.markers.push_back(after);
                k = match_[after];
                continue;
            }
            if (last > k && !(after >= 0 && t_[after].kind == TokenKind::LParen))  // a column, not a call
                named.push_back(itemNamed(items, k, last - 2));
            k = last;
        }
        if (c.outer < 0)
            return true;
        if (orIn || subquery)
            return false;
        for (int item : named) {
            if (item == -2 || (item >= 0 && item != c.outer && c.joins >= 0 && c.joins != item))
                return false;
            if (item >= 0 && item != c.outer)
                c.joins = item;
        }
        return true;
    }

    // The block whose FROM is at FROM: its outer joins, if it has any that PostgreSQL can take.
    void markOuterJoin(int from)
    {
        const int listBegin = nextSig(from + 1, n_);
        const int where = listBegin < 0 ? -1 : clauseEnd(listBegin);
        if (where < 0 || !isWord(where, QLatin1String("WHERE")))
            return;
        const int whereEnd = clauseEnd(where + 1);
        if (whereEnd < 0)
            return;

        std::vector<FromItem> items;
        for (const Range &r : splitAt({listBegin, where}, false)) {
            items.push_back(FromItem{r, -1, -1, -1});
            if (!readFromItem(items.back()))
                return;
        }
        std::vector<Condition> conditions;
        bool marked = false;
        for (const Range &r : splitAt({where + 1, whereEnd}, true)) {
            conditions.push_back(Condition{r, -1, -1, {}});
            if (r.begin == r.end || !readCondition(conditions.back(), items))
                return;
            marked = marked || conditions.back().outer >= 0;
        }
        // a literal or comment left open runs to the end of the text: what the join writes
        // after a moved condition would end up inside it
        if (!marked || !t_[conditions.back().range.end - 1].terminated)
            return;

        // each outer-joined item: its conditions, and the one item it is joined to
        std::vector<std::vector<Range>> on(items.size());
        std::vector<int> joinedTo(items.size(), -1);
        for (const Condition &c : conditions) {
            if (c.outer < 0)
                continue;
            on[c.outer].push_back(c.range);
            if (c.joins >= 0 && joinedTo[c.outer] >= 0 && joinedTo[c.outer] != c.joins)
                return;  // joined to two tables
            if (c.joins >= 0)
                joinedTo[c.outer] = c.joins;
        }

        // The items in their order, but an outer-joined one only after the item it is joined to
        // (and never first): a LEFT JOIN sees only what comes before it.
        std::vector<int> order;
        std::vector<char> placed(items.size(), 0);
        const auto ready = [&](std::size_t it) {
            return on[it].empty() || (joinedTo[it] < 0 ? !order.empty() : bool(placed[joinedTo[it]]));
        };
        const auto place = [&](std::size_t it) {
            placed[it] = 1;
            order.push_back(int(it));
        };
        for (std::size_t it = 0; it < items.size(); ++it) {
            if (!ready(it))
                continue;
            place(it);
            for (std::size_t waiting = 0; waiting < it;) {
                if (!placed[waiting] && ready(waiting)) {
                    place(waiting);
                    waiting = 0;
                } else {
                    ++waiting;
                }
            }
        }
        if (order.size() != items.size())
            return;  // tables outer-joined to each other, or no table kept whole

        OuterJoin join;
        for (std::size_t p = 0; p < order.size(); ++p) {
            join.items.push_back(items[order[p]].range);
            join.on.push_back(on[order[p]]);
            if (!on[order[p]].empty())
                join.lastOuter = p;
        }
        join.where = {items.back().range.end, conditions.front().range.begin};
        join.end = conditions.back().range.end;
        for (std::size_t c = 0; c < conditions.size(); ++c) {
            const Condition &condition = conditions[c];
            if (condition.outer < 0) {
                const int separator = c > 0 ? conditions[c - 1].range.end : condition.range.begin;
                join.kept.push_back({{separator, condition.range.begin}, condition.range});
                continue;
            }
            for (int k = condition.range.begin; k < condition.range.end; ++k)
                if (limitAfter_[k] >= 0) {
                    join.limit = limitAfter_[k];
                    limitAfter_[k] = -1;
                }
            if (markerEnd_.empty())
                markerEnd_.assign(n_, -1);
            for (int marker : condition.markers) {
                int start = marker;
                // "b.y (+)": the blank goes with the marker, unless it ends a "--" comment
                while (t_[start - 1].kind == TokenKind::Space
                       && !(start >= 2 && t_[start - 2].kind == TokenKind::LineComment))
                    --start;
                markerEnd_[start] = match_[marker] + 1;
            }
        }
        if (joinAt_.empty())
            joinAt_.assign(n_, -1);
        joinAt_[listBegin] = int(joins_.size());
        joins_.push_back(std::move(join));
    }

    void emitRange(int begin, int end, QString &out)
    {
        int i = begin;
        while (i < end) {
            if (!joinAt_.empty() && joinAt_[i] >= 0 && joins_[joinAt_[i]].end <= end) {
                i = emitOuterJoin(joins_[joinAt_[i]], out);
                continue;
            }
            int next;
            if (inOn_ > 0 && !markerEnd_.empty() && markerEnd_[i] > i && markerEnd_[i] <= end) {
                next = markerEnd_[i];
            } else if (rownumEnd_[i] > i && rownumEnd_[i] <= end) {
                out += QLatin1String("TRUE");
                next = rownumEnd_[i];
            } else {
                next = emitItem(i, end, out);
            }
            if (castAfter_[next - 1])
                out += QLatin1String("::text");
            if (escapeAfter_[next - 1])
                out += QLatin1String(" ESCAPE ''");
            if (aliasAfter_[next - 1])
                out += QStringLiteral(" AS subquery_%1").arg(++subqueries_);
            if (limitAfter_[next - 1] >= 0)
                out += QStringLiteral(" LIMIT %1").arg(limitAfter_[next - 1]);
            i = next;
        }
    }

    QString sub(Range r)
    {
        QString out;
        r = trimmed(r);
        ++nesting_;
        emitRange(r.begin, r.end, out);
        --nesting_;
        // what a rewrite puts after this text must not end up inside a "--" comment
        if (r.end > r.begin && t_[r.end - 1].kind == TokenKind::LineComment)
            out += u'\n';
        return out;
    }

    // The FROM list and WHERE of a block with outer joins (see markOuterJoins).
    int emitOuterJoin(const OuterJoin &join, QString &out)
    {
        for (std::size_t p = 0; p < join.items.size(); ++p) {
            if (p > 0) {
                out += !join.on[p].empty() ? QLatin1String(" LEFT JOIN ")
                    : p < join.lastOuter   ? QLatin1String(" CROSS JOIN ")
                                           : QLatin1String(", ");
            }
            emitPart(join.items[p], out);
            ++inOn_;
            for (std::size_t c = 0; c < join.on[p].size(); ++c) {
                out += c == 0 ? QLatin1String(" ON ") : QLatin1String(" AND ");
                emitPart(join.on[p][c], out);
            }
            --inOn_;
        }
        for (std::size_t k = 0; k < join.kept.size(); ++k) {
            emitPart(k == 0 ? join.where : join.kept[k].separator, out);
            const Range condition = join.kept[k].condition;
            if (k + 1 < join.kept.size() || join.limit >= 0 || !startsLine(join.end))
                emitPart(condition, out);
            else  // the text after the block follows on a line of its own, as written
                emitRange(condition.begin, condition.end, out);
        }
        if (join.limit >= 0)
            out += QStringLiteral(" LIMIT %1").arg(join.limit);
        return join.end;
    }

    // Whether the token at I is blank space that holds a line break.
    bool startsLine(int i) const
    {
        return i < t_.size() && t_[i].kind == TokenKind::Space && t_[i].text(s_).contains(u'\n');
    }

    // R, then a line break if it ends in a "--" comment, since more text follows on its line.
    void emitPart(Range r, QString &out)
    {
        emitRange(r.begin, r.end, out);
        if (r.end > r.begin && t_[r.end - 1].kind == TokenKind::LineComment)
            out += u'\n';
    }

    // Emits the construct that starts at I; returns the index after it.
    int emitItem(int i, int end, QString &out)
    {
        const Token &tk = t_[i];
        if (fromBefore_[i])
            out += QLatin1String("FROM ");
        switch (tk.kind) {
        case TokenKind::LineComment:
        case TokenKind::BlockComment:
            appendComment(out, tk);
            return i + 1;
        case TokenKind::String:
            appendLiteral(out, tk, keepEmpty_[i]);
            return i + 1;
        case TokenKind::Word:
        case TokenKind::QuotedName:
            return emitName(i, end, out);
        case TokenKind::Bind: {
            out += u'$';
            out += QString::number(binds_->number(sql::bindName(s_, tk)));
            // "$1 IS NULL" leaves PostgreSQL nothing to infer the type from.
            const int after = nextSig(i + 1, end);
            if (isWord(after, QLatin1String("IS")))
                out += QLatin1String("::text");
            return i + 1;
        }
        case TokenKind::Colon:
            // never ":name" outside a literal: Qt would read it as a placeholder
            out += u':';
            if (tk.end < s_.size() && sql::isNamePart(s_[tk.end]))
                out += u' ';
            return i + 1;
        case TokenKind::Operator: {
            const QStringView op = tk.text(s_);
            if (op == u"?" || op == u"`")
                out += QLatin1String("$0");  // no meaning in SQL; Qt would take it for a placeholder or a quote
            else if (op == u"$")
                out += QLatin1String("$ ");  // never the start of a parameter or a dollar quote
            else if (op == u"^=" || op == u"~=")
                out += QLatin1String("<>");
            else
                out += op;
            return i + 1;
        }
        default:
            out += tk.text(s_);
            return i + 1;
        }
    }

    void appendComment(QString &out, const Token &tk)
    {
        const QStringView c = tk.text(s_);
        const bool block = tk.kind == TokenKind::BlockComment;
        const qsizetype from = out.size();
        out += c;
        QChar *d = out.data() + from;
        const qsizetype n = c.size();
        for (qsizetype k = 2; k < n; ++k) {
            const QChar ch = d[k];
            // Qt scans comments for placeholders and quotes; PostgreSQL nests "/*" and ends
            // "--" comments at a carriage return.
            if (ch == u'\'' || ch == u'"' || ch == u'`' || ch == u'?' || ch == u':'
                || (!block && ch == u'\r') || (block && ch == u'/' && k + 1 < n && d[k + 1] == u'*'))
                d[k] = u' ';
        }
    }

    void appendLiteral(QString &out, const Token &tk, bool keepEmpty)
    {
        // Oracle has no empty text: '' is NULL, in NVL, IS NULL, comparisons and concatenation
        if (!keepEmpty && tk.terminated && sql::literalContent(s_, tk).isEmpty()) {
            // a word right after ':' or '$' would read as a placeholder or a parameter
            if (!out.isEmpty() && (sql::isNamePart(out.back()) || out.back() == u':' || out.back() == u'$'))
                out += u' ';
            out += QLatin1String("NULL");
            return;
        }
        // E'..', B'..', X'..', U&'..' are other things in PostgreSQL; and a literal right after
        // another (q'[a]''b') would read as one with a doubled quote
        if (!out.isEmpty() && (sql::isNamePart(out.back()) || out.back() == u'&' || out.back() == u'\''))
            out += u' ';
        const QStringView text = tk.text(s_);
        const QStringView body = text.sliced(text.indexOf(u'\''));
        // A backslash is an ordinary character in Oracle; a plain PostgreSQL literal reads it as
        // an escape when standard_conforming_strings is off, and a typed value could then end
        // its literal. Such literals go out as escape strings, which read the same either way.
        if (tk.qQuote || body.contains(u'\\')) {
            QString content = sql::literalContent(s_, tk);
            if (content.contains(u'\\')) {
                content.replace(u'\\', QLatin1String("\\\\"));
                out += u'E';
            }
            out += u'\'';
            out += content.replace(u'\'', QLatin1String("''"));
            if (tk.terminated)
                out += u'\'';
            return;
        }
        out += body;  // N'...' is a plain literal here
    }

    void appendName(QString &out, int i)
    {
        const Token &tk = t_[i];
        const QStringView name = tk.text(s_);
        if (tk.kind == TokenKind::QuotedName) {
            if (!out.isEmpty() && out.back() == u'&')
                out += u' ';  // U&"..." is an escaped name in PostgreSQL
            if (isAllUpperCase(name))
                out += name.toString().toLower();
            else
                out += name;
            return;
        }
        out += name;
    }

    // A name in a literal that PostgreSQL parses as a name (nextval's argument).
    void appendNameForLiteral(QString &out, int i)
    {
        QString name;
        if (t_[i].kind == TokenKind::Word) {
            name = text(i).toString().toLower();
        } else {
            appendName(name, i);
        }
        out += name.replace(u'\'', QLatin1String("''"));
    }

    const Package *packageOf(const QVarLengthArray<int, 4> &parts, int &memberStart) const
    {
        if (parts.size() >= 3) {
            const QString schema = nameValue(s_, t_[parts[0]]);
            const QString name = nameValue(s_, t_[parts[1]]);
            for (const Package &p : kPackages)
                if (schema == p.oracleSchema && name == p.oracleName) {
                    memberStart = 2;
                    return &p;
                }
        }
        if (parts.size() >= 2) {
            const QString name = nameValue(s_, t_[parts[0]]);
            for (const Package &p : kPackages)
                if (name == p.oracleName) {
                    memberStart = 1;
                    return &p;
                }
        }
        return nullptr;
    }

    int emitName(int i, int end, QString &out)
    {
        QVarLengthArray<int, 4> parts;
        parts.append(i);
        int j = i;
        while (j + 2 < end && t_[j + 1].kind == TokenKind::Dot
               && (t_[j + 2].kind == TokenKind::Word || t_[j + 2].kind == TokenKind::QuotedName)) {
            j += 2;
            parts.append(j);
        }
        const int last = parts.back();
        // A rewrite below may begin a quoted name with a letter: after ':' Qt would take it
        // for a placeholder.
        const auto blankAfterColon = [&out] {
            if (!out.isEmpty() && out.back() == u':')
                out += u' ';
        };

        if (parts.size() >= 2 && t_[last].kind == TokenKind::Word
            && (isWord(last, QLatin1String("NEXTVAL")) || isWord(last, QLatin1String("CURRVAL")))) {
            blankAfterColon();
            out += isWord(last, QLatin1String("NEXTVAL")) ? QLatin1String("nextval('")
                                                          : QLatin1String("currval('");
            for (qsizetype p = 0; p + 1 < parts.size(); ++p) {
                if (p > 0)
                    out += u'.';
                appendNameForLiteral(out, parts[p]);
            }
            out += QLatin1String("')");
            return last + 1;
        }

        int memberStart = 0;
        if (const Package *package = packageOf(parts, memberStart)) {
            blankAfterColon();
            out += package->schema;
            for (qsizetype p = memberStart; p < parts.size(); ++p) {
                out += u'.';
                if (t_[parts[p]].kind == TokenKind::Word)
                    out += text(parts[p]).toString().toLower();
                else
                    appendName(out, parts[p]);
            }
            // every member is a function: a call without arguments still needs "()"
            const int after = nextSig(last + 1, end);
            if (after < 0 || t_[after].kind != TokenKind::LParen)
                out += QLatin1String("()");
            return last + 1;
        }

        if (parts.size() == 1 && t_[i].kind == TokenKind::Word)
            return emitWord(i, end, out);

        for (qsizetype p = 0; p < parts.size(); ++p) {
            if (p > 0)
                out += u'.';
            appendName(out, parts[p]);
        }
        return last + 1;
    }

    int emitWord(int i, int end, QString &out)
    {
        const QStringView word = text(i);
        const int after = nextSig(i + 1, end);
        const bool call = after >= 0 && t_[after].kind == TokenKind::LParen && match_[after] >= 0
            && match_[after] < end;
        auto is = [&](const char *w) { return isKeyword(word, QLatin1String(w)); };

        if (call && nesting_ < kMaxNesting) {
            if (is("NVL")) {
                out += QLatin1String("COALESCE");
                return i + 1;
            }
            if (is("DECODE"))
                return emitDecode(i, after, out);
            if (is("RATIO_TO_REPORT")) {
                const int next = emitRatioToReport(i, after, end, out);
                if (next >= 0)
                    return next;
            }
            if (is("UPPER") || is("LOWER"))
                return emitCaseFold(i, after, out);
        } else {
            if (is("SYSDATE")) {
                out += kSysdate;
                return i + 1;
            }
            if (is("USER")) {
                out += kUser;
                return i + 1;
            }
        }
        if (is("DELETE") && after >= 0 && !isWord(after, QLatin1String("FROM"))
            && (t_[after].kind == TokenKind::Word || t_[after].kind == TokenKind::QuotedName)) {
            fromBefore_[after] = 1;
        }
        if (is("FROM") && isWord(after, QLatin1String("DUAL"))
            && !(after + 1 < end && t_[after + 1].kind == TokenKind::Dot)) {
            const int next = nextSig(after + 1, end);
            if (next < 0 || t_[next].kind == TokenKind::RParen || t_[next].kind == TokenKind::Semicolon
                || (t_[next].kind == TokenKind::Word && oneOf(text(next), kAfterFromList))) {
                // the blanks after DUAL separate what follows
                while (!out.isEmpty() && out.back().isSpace())
                    out.chop(1);
                int before = i - 1;
                while (before >= 0 && t_[before].kind == TokenKind::Space)
                    --before;
                if (before >= 0 && t_[before].kind == TokenKind::LineComment)
                    out += u'\n';
                for (int c = i + 1; c < after; ++c)
                    if (t_[c].kind != TokenKind::Space) {
                        out += u' ';
                        appendComment(out, t_[c]);
                    }
                return after + 1;
            }
        }
        out += word;
        return i + 1;
    }

    // Arguments of the parenthesised list that opens at OPEN, split at its own commas.
    QVarLengthArray<Range, 8> arguments(int open) const
    {
        QVarLengthArray<Range, 8> args;
        const int close = match_[open];
        int start = open + 1;
        int depth = 0;
        for (int k = open + 1; k < close; ++k) {
            const TokenKind kind = t_[k].kind;
            if (kind == TokenKind::LParen)
                ++depth;
            else if (kind == TokenKind::RParen)
                --depth;
            else if (kind == TokenKind::Comma && depth == 0) {
                args.append({start, k});
                start = k + 1;
            }
        }
        if (start < close || !args.isEmpty())
            args.append({start, close});
        return args;
    }

    // One operand that needs no parentheses around it: a name, literal, bind, a call or a
    // parenthesised expression.
    bool isSimple(Range r) const
    {
        const int first = nextSig(r.begin, r.end);
        if (first < 0)
            return true;
        int last = prevSig(r.end, r.begin);
        if (first == last)
            return true;
        if (t_[first].kind == TokenKind::LParen && match_[first] == last)
            return true;
        const int nameEnd = chainEnd(first, r.end);
        if (nameEnd < 0)
            return false;
        if (nameEnd == last)
            return true;
        const int open = nextSig(nameEnd + 1, r.end);
        return open >= 0 && t_[open].kind == TokenKind::LParen && match_[open] == last;
    }

    bool isSingle(Range r, TokenKind kind) const
    {
        const int first = nextSig(r.begin, r.end);
        return first >= 0 && t_[first].kind == kind && nextSig(first + 1, r.end) < 0;
    }

    QString operand(Range r)
    {
        const QString text = sub(r);
        return isSimple(r) ? text : QLatin1Char('(') + text + QLatin1Char(')');
    }

    // DECODE(x, s1, r1, ..., d): NULL matches NULL in Oracle, hence IS NOT DISTINCT FROM.
    int emitDecode(int i, int open, QString &out)
    {
        const auto args = arguments(open);
        if (args.size() < 3) {
            out += text(i);
            return i + 1;
        }
        const QString x = operand(args[0]);
        if (x.size() * (args.size() / 2) > kMaxRepeated) {
            out += text(i);
            out += u'(';
            out += x;
            emitRange(args[0].end, match_[open] + 1, out);
            return match_[open] + 1;
        }
        const bool xIsBind = isSingle(args[0], TokenKind::Bind);
        out += QLatin1String("CASE");
        qsizetype a = 1;
        for (; a + 1 < args.size(); a += 2) {
            out += QLatin1String(" WHEN ");
            out += x;
            const int s = nextSig(args[a].begin, args[a].end);
            if (isSingle(args[a], TokenKind::Word) && isWord(s, QLatin1String("NULL"))) {
                if (xIsBind)
                    out += QLatin1String("::text");
                out += QLatin1String(" IS NULL");
            } else {
                out += QLatin1String(" IS NOT DISTINCT FROM ");
                out += operand(args[a]);
            }
            out += QLatin1String(" THEN ");
            out += sub(args[a + 1]);
        }
        if (a < args.size()) {
            out += QLatin1String(" ELSE ");
            out += sub(args[a]);
        }
        out += QLatin1String(" END");
        return match_[open] + 1;
    }

    // RATIO_TO_REPORT(e) OVER (w): a zero total gives null, as in Oracle.
    int emitRatioToReport(int i, int open, int end, QString &out)
    {
        const int close = match_[open];
        const int over = nextSig(close + 1, end);
        if (!isWord(over, QLatin1String("OVER")))
            return -1;
        const int window = nextSig(over + 1, end);
        if (window < 0 || t_[window].kind != TokenKind::LParen || match_[window] < 0
            || match_[window] >= end)
            return -1;
        const QString e = sub({open + 1, close});
        if (e.size() > kMaxRepeated) {
            out += text(i);
            out += u'(';
            out += e;
            out += u')';
            return close + 1;
        }
        const QString w = sub({window + 1, match_[window]});
        out += QLatin1String("((");
        out += e;
        out += QLatin1String(")::numeric / NULLIF(SUM(");
        out += e;
        out += QLatin1String(") OVER (");
        out += w;
        out += QLatin1String("), 0))");
        return match_[window] + 1;
    }

    // UPPER(x), LOWER(x): Oracle converts numbers and dates to text, PostgreSQL does not.
    int emitCaseFold(int i, int open, QString &out)
    {
        const int close = match_[open];
        const Range arg = trimmed({open + 1, close});
        out += text(i);
        out += u'(';
        const QString inner = sub(arg);
        const int last = prevSig(arg.end, arg.begin);
        const bool castAlready = last >= 0 && t_[last].kind == TokenKind::Word
            && prevSig(last, arg.begin) >= 0 && t_[prevSig(last, arg.begin)].kind == TokenKind::Cast;
        const int first = nextSig(arg.begin, arg.end);
        const bool textCall = first >= 0 && t_[first].kind == TokenKind::Word
            && oneOf(text(first), kTextFunctions) && isSimple(arg);
        if (first < 0 || isSingle(arg, TokenKind::String) || castAlready || textCall) {
            out += inner;
        } else if (isSimple(arg)) {
            out += inner;
            out += QLatin1String("::text");
        } else {
            out += u'(';
            out += inner;
            out += QLatin1String(")::text");
        }
        out += u')';
        return close + 1;
    }

    const QString &s_;
    const QList<Token> &t_;
    const int n_;
    std::vector<int> match_;
    std::vector<char> castAfter_;
    std::vector<char> fromBefore_;
    std::vector<char> escapeAfter_;  // " ESCAPE ''" after this token: the end of a LIKE pattern
    std::vector<char> keepEmpty_;    // an empty literal that stays '' (REPLACE's arguments)
    std::vector<int> rownumEnd_;     // a ROWNUM condition starts here: TRUE, then on from this index
    std::vector<int> limitAfter_;    // " LIMIT n" after this token: the end of that query
    std::vector<char> aliasAfter_;
    // Oracle's outer joins, rewritten (empty when the text has no "(+)")
    std::vector<OuterJoin> joins_;
    std::vector<int> joinAt_;        // the FROM list of a rewritten block starts here: its index in joins_
    std::vector<int> markerEnd_;     // a "(+)" of a rewritten condition starts here: dropped up to this index
    int inOn_ = 0;                   // writing the ON of a rewritten join, where the markers go
    BindTable *binds_ = nullptr;
    int subqueries_ = 0;
    int nesting_ = 0;
};

}  // namespace

namespace {

// The last guard against Qt's placeholders: Qt's prepare takes ":name" outside quotes (it knows
// no comments) for a named placeholder, and the rewrites may bring a colon next to a name that
// the text kept apart (a colon at the end of a condition moved to a join's ON, before the WHERE
// that follows). A blank goes between them; "::" casts stay whole.
QString withoutQtPlaceholders(QString text)
{
    const auto isNameChar = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    };
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
        } else if (c == u':' && (i == 0 || text[i - 1] != u':') && i + 1 < text.size() && isNameChar(text[i + 1])) {
            text.insert(i + 1, u' ');
        }
    }
    return text;
}

}  // namespace

Translation translateOracleToPostgres(const QString &text)
{
    const QList<Token> tokens = sql::tokenize(text);
    Rewriter rw(text, tokens);
    Translation translation;
    const int n = rw.size();
    const int first = rw.nextSig(0, n);
    if (first < 0)
        return translation;

    // An anonymous block: BEGIN a; b; END; (the last END, so CASE ... END inside stays)
    Range body{0, n};
    bool block = false;
    if (rw.isWord(first, QLatin1String("BEGIN"))) {
        int last = rw.prevSig(n);
        while (last > first
               && (rw.token(last).kind == TokenKind::Semicolon
                   || rw.token(last).text(text) == u"/"))
            last = rw.prevSig(last);
        if (!rw.isWord(last, QLatin1String("END")) && rw.token(last).kind == TokenKind::Word
            && rw.isWord(rw.prevSig(last), QLatin1String("END")))
            last = rw.prevSig(last);  // END followed by the block's label
        if (last > first && rw.isWord(last, QLatin1String("END"))) {
            block = true;
            body = {first + 1, last};
        }
    }

    for (const Range &part : rw.splitStatements(body)) {
        Range r = rw.trimmed(part);
        const int head = rw.nextSig(r.begin, r.end);
        if (head < 0)
            continue;
        if (block && rw.isWord(head, QLatin1String("NULL")) && rw.nextSig(head + 1, r.end) < 0)
            continue;

        // SET ROLE r IDENTIFIED BY p: the password is never sent
        if (rw.isWord(head, QLatin1String("SET")) && rw.isWord(rw.nextSig(head + 1, r.end), QLatin1String("ROLE"))) {
            for (int k = head; k < r.end; ++k)
                if (rw.isWord(k, QLatin1String("IDENTIFIED"))) {
                    r = rw.trimmed({r.begin, k});
                    break;
                }
        }

        BindTable binds;
        TranslatedStatement statement;
        const int nameEnd = block ? rw.callNameEnd(r) : -1;
        if (nameEnd >= 0) {
            // a routine call: every package member and routine is a function
            statement.text = QStringLiteral("SELECT ");
            if (rw.nextSig(nameEnd + 1, r.end) >= 0) {
                statement.text += rw.translateRange(r, binds);
            } else {
                statement.text += rw.translateRange({r.begin, nameEnd + 1}, binds);
                if (!statement.text.endsWith(u')'))
                    statement.text += QLatin1String("()");
                statement.text += rw.translateRange({nameEnd + 1, r.end}, binds);
            }
        } else {
            statement.text = rw.translateRange(r, binds);
            statement.returnsRows = !block && rw.startsQuery(head);
        }
        statement.text = withoutQtPlaceholders(std::move(statement.text));
        statement.binds = binds.names;
        for (const QString &name : std::as_const(binds.names))
            if (!translation.bindNames.contains(name))
                translation.bindNames.append(name);
        translation.statements.append(std::move(statement));
    }
    // an outer join's conditions move ahead of others: the names keep the order the text uses them in
    if (rw.movesConditions()) {
        const QStringList written = bindNames(text);
        std::stable_sort(translation.bindNames.begin(), translation.bindNames.end(),
                         [&](const QString &a, const QString &b) { return written.indexOf(a) < written.indexOf(b); });
    }
    return translation;
}

}  // namespace karvo::db
