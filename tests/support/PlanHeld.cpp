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

PlanReadHeld::PlanReadHeld(StationFixture &plan)
    : other_(plan.openConnection(qdl::ConnectMode::Consult)) {
    if (!other_ || !other_->execute(QStringLiteral("BEGIN")).ok())
        return;
    qdl::DbStatus st;
    (void)other_->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &st);
    held_ = st.ok();
}

PlanReadHeld::~PlanReadHeld() {
    release();
}

void PlanReadHeld::release() {
    if (held_)
        (void)other_->execute(QStringLiteral("ROLLBACK"));
    held_ = false;
}

StationInTheWay::StationInTheWay(StationFixture &plan, bool reading) {
    if (reading)
        reader_.emplace(plan);
    else
        writer_.emplace(plan);
}

} // namespace qdltest
