#include "statements/distribution_statements.h"

namespace karvo::budget {

namespace {

// The window's variant has the type condition and a balance rounded to cents.
QStringList itemLines(bool report)
{
    QStringList lines;
    lines << (report ? QStringLiteral("SELECT /*PROG# 4809*/ TMP.*,") : QStringLiteral("SELECT /*PROG# 5070*/ TMP.*,"))
          << (report ? QStringLiteral("TMP.ORCADO - (SUM(VALOR_EMPENHO) OVER()) SALDO,")
                     : QStringLiteral("ROUND(TMP.ORCADO - (SUM(VALOR_EMPENHO) OVER()),2) SALDO,"))
          << QStringLiteral("SUM(TMP.VALOR_EMPENHO) OVER() VALOR_TOTAL,")
          << QStringLiteral("ROUND(SUM(TMP.PERCENTUAL) OVER()) PERCENTUAL_TOTAL")
          << QStringLiteral("FROM (SELECT I.ID_ITEM_ORCAMENTO,")
          << QStringLiteral("             I.ID_ORCAMENTO,")
          << QStringLiteral("             I.CODIGO_EMPENHO,")
          << QStringLiteral("             E.DESCRICAO,")
          << QStringLiteral("             I.VALOR_EMPENHO,")
          << QStringLiteral("             I.ID_ORCAMENTO_DETALHE,")
          << QStringLiteral("             ROUND(RATIO_TO_REPORT(SUM(I.VALOR_EMPENHO)) OVER() * 100,2) PERCENTUAL,")
          // The line's own figures read once, not once per item: under the row policies a look-up
          // of the line by a key taken from each item reads every line the login may see.
          << QStringLiteral("             (SELECT SUM(OD.VALOR_OBJETO_CUSTO) OVER()")
          << QStringLiteral("                FROM KARVO_GER.ORCAMENTO_DETALHE OD")
          << QStringLiteral("               WHERE OD.ID_ORCAMENTO_DETALHE = :ID_ORCAMENTO_DETALHE) ORCADO")
          << QStringLiteral("        FROM KARVO_GER.ITEM_ORCAMENTO I,")
          << QStringLiteral("             KARVO_GER.EMPENHO E")
          << QStringLiteral("       WHERE I.CODIGO_EMPENHO = E.CODIGO_EMPENHO")
          << QStringLiteral("         AND I.ID_ORCAMENTO = :ID_ORCAMENTO")
          << QStringLiteral("         AND I.ID_ORCAMENTO_DETALHE = :ID_ORCAMENTO_DETALHE");
    if (!report)
        lines << QStringLiteral("         AND EXISTS (SELECT 1 FROM KARVO_GER.ORCAMENTO_DETALHE O")
              << QStringLiteral("                      WHERE O.ID_ORCAMENTO_DETALHE = :ID_ORCAMENTO_DETALHE")
              << QStringLiteral("                        AND O.TIPO = :TIPO)");
    lines << QStringLiteral("       GROUP BY I.ID_ITEM_ORCAMENTO, I.ID_ORCAMENTO, I.CODIGO_EMPENHO, E.DESCRICAO,")
          << QStringLiteral("                I.VALOR_EMPENHO, I.ID_ORCAMENTO_DETALHE")
          << QStringLiteral("       ORDER BY E.DESCRICAO) TMP");
    // The order of a derived table is not kept by the query around it: the report's rows are
    // ordered where they leave the statement (names may repeat, the code settles those).
    if (report)
        lines << QStringLiteral("ORDER BY TMP.DESCRICAO, TMP.CODIGO_EMPENHO");
    return lines;
}

}  // namespace

QStringList lineItemsStatement() { return itemLines(false); }

QStringList reportItemsStatement() { return itemLines(true); }

QStringList lineItemUpdateStatement()
{
    return {QStringLiteral("update /*PROG# 5070*/ KARVO_GER.ITEM_ORCAMENTO"),
            QStringLiteral("set"),
            QStringLiteral("  ID_ITEM_ORCAMENTO = :ID_ITEM_ORCAMENTO,"),
            QStringLiteral("  ID_ORCAMENTO = :ID_ORCAMENTO,"),
            QStringLiteral("  CODIGO_EMPENHO = :CODIGO_EMPENHO,"),
            QStringLiteral("  VALOR_EMPENHO = :VALOR_EMPENHO,"),
            QStringLiteral("  ID_ORCAMENTO_DETALHE = :ID_ORCAMENTO_DETALHE"),
            QStringLiteral("where"),
            QStringLiteral("  ID_ITEM_ORCAMENTO = :OLD_ID_ITEM_ORCAMENTO")};
}

QStringList lineItemDeleteStatement()
{
    return {QStringLiteral(" DELETE /*PROG# 5070*/ KARVO_GER.ITEM_ORCAMENTO "),
            QStringLiteral("  WHERE ID_ITEM_ORCAMENTO = :ID_ITEM_ORCAMENTO ")};
}

QStringList commitmentSearchStatement()
{
    return {QStringLiteral("SELECT /*PROG# 7530*/ E.CODIGO_EMPENHO,"),
            QStringLiteral("E.DESCRICAO"),
            QStringLiteral("FROM KARVO_GER.EMPENHO E,"),
            QStringLiteral("KARVO_GER.GRUPO_EMPENHO G"),
            QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM KARVO_GER.ITEM_ORCAMENTO I"),
            QStringLiteral("WHERE I.CODIGO_EMPENHO = E.CODIGO_EMPENHO"),
            QStringLiteral("AND I.ID_ORCAMENTO = :ID_ORCAMENTO"),
            QStringLiteral("AND I.ID_ORCAMENTO_DETALHE = :ID_ORCAMENTO_DETALHE)"),
            QStringLiteral("AND E.ATIVO = 1"),
            QStringLiteral("AND E.CODIGO_GRUPO_EMPENHO = G.CODIGO_GRUPO_EMPENHO"),
            QStringLiteral("AND G.TIPO = :TIPO"),
            QStringLiteral("AND E.TIPO_EMPENHO_ORCAMENTO = 1"),
            QStringLiteral("ORDER BY E.CODIGO_EMPENHO")};
}

QStringList commitmentInsertStatement()
{
    return {QStringLiteral("insert into /*PROG# 7530*/ KARVO_GER.ITEM_ORCAMENTO"),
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
            QStringLiteral(":ID_ORCAMENTO_DETALHE)")};
}

QStringList copyPeriodCheckStatement()
{
    return {QStringLiteral(" SELECT COUNT(1) N FROM KARVO_GER.ORCAMENTO O WHERE O.ANO = :ANO AND O.MES = :MES ")};
}

QStringList copyDistributionStatement()
{
    // The arguments line up under the first one.
    return {QStringLiteral(" begin "),
            QStringLiteral("karvo_ger.pkg_orcamento.copiar_orcamento( :p_id_parametro_orcamento,"),
            QStringLiteral("                                          :p_ano,"),
            QStringLiteral("                                          :p_mes,"),
            QStringLiteral("                                          :p_codigo_objeto_custo,"),
            QStringLiteral("                                          :p_id_orcamento             ); "),
            QStringLiteral(" end; ")};
}

QStringList copyDistributionWithFactorStatement()
{
    return {QStringLiteral(" begin "),
            QStringLiteral("karvo_ger.pkg_orcamento.copiar_orcamento( :p_id_parametro_orcamento,"),
            QStringLiteral("                                          :p_ano,"),
            QStringLiteral("                                          :p_mes,"),
            QStringLiteral("                                          :p_codigo_objeto_custo,"),
            QStringLiteral("                                          :p_id_orcamento,"),
            QStringLiteral("                                          :p_percentual             ); "),
            QStringLiteral(" end; ")};
}

}  // namespace karvo::budget
