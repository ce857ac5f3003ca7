<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>karvo::host::LauncherWindow</name>
    <message>
        <source>Karvo</source>
        <translation>Karvo</translation>
    </message>
    <message>
        <source>Módulo de orçamento carregado.</source>
        <translation>Módulo de presupuesto cargado.</translation>
    </message>
    <message>
        <source>&amp;Abrir Item Orçamento</source>
        <translation>&amp;Abrir Ítem Presupuesto</translation>
    </message>
</context>
</TS>
