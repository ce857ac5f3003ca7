<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::sheet::ExportCommand</name>
    <message>
        <source>Expo&amp;rta</source>
        <translation>Expo&amp;rt</translation>
    </message>
    <message>
        <source>Exporta</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Não há linhas para exportar.</source>
        <translation>There are no lines to export.</translation>
    </message>
    <message>
        <source>O nome do arquivo deve terminar em .xlsx (planilha) ou .csv (valores separados por vírgulas): %1</source>
        <translation>The file name must end in .xlsx (spreadsheet) or .csv (comma-separated values): %1</translation>
    </message>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>CSV, separado por vírgulas (*.csv)</source>
        <translation>CSV, comma-separated (*.csv)</translation>
    </message>
</context>
<context>
    <name>karvo::sheet::ExportTexts</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
</context>
<context>
    <name>karvo::budget::LineLegend</name>
    <message>
        <source>Divergentes</source>
        <translation>Divergent</translation>
    </message>
</context>
</TS>
