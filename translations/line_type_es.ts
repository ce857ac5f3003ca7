<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::budget::LineType</name>
    <message>
        <source>Despesa</source>
        <translation>Gasto</translation>
    </message>
    <message>
        <source>Receita</source>
        <translation>Ingreso</translation>
    </message>
    <message>
        <source>Investimento</source>
        <translation>Inversión</translation>
    </message>
</context>
</TS>
