<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>NumberText</name>
    <message>
        <source>Informe um número.</source>
        <translation>Escriba un número.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número: o separador de milhar &quot;%2&quot; separa grupos de três dígitos, como em %3.</source>
        <translation>&quot;%1&quot; no es un número: el separador de miles &quot;%2&quot; separa grupos de tres dígitos, como en %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número. Escreva-o como %2.</source>
        <translation>&quot;%1&quot; no es un número. Escríbalo como %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tem mais de %2 casas decimais. Escreva-o como %3.</source>
        <translation>&quot;%1&quot; tiene más de %2 decimales. Escríbalo como %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não leva casas decimais. Escreva-o como %2.</source>
        <translation>&quot;%1&quot; no lleva decimales. Escríbalo como %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tem dígitos demais: um valor guarda até %2 dígitos.</source>
        <translation>&quot;%1&quot; tiene demasiados dígitos: un valor guarda hasta %2 dígitos.</translation>
    </message>
</context>
<context>
    <name>karvo::TNumEdit</name>
    <message>
        <source>&quot;%1&quot; não cabe no campo.</source>
        <translation>&quot;%1&quot; no cabe en el campo.</translation>
    </message>
</context>
</TS>
