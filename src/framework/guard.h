#pragma once

#include <exception>
#include <functional>

namespace karvo {

// Every event handler of the module's windows runs through guarded(): an exception never
// unwinds through Qt's event loop. It goes to the exception hook, which DBSync points at the
// error dialog; before that (no hook) a plain message box shows it.
using ExceptionHook = std::function<void(const std::exception &)>;

// Thrown to stop an action without any message (a refused insert, a post the window already
// explained): guarded() swallows it.
struct Abort : std::exception {
    const char *what() const noexcept override { return "Operação cancelada"; }
};

void setExceptionHook(ExceptionHook hook);
void clearExceptionHook();
bool hasExceptionHook();

// Runs WORK; an exception it throws is handed to the hook. Returns false when WORK threw.
bool guarded(const std::function<void()> &work);

// Hands an exception to the hook (or the plain message box) as guarded() does.
void reportException(const std::exception &error);

}  // namespace karvo
