SELECT * FROM (
select 1 "C" from dual
)
/* Clausula WHERE */
WHERE Lower("C") = '1' -- :x ?
/* Clausula ORDER BY */
ORDER BY "C"