#include "statements/year_chart_statements.h"

namespace karvo::budget {

QStringList yearChartStatement()
{
    return {
        QStringLiteral("SELECT /*PROG# 4809*/ L.ANO, L.MES,"),
        QStringLiteral("       SUM(L.VALOR_OBJETO_CUSTO) ORCADO,"),
        QStringLiteral("       SUM(L.DISTRIBUIDO) DISTRIBUIDO,"),
        QStringLiteral("       ROUND(SUM(L.VALOR_OBJETO_CUSTO) - SUM(L.DISTRIBUIDO),2) SALDO,"),
        QStringLiteral("       SUM(DECODE(ROUND(L.VALOR_OBJETO_CUSTO - L.DISTRIBUIDO,2), 0, 0, 1)) DIVERGENTES"),
        QStringLiteral("  FROM (SELECT ORC.ANO, ORC.MES, O.VALOR_OBJETO_CUSTO,"),
        // By the line's key through the package: a subquery on the items, under the row
        // policies, would read every item the login may see for each line.
        QStringLiteral("               NVL(KARVO_GER.PKG_ORCAMENTO.VALOR_DISTRIBUIDO(O.ID_ORCAMENTO_DETALHE),0) DISTRIBUIDO"),
        QStringLiteral("          FROM KARVO_GER.ORCAMENTO_DETALHE O,"),
        QStringLiteral("               KARVO_GER.OBJETO_CUSTO OC,"),
        QStringLiteral("               KARVO_GER.ORCAMENTO ORC,"),
        QStringLiteral("               KARVO_GER.ORCAMENTO ATUAL"),
        QStringLiteral("         WHERE ATUAL.ID_ORCAMENTO = :ID_ORCAMENTO"),
        QStringLiteral("           AND ORC.ID_PARAMETRO_ORCAMENTO = ATUAL.ID_PARAMETRO_ORCAMENTO"),
        QStringLiteral("           AND ORC.ANO = ATUAL.ANO"),
        QStringLiteral("           AND O.ID_ORCAMENTO = ORC.ID_ORCAMENTO"),
        QStringLiteral("           AND O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"),
        QStringLiteral("           AND O.TIPO = :TIPO"),
        QStringLiteral("           AND O.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO"),
        QStringLiteral("           AND OC.ATIVO = 1"),
        // Budget access, as the list applies it: a permission row for the budget's own cost object.
        QStringLiteral("           AND EXISTS (SELECT 1 FROM KARVO_GER.ORCAMENTO_PERMISSAO PERM"),
        QStringLiteral("                        WHERE PERM.ID_PARAMETRO_ORCAMENTO = ORC.ID_PARAMETRO_ORCAMENTO"),
        QStringLiteral("                          AND PERM.USUARIO = USER"),
        QStringLiteral("                          AND PERM.OBJETO_CUSTO_PERMITIDO = ORC.CODIGO_OBJETO_CUSTO)) L"),
        QStringLiteral(" GROUP BY L.ANO, L.MES"),
        QStringLiteral(" ORDER BY L.MES"),
    };
}

}  // namespace karvo::budget
