#pragma once

#include <QString>
#include <QStringList>

// The statements of a budget line's distribution: the distribution detail, its commitment
// search, the copy of a budget's distribution to another period and the distribution report,
// in the suite's Oracle dialect. Values travel as bind parameters.
namespace karvo::budget {

// The items of one line (binds :ID_ORCAMENTO, :ID_ORCAMENTO_DETALHE and :TIPO, the line's type),
// with each item's share, the line's balance ("SALDO", rounded to cents) and the items' total.
QStringList lineItemsStatement();

// The items as the distribution report lists them: no type condition, the balance unrounded.
QStringList reportItemsStatement();

// The modify statement of the items' update object, keyed by the item's former identifier.
QStringList lineItemUpdateStatement();

// Deletes one item (bind :ID_ITEM_ORCAMENTO).
QStringList lineItemDeleteStatement();

// The active budget commitments of the line's type (bind :TIPO) that the line (binds
// :ID_ORCAMENTO, :ID_ORCAMENTO_DETALHE) has no item of yet.
QStringList commitmentSearchStatement();

// A new item of amount 0 for commitment :CODIGO_EMPENHO on the line, numbered by the sequence.
QStringList commitmentInsertStatement();

// How many budgets the period (binds :ANO and :MES, as texts) already holds, of any parameter,
// company or cost object, as "N".
QStringList copyPeriodCheckStatement();

// Copies budget :p_id_orcamento's distribution to :p_id_parametro_orcamento, :p_ano, :p_mes and
// :p_codigo_objeto_custo, in the database (year and month bound as texts, the others as numbers).
QStringList copyDistributionStatement();

// The same copy with every amount scaled by :p_percentual per cent (a number from 0), rounded to
// cents with each line's remainder on its largest item.
QStringList copyDistributionWithFactorStatement();

}  // namespace karvo::budget
