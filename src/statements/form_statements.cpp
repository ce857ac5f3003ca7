#include "statements/form_statements.h"

namespace karvo::framework {

QString permissionFlagsStatement()
{
    return QStringLiteral(
        "SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, NVL(karvo.pkg_karvo.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(karvo.pkg_karvo.get_NO_DELETE,0) NO_DELETE from DUAL");
}

QStringList rememberedCriteriaStatement()
{
    return {QStringLiteral("select  rpad(' ',2) conector, "), QStringLiteral("           rpad(' ',30) campo,"),
            QStringLiteral("           rpad(' ',15) operador,"), QStringLiteral("           rpad(' ',40) valor1,"),
            QStringLiteral("           rpad(' ',40) valor2"),     QStringLiteral("    from dual"),
            QStringLiteral("where 1 = 0")};
}

}  // namespace karvo::framework
