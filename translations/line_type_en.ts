<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::budget::LineType</name>
    <message>
        <source>Despesa</source>
        <translation>Expense</translation>
    </message>
    <message>
        <source>Receita</source>
        <translation>Revenue</translation>
    </message>
    <message>
        <source>Investimento</source>
        <translation>Investment</translation>
    </message>
</context>
</TS>
