#pragma once

#include <QString>
#include <QStringList>

namespace karvo::db {

// The SQL dialect a connection speaks. Statements are written in Oracle SQL; on a PostgreSQL
// connection the bridge translates each text before it is prepared.
enum class Dialect { Oracle, PostgreSQL };

// One statement ready to send: the text with positional placeholders ($1, $2, ... on
// PostgreSQL; the original :NAME binds on Oracle) and, per placeholder in order, the name of
// the bind it takes its value from (upper-cased, without the colon: "ID_ORCAMENTO", "1").
struct TranslatedStatement {
    QString text;
    QStringList binds;
    bool returnsRows = false;  // a SELECT (or a call turned into one) whose rows the caller reads
};

// The result of translating one statement text. An anonymous block ("BEGIN a; b; END;") becomes
// several statements that the layer runs in order inside one transaction.
struct Translation {
    QList<TranslatedStatement> statements;
    QStringList bindNames;  // every distinct bind of the source text, in order of first use
};

// Translates TEXT for DIALECT. Oracle texts pass through unchanged (binds kept as written).
// Results are cached by (dialect, text); the function is safe to call from one thread at a time.
const Translation &translate(const QString &text, Dialect dialect);

// The bind names of an Oracle text (":NAME", ":1"), upper-cased, distinct, in order of first
// use; never inside literals or comments.
QStringList bindNames(const QString &text);

}  // namespace karvo::db
