select from d,e where d.x--
(+)'y'