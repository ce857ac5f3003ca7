#include "db/dialect/rewrite_marks.h"

// PostgreSQL 15 wants an alias on every subquery of a FROM list; Oracle does not, and the
// search dialogs wrap their statements in "SELECT * FROM (" ... ")".
namespace karvo::db::sql {

void markSubqueriesWithoutAlias(const TokenStream &ts, RewriteMarks &marks)
{
    enum class Clause : char { Other, From };
    std::vector<Clause> clause{Clause::Other};
    for (int i = 0; i < ts.size(); ++i) {
        const TokenKind kind = ts.kind(i);
        if (kind == TokenKind::LParen) {
            const int before = ts.prevSig(i);
            const bool fromItem = clause.back() == Clause::From
                && (ts.isWord(before, QLatin1String("FROM")) || ts.isWord(before, QLatin1String("JOIN"))
                    || (before >= 0 && ts.kind(before) == TokenKind::Comma));
            if (fromItem && ts.match(i) >= 0) {
                int inner = ts.nextSig(i + 1, ts.size());
                while (inner >= 0 && ts.kind(inner) == TokenKind::LParen)
                    inner = ts.nextSig(inner + 1, ts.size());
                if (ts.isWord(inner, QLatin1String("SELECT")) || ts.isWord(inner, QLatin1String("WITH"))) {
                    const int after = ts.nextSig(ts.match(i) + 1, ts.size());
                    const bool alias = after >= 0
                        && (ts.kind(after) == TokenKind::QuotedName
                            || (ts.kind(after) == TokenKind::Word && !oneOf(ts.text(after), kNotAliases)));
                    if (!alias)
                        marks.aliasAfter[ts.match(i)] = 1;
                }
            }
            clause.push_back(Clause::Other);
        } else if (kind == TokenKind::RParen) {
            if (clause.size() > 1)
                clause.pop_back();
        } else if (kind == TokenKind::Word) {
            if (ts.isWord(i, QLatin1String("FROM")) || ts.isWord(i, QLatin1String("JOIN")))
                clause.back() = Clause::From;
            else if (oneOf(ts.text(i), kNotAliases) || ts.isWord(i, QLatin1String("SELECT")))
                clause.back() = ts.isWord(i, QLatin1String("JOIN")) ? Clause::From : Clause::Other;
        }
    }
}

}  // namespace karvo::db::sql
