/*
 * Gives an import its three reads, namely the budget's lines, its present items and the
 * commitments, and the one PL/SQL call that hands the rows to the database package.
 */
#include "statements/import_statements.h"

namespace karvo::budget {

QStringList importLinesStatement()
{
    return {QStringLiteral("SELECT /*PROG# 4809*/ OD.ID_ORCAMENTO_DETALHE, OD.TIPO, OD.VALOR_OBJETO_CUSTO,"),
            QStringLiteral("       OD.CODIGO_OBJETO_CUSTO, OC.DESCRICAO"),
            QStringLiteral("  FROM KARVO_GER.ORCAMENTO_DETALHE OD, KARVO_GER.OBJETO_CUSTO OC"),
            QStringLiteral(" WHERE OD.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO"),
            QStringLiteral("   AND OC.ATIVO = 1"),
            QStringLiteral("   AND OD.ID_ORCAMENTO = :ID_ORCAMENTO"),
            QStringLiteral(" ORDER BY OD.ID_ORCAMENTO_DETALHE")};
}

QStringList importItemsStatement()
{
    // Unlike importLinesStatement, this does not test the cost object, so it can return items
    // whose line is absent from that list.
    return {QStringLiteral("SELECT /*PROG# 5070*/ I.ID_ORCAMENTO_DETALHE, I.CODIGO_EMPENHO, I.VALOR_EMPENHO"),
            QStringLiteral("  FROM KARVO_GER.ITEM_ORCAMENTO I"),
            QStringLiteral(" WHERE I.ID_ORCAMENTO = :ID_ORCAMENTO")};
}

QStringList everyCommitmentStatement()
{
    // USAVEL is 1 when both columns are 1, and 0 otherwise, nulls included: ATIVO 1 with
    // TIPO_EMPENHO_ORCAMENTO 2 gives 0. Flagging instead of filtering lets the caller tell an
    // unusable commitment from an unknown code.
    return {QStringLiteral("SELECT /*PROG# 7530*/ E.CODIGO_EMPENHO, E.DESCRICAO, G.TIPO,"),
            QStringLiteral("       DECODE(E.ATIVO, 1, DECODE(E.TIPO_EMPENHO_ORCAMENTO, 1, 1, 0), 0) USAVEL"),
            QStringLiteral("  FROM KARVO_GER.EMPENHO E, KARVO_GER.GRUPO_EMPENHO G"),
            QStringLiteral(" WHERE E.CODIGO_GRUPO_EMPENHO = G.CODIGO_GRUPO_EMPENHO")};
}

QStringList importDistributionStatement()
{
    return {QStringLiteral(" begin "),
            QStringLiteral("karvo_ger.pkg_orcamento.importa_itens( :p_id_orcamento,"),
            QStringLiteral("                                       :p_arquivo,"),
            QStringLiteral("                                       :p_itens ); "),
            QStringLiteral(" end; ")};
}

}  // namespace karvo::budget
