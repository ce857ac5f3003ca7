-- Privileges of the module's two roles: what the module's statements (and the host's session
-- set-up) need, and nothing else. karvo_user_consulta reads: the logins whose permission flags
-- forbid changes are members of it alone, so they can neither change nor lock a row or a table
-- (locking takes UPDATE, DELETE or TRUNCATE, SELECT ... FOR UPDATE takes UPDATE). karvo_user
-- holds karvo_user_consulta's privileges and the writes of the distribution. No TRUNCATE, no
-- REFERENCES or TRIGGER anywhere, no write to a table the module only reads; tables and routines
-- the module never touches are out of reach of both. Included by install.sql, inside its
-- transaction, after every object exists. A new table gets a block of its own below.

REVOKE ALL ON ALL TABLES IN SCHEMA karvo, karvo_ger, karvo_fis FROM PUBLIC, karvo_user, karvo_user_consulta;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA karvo, karvo_ger, karvo_fis FROM PUBLIC, karvo_user, karvo_user_consulta;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA karvo, karvo_ger, karvo_fis, pkg_karvo, pkg_orcamento,
    pkg_erro, pkg_inconsistencia_contabil FROM PUBLIC, karvo_user, karvo_user_consulta;
REVOKE ALL ON SCHEMA karvo_ext FROM PUBLIC;

GRANT USAGE ON SCHEMA karvo, karvo_ger, karvo_fis, pkg_karvo, pkg_orcamento, pkg_erro,
    pkg_inconsistencia_contabil, karvo_oracle, oracle TO karvo_user_consulta;

-- The module creates no table of its own, temporary ones included.
DO $$
BEGIN
    EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());
END
$$;

-- ---------------------------------------------------------------------------------------------
-- Budget tables (row-level security: row_security.sql)

-- Parameter check and search, the single-value lookup of a parameter's name, the list.
GRANT SELECT ON karvo_ger.parametro_orcamento TO karvo_user_consulta;
-- Budget check and search, the list, the copy's period check.
GRANT SELECT ON karvo_ger.orcamento TO karvo_user_consulta;
-- The list; a line's type is the only budget column the module changes.
GRANT SELECT ON karvo_ger.orcamento_detalhe TO karvo_user_consulta;
GRANT UPDATE (tipo) ON karvo_ger.orcamento_detalhe TO karvo_user;
-- The distribution: items added by the commitment search, amounts typed, items deleted.
GRANT SELECT ON karvo_ger.item_orcamento TO karvo_user_consulta;
GRANT INSERT, UPDATE, DELETE ON karvo_ger.item_orcamento TO karvo_user;
GRANT USAGE ON SEQUENCE karvo_ger.sq_item_orcamento TO karvo_user;
-- Read-only look-ups of the lists and searches.
GRANT SELECT ON karvo_ger.objeto_custo, karvo_ger.empenho, karvo_ger.grupo_empenho TO karvo_user_consulta;
-- The access rules of the statements (each login sees its own rows).
GRANT SELECT ON karvo_ger.orcamento_permissao TO karvo_user_consulta;

-- ---------------------------------------------------------------------------------------------
-- Suite tables

-- Company name and logo of the reports; the suite setting of the chart of accounts.
GRANT SELECT ON karvo_fis.empresa, karvo.config_karvo TO karvo_user_consulta;
-- The host writes the module's parameters; the module reads and deletes them. Private to each
-- session (a view over karvo.karvo_session_dados).
GRANT SELECT, INSERT, DELETE ON karvo.karvo_session TO karvo_user_consulta;
-- The inconsistency list reads and empties the session's own rows.
GRANT SELECT, DELETE ON karvo_fis.inconsistencia_contabilizacao TO karvo_user_consulta;
GRANT SELECT ON public.dual TO karvo_user_consulta;
-- The autonomous records of a failed posting, written on a connection of their own.
GRANT USAGE ON SCHEMA karvo_fis TO karvo_autonomo;
GRANT INSERT ON karvo_fis.inconsistencia_pendente TO karvo_autonomo;

-- ---------------------------------------------------------------------------------------------
-- Routines the module and the host call

-- The private views call it to find the session's own rows.
GRANT EXECUTE ON FUNCTION karvo.chave_sessao() TO karvo_user_consulta;
GRANT EXECUTE ON FUNCTION karvo.estado_por_transacao() TO karvo_user_consulta;
GRANT EXECUTE ON FUNCTION karvo.mensagem_tem_sqlstate(text, text) TO karvo_user_consulta;
-- The role a session takes (SET ROLE on PostgreSQL), and the server's clock (SYSDATE).
GRANT EXECUTE ON FUNCTION karvo.papel_modulo(text), karvo.data_hora_servidor(), karvo.fuso_horario_servidor()
    TO karvo_user_consulta;
GRANT EXECUTE ON FUNCTION
    karvo.permissao_empresa(numeric),
    karvo.set_nls_parameters(),
    pkg_karvo.set_empresa(numeric),
    pkg_karvo.get_empresa(),
    pkg_karvo.get_no_insert(),
    pkg_karvo.get_no_update(),
    pkg_karvo.get_no_delete(),
    pkg_orcamento.copiar_orcamento(numeric, text, text, numeric, numeric),
    pkg_orcamento.copiar_orcamento(numeric, text, text, numeric, numeric, numeric),
    pkg_orcamento.valor_distribuido(numeric),
    pkg_erro.mensagem_erro(text),
    pkg_inconsistencia_contabil.grava_inconsistencia(),
    pkg_inconsistencia_contabil.zera_inconsistencia()
    TO karvo_user_consulta;
-- The row-level security rules, which the policies call on the user's behalf.
GRANT EXECUTE ON FUNCTION
    karvo.usuario_sessao(),
    karvo_ger.acesso_orcamento(numeric, numeric),
    karvo_ger.orcamentos_permitidos(),
    karvo.pode_inserir(),
    karvo.pode_alterar(),
    karvo.pode_excluir()
    TO karvo_user_consulta;
