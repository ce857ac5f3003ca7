#include "framework/permissions.h"

#include "db/query.h"

namespace karvo::framework {

Permissions LePermissoes()
{
    db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral(
        "SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, NVL(karvo.pkg_karvo.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(karvo.pkg_karvo.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q.open();
    Permissions p;
    p.NO_Insert = q.field(QStringLiteral("NO_INSERT")).asInteger() == 1;
    p.NO_Update = q.field(QStringLiteral("NO_UPDATE")).asInteger() == 1;
    p.NO_Delete = q.field(QStringLiteral("NO_DELETE")).asInteger() == 1;
    return p;
}

}  // namespace karvo::framework
