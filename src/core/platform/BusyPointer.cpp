/*
 * A do-nothing BusyPointer is the default held in a SeamSlot; current() and install() only forward
 * to that slot.
 */
#include "core/platform/BusyPointer.h"

#include "core/platform/SeamSlot.h"

namespace qdl {

namespace {
BusyPointer none;
SeamSlot<BusyPointer> slot(none);
} // namespace

BusyPointer &BusyPointer::current() {
    return slot.current();
}

BusyPointer *BusyPointer::install(BusyPointer *pointer) {
    return slot.install(pointer);
}

} // namespace qdl
