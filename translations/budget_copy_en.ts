<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_Item_Orcamento_Copia</name>
    <message>
        <source>Item Orçamento - Copiar</source>
        <translation>Budget Item - Copy</translation>
    </message>
    <message>
        <source>&amp;Copiar</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Fazer a cópia das Regras selecionadas</source>
        <translation>Copy the selected rules</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Informe ano/mês destino:</source>
        <translation>Enter the target year/month:</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Atenção! Informe o Ano destino</source>
        <translation>Attention! Enter the target year</translation>
    </message>
    <message>
        <source>Atenção! Informe o mês destino</source>
        <translation>Attention! Enter the target month</translation>
    </message>
    <message>
        <source>Atenção! &quot;%1&quot; não é um mês. Escolha o mês destino na lista, de Janeiro a Dezembro</source>
        <translation>Attention! &quot;%1&quot; is not a month. Choose the target month from the list, January to December</translation>
    </message>
</context>
<context>
    <name>DistributionCopy</name>
    <message>
        <source>Atenção! Já existe distribuição Orçamentária para o período </source>
        <translation>Attention! A budget distribution already exists for the period </translation>
    </message>
    <message>
        <source>Cópia realizada com sucesso.</source>
        <translation>Copy completed successfully.</translation>
    </message>
</context>
</TS>
