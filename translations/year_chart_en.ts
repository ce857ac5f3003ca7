<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::budget::YearChart</name>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>Orçado</source>
        <translation>Budgeted</translation>
    </message>
    <message>
        <source>Distribuído</source>
        <translation>Distributed</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Divergentes</source>
        <translation>Divergent</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Item_Orcamento_Grafico</name>
    <message>
        <source>Item Orçamento - Gráfico</source>
        <translation>Budget Item - Chart</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Grava o gráfico em um arquivo PNG</source>
        <translation>Save the chart to a PNG file</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Visualiza e imprime o gráfico</source>
        <translation>Preview and print the chart</translation>
    </message>
    <message>
        <source>Grava o gráfico</source>
        <translation>Save the chart</translation>
    </message>
    <message>
        <source>Grafico.png</source>
        <translation>Chart.png</translation>
    </message>
    <message>
        <source>Imagem PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Não foi possível gravar a imagem em "%1".</source>
        <translation>Could not write the picture to "%1".</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Item_Orcamento</name>
    <message>
        <source>&amp;Gráfico</source>
        <translation>C&amp;hart</translation>
    </message>
    <message>
        <source>O ano da linha em um gráfico</source>
        <translation>The line's year as a chart</translation>
    </message>
</context>
</TS>
