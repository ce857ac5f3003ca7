// The module-wide objects: made at module start in this order and freed by LibExit in the same
// order. The search dialogs and the error dialog come first, then the data module; windows are
// owned by the hidden owner window, the rest by the application object.
#include "module_application.h"

#include "session/data_module.h"

namespace karvo {

void ModuleApplication::createModuleWideObjects()
{
    own(DataModule_Library, new TDataModule_Library(this));
}

// Errors in the module's windows go to the error dialog's translation once DBSync ran.
ExceptionHook ModuleApplication::errorHandler()
{
    return {};
}

}  // namespace karvo
