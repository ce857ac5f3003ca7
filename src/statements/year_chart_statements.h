#pragma once

#include <QStringList>

// The statement of the year chart of the budget item window, in the suite's Oracle dialect.
namespace karvo::budget {

// One row per month (MES, 1 to 12) of the year and parameter of the budget :ID_ORCAMENTO in which
// the session may see a line of cost object :CODIGO_OBJETO_CUSTO and type :TIPO: ANO, the amount
// budgeted (ORCADO), distributed (DISTRIBUIDO), the balance (SALDO, rounded to cents) and how
// many of those lines diverge (DIVERGENTES: a balance that is not 0 once rounded, as the list
// colours a line). Only budgets whose access rule holds for the session and active cost objects
// count, as in the list; a month without such a line gives no row.
QStringList yearChartStatement();

}  // namespace karvo::budget
