<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::budget::ImportTexts</name>
    <message>
        <source>Pode ser importada</source>
        <translation>Can be imported</translation>
    </message>
    <message>
        <source>Linha não encontrada no orçamento</source>
        <translation>Line not found in the budget</translation>
    </message>
    <message>
        <source>Mais de uma linha do orçamento com este objeto de custo</source>
        <translation>More than one budget line with this cost object</translation>
    </message>
    <message>
        <source>Empenho não encontrado</source>
        <translation>Commitment not found</translation>
    </message>
    <message>
        <source>Empenho inativo ou que não recebe orçamento</source>
        <translation>Commitment inactive or not taking budgets</translation>
    </message>
    <message>
        <source>Empenho de outro tipo que o da linha</source>
        <translation>Commitment of another type than the line's</translation>
    </message>
    <message>
        <source>Valor que não é um número</source>
        <translation>Amount that is not a number</translation>
    </message>
    <message>
        <source>Valor com mais casas decimais que centavos</source>
        <translation>Amount with more decimals than cents</translation>
    </message>
    <message>
        <source>Valor fora do limite</source>
        <translation>Amount out of range</translation>
    </message>
    <message>
        <source>Empenho repetido na linha</source>
        <translation>Commitment repeated on the line</translation>
    </message>
    <message>
        <source>Valor maior que o Saldo disponível!</source>
        <translation>Amount greater than the available Balance!</translation>
    </message>
    <message>
        <source>Sem permissão para alterar a distribuição</source>
        <translation>No permission to change the distribution</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Item_Orcamento_Importa</name>
    <message>
        <source>Linha do Arquivo</source>
        <translation>File Row</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost Object</translation>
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
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Importa</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Arquivo:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>&amp;Planilha:</source>
        <translation>&amp;Sheet:</translation>
    </message>
    <message>
        <source>&amp;Objeto de Custo:</source>
        <translation>Cost &amp;Object:</translation>
    </message>
    <message>
        <source>&amp;Código do Empenho:</source>
        <translation>Commitment &amp;Code:</translation>
    </message>
    <message>
        <source>&amp;Valor:</source>
        <translation>&amp;Amount:</translation>
    </message>
    <message>
        <source>&amp;Importa</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Im&amp;porta</source>
        <translation>Imp&amp;ort</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Planilhas (*.xlsx *.csv)</source>
        <translation>Spreadsheets (*.xlsx *.csv)</translation>
    </message>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Valores separados (*.csv)</source>
        <translation>Separated values (*.csv)</translation>
    </message>
    <message>
        <source>(nenhuma)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Verificando as linhas do arquivo...</source>
        <translation>Checking the file's rows...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Escolha as colunas do arquivo que trazem cada campo.</source>
        <translation>Choose the file's columns that hold each field.</translation>
    </message>
    <message>
        <source>O arquivo não tem linhas para importar.</source>
        <translation>The file has no rows to import.</translation>
    </message>
    <message>
        <source>%1 de %2 linha(s) recusada(s); nada será gravado. Primeira recusada: linha %3 do arquivo, %4.</source>
        <translation>%1 of %2 row(s) refused; nothing will be saved. First refused: file row %3, %4.</translation>
    </message>
    <message numerus="yes">
        <source>Todas as %n linha(s) podem ser importadas.</source>
        <translation>
            <numerusform>The %n row can be imported.</numerusform>
            <numerusform>All %n rows can be imported.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>karvo::sheet::ReadTexts</name>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>Could not read the file %1: %2</translation>
    </message>
    <message>
        <source>O arquivo %1 não é uma pasta de trabalho do Excel (.xlsx) válida.</source>
        <translation>The file %1 is not a valid Excel workbook (.xlsx).</translation>
    </message>
    <message>
        <source>O nome do arquivo deve terminar em .xlsx (planilha) ou .csv (valores separados): %1</source>
        <translation>The file name must end in .xlsx (spreadsheet) or .csv (separated values): %1</translation>
    </message>
</context>
<context>
    <name>karvo::sheet::ExportCommand</name>
    <message>
        <source>CSV, separado por ponto e vírgula (*.csv)</source>
        <translation>CSV, semicolon-separated (*.csv)</translation>
    </message>
</context>
</TS>
