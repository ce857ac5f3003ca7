-- Demo data of the budget item module. Run after install.sql, as a superuser:
--     psql -v ON_ERROR_STOP=1 -d DATABASE -f database/demo.sql
--
-- Y below is the year the script runs in (extract(year from current_date)), so the demo never
-- goes stale. Identifiers that tests and the README rely on:
--
-- Logins (created when missing, members of karvo_user or its read-only part karvo_user_consulta;
-- no password: the private clusters let in their owner's operating-system user as them, set one
-- with ALTER ROLE elsewhere):
--   karvo_demo      companies 1 and 2; parameters 1, 2, 3; flags NO_INSERT/UPDATE/DELETE 0/0/0
--   karvo_consulta  company 1; parameter 1, cost object 1100 only; flags 1/1/1 (read only)
--
-- Companies (KARVO_FIS.EMPRESA):
--   1  Metalúrgica Vale do Paraíba Ltda        with a 48 x 16 PNG logo
--   2  Distribuidora São Paulo Comercial S.A.  without logo
--
-- Budget parameters (KARVO_GER.PARAMETRO_ORCAMENTO):
--   1  Orçamento Anual Y            company 1, Y-01-01 to Y-12-31, active ("A")
--   2  Orçamento Anual Y-1          company 1, previous year, closed ("E")
--   3  Orçamento Distribuição Y     company 2, active
--
-- Budgets: ID_ORCAMENTO = parameter * 10000 + month * 100 + k, for every month 1 to 12 of the
-- parameter's year. Lines: ID_ORCAMENTO_DETALHE = ID_ORCAMENTO * 100 + n.
--   k = 1  cost object 1100 Diretoria Administrativa (parameters 1 and 2), every kind of line:
--            n  cost object              orçado    type  distributed           shows
--           01  1101 Contabilidade      12500.00   D    12500.00              balanced, black
--           02  1102 Recursos Humanos    8000.00   D     6500.00              divergent, red
--           03  1103 Jurídico             100.00   D      100.00 (2 items)    balanced, black; the items
--                                                           written as 60.002 and 40.002 are
--                                                           stored to the cent, 60.00 and 40.00
--           04  1104 Compras             4200.00   D     4500.00              over-distributed, red
--           05  1105 Serviços Gerais     3000.00   D     no items             empty, red
--           06  1301 Vendas M. Interno  50000.00   R    50000.00              balanced, blue
--           07  1304 Assist. Técnica     7500.00   R     8000.00              over-distributed, red
--           08  1401 Infraestrutura TI  35000.00   I    35000.00              balanced, green
--           09  1203 Pintura            18000.00   I    12000.00              divergent, red
--           10  1106 Almoxarifado Antigo 1000.00   D     no items             inactive: not listed
--           11  1303 Marketing              0.00   D     no items             zero line, black
--   k = 2  cost object 1200 Diretoria Industrial (parameters 1 and 2): nine balanced lines of
--          every type, amounts growing by month; line 10 has an inactive cost object.
--   k = 3  cost object 1300 Diretoria Comercial (parameter 1): four lines, all amounts 0 (null
--          shares); line 03 holds two items of amount 0.
--   k = 4  cost object 1400 Tecnologia da Informação (parameter 1): no permission row for either
--          login, although karvo_demo holds one for 1100, the cost object of its line 03.
--   k = 1  of parameter 3: cost object 2100 Centro de Distribuição Campinas (company 2).
--   Examples: 10101 = parameter 1, January, Diretoria Administrativa; line 1010103 is the
--   line written with thousandths; 10103 the all-zero budget; 10104 the budget without access.
--   The year after Y holds no budget: copies go there.
--
-- Commitments (KARVO_GER.EMPENHO): 108, codes group * 100 + n, in 12 groups (10-14 "D",
-- 20-22 "R", 30-33 "I"). Inactive: 1012, 1112, 1409, 2009, 2207, 3008, 3207, 3306. Not for
-- budgets (TIPO_EMPENHO_ORCAMENTO <> 1): 1011, 1408, 2108, 3107.
-- 1207 "Fretes e Carretos" (group 12, "D", active, budgetable) has no accounting account: adding
-- it to any "D" line fails the on-line posting with CTB_ONLINE.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;

