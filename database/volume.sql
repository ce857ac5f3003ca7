-- Large volumes for benchmarks. Run after install.sql and demo.sql, as a superuser:
--     psql -v ON_ERROR_STOP=1 -d DATABASE -f database/volume.sql
--
-- Adds, in a few seconds (Y is the current year):
--   parameter 900   "Orçamento Volume Y", company 1, Y-01-01 to Y-12-31, active
--   budget 900001   parameter 900, cost object 9000001, year Y, month 1
--   lines           20,000: ID_ORCAMENTO_DETALHE 90000001 to 90020000, over the 2,000 active cost
--                   objects 9000001 to 9002000; types D (8 in 10), R and I
--   items           20,000, one per line, each on a commitment of the line's type: three lines in
--                   four balanced, the fourth distributed at 90 % (red)
--   commitments     100,000: codes 1000001 to 1100000, all active and budgetable; the last digit
--                   gives the type (0-7 "D", 8 "R", 9 "I")
--   permission      KARVO_DEMO on parameter 900, cost object 9000001
--   budget 900002   parameter 900, cost object 9000001, year Y, month 2, with two lines:
--   line 90020001   "D", 1,000,000.00, with 5,000 items on the first 5,000 expense commitments
--                   (the distribution detail's re-read)
--   line 90020002   "I", no items: its commitment search offers 50,000 investment commitments,
--                   the 10,000 above and 40,000 more of group 34 (codes 900001 to 940000)
--
-- The list of budget 900001 thus returns 20,000 lines for karvo_demo.
--
-- Another number of lines for budget 900001 (the list's growth): psql -v linhas=200000 ...
-- Lines past the 20,000th are numbered from 100020001, clear of budget 900002's.

\set ON_ERROR_STOP 1
\if :{?linhas}
\else
\set linhas 20000
\endif
SET client_min_messages = warning;

BEGIN;

INSERT INTO karvo_ger.objeto_custo (codigo_objeto_custo, descricao, ativo)
SELECT 9000000 + i, 'Centro de Custo Volume ' || lpad(i::text, 4, '0'), 1
  FROM generate_series(1, 2000) AS i;

INSERT INTO karvo_ger.empenho
       (codigo_empenho, descricao, ativo, codigo_grupo_empenho, tipo_empenho_orcamento, codigo_conta_contabil)
SELECT 1000000 + j,
       'Empenho Volume ' || lpad(j::text, 6, '0'),
       1,
       CASE WHEN j % 10 < 8 THEN 10 + j % 5 WHEN j % 10 = 8 THEN 20 ELSE 30 END,
       1,
       '9.9.' || lpad(j::text, 6, '0')
  FROM generate_series(1, 100000) AS j;

INSERT INTO karvo_ger.parametro_orcamento
       (id_parametro_orcamento, descricao, data_inicio, data_final, codigo_empresa, encerrado)
SELECT 900, 'Orçamento Volume ' || y, make_date(y, 1, 1), make_date(y, 12, 31), 1, 'A'
  FROM (SELECT extract(year FROM current_date)::integer AS y) ano;

INSERT INTO karvo_ger.orcamento (id_orcamento, id_parametro_orcamento, codigo_objeto_custo, ano, mes)
SELECT 900001, 900, 9000001, extract(year FROM current_date)::integer, 1;

INSERT INTO karvo_ger.orcamento_detalhe
       (id_orcamento_detalhe, id_orcamento, codigo_objeto_custo, valor_objeto_custo, tipo)
SELECT CASE WHEN i <= 20000 THEN 90000000 + i ELSE 100000000 + i END, 900001, 9000001 + (i - 1) % 2000,
       100 + ((i * 7919) % 100000) / 100.0,
       CASE WHEN i % 10 < 8 THEN 'D' WHEN i % 10 = 8 THEN 'R' ELSE 'I' END
  FROM generate_series(1, :linhas) AS i;

-- Statistics of the lines just written: without them the foreign-key checks of the items below
-- are planned for an empty table and scan the budget's lines for every item.
ANALYZE karvo_ger.orcamento_detalhe, karvo_ger.empenho;

-- Line i takes commitment 1000000 + j, where j ends in the digit of the line's type.
INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_empenho)
SELECT 900001, d.id_orcamento_detalhe,
       1000000 + ((i - 1) * 10) % 99990 + 10 + CASE d.tipo WHEN 'D' THEN i % 8 WHEN 'R' THEN 8 ELSE 9 END,
       CASE WHEN i % 4 = 0 THEN round(d.valor_objeto_custo * 0.9, 2) ELSE d.valor_objeto_custo END
  FROM generate_series(1, :linhas) AS i
  JOIN karvo_ger.orcamento_detalhe d
    ON d.id_orcamento_detalhe = CASE WHEN i <= 20000 THEN 90000000 + i ELSE 100000000 + i END;

INSERT INTO karvo_ger.orcamento_permissao (id_parametro_orcamento, usuario, objeto_custo_permitido)
VALUES (900, 'KARVO_DEMO', 9000001);

-- The distribution detail's volumes.
INSERT INTO karvo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES (34, 'Investimentos Volume', 'I');

INSERT INTO karvo_ger.empenho
       (codigo_empenho, descricao, ativo, codigo_grupo_empenho, tipo_empenho_orcamento, codigo_conta_contabil)
SELECT 900000 + j, 'Investimento Volume ' || lpad(j::text, 6, '0'), 1, 34, 1, '1.2.3.34.' || lpad(j::text, 6, '0')
  FROM generate_series(1, 40000) AS j;

INSERT INTO karvo_ger.orcamento (id_orcamento, id_parametro_orcamento, codigo_objeto_custo, ano, mes)
SELECT 900002, 900, 9000001, extract(year FROM current_date)::integer, 2;

INSERT INTO karvo_ger.orcamento_detalhe
       (id_orcamento_detalhe, id_orcamento, codigo_objeto_custo, valor_objeto_custo, tipo)
VALUES (90020001, 900002, 9000001, 1000000, 'D'),
       (90020002, 900002, 9000002, 250000, 'I');

INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_empenho)
SELECT 900002, 90020001, e.codigo_empenho, 200
  FROM (SELECT codigo_empenho FROM karvo_ger.empenho
         WHERE codigo_empenho > 1000000 AND codigo_empenho % 10 < 8
         ORDER BY codigo_empenho LIMIT 5000) e;

COMMIT;

VACUUM ANALYZE karvo_ger.objeto_custo, karvo_ger.empenho, karvo_ger.grupo_empenho, karvo_ger.orcamento, karvo_ger.orcamento_detalhe,
        karvo_ger.item_orcamento, karvo_ger.orcamento_permissao;
