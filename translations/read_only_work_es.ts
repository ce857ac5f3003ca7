<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ReadOnlyWork</name>
    <message>
        <source>Dados de %1 (réplica atrasada %2 s)</source>
        <translation>Datos de %1 (réplica retrasada %2 s)</translation>
    </message>
</context>
</TS>
