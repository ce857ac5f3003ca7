-- Row-level security of the budget tables: whatever client a user connects with, the server
-- shows only the budgets, lines and items of the cost objects that ORCAMENTO_PERMISSAO allows
-- the user for the budget's parameter, and writes only where the user's permission flags
-- (KARVO.USUARIO_PERMISSAO) allow. The module's statements keep their own filters; these
-- policies are the guarantee behind them. Included by install.sql and the upgrade, inside their
-- transaction; it runs again over what it made.
--
-- The rules live in the functions below; the policies, the copy procedure and any other routine
-- that runs with its owner's rights call them. The owner of the tables (the installing
-- superuser) is not subject to the policies, so SECURITY DEFINER routines must check for
-- themselves.

-- The suite's name for the session's login: Oracle's USER, the login upper-cased. SET ROLE does
-- not change it.
CREATE OR REPLACE FUNCTION karvo.usuario_sessao() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE
AS $$ SELECT pg_catalog.upper(pg_catalog.session_user()::text) $$;

-- Budget access rule: a permission row for the parameter, the session's login and the budget's
-- own cost object. For one budget at a time (the copy, the import); orcamentos_permitidos below
-- gives every budget it allows.
CREATE OR REPLACE FUNCTION karvo_ger.acesso_orcamento(p_id_parametro_orcamento numeric, p_codigo_objeto_custo numeric)
RETURNS boolean
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT EXISTS (SELECT 1
                     FROM karvo_ger.orcamento_permissao p
                    WHERE p.id_parametro_orcamento OPERATOR(pg_catalog.=) p_id_parametro_orcamento
                      AND p.usuario::text OPERATOR(pg_catalog.=) karvo.usuario_sessao()
                      AND p.objeto_custo_permitido OPERATOR(pg_catalog.=) p_codigo_objeto_custo)
$$;

-- The budgets the session's login may see, by the rule above: the budgets of the parameter and
-- cost object of each of the login's permission rows (the key of the permissions makes each
-- budget come once). Runs as its owner, who reads every budget: the policy of
-- KARVO_GER.ORCAMENTO itself calls it. Each table a statement reads under a policy reads it once,
-- so it goes from the login's permission rows through the indexes, and in PL/pgSQL, whose plan
-- the session keeps, rather than testing every budget with a plan made anew on each call.
CREATE OR REPLACE FUNCTION karvo_ger.orcamentos_permitidos() RETURNS SETOF numeric
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
ROWS 100
AS $$
BEGIN
    RETURN QUERY
    SELECT o.id_orcamento
      FROM karvo_ger.orcamento_permissao p
      JOIN karvo_ger.orcamento o
        ON o.id_parametro_orcamento = p.id_parametro_orcamento
       AND o.codigo_objeto_custo = p.objeto_custo_permitido
     WHERE p.usuario::text = karvo.usuario_sessao();
END
$$;

-- The permission flags as the windows read them: 1 forbids, anything else (a missing row
-- included) allows.
CREATE OR REPLACE FUNCTION karvo.pode_inserir() RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp
AS $$ SELECT coalesce(pkg_karvo.get_no_insert(), 0) <> 1 $$;

CREATE OR REPLACE FUNCTION karvo.pode_alterar() RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp
AS $$ SELECT coalesce(pkg_karvo.get_no_update(), 0) <> 1 $$;

CREATE OR REPLACE FUNCTION karvo.pode_excluir() RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp
AS $$ SELECT coalesce(pkg_karvo.get_no_delete(), 0) <> 1 $$;

-- A policy's condition runs before any condition of the query that is not leakproof, so that a
-- query learns nothing of the rows it may not see: not from EXPLAIN's estimates (the planner reads
-- no column statistics for it), nor from EXPLAIN ANALYZE's "Rows Removed by Filter". The numeric
-- comparisons, which compare the keys and amounts of the budget tables, must therefore stay as
-- PostgreSQL ships them; an install before this one marked them leakproof for the whole database,
-- which is undone here (by a superuser, as the marking was). The price: a query's key conditions
-- cannot look a key up in an index of these tables; the policies read the rows of the budgets the
-- login may see through the indexes on ID_ORCAMENTO and the key conditions filter those. So the
-- module's statements read a budget's lines and items in one pass, never a look-up per row. The
-- amounts keep no column statistics, so that the planner's estimates tell nothing of them even to
-- a login that could read them.
DO $$
DECLARE
    f regprocedure;
BEGIN
    FOR f IN
        SELECT p.oid::regprocedure
          FROM pg_catalog.pg_proc p
         WHERE p.pronamespace = 'pg_catalog'::regnamespace
           AND p.proname IN ('numeric_eq', 'numeric_ne', 'numeric_lt', 'numeric_le', 'numeric_gt', 'numeric_ge')
           AND p.proleakproof
    LOOP
        EXECUTE format('ALTER FUNCTION %s NOT LEAKPROOF', f);
    END LOOP;
