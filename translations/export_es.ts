<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::sheet::ExportCommand</name>
    <message>
        <source>Expo&amp;rta</source>
        <translation>Expo&amp;rtar</translation>
    </message>
    <message>
        <source>Exporta</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Leyenda</translation>
    </message>
    <message>
        <source>Não há linhas para exportar.</source>
        <translation>No hay líneas para exportar.</translation>
    </message>
    <message>
        <source>O nome do arquivo deve terminar em .xlsx (planilha) ou .csv (valores separados por vírgulas): %1</source>
        <translation>El nombre del archivo debe terminar en .xlsx (hoja de cálculo) o .csv (valores separados por comas): %1</translation>
    </message>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx)</source>
        <translation>Libro de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>CSV, separado por vírgulas (*.csv)</source>
        <translation>CSV, delimitado por comas (*.csv)</translation>
    </message>
</context>
<context>
    <name>karvo::sheet::ExportTexts</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No se pudo grabar el archivo %1: %2</translation>
    </message>
</context>
<context>
    <name>karvo::budget::LineLegend</name>
    <message>
        <source>Divergentes</source>
        <translation>Divergentes</translation>
    </message>
</context>
</TS>
