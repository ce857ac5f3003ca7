-- The database's own clock: the zone it reads in is the server's configuration, kept in
-- KARVO.CONFIG_KARVO, never a session's or a login's setting (PGOPTIONS and ALTER ROLE ... SET
-- TimeZone reach pg_settings' reset value, so that is no witness of the server's zone). History
-- rows and SYSDATE read it. Included by install.sql and the upgrade, inside their transaction.

-- The zone the server is configured with, as a superuser reads it: this database's own setting,
-- else the configuration file's, else PostgreSQL's built-in default. Refuses a zone the server
-- does not know.
CREATE OR REPLACE FUNCTION karvo.fuso_horario_configurado() RETURNS text
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_fuso text;
BEGIN
    SELECT substr(c, strpos(c, '=') + 1)
      INTO v_fuso
      FROM pg_db_role_setting s, unnest(s.setconfig) c
     WHERE s.setdatabase = (SELECT oid FROM pg_database WHERE datname = current_database())
       AND s.setrole = 0
       AND lower(split_part(c, '=', 1)) = 'timezone';
    IF v_fuso IS NULL THEN
        SELECT setting INTO v_fuso
          FROM pg_file_settings
         WHERE lower(name) = 'timezone' AND applied
         ORDER BY seqno DESC
         LIMIT 1;
    END IF;
    IF v_fuso IS NULL THEN
        SELECT boot_val INTO v_fuso FROM pg_settings WHERE name = 'TimeZone';
    END IF;
    PERFORM now() AT TIME ZONE v_fuso;
    RETURN v_fuso;
END
$$;

CREATE OR REPLACE FUNCTION karvo.fuso_horario_servidor() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$ SELECT fuso_horario::text FROM karvo.config_karvo WHERE id_config = 1 $$;

-- The server's wall clock to the second, for the statement (it moves within a transaction, as
-- Oracle's SYSDATE does).
CREATE OR REPLACE FUNCTION karvo.data_hora_servidor() RETURNS timestamp(0)
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp
AS $$
    SELECT date_trunc('second', statement_timestamp() AT TIME ZONE karvo.fuso_horario_servidor())::timestamp(0)
$$;
