#include "statements/error_statements.h"

namespace karvo::errors {

QString errorMessageStatement() { return QStringLiteral("select karvo.pkg_erro.mensagem_erro(:1) mensagem from dual"); }

QStringList recordInconsistenciesStatement()
{
    return {QStringLiteral("BEGIN"), QStringLiteral("  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"),
            QStringLiteral("END;")};
}

QStringList clearInconsistenciesStatement()
{
    return {QStringLiteral("BEGIN"), QStringLiteral("  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
            QStringLiteral("  DELETE KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO;"), QStringLiteral("END;")};
}

QStringList inconsistencyListStatement()
{
    return {QStringLiteral("select i.*,"), QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
            QStringLiteral("  from karvo_fis.inconsistencia_contabilizacao i"), QStringLiteral("order by i.data,"),
            QStringLiteral("         i.especie")};
}

}  // namespace karvo::errors
