/*
 * Keeps the PlanSteps in force in one SeamSlot whose fallback is a do-nothing instance, and
 * forwards current() and install() to it.
 */
#include "core/platform/db/PlanSteps.h"

#include "core/platform/SeamSlot.h"

namespace qdl {

namespace {
PlanSteps none;
SeamSlot<PlanSteps> slot(none);
} // namespace

PlanSteps &PlanSteps::current() {
    return slot.current();
}

PlanSteps *PlanSteps::install(PlanSteps *steps) {
    return slot.install(steps);
}

} // namespace qdl
