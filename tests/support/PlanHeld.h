#pragma once
// Another station in the way, on a connection of its own, until it lets go:
// - Writing (the default), as a station in the middle of a write: an exclusive transaction, so
//   that every other connection finds the plan busy past its wait;
// - Reading, as a consulting station's long read across a commit: a transaction that has read
//   one row and not ended, so that it keeps its read lock; reads pass, and a commit elsewhere
//   cannot take the exclusive lock past its wait.
#include "StationFixture.h"

namespace qdltest {

class PlanHeld {
public:
    enum How { Writing, Reading };

    explicit PlanHeld(StationFixture &plan, How how = Writing);
    ~PlanHeld();
    PlanHeld(const PlanHeld &) = delete;
    PlanHeld &operator=(const PlanHeld &) = delete;

    bool held() const { return held_; }
    // Lets go of the plan, writing nothing.
    void release();

private:
    qdl::ConnectionPtr other_;
    bool held_ = false;
};

} // namespace qdltest
