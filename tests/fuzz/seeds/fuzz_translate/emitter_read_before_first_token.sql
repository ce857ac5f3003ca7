SSELECT UNIQUE CAST(co(10 CHAR)), CAST(:V AS NUMBER DEFAULT -1 ON CONnnnnnnnnnnnnnnnnnnnnnnnnnnnnn`$Î)OnnâNn,e where--
AND c._(+)V¾RSFON ERROR),
       data + INTERVAL '1 2:03:04' DAY(3