#include "db/dialect/oracle_passthrough.h"

namespace karvo::db {

using sql::isWord;
using sql::nextSignificant;
using sql::Token;
using sql::TokenKind;

Translation translateForOracle(const QString &text, const QList<Token> &tokens)
{
    Translation translation;
    int head = nextSignificant(tokens, 0);
    if (head < 0)
        return translation;
    translation.bindNames = sql::distinctBindNames(text, tokens);
    TranslatedStatement statement;
    statement.text = text;
    for (const Token &token : tokens) {
        if (token.kind != TokenKind::Bind)
            continue;
        const QString spelling = token.text(text).toString();
        if (!statement.spellings.contains(spelling))
            statement.spellings.append(spelling);
    }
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

}  // namespace karvo::db
