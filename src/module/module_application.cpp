#include "module/module_application.h"

#include "export/scratch_file.h"

#include "session/date_format.h"

#include <QApplication>
#include <QEvent>

namespace karvo {

namespace {
ModuleApplication *&theInstance()
{
    static ModuleApplication *instance = nullptr;
    return instance;
}
}  // namespace

ModuleApplication::ModuleApplication()
{
    setObjectName(QStringLiteral("Application"));
}

ModuleApplication::~ModuleApplication()
{
    for (auto &free : freers_)
        free();
    freers_.clear();
    owner_.reset();
}

ModuleApplication *ModuleApplication::instance()
{
    return theInstance();
}

void ModuleApplication::start()
{
    if (theInstance())
        return;
    // A start that fails half-way leaves nothing behind: every entry point then says the module
    // did not start, instead of reaching for an object that was never made.
    auto app = std::unique_ptr<ModuleApplication>(new ModuleApplication);
    app->createModuleWideObjects();
    setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    // Budget rows of an export that a killed run left half written.
    sheet::removeLeftoverScratch();
    theInstance() = app.release();
}

void ModuleApplication::finish()
{
    ModuleApplication *app = theInstance();
    if (!app)
        return;
    clearExceptionHook();
    delete app;
    theInstance() = nullptr;
    // Windows released with deleteLater must go before the host unloads the code they run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget *ModuleApplication::ownerWindow()
{
    if (!owner_) {
        owner_ = std::make_unique<QWidget>();
        owner_->setObjectName(QStringLiteral("ApplicationOwner"));
    }
    return owner_.get();
}

void ModuleApplication::installErrorHook()
{
    setExceptionHook(errorHandler());
}

}  // namespace karvo
