#include "db/dialect/rewrite_marks.h"

// PostgreSQL's LIKE takes a backslash as its escape character unless told otherwise; Oracle's
// has none without an ESCAPE clause. A pattern without one gets ESCAPE '' after it.
namespace karvo::db::sql {

namespace {

// Last significant token of the pattern that starts at I, or -1 when the pattern has an
// ESCAPE clause already or cannot be told apart.
int patternEnd(const TokenStream &ts, int i)
{
    int last = -1;
    int cases = 0;
    for (; i < ts.size(); ++i) {
        switch (ts.kind(i)) {
        case TokenKind::Space:
        case TokenKind::LineComment:
        case TokenKind::BlockComment:
            continue;
        case TokenKind::LParen:
            if (ts.match(i) < 0)
                return -1;
            i = last = ts.match(i);
            continue;
        case TokenKind::RParen:
        case TokenKind::Comma:
        case TokenKind::Semicolon:
        case TokenKind::Assign:
            return cases == 0 ? last : -1;
        case TokenKind::Operator: {
            const QStringView op = ts.text(i);
            if (op == u"+" || op == u"-" || op == u"*" || op == u"/" || op == u"%") {
                last = i;
                continue;
            }
            if (cases == 0)
                return last;  // a comparison ends the pattern
            continue;
        }
        case TokenKind::Word:
            if (ts.isWord(i, QLatin1String("CASE"))) {
                ++cases;
            } else if (ts.isWord(i, QLatin1String("END")) && cases > 0) {
                --cases;
            } else if (cases == 0 && oneOf(ts.text(i), kEndOfPattern)) {
                return ts.isWord(i, QLatin1String("ESCAPE")) ? -1 : last;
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

}  // namespace

void markLikePatterns(const TokenStream &ts, RewriteMarks &marks)
{
    for (int k = 0; k < ts.size(); ++k) {
        if (!ts.isWord(k, QLatin1String("LIKE")))
            continue;
        const int last = patternEnd(ts, k + 1);
        // after an unterminated literal the clause would become part of its text
        if (last >= 0 && ts.token(last).terminated)
            marks.escapeAfter[last] = 1;
    }
}

}  // namespace karvo::db::sql
