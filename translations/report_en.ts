<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>karvo::report::PageViewer</name>
    <message>
        <source>Gerando as páginas...</source>
        <translation>Generating the pages...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Página %1 de %2…</source>
        <translation>Page %1 of %2…</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>karvo::report::ProgressDialog</name>
    <message>
        <source>Gerando o relatório</source>
        <translation>Generating the report</translation>
    </message>
    <message>
        <source>Imprimindo o relatório</source>
        <translation>Printing the report</translation>
    </message>
    <message>
        <source>Página %1
%2 de %3 linhas</source>
        <translation>Page %1
%2 of %3 rows</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>karvo::report::PageOutput</name>
    <message>
        <source>Não foi possível gravar o arquivo %1. O relatório não foi impresso.</source>
        <translation>The file %1 could not be written. The report was not printed.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir na impressora %1. O relatório não foi impresso.</source>
        <translation>Could not print on the printer %1. The report was not printed.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo. O relatório não foi impresso.</source>
        <translation>The file could not be written. The report was not printed.</translation>
    </message>
</context>
<context>
    <name>karvo::budget::BudgetItemReport</name>
    <message>
        <source>Orçamento</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Orçamento:</source>
        <translation>Budget:</translation>
    </message>
    <message>
        <source>Objeto de Custo:</source>
        <translation>Cost Object:</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Orçado</source>
        <translation>Budgeted</translation>
    </message>
    <message>
        <source>Percentual</source>
        <translation>Percent</translation>
    </message>
    <message>
        <source>Totais</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
</TS>
