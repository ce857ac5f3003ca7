// The three functions the host calls. None lets an exception reach the host: a failure goes to
// the exception hook (the error dialog once DBSync installed it) and the call returns.
#include "module/module_entry.h"

#include "framework/guard.h"

#include <QtGlobal>

class QSqlDatabase;

extern "C" {

Q_DECL_EXPORT void DBSync(void *, QSqlDatabase *handle, void *)
{
    karvo::guarded([handle] { karvo::module::DBSync(handle); });
}

Q_DECL_EXPORT void Ex_F_Item_Orcamento(void *, unsigned int modal)
{
    karvo::guarded([modal] { karvo::module::Ex_F_Item_Orcamento((modal & 0xFFu) != 0); });
}

Q_DECL_EXPORT void LibExit()
{
    karvo::guarded([] { karvo::module::LibExit(); });
}

}  // extern "C"
