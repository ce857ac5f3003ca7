#include "statements/form_statements.h"

namespace karvo::framework {

QString permissionFlagsStatement()
{
    return QStringLiteral(
        "SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, NVL(karvo.pkg_karvo.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(karvo.pkg_karvo.get_NO_DELETE,0) NO_DELETE from DUAL");
}

}  // namespace karvo::framework
