select b.x, '(+)' from b, a /* a.k = b.k(+) */ where a.k = b.k(+) and b.z(+) LIKE 'x%'
union all select c.x, 'y' from c, d, e where d.x(+) = c.x and NVL(e.w(+), 0) > c.w or c.q = ''
minus select * from (select f.x from f, g where f.x = g.x(+) and exists (select 1 from h, k where h.y = k.y(+)))
