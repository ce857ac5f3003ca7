<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::TCF_ItemOrcamentoDetalhe</name>
    <message>
        <source>Detalhe Item Orçamento</source>
        <translation>Detalle Ítem Presupuesto</translation>
    </message>
    <message>
        <source>Orçamento</source>
        <translation>Presupuesto</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Orçado:</source>
        <translation>Presupuestado:</translation>
    </message>
    <message>
        <source>Saldo:</source>
        <translation>Saldo:</translation>
    </message>
</context>
<context>
    <name>karvo::TCF_OrcamentoPesquisa</name>
    <message>
        <source>Seleciona &amp;Todos</source>
        <translation>Selecciona &amp;Todos</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>karvo::TF_ItemOrcamentoDetalhe</name>
    <message>
        <source>Inclui Empenho</source>
        <translation>Añade Compromiso</translation>
    </message>
    <message>
        <source>Exclui Empenho</source>
        <translation>Borra Compromiso</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Orçado</source>
        <translation>Presupuestado</translation>
    </message>
    <message>
        <source>Percentual</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>Valor maior que o Saldo disponível!</source>
        <translation>¡Valor mayor que el Saldo disponible!</translation>
    </message>
    <message>
        <source>Deseja excluir o(s) registro(s)? </source>
        <translation>¿Desea borrar el(los) registro(s)? </translation>
    </message>
</context>
<context>
    <name>karvo::TF_ItemOrcamentoPesquisaEmpenho</name>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
</TS>
