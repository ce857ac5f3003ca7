SELECT * FROM (SELECT conta, valor FROM lancamento) PIVOT (SUM(valor) FOR conta IN (1 AS a, 2 AS b)) FOR UPDATE WAIT 5
