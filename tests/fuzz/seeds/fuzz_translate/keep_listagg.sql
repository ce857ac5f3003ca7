SELECT conta, MAX(valor) KEEP (DENSE_RANK FIRST ORDER BY data DESC NULLS LAST, id) primeiro,
       COUNT(*) KEEP (DENSE_RANK LAST ORDER BY data) n,
       LISTAGG(DISTINCT historico, '; ' ON OVERFLOW TRUNCATE '...' WITHOUT COUNT) WITHIN GROUP (ORDER BY historico) h
  FROM lancamento GROUP BY conta
