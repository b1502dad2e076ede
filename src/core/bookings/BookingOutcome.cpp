/*
 * Maps a plan's DbStatus to a BookingOutcome and shows an outcome's message. fromStatus picks a
 * result and message id from the plan's error and keeps the status. showBookingOutcome chooses the
 * icon, then sends plan refusals to msgBoxRefusedWrite and other messages to msgBox with the
 * outcome's insert.
 */
#include "core/bookings/BookingOutcome.h"

#include "core/strings/MsgBox.h"

namespace qdl {

BookingOutcome BookingOutcome::fromStatus(const DbStatus &status) {
    // RowChanged and NoCurrentRow share one message. Any error not listed here, Busy included,
    // becomes Failed with WriteFailed. Every failure keeps the status so that its reason can be
    // shown.
    switch (status.error) {
    case DbError::None:
        return done();
    case DbError::RowChanged:
    case DbError::NoCurrentRow:
        return {BookingResult::RowChanged, BookingMessage::RowChanged, QString(), status};
    case DbError::NotOpen:
        return {BookingResult::NotOpen, BookingMessage::NotUpdating, QString(), status};
    default:
        return {BookingResult::Failed, BookingMessage::WriteFailed, QString(), status};
    }
}

void showBookingOutcome(const BookingOutcome &outcome, int lg) {
    // A failed outcome with message id 0 shows nothing.
    if (outcome.ok() || outcome.messageId == 0)
        return;
    const MsgIcon icon =
        outcome.messageId == BookingMessage::BadDates ? MsgIcon::Information : MsgIcon::Critical;
    if (!outcome.status.ok())
        msgBoxRefusedWrite(outcome.messageId, lg, icon, outcome.status);
    else
        msgBox(outcome.messageId, lg, icon, MsgButtons::Ok, MsgAnswer::Ok, outcome.insert);
}

} // namespace qdl
