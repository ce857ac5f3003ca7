#pragma once

#include "framework/guard.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace karvo {

// The module's application object: it owns the module-wide objects (and, through its hidden
// owner window, every window of the module), and holds the exception hook while the module is
// synchronised with its host. One instance lives from module start to LibExit.
class ModuleApplication : public QObject {
    Q_OBJECT
public:
    // Module start: makes the instance, the module-wide objects in their order, and the date
    // format. Needs the host's QApplication. Does nothing when already started.
    static void start();
    // LibExit: frees the module-wide objects in creation order, every remaining window, the
    // exception hook and the instance.
    static void finish();
    // The running instance; nullptr before start and after finish.
    static ModuleApplication *instance();

    // The hidden window that owns the module's windows (made on first use).
    QWidget *ownerWindow();
    // Points the exception hook at the error dialog (a plain message box while there is none).
    void installErrorHook();

    ~ModuleApplication() override;

private:
    ModuleApplication();

    // Stores OBJECT in GLOBAL and frees it at finish, in creation order.
    template <typename T>
    void own(T *&global, T *object)
    {
        global = object;
        freers_.emplace_back([&global] {
            T *doomed = global;
            global = nullptr;
            delete doomed;
        });
    }

    void createModuleWideObjects();  // module_objects.cpp: the one list of them
    ExceptionHook errorHandler();

    std::unique_ptr<QWidget> owner_;
    std::vector<std::function<void()>> freers_;
};

}  // namespace karvo
