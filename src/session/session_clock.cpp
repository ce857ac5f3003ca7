/*
 * Tells the time from a replaceable source, falling back to the system clock while none is set.
 */
#include "session/session_clock.h"

namespace karvo::clock {

namespace {

Source &clockSlot()
{
    static Source clock;
    return clock;
}

}  // namespace

void setSource(Source source) { clockSlot() = std::move(source); }

QDateTime now() { return clockSlot() ? clockSlot()() : QDateTime::currentDateTime(); }

QDate today() { return now().date(); }

}  // namespace karvo::clock
