-- The bounds of the amounts: what numeric(15,2) holds, and not NaN, which the type takes (NaN
-- sorts above every number, so the upper bound refuses it; infinity the type refuses itself). A
-- constraint is added where missing; stored amounts past the bounds stop the script with their
-- number, but in the history, which keeps them as written. Included by install.sql and the upgrade, inside their transaction.

DO $$
DECLARE
    c record;
    v_fora bigint;
BEGIN
    FOR c IN
        SELECT * FROM (VALUES
            ('orcamento_detalhe', 'ck_orcamento_detalhe_valor', 'valor_objeto_custo > -1e13 AND valor_objeto_custo < 1e13', false),
            ('item_orcamento', 'ck_item_orcamento_valor', 'valor_empenho > -1e13 AND valor_empenho < 1e13', false),
            ('item_orcamento_historico', 'ck_item_orcamento_historico_valores',
             'valor_anterior > -1e13 AND valor_anterior < 1e13 AND valor_novo > -1e13 AND valor_novo < 1e13', true))
            AS t(tabela, restricao, condicao, registro)
    LOOP
        CONTINUE WHEN EXISTS (SELECT FROM pg_constraint
                               WHERE conname = c.restricao
                                 AND conrelid = format('karvo_ger.%I', c.tabela)::regclass);
        EXECUTE format('SELECT count(*) FROM karvo_ger.%I WHERE NOT (%s)', c.tabela, c.condicao) INTO v_fora;
        IF v_fora > 0 AND c.registro THEN
            -- The history keeps what was written; only new rows keep to the bounds.
            EXECUTE format('ALTER TABLE karvo_ger.%I ADD CONSTRAINT %I CHECK (%s) NOT VALID', c.tabela, c.restricao, c.condicao);
            CONTINUE;
        END IF;
        IF v_fora > 0 THEN
            RAISE EXCEPTION 'KARVO_GER.%: % valor(es) NaN ou fora dos limites (%). Corrija-os e execute o script de novo.',
                upper(c.tabela), v_fora, c.condicao;
        END IF;
        EXECUTE format('ALTER TABLE karvo_ger.%I ADD CONSTRAINT %I CHECK (%s)', c.tabela, c.restricao, c.condicao);
    END LOOP;
END
$$;
