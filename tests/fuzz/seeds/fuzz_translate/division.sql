SELECT COUNT(*) / :N, SUM(V) / COUNT(*), a * b / c / 2, DECODE(x, 1, 2) / 3, INTERVAL '1' DAY / 2,
  TO_CHAR(D, 'YYYY') - 1, MOD(7, 0) FROM T WHERE TO_CHAR(D, 'YYYY') = 2026 AND (x + 1) / -2 > '3' / 4
/
