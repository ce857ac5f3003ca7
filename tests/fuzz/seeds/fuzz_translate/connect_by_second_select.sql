SELECT LEVEL, LPAD(' ', * (LEVEL - 1)) || c.nome, SYS_CONNECT_BY_PATH(c.codigo, '/') caminho,
     SELECT LEVEL, LPAD(' ', * (LEVEL - 1)) || c.nome, SYS_CO FROM karvo_ger.conta c
 WHERE c.ativo = 'S' -- after the tree
 START WITH c.pai IS NULL
CONNECT BY NOCYCLE PRIOR c.id = c.pai AND LEVEL <= :NIVEL
 ORDER SIBLINGS_CO FROMcodigo DESC
