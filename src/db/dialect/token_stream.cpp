#include "db/dialect/token_stream.h"

namespace karvo::db::sql {

TokenStream::TokenStream(const QString &source, const QList<Token> &tokens)
    : s_(source), t_(tokens), n_(int(tokens.size())), match_(n_, -1)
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

bool TokenStream::startsQuery(int first) const
{
    int i = first;
    while (i >= 0 && t_[i].kind == TokenKind::LParen)
        i = nextSig(i + 1, n_);
    return isWord(i, QLatin1String("SELECT")) || isWord(i, QLatin1String("WITH"));
}

bool TokenStream::isOuterJoinMarker(int i) const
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

QList<Range> TokenStream::splitStatements(Range range) const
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

int TokenStream::callNameEnd(Range r) const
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

}  // namespace karvo::db::sql
