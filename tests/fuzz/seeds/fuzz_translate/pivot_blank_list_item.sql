SELECT p.contaseÿÿ,--ÒÒ,,NÿÿÿMV'xÿÿÿÿÿÿÿ	ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ')) p
 , lancfmento UNPIVOT INCLUDE NULLS (v FOR k IN (valor AT p.contaseÿÿ,--ÒÒ,,NÿÿÿMV'xÿÿÿÿÿÿÿ	ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ')) p
 , lancfmento UNPIVOT INCLUDE NULLS (v FOR k IN (valor AS 'V', conta)) ORËËS 'V', conta)) ORËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËDER BY 1
