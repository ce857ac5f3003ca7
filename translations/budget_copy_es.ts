<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_Item_Orcamento_Copia</name>
    <message>
        <source>Item Orçamento - Copiar</source>
        <translation>Ítem Presupuesto - Copiar</translation>
    </message>
    <message>
        <source>&amp;Copiar</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Fazer a cópia das Regras selecionadas</source>
        <translation>Hacer la copia de las Reglas seleccionadas</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancelar</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>Informe ano/mês destino:</source>
        <translation>Informe año/mes destino:</translation>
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
        <source>Atenção! Informe o Ano destino</source>
        <translation>¡Atención! Informe el año destino</translation>
    </message>
    <message>
        <source>Atenção! Informe o mês destino</source>
        <translation>¡Atención! Informe el mes destino</translation>
    </message>
    <message>
        <source>Atenção! &quot;%1&quot; não é um mês. Escolha o mês destino na lista, de Janeiro a Dezembro</source>
        <translation>¡Atención! &quot;%1&quot; no es un mes. Elija el mes destino en la lista, de Enero a Diciembre</translation>
    </message>
</context>
<context>
    <name>DistributionCopy</name>
    <message>
        <source>Atenção! Já existe distribuição Orçamentária para o período </source>
        <translation>¡Atención! Ya existe distribución Presupuestaria para el período </translation>
    </message>
    <message>
        <source>Cópia realizada com sucesso.</source>
        <translation>Copia realizada con éxito.</translation>
    </message>
</context>
</TS>
