-- Karvo suite objects used by the budget item module, for PostgreSQL 15.
--
-- Run by a DBA as a superuser on an empty database:
--     psql -v ON_ERROR_STOP=1 -d DATABASE -f database/install.sql
-- Everything is created in one transaction. Roles belong to the cluster and are created only
-- when missing, so the script also runs on a second database of the same cluster.
--
-- Autonomous records of the on-line accounting posting go through the dblink extension (shipped
-- with the postgresql-15 package). By default they connect to this database through the server's
-- own Unix socket as the login karvo_autonomo, which may only insert the records (the server's
-- operating-system user must be let in as it: the private clusters map it). Where that login
-- needs another route (a password file, a service, TCP), set it per database; sessions cannot
-- change it:
--     ALTER DATABASE DATABASE SET karvo.conexao_autonoma = 'service=karvo_ctb';

\set ON_ERROR_STOP 1
SET client_min_messages = warning;

BEGIN;

-- ---------------------------------------------------------------------------------------------
-- Schemas: the suite's three, one per package, one for extensions that no user reaches. Then the
-- roles (module_roles.sql).

CREATE SCHEMA karvo;
CREATE SCHEMA karvo_ger;
CREATE SCHEMA karvo_fis;
CREATE SCHEMA pkg_karvo;
CREATE SCHEMA pkg_orcamento;
CREATE SCHEMA pkg_erro;
CREATE SCHEMA pkg_inconsistencia_contabil;
CREATE SCHEMA karvo_ext;

\ir module_roles.sql

-- ---------------------------------------------------------------------------------------------
-- Oracle semantics for the suite's SQL. The orafce extension (Debian package
-- postgresql-15-orafce) brings Oracle's functions in its schema "oracle": SUBSTR with a start of
-- 0 or below, INSTR with an occurrence, NVL2, TO_DATE keeping the time, TO_CHAR and TO_NUMBER of
-- one argument, TRUNC and ROUND of dates, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN. What it lacks
-- for plain date and text types lives in karvo_oracle: concatenation that skips nulls and date
-- arithmetic in days. The session set-up (karvo.set_nls_parameters) puts both schemas ahead of
-- pg_catalog, so that the same names resolve to them.

CREATE EXTENSION IF NOT EXISTS orafce;
CREATE SCHEMA karvo_oracle;
\ir oracle_numbers.sql

