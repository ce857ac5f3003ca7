-- Brings a database installed before the server kept its own clock, the amounts their bounds and
-- the read-only logins a role of their own up to install.sql. Run once as the owner of the
-- schema, as install.sql is (it runs again over what it did):
--     psql -v ON_ERROR_STOP=1 -d DATABASE -f database/upgrade_trusted_values.sql
-- It installs again the routines, policies and grants of install.sql that changed: the history's
-- and SYSDATE's time read in the zone of the server's configuration (kept in
-- KARVO.CONFIG_KARVO.FUSO_HORARIO), the copy's answers, the policies (the numeric comparisons no
-- longer leakproof), a line's distributed amount by its key for the list's pages
-- (pkg_orcamento.valor_distribuido), karvo_user_consulta (the read-only part of karvo_user) and karvo_autonomo (the
-- login of the autonomous accounting records). Stored amounts that are NaN or past the bounds
-- stop it with their number, and nothing changes; correct them, then run it again. All or
-- nothing.
--
-- Afterwards, for each login that may change nothing: REVOKE karvo_user FROM it and GRANT
-- karvo_user_consulta TO it; for every login of the module, ALTER ROLE ... SET lock_timeout and
-- idle_in_transaction_session_timeout (README, "Who sees and changes what").

\set ON_ERROR_STOP 1
SET client_min_messages = warning;

BEGIN;

\ir module_roles.sql

ALTER TABLE karvo.config_karvo ADD COLUMN IF NOT EXISTS fuso_horario varchar(64);
\ir server_clock.sql
UPDATE karvo.config_karvo SET fuso_horario = karvo.fuso_horario_configurado() WHERE fuso_horario IS NULL;
ALTER TABLE karvo.config_karvo ALTER COLUMN fuso_horario SET NOT NULL;

\ir copy_budget.sql
\ir autonomous_connection.sql
\ir row_security.sql
\ir line_figures.sql
\ir grants.sql
-- The history's link to imports, where the install before had none.
ALTER TABLE karvo_ger.item_orcamento_historico ADD COLUMN IF NOT EXISTS id_importacao numeric(12);
\ir item_history.sql
\ir item_import.sql

\ir amount_bounds.sql

COMMIT;
