<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>DataLayer</name>
    <message>
        <source>O comando usa o parâmetro $%1, que não existe</source>
        <translation>La instrucción usa el parámetro $%1, que no existe</translation>
    </message>
    <message>
        <source>O servidor de banco de dados está ocupado: todas as conexões estão em uso e nenhuma ficou livre a tempo. A operação não foi concluída e nada foi gravado; repita-a em instantes.</source>
        <translation>El servidor de base de datos está ocupado: todas las conexiones están en uso y ninguna quedó libre a tiempo. La operación no se concluyó y no se grabó nada; repítala en unos instantes.</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida. A operação não foi concluída; repita-a quando o servidor estiver disponível.</source>
        <translation>Se perdió la conexión con el servidor de base de datos. La operación no se completó; repítala cuando el servidor esté disponible.</translation>
    </message>
    <message>
        <source>O servidor de banco de dados alcançado só aceita leitura (um servidor em espera). A sessão foi recusada e nada foi gravado; repita a operação quando o servidor principal estiver disponível.</source>
        <translation>El servidor de base de datos alcanzado solo acepta lectura (un servidor en espera). La sesión fue rechazada y no se grabó nada; repita la operación cuando el servidor principal esté disponible.</translation>
    </message>
    <message>
        <source>O comando usa %1, que o PostgreSQL não executa com o sentido do Oracle; ele não foi enviado.</source>
        <translation>La sentencia usa %1, que PostgreSQL no ejecuta con el sentido de Oracle; no fue enviada.</translation>
    </message>
    <message>
        <source>Erro desconhecido do banco de dados</source>
        <translation>Error desconocido de la base de datos</translation>
    </message>
    <message>
        <source>O comando SQL está vazio</source>
        <translation>La sentencia SQL está vacía</translation>
    </message>
    <message>
        <source>A conexão &quot;%1&quot; não está aberta</source>
        <translation>La conexión &quot;%1&quot; no está abierta</translation>
    </message>
    <message>
        <source>Já existe uma conexão chamada &quot;%1&quot;</source>
        <translation>Ya existe una conexión llamada &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Conexão &quot;%1&quot; não encontrada</source>
        <translation>No se encontró la conexión &quot;%1&quot;</translation>
    </message>
    <message>
        <source>O handle de banco de dados recebido é nulo</source>
        <translation>El identificador de base de datos recibido es nulo</translation>
    </message>
    <message>
        <source>O handle de banco de dados recebido não está conectado</source>
        <translation>El identificador de base de datos recibido no está conectado</translation>
    </message>
    <message>
        <source>A sessão adotada da conexão &quot;%1&quot; foi encerrada</source>
        <translation>La sesión adoptada de la conexión &quot;%1&quot; fue cerrada</translation>
    </message>
    <message>
        <source>Driver de banco de dados &quot;%1&quot; indisponível</source>
        <translation>El controlador de base de datos &quot;%1&quot; no está disponible</translation>
    </message>
    <message>
        <source>Já existe uma transação ativa na conexão &quot;%1&quot;</source>
        <translation>Ya hay una transacción activa en la conexión &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Não há transação ativa na conexão &quot;%1&quot;</source>
        <translation>No hay ninguna transacción activa en la conexión &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número válido (campo %2)</source>
        <translation>&quot;%1&quot; no es un número válido (campo %2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma data válida (campo %2)</source>
        <translation>&quot;%1&quot; no es una fecha válida (campo %2)</translation>
    </message>
    <message>
        <source>O registro não está em edição (campo %1)</source>
        <translation>El registro no está en edición (campo %1)</translation>
    </message>
    <message>
        <source>%1 (campo %2)</source>
        <translation>%1 (campo %2)</translation>
    </message>
    <message>
        <source>Operação não permitida: a consulta está fechada</source>
        <translation>Operación no permitida: la consulta está cerrada</translation>
    </message>
    <message>
        <source>Campo de número %1 inexistente</source>
        <translation>No existe el campo número %1</translation>
    </message>
    <message>
        <source>Parâmetro &quot;%1&quot; sem valor</source>
        <translation>Parámetro &quot;%1&quot; sin valor</translation>
    </message>
    <message>
        <source>O comando não devolve registros</source>
        <translation>La sentencia no devuelve registros</translation>
    </message>
    <message>
        <source>Campo &quot;%1&quot; não encontrado</source>
        <translation>No se encontró el campo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>A consulta não pode ser alterada: ela não tem comandos de atualização</source>
        <translation>La consulta no se puede modificar: no tiene sentencias de actualización</translation>
    </message>
    <message>
        <source>Não há registro para excluir</source>
        <translation>No hay ningún registro para borrar</translation>
    </message>
    <message>
        <source>O comando de atualização usa &quot;%1&quot;, que não é campo da consulta</source>
        <translation>La sentencia de actualización usa &quot;%1&quot;, que no es un campo de la consulta</translation>
    </message>
    <message>
        <source>alteração</source>
        <translation>modificación</translation>
    </message>
    <message>
        <source>inclusão</source>
        <translation>inserción</translation>
    </message>
    <message>
        <source>exclusão</source>
        <translation>borrado</translation>
    </message>
    <message>
        <source>Não há comando de %1 para gravar o registro</source>
        <translation>No hay sentencia de %1 para grabar el registro</translation>
    </message>
    <message>
        <source>Falha ao gravar: o registro foi alterado ou excluído por outro usuário (%1 registros atingidos)</source>
        <translation>No se pudo grabar: otro usuario modificó o borró el registro (%1 registros afectados)</translation>
    </message>
    <message>
        <source>A consulta não tem comandos de atualização</source>
        <translation>La consulta no tiene sentencias de actualización</translation>
    </message>
</context>
</TS>
