#pragma once
// The moments between two steps of a reader or a writer of the plan at which another station's
// write could come. The program does nothing there; a test puts another station's work there
// (through ScopedOverride) to show what the steps that follow make of it.
namespace qdl {

class PlanSteps {
public:
    virtual ~PlanSteps() = default;
    // Called at `moment` (one of PlanMoment) on the thread of the reader or writer.
    virtual void reached(const char *moment) { (void)moment; }

    // The one in force. install() puts another in force (nullptr: the program's, which does
    // nothing) and returns the one it replaces (see ScopedOverride).
    static PlanSteps &current();
    static PlanSteps *install(PlanSteps *steps);
};

namespace PlanMoment {
// The renumbering of the period's invoices has begun and has not taken the plan for its writes.
inline constexpr char RenumberingBegun[] = "renumbering begun";
// The renumbering has ended its transaction (done, refused or undone) and not yet given its
// outcome to its caller.
inline constexpr char RenumberingEnded[] = "renumbering ended";
// The options window's Save has written the options file and the plan's copy of it, and not yet
// committed its transaction.
inline constexpr char OptionsFileWritten[] = "options file written";
// The heading's save has put both its files in place and not yet committed its transaction.
inline constexpr char HeaderFilesInPlace[] = "header files in place";
// A stored invoice is being read: its rows are read, its identity not yet.
inline constexpr char InvoiceRowsRead[] = "invoice rows read";
// A drawing of the board has read its booking labels, the last of its reads, and not yet shown
// them.
inline constexpr char BookingLabelsRead[] = "booking labels read";
} // namespace PlanMoment

} // namespace qdl
