-- Importing a budget's distribution from a spreadsheet, included by install.sql inside its
-- transaction.
--
-- The window shows each row's verdict before anything is written; this is the rule that holds
-- whatever the client: one call writes every row or none, as the caller's own role (so the row
-- policies and the permission flags apply as to typing), after the same checks the window makes.
-- Rows arrive as text, one per line: the file's row number, the budget line, the commitment and
-- the amount, separated by tabs, the amount with a point and at most two decimals.

-- Records the import in the caller's transaction, so that the history of the items it writes
-- names it. Runs as its owner: the module's role cannot write the record itself.
CREATE FUNCTION pkg_orcamento.registra_importacao(p_id_orcamento numeric, p_arquivo text)
RETURNS numeric
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_orcamento karvo_ger.orcamento%ROWTYPE;
    v_id        numeric;
BEGIN
    SELECT * INTO v_orcamento FROM karvo_ger.orcamento WHERE id_orcamento = p_id_orcamento;
    -- A budget the caller may not see is one that does not exist.
    IF NOT FOUND OR NOT karvo_ger.acesso_orcamento(v_orcamento.id_parametro_orcamento,
                                                    v_orcamento.codigo_objeto_custo) THEN
        RAISE EXCEPTION 'Orçamento % não encontrado.', coalesce(p_id_orcamento::text, '(nulo)');
    END IF;
    IF NOT karvo.pode_alterar() THEN
        RAISE EXCEPTION 'Sem permissão para alterar a distribuição do orçamento %.', p_id_orcamento
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF coalesce(btrim(p_arquivo), '') = '' THEN
        RAISE EXCEPTION 'Informe o nome do arquivo importado.';
    END IF;
    INSERT INTO karvo_ger.item_orcamento_importacao (data_hora, usuario, id_orcamento, arquivo, transacao)
    VALUES (karvo.data_hora_servidor(), karvo.usuario_sessao(), p_id_orcamento, left(p_arquivo, 255),
            pg_current_xact_id())
    RETURNING id_importacao INTO v_id;
    RETURN v_id;
EXCEPTION WHEN unique_violation THEN
    RAISE EXCEPTION 'Uma importação por transação: a anterior ainda não terminou.';
END
$$;

CREATE FUNCTION pkg_orcamento.importa_itens(p_id_orcamento numeric, p_arquivo text, p_itens text)
RETURNS void
LANGUAGE plpgsql SECURITY INVOKER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_linha    bigint[];
    v_detalhe  numeric[];
    v_empenho  numeric[];
    v_valor    numeric[];
    v_falha    record;
