#include "PlanHeld.h"

#include "core/platform/db/Connection.h"

namespace qdltest {

PlanHeld::PlanHeld(StationFixture &plan) : other_(plan.openConnection()) {
    held_ = other_ && other_->execute(QStringLiteral("BEGIN EXCLUSIVE")).ok();
}

PlanHeld::~PlanHeld() {
    release();
}

void PlanHeld::release() {
    if (held_)
        (void)other_->execute(QStringLiteral("ROLLBACK"));
    held_ = false;
}

} // namespace qdltest
