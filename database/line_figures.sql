-- The figures of one budget line that the list's pages read for their own lines only. Included by
-- install.sql and the upgrade after row_security.sql, inside their transaction; it runs again over
-- what it made.

-- The amount distributed to a line's commitments: the sum of its items, null for a line without
-- items and for a line the session's login may not see (by orcamentos_permitidos, the rule of the
-- policies), so that the answer tells nothing of lines out of sight. Runs as its owner, whom the
-- policies do not filter, so that the line's and its items' keys are looked up in their indexes;
-- a caller's planner sees one opaque call, with no estimate or filter count of the rows it reads.
CREATE OR REPLACE FUNCTION pkg_orcamento.valor_distribuido(p_id_orcamento_detalhe numeric) RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    SELECT sum(i.valor_empenho)
      FROM karvo_ger.orcamento_detalhe d
      JOIN karvo_ger.item_orcamento i
        ON i.id_orcamento = d.id_orcamento
       AND i.id_orcamento_detalhe = d.id_orcamento_detalhe
     WHERE d.id_orcamento_detalhe = p_id_orcamento_detalhe
       AND EXISTS (SELECT 1 FROM karvo_ger.orcamentos_permitidos() b(id_orcamento) WHERE b.id_orcamento = d.id_orcamento)
$$;
