#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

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

// The list's totals over all the budget's lines (bind :ID_ORCAMENTO), one row: SALDO_TOTAL,
// PERCENTUAL_TOTAL, VALOR_OBJETO_CUSTO_TOTAL, TOTAL_DISTRIBUIDO, as budgetListStatement gives them
// on every line (null when the budget lists no line).
QStringList budgetListTotalsStatement();

// budgetListStatement's rows, columns and order, sorted at the level where budgetListPage cuts it,
// so that the server sends a page's rows only. A title's sort and a filter rewrite it as they
// rewrite the list.
QStringList budgetListPageStatement();

// ROWS rows of LIST (budgetListPageStatement, rewritten or not) from row OFFSET, 0-based; ROWS -1:
// every row from OFFSET on. A title's sort gets the line's identifier after its column, so that
// pages meet without a gap. TOTALS, when given, are the four totals as an earlier page gave them
// (SALDO_TOTAL, PERCENTUAL_TOTAL, VALOR_OBJETO_CUSTO_TOTAL, TOTAL_DISTRIBUIDO): the page takes them,
// and the share and budget total made from them, as they are instead of computing them over every
// line again; and a page of at most a few hundred rows whose filter and sort use neither
// DISTRIBUIDO nor SALDO then cuts the budget's lines alone and reads each of its rows'
// distributed amount by the line's key (KARVO_GER.PKG_ORCAMENTO.VALOR_DISTRIBUIDO), in the same
// columns and order.
QStringList budgetListPage(const QStringList &list, int offset, int rows, const QList<QVariant> &totals = {});
// The four totals' names, in budgetListPage's order.
QStringList budgetListTotalNames();

// Whether LIST (budgetListPageStatement, rewritten or not) can give its first page before its
// totals: its filter and its sort use none of the totals nor the figures made from them
// (PERCENTUAL, ORCADO).
bool budgetListTotalsCanWait(const QStringList &list);
// LIST's first ROWS rows without the figures over all lines: the four totals, PERCENTUAL and ORCADO are
// null (of their types), to be read again with budgetListPage once the rows are on screen. Only
// for a list that budgetListTotalsCanWait allows.
QStringList budgetListFirstPageTotalsLater(const QStringList &list, int rows);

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
