#pragma once

#include <QStringList>

// The statements of the distribution's history window, in the suite's Oracle dialect.
namespace karvo::budget {

// The history of one budget line (bind :ID_ORCAMENTO_DETALHE), newest first: DATA_HORA, USUARIO,
// PAPEL, OPERACAO (I, A, E) and its name DESC_OPERACAO (binds :INCLUSAO, :ALTERACAO, :EXCLUSAO, so
// that the window names them in its language), CODIGO_EMPENHO, the commitment's DESCRICAO,
// VALOR_ANTERIOR and VALOR_NOVO. BYPERIOD keeps the changes from the day :DATA_INICIAL up to, not
// including, the day :DATA_LIMITE (both "dd/mm/yyyy" texts); BYUSER those of the login :USUARIO.
QStringList itemHistoryStatement(bool byPeriod, bool byUser);

// The logins that changed the line (bind :ID_ORCAMENTO_DETALHE), as USUARIO, by name.
QStringList itemHistoryUsersStatement();

}  // namespace karvo::budget
