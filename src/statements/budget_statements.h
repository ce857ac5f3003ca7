#pragma once

#include <QString>
#include <QStringList>

// The statements of the budget item window, in the suite's Oracle dialect, as widget-free
// functions so that each one can be run and checked on its own: the tests run these very texts.
// Values travel as bind parameters, except in the budget search, whose caller-built text goes to
// the search dialog with its three numbers written in as literals.
namespace karvo::budget {

// The list of one budget's lines (bind :ID_ORCAMENTO), one row per line with an active cost
// object, only when the session user may see that budget. Three levels: the lines with their
// distributed amount, share, balance and budget total; the totals over all lines; everything.
// No clause markers: a title-click sort adds them at the end.
QStringList budgetListStatement();

// The modify statement of the list's update object: a changed line type, keyed by the line's
// former identifier. Lines are never inserted or deleted from this window.
QStringList lineTypeUpdateStatement();

// Whether the session may use a typed parameter (bind :ID_PARAMETRO_ORCAMENTO); gives the
// parameter's starting year as "ano".
QStringList parameterCheckStatement();

// The parameters the session may use, for the search dialog: "Código", "Descrição", "Situação".
QString parameterSearchStatement();

// The label of a typed budget (bind :ID_ORCAMENTO): "Objeto de Custo: 0001100 - name" as
// "orcamento".
QStringList budgetCheckStatement();

// The budgets of PARAMETER, YEAR and MONTH (1 to 12) that the session may use, for the search
// dialog: "Orçamento", "Objeto de Custo", "Descrição", "Empresa".
QString budgetSearchStatement(double parameter, int year, int month);

// A number written as an SQL decimal literal (no exponent, no group separators).
QString decimalLiteral(double value);

}  // namespace karvo::budget
