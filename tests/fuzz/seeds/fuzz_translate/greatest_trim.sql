select GREATEST(a, NULL, 3), least(:B, 'x'), t.greatest(1), NVL(TRIM(BOTH 'x' FROM s), '-') || RTRIM(LPAD(c, 5 / 2, '0')) / 1,
  REPLACE(s, '.'), TRANSLATE(s, 'ab', 'a'), CONCAT(a, b) from t where TRIM(x) LIKE '%a\%' -- trim(
