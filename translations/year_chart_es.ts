<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::budget::YearChart</name>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>Orçado</source>
        <translation>Presupuestado</translation>
    </message>
    <message>
        <source>Distribuído</source>
        <translation>Distribuido</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Divergentes</source>
        <translation>Divergentes</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Item_Orcamento_Grafico</name>
    <message>
        <source>Item Orçamento - Gráfico</source>
        <translation>Ítem Presupuesto - Gráfico</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Grava o gráfico em um arquivo PNG</source>
        <translation>Graba el gráfico en un archivo PNG</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Visualiza e imprime o gráfico</source>
        <translation>Visualiza e imprime el gráfico</translation>
    </message>
    <message>
        <source>Grava o gráfico</source>
        <translation>Graba el gráfico</translation>
    </message>
    <message>
        <source>Grafico.png</source>
        <translation>Grafico.png</translation>
    </message>
    <message>
        <source>Imagem PNG (*.png)</source>
        <translation>Imagen PNG (*.png)</translation>
    </message>
    <message>
        <source>Não foi possível gravar a imagem em "%1".</source>
        <translation>No se pudo grabar la imagen en "%1".</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Item_Orcamento</name>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>O ano da linha em um gráfico</source>
        <translation>El año de la línea en un gráfico</translation>
    </message>
</context>
</TS>
