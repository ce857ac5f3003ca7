<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::TCF_Item_Orcamento</name>
    <message>
        <source>Pesquisar parâmetro de orçamento</source>
        <translation>Buscar parámetro de presupuesto</translation>
    </message>
    <message>
        <source>Abre a pesquisa dos parâmetros de orçamento (F3 no campo)</source>
        <translation>Abre la búsqueda de parámetros de presupuesto (F3 en el campo)</translation>
    </message>
    <message>
        <source>Pesquisar orçamento</source>
        <translation>Buscar presupuesto</translation>
    </message>
    <message>
        <source>Abre a pesquisa dos orçamentos do parâmetro, ano e mês (F3 no campo)</source>
        <translation>Abre la búsqueda de presupuestos del parámetro, año y mes (F3 en el campo)</translation>
    </message>
    <message>
        <source>Linhas do orçamento</source>
        <translation>Líneas del presupuesto</translation>
    </message>
</context>
<context>
    <name>karvo::SearchDialog</name>
    <message>
        <source>Texto a pesquisar</source>
        <translation>Texto a buscar</translation>
    </message>
    <message>
        <source>Resultado da pesquisa</source>
        <translation>Resultado de la búsqueda</translation>
    </message>
</context>
<context>
    <name>karvo::TCF_OrcamentoPesquisa</name>
    <message>
        <source>Resultado da pesquisa</source>
        <translation>Resultado de la búsqueda</translation>
    </message>
</context>
<context>
    <name>karvo::PredicateSearchDialog</name>
    <message>
        <source>Campo da pesquisa</source>
        <translation>Campo de búsqueda</translation>
    </message>
    <message>
        <source>Comparação</source>
        <translation>Comparación</translation>
    </message>
</context>
<context>
    <name>karvo::TF_FiltroGlobal2</name>
    <message>
        <source>Conector</source>
        <translation>Conector</translation>
    </message>
    <message>
        <source>Segundo valor</source>
        <translation>Segundo valor</translation>
    </message>
</context>
<context>
    <name>karvo::TF_ItemOrcamentoDetalhe</name>
    <message>
        <source>Empenhos da linha</source>
        <translation>Compromisos de la línea</translation>
    </message>
</context>
<context>
    <name>karvo::TF_ItemOrcamentoHistorico</name>
    <message>
        <source>Alterações da distribuição</source>
        <translation>Cambios de la distribución</translation>
    </message>
    <message>
        <source>Data inicial</source>
        <translation>Fecha inicial</translation>
    </message>
    <message>
        <source>Data final</source>
        <translation>Fecha final</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Preview</name>
    <message>
        <source>Página</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>Páginas do relatório</source>
        <translation>Páginas del informe</translation>
    </message>
</context>
<context>
    <name>karvo::budget::LineReading</name>
    <message>
        <source>divergente</source>
        <translation>divergente</translation>
    </message>
    <message>
        <source>equilibrada</source>
        <translation>equilibrada</translation>
    </message>
</context>
</TS>
