<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_Item_Orcamento_Copia</name>
    <message>
        <source>Percentual</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>Atenção! O percentual não pode ser negativo: informe de 0 em diante (100 copia os valores como estão)</source>
        <translation>Attention! The percentage cannot be negative: enter 0 or more (100 copies the amounts as they are)</translation>
    </message>
</context>
</TS>
