SELECT p.conta, k FROM (SELECT conta, EXTRACT(MONTH FROM data) mes, valor FROM lancamento WHERE ano = :ANO)
 PIVOT (SUM(valor) AS s, COUNT(*) AS n FOR mes IN (1 AS jan, 2 AS fev, 'x')) p
 , lancamento UNPIVOT INCLUDE NULLS (v FOR k IN (valor AS 'V', conta)) ORDER BY 1
