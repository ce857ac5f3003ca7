<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>NumberText</name>
    <message>
        <source>Informe um número.</source>
        <translation>Enter a number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número: o separador de milhar &quot;%2&quot; separa grupos de três dígitos, como em %3.</source>
        <translation>&quot;%1&quot; is not a number: the thousands separator &quot;%2&quot; separates groups of three digits, as in %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número. Escreva-o como %2.</source>
        <translation>&quot;%1&quot; is not a number. Write it as %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tem mais de %2 casas decimais. Escreva-o como %3.</source>
        <translation>&quot;%1&quot; has more than %2 decimal places. Write it as %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não leva casas decimais. Escreva-o como %2.</source>
        <translation>&quot;%1&quot; takes no decimal places. Write it as %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tem dígitos demais: um valor guarda até %2 dígitos.</source>
        <translation>&quot;%1&quot; has too many digits: a value keeps at most %2 digits.</translation>
    </message>
</context>
<context>
    <name>karvo::TNumEdit</name>
    <message>
        <source>&quot;%1&quot; não cabe no campo.</source>
        <translation>&quot;%1&quot; does not fit in the field.</translation>
    </message>
</context>
</TS>
