<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TCF_Item_Orcamento</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Orçado</source>
        <translation>Budgeted</translation>
    </message>
    <message>
        <source>Distribuido</source>
        <translation>Distributed</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Parâmetro Orçamento</source>
        <translation>Budget Parameter</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Orçamento</source>
        <translation>Budget</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Item_Orcamento</name>
    <message>
        <source>Item Orçamento</source>
        <translation>Budget Item</translation>
    </message>
    <message>
        <source>&amp;Copiar</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Copiar ítem de orçamento</source>
        <translation>Copy budget item</translation>
    </message>
    <message>
        <source>Legenda:</source>
        <translation>Legend:</translation>
    </message>
    <message>
        <source>Divergentes</source>
        <translation>Divergent</translation>
    </message>
    <message>
        <source>Objeto de Custo:</source>
        <translation>Cost Object:</translation>
    </message>
    <message>
        <source>Não há dados para a Impressão do Relatório! </source>
        <translation>There is no data to print the report! </translation>
    </message>
</context>
</TS>
