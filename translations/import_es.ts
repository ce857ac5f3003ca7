<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::budget::ImportTexts</name>
    <message>
        <source>Pode ser importada</source>
        <translation>Se puede importar</translation>
    </message>
    <message>
        <source>Linha não encontrada no orçamento</source>
        <translation>Línea no encontrada en el presupuesto</translation>
    </message>
    <message>
        <source>Mais de uma linha do orçamento com este objeto de custo</source>
        <translation>Más de una línea del presupuesto con este objeto de costo</translation>
    </message>
    <message>
        <source>Empenho não encontrado</source>
        <translation>Compromiso no encontrado</translation>
    </message>
    <message>
        <source>Empenho inativo ou que não recebe orçamento</source>
        <translation>Compromiso inactivo o que no recibe presupuesto</translation>
    </message>
    <message>
        <source>Empenho de outro tipo que o da linha</source>
        <translation>Compromiso de otro tipo que el de la línea</translation>
    </message>
    <message>
        <source>Valor que não é um número</source>
        <translation>Valor que no es un número</translation>
    </message>
    <message>
        <source>Valor com mais casas decimais que centavos</source>
        <translation>Valor con más decimales que centavos</translation>
    </message>
    <message>
        <source>Valor fora do limite</source>
        <translation>Valor fuera del límite</translation>
    </message>
    <message>
        <source>Empenho repetido na linha</source>
        <translation>Compromiso repetido en la línea</translation>
    </message>
    <message>
        <source>Valor maior que o Saldo disponível!</source>
        <translation>¡Valor mayor que el Saldo disponible!</translation>
    </message>
    <message>
        <source>Sem permissão para alterar a distribuição</source>
        <translation>Sin permiso para modificar la distribución</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Item_Orcamento_Importa</name>
    <message>
        <source>Linha do Arquivo</source>
        <translation>Fila del Archivo</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de Costo</translation>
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
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Importa</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Arquivo:</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>&amp;Planilha:</source>
        <translation>&amp;Hoja:</translation>
    </message>
    <message>
        <source>&amp;Objeto de Custo:</source>
        <translation>&amp;Objeto de Costo:</translation>
    </message>
    <message>
        <source>&amp;Código do Empenho:</source>
        <translation>&amp;Código del Compromiso:</translation>
    </message>
    <message>
        <source>&amp;Valor:</source>
        <translation>&amp;Valor:</translation>
    </message>
    <message>
        <source>&amp;Importa</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>Im&amp;porta</source>
        <translation>Im&amp;portar</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Planilhas (*.xlsx *.csv)</source>
        <translation>Hojas de cálculo (*.xlsx *.csv)</translation>
    </message>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx)</source>
        <translation>Libro de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Valores separados (*.csv)</source>
        <translation>Valores separados (*.csv)</translation>
    </message>
    <message>
        <source>(nenhuma)</source>
        <translation>(ninguna)</translation>
    </message>
    <message>
        <source>Verificando as linhas do arquivo...</source>
        <translation>Verificando las filas del archivo...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Escolha as colunas do arquivo que trazem cada campo.</source>
        <translation>Elija las columnas del archivo que traen cada campo.</translation>
    </message>
    <message>
        <source>O arquivo não tem linhas para importar.</source>
        <translation>El archivo no tiene filas para importar.</translation>
    </message>
    <message>
        <source>%1 de %2 linha(s) recusada(s); nada será gravado. Primeira recusada: linha %3 do arquivo, %4.</source>
        <translation>%1 de %2 fila(s) rechazada(s); no se grabará nada. Primera rechazada: fila %3 del archivo, %4.</translation>
    </message>
    <message numerus="yes">
        <source>Todas as %n linha(s) podem ser importadas.</source>
        <translation>
            <numerusform>La %n fila se puede importar.</numerusform>
            <numerusform>Las %n filas se pueden importar.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>karvo::sheet::ReadTexts</name>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>No fue posible leer el archivo %1: %2</translation>
    </message>
    <message>
        <source>O arquivo %1 não é uma pasta de trabalho do Excel (.xlsx) válida.</source>
        <translation>El archivo %1 no es un libro de Excel (.xlsx) válido.</translation>
    </message>
    <message>
        <source>O nome do arquivo deve terminar em .xlsx (planilha) ou .csv (valores separados): %1</source>
        <translation>El nombre del archivo debe terminar en .xlsx (hoja de cálculo) o .csv (valores separados): %1</translation>
    </message>
</context>
<context>
    <name>karvo::sheet::ExportCommand</name>
    <message>
        <source>CSV, separado por ponto e vírgula (*.csv)</source>
        <translation>CSV, separado por punto y coma (*.csv)</translation>
    </message>
</context>
</TS>
