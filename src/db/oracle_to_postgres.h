#pragma once

#include "db/dialect.h"

#include <QString>

// The Oracle-to-PostgreSQL rewrite behind translate(): tokens in, one or more PostgreSQL
// statements out. No cache here; dialect.cpp keeps it.
namespace karvo::db {

Translation translateOracleToPostgres(const QString &text);

}  // namespace karvo::db
