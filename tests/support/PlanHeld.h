#pragma once
// Another station in the way, on a connection of its own, until it lets go:
// - Writing (the default), as a station in the middle of a write: an exclusive transaction, so
//   that every other connection finds the plan busy past its wait;
// - Reading, as a consulting station's long read across a commit: a transaction that has read
//   one row and not ended, so that it keeps its read lock; reads pass, and a commit elsewhere
//   cannot take the exclusive lock past its wait.
#include "StationFixture.h"

#include <QList>
#include <functional>
#include <optional>
#include <utility>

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

// A window's read made by `read` while another station holds the plan (`other`, made here):
// it says so once (927). The plan is then let go, unless `heldAgain`.
void readWhileHeld(StationFixture &station, std::optional<PlanHeld> &other, bool heldAgain,
                   const std::function<void()> &read);
// After a press that followed readWhileHeld(): the refusal said once more only when held again,
// in language `lg`.
void refusalSaidAgainOnlyWhenHeld(StationFixture &station, bool heldAgain, int lg);

// The rows of a test of a press after a read the plan refused: a column "heldAgain" (the plan
// still held at the press, or let go before it) and a column "lg" (0 English, 1000 French).
void addHeldAgainRows();
// The same for several presses: a column "button" first, the object name of each of `buttons`
// (named in the row's tag by its first text), with a row let go and a row held again, in one
// language and the other, the language of the first row going round from button to button.
void addHeldAgainRows(const QList<std::pair<const char *, const char *>> &buttons);

} // namespace qdltest
