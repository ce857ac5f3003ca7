#include "framework/permissions.h"

#include "db/query.h"
#include "statements/form_statements.h"

namespace karvo::framework {

Permissions LePermissoes()
{
    db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(permissionFlagsStatement());
    q.open();
    Permissions p;
    p.NO_Insert = q.field(QStringLiteral("NO_INSERT")).asInteger() == 1;
    p.NO_Update = q.field(QStringLiteral("NO_UPDATE")).asInteger() == 1;
    p.NO_Delete = q.field(QStringLiteral("NO_DELETE")).asInteger() == 1;
    return p;
}

}  // namespace karvo::framework
