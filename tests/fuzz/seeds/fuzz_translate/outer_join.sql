SELECT o.id_orcamento, i.id_item, c.codigo FROM karvo_ger.orcamento o, karvo_ger.item_orcamento i, conta c
WHERE o.tipo = 'D' AND o.id_orcamento = i.id_orcamento(+) AND i.situacao(+) = 'A' -- itens ativos
  AND i.id_item = c.id_item ( + ) AND c.valor(+) BETWEEN :DE AND :ATE AND ROWNUM <= 10
