#include "db/dialect/sql_tokenizer.h"

namespace karvo::db::sql {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The closing character of a q-quote whose opening delimiter is OPEN.
QChar qQuoteClose(QChar open)
{
    switch (open.unicode()) {
    case u'[': return u']';
    case u'{': return u'}';
    case u'(': return u')';
    case u'<': return u'>';
    default: return open;
    }
}

class Scanner {
public:
    explicit Scanner(QStringView s) : s_(s), n_(s.size()) {}

    QList<Token> run()
    {
        QList<Token> tokens;
        tokens.reserve(n_ / 2 + 4);
        qsizetype i = 0;
        while (i < n_)
            tokens.append(next(i));
        return tokens;
    }

private:
    QChar at(qsizetype i) const { return i < n_ ? s_[i] : QChar(); }

    Token make(TokenKind kind, qsizetype begin, qsizetype end, bool terminated = true)
    {
        Token t{kind};
        t.begin = begin;
        t.end = end;
        t.terminated = terminated;
        return t;
    }

    Token next(qsizetype &i)
    {
        const qsizetype start = i;
        const QChar c = s_[i];

        if (c.isSpace()) {
            while (i < n_ && s_[i].isSpace())
                ++i;
            return make(TokenKind::Space, start, i);
        }
        if (c == u'-' && at(i + 1) == u'-') {
            while (i < n_ && s_[i] != u'\n')
                ++i;
            return make(TokenKind::LineComment, start, i);
        }
        if (c == u'/' && at(i + 1) == u'*') {
            i += 2;
            while (i < n_ && !(s_[i] == u'*' && at(i + 1) == u'/'))
                ++i;
            const bool closed = i < n_;
            i = closed ? i + 2 : n_;
            return make(TokenKind::BlockComment, start, i, closed);
        }
        if (c == u'\'')
            return plainString(i, start, i);
        if (c == u'"') {
            ++i;
            bool closed = false;
            while (i < n_) {
                if (s_[i] == u'"') {
                    if (at(i + 1) == u'"') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            return make(TokenKind::QuotedName, start, i, closed);
        }
        if (isNameStart(c)) {
            // String prefixes: N'...', q'X...X', nq'X...X'.
            qsizetype q = i;
            if ((c == u'n' || c == u'N') && (at(i + 1) == u'q' || at(i + 1) == u'Q'))
                q = i + 1;
            if ((s_[q] == u'q' || s_[q] == u'Q') && at(q + 1) == u'\'' && q + 2 < n_
                && !s_[q + 2].isSpace())
                return qString(i, start, q + 2);
            if ((c == u'n' || c == u'N') && at(i + 1) == u'\'')
                return plainString(i, start, i + 1);
            ++i;
            while (i < n_ && isNamePart(s_[i]))
                ++i;
            return make(TokenKind::Word, start, i);
        }
        if (isDigit(c) || (c == u'.' && isDigit(at(i + 1)))) {
            while (i < n_ && isDigit(s_[i]))
                ++i;
            if (at(i) == u'.' && at(i + 1) != u'.') {
                ++i;
                while (i < n_ && isDigit(s_[i]))
                    ++i;
            }
            if ((at(i) == u'e' || at(i) == u'E')
                && (isDigit(at(i + 1))
                    || ((at(i + 1) == u'+' || at(i + 1) == u'-') && isDigit(at(i + 2))))) {
                i += 2;
                while (i < n_ && isDigit(s_[i]))
                    ++i;
            }
            return make(TokenKind::Number, start, i);
        }
        if (c == u':') {
            const QChar d = at(i + 1);
            if (d == u':') {
                i += 2;
                return make(TokenKind::Cast, start, i);
            }
            if (d == u'=') {
                i += 2;
                return make(TokenKind::Assign, start, i);
            }
            const bool afterName = i > 0 && isNamePart(s_[i - 1]);
            if (!afterName && (isNamePart(d) && d != u'$' && d != u'#')) {
                i += 1;
                while (i < n_ && isNamePart(s_[i]))
                    ++i;
                return make(TokenKind::Bind, start, i);
            }
            ++i;
            return make(TokenKind::Colon, start, i);
        }
        ++i;
        switch (c.unicode()) {
        case u'(': return make(TokenKind::LParen, start, i);
        case u')': return make(TokenKind::RParen, start, i);
        case u',': return make(TokenKind::Comma, start, i);
        case u';': return make(TokenKind::Semicolon, start, i);
        case u'.': return make(TokenKind::Dot, start, i);
        case u'|':
            if (at(i) == u'|') {
                ++i;
                return make(TokenKind::Concat, start, i);
            }
            return make(TokenKind::Operator, start, i);
        case u'<':
            if (at(i) == u'=' || at(i) == u'>')
                ++i;
            return make(TokenKind::Operator, start, i);
        case u'>':
        case u'!':
        case u'^':
        case u'~':
            if (at(i) == u'=')
                ++i;
            return make(TokenKind::Operator, start, i);
        case u'=':
            if (at(i) == u'>')
                ++i;
            return make(TokenKind::Operator, start, i);
        default:
            return make(TokenKind::Operator, start, i);
        }
    }

    // A '...' literal whose opening quote is at QUOTE.
    Token plainString(qsizetype &i, qsizetype start, qsizetype quote)
    {
        i = quote + 1;
        bool closed = false;
        while (i < n_) {
            if (s_[i] == u'\'') {
                if (at(i + 1) == u'\'') {
                    i += 2;
                    continue;
                }
                ++i;
                closed = true;
                break;
            }
            ++i;
        }
        return make(TokenKind::String, start, i, closed);
    }

    // A q-quote literal whose opening delimiter is at OPEN.
    Token qString(qsizetype &i, qsizetype start, qsizetype open)
    {
        const QChar close = qQuoteClose(s_[open]);
        i = open + 1;
        bool closed = false;
        while (i < n_) {
            if (s_[i] == close && at(i + 1) == u'\'') {
                i += 2;
                closed = true;
                break;
            }
            ++i;
        }
        Token t = make(TokenKind::String, start, i, closed);
        t.qQuote = true;
        return t;
    }

    QStringView s_;
    qsizetype n_;
};

}  // namespace

QList<Token> tokenize(QStringView source)
{
    return Scanner(source).run();
}

QString literalContent(QStringView source, const Token &token)
{
    const QStringView text = token.text(source);
    const qsizetype quote = text.indexOf(u'\'');
    if (token.qQuote) {
        // prefix q'X, content, then X' when closed
        const qsizetype from = quote + 2;
        const qsizetype to = token.terminated ? text.size() - 2 : text.size();
        return from <= to ? text.sliced(from, to - from).toString() : QString();
    }
    const qsizetype from = quote + 1;
    const qsizetype to = token.terminated ? text.size() - 1 : text.size();
    QString content;
    content.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        content.append(text[i]);
        if (text[i] == u'\'')
            ++i;  // the second quote of a doubled pair
    }
    return content;
}

QString bindName(QStringView source, const Token &token)
{
    return token.text(source).sliced(1).toString().toUpper();
}

int nextSignificant(const QList<Token> &tokens, int i)
{
    for (; i < tokens.size(); ++i)
        if (tokens[i].isSignificant())
            return i;
    return -1;
}

bool isWord(QStringView source, const QList<Token> &tokens, int i, QLatin1String word)
{
    return i >= 0 && i < tokens.size() && tokens[i].kind == TokenKind::Word
        && tokens[i].text(source).compare(word, Qt::CaseInsensitive) == 0;
}

QStringList distinctBindNames(QStringView source, const QList<Token> &tokens)
{
    QStringList names;
    for (const Token &token : tokens) {
        if (token.kind != TokenKind::Bind)
            continue;
        QString name = bindName(source, token);
        if (!names.contains(name))
            names.append(std::move(name));
    }
    return names;
}

}  // namespace karvo::db::sql
