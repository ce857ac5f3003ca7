<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de la Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>karvo::report::PageViewer</name>
    <message>
        <source>Gerando as páginas...</source>
        <translation>Generando las páginas...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Página %1 de %2…</source>
        <translation>Página %1 de %2…</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>karvo::report::ProgressDialog</name>
    <message>
        <source>Gerando o relatório</source>
        <translation>Generando el informe</translation>
    </message>
    <message>
        <source>Imprimindo o relatório</source>
        <translation>Imprimiendo el informe</translation>
    </message>
    <message>
        <source>Página %1
%2 de %3 linhas</source>
        <translation>Página %1
%2 de %3 líneas</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>karvo::report::PageOutput</name>
    <message>
        <source>Não foi possível gravar o arquivo %1. O relatório não foi impresso.</source>
        <translation>No fue posible grabar el archivo %1. El informe no se imprimió.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir na impressora %1. O relatório não foi impresso.</source>
        <translation>No fue posible imprimir en la impresora %1. El informe no se imprimió.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo. O relatório não foi impresso.</source>
        <translation>No fue posible grabar el archivo. El informe no se imprimió.</translation>
    </message>
</context>
<context>
    <name>karvo::budget::BudgetItemReport</name>
    <message>
        <source>Orçamento</source>
        <translation>Presupuesto</translation>
    </message>
    <message>
        <source>Orçamento:</source>
        <translation>Presupuesto:</translation>
    </message>
    <message>
        <source>Objeto de Custo:</source>
        <translation>Objeto de Costo:</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Orçado</source>
        <translation>Presup.</translation>
    </message>
    <message>
        <source>Percentual</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>Totais</source>
        <translation>Totales</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
</TS>
