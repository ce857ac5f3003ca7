#include "db/dialect/rewrite_marks.h"

// PostgreSQL has no implicit cast to text: "x LIKE 'a%'" on a number or a date column fails
// there. The left operand gets "::text" unless it is text already.
namespace karvo::db::sql {

namespace {

bool isArithmetic(QStringView op)
{
    return op == u"+" || op == u"-" || op == u"*" || op == u"/" || op == u"%";
}

void markOperandEnd(const TokenStream &ts, RewriteMarks &marks, int j)
{
    int start = j;
    switch (ts.kind(j)) {
    case TokenKind::Bind:
    case TokenKind::Number:
        break;
    case TokenKind::Word:
    case TokenKind::QuotedName: {
        if (ts.kind(j) == TokenKind::Word && oneOf(ts.text(j), kNotOperands))
            return;
        const int before = ts.prevSig(j);
        if (before >= 0 && ts.kind(before) == TokenKind::Cast)
            return;
        start = ts.chainStart(j);
        break;
    }
    case TokenKind::RParen: {
        const int open = ts.match(j);
        if (open < 0)
            return;
        start = open;
        const int name = ts.prevSig(open);
        if (name >= 0 && ts.kind(name) == TokenKind::Word && !oneOf(ts.text(name), kNotOperands)) {
            if (oneOf(ts.text(name), kTextFunctions))
                return;
            start = ts.chainStart(name);
        }
        break;
    }
    default:
        return;  // a string literal, or something that is no operand
    }
    // "a || b LIKE" compares a text; "a + b LIKE" would need the cast on the whole sum.
    const int before = ts.prevSig(start);
    if (before >= 0) {
        if (ts.kind(before) == TokenKind::Concat)
            return;
        if (ts.kind(before) == TokenKind::Operator && isArithmetic(ts.text(before)))
            return;
    }
    marks.castAfter[j] = 1;
}

}  // namespace

void markLikeOperands(const TokenStream &ts, RewriteMarks &marks)
{
    for (int k = 0; k < ts.size(); ++k) {
        if (!ts.isWord(k, QLatin1String("LIKE")))
            continue;
        int j = ts.prevSig(k);
        if (ts.isWord(j, QLatin1String("NOT")))
            j = ts.prevSig(j);
        if (j >= 0)
            markOperandEnd(ts, marks, j);
    }
}

}  // namespace karvo::db::sql
