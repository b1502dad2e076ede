/*
 * The system clock, which reads local time from QDateTime::currentDateTime, is the default held in
 * a SeamSlot; current() and install() forward to it.
 */
#include "core/platform/Clock.h"

#include "core/platform/SeamSlot.h"

namespace qdl {

namespace {
const Clock systemClock;
SeamSlot<const Clock> slot(systemClock);
} // namespace

QDateTime Clock::now() const {
    return QDateTime::currentDateTime();
}

const Clock &Clock::current() {
    return slot.current();
}

const Clock *Clock::install(const Clock *clock) {
    return slot.install(clock);
}

} // namespace qdl
