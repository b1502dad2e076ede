#include "core/bookings/BookingOutcome.h"

#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"

namespace qdl {

BookingOutcome BookingOutcome::fromStatus(const DbStatus &status) {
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
    if (outcome.ok() || outcome.messageId == 0)
        return;
    if (outcome.busy()) {
        msgBox(PlanBusyMessage, lg, MsgIcon::Exclamation);
        return;
    }
    const MsgIcon icon =
        outcome.messageId == BookingMessage::BadDates ? MsgIcon::Information : MsgIcon::Critical;
    msgBox(outcome.messageId, lg, icon, MsgButtons::Ok, MsgAnswer::Ok,
           outcome.status.ok() ? outcome.insert : reasonText(outcome.status, lg));
}

} // namespace qdl