-- Logins are cluster-wide: created once, reused by every database of the cluster.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'karvo_demo') THEN
        CREATE ROLE karvo_demo LOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'karvo_consulta') THEN
        CREATE ROLE karvo_consulta LOGIN;
    END IF;
END
$$;
-- karvo_consulta changes nothing (its flags 1/1/1): it gets the read-only role alone, also in a
-- cluster where an older demo made it a member of karvo_user.
GRANT karvo_user TO karvo_demo;
DO $$
BEGIN
    IF pg_has_role('karvo_consulta', 'karvo_user', 'MEMBER') THEN
        REVOKE karvo_user FROM karvo_consulta;
    END IF;
END
$$;
GRANT karvo_user_consulta TO karvo_consulta;
-- No login holds others up for long: a statement waits at most 5 s for a lock, and a session
-- left idle inside a transaction (holding its locks) is ended after 60 s.
ALTER ROLE karvo_demo SET lock_timeout = '5s';
ALTER ROLE karvo_demo SET idle_in_transaction_session_timeout = '60s';
ALTER ROLE karvo_consulta SET lock_timeout = '5s';
ALTER ROLE karvo_consulta SET idle_in_transaction_session_timeout = '60s';

BEGIN;

-- ---------------------------------------------------------------------------------------------
-- Companies, configuration and access

INSERT INTO karvo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, logotipo) VALUES
    (1, 'Metalúrgica Vale do Paraíba Ltda', 'Metalúrgica MVP', '12.345.678/0001-90',
     decode('89504e470d0a1a0a0000000d4948445200000030000000100802000000dfcc6be60000004d4944415478da6360309e39b8d0a8834877d0ffffffb1b2c9560607e43b08a219bf29d47537e1104226879b83a8106544fa89a0a3890d9561eb20aa28182d1887bc83fe0f3234f81c34d8a20c00f83d157c2ca8c91a0000000049454e44ae426082', 'hex')),
    (2, 'Distribuidora São Paulo Comercial S.A.', 'Distribuidora SP', '98.765.432/0001-10', NULL);

UPDATE karvo.config_karvo SET plano_contas_unificado = 0;

INSERT INTO karvo.usuario_empresa (usuario, codigo_empresa) VALUES
    ('KARVO_DEMO', 1), ('KARVO_DEMO', 2), ('KARVO_CONSULTA', 1);

INSERT INTO karvo.usuario_permissao (usuario, no_insert, no_update, no_delete) VALUES
    ('KARVO_DEMO', 0, 0, 0),
    ('KARVO_CONSULTA', 1, 1, 1);

-- ---------------------------------------------------------------------------------------------
-- Cost objects

INSERT INTO karvo_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
    (1100, 'Diretoria Administrativa', 1),
    (1101, 'Contabilidade', 1),
    (1102, 'Recursos Humanos', 1),
    (1103, 'Jurídico', 1),
    (1104, 'Compras e Suprimentos', 1),
    (1105, 'Serviços Gerais', 1),
    (1106, 'Almoxarifado Antigo', 0),
    (1200, 'Diretoria Industrial', 1),
    (1201, 'Usinagem', 1),
    (1202, 'Estamparia', 1),
    (1203, 'Pintura e Acabamento', 1),
    (1204, 'Manutenção Industrial', 1),
    (1205, 'Controle de Qualidade', 1),
    (1206, 'Fundição (desativada)', 0),
    (1300, 'Diretoria Comercial', 1),
    (1301, 'Vendas Mercado Interno', 1),
    (1302, 'Exportação', 1),
    (1303, 'Marketing', 1),
    (1304, 'Assistência Técnica', 1),
    (1305, 'Filial Recife (encerrada)', 0),
    (1400, 'Tecnologia da Informação', 1),
    (1401, 'Infraestrutura de TI', 1),
    (1402, 'Sistemas Corporativos', 1),
    (2100, 'Centro de Distribuição Campinas', 1),
    (2101, 'Armazenagem', 1),
    (2102, 'Frota Própria', 1),
    (2103, 'Televendas', 1);

-- ---------------------------------------------------------------------------------------------
-- Commitment groups and commitments

