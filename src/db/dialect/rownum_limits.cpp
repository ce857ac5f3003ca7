#include "db/dialect/rewrite_marks.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

// "ROWNUM < n", "ROWNUM <= n" and "ROWNUM = 1" as a condition of a WHERE joined by AND:
// PostgreSQL has no ROWNUM, and on a query that neither sorts, groups nor joins sets the
// condition is a LIMIT of that query. Other uses are left as written, for the server to refuse.
namespace karvo::db::sql {

void markRownumLimits(const TokenStream &ts, RewriteMarks &marks)
{
    const int size = ts.size();
    for (int k = 0; k < size; ++k) {
        if (!ts.isWord(k, QLatin1String("ROWNUM")) || (k > 0 && ts.kind(k - 1) == TokenKind::Dot))
            continue;
        const int before = ts.prevSig(k);
        if (!ts.isWord(before, QLatin1String("WHERE")) && !ts.isWord(before, QLatin1String("AND")))
            continue;
        const int op = ts.nextSig(k + 1, size);
        const int number = op >= 0 ? ts.nextSig(op + 1, size) : -1;
        if (number < 0 || ts.kind(op) != TokenKind::Operator || ts.kind(number) != TokenKind::Number)
            continue;
        bool whole = false;
        const double n = ts.text(number).toString().toDouble(&whole);
        if (!whole || n != std::floor(n) || n < 0 || n > 1e15)
            continue;
        qint64 limit = -1;
        if (ts.text(op) == u"<")
            limit = qMax<qint64>(0, qint64(n) - 1);
        else if (ts.text(op) == u"<=")
            limit = qint64(n);
        else if (ts.text(op) == u"=")
            limit = n == 1 ? 1 : 0;
        if (limit < 0)
            continue;
        // the rest of the query: joined by AND only, no sort, grouping or set operator
        int last = number;
        bool plain = true;
        int i = number + 1;
        for (; i < size && plain; ++i) {
            const Token &tk = ts.token(i);
            if (tk.kind == TokenKind::LParen) {
                if (ts.match(i) < 0)
                    plain = false;
                else
                    i = last = ts.match(i);
                continue;
            }
            if (tk.kind == TokenKind::RParen || tk.kind == TokenKind::Semicolon)
                break;
            if (!tk.isSignificant())
                continue;
            if (tk.kind == TokenKind::Word
                && (oneOf(ts.text(i), kAfterFromList) || ts.isWord(i, QLatin1String("OR"))
                    || ts.isWord(i, QLatin1String("LIMIT"))))
                plain = false;
            last = i;
        }
        // nor a DISTINCT, an aggregate level or an OR before it at this level
        for (int j = before; j >= 0 && plain; --j) {
            if (ts.kind(j) == TokenKind::RParen && ts.match(j) >= 0) {
                j = ts.match(j);
                continue;
            }
            if (ts.kind(j) == TokenKind::LParen || ts.kind(j) == TokenKind::Semicolon)
                break;
            if (ts.kind(j) == TokenKind::Word
                && (oneOf(ts.text(j), kNotBeforeRownum)
                    || (oneOf(ts.text(j), kAggregates) && ts.nextSig(j + 1, size) >= 0
                        && ts.kind(ts.nextSig(j + 1, size)) == TokenKind::LParen)))
                plain = false;
        }
        if (!plain || !ts.token(last).terminated)
            continue;
        marks.rownumEnd[k] = number + 1;
        marks.limitAfter[last] = int(qMin<qint64>(limit, std::numeric_limits<int>::max()));
    }
}

}  // namespace karvo::db::sql
