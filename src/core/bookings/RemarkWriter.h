#pragma once
// Writing a booking's remark alone, as the alarm window does when the user edits it: the shown
// row and, for a part of a split booking, its other part, and no other column.
#include "core/bookings/BookingOutcome.h"
#include "core/platform/db/Connection.h"
#include "core/state/GlobalState.h"

namespace qdl {

struct RemarkWritten {
    BookingOutcome outcome;
    bool partnerMissing = false; // a split part without its other part: the shown row alone
    // The other part as written, values and row: its row is not set when none was written.
    Current_Booking otherPart;
};

// Writes `remark` (as stored: lines ended by CR LF) into Remarque of the row `shown` was read
// from (`shown.Row_L`), while that row still holds the values it was read with; when `shown` is
// a part of a split booking, also into Remarque of its other part, taken as the split link takes
// it (splitLinkedRows and splitPartnerAmong: the choice of Found_Other_SplitPart, which however
// writes nothing here). One transaction: the shown row changed or gone at another station gives
// RowChanged and nothing is written; a failure of the second write leaves the first unwritten. A
// remark StoredValues refuses (a control character other than a line break or a tab) is refused
// with its message before anything is written.
// On success `shown` holds the new remark and its row as written, and `otherPart` the other part
// as written: a window shows them as they are, never what a row number given meanwhile to
// another booking would read.
RemarkWritten writeBookingRemark(const ConnectionPtr &plan, Current_Booking &shown,
                                 const QString &remark);

} // namespace qdl
