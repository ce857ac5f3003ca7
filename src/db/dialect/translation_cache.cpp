#include "db/dialect/dialect.h"

#include "db/dialect/oracle_passthrough.h"
#include "db/dialect/oracle_to_postgres.h"
#include "db/dialect/secrets.h"
#include "db/dialect/sql_tokenizer.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace karvo::db {

namespace {

using sql::Token;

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

}  // namespace

const Translation &translate(const QString &text, Dialect dialect)
{
    Cache &cache = cacheFor(dialect);
    if (const Translation *hit = cache.find(text))
        return *hit;
    // a new text: tokenized once, for the rewrite and the password check alike
    const QList<Token> tokens = sql::tokenize(text);
    Translation translation = dialect == Dialect::Oracle ? translateForOracle(text, tokens)
                                                          : translateOracleToPostgres(text, tokens);
    if (sql::mayCarrySecret(text) && sql::carriesSecret(text, tokens)) {
        cache.withSecret = std::move(translation);
        return cache.withSecret;
    }
    return cache.store(text, std::move(translation));
}

QStringList bindNames(const QString &text)
{
    return sql::distinctBindNames(text, sql::tokenize(text));
}

}  // namespace karvo::db
