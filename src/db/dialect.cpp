#include "db/dialect.h"

#include "db/oracle_to_postgres.h"
#include "db/sql_tokenizer.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace karvo::db {

namespace {

using sql::Token;
using sql::TokenKind;

// Hash of a statement text: four xxHash-style lanes over its UTF-16 bytes. qHash is several
// times slower on texts of a few kilobytes, and the cached path should cost well under a
// microsecond.
struct TextHash {
    static std::uint64_t round(std::uint64_t lane, std::uint64_t word)
    {
        lane += word * 0xC2B2AE3D27D4EB4FULL;
        lane = (lane << 31) | (lane >> 33);
        return lane * 0x9E3779B185EBCA87ULL;
    }

    std::size_t operator()(const QString &text) const noexcept
    {
        const auto *p = reinterpret_cast<const unsigned char *>(text.constData());
        std::size_t n = std::size_t(text.size()) * sizeof(QChar);
        std::uint64_t a = 0x60EA27EEADC0B5D6ULL, b = 0xC2B2AE3D27D4EB4FULL, c = 0, d = 0x61C8864E7A143579ULL;
        std::uint64_t w[4];
        for (; n >= sizeof w; n -= sizeof w, p += sizeof w) {
            std::memcpy(w, p, sizeof w);
            a = round(a, w[0]);
            b = round(b, w[1]);
            c = round(c, w[2]);
            d = round(d, w[3]);
        }
        std::uint64_t h = ((a << 1) | (a >> 63)) + ((b << 7) | (b >> 57)) + ((c << 12) | (c >> 52))
            + ((d << 18) | (d >> 46)) + std::uint64_t(text.size());
        for (; n >= 8; n -= 8, p += 8) {
            std::memcpy(w, p, 8);
            h = round(h, w[0]);
        }
        for (; n > 0; --n, ++p)
            h = round(h, *p);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 33;
        return std::size_t(h);
    }
};

// Two generations: a full one is dropped only after a younger one has filled, so a reference
// handed out stays valid for at least kGeneration further texts. Node-based maps keep
// references stable while they grow.
constexpr std::size_t kGeneration = 1000;

struct Cache {
    using Map = std::unordered_map<QString, Translation, TextHash>;
    Map young;
    Map old;
    Translation withSecret;  // texts carrying a password are never kept by text

    // The texts looked up last, by identity: a query that keeps its text hands the same
    // shared string again, and a shared string cannot change under us.
    struct Recent {
        QString text;
        const Translation *translation = nullptr;
    };
    std::array<Recent, 4> recent;
    std::size_t nextRecent = 0;

    const Translation *find(const QString &text)
    {
        for (const Recent &r : recent)
            if (r.translation && r.text.constData() == text.constData() && r.text.size() == text.size())
                return r.translation;
        const Translation *hit = nullptr;
        if (auto it = young.find(text); it != young.end())
            hit = &it->second;
        else if (auto it = old.find(text); it != old.end())
            hit = &it->second;
        if (hit)
            remember(text, hit);
        return hit;
    }

    const Translation &store(const QString &text, Translation &&translation)
    {
        if (young.size() >= kGeneration) {
            old = std::move(young);
            young = {};
            recent = {};
        }
        const Translation &stored = young.emplace(text, std::move(translation)).first->second;
        remember(text, &stored);
        return stored;
    }

    void remember(const QString &text, const Translation *translation)
    {
        // Our copy shares the buffer, so its owner detaches before any change. A string over
        // raw data has no buffer of its own, and the memory under it may change.
        if (!const_cast<QString &>(text).data_ptr().d_ptr())
            return;
        recent[nextRecent] = {text, translation};
        nextRecent = (nextRecent + 1) % recent.size();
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
    // Oracle binds by position: in SQL each occurrence of a name is a position of its own,
    // in a PL/SQL block only its first.
    if (isWord(text, tokens, head, QLatin1String("BEGIN")) || isWord(text, tokens, head, QLatin1String("DECLARE"))) {
        statement.binds = translation.bindNames;
    } else {
        for (const Token &token : tokens)
            if (token.kind == TokenKind::Bind)
                statement.binds.append(sql::bindName(text, token));
    }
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
