#include "session/session_clock.h"

namespace karvo::session {

namespace {

Clock &clockSlot()
{
    static Clock clock;
    return clock;
}

}  // namespace

void setClock(Clock clock) { clockSlot() = std::move(clock); }

QDateTime now() { return clockSlot() ? clockSlot()() : QDateTime::currentDateTime(); }

QDate today() { return now().date(); }

}  // namespace karvo::session
