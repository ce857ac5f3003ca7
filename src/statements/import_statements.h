#pragma once

#include <QStringList>

// The statements of importing a distribution from a spreadsheet.
namespace karvo::budget {

// The lines of budget :ID_ORCAMENTO that the list shows (active cost objects): identifier,
// type, budgeted amount, cost object's code and name.
QStringList importLinesStatement();

// The items of budget :ID_ORCAMENTO: line, commitment, amount.
QStringList importItemsStatement();

// Every commitment with its group's type and whether budgets take it: a read of the whole
// table, which an import checks each row against.
QStringList everyCommitmentStatement();

// Writes the rows :p_itens of file :p_arquivo into budget :p_id_orcamento, all or none.
QStringList importDistributionStatement();

}  // namespace karvo::budget
