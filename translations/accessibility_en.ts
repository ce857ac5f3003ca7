<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TCF_Item_Orcamento</name>
    <message>
        <source>Pesquisar parâmetro de orçamento</source>
        <translation>Search budget parameter</translation>
    </message>
    <message>
        <source>Abre a pesquisa dos parâmetros de orçamento (F3 no campo)</source>
        <translation>Opens the budget parameter search (F3 in the field)</translation>
    </message>
    <message>
        <source>Pesquisar orçamento</source>
        <translation>Search budget</translation>
    </message>
    <message>
        <source>Abre a pesquisa dos orçamentos do parâmetro, ano e mês (F3 no campo)</source>
        <translation>Opens the search of budgets for the parameter, year and month (F3 in the field)</translation>
    </message>
    <message>
        <source>Linhas do orçamento</source>
        <translation>Budget lines</translation>
    </message>
</context>
<context>
    <name>karvo::SearchDialog</name>
    <message>
        <source>Texto a pesquisar</source>
        <translation>Text to search for</translation>
    </message>
    <message>
        <source>Resultado da pesquisa</source>
        <translation>Search results</translation>
    </message>
</context>
<context>
    <name>karvo::TCF_OrcamentoPesquisa</name>
    <message>
        <source>Resultado da pesquisa</source>
        <translation>Search results</translation>
    </message>
</context>
<context>
    <name>karvo::PredicateSearchDialog</name>
    <message>
        <source>Campo da pesquisa</source>
        <translation>Search field</translation>
    </message>
    <message>
        <source>Comparação</source>
        <translation>Comparison</translation>
    </message>
</context>
<context>
    <name>karvo::TF_FiltroGlobal2</name>
    <message>
        <source>Conector</source>
        <translation>Connector</translation>
    </message>
    <message>
        <source>Segundo valor</source>
        <translation>Second value</translation>
    </message>
</context>
<context>
    <name>karvo::TF_ItemOrcamentoDetalhe</name>
    <message>
        <source>Empenhos da linha</source>
        <translation>Line commitments</translation>
    </message>
</context>
<context>
    <name>karvo::TF_ItemOrcamentoHistorico</name>
    <message>
        <source>Alterações da distribuição</source>
        <translation>Distribution changes</translation>
    </message>
    <message>
        <source>Data inicial</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>Data final</source>
        <translation>End date</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Preview</name>
    <message>
        <source>Página</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Páginas do relatório</source>
        <translation>Report pages</translation>
    </message>
</context>
<context>
    <name>karvo::budget::LineReading</name>
    <message>
        <source>divergente</source>
        <translation>divergent</translation>
    </message>
    <message>
        <source>equilibrada</source>
        <translation>balanced</translation>
    </message>
</context>
</TS>
