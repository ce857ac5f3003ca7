-- The module's roles, and the role a session takes. Cluster-wide roles are created only when
-- missing. Included by install.sql (after the schemas) and the upgrade, inside their transaction.

-- karvo_user: the module's role; karvo_user_consulta: its read-only part, the whole of it for a
-- login that may change nothing (grants.sql).
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'karvo_user') THEN
        CREATE ROLE karvo_user NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'karvo_user_consulta') THEN
        CREATE ROLE karvo_user_consulta NOLOGIN;
    END IF;
    -- The autonomous writes of the on-line accounting posting (karvo_fis.conexao_autonoma): one
    -- table to insert into, nothing else.
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'karvo_autonomo') THEN
        CREATE ROLE karvo_autonomo LOGIN;
    END IF;
END
$$;
GRANT karvo_user_consulta TO karvo_user;

-- The role a session of the module takes when it asks for P_PAPEL (SET ROLE on PostgreSQL): the
-- role itself for a login granted it, else its read-only part (P_PAPEL_consulta) for a login
-- granted only that; anything else is P_PAPEL, which SET ROLE then refuses.
CREATE OR REPLACE FUNCTION karvo.papel_modulo(p_papel text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_papel    text := lower(p_papel);
    v_consulta text := lower(p_papel) || '_consulta';
BEGIN
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = v_papel) AND pg_has_role(session_user, v_papel, 'MEMBER') THEN
        RETURN v_papel;
    END IF;
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = v_consulta) AND pg_has_role(session_user, v_consulta, 'MEMBER') THEN
        RETURN v_consulta;
    END IF;
    RETURN v_papel;
END
$$;
