#include "budget/clock.h"

namespace karvo::budget {

namespace {
DateSource &sourceSlot()
{
    static DateSource source;
    return source;
}
}  // namespace

QDate today() { return sourceSlot() ? sourceSlot()() : QDate::currentDate(); }

void setDateSource(DateSource source) { sourceSlot() = std::move(source); }

}  // namespace karvo::budget
