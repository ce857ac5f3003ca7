select from c,e where--
AND c._(+)AND'A'