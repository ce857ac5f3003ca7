-- Where the autonomous records of the on-line accounting posting connect. Included by install.sql
-- and the upgrade, inside their transaction.

-- Connection string of the autonomous writes: the database setting karvo.conexao_autonoma
-- (read from the catalogue, never from the session), else this server's own Unix socket.
CREATE OR REPLACE FUNCTION karvo_fis.conexao_autonoma() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_configurada text;
    v_socket      text;
BEGIN
    SELECT substr(c, length('karvo.conexao_autonoma=') + 1)
      INTO v_configurada
      FROM pg_db_role_setting s, unnest(s.setconfig) c
     WHERE s.setdatabase = (SELECT oid FROM pg_database WHERE datname = current_database())
       AND s.setrole = 0
       AND c LIKE 'karvo.conexao_autonoma=%';
    IF coalesce(v_configurada, '') <> '' THEN
        RETURN v_configurada;
    END IF;
    v_socket := trim(split_part(current_setting('unix_socket_directories'), ',', 1));
    RETURN concat_ws(' ',
        CASE WHEN v_socket <> '' THEN 'host=' || karvo_fis.valor_conexao(v_socket) ELSE 'host=localhost' END,
        'port=' || current_setting('port'),
        'dbname=' || karvo_fis.valor_conexao(current_database()),
        'user=karvo_autonomo',
        'application_name=karvo_ctb_online');
END
$$;

-- A value quoted for a libpq connection string. Routines whose texts hold backslashes pin
-- standard_conforming_strings: their bodies are read under the caller's setting otherwise.
CREATE OR REPLACE FUNCTION karvo_fis.valor_conexao(p_valor text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog SET standard_conforming_strings = on
AS $$
    SELECT '''' || replace(replace(p_valor, '\', '\\'), '''', '\''') || ''''
$$;