-- 'a' || NULL is 'a'; only NULL || NULL is NULL, and an empty result is NULL as every empty text.
-- Each operand is named once, so that the planner inlines the function into the statement even
-- when an operand is itself a concatenation (a || b || c): a function called once per row costs
-- several times PostgreSQL's own operator.
CREATE FUNCTION karvo_oracle.concat_text(a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT NULLIF(pg_catalog.textcat(COALESCE(a, ''), COALESCE(b, '')), '') $$;
CREATE FUNCTION karvo_oracle.concat_text_any(a text, b anynonarray) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE
AS $$ SELECT karvo_oracle.concat_text(a, karvo_oracle.value_text(b)) $$;
CREATE FUNCTION karvo_oracle.concat_any_text(a anynonarray, b text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE
AS $$ SELECT karvo_oracle.concat_text(karvo_oracle.value_text(a), b) $$;
CREATE OPERATOR karvo_oracle.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = karvo_oracle.concat_text);
CREATE OPERATOR karvo_oracle.|| (LEFTARG = text, RIGHTARG = anynonarray, FUNCTION = karvo_oracle.concat_text_any);
CREATE OPERATOR karvo_oracle.|| (LEFTARG = anynonarray, RIGHTARG = text, FUNCTION = karvo_oracle.concat_any_text);

-- SUBSTR past the end of its text is NULL, as every empty text.
CREATE FUNCTION karvo_oracle.substr(str text, start integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT NULLIF(oracle.substr(str, start), '') $$;
CREATE FUNCTION karvo_oracle.substr(str text, start integer, len integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT NULLIF(oracle.substr(str, start, len), '') $$;

-- A date plus or minus a number of days (fractions are hours), and the days between two dates.
CREATE FUNCTION karvo_oracle.add_days(d timestamp, n numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT d OPERATOR(pg_catalog.+) (n OPERATOR(pg_catalog.*) interval '1 day') $$;
CREATE FUNCTION karvo_oracle.add_days(n numeric, d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT d OPERATOR(pg_catalog.+) (n OPERATOR(pg_catalog.*) interval '1 day') $$;
CREATE FUNCTION karvo_oracle.subtract_days(d timestamp, n numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT d OPERATOR(pg_catalog.-) (n OPERATOR(pg_catalog.*) interval '1 day') $$;
CREATE FUNCTION karvo_oracle.days_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT karvo_oracle.divide(EXTRACT(epoch FROM a OPERATOR(pg_catalog.-) b), 86400) $$;
CREATE OPERATOR karvo_oracle.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = karvo_oracle.add_days);
CREATE OPERATOR karvo_oracle.+ (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = karvo_oracle.add_days);
CREATE OPERATOR karvo_oracle.- (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = karvo_oracle.subtract_days);
-- Whole days as integers, so that orafce's operators on its own date type do not compete.
CREATE FUNCTION karvo_oracle.add_days(d timestamp, n integer) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT d OPERATOR(pg_catalog.+) (n OPERATOR(pg_catalog.*) interval '1 day') $$;
CREATE FUNCTION karvo_oracle.add_days(n integer, d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT d OPERATOR(pg_catalog.+) (n OPERATOR(pg_catalog.*) interval '1 day') $$;
CREATE FUNCTION karvo_oracle.subtract_days(d timestamp, n integer) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT d OPERATOR(pg_catalog.-) (n OPERATOR(pg_catalog.*) interval '1 day') $$;
CREATE OPERATOR karvo_oracle.+ (LEFTARG = timestamp, RIGHTARG = integer, FUNCTION = karvo_oracle.add_days);
CREATE OPERATOR karvo_oracle.+ (LEFTARG = integer, RIGHTARG = timestamp, FUNCTION = karvo_oracle.add_days);
CREATE OPERATOR karvo_oracle.- (LEFTARG = timestamp, RIGHTARG = integer, FUNCTION = karvo_oracle.subtract_days);
CREATE OPERATOR karvo_oracle.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = karvo_oracle.days_between);
-- orafce's own date type (TO_DATE's result, a DATE literal) subtracts through ours: its version
-- would meet the operator above inside its body.
CREATE FUNCTION karvo_oracle.days_between(a oracle.date, b oracle.date) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT karvo_oracle.days_between(a::pg_catalog.timestamp, b::pg_catalog.timestamp) $$;
CREATE OPERATOR karvo_oracle.- (LEFTARG = oracle.date, RIGHTARG = oracle.date, FUNCTION = karvo_oracle.days_between);

CREATE EXTENSION dblink WITH SCHEMA karvo_ext;

-- ---------------------------------------------------------------------------------------------
-- Companies and suite configuration

CREATE TABLE karvo_fis.empresa (
    codigo_empresa  numeric(4)   NOT NULL,
    razao_social    varchar(60)  NOT NULL,
    nome_fantasia   varchar(40),
    cnpj            varchar(18),
    logotipo        bytea,
    CONSTRAINT pk_empresa PRIMARY KEY (codigo_empresa),
    CONSTRAINT ck_empresa_codigo CHECK (codigo_empresa > 0)
);

-- One row of suite settings, one column per setting.
CREATE TABLE karvo.config_karvo (
    id_config               numeric(1) NOT NULL DEFAULT 1,
    plano_contas_unificado  numeric(1) NOT NULL DEFAULT 0,
    -- The zone of the database's clock (history times, SYSDATE): the server's configuration as
    -- the install found it, kept here so that no session or login setting can move it.
    fuso_horario            varchar(64) NOT NULL,
    CONSTRAINT pk_config_karvo PRIMARY KEY (id_config),
    CONSTRAINT ck_config_karvo_uma_linha CHECK (id_config = 1),
    CONSTRAINT ck_config_karvo_plano CHECK (plano_contas_unificado IN (0, 1))
);
\ir server_clock.sql
INSERT INTO karvo.config_karvo (id_config, plano_contas_unificado, fuso_horario)
VALUES (1, 0, karvo.fuso_horario_configurado());

-- Companies each login may work with (karvo.permissao_empresa).
CREATE TABLE karvo.usuario_empresa (
    usuario         varchar(30) NOT NULL,
    codigo_empresa  numeric(4)  NOT NULL,
    CONSTRAINT pk_usuario_empresa PRIMARY KEY (usuario, codigo_empresa),
    CONSTRAINT fk_usuario_empresa_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES karvo_fis.empresa (codigo_empresa)
);

-- Record permission flags per login (pkg_karvo.get_no_*): 1 forbids, anything else allows.
CREATE TABLE karvo.usuario_permissao (
    usuario    varchar(30) NOT NULL,
    no_insert  numeric(2),
    no_update  numeric(2),
    no_delete  numeric(2),
    CONSTRAINT pk_usuario_permissao PRIMARY KEY (usuario)
);

-- ---------------------------------------------------------------------------------------------
-- Budget data model

CREATE SEQUENCE karvo_ger.sq_item_orcamento;
CREATE SEQUENCE karvo_ger.sq_orcamento;
CREATE SEQUENCE karvo_ger.sq_orcamento_detalhe;

CREATE TABLE karvo_ger.objeto_custo (
    codigo_objeto_custo  numeric(7)   NOT NULL,
    descricao            varchar(60)  NOT NULL,
    ativo                numeric(1)   NOT NULL DEFAULT 1,
    CONSTRAINT pk_objeto_custo PRIMARY KEY (codigo_objeto_custo),
    CONSTRAINT ck_objeto_custo_codigo CHECK (codigo_objeto_custo > 0),
    CONSTRAINT ck_objeto_custo_ativo CHECK (ativo IN (0, 1))
);

CREATE TABLE karvo_ger.parametro_orcamento (
    id_parametro_orcamento  numeric(10)  NOT NULL,
    descricao               varchar(60)  NOT NULL,
    data_inicio             date         NOT NULL,
    data_final              date         NOT NULL,
    codigo_empresa          numeric(4)   NOT NULL,
    encerrado               varchar(1)   NOT NULL DEFAULT 'A',
    CONSTRAINT pk_parametro_orcamento PRIMARY KEY (id_parametro_orcamento),
    CONSTRAINT fk_parametro_orcamento_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES karvo_fis.empresa (codigo_empresa),
    CONSTRAINT ck_parametro_orcamento_encerrado CHECK (encerrado IN ('A', 'E')),
    CONSTRAINT ck_parametro_orcamento_periodo CHECK (data_final >= data_inicio)
);
CREATE INDEX ix_parametro_orcamento_empresa ON karvo_ger.parametro_orcamento (codigo_empresa);

CREATE TABLE karvo_ger.orcamento (
    id_orcamento            numeric(10) NOT NULL DEFAULT nextval('karvo_ger.sq_orcamento'),
    id_parametro_orcamento  numeric(10) NOT NULL,
    codigo_objeto_custo     numeric(7)  NOT NULL,
    ano                     numeric(4)  NOT NULL,
    mes                     numeric(2)  NOT NULL,
    CONSTRAINT pk_orcamento PRIMARY KEY (id_orcamento),
    CONSTRAINT fk_orcamento_parametro FOREIGN KEY (id_parametro_orcamento)
        REFERENCES karvo_ger.parametro_orcamento (id_parametro_orcamento),
    CONSTRAINT fk_orcamento_objeto_custo FOREIGN KEY (codigo_objeto_custo)
        REFERENCES karvo_ger.objeto_custo (codigo_objeto_custo),
    CONSTRAINT ck_orcamento_ano CHECK (ano BETWEEN 1900 AND 9999),
    CONSTRAINT ck_orcamento_mes CHECK (mes BETWEEN 1 AND 12),
    -- A cost object has one budget per parameter and month.
    CONSTRAINT uk_orcamento_periodo UNIQUE (id_parametro_orcamento, ano, mes, codigo_objeto_custo)
);
-- The copy's period check counts the budgets of a year and month.
CREATE INDEX ix_orcamento_ano_mes ON karvo_ger.orcamento (ano, mes);
CREATE INDEX ix_orcamento_objeto_custo ON karvo_ger.orcamento (codigo_objeto_custo);

CREATE TABLE karvo_ger.orcamento_detalhe (
    id_orcamento_detalhe  numeric(12) NOT NULL DEFAULT nextval('karvo_ger.sq_orcamento_detalhe'),
    id_orcamento          numeric(10) NOT NULL,
    codigo_objeto_custo   numeric(7)  NOT NULL,
    -- Amounts are currency: stored to the cent, whatever a client sends.
    valor_objeto_custo    numeric(15,2) NOT NULL DEFAULT 0,
    tipo                  varchar(1)  NOT NULL DEFAULT 'D',
    CONSTRAINT pk_orcamento_detalhe PRIMARY KEY (id_orcamento_detalhe),
    -- Target of the items' (line, budget) key: an item's budget is its line's budget.
    CONSTRAINT uk_orcamento_detalhe_orcamento UNIQUE (id_orcamento_detalhe, id_orcamento),
    CONSTRAINT fk_orcamento_detalhe_orcamento FOREIGN KEY (id_orcamento)
        REFERENCES karvo_ger.orcamento (id_orcamento),
    CONSTRAINT fk_orcamento_detalhe_objeto_custo FOREIGN KEY (codigo_objeto_custo)
        REFERENCES karvo_ger.objeto_custo (codigo_objeto_custo),
    CONSTRAINT ck_orcamento_detalhe_tipo CHECK (tipo IN ('D', 'R', 'I'))
);
CREATE INDEX ix_orcamento_detalhe_orcamento ON karvo_ger.orcamento_detalhe (id_orcamento);
CREATE INDEX ix_orcamento_detalhe_objeto_custo ON karvo_ger.orcamento_detalhe (codigo_objeto_custo);

CREATE TABLE karvo_ger.grupo_empenho (
    codigo_grupo_empenho  numeric(6)   NOT NULL,
    descricao             varchar(60)  NOT NULL,
    tipo                  varchar(1)   NOT NULL,
    CONSTRAINT pk_grupo_empenho PRIMARY KEY (codigo_grupo_empenho),
    CONSTRAINT ck_grupo_empenho_tipo CHECK (tipo IN ('D', 'R', 'I'))
);

CREATE TABLE karvo_ger.empenho (
    codigo_empenho          numeric(10)  NOT NULL,
    descricao               varchar(40)  NOT NULL,
    ativo                   numeric(1)   NOT NULL DEFAULT 1,
    codigo_grupo_empenho    numeric(6)   NOT NULL,
    tipo_empenho_orcamento  numeric(2)   NOT NULL DEFAULT 1,
    -- Account of the on-line accounting posting; a commitment without one cannot be posted.
    codigo_conta_contabil   varchar(20),
    CONSTRAINT pk_empenho PRIMARY KEY (codigo_empenho),
    CONSTRAINT fk_empenho_grupo FOREIGN KEY (codigo_grupo_empenho)
        REFERENCES karvo_ger.grupo_empenho (codigo_grupo_empenho),
    CONSTRAINT ck_empenho_ativo CHECK (ativo IN (0, 1))
);
CREATE INDEX ix_empenho_grupo ON karvo_ger.empenho (codigo_grupo_empenho);

CREATE TABLE karvo_ger.item_orcamento (
    id_item_orcamento     numeric(12) NOT NULL DEFAULT nextval('karvo_ger.sq_item_orcamento'),
    id_orcamento          numeric(10) NOT NULL,
    id_orcamento_detalhe  numeric(12) NOT NULL,
    codigo_empenho        numeric(10) NOT NULL,
    valor_empenho         numeric(15,2) NOT NULL DEFAULT 0,
    CONSTRAINT pk_item_orcamento PRIMARY KEY (id_item_orcamento),
    CONSTRAINT fk_item_orcamento_detalhe FOREIGN KEY (id_orcamento_detalhe, id_orcamento)
        REFERENCES karvo_ger.orcamento_detalhe (id_orcamento_detalhe, id_orcamento),
    CONSTRAINT fk_item_orcamento_empenho FOREIGN KEY (codigo_empenho)
        REFERENCES karvo_ger.empenho (codigo_empenho),
    -- A line holds at most one item per commitment.
    CONSTRAINT uk_item_orcamento_empenho UNIQUE (id_orcamento_detalhe, codigo_empenho)
);
-- Items by budget and line: the sums of the list, the detail and the commitment search's NOT
-- EXISTS read this index alone.
CREATE INDEX ix_item_orcamento_orcamento_detalhe
    ON karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho)
    INCLUDE (valor_empenho);
CREATE INDEX ix_item_orcamento_empenho ON karvo_ger.item_orcamento (codigo_empenho);

CREATE TABLE karvo_ger.orcamento_permissao (
    id_parametro_orcamento  numeric(10) NOT NULL,
    usuario                 varchar(30) NOT NULL,
    objeto_custo_permitido  numeric(7)  NOT NULL,
    -- Permissions by parameter, user and cost object: the key is the lookup of every rule.
    CONSTRAINT pk_orcamento_permissao
        PRIMARY KEY (id_parametro_orcamento, usuario, objeto_custo_permitido),
    CONSTRAINT fk_orcamento_permissao_parametro FOREIGN KEY (id_parametro_orcamento)
        REFERENCES karvo_ger.parametro_orcamento (id_parametro_orcamento),
    CONSTRAINT fk_orcamento_permissao_objeto_custo FOREIGN KEY (objeto_custo_permitido)
        REFERENCES karvo_ger.objeto_custo (codigo_objeto_custo)
);

-- ---------------------------------------------------------------------------------------------
-- Session identity. A backend pid is reused once its session ends, so the key also holds the
-- backend's start time. The functions run as their owner because after SET ROLE karvo_user the
-- session may no longer read its own entry of the activity view.

CREATE FUNCTION karvo.chave_sessao() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce(nullif(current_setting('karvo.sessao', true), ''),
                    (SELECT a.pid::text || '@' || to_char(a.backend_start AT TIME ZONE 'UTC', 'YYYYMMDDHH24MISSUS')
                       FROM pg_stat_get_activity(pg_backend_pid()) a))
$$;

-- A client that keeps its session's state itself (the module's data layer: behind a pooler in
-- transaction mode each transaction may run on another server session) names itself in every
-- transaction with karvo.sessao, an id of its own ("c:" and a random UUID); its private rows are
-- keyed by that id, and the suite's set-up routines make their settings last for the
-- transaction only, so that nothing of it stays behind for the server session's next client.
-- Any other session is keyed by its backend, and its settings last for the session.
CREATE FUNCTION karvo.estado_por_transacao() RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog
AS $$
    SELECT coalesce(current_setting('karvo.sessao', true), '') <> ''
$$;

CREATE FUNCTION karvo.chaves_sessoes_vivas() RETURNS SETOF text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    -- A fresh read: the activity of a transaction is otherwise cached from its first look.
    PERFORM pg_stat_clear_snapshot();
    RETURN QUERY
        SELECT a.pid::text || '@' || to_char(a.backend_start AT TIME ZONE 'UTC', 'YYYYMMDDHH24MISSUS')
          FROM pg_stat_get_activity(NULL) a
         WHERE a.backend_start IS NOT NULL;
END
$$;

-- karvo.karvo_session: name/value rows private to the session that wrote them.
CREATE TABLE karvo.karvo_session_dados (
    chave_sessao  text           NOT NULL DEFAULT karvo.chave_sessao(),
    criado_em     timestamptz    NOT NULL DEFAULT clock_timestamp(),
    name          varchar(100)   NOT NULL,
    c_value       varchar(4000),
    n_value       numeric
);
CREATE INDEX ix_karvo_session_dados_chave ON karvo.karvo_session_dados (chave_sessao, name);

CREATE VIEW karvo.karvo_session WITH (security_barrier) AS
    SELECT name, c_value, n_value
      FROM karvo.karvo_session_dados
     WHERE chave_sessao = karvo.chave_sessao()
  WITH CASCADED CHECK OPTION;

-- ---------------------------------------------------------------------------------------------
-- Accounting inconsistencies

-- What the error list shows, per session (the client empties it with a plain DELETE).
CREATE TABLE karvo_fis.inconsistencia_contabilizacao_dados (
    chave_sessao    text           NOT NULL DEFAULT karvo.chave_sessao(),
    criado_em       timestamptz    NOT NULL DEFAULT clock_timestamp(),
    codigo_empresa  numeric(4),
    data            date,
    chave           numeric,
    especie         varchar(30),
    documento       varchar(60),
    descricao_erro  varchar(4000)
);
CREATE INDEX ix_inconsistencia_contabilizacao_dados_chave
    ON karvo_fis.inconsistencia_contabilizacao_dados (chave_sessao);

CREATE VIEW karvo_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM karvo_fis.inconsistencia_contabilizacao_dados
     WHERE chave_sessao = karvo.chave_sessao()
  WITH CASCADED CHECK OPTION;

-- Inconsistencies of a failed posting, written outside the failing transaction so that they
-- survive its rollback; grava_inconsistencia moves them to the list.
CREATE TABLE karvo_fis.inconsistencia_pendente (
    chave_sessao    text           NOT NULL,
    registrado_em   timestamptz    NOT NULL DEFAULT clock_timestamp(),
    codigo_empresa  numeric(4),
    data            date,
    chave           numeric,
    especie         varchar(30),
    documento       varchar(60),
    descricao_erro  varchar(4000)
);
CREATE INDEX ix_inconsistencia_pendente_chave ON karvo_fis.inconsistencia_pendente (chave_sessao);

-- Rows of sessions that have ended are nobody's: removed when new session rows arrive. A client
-- keyed by its own id (see karvo.estado_por_transacao) is not seen ending: its rows go once they
-- are a day old (the parameter rows live seconds, a posting's inconsistencies while one error
-- is shown).
CREATE FUNCTION karvo.limpa_sessoes_encerradas() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    -- The live sessions are read inside each DELETE, after its snapshot: a session whose rows
    -- the DELETE sees had started by then and is listed.
    DELETE FROM karvo.karvo_session_dados
     WHERE CASE WHEN chave_sessao LIKE 'c:%' THEN criado_em < clock_timestamp() - interval '1 day'
                ELSE NOT chave_sessao = ANY (ARRAY(SELECT karvo.chaves_sessoes_vivas())) END;
    DELETE FROM karvo_fis.inconsistencia_contabilizacao_dados
     WHERE CASE WHEN chave_sessao LIKE 'c:%' THEN criado_em < clock_timestamp() - interval '1 day'
                ELSE NOT chave_sessao = ANY (ARRAY(SELECT karvo.chaves_sessoes_vivas())) END;
    DELETE FROM karvo_fis.inconsistencia_pendente
     WHERE CASE WHEN chave_sessao LIKE 'c:%' THEN registrado_em < clock_timestamp() - interval '1 day'
                ELSE NOT chave_sessao = ANY (ARRAY(SELECT karvo.chaves_sessoes_vivas())) END;
END
$$;

CREATE FUNCTION karvo.karvo_session_dados_limpeza() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    PERFORM karvo.limpa_sessoes_encerradas();
    RETURN NULL;
END
$$;

CREATE TRIGGER tg_karvo_session_dados_limpeza
    AFTER INSERT ON karvo.karvo_session_dados
    FOR EACH STATEMENT EXECUTE FUNCTION karvo.karvo_session_dados_limpeza();

\ir autonomous_connection.sql

-- The on-line accounting posting of distribution items: an item whose commitment has no
-- accounting account cannot be posted. The inconsistencies are recorded on a connection of their
-- own (committed at once) and the statement fails with the CTB_ONLINE marker, which sends the
-- client to the inconsistency list.
CREATE FUNCTION karvo_fis.ctb_online_item_orcamento() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_quantidade  integer;
    v_valores     text;
    v_primeiro    text;
BEGIN
    SELECT count(*),
           string_agg(format('(%L, %L, %L, %L, %L, %L, %L)',
                             karvo.chave_sessao(),
                             p.codigo_empresa,
                             karvo.data_hora_servidor()::date,
                             n.id_item_orcamento,
                             'ITEM ORÇAMENTO',
                             format('Orç. %s / Linha %s', n.id_orcamento, n.id_orcamento_detalhe),
                             format('Empenho %s - %s sem conta contábil: o valor %s do orçamento %s '
                                    '(objeto de custo %s) não pode ser contabilizado.',
                                    n.codigo_empenho, e.descricao,
                                    translate(to_char(n.valor_empenho, 'FM999,999,999,990.00'), ',.', '.,'),
                                    n.id_orcamento, lpad(o.codigo_objeto_custo::text, 7, '0'))),
                      ', ' ORDER BY n.id_item_orcamento),
           min(format('empenho %s - %s sem conta contábil', n.codigo_empenho, e.descricao))
      INTO v_quantidade, v_valores, v_primeiro
      FROM novos n
      JOIN karvo_ger.empenho e ON e.codigo_empenho = n.codigo_empenho
      LEFT JOIN karvo_ger.orcamento o ON o.id_orcamento = n.id_orcamento
      LEFT JOIN karvo_ger.parametro_orcamento p ON p.id_parametro_orcamento = o.id_parametro_orcamento
     WHERE e.codigo_conta_contabil IS NULL;

    IF v_quantidade = 0 THEN
        RETURN NULL;
    END IF;

    BEGIN
        PERFORM karvo_ext.dblink_exec(karvo_fis.conexao_autonoma(),
            'INSERT INTO karvo_fis.inconsistencia_pendente '
            || '(chave_sessao, codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES '
            || v_valores);
    EXCEPTION WHEN OTHERS THEN
        -- Without its records the inconsistency list would be empty and show nothing: report the
        -- failure as an ordinary error instead, with the posting's own cause.
        RAISE EXCEPTION 'Contabilização on-line recusada (%), e as inconsistências não puderam ser registradas: %',
            v_primeiro, SQLERRM;
    END;

    RAISE EXCEPTION 'CTB_ONLINE: contabilização on-line recusada, % inconsistência(s) registrada(s) (%).',
        v_quantidade, v_primeiro;
END
$$;

-- Transition tables allow one event per trigger: one trigger for inserts, one for updates.
CREATE TRIGGER tg_item_orcamento_ctb_online_ins
    AFTER INSERT ON karvo_ger.item_orcamento
    REFERENCING NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION karvo_fis.ctb_online_item_orcamento();
CREATE TRIGGER tg_item_orcamento_ctb_online_upd
    AFTER UPDATE ON karvo_ger.item_orcamento
    REFERENCING NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION karvo_fis.ctb_online_item_orcamento();

-- ---------------------------------------------------------------------------------------------
-- Stand-alone routines

CREATE FUNCTION karvo.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE WHEN EXISTS (SELECT 1
                               FROM karvo.usuario_empresa u
                              WHERE u.usuario = upper(session_user::text)
                                AND u.codigo_empresa = p_codigo_empresa)
                THEN 1 ELSE 0 END::numeric
$$;

-- The session's national-language set-up. DateStyle stays as the client set it: the Qt driver
-- reads dates in ISO. The suite's own routines read these settings.
-- Every name in it is qualified: a function with its own search_path could not change the
-- session's. For the transaction only when the client keeps its state (karvo.estado_por_transacao).
CREATE FUNCTION karvo.set_nls_parameters() RETURNS void
LANGUAGE sql
AS $$
    SELECT pg_catalog.set_config('search_path', '"$user", public, karvo_oracle, oracle, pg_catalog', l.local),
           pg_catalog.set_config('orafce.nls_date_format', 'DD/MM/YYYY', l.local),
           pg_catalog.set_config('karvo.nls_language', 'BRAZILIAN PORTUGUESE', l.local),
           pg_catalog.set_config('karvo.nls_territory', 'BRAZIL', l.local),
           pg_catalog.set_config('karvo.nls_date_format', 'DD/MM/YYYY', l.local),
           pg_catalog.set_config('karvo.nls_numeric_characters', ',.', l.local)
      FROM (SELECT karvo.estado_por_transacao() AS local) l;
$$;

-- ---------------------------------------------------------------------------------------------
-- Package KARVO.PKG_KARVO: the session's company and the record permission flags.

CREATE FUNCTION pkg_karvo.set_empresa(p_codigo_empresa numeric) RETURNS void
LANGUAGE sql SET search_path = pg_catalog
AS $$
    SELECT set_config('karvo.empresa', coalesce(p_codigo_empresa::text, ''), karvo.estado_por_transacao());
$$;

CREATE FUNCTION pkg_karvo.get_empresa() RETURNS numeric
LANGUAGE sql STABLE SET search_path = pg_catalog
AS $$
    SELECT nullif(current_setting('karvo.empresa', true), '')::numeric
$$;

CREATE FUNCTION pkg_karvo.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    SELECT no_insert FROM karvo.usuario_permissao WHERE usuario = upper(session_user::text)
$$;

CREATE FUNCTION pkg_karvo.get_no_update() RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    SELECT no_update FROM karvo.usuario_permissao WHERE usuario = upper(session_user::text)
$$;

CREATE FUNCTION pkg_karvo.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    SELECT no_delete FROM karvo.usuario_permissao WHERE usuario = upper(session_user::text)
$$;

-- ---------------------------------------------------------------------------------------------
-- Package KARVO_GER.PKG_ORCAMENTO

\ir copy_budget.sql

-- ---------------------------------------------------------------------------------------------
-- Package KARVO.PKG_ERRO

-- The message a user reads for a raw server error. Recognises PostgreSQL's texts, its SQLSTATE
-- codes as the Qt driver and psql report them ("... (23505)", "23505:", "SQLSTATE 23505") and
-- Oracle's ORA- codes. The suite's own raised messages come back without the server's wrapping;
-- anything else comes back as it came.
CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog SET standard_conforming_strings = on
AS $$
DECLARE
    m text := coalesce(p_mensagem, '');
    v_propria text[];
BEGIN
    IF m ~* ('server closed the connection|terminating connection|no connection to the server'
             || '|connection to server .*(lost|failed)|could not (connect to|receive data|send data)'
             || '|connection not open|lost synchronization with server|servidor fechou a conex'
             || '|ORA-0(3113|3114|3135|1012|2396)|ORA-12(170|514|541|543|560|571)')
       OR karvo.mensagem_tem_sqlstate(m, '08000|08003|08006|08001|08004|57P01|57P02|57P03') THEN
        RETURN 'Conexão com o banco de dados perdida. Feche a janela e entre novamente no sistema.';
    END IF;

    IF m ~* 'duplicate key value|unique constraint \(.*\) violated|viola a restrição de unicidade'
       OR m ~ 'ORA-00001' OR karvo.mensagem_tem_sqlstate(m, '23505') THEN
        RETURN 'Registro já cadastrado: já existe um registro com estes dados.';
    END IF;

    IF m ~* 'is still referenced|child record found|ainda é referenciad' OR m ~ 'ORA-02292' THEN
        RETURN 'Exclusão não permitida: há outros registros que dependem deste.';
    END IF;
    IF m ~* 'is not present in table|parent key not found|não está presente na tabela' OR m ~ 'ORA-02291' THEN
        RETURN 'Registro relacionado não cadastrado: informe um código existente.';
    END IF;
    IF m ~* 'violates foreign key constraint|viola a restrição de chave estrangeira'
       OR karvo.mensagem_tem_sqlstate(m, '23503') THEN
        RETURN 'Operação não permitida: ela quebraria a ligação entre registros relacionados.';
    END IF;

    IF m ~* 'violates check constraint|check constraint \(.*\) violated|viola a restrição de verificação'
       OR m ~ 'ORA-02290' OR karvo.mensagem_tem_sqlstate(m, '23514') THEN
        RETURN 'Valor não permitido: um dos dados informados está fora dos valores aceitos.';
    END IF;

    IF m ~* 'violates not-null constraint|cannot (insert|update) NULL|viola a restrição não-nula'
       OR m ~ 'ORA-0140[07]' OR karvo.mensagem_tem_sqlstate(m, '23502') THEN
        RETURN 'Campo obrigatório não informado.';
    END IF;

    IF m ~* 'permission denied|insufficient privileges|permissão negada'
       OR m ~ 'ORA-01031' OR karvo.mensagem_tem_sqlstate(m, '42501') THEN
        RETURN 'Acesso negado: o usuário não tem permissão para esta operação.';
    END IF;

    -- Messages raised by the suite's routines are already written for the user: PostgreSQL's
    -- RAISE (SQLSTATE P0001) and Oracle's RAISE_APPLICATION_ERROR (ORA-20000 to ORA-20999).
    -- The error dialog hands over the client's text, the code in front ("P0001: ERROR:  ...",
    -- "20001: ORA-20001: ..."); the driver's own text has it at the end ("... (P0001)").
    v_propria := regexp_match(m, '^\s*P0001:\s+(?:ERROR|ERRO):\s+([^\n]*?)\s*(?:\n.*)?$', 's');
    IF v_propria IS NULL THEN
        v_propria := regexp_match(m, '^\s*(?:ERROR|ERRO):\s+([^\n]*?)\s*(?:\n.*)?\(P0001\)\s*$', 's');
    END IF;
    IF v_propria IS NULL THEN
        v_propria := regexp_match(m, '^\s*(?:(?:ORA-)?20[0-9]{3}:\s+)?ORA-20[0-9]{3}:\s*([^\n]*?)\s*(?:\n.*)?$', 's');
    END IF;
    IF v_propria IS NOT NULL AND v_propria[1] <> '' THEN
        RETURN v_propria[1];
    END IF;

    RETURN p_mensagem;
END
$$;

-- True when message P_MENSAGEM holds one of the SQLSTATE codes P_CODIGOS (alternatives
-- separated by |) standing alone, as in "(23505)", "23505:" or "SQLSTATE 23505".
CREATE FUNCTION karvo.mensagem_tem_sqlstate(p_mensagem text, p_codigos text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog
AS $$
    SELECT p_mensagem ~ ('(^|[^0-9A-Za-z])(' || p_codigos || ')([^0-9A-Za-z]|$)')
$$;

-- ---------------------------------------------------------------------------------------------
-- Package KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL

-- Fills the session's inconsistency list with what the last failed postings recorded.
CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_chave text := karvo.chave_sessao();
BEGIN
    INSERT INTO karvo_fis.inconsistencia_contabilizacao_dados
           (chave_sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT chave_sessao, codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM karvo_fis.inconsistencia_pendente
     WHERE chave_sessao = v_chave
     ORDER BY registrado_em, chave;
    DELETE FROM karvo_fis.inconsistencia_pendente WHERE chave_sessao = v_chave;
    PERFORM karvo.limpa_sessoes_encerradas();
END
$$;

-- Forgets the session's recorded postings that were not listed.
CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    DELETE FROM karvo_fis.inconsistencia_pendente WHERE chave_sessao = karvo.chave_sessao();
$$;

-- ---------------------------------------------------------------------------------------------
-- Oracle's one-row table.

CREATE OR REPLACE VIEW public.dual AS SELECT 'X'::varchar(1) AS dummy;

-- ---------------------------------------------------------------------------------------------
-- Who sees and changes what: row-level security of the budget tables, then karvo_user's
-- privileges.

\ir row_security.sql
\ir line_figures.sql
\ir grants.sql

\ir item_history.sql
\ir item_import.sql
\ir amount_bounds.sql
\ir oracle_report_functions.sql

COMMIT;

-- Dates typed as text (search values, filters) read day first, as users write them; the output
-- format stays ISO, which the client drivers parse.
DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET DateStyle = %L', current_database(), 'ISO, DMY');
END
$$;

