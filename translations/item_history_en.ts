<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_ItemOrcamentoHistorico</name>
    <message>
        <source>Histórico da Distribuição</source>
        <translation>Distribution History</translation>
    </message>
    <message>
        <source>&amp;Período de</source>
        <translation>&amp;Period from</translation>
    </message>
    <message>
        <source>até</source>
        <translation>to</translation>
    </message>
    <message>
        <source>&amp;Usuário</source>
        <translation>&amp;User</translation>
    </message>
    <message>
        <source>(Todos)</source>
        <translation>(All)</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Date/Time</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Papel</source>
        <translation>Role</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Former Amount</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>New Amount</translation>
    </message>
    <message>
        <source>Inclusão</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Alteração</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclusão</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>karvo::TF_ItemOrcamentoDetalhe</name>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;History</translation>
    </message>
    <message>
        <source>Histórico das alterações da distribuição da linha</source>
        <translation>History of the changes to the line's distribution</translation>
    </message>
    <message>
        <source>Orçamento %1 - %2 (%3)</source>
        <translation>Budget %1 - %2 (%3)</translation>
    </message>
</context>
</TS>
