// The module-wide objects: made at module start in this order and freed by LibExit in the same
// order. The search dialogs and the error dialog come first, then the data module; windows are
// owned by the hidden owner window, the rest by the application object.
#include "module_application.h"

#include "search/pesquisa_global.h"
#include "search/pesquisa_global2.h"
#include "search/pesquisa_global5.h"
#include "session/data_module.h"

namespace karvo {

void ModuleApplication::createModuleWideObjects()
{
    QWidget *owner = ownerWindow();
    own(F_PesquisaGlobal, new TF_PesquisaGlobal(owner));
    own(F_PesquisaGlobal2, new TF_PesquisaGlobal2(owner));
    own(F_PesquisaGlobal5, new TF_PesquisaGlobal5(owner));
    own(DataModule_Library, new TDataModule_Library(this));
}

// Errors in the module's windows go to the error dialog's translation once DBSync ran.
ExceptionHook ModuleApplication::errorHandler()
{
    return {};
}

}  // namespace karvo