INSERT INTO karvo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES
    (10, 'Pessoal e Encargos', 'D'),
    (11, 'Materiais de Consumo', 'D'),
    (12, 'Serviços de Terceiros', 'D'),
    (13, 'Utilidades e Ocupação', 'D'),
    (14, 'Despesas Gerais e Financeiras', 'D'),
    (20, 'Receita de Vendas', 'R'),
    (21, 'Receita de Serviços', 'R'),
    (22, 'Outras Receitas Operacionais', 'R'),
    (30, 'Máquinas e Equipamentos', 'I'),
    (31, 'Tecnologia e Informática', 'I'),
    (32, 'Edificações e Instalações', 'I'),
    (33, 'Veículos', 'I');

-- Accounts follow the chart: expenses 4.x, revenues 3.x, investments 1.2.x.
INSERT INTO karvo_ger.empenho
       (codigo_empenho, descricao, ativo, codigo_grupo_empenho, tipo_empenho_orcamento, codigo_conta_contabil)
SELECT e.codigo, e.descricao, e.ativo, e.codigo / 100, e.tipo_orcamento,
       CASE WHEN e.codigo = 1207 THEN NULL
            ELSE CASE g.tipo WHEN 'D' THEN '4.1.' WHEN 'R' THEN '3.1.' ELSE '1.2.3.' END
                 || (e.codigo / 100) || '.' || lpad((e.codigo % 100)::text, 3, '0')
       END
  FROM (VALUES
    (1001, 'Salários e Ordenados', 1, 1),
    (1002, 'Horas Extras', 1, 1),
    (1003, 'Férias e 1/3 Constitucional', 1, 1),
    (1004, 'Décimo Terceiro Salário', 1, 1),
    (1005, 'INSS Patronal', 1, 1),
    (1006, 'FGTS', 1, 1),
    (1007, 'Vale-Transporte', 1, 1),
    (1008, 'Assistência Médica', 1, 1),
    (1009, 'Vale-Refeição', 1, 1),
    (1010, 'Treinamento e Capacitação', 1, 1),
    (1011, 'Provisão de Férias', 1, 2),
    (1012, 'Gratificações (plano antigo)', 0, 1),
    (1101, 'Material de Escritório', 1, 1),
    (1102, 'Material de Limpeza', 1, 1),
    (1103, 'Uniformes e EPIs', 1, 1),
    (1104, 'Ferramentas de Pequeno Porte', 1, 1),
    (1105, 'Lubrificantes e Óleos', 1, 1),
    (1106, 'Peças de Reposição', 1, 1),
    (1107, 'Matéria-Prima - Aço Carbono', 1, 1),
    (1108, 'Matéria-Prima - Alumínio', 1, 1),
    (1109, 'Tintas e Solventes', 1, 1),
    (1110, 'Embalagens', 1, 1),
    (1111, 'Combustíveis', 1, 1),
    (1112, 'Material Gráfico', 0, 1),
    (1201, 'Consultoria Contábil', 1, 1),
    (1202, 'Assessoria Jurídica', 1, 1),
    (1203, 'Auditoria Externa', 1, 1),
    (1204, 'Manutenção de Máquinas', 1, 1),
    (1205, 'Vigilância Patrimonial', 1, 1),
    (1206, 'Limpeza e Conservação', 1, 1),
    (1207, 'Fretes e Carretos', 1, 1),
    (1208, 'Serviços de Informática', 1, 1),
    (1209, 'Publicidade e Propaganda', 1, 1),
    (1210, 'Usinagem Terceirizada', 1, 1),
    (1211, 'Correios e Malotes', 1, 1),
    (1301, 'Energia Elétrica', 1, 1),
    (1302, 'Água e Esgoto', 1, 1),
    (1303, 'Telefonia Fixa', 1, 1),
    (1304, 'Telefonia Móvel', 1, 1),
    (1305, 'Internet e Links de Dados', 1, 1),
    (1306, 'Aluguel de Imóveis', 1, 1),
    (1307, 'Condomínio', 1, 1),
    (1308, 'IPTU', 1, 1),
    (1309, 'Gás Industrial', 1, 1),
    (1310, 'Seguro Predial', 1, 1),
    (1401, 'Viagens e Estadias', 1, 1),
    (1402, 'Despesas Bancárias', 1, 1),
    (1403, 'Juros sobre Empréstimos', 1, 1),
    (1404, 'Assinaturas e Publicações', 1, 1),
    (1405, 'Taxas e Emolumentos', 1, 1),
    (1406, 'Brindes e Confraternizações', 1, 1),
    (1407, 'Multas Contratuais', 1, 1),
    (1408, 'Depreciação', 1, 0),
    (1409, 'Despesas Legais Diversas', 0, 1),
    (2001, 'Venda de Peças Usinadas', 1, 1),
    (2002, 'Venda de Estampados', 1, 1),
    (2003, 'Venda de Conjuntos Soldados', 1, 1),
    (2004, 'Venda de Sucata', 1, 1),
    (2005, 'Exportação - América do Sul', 1, 1),
    (2006, 'Exportação - América do Norte', 1, 1),
    (2007, 'Revenda de Mercadorias', 1, 1),
    (2008, 'Venda de Produtos Acabados', 1, 1),
    (2009, 'Venda a Órgãos Públicos', 0, 1),
    (2101, 'Serviços de Usinagem', 1, 1),
    (2102, 'Serviços de Pintura', 1, 1),
    (2103, 'Assistência Técnica', 1, 1),
    (2104, 'Contratos de Manutenção', 1, 1),
    (2105, 'Fretes Cobrados de Clientes', 1, 1),
    (2106, 'Armazenagem de Terceiros', 1, 1),
    (2107, 'Treinamentos Ministrados', 1, 1),
    (2108, 'Serviços de Engenharia', 1, 2),
    (2201, 'Receitas Financeiras', 1, 1),
    (2202, 'Aluguéis Recebidos', 1, 1),
    (2203, 'Recuperação de Despesas', 1, 1),
    (2204, 'Royalties', 1, 1),
    (2205, 'Descontos Obtidos', 1, 1),
    (2206, 'Variação Cambial Ativa', 1, 1),
    (2207, 'Bonificações de Fornecedores', 0, 1),
    (3001, 'Centro de Usinagem CNC', 1, 1),
    (3002, 'Prensa Hidráulica', 1, 1),
    (3003, 'Torno Mecânico', 1, 1),
    (3004, 'Cabine de Pintura', 1, 1),
    (3005, 'Compressor de Ar', 1, 1),
    (3006, 'Empilhadeira Elétrica', 1, 1),
    (3007, 'Ponte Rolante', 1, 1),
    (3008, 'Máquina de Solda MIG', 0, 1),
    (3009, 'Equipamentos de Medição', 1, 1),
    (3101, 'Servidores e Storage', 1, 1),
    (3102, 'Microcomputadores', 1, 1),
    (3103, 'Notebooks', 1, 1),
    (3104, 'Licenças de Software', 1, 1),
    (3105, 'Equipamentos de Rede', 1, 1),
    (3106, 'Impressoras e Scanners', 1, 1),
    (3107, 'Projeto ERP', 1, 0),
    (3108, 'Nobreaks e Estabilizadores', 1, 1),
    (3201, 'Ampliação do Galpão Industrial', 1, 1),
    (3202, 'Reforma de Escritórios', 1, 1),
    (3203, 'Instalações Elétricas', 1, 1),
    (3204, 'Sistema de Combate a Incêndio', 1, 1),
    (3205, 'Pavimentação de Pátio', 1, 1),
    (3206, 'Subestação de Energia', 1, 1),
    (3207, 'Climatização', 0, 1),
    (3301, 'Caminhões de Entrega', 1, 1),
    (3302, 'Veículos Utilitários', 1, 1),
    (3303, 'Veículos de Passeio', 1, 1),
    (3304, 'Motocicletas', 1, 1),
    (3305, 'Carretas e Semirreboques', 1, 1),
    (3306, 'Ônibus Fretado', 0, 1)
  ) AS e (codigo, descricao, ativo, tipo_orcamento)
  JOIN karvo_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo / 100;

