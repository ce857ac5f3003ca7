// The module-wide objects: made at module start in this order and freed by LibExit in the same
// order. The search dialogs and the error dialog come first, then the data module; windows are
// owned by the hidden owner window, the rest by the application object.
#include "module/module_application.h"

#include "errors/u_erro.h"
#include "framework/form.h"
#include "framework/messages.h"
#include "search/pesquisa_global.h"
#include "search/pesquisa_global2.h"
#include "search/pesquisa_global5.h"
#include "session/data_module.h"

namespace karvo {

void ModuleApplication::createModuleWideObjects()
{
    own(F_PesquisaGlobal, new TF_PesquisaGlobal(ownerWindow()));
    own(F_PesquisaGlobal2, new TF_PesquisaGlobal2(ownerWindow()));
    own(F_PesquisaGlobal5, new TF_PesquisaGlobal5(ownerWindow()));
    own(F_Erro, makeForm<TF_Erro>(ownerWindow()));
    own(DataModule_Library, new TDataModule_Library(this));
}

// What DBSync points the exception hook at: the error dialog's translation of the error.
ExceptionHook ModuleApplication::errorHandler()
{
    return [](const std::exception &error) {
        if (F_Erro)
            F_Erro->Translate(error);
        else
            messages::error(QString::fromUtf8(error.what()));
    };
}

}  // namespace karvo
