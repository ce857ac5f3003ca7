#include "dialect.h"

#include "oracle_to_postgres.h"
#include "sql_tokenizer.h"

#include <functional>
#include <unordered_map>

namespace karvo::db {

namespace {

using sql::Token;
using sql::TokenKind;

// Two generations: a full one is dropped only after a younger one has filled, so a reference
// handed out stays valid for at least kGeneration further texts. Node-based maps keep
// references stable while they grow.
constexpr std::size_t kGeneration = 1000;

struct Cache {
    std::unordered_map<QString, Translation> young;
    std::unordered_map<QString, Translation> old;
    Translation withSecret;  // texts carrying a password are never kept by text

    const Translation *find(const QString &text)
    {
        if (auto it = young.find(text); it != young.end())
            return &it->second;
        if (auto it = old.find(text); it != old.end())
            return &it->second;
        return nullptr;
    }

    const Translation &store(const QString &text, Translation &&translation)
    {
        if (young.size() >= kGeneration) {
            old = std::move(young);
            young = {};
        }
        return young.emplace(text, std::move(translation)).first->second;
    }
};

Cache &cacheFor(Dialect dialect)
{
    static Cache oracle;
    static Cache postgres;
    return dialect == Dialect::Oracle ? oracle : postgres;
}

// Index of the first significant token at or after I, or -1.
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

bool mayCarrySecret(const QString &text)
{
    return text.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive);
}

Translation translateForOracle(const QString &text)
{
    Translation translation;
    const QList<Token> tokens = sql::tokenize(text);
    int head = nextSignificant(tokens, 0);
    if (head < 0)
        return translation;
    translation.bindNames = bindNames(text);
    TranslatedStatement statement;
    statement.text = text;
    statement.binds = translation.bindNames;
    while (head >= 0 && tokens[head].kind == TokenKind::LParen)
        head = nextSignificant(tokens, head + 1);
    statement.returnsRows = isWord(text, tokens, head, QLatin1String("SELECT"))
        || isWord(text, tokens, head, QLatin1String("WITH"));
    translation.statements.append(std::move(statement));
    return translation;
}

}  // namespace

const Translation &translate(const QString &text, Dialect dialect)
{
    Cache &cache = cacheFor(dialect);
    if (const Translation *hit = cache.find(text))
        return *hit;
    Translation translation = dialect == Dialect::Oracle ? translateForOracle(text)
                                                          : translateOracleToPostgres(text);
    if (mayCarrySecret(text) && !secretTokens(text, sql::tokenize(text)).isEmpty()) {
        cache.withSecret = std::move(translation);
        return cache.withSecret;
    }
    return cache.store(text, std::move(translation));
}

QStringList bindNames(const QString &text)
{
    QStringList names;
    for (const Token &token : sql::tokenize(text)) {
        if (token.kind != TokenKind::Bind)
            continue;
        QString name = sql::bindName(text, token);
        if (!names.contains(name))
            names.append(std::move(name));
    }
    return names;
}

QString redactSecrets(const QString &text)
{
    if (!mayCarrySecret(text))
        return text;
    const QList<Token> tokens = sql::tokenize(text);
    const QList<Span> secrets = secretTokens(text, tokens);
    if (secrets.isEmpty())
        return text;
    QString out;
    qsizetype copied = 0;
    for (const Span &secret : secrets) {
        out += QStringView(text).sliced(copied, tokens[secret.first].begin - copied);
        out += QLatin1String("********");
        copied = tokens[secret.last].end;
    }
    out += QStringView(text).sliced(copied);
    return out;
}

}  // namespace karvo::db
