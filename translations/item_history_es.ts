<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_ItemOrcamentoHistorico</name>
    <message>
        <source>Histórico da Distribuição</source>
        <translation>Historial de la Distribución</translation>
    </message>
    <message>
        <source>&amp;Período de</source>
        <translation>&amp;Período de</translation>
    </message>
    <message>
        <source>até</source>
        <translation>hasta</translation>
    </message>
    <message>
        <source>&amp;Usuário</source>
        <translation>&amp;Usuario</translation>
    </message>
    <message>
        <source>(Todos)</source>
        <translation>(Todos)</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Fecha/Hora</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Papel</source>
        <translation>Rol</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Valor Anterior</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>Valor Nuevo</translation>
    </message>
    <message>
        <source>Inclusão</source>
        <translation>Inclusión</translation>
    </message>
    <message>
        <source>Alteração</source>
        <translation>Modificación</translation>
    </message>
    <message>
        <source>Exclusão</source>
        <translation>Borrado</translation>
    </message>
</context>
<context>
    <name>karvo::TF_ItemOrcamentoDetalhe</name>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;Historial</translation>
    </message>
    <message>
        <source>Histórico das alterações da distribuição da linha</source>
        <translation>Historial de los cambios de la distribución de la línea</translation>
    </message>
    <message>
        <source>Orçamento %1 - %2 (%3)</source>
        <translation>Presupuesto %1 - %2 (%3)</translation>
    </message>
</context>
</TS>
