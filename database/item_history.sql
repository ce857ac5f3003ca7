-- The history of the distribution items, included by install.sql and the upgrade inside their
-- transaction (it runs again over what it made).
--
-- Every insert, change and delete of KARVO_GER.ITEM_ORCAMENTO is recorded by the database itself:
-- a trigger that no client can skip writes when, who (the login and the role it acted as), the
-- line, the commitment and the amount before and after. The module's role reads the history of the
-- budgets it may see and can neither write, change nor delete it.

CREATE SEQUENCE IF NOT EXISTS karvo_ger.sq_item_orcamento_historico;

CREATE TABLE IF NOT EXISTS karvo_ger.item_orcamento_historico (
    id_historico          numeric(14)  NOT NULL DEFAULT nextval('karvo_ger.sq_item_orcamento_historico'),
    -- The database's own clock, as the suite shows dates (server_clock.sql).
    data_hora             timestamp(0) NOT NULL,
    usuario               varchar(63)  NOT NULL,
    papel                 varchar(63)  NOT NULL,
    -- I insert, A change, E delete.
    operacao              varchar(1)   NOT NULL,
    id_item_orcamento     numeric(12)  NOT NULL,
    id_orcamento          numeric(10)  NOT NULL,
    id_orcamento_detalhe  numeric(12)  NOT NULL,
    codigo_empenho        numeric(10)  NOT NULL,
    valor_anterior        numeric(15,2),
    valor_novo            numeric(15,2),
    -- The import that wrote the row (karvo_ger.item_orcamento_importacao), null when typed.
    id_importacao         numeric(12),
    CONSTRAINT pk_item_orcamento_historico PRIMARY KEY (id_historico),
    CONSTRAINT ck_item_orcamento_historico_operacao CHECK (operacao IN ('I', 'A', 'E'))
);
-- The distribution detail reads one line's history, newest first.
CREATE INDEX IF NOT EXISTS ix_item_orcamento_historico_linha
    ON karvo_ger.item_orcamento_historico (id_orcamento_detalhe, data_hora DESC, id_historico DESC);

-- One import of a spreadsheet into a budget's distribution: when, who, the file's name. Its
-- items are written in the transaction that recorded it, which is how the history finds it.
CREATE SEQUENCE IF NOT EXISTS karvo_ger.sq_item_orcamento_importacao;
CREATE TABLE IF NOT EXISTS karvo_ger.item_orcamento_importacao (
    id_importacao  numeric(12)   NOT NULL DEFAULT nextval('karvo_ger.sq_item_orcamento_importacao'),
    data_hora      timestamp(0)  NOT NULL,
    usuario        varchar(63)   NOT NULL,
    id_orcamento   numeric(10)   NOT NULL,
    arquivo        varchar(255)  NOT NULL,
    transacao      xid8          NOT NULL,
    CONSTRAINT pk_item_orcamento_importacao PRIMARY KEY (id_importacao),
    CONSTRAINT uk_item_orcamento_importacao_transacao UNIQUE (transacao)
);

-- Runs as the owner, so that the history needs no privilege of the module's role. The role the
-- session acts as is its SET ROLE setting (current_user here is the owner).
CREATE OR REPLACE FUNCTION karvo_ger.item_orcamento_historico_grava() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog
AS $$
DECLARE
    v_papel text := current_setting('role', true);
    v_linha karvo_ger.item_orcamento%ROWTYPE;
BEGIN
    IF v_papel IS NULL OR v_papel IN ('', 'none') THEN
        v_papel := session_user::text;
    END IF;
    IF TG_OP = 'DELETE' THEN
        v_linha := OLD;
    ELSE
        v_linha := NEW;
    END IF;
    INSERT INTO karvo_ger.item_orcamento_historico
           (data_hora, usuario, papel, operacao, id_item_orcamento, id_orcamento, id_orcamento_detalhe,
            codigo_empenho, valor_anterior, valor_novo, id_importacao)
    VALUES (date_trunc('second', clock_timestamp() AT TIME ZONE karvo.fuso_horario_servidor())::timestamp(0),
            upper(session_user::text), upper(v_papel),
            CASE TG_OP WHEN 'INSERT' THEN 'I' WHEN 'UPDATE' THEN 'A' ELSE 'E' END,
            v_linha.id_item_orcamento, v_linha.id_orcamento, v_linha.id_orcamento_detalhe, v_linha.codigo_empenho,
            CASE WHEN TG_OP = 'INSERT' THEN NULL ELSE OLD.valor_empenho END,
            CASE WHEN TG_OP = 'DELETE' THEN NULL ELSE NEW.valor_empenho END,
            (SELECT imp.id_importacao FROM karvo_ger.item_orcamento_importacao imp
              WHERE imp.transacao = pg_current_xact_id()));
    RETURN NULL;
END
$$;

-- The window rewrites the whole item on every post: a statement that changes nothing is no change.
CREATE OR REPLACE TRIGGER tg_item_orcamento_historico_ins_del
    AFTER INSERT OR DELETE ON karvo_ger.item_orcamento
    FOR EACH ROW EXECUTE FUNCTION karvo_ger.item_orcamento_historico_grava();
CREATE OR REPLACE TRIGGER tg_item_orcamento_historico_upd
    AFTER UPDATE ON karvo_ger.item_orcamento
    FOR EACH ROW WHEN (OLD.* IS DISTINCT FROM NEW.*)
    EXECUTE FUNCTION karvo_ger.item_orcamento_historico_grava();

-- A user reads the history of the budgets whose access rule holds for them, as the list shows
-- budgets. The owner writes through the trigger and is not bound by the policy. The budgets are
-- read once per statement, as an array that the index on ID_ORCAMENTO looks up: the query's own
-- condition on the line runs after the policy (row_security.sql) and filters those rows.
ALTER TABLE karvo_ger.item_orcamento_historico ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS item_orcamento_historico_leitura ON karvo_ger.item_orcamento_historico;
CREATE POLICY item_orcamento_historico_leitura ON karvo_ger.item_orcamento_historico
    FOR SELECT TO karvo_user_consulta
    USING (id_orcamento = ANY (ARRAY(SELECT karvo_ger.orcamentos_permitidos())));
CREATE INDEX IF NOT EXISTS ix_item_orcamento_historico_orcamento
    ON karvo_ger.item_orcamento_historico (id_orcamento, id_orcamento_detalhe);

-- An import is read as its budget is.
ALTER TABLE karvo_ger.item_orcamento_importacao ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS item_orcamento_importacao_leitura ON karvo_ger.item_orcamento_importacao;
CREATE POLICY item_orcamento_importacao_leitura ON karvo_ger.item_orcamento_importacao
    FOR SELECT TO karvo_user_consulta
    USING (id_orcamento IN (SELECT karvo_ger.orcamentos_permitidos()));

REVOKE ALL ON karvo_ger.item_orcamento_importacao FROM PUBLIC;
GRANT SELECT ON karvo_ger.item_orcamento_importacao TO karvo_user_consulta;
REVOKE ALL ON karvo_ger.item_orcamento_historico FROM PUBLIC;
REVOKE ALL ON FUNCTION karvo_ger.item_orcamento_historico_grava() FROM PUBLIC;
GRANT SELECT ON karvo_ger.item_orcamento_historico TO karvo_user_consulta;
