#include "gui/bookings/BookingEditors.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/SplitPartner.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "gui/bookings/Reservation.h"
#include "gui/bookings/ReservationGrp.h"
#include "gui/bookings/ReservationSplit.h"
#include "gui/platform/ModalRunner.h"

namespace qdl {

bool openBookingEditor(Global_State &g, QWidget *parent) {
    // The booking as the plan holds it now, not as the board's rows were read at its drawing:
    // another station may have renamed its resource since (with its bookings), deleted it, or
    // given its row number to a booking made since. Where the plan does not answer, the editor
    // opens on the board's rows and its own reads say so.
    bool changed = false;
    if (g.Row_L.isSet()) {
        Current_Booking now;
        const BookingOutcome read = readShownBooking(g.Cnt_DB, g.Row_L, now);
        if (read.result == BookingResult::RowChanged) {
            // The board draws its rows again, as the plan has them.
            msgBox(read.messageId, g.Id_Lg, MsgIcon::Exclamation);
            return true;
        }
        if (read) {
            // A resource renamed counts as a change of the plan: the caller draws it as it is.
            changed = now.Row_L.original != g.Row_L.original;
            static_cast<Current_Booking &>(g) = now;
        }
    }
    g.OpenGroup = false;
    if (isSplitPart(g)) {
        Current_Booking clicked = g;
        const SplitPartner partner = Found_Other_SplitPart(g.Cnt_DB, clicked);
        switch (partner.result) {
        case SplitPartner::Result::Forgotten:
            // The chosen part is a single booking now, whatever the answer.
            static_cast<Current_Booking &>(g) = clicked;
            msgBox(SplitMessage::Forgotten, g.Id_Lg, MsgIcon::Critical);
            return true;
        case SplitPartner::Result::NotRead:
            // Nothing was read, so nothing opens; the next press looks for the other part again.
            msgBoxRefusedRead(g.Id_Lg, partner.read);
            return changed;
        case SplitPartner::Result::Failed:
            showBookingOutcome(partner.outcome, g.Id_Lg);
            return partner.outcome.result == BookingResult::RowChanged || changed;
        case SplitPartner::Result::Found:
            break;
        }
        ReservationSplit window(g, partner, parent);
        runModal(window);
        changed = window.planChanged() || changed;
    } else {
        Reservation window(g, parent);
        runModal(window);
        changed = window.planChanged() || changed;
    }
    // The group button closed the booking's window: its group follows, for the booking's group
    // number.
    if (g.OpenGroup && openGroupEditor(g, parent))
        changed = true;
    return changed;
}

} // namespace qdl
