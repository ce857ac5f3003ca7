<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>karvo::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 a %2</translation>
    </message>
</context>
<context>
    <name>karvo::errors::InconsistencyReport</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>karvo::errors::ServerMessage</name>
    <message>
        <source>Conexão com o banco de dados perdida. Feche a janela e entre novamente no sistema.</source>
        <translation>Se perdió la conexión con la base de datos. Cierre la ventana y vuelva a entrar en el sistema.</translation>
    </message>
    <message>
        <source>Registro já cadastrado: já existe um registro com estes dados.</source>
        <translation>Registro ya existente: ya hay un registro con estos datos.</translation>
    </message>
    <message>
        <source>Exclusão não permitida: há outros registros que dependem deste.</source>
        <translation>Borrado no permitido: hay otros registros que dependen de este.</translation>
    </message>
    <message>
        <source>Registro relacionado não cadastrado: informe um código existente.</source>
        <translation>Registro relacionado inexistente: indique un código existente.</translation>
    </message>
    <message>
        <source>Operação não permitida: ela quebraria a ligação entre registros relacionados.</source>
        <translation>Operación no permitida: rompería el vínculo entre registros relacionados.</translation>
    </message>
    <message>
        <source>Valor não permitido: um dos dados informados está fora dos valores aceitos.</source>
        <translation>Valor no permitido: uno de los datos indicados está fuera de los valores aceptados.</translation>
    </message>
    <message>
        <source>Campo obrigatório não informado.</source>
        <translation>Falta un campo obligatorio.</translation>
    </message>
    <message>
        <source>Acesso negado: o usuário não tem permissão para esta operação.</source>
        <translation>Acceso denegado: el usuario no tiene permiso para esta operación.</translation>
    </message>
</context>
</TS>
