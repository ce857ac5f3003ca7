-- KARVO_GER.PKG_ORCAMENTO.COPIAR_ORCAMENTO. Included by install.sql and the upgrade, inside their
-- transaction.

-- Copies budget P_ID_ORCAMENTO (its lines and distribution items, amounts included) into a new
-- budget of parameter, year, month and cost object given. All or nothing. Its patterns hold
-- backslashes: standard_conforming_strings pinned, as for valor_conexao.
-- P_PERCENTUAL scales the copied amounts (100 copies them as they are): each one is
-- multiplied and rounded to cents, and the rounding remainder of a line goes to its largest item,
-- so that the copied items sum to the line's distributed total times the factor, rounded.
CREATE OR REPLACE FUNCTION pkg_orcamento.copiar_orcamento(
    p_id_parametro_orcamento  numeric,
    p_ano                     text,
    p_mes                     text,
    p_codigo_objeto_custo     numeric,
    p_id_orcamento            numeric,
    p_percentual              numeric
) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
SET standard_conforming_strings = on
AS $$
DECLARE
    v_ano       integer;
    v_mes       integer;
    v_origem    karvo_ger.orcamento%ROWTYPE;
    v_empresa   numeric;
    v_novo      numeric;
BEGIN
    IF coalesce(p_mes, '') !~ '^\s*[0-9]{1,2}\s*$' OR trim(p_mes)::integer NOT BETWEEN 1 AND 12 THEN
        RAISE EXCEPTION 'Mês destino inválido: "%". Informe um mês de 1 a 12.', coalesce(p_mes, '');
    END IF;
    v_mes := trim(p_mes)::integer;

    IF coalesce(p_ano, '') !~ '^\s*[0-9]{4}\s*$' OR trim(p_ano)::integer < 1900 THEN
        RAISE EXCEPTION 'Ano destino inválido: "%". Informe o ano com quatro dígitos, a partir de 1900.',
            coalesce(p_ano, '');
    END IF;
    v_ano := trim(p_ano)::integer;

    -- NaN passes a comparison with 0 (it sorts above every number), and infinity is no amount.
    IF p_percentual IS NULL OR p_percentual < 0 OR p_percentual >= 'Infinity'::numeric THEN
        RAISE EXCEPTION 'Percentual inválido: "%". Informe um percentual de 0 em diante.',
            coalesce(p_percentual::text, '');
    END IF;

    -- The function reads and writes as its owner, past the row-level security: a budget the
    -- caller may not see is, here too, one that does not exist.
    SELECT * INTO v_origem FROM karvo_ger.orcamento WHERE id_orcamento = p_id_orcamento;
    IF NOT FOUND OR NOT karvo_ger.acesso_orcamento(v_origem.id_parametro_orcamento, v_origem.codigo_objeto_custo) THEN
        RAISE EXCEPTION 'Orçamento de origem % não encontrado.', coalesce(p_id_orcamento::text, '(nulo)');
    END IF;

    SELECT codigo_empresa INTO v_empresa
      FROM karvo_ger.parametro_orcamento
     WHERE id_parametro_orcamento = p_id_parametro_orcamento;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Parâmetro de orçamento % não encontrado.', coalesce(p_id_parametro_orcamento::text, '(nulo)');
    END IF;
    -- A copy stays within its parameter, and so within its company.
    IF v_origem.id_parametro_orcamento <> p_id_parametro_orcamento THEN
        RAISE EXCEPTION 'Orçamento de origem % não pertence ao parâmetro %.', p_id_orcamento, p_id_parametro_orcamento;
    END IF;

    IF NOT EXISTS (SELECT 1 FROM karvo_ger.objeto_custo WHERE codigo_objeto_custo = p_codigo_objeto_custo) THEN
        RAISE EXCEPTION 'Objeto de custo % não encontrado.', coalesce(p_codigo_objeto_custo::text, '(nulo)');
    END IF;

    -- The caller must hold the budget access rule on the target too, and the right to insert.
    IF NOT karvo.pode_inserir() THEN
        RAISE EXCEPTION 'Sem permissão para incluir orçamentos.';
    END IF;
    IF karvo.permissao_empresa(v_empresa) <> 1
       OR NOT karvo_ger.acesso_orcamento(p_id_parametro_orcamento, p_codigo_objeto_custo) THEN
        RAISE EXCEPTION 'Sem permissão para criar orçamento do objeto de custo % no parâmetro %.',
            lpad(p_codigo_objeto_custo::text, 7, '0'), p_id_parametro_orcamento;
    END IF;

    IF EXISTS (SELECT 1 FROM karvo_ger.orcamento
                WHERE id_parametro_orcamento = p_id_parametro_orcamento
                  AND ano = v_ano AND mes = v_mes
                  AND codigo_objeto_custo = p_codigo_objeto_custo) THEN
        RAISE EXCEPTION 'Já existe orçamento do objeto de custo % em %/% no parâmetro %.',
            lpad(p_codigo_objeto_custo::text, 7, '0'), lpad(v_mes::text, 2, '0'), v_ano, p_id_parametro_orcamento;
    END IF;

    v_novo := nextval('karvo_ger.sq_orcamento');
    BEGIN
        INSERT INTO karvo_ger.orcamento (id_orcamento, id_parametro_orcamento, codigo_objeto_custo, ano, mes)
        VALUES (v_novo, p_id_parametro_orcamento, p_codigo_objeto_custo, v_ano, v_mes);
    EXCEPTION WHEN unique_violation THEN
        -- Another session copied into the same place meanwhile.
        RAISE EXCEPTION 'Já existe orçamento do objeto de custo % em %/% no parâmetro %.',
            lpad(p_codigo_objeto_custo::text, 7, '0'), lpad(v_mes::text, 2, '0'), v_ano, p_id_parametro_orcamento;
    END;

    INSERT INTO karvo_ger.orcamento_detalhe
           (id_orcamento_detalhe, id_orcamento, codigo_objeto_custo, valor_objeto_custo, tipo)
    SELECT nextval('karvo_ger.sq_orcamento_detalhe'), v_novo, d.codigo_objeto_custo,
           CASE WHEN p_percentual = 100 THEN d.valor_objeto_custo
                ELSE round(d.valor_objeto_custo * p_percentual / 100, 2) END,
           d.tipo
      FROM karvo_ger.orcamento_detalhe d
     WHERE d.id_orcamento = p_id_orcamento
     ORDER BY d.id_orcamento_detalhe;

    -- New lines were numbered in the order of the source lines: pair them by rank.
    INSERT INTO karvo_ger.item_orcamento
           (id_item_orcamento, id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_empenho)
    SELECT nextval('karvo_ger.sq_item_orcamento'), v_novo, destino.id_orcamento_detalhe, i.codigo_empenho,
           CASE WHEN p_percentual = 100 THEN i.valor_empenho
                ELSE round(i.valor_empenho * p_percentual / 100, 2)
                     + CASE WHEN row_number() OVER (PARTITION BY i.id_orcamento_detalhe
                                                    ORDER BY abs(i.valor_empenho) DESC, i.id_item_orcamento) = 1
                            THEN round(sum(i.valor_empenho) OVER (PARTITION BY i.id_orcamento_detalhe)
                                       * p_percentual / 100, 2)
                                 - sum(round(i.valor_empenho * p_percentual / 100, 2))
                                       OVER (PARTITION BY i.id_orcamento_detalhe)
                            ELSE 0 END
           END
      FROM (SELECT id_orcamento_detalhe, row_number() OVER (ORDER BY id_orcamento_detalhe) AS ordem
              FROM karvo_ger.orcamento_detalhe WHERE id_orcamento = p_id_orcamento) origem
      JOIN (SELECT id_orcamento_detalhe, row_number() OVER (ORDER BY id_orcamento_detalhe) AS ordem
              FROM karvo_ger.orcamento_detalhe WHERE id_orcamento = v_novo) destino
        ON destino.ordem = origem.ordem
      JOIN karvo_ger.item_orcamento i
        ON i.id_orcamento = p_id_orcamento AND i.id_orcamento_detalhe = origem.id_orcamento_detalhe
     ORDER BY i.id_item_orcamento;
END
$$;

-- The copy as the suite has always called it: the amounts as they are.
CREATE OR REPLACE FUNCTION pkg_orcamento.copiar_orcamento(
    p_id_parametro_orcamento  numeric,
    p_ano                     text,
    p_mes                     text,
    p_codigo_objeto_custo     numeric,
    p_id_orcamento            numeric
) RETURNS void
LANGUAGE sql SECURITY INVOKER SET search_path = pg_catalog
AS $$
    SELECT pkg_orcamento.copiar_orcamento(p_id_parametro_orcamento, p_ano, p_mes, p_codigo_objeto_custo,
                                          p_id_orcamento, 100::numeric);
$$;