BEGIN
    PERFORM pkg_orcamento.registra_importacao(p_id_orcamento, p_arquivo);

    BEGIN
        SELECT array_agg(split_part(t.texto, E'\t', 1)::bigint ORDER BY t.ordem),
               array_agg(split_part(t.texto, E'\t', 2)::numeric ORDER BY t.ordem),
               array_agg(split_part(t.texto, E'\t', 3)::numeric ORDER BY t.ordem),
               array_agg(split_part(t.texto, E'\t', 4)::numeric ORDER BY t.ordem)
          INTO v_linha, v_detalhe, v_empenho, v_valor
          FROM regexp_split_to_table(coalesce(p_itens, ''), E'\n') WITH ORDINALITY AS t(texto, ordem)
         WHERE t.texto <> '';
    EXCEPTION WHEN invalid_text_representation OR numeric_value_out_of_range THEN
        RAISE EXCEPTION 'Importação recusada: linhas fora do formato esperado.';
    END;
    IF v_linha IS NULL THEN
        RAISE EXCEPTION 'O arquivo % não tem linhas para importar.', p_arquivo;
    END IF;

    -- The first row that does not hold, in the file's order.
    WITH dados AS (
        SELECT d.linha, d.detalhe, d.empenho, d.valor,
               count(*) OVER (PARTITION BY d.detalhe, d.empenho ORDER BY d.linha) AS vez
          FROM unnest(v_linha, v_detalhe, v_empenho, v_valor) AS d(linha, detalhe, empenho, valor)
    ), mantidos AS (
        -- What each line keeps: its items the file does not name.
        SELECT i.id_orcamento_detalhe AS detalhe, sum(i.valor_empenho) AS valor
          FROM karvo_ger.item_orcamento i
         WHERE i.id_orcamento = p_id_orcamento
           AND i.id_orcamento_detalhe IN (SELECT d.detalhe FROM dados d)
           AND NOT EXISTS (SELECT 1 FROM dados x
                            WHERE x.detalhe = i.id_orcamento_detalhe AND x.empenho = i.codigo_empenho)
         GROUP BY i.id_orcamento_detalhe
    ), julgados AS (
        SELECT dados.*, od.id_orcamento_detalhe IS NOT NULL AS tem_linha, od.tipo AS tipo_linha,
               e.codigo_empenho IS NOT NULL AS tem_empenho, g.tipo AS tipo_empenho,
               coalesce(e.ativo = 1 AND e.tipo_empenho_orcamento = 1, false) AS empenho_usavel,
               od.valor_objeto_custo - coalesce(m.valor, 0)
                 - sum(dados.valor) OVER (PARTITION BY dados.detalhe ORDER BY dados.linha) AS saldo
          FROM dados
          LEFT JOIN mantidos m ON m.detalhe = dados.detalhe
          LEFT JOIN karvo_ger.orcamento_detalhe od
            ON od.id_orcamento_detalhe = dados.detalhe AND od.id_orcamento = p_id_orcamento
          LEFT JOIN karvo_ger.empenho e ON e.codigo_empenho = dados.empenho
          LEFT JOIN karvo_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho
    )
    SELECT * INTO v_falha
      FROM julgados
     WHERE NOT tem_linha OR NOT tem_empenho OR NOT empenho_usavel OR tipo_empenho IS DISTINCT FROM tipo_linha
        OR vez > 1 OR valor = 'NaN' OR valor <> round(valor, 2) OR abs(valor) >= 1e13 OR saldo < 0
     ORDER BY linha
     LIMIT 1;
    IF FOUND THEN
        IF NOT v_falha.tem_linha THEN
            RAISE EXCEPTION 'Linha %: linha de orçamento % não encontrada no orçamento %.',
                v_falha.linha, v_falha.detalhe, p_id_orcamento;
        ELSIF NOT v_falha.tem_empenho OR NOT v_falha.empenho_usavel THEN
            RAISE EXCEPTION 'Linha %: empenho % não encontrado.', v_falha.linha, v_falha.empenho;
        ELSIF v_falha.tipo_empenho IS DISTINCT FROM v_falha.tipo_linha THEN
            RAISE EXCEPTION 'Linha %: o empenho % não é do tipo da linha.', v_falha.linha, v_falha.empenho;
        ELSIF v_falha.vez > 1 THEN
            RAISE EXCEPTION 'Linha %: o empenho % aparece mais de uma vez na linha.', v_falha.linha, v_falha.empenho;
        ELSIF v_falha.valor = 'NaN' OR v_falha.valor <> round(v_falha.valor, 2) OR abs(v_falha.valor) >= 1e13 THEN
            RAISE EXCEPTION 'Linha %: valor % inválido.', v_falha.linha, v_falha.valor;
        ELSE
            RAISE EXCEPTION 'Linha %: valor maior que o saldo disponível da linha.', v_falha.linha;
        END IF;
    END IF;

    -- As the caller: the row policies decide what may be written.
    UPDATE karvo_ger.item_orcamento i
       SET valor_empenho = d.valor
      FROM unnest(v_detalhe, v_empenho, v_valor) AS d(detalhe, empenho, valor)
     WHERE i.id_orcamento = p_id_orcamento
       AND i.id_orcamento_detalhe = d.detalhe
       AND i.codigo_empenho = d.empenho
       AND i.valor_empenho IS DISTINCT FROM d.valor;

    INSERT INTO karvo_ger.item_orcamento (id_item_orcamento, id_orcamento, id_orcamento_detalhe, codigo_empenho,
                                          valor_empenho)
    SELECT nextval('karvo_ger.sq_item_orcamento'), p_id_orcamento, d.detalhe, d.empenho, d.valor
      FROM unnest(v_linha, v_detalhe, v_empenho, v_valor) AS d(linha, detalhe, empenho, valor)
     WHERE NOT EXISTS (SELECT 1 FROM karvo_ger.item_orcamento i
                        WHERE i.id_orcamento = p_id_orcamento
                          AND i.id_orcamento_detalhe = d.detalhe
                          AND i.codigo_empenho = d.empenho)
     ORDER BY d.linha;
END
$$;

REVOKE ALL ON FUNCTION pkg_orcamento.registra_importacao(numeric, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION pkg_orcamento.importa_itens(numeric, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_orcamento.registra_importacao(numeric, text) TO karvo_user;
GRANT EXECUTE ON FUNCTION pkg_orcamento.importa_itens(numeric, text, text) TO karvo_user;
