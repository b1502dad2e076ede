#pragma once
// Another station holding the plan, as a station in the middle of a write does: a connection of
// its own in an exclusive transaction, so that every other connection finds the plan busy past
// its wait, until it lets go.
#include "StationFixture.h"

#include <optional>

namespace qdltest {

class PlanHeld {
public:
    explicit PlanHeld(StationFixture &plan);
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

// Another station reading the plan across a commit, as a consulting station's long read does: a
// connection of its own in a transaction that has read one row and not ended, so that it keeps
// its read lock; a commit elsewhere then cannot take the exclusive lock past its wait.
class PlanReadHeld {
public:
    explicit PlanReadHeld(StationFixture &plan);
    ~PlanReadHeld();
    PlanReadHeld(const PlanReadHeld &) = delete;
    PlanReadHeld &operator=(const PlanReadHeld &) = delete;

    bool held() const { return held_; }
    void release();

private:
    qdl::ConnectionPtr other_;
    bool held_ = false;
};

// Another station in the way of a write that also puts files beside the plan: one holding the
// plan (PlanHeld), or one reading it across the write (PlanReadHeld) when `reading`.
class StationInTheWay {
public:
    StationInTheWay(StationFixture &plan, bool reading);

    bool held() const { return writer_ ? writer_->held() : reader_->held(); }

private:
    std::optional<PlanHeld> writer_;
    std::optional<PlanReadHeld> reader_;
};

} // namespace qdltest
