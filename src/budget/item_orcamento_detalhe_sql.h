#pragma once

#include <QStringList>

// The statements of the distribution detail and of the commitment search, in the suite's Oracle
// dialect, as widget-free functions so that each one can be run and checked on its own.
namespace karvo::budget {

// The items of one budget line (binds :ID_ORCAMENTO, :ID_ORCAMENTO_DETALHE, :TIPO): one row per
// item with its commitment's name, its share of the line's distributed total, the line's budget
// (ORCADO), and on every row the distributed total (VALOR_TOTAL) and what is left (SALDO). No row
// when the line's stored type is not :TIPO.
QStringList itemsStatement();

// The modify statement of the items' update object: the whole item rewritten, keyed by its
// former identifier.
QStringList itemUpdateStatement();

// Deletes one item (bind :ID_ITEM_ORCAMENTO).
QStringList itemDeleteStatement();

// A new item of amount 0 (binds :ID_ORCAMENTO, :CODIGO_EMPENHO, :ID_ORCAMENTO_DETALHE), its
// identifier drawn from the items' sequence.
QStringList itemInsertStatement();

}  // namespace karvo::budget
