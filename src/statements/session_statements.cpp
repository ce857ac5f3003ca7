#include "statements/session_statements.h"

namespace karvo::session {

QString setRoleStatement(const QString &password)
{
    return password.isEmpty() ? QStringLiteral("SET ROLE KARVO_USER")
                              : QStringLiteral("SET ROLE KARVO_USER IDENTIFIED BY ") + password;
}

QString setNlsParametersStatement() { return QStringLiteral("BEGIN KARVO.SET_NLS_PARAMETERS; END;"); }

QString setCompanyStatement() { return QStringLiteral("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;"); }

QString currentCompanyStatement() { return QStringLiteral("select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual"); }

QString companyNameStatement()
{
    return QStringLiteral("select RAZAO_SOCIAL NOME from KARVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
}

QStringList companyLogoStatement()
{
    return {QStringLiteral("SELECT LOGOTIPO FROM KARVO_FIS.EMPRESA"),
            QStringLiteral(" WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA")};
}

QStringList valueLookupStatement(const QString &tabela, const QString &campo, const QString &chave,
                                 const QString &condicao)
{
    QStringList lines{QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ")
                      + chave + QStringLiteral(" = :1")};
    if (!condicao.isEmpty())
        lines << QStringLiteral("AND (") + condicao + QStringLiteral(")");
    return lines;
}

QString configurationStatement(const QString &campo)
{
    return QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM KARVO.CONFIG_KARVO");
}

QString serverClockStatement() { return QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"); }

QString moduleParametersStatement()
{
    return QStringLiteral("select * from karvo.karvo_session where name like '*BDE*%' order by n_value");
}

QString deleteModuleParametersStatement()
{
    return QStringLiteral("delete karvo.karvo_session where name like '*BDE*%'");
}

QString insertModuleParametersStatement(int count)
{
    QStringList rows;
    for (int n = 1; n <= count; ++n)
        rows << QStringLiteral("SELECT :name%1, :valor%1, %1 FROM dual").arg(n);
    return QStringLiteral("INSERT INTO karvo.karvo_session (name, c_value, n_value)\n")
           + rows.join(QStringLiteral("\nUNION ALL "));
}

}  // namespace karvo::session
