#pragma once

#include "db/dialect/dialect.h"
#include "db/dialect/sql_tokenizer.h"

#include <QList>
#include <QString>

// The Oracle-to-PostgreSQL rewrite behind translate(): tokens in, one or more PostgreSQL
// statements out. No cache here; translation_cache.cpp keeps it.
namespace karvo::db {

// TOKENS are those of TEXT (sql::tokenize), which the caller has at hand already.
Translation translateOracleToPostgres(const QString &text, const QList<sql::Token> &tokens);

}  // namespace karvo::db
