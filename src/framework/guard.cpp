#include "framework/guard.h"

#include "framework/messages.h"
#include "db/database_error.h"

#include <QString>

#include <stdexcept>

namespace karvo {

namespace {
ExceptionHook &hookSlot()
{
    static ExceptionHook hook;
    return hook;
}
}  // namespace

void setExceptionHook(ExceptionHook hook) { hookSlot() = std::move(hook); }
void clearExceptionHook() { hookSlot() = nullptr; }
bool hasExceptionHook() { return static_cast<bool>(hookSlot()); }

void reportException(const std::exception &error)
{
    if (hookSlot()) {
        try {
            hookSlot()(error);
            return;
        } catch (const std::exception &second) {
            // The hook itself failed (say the message lookup lost the connection): fall back.
            messages::error(QString::fromUtf8(second.what()));
            return;
        } catch (...) {
            messages::error(QString::fromUtf8(error.what()));
            return;
        }
    }
    messages::error(QString::fromUtf8(error.what()));
}

bool guarded(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const Abort &) {
        // stopped on purpose, already explained if at all
    } catch (const db::PostRefused &) {
        // the query's post check has told the user why
    } catch (const std::exception &error) {
        reportException(error);
    } catch (...) {
        reportException(std::runtime_error("Erro desconhecido"));
    }
    return false;
}

}  // namespace karvo
