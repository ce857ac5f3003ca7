<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ReadOnlyWork</name>
    <message>
        <source>Dados de %1 (réplica atrasada %2 s)</source>
        <translation>Data as of %1 (replica %2 s behind)</translation>
    </message>
</context>
</TS>