-- ---------------------------------------------------------------------------------------------
-- Budget parameters of the current and the previous year

INSERT INTO karvo_ger.parametro_orcamento
       (id_parametro_orcamento, descricao, data_inicio, data_final, codigo_empresa, encerrado)
SELECT p.id, p.descricao || ' ' || (ano.y + p.desvio), make_date(ano.y + p.desvio, 1, 1),
       make_date(ano.y + p.desvio, 12, 31), p.empresa, p.encerrado
  FROM (SELECT extract(year FROM current_date)::integer AS y) ano,
       (VALUES (1, 'Orçamento Anual', 0, 1, 'A'),
               (2, 'Orçamento Anual', -1, 1, 'E'),
               (3, 'Orçamento Distribuição', 0, 2, 'A')) AS p (id, descricao, desvio, empresa, encerrado);

-- ---------------------------------------------------------------------------------------------
-- Budgets, from line and item models

CREATE TEMP TABLE demo_modelo_linha (
    modelo char(1), n integer, objeto numeric, valor numeric, tipo varchar(1), cresce boolean);
CREATE TEMP TABLE demo_modelo_item (
    modelo char(1), n integer, empenho numeric, valor numeric);

INSERT INTO demo_modelo_linha VALUES
    -- A: every kind of line, the same amounts every month.
    ('A',  1, 1101, 12500.00, 'D', false),
    ('A',  2, 1102,  8000.00, 'D', false),
    ('A',  3, 1103,   100.00, 'D', false),
    ('A',  4, 1104,  4200.00, 'D', false),
    ('A',  5, 1105,  3000.00, 'D', false),
    ('A',  6, 1301, 50000.00, 'R', false),
    ('A',  7, 1304,  7500.00, 'R', false),
    ('A',  8, 1401, 35000.00, 'I', false),
    ('A',  9, 1203, 18000.00, 'I', false),
    ('A', 10, 1106,  1000.00, 'D', false),
    ('A', 11, 1303,     0.00, 'D', false),
    -- B: an industrial budget, balanced, growing through the year.
    ('B',  1, 1201,  85000.00, 'D', true),
    ('B',  2, 1202,  42000.00, 'D', true),
    ('B',  3, 1203,  15500.00, 'D', true),
    ('B',  4, 1204,  22000.00, 'D', true),
    ('B',  5, 1205,   6800.00, 'D', true),
    ('B',  6, 1201, 120000.00, 'R', true),
    ('B',  7, 1202,  60000.00, 'R', true),
    ('B',  8, 1201, 250000.00, 'I', true),
    ('B',  9, 1204,  30000.00, 'I', true),
    ('B', 10, 1206,   5000.00, 'D', true),
    -- C: nothing budgeted yet.
    ('C',  1, 1301, 0, 'R', false),
    ('C',  2, 1302, 0, 'R', false),
    ('C',  3, 1303, 0, 'D', false),
    ('C',  4, 1304, 0, 'D', false),
    -- D: information technology, out of the demo logins' reach.
    ('D',  1, 1401, 15000.00, 'D', false),
    ('D',  2, 1402, 40000.00, 'I', false),
    ('D',  3, 1100,  2000.00, 'D', false),
    -- E: the distributor's warehouse.
    ('E',  1, 2101,  28000.00, 'D', false),
    ('E',  2, 2102,  16000.00, 'D', false),
    ('E',  3, 2103,  90000.00, 'R', false),
    ('E',  4, 2102, 180000.00, 'I', false);

INSERT INTO demo_modelo_item VALUES
    ('A', 1, 1001, 9800.00), ('A', 1, 1005, 2700.00),
    ('A', 2, 1001, 5000.00), ('A', 2, 1010, 1500.00),
    -- Thousandths as a client might send them: the amount columns keep cents.
    ('A', 3, 1202, 60.002), ('A', 3, 1404, 40.002),
    ('A', 4, 1101, 2500.00), ('A', 4, 1110, 2000.00),
    ('A', 6, 2001, 30000.00), ('A', 6, 2007, 20000.00),
    ('A', 7, 2103, 5000.00), ('A', 7, 2104, 3000.00),
    ('A', 8, 3101, 20000.00), ('A', 8, 3105, 15000.00),
    ('A', 9, 3004, 12000.00),
    ('B', 1, 1107, 50000.00), ('B', 1, 1105, 5000.00), ('B', 1, 1001, 30000.00),
    ('B', 2, 1107, 30000.00), ('B', 2, 1106, 12000.00),
    ('B', 3, 1109, 9500.00), ('B', 3, 1301, 6000.00),
    ('B', 4, 1204, 14000.00), ('B', 4, 1106, 8000.00),
    ('B', 5, 1001, 4800.00), ('B', 5, 1010, 2000.00),
    ('B', 6, 2001, 120000.00),
    ('B', 7, 2002, 45000.00), ('B', 7, 2004, 15000.00),
    ('B', 8, 3001, 250000.00),
    ('B', 9, 3007, 18000.00), ('B', 9, 3005, 12000.00),
    ('C', 3, 1209, 0), ('C', 3, 1401, 0),
    ('D', 1, 1305, 9000.00), ('D', 1, 1208, 6000.00),
    ('D', 2, 3104, 40000.00),
    ('E', 1, 1306, 18000.00), ('E', 1, 1301, 4000.00), ('E', 1, 1205, 6000.00),
    ('E', 2, 1111, 11000.00), ('E', 2, 1105, 1500.00),
    ('E', 3, 2007, 90000.00),
    ('E', 4, 3301, 180000.00);

