// Module start runs inside the loading of the library. This file is linked after every other
// part of the module, so that their static objects are ready when the module-wide windows are
// made.
#include "module/module_application.h"

#include <QApplication>

#include <cstdio>

namespace {

struct ModuleLoad {
    ModuleLoad()
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            std::fputs("libkarvo_item_orcamento: the host must create its QApplication before loading the module\n",
                       stderr);
            return;
        }
        karvo::guarded([] { karvo::ModuleApplication::start(); });
    }
    // A host that unloads the module without LibExit must not keep objects whose code is gone.
    ~ModuleLoad()
    {
        if (QCoreApplication::instance())
            karvo::ModuleApplication::finish();
    }
};

const ModuleLoad moduleLoad;

}  // namespace
