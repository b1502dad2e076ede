#include "PlanHeld.h"

#include "core/platform/db/Connection.h"

namespace qdltest {

PlanHeld::PlanHeld(StationFixture &plan, How how)
    : other_(plan.openConnection(how == Reading ? qdl::ConnectMode::Consult
                                                : qdl::ConnectMode::Update)) {
    if (!other_)
        return;
    if (how == Writing) {
        held_ = other_->execute(QStringLiteral("BEGIN EXCLUSIVE")).ok();
        return;
    }
    if (!other_->execute(QStringLiteral("BEGIN")).ok())
        return;
    qdl::DbStatus st;
    (void)other_->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &st);
    held_ = st.ok();
    if (!held_)
        (void)other_->execute(QStringLiteral("ROLLBACK"));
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