-- Which budgets exist: parameter, k, owner cost object, model.
CREATE TEMP TABLE demo_orcamento AS
SELECT o.parametro * 10000 + mes * 100 + o.k AS id_orcamento,
       o.parametro, o.objeto, o.modelo, extract(year FROM p.data_inicio)::integer AS ano, mes,
       -- Amounts that grow 5 % a quarter.
       1 + ((mes - 1) / 3) * 0.05 AS fator
  FROM (VALUES (1, 1, 1100, 'A'), (1, 2, 1200, 'B'), (1, 3, 1300, 'C'), (1, 4, 1400, 'D'),
               (2, 1, 1100, 'A'), (2, 2, 1200, 'B'),
               (3, 1, 2100, 'E')) AS o (parametro, k, objeto, modelo)
  JOIN karvo_ger.parametro_orcamento p ON p.id_parametro_orcamento = o.parametro
 CROSS JOIN generate_series(1, 12) AS mes;

INSERT INTO karvo_ger.orcamento (id_orcamento, id_parametro_orcamento, codigo_objeto_custo, ano, mes)
SELECT id_orcamento, parametro, objeto, ano, mes FROM demo_orcamento ORDER BY id_orcamento;

INSERT INTO karvo_ger.orcamento_detalhe
       (id_orcamento_detalhe, id_orcamento, codigo_objeto_custo, valor_objeto_custo, tipo)
SELECT o.id_orcamento * 100 + l.n, o.id_orcamento, l.objeto,
       CASE WHEN l.cresce THEN round(l.valor * o.fator, 2) ELSE l.valor END, l.tipo
  FROM demo_orcamento o
  JOIN demo_modelo_linha l ON l.modelo = o.modelo
 ORDER BY 1;

INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_empenho)
SELECT o.id_orcamento, o.id_orcamento * 100 + i.n, i.empenho,
       CASE WHEN l.cresce THEN round(i.valor * o.fator, 2) ELSE i.valor END
  FROM demo_orcamento o
  JOIN demo_modelo_item i ON i.modelo = o.modelo
  JOIN demo_modelo_linha l ON l.modelo = i.modelo AND l.n = i.n
 ORDER BY o.id_orcamento, i.n, i.empenho;

-- ---------------------------------------------------------------------------------------------
-- Who sees which budgets

INSERT INTO karvo_ger.orcamento_permissao (id_parametro_orcamento, usuario, objeto_custo_permitido) VALUES
    (1, 'KARVO_DEMO', 1100), (1, 'KARVO_DEMO', 1200), (1, 'KARVO_DEMO', 1300),
    (2, 'KARVO_DEMO', 1100), (2, 'KARVO_DEMO', 1200),
    (3, 'KARVO_DEMO', 2100),
    (1, 'KARVO_CONSULTA', 1100);

-- New budgets and lines (copies) are numbered above the demo's.
SELECT setval('karvo_ger.sq_orcamento', 100000, false);
SELECT setval('karvo_ger.sq_orcamento_detalhe', 10000000, false);

COMMIT;

VACUUM ANALYZE;
