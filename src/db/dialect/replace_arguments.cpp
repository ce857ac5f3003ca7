#include "db/dialect/rewrite_marks.h"

// REPLACE(s, x, NULL) removes x in Oracle, where PostgreSQL's replace gives null: an empty
// literal among its arguments stays empty.
namespace karvo::db::sql {

void markReplaceArguments(const TokenStream &ts, RewriteMarks &marks)
{
    for (int i = 0; i < ts.size(); ++i) {
        if (ts.kind(i) != TokenKind::LParen || ts.match(i) < 0
            || !ts.isWord(ts.prevSig(i), QLatin1String("REPLACE")))
            continue;
        for (int j = i + 1; j < ts.match(i); ++j) {
            if (ts.kind(j) == TokenKind::LParen && ts.match(j) > j)
                j = ts.match(j);
            else if (ts.kind(j) == TokenKind::String)
                marks.keepEmpty[j] = 1;
        }
    }
}

}  // namespace karvo::db::sql
