#pragma once

#include "db/dialect/sql_tokenizer.h"
#include "db/dialect/word_tables.h"

#include <QList>
#include <QString>

#include <vector>

namespace karvo::db::sql {

// Tokens I to END, one past the last.
struct Range {
    int begin;
    int end;
};

// A statement text, its tokens and its parentheses paired: what every rewrite pass reads. The
// text and the tokens must outlive it.
class TokenStream {
public:
    TokenStream(const QString &source, const QList<Token> &tokens);

    const QString &source() const { return s_; }
    const QList<Token> &tokens() const { return t_; }
    int size() const { return n_; }
    const Token &token(int i) const { return t_[i]; }
    TokenKind kind(int i) const { return t_[i].kind; }
    QStringView text(int i) const { return t_[i].text(s_); }
    // The parenthesis paired with the one at I, or -1 (never closed, or not a parenthesis).
    int match(int i) const { return match_[i]; }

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

    // Range without leading and trailing blanks.
    Range trimmed(Range r) const
    {
        while (r.begin < r.end && t_[r.begin].kind == TokenKind::Space)
            ++r.begin;
        while (r.end > r.begin && t_[r.end - 1].kind == TokenKind::Space)
            --r.end;
        return r;
    }

    // Whether FIRST, past any opening parentheses, starts a SELECT or WITH.
    bool startsQuery(int first) const;

    // "(+)", blanks allowed inside.
    bool isOuterJoinMarker(int i) const;

    // Ranges between the semicolons of RANGE that stand outside parentheses.
    QList<Range> splitStatements(Range range) const;

    // A statement of a block that calls a routine: a dotted name, maybe with an argument list.
    // Returns the last token of the name, or -1.
    int callNameEnd(Range r) const;

private:
    const QString &s_;
    const QList<Token> &t_;
    const int n_;
    std::vector<int> match_;
};

// The identifier a name token stands for, as Oracle resolves it: unquoted names upper-cased.
QString nameValue(QStringView source, const Token &token);

}  // namespace karvo::db::sql
