#pragma once

#include "db/dialect/sql_tokenizer.h"

#include <QList>
#include <QString>

// Passwords in statement texts ("SET ROLE r IDENTIFIED BY p"): never cached, traced or shown.
namespace karvo::db::sql {

// Whether TEXT may carry a password at all: a cheap test before tokens are looked at.
bool mayCarrySecret(QStringView text);

// Whether the tokens of TEXT hold a password after IDENTIFIED BY.
bool carriesSecret(QStringView text, const QList<Token> &tokens);

}  // namespace karvo::db::sql
