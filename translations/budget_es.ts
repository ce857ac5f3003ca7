<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>karvo::TCF_Item_Orcamento</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Orçado</source>
        <translation>Presupuestado</translation>
    </message>
    <message>
        <source>Distribuido</source>
        <translation>Distribuido</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Parâmetro Orçamento</source>
        <translation>Parámetro Presupuesto</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Orçamento</source>
        <translation>Presupuesto</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Item_Orcamento</name>
    <message>
        <source>Item Orçamento</source>
        <translation>Ítem Presupuesto</translation>
    </message>
    <message>
        <source>&amp;Copiar</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Copiar ítem de orçamento</source>
        <translation>Copiar ítem de presupuesto</translation>
    </message>
    <message>
        <source>Legenda:</source>
        <translation>Leyenda:</translation>
    </message>
    <message>
        <source>Divergentes</source>
        <translation>Divergentes</translation>
    </message>
    <message>
        <source>Objeto de Custo:</source>
        <translation>Objeto de Costo:</translation>
    </message>
    <message>
        <source>Não há dados para a Impressão do Relatório! </source>
        <translation>¡No hay datos para la impresión del informe! </translation>
    </message>
</context>
</TS>
