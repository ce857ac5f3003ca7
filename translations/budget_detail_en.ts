<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TCF_ItemOrcamentoDetalhe</name>
    <message>
        <source>Detalhe Item Orçamento</source>
        <translation>Budget Item Detail</translation>
    </message>
    <message>
        <source>Orçamento</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Orçado:</source>
        <translation>Budgeted:</translation>
    </message>
    <message>
        <source>Saldo:</source>
        <translation>Balance:</translation>
    </message>
</context>
<context>
    <name>karvo::TCF_OrcamentoPesquisa</name>
    <message>
        <source>Seleciona &amp;Todos</source>
        <translation>Select &amp;All</translation>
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
        <translation>Add Commitment</translation>
    </message>
    <message>
        <source>Exclui Empenho</source>
        <translation>Delete Commitment</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Orçado</source>
        <translation>Budgeted</translation>
    </message>
    <message>
        <source>Percentual</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>Valor maior que o Saldo disponível!</source>
        <translation>Amount greater than the available Balance!</translation>
    </message>
    <message>
        <source>Deseja excluir o(s) registro(s)? </source>
        <translation>Do you want to delete the record(s)? </translation>
    </message>
</context>
<context>
    <name>karvo::TF_ItemOrcamentoPesquisaEmpenho</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
</TS>
