<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>DataLayer</name>
    <message>
        <source>O comando usa o parâmetro $%1, que não existe</source>
        <translation>The statement uses the parameter $%1, which does not exist</translation>
    </message>
    <message>
        <source>O servidor de banco de dados está ocupado: todas as conexões estão em uso e nenhuma ficou livre a tempo. A operação não foi concluída e nada foi gravado; repita-a em instantes.</source>
        <translation>The database server is busy: every connection is in use and none became free in time. The operation was not completed and nothing was saved; repeat it in a moment.</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida. A operação não foi concluída; repita-a quando o servidor estiver disponível.</source>
        <translation>The connection to the database server was lost. The operation was not completed; repeat it when the server is available.</translation>
    </message>
    <message>
        <source>O servidor de banco de dados alcançado só aceita leitura (um servidor em espera). A sessão foi recusada e nada foi gravado; repita a operação quando o servidor principal estiver disponível.</source>
        <translation>The database server reached accepts reads only (a standby server). The session was refused and nothing was written; repeat the operation when the primary server is available.</translation>
    </message>
    <message>
        <source>O comando usa %1, que o PostgreSQL não executa com o sentido do Oracle; ele não foi enviado.</source>
        <translation>The statement uses %1, which PostgreSQL does not run with Oracle&apos;s meaning; it was not sent.</translation>
    </message>
    <message>
        <source>Erro desconhecido do banco de dados</source>
        <translation>Unknown database error</translation>
    </message>
    <message>
        <source>O comando SQL está vazio</source>
        <translation>The SQL statement is empty</translation>
    </message>
    <message>
        <source>A conexão &quot;%1&quot; não está aberta</source>
        <translation>The connection &quot;%1&quot; is not open</translation>
    </message>
    <message>
        <source>Já existe uma conexão chamada &quot;%1&quot;</source>
        <translation>A connection named &quot;%1&quot; already exists</translation>
    </message>
    <message>
        <source>Conexão &quot;%1&quot; não encontrada</source>
        <translation>Connection &quot;%1&quot; not found</translation>
    </message>
    <message>
        <source>O handle de banco de dados recebido é nulo</source>
        <translation>The database handle received is null</translation>
    </message>
    <message>
        <source>O handle de banco de dados recebido não está conectado</source>
        <translation>The database handle received is not connected</translation>
    </message>
    <message>
        <source>A sessão adotada da conexão &quot;%1&quot; foi encerrada</source>
        <translation>The adopted session of the connection &quot;%1&quot; was closed</translation>
    </message>
    <message>
        <source>Driver de banco de dados &quot;%1&quot; indisponível</source>
        <translation>Database driver &quot;%1&quot; is not available</translation>
    </message>
    <message>
        <source>Já existe uma transação ativa na conexão &quot;%1&quot;</source>
        <translation>A transaction is already active on the connection &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Não há transação ativa na conexão &quot;%1&quot;</source>
        <translation>No transaction is active on the connection &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número válido (campo %2)</source>
        <translation>&quot;%1&quot; is not a valid number (field %2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma data válida (campo %2)</source>
        <translation>&quot;%1&quot; is not a valid date (field %2)</translation>
    </message>
    <message>
        <source>O registro não está em edição (campo %1)</source>
        <translation>The record is not being edited (field %1)</translation>
    </message>
    <message>
        <source>%1 (campo %2)</source>
        <translation>%1 (field %2)</translation>
    </message>
    <message>
        <source>Operação não permitida: a consulta está fechada</source>
        <translation>Operation not allowed: the query is closed</translation>
    </message>
    <message>
        <source>Campo de número %1 inexistente</source>
        <translation>There is no field number %1</translation>
    </message>
    <message>
        <source>Parâmetro &quot;%1&quot; sem valor</source>
        <translation>Parameter &quot;%1&quot; has no value</translation>
    </message>
    <message>
        <source>O comando não devolve registros</source>
        <translation>The statement returns no records</translation>
    </message>
    <message>
        <source>Campo &quot;%1&quot; não encontrado</source>
        <translation>Field &quot;%1&quot; not found</translation>
    </message>
    <message>
        <source>A consulta não pode ser alterada: ela não tem comandos de atualização</source>
        <translation>The query cannot be changed: it has no update statements</translation>
    </message>
    <message>
        <source>Não há registro para excluir</source>
        <translation>There is no record to delete</translation>
    </message>
    <message>
        <source>O comando de atualização usa &quot;%1&quot;, que não é campo da consulta</source>
        <translation>The update statement uses &quot;%1&quot;, which is not a field of the query</translation>
    </message>
    <message>
        <source>alteração</source>
        <translation>change</translation>
    </message>
    <message>
        <source>inclusão</source>
        <translation>insertion</translation>
    </message>
    <message>
        <source>exclusão</source>
        <translation>deletion</translation>
    </message>
    <message>
        <source>Não há comando de %1 para gravar o registro</source>
        <translation>There is no %1 statement to save the record</translation>
    </message>
    <message>
        <source>Falha ao gravar: o registro foi alterado ou excluído por outro usuário (%1 registros atingidos)</source>
        <translation>Could not save: another user changed or deleted the record (%1 records affected)</translation>
    </message>
    <message>
        <source>A consulta não tem comandos de atualização</source>
        <translation>The query has no update statements</translation>
    </message>
</context>
</TS>