END
$$;
ALTER TABLE karvo_ger.item_orcamento ALTER COLUMN valor_empenho SET STATISTICS 0;
ALTER TABLE karvo_ger.orcamento_detalhe ALTER COLUMN valor_objeto_custo SET STATISTICS 0;

-- What the rules look up: the login's permission rows, and a parameter's budgets by cost object.
CREATE INDEX IF NOT EXISTS ix_orcamento_permissao_usuario
    ON karvo_ger.orcamento_permissao (usuario, id_parametro_orcamento, objeto_custo_permitido);
CREATE INDEX IF NOT EXISTS ix_orcamento_parametro_objeto_custo
    ON karvo_ger.orcamento (id_parametro_orcamento, codigo_objeto_custo) INCLUDE (id_orcamento);

-- ---------------------------------------------------------------------------------------------
-- Policies. The flags are read once per statement (a subquery), not once per row. The budgets a
-- login may see are read once per statement too, as an array that the budget tables' indexes on
-- ID_ORCAMENTO look up: the query's own conditions, which the policy must not let run first,
-- then only filter the rows the login sees.
--
-- A line's distribution is changed in the distribution window, which opens read-only without
-- the update permission: every write to a line or its items needs it, and an insert or a delete
-- of an item needs the flag of its own kind besides. A refused write of a row the user sees
-- fails with the server's error (42501); rows the user cannot see are not there for them.

-- Each user sees their own permission rows only.
ALTER TABLE karvo_ger.orcamento_permissao ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS orcamento_permissao_propria ON karvo_ger.orcamento_permissao;
CREATE POLICY orcamento_permissao_propria ON karvo_ger.orcamento_permissao
    FOR SELECT USING (usuario::text = karvo.usuario_sessao());

-- Budgets are created by the copy procedure only, which checks the rules itself.
ALTER TABLE karvo_ger.orcamento ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS orcamento_leitura ON karvo_ger.orcamento;
CREATE POLICY orcamento_leitura ON karvo_ger.orcamento
    FOR SELECT USING (id_orcamento = ANY (ARRAY(SELECT karvo_ger.orcamentos_permitidos())));

ALTER TABLE karvo_ger.orcamento_detalhe ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS orcamento_detalhe_leitura ON karvo_ger.orcamento_detalhe;
CREATE POLICY orcamento_detalhe_leitura ON karvo_ger.orcamento_detalhe
    FOR SELECT USING (id_orcamento = ANY (ARRAY(SELECT karvo_ger.orcamentos_permitidos())));
DROP POLICY IF EXISTS orcamento_detalhe_alteracao ON karvo_ger.orcamento_detalhe;
CREATE POLICY orcamento_detalhe_alteracao ON karvo_ger.orcamento_detalhe
    FOR UPDATE USING (id_orcamento = ANY (ARRAY(SELECT karvo_ger.orcamentos_permitidos())))
    WITH CHECK (id_orcamento = ANY (ARRAY(SELECT karvo_ger.orcamentos_permitidos()))
                AND (SELECT karvo.pode_alterar()));

ALTER TABLE karvo_ger.item_orcamento ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS item_orcamento_leitura ON karvo_ger.item_orcamento;
CREATE POLICY item_orcamento_leitura ON karvo_ger.item_orcamento
    FOR SELECT USING (id_orcamento = ANY (ARRAY(SELECT karvo_ger.orcamentos_permitidos())));
DROP POLICY IF EXISTS item_orcamento_inclusao ON karvo_ger.item_orcamento;
CREATE POLICY item_orcamento_inclusao ON karvo_ger.item_orcamento
    FOR INSERT WITH CHECK (id_orcamento = ANY (ARRAY(SELECT karvo_ger.orcamentos_permitidos()))
                           AND (SELECT karvo.pode_inserir()) AND (SELECT karvo.pode_alterar()));
DROP POLICY IF EXISTS item_orcamento_alteracao ON karvo_ger.item_orcamento;
CREATE POLICY item_orcamento_alteracao ON karvo_ger.item_orcamento
    FOR UPDATE USING (id_orcamento = ANY (ARRAY(SELECT karvo_ger.orcamentos_permitidos())))
    WITH CHECK (id_orcamento = ANY (ARRAY(SELECT karvo_ger.orcamentos_permitidos()))
                AND (SELECT karvo.pode_alterar()));
-- A DELETE has no check of its own: without the flags the user's rows are out of its reach.
DROP POLICY IF EXISTS item_orcamento_exclusao ON karvo_ger.item_orcamento;
CREATE POLICY item_orcamento_exclusao ON karvo_ger.item_orcamento
    FOR DELETE USING (id_orcamento = ANY (ARRAY(SELECT karvo_ger.orcamentos_permitidos()))
                      AND (SELECT karvo.pode_excluir()) AND (SELECT karvo.pode_alterar()));
