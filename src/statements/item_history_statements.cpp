#include "statements/item_history_statements.h"

namespace karvo::budget {

QStringList itemHistoryStatement(bool byPeriod, bool byUser)
{
    QStringList lines = {
        QStringLiteral("SELECT /*PROG# 5070*/ H.ID_HISTORICO, H.DATA_HORA, H.USUARIO, H.PAPEL, H.OPERACAO,"),
        QStringLiteral("       DECODE(H.OPERACAO, 'I', :INCLUSAO, 'A', :ALTERACAO, 'E', :EXCLUSAO) DESC_OPERACAO,"),
        QStringLiteral("       H.CODIGO_EMPENHO,"),
        QStringLiteral("       (SELECT E.DESCRICAO FROM KARVO_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = H.CODIGO_EMPENHO) DESCRICAO,"),
        QStringLiteral("       H.VALOR_ANTERIOR, H.VALOR_NOVO"),
        QStringLiteral("  FROM KARVO_GER.ITEM_ORCAMENTO_HISTORICO H"),
        QStringLiteral(" WHERE H.ID_ORCAMENTO_DETALHE = :ID_ORCAMENTO_DETALHE"),
    };
    if (byPeriod)
        lines << QStringLiteral("   AND H.DATA_HORA >= TO_DATE(:DATA_INICIAL, 'DD/MM/YYYY')")
              << QStringLiteral("   AND H.DATA_HORA < TO_DATE(:DATA_LIMITE, 'DD/MM/YYYY')");
    if (byUser)
        lines << QStringLiteral("   AND H.USUARIO = :USUARIO");
    lines << QStringLiteral(" ORDER BY H.DATA_HORA DESC, H.ID_HISTORICO DESC");
    return lines;
}

QStringList itemHistoryUsersStatement()
{
    return {
        QStringLiteral("SELECT /*PROG# 5070*/ DISTINCT H.USUARIO FROM KARVO_GER.ITEM_ORCAMENTO_HISTORICO H"),
        QStringLiteral(" WHERE H.ID_ORCAMENTO_DETALHE = :ID_ORCAMENTO_DETALHE"),
        QStringLiteral(" ORDER BY H.USUARIO"),
    };
}

}  // namespace karvo::budget
