#include "db/dialect/secrets.h"

#include "db/dialect/dialect.h"

namespace karvo::db {

namespace sql {

namespace {

// The tokens of each password: from the one after "IDENTIFIED BY" up to the end of the
// statement, since a password need not be one token (9ABC is a number and a name).
struct Span {
    int first;
    int last;
};

QList<Span> secretTokens(QStringView source, const QList<Token> &tokens)
{
    QList<Span> secrets;
    for (int i = 0; i < tokens.size(); ++i) {
        if (!isWord(source, tokens, i, QLatin1String("IDENTIFIED")))
            continue;
        const int by = nextSignificant(tokens, i + 1);
        if (!isWord(source, tokens, by, QLatin1String("BY")))
            continue;
        const int secret = nextSignificant(tokens, by + 1);
        if (secret < 0)
            continue;
        int last = secret;
        for (int k = secret + 1; k < tokens.size() && tokens[k].kind != TokenKind::Semicolon; ++k)
            if (tokens[k].kind != TokenKind::Space)
                last = k;
        secrets.append({secret, last});
        i = last;
    }
    return secrets;
}

}  // namespace

bool mayCarrySecret(QStringView text)
{
    return text.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive);
}

bool carriesSecret(QStringView text, const QList<Token> &tokens)
{
    return !secretTokens(text, tokens).isEmpty();
}

}  // namespace sql

QString redactSecrets(const QString &text)
{
    if (!sql::mayCarrySecret(text))
        return text;
    const QList<sql::Token> tokens = sql::tokenize(text);
    const QList<sql::Span> secrets = sql::secretTokens(text, tokens);
    if (secrets.isEmpty())
        return text;
    QString out;
    qsizetype copied = 0;
    for (const sql::Span &secret : secrets) {
        out += QStringView(text).sliced(copied, tokens[secret.first].begin - copied);
        out += QLatin1String("********");
        copied = tokens[secret.last].end;
    }
    out += QStringView(text).sliced(copied);
    return out;
}

}  // namespace karvo::db
