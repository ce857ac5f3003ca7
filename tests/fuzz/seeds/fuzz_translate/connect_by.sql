SELECT LEVEL, LPAD(' ', 2 * (LEVEL - 1)) || c.nome, SYS_CONNECT_BY_PATH(c.codigo, '/') caminho,
       CONNECT_BY_ROOT c.nome raiz, CONNECT_BY_ISLEAF folha
  FROM karvo_ger.conta c
 WHERE c.ativo = 'S' -- after the tree
 START WITH c.pai IS NULL
CONNECT BY NOCYCLE PRIOR c.id = c.pai AND LEVEL <= :NIVEL
 ORDER SIBLINGS BY c.codigo DESC
