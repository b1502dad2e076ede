#include "core/board/BookingMoves.h"

#include "core/board/ResourceRows.h"
#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingWriters.h"
#include "core/platform/db/Recordset.h"
#include "core/strings/ResText.h"

#include <optional>

namespace qdl {

bool readLabelBooking(const Global_State &g, int index, Current_Booking &b) {
    const RecordsetPtr &rs = g.RS;
    if (!rs || index < 0 || index >= rs->recordCount())
        return false;
    rs->moveFirst();
    rs->move(index);
    if (rs->eof())
        return false;
    bookingFromRecordset(*rs, b);
    return true;
}

BookingOutcome moveBooking(const Global_State &g, Current_Booking &dragged, const DropMove &move) {
    if (!planOpenForChanges(g))
        return {BookingResult::NotOpen, BookingMessage::NotUpdating, QString(), {}};
    // The booking dragged as the plan holds it now, by the label's own rule: a remark or an
    // invoice number written since the board was drawn, here or at another station, goes with
    // it; another booking on its row number, or the booking changed otherwise, is not moved.
    Current_Booking now;
    BookingOutcome outcome = readShownBooking(g.Cnt_DB, dragged.Row_L, now);
    if (outcome) {
        now.Res_L = move.Res_L;
        now.DD_L = move.DD_L;
        now.DF_L = move.DF_L;
        // Written while the row still holds what was just read.
        outcome = MAJ_Reservation(g.Cnt_DB, now);
    }
    if (outcome.result == BookingResult::RowChanged) {
        outcome.messageId = MovedBookingLost;
        outcome.insert.clear();
        return outcome;
    }
    if (outcome)
        dragged = now;
    return outcome;
}

int freeGapDays(Recordset &rs, const QString &resource, const QDate &day, const QDate &DD,
                const QDate &DF) {
    std::optional<qint64> before, after;
    const auto keepSmaller = [](std::optional<qint64> &side, qint64 days) {
        if (!side || days < *side)
            side = days;
    };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.value(QStringLiteral("Resource")).toString() != resource)
            continue;
        const QDate end = rs.value(QStringLiteral("Date_fin")).toDate();
        const QDate start = rs.value(QStringLiteral("Date_deb")).toDate();
        if (end.isValid() && end <= day)
            keepSmaller(before, end.daysTo(day));
        if (start.isValid() && start >= day)
            keepSmaller(after, day.daysTo(start));
    }
    return int(before.value_or(DD.daysTo(day)) + after.value_or(day.daysTo(DF)));
}

QString gapCaption(int days, int lg) {
    return QString::number(days) + QLatin1Char(' ') + Res_Text(GapDaysWord + lg);
}

} // namespace qdl
