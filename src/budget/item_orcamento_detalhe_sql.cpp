#include "budget/item_orcamento_detalhe_sql.h"

namespace karvo::budget {

QStringList itemsStatement()
{
    return {
        QStringLiteral("SELECT /*PROG# 5070*/ TMP.*,"),
        QStringLiteral("       ROUND(TMP.ORCADO - (SUM(VALOR_EMPENHO) OVER()),2) SALDO,"),
        QStringLiteral("       SUM(TMP.VALOR_EMPENHO) OVER() VALOR_TOTAL,"),
        QStringLiteral("       ROUND(SUM(TMP.PERCENTUAL) OVER()) PERCENTUAL_TOTAL"),
        QStringLiteral("  FROM (SELECT I.ID_ITEM_ORCAMENTO,"),
        QStringLiteral("               I.ID_ORCAMENTO,"),
        QStringLiteral("               I.CODIGO_EMPENHO,"),
        QStringLiteral("               E.DESCRICAO,"),
        QStringLiteral("               I.VALOR_EMPENHO,"),
        QStringLiteral("               I.ID_ORCAMENTO_DETALHE,"),
        QStringLiteral("               ROUND(RATIO_TO_REPORT(SUM(I.VALOR_EMPENHO)) OVER() * 100,2) PERCENTUAL,"),
        QStringLiteral("               (SELECT SUM(OD.VALOR_OBJETO_CUSTO) OVER()"),
        QStringLiteral("                  FROM KARVO_GER.ORCAMENTO_DETALHE OD"),
        QStringLiteral("                 WHERE OD.ID_ORCAMENTO_DETALHE = I.ID_ORCAMENTO_DETALHE) ORCADO"),
        QStringLiteral("          FROM KARVO_GER.ITEM_ORCAMENTO I,"),
        QStringLiteral("               KARVO_GER.EMPENHO E,"),
        QStringLiteral("               KARVO_GER.ORCAMENTO_DETALHE O"),
        QStringLiteral("         WHERE I.CODIGO_EMPENHO = E.CODIGO_EMPENHO"),
        QStringLiteral("           AND I.ID_ORCAMENTO_DETALHE = O.ID_ORCAMENTO_DETALHE"),
        QStringLiteral("           AND I.ID_ORCAMENTO = :ID_ORCAMENTO"),
        QStringLiteral("           AND I.ID_ORCAMENTO_DETALHE = :ID_ORCAMENTO_DETALHE"),
        QStringLiteral("           AND O.TIPO = :TIPO"),
        QStringLiteral("         GROUP BY I.ID_ITEM_ORCAMENTO, I.ID_ORCAMENTO, I.CODIGO_EMPENHO, E.DESCRICAO,"),
        QStringLiteral("                  I.VALOR_EMPENHO, I.ID_ORCAMENTO_DETALHE, O.VALOR_OBJETO_CUSTO"),
        QStringLiteral("         ORDER BY E.DESCRICAO) TMP"),
    };
}

QStringList itemUpdateStatement()
{
    return {
        QStringLiteral("update /*PROG# 5070*/ KARVO_GER.ITEM_ORCAMENTO"),
        QStringLiteral("set"),
        QStringLiteral("  ID_ITEM_ORCAMENTO = :ID_ITEM_ORCAMENTO,"),
        QStringLiteral("  ID_ORCAMENTO = :ID_ORCAMENTO,"),
        QStringLiteral("  CODIGO_EMPENHO = :CODIGO_EMPENHO,"),
        QStringLiteral("  VALOR_EMPENHO = :VALOR_EMPENHO,"),
        QStringLiteral("  ID_ORCAMENTO_DETALHE = :ID_ORCAMENTO_DETALHE"),
        QStringLiteral("where"),
        QStringLiteral("  ID_ITEM_ORCAMENTO = :OLD_ID_ITEM_ORCAMENTO"),
    };
}

QStringList itemDeleteStatement()
{
    return {
        QStringLiteral(" DELETE /*PROG# 5070*/ KARVO_GER.ITEM_ORCAMENTO "),
        QStringLiteral("  WHERE ID_ITEM_ORCAMENTO = :ID_ITEM_ORCAMENTO "),
    };
}

QStringList itemInsertStatement()
{
    return {
        QStringLiteral("insert into /*PROG# 7530*/ KARVO_GER.ITEM_ORCAMENTO"),
        QStringLiteral("(ID_ITEM_ORCAMENTO,"),
        QStringLiteral("ID_ORCAMENTO,"),
        QStringLiteral("CODIGO_EMPENHO,"),
        QStringLiteral("VALOR_EMPENHO,"),
        QStringLiteral("ID_ORCAMENTO_DETALHE)"),
        QStringLiteral("values"),
        QStringLiteral("(KARVO_GER.SQ_ITEM_ORCAMENTO.NEXTVAL,"),
        QStringLiteral(":ID_ORCAMENTO,"),
        QStringLiteral(":CODIGO_EMPENHO,"),
        QStringLiteral("0,"),
        QStringLiteral(":ID_ORCAMENTO_DETALHE)"),
    };
}

}  // namespace karvo::budget
