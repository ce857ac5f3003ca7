-- A budget line with 5,000 items that the budget item window lists, for the report benchmark
-- through the window: 5,000 expense commitments of their own (codes 710001 on) distributed over
-- line 1010105 of demo budget 10101 (Serviços Gerais, otherwise empty).
BEGIN;
INSERT INTO karvo_ger.empenho (codigo_empenho, descricao, ativo, codigo_grupo_empenho, tipo_empenho_orcamento,
                               codigo_conta_contabil)
SELECT 710000 + n, 'Empenho de volume ' || lpad(n::text, 5, '0'), 1, 10, 1, '4.1.11.' || n
  FROM generate_series(1, 5000) AS n;
INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_empenho)
SELECT 10101, 1010105, 710000 + n, CASE WHEN n % 7 = 0 THEN -(n * 1.25) ELSE n * 3.5 END
  FROM generate_series(1, 5000) AS n;
COMMIT;
