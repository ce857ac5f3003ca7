#pragma once

#include "db/dialect/dialect.h"
#include "db/dialect/sql_tokenizer.h"

#include <QList>
#include <QString>

// An Oracle connection's side of translate(): the text goes unchanged, with its binds listed
// the way Oracle counts them.
namespace karvo::db {

// TOKENS are those of TEXT (sql::tokenize).
Translation translateForOracle(const QString &text, const QList<sql::Token> &tokens);

}  // namespace karvo::db
