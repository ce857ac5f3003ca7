<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_Item_Orcamento_Copia</name>
    <message>
        <source>Percentual</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>Atenção! O percentual não pode ser negativo: informe de 0 em diante (100 copia os valores como estão)</source>
        <translation>¡Atención! El porcentaje no puede ser negativo: informe de 0 en adelante (100 copia los valores como están)</translation>
    </message>
</context>
</TS>
