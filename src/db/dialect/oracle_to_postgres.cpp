#include "db/dialect/oracle_to_postgres.h"

#include "db/dialect/emitter.h"
#include "db/dialect/rewrite_marks.h"
#include "db/dialect/token_stream.h"

#include <algorithm>

// Splits the text into the statements PostgreSQL runs (an anonymous block becomes several),
// runs the marking passes once over the whole text and writes each statement out.
namespace karvo::db {

using sql::BindTable;
using sql::Emitter;
using sql::markRewrites;
using sql::Range;
using sql::RewriteMarks;
using sql::TokenKind;
using sql::TokenStream;

namespace {

// The last guard against Qt's placeholders: Qt's prepare takes ":name" outside quotes (it knows
// no comments) for a named placeholder, and the rewrites may bring a colon next to a name that
// the text kept apart (a colon at the end of a condition moved to a join's ON, before the WHERE
// that follows). A blank goes between them; "::" casts stay whole.
QString withoutQtPlaceholders(QString text)
{
    const auto isNameChar = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    };
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
        } else if (c == u':' && (i == 0 || text[i - 1] != u':') && i + 1 < text.size() && isNameChar(text[i + 1])) {
            text.insert(i + 1, u' ');
        }
    }
    return text;
}

}  // namespace

Translation translateOracleToPostgres(const QString &text, const QList<sql::Token> &tokens)
{
    const TokenStream ts(text, tokens);
    RewriteMarks marks = markRewrites(ts);
    Emitter emitter(ts, marks);
    Translation translation;
    const int n = ts.size();
    const int first = ts.nextSig(0, n);
    if (first < 0)
        return translation;
    if (!marks.refusal.isEmpty()) {
        translation.refused = marks.refusal;
        return translation;
    }

    // An anonymous block: BEGIN a; b; END; (the last END, so CASE ... END inside stays)
    Range body{0, n};
    bool block = false;
    if (ts.isWord(first, QLatin1String("BEGIN"))) {
        int last = ts.prevSig(n);
        while (last > first
               && (ts.token(last).kind == TokenKind::Semicolon
                   || ts.token(last).text(text) == u"/"))
            last = ts.prevSig(last);
        if (!ts.isWord(last, QLatin1String("END")) && ts.token(last).kind == TokenKind::Word
            && ts.isWord(ts.prevSig(last), QLatin1String("END")))
            last = ts.prevSig(last);  // END followed by the block's label
        if (last > first && ts.isWord(last, QLatin1String("END"))) {
            block = true;
            body = {first + 1, last};
        }
    }

    for (const Range &part : ts.splitStatements(body)) {
        Range r = ts.trimmed(part);
        const int head = ts.nextSig(r.begin, r.end);
        if (head < 0)
            continue;
        if (block && ts.isWord(head, QLatin1String("NULL")) && ts.nextSig(head + 1, r.end) < 0)
            continue;

        // SET ROLE r IDENTIFIED BY p: the password is never sent
        const bool setRole = ts.isWord(head, QLatin1String("SET")) && ts.isWord(ts.nextSig(head + 1, r.end), QLatin1String("ROLE"));
        if (setRole) {
            for (int k = head; k < r.end; ++k)
                if (ts.isWord(k, QLatin1String("IDENTIFIED"))) {
                    r = ts.trimmed({r.begin, k});
                    break;
                }
        }

        BindTable binds;
        TranslatedStatement statement;
        if (setRole) {
            // A login that may change nothing holds only the role's read-only part: the server
            // names the role the login takes (karvo.papel_modulo), and takes it as SET ROLE does.
            const int role = ts.nextSig(ts.nextSig(head + 1, r.end) + 1, r.end);
            const bool oneName = role >= 0 && ts.nextSig(role + 1, r.end) < 0
                                 && (ts.token(role).kind == TokenKind::Word || ts.token(role).kind == TokenKind::QuotedName)
                                 && !ts.isWord(role, QLatin1String("NONE"));
            if (oneName) {
                QString name = ts.token(role).text(text).toString();
                if (ts.token(role).kind == TokenKind::QuotedName)
                    name = name.mid(1, name.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
                name.replace(u'\'', QLatin1String("''"));
                statement.text = QStringLiteral("SELECT pg_catalog.set_config('role', karvo.papel_modulo('%1'), false)").arg(name);
                translation.statements.append(std::move(statement));
                continue;
            }
        }
        const int nameEnd = block ? ts.callNameEnd(r) : -1;
        if (nameEnd >= 0) {
            // a routine call: every package member and routine is a function
            statement.text = QStringLiteral("SELECT ");
            if (ts.nextSig(nameEnd + 1, r.end) >= 0) {
                statement.text += emitter.translateRange(r, binds);
            } else {
                statement.text += emitter.translateRange({r.begin, nameEnd + 1}, binds);
                if (!statement.text.endsWith(u')'))
                    statement.text += QLatin1String("()");
                statement.text += emitter.translateRange({nameEnd + 1, r.end}, binds);
            }
        } else {
            statement.text = emitter.translateRange(r, binds);
            statement.returnsRows = !block && ts.startsQuery(head);
        }
        statement.text = withoutQtPlaceholders(std::move(statement.text));
        statement.binds = binds.names;
        for (const QString &name : std::as_const(binds.names))
            if (!translation.bindNames.contains(name))
                translation.bindNames.append(name);
        translation.statements.append(std::move(statement));
    }
    // a construct met while writing that PostgreSQL cannot run as Oracle does: nothing is sent
    if (!marks.refusal.isEmpty()) {
        Translation refused;
        refused.refused = marks.refusal;
        return refused;
    }
    // an outer join's conditions move ahead of others, a hierarchy's START WITH ahead of its
    // WHERE...: the names keep the order the text uses them in
    if (!marks.joins.empty() || marks.reordered) {
        const QStringList written = sql::distinctBindNames(text, tokens);
        std::stable_sort(translation.bindNames.begin(), translation.bindNames.end(),
                         [&](const QString &a, const QString &b) { return written.indexOf(a) < written.indexOf(b); });
    }
    return translation;
}

}  // namespace karvo::db
