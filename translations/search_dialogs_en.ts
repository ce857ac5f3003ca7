<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>karvo::TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>karvo::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
