#pragma once
// The booking row (table Reservation): its codes, its kinds, and reading a row into a
// Current_Booking together with the row's identity.
//
// Kinds of rows:
//   single booking     Split "0", GroupId "C", GroupNb 0, its resource
//   part of a split    Split "1" or "2", GroupId "C", GroupNb 0 or its group's number
//   group member       Split "0" (or "1"/"2" when split), GroupId "C", the group's number
//   group head         Split "3", GroupId "A" (booked by an agent) or "L" (several resources),
//                      the group's number, no resource; never drawn on the board
// The two parts of a split booking are tied by their values only: the same Nom, Couleur and
// GroupId, part 1 ending on the day part 2 starts; their resources may differ.
#include "core/bookings/BookingOutcome.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"
#include "core/state/GlobalState.h"

#include <QList>
#include <QStringList>

namespace qdl {

namespace SplitCode {
constexpr QLatin1String Whole{"0"};  // a booking in one piece (also an unsplit group member)
constexpr QLatin1String First{"1"};  // first part of a split booking
constexpr QLatin1String Second{"2"}; // second part
constexpr QLatin1String Head{"3"};   // group head
} // namespace SplitCode

namespace GroupCode {
constexpr QLatin1String Customer{"C"}; // single booking, split part or group member
constexpr QLatin1String Agent{"A"};    // head of a group booked through an agent
constexpr QLatin1String Several{"L"};  // head of a group of several resources
} // namespace GroupCode

enum class BookingKind { Single, SplitPart, GroupMember, GroupHead };

// The kind of the row `b` describes. A split group member is a GroupMember; isSplitPart()
// tells that it is split too.
BookingKind bookingKind(const Current_Booking &b);
bool isGroupHead(const Current_Booking &b);
bool isSplitPart(const Current_Booking &b);

// The booking columns in the table's order: the order of RowIdentity::original of a booking.
const QStringList &bookingColumns();

// Copies the current row of `rs` (any recordset over rows of Reservation with its columns: the
// board's bookings, the whole table, a group's members) into `b`, with the row's identity.
// Null e-mail, remark and invoice number give empty texts, a Null group number 0.
void bookingFromRecordset(const Recordset &rs, Current_Booking &b);

// Reads row `rowId` of Reservation into `b` (values and identity). RowChanged when the row is
// no longer there.
BookingOutcome Read_Booking(const ConnectionPtr &plan, qint64 rowId, Current_Booking &b);

// Whether a booking row's values `now` are those of the booking shown with values `shown` (both
// in the order of bookingColumns()): the same in every column but those that windows write behind
// the board, the remark and the invoice number (Same); the same but for the resource too
// (ResourceDiffers); or another booking, or the same one changed beyond that (Other).
enum class ShownBooking { Same, ResourceDiffers, Other };
ShownBooking compareWithShown(const QVariantList &shown, const QVariantList &now);

// Whether row `now`, read again by the row number of `shown` (a board label, the member a window
// showed), is still the booking shown, for the plan gives the number of a deleted last row to the
// next booking made. It is when both name one row that compares with the values shown as Same, or
// as ResourceDiffers where the resource shown was renamed since (no longer in the plan: the
// bookings went with the new name). Else RowChanged, message 887; a refused look-up of the
// resource gives the plan's refusal.
BookingOutcome stillTheBookingShown(const ConnectionPtr &plan, const RowIdentity &shown,
                                    const RowIdentity &now);

// Reads again, into `b`, the booking a window showed from row `shown` (a board label, a line of a
// list), only while it is still that booking (stillTheBookingShown). RowChanged, message 888,
// when the row is gone; RowChanged, message 887, when it holds another booking or the same one
// changed at another station: in neither case is it opened or written as the one shown.
BookingOutcome readShownBooking(const ConnectionPtr &plan, const RowIdentity &shown,
                                Current_Booking &b);

// Every row a command over Reservation gives (a stored query such as RQ_GroupUsers with its
// parameters set), in its order, each with its identity.
DbStatus readBookings(const CommandPtr &query, QList<Current_Booking> *rows);

} // namespace qdl
