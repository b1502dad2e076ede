#pragma once
// The invoice number of bookings, brought up to date each time the invoice editor changes an
// invoice's number (a waiting number at the first save, the final number at posting, a new
// waiting number at un-posting, none at deletion).
//
// `number` is the text of the invoice editor's number box: empty writes no number (Null, the only
// way a booking loses its invoice number); any other text its value read from its start, as the
// writers read InvNb_L (a number beyond 32 bits is refused, BadValue). Rows are addressed by their
// identity: a row that another station changed or removed meanwhile is not written (RowChanged),
// and the identities given follow the write, so that the window that holds them writes the same
// rows again later.
#include "core/bookings/BookingOutcome.h"
#include "core/platform/db/Connection.h"
#include "core/state/RowIdentity.h"

#include <QString>

namespace qdl {

// The booking open in the booking editor: its row `row`.
BookingOutcome UpdateInvNbReservation(const ConnectionPtr &plan, RowIdentity &row,
                                      const QString &number);

// Both parts of the split booking open in the split-booking editor: the clicked part's row
// `clicked` and the other part's row `other`, in one transaction.
BookingOutcome UpdateInvNbReservationSplit(const ConnectionPtr &plan, RowIdentity &clicked,
                                           RowIdentity &other, const QString &number);

// Every booking that carries the invoice's previous number `oldNumber` (the editor's InvNb_Old),
// whatever its resource, part or group, in one transaction; `changed`, when given, receives how
// many. An `oldNumber` that is empty or not a whole number of 32 bits changes nothing.
BookingOutcome UpdateInvNbInReservation(const ConnectionPtr &plan, const QString &oldNumber,
                                        const QString &number, int *changed = nullptr);

} // namespace qdl
