#pragma once
// The board's mouse on bookings without a window: the booking behind a label read with its row,
// a dragged booking written back to the row it was read from, and the free days around a
// pressed empty cell.
#include "core/board/BoardModel.h"
#include "core/bookings/BookingOutcome.h"
#include "core/state/GlobalState.h"

#include <QDate>
#include <QString>

namespace qdl {

class Recordset;

// The message of a dropped booking whose row no longer holds what was read at the press.
constexpr int MovedBookingLost = 266;
// The word after the number of free days (it begins with a blank).
constexpr int GapDaysWord = 281;

// Reads the booking of label `index`, the row at that position of the board's recordset RS of
// the last drawing, into `b` with the row's identity. False when RS holds no such row.
bool readLabelBooking(const Global_State &g, int index, Current_Booking &b);

// Moves the booking `dragged` (as read at the press, with its row) to the resource and dates of
// `move`, into the row it was read from and nothing else. The row is read again first and taken
// only while it is still the booking dragged (stillTheBookingShown): its remark and invoice
// number, which windows write behind the board, are kept as the plan holds them now. Only an open
// plan at an updating station writes (NotOpen); a row removed since the press, or holding another
// booking or the same one changed otherwise, is not written (RowChanged, message
// MovedBookingLost). On success `dragged` holds the row as written.
BookingOutcome moveBooking(const Global_State &g, Current_Booking &dragged, const DropMove &move);

// The free days around `day` on `resource` among the bookings of `rs`: from the latest departure
// not after `day` to the earliest arrival not before it; a side without such a booking counts
// from the first visible day `DD` or up to the last one `DF`. A booking that starts before `day`
// and ends after it limits neither side. `rs` is left at its end.
int freeGapDays(Recordset &rs, const QString &resource, const QDate &day, const QDate &DD,
                const QDate &DF);

// The caption of the free gap label: the number, a blank, then the word (two blanks between).
QString gapCaption(int days, int lg);

} // namespace qdl
