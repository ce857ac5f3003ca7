// libFuzzer target for the dialect bridge: any input, however broken, translates without a
// crash; every string literal reaches the output with its content unchanged and in order (in
// any order where an outer join "(+)" moved conditions to an ON, or a hierarchical query, KEEP,
// LISTAGG or CAST ... DEFAULT was written anew); a refused text gives no statement; and
// the output never holds what Qt's prepare would take for a placeholder.
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKARVO_BUILD_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_translate
//   mkdir -p /tmp/corpus && build-fuzz/tests/db/dialect/fuzz_translate -max_total_time=60 /tmp/corpus tests/fuzz/seeds/fuzz_translate

#include "db/dialect/dialect.h"
#include "db/dialect/oracle_to_postgres.h"
#include "db/dialect/sql_checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &input, const QString &output)
{
    std::fprintf(stderr, "%s\ninput:  %s\noutput: %s\n", what, qPrintable(input), qPrintable(output));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // tokens cover every character once
    const QList<karvo::db::sql::Token> tokens = karvo::db::sql::tokenize(text);
    qsizetype at = 0;
    for (const auto &token : tokens) {
        if (token.begin != at || token.end <= token.begin)
            fail("tokens do not cover the text", text, QString());
        at = token.end;
    }
    if (at != text.size())
        fail("tokens stop short", text, QString());

    const karvo::db::Translation &oracle = karvo::db::translate(text, karvo::db::Dialect::Oracle);
    if (!oracle.statements.isEmpty() && oracle.statements.first().text != text)
        fail("an Oracle text changed", text, oracle.statements.first().text);

    const karvo::db::Translation translation = karvo::db::translateOracleToPostgres(text, tokens);
    // a refused text sends nothing
    if (!translation.refused.isEmpty()) {
        if (!translation.statements.isEmpty())
            fail("a refused text still has statements", text, translation.refused);
        return 0;
    }
    QStringList sent;
    QString all;
    for (const auto &statement : translation.statements) {
        all += statement.text + QLatin1String(" ;; ");
        sent << karvo::test::postgresLiterals(statement.text);
        if (!karvo::test::qtPlaceholders(statement.text).isEmpty())
            fail("Qt would find a placeholder", text, statement.text);
        for (const QString &bind : statement.binds)
            if (!translation.bindNames.contains(bind))
                fail("a statement bind is missing from the bind names", text, statement.text);
    }
    // a password after IDENTIFIED BY may be a literal, and is never sent; an empty literal is
    // Oracle's NULL and goes as NULL. An outer join "(+)" moves whole conditions from WHERE to
    // the ON of a join, ahead of others: their literals arrive unchanged, but in another order.
    QStringList written = karvo::test::literals(text);
    written.removeAll(QString());
    if (!text.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive)) {
        if (!karvo::test::mayReorderLiterals(text) ? !karvo::test::isSubsequence(written, sent)
                                                   : !karvo::test::isSubMultiset(written, sent))
            fail("a string literal changed", text, all);
    }
    return 0;
}
