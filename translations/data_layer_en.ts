<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>DataLayer</name>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida. A operação não foi concluída; repita-a quando o servidor estiver disponível.</source>
        <translation>The connection to the database server was lost. The operation was not completed; repeat it when the server is available.</translation>
    </message>
</context>
</TS>
