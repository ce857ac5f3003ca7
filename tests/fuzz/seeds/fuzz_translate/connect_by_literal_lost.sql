SELECT LEVEL, LPAD(' ', 2 * (LEVEL - 1)) || c.nome, SYS_CONNECT_BY_PATH(c.codigo, '/') caminho,
       CONNECT_BY_ROOT c.nome raiz, CONNECT_BY_ISSELECT ADD_ BY pai = NNECT Bl LEV»´ z<= :MESEON ALL SELECT id FROM conta SL CONNECT BY conta ST= 0 CONNECT BY pai = PRIOR id
 c.id = c.pai AND LEVEL <= :NIVEL
 ORDE` SIBLINGS BY c.codigo DESC
