<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>karvo::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>karvo::errors::InconsistencyReport</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>karvo::errors::ServerMessage</name>
    <message>
        <source>Conexão com o banco de dados perdida. Feche a janela e entre novamente no sistema.</source>
        <translation>The connection to the database was lost. Close the window and log in to the system again.</translation>
    </message>
    <message>
        <source>Registro já cadastrado: já existe um registro com estes dados.</source>
        <translation>Record already exists: there is already a record with these data.</translation>
    </message>
    <message>
        <source>Exclusão não permitida: há outros registros que dependem deste.</source>
        <translation>Deletion not allowed: other records depend on this one.</translation>
    </message>
    <message>
        <source>Registro relacionado não cadastrado: informe um código existente.</source>
        <translation>Related record not found: enter an existing code.</translation>
    </message>
    <message>
        <source>Operação não permitida: ela quebraria a ligação entre registros relacionados.</source>
        <translation>Operation not allowed: it would break the link between related records.</translation>
    </message>
    <message>
        <source>Valor não permitido: um dos dados informados está fora dos valores aceitos.</source>
        <translation>Value not allowed: one of the values entered is outside the accepted values.</translation>
    </message>
    <message>
        <source>Campo obrigatório não informado.</source>
        <translation>A required field was not filled in.</translation>
    </message>
    <message>
        <source>Acesso negado: o usuário não tem permissão para esta operação.</source>
        <translation>Access denied: the user has no permission for this operation.</translation>
    </message>
</context>
</TS>
