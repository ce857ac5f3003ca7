select from c,e where--
AND c._(+)AN)'A'