/*
 * Writes a remark into the shown row and, for a split part, into its other part's row, in one
 * transaction. StoredValues vets the text first. The shown row is rewritten through a copy of its
 * identity. The partner is then found with splitLinkedRows and splitPartnerAmong. A missing
 * partner keeps the first write and sets partnerMissing. `shown` and `otherPart` change only after
 * success.
 */
#include "core/bookings/RemarkWriter.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingRows.h"
#include "core/bookings/SplitPartner.h"
#include "core/plandb/StoredValues.h"

namespace qdl {

RemarkWritten writeBookingRemark(const ConnectionPtr &plan, Current_Booking &shown,
                                 const QString &remark) {
    RemarkWritten w;
    const QStringList column{QStringLiteral("Remarque")};
    if (const auto refused = StoredValues().remark(column.first(), remark).refusal()) {
        w.outcome = BookingOutcome::refused(refused->messageId, refused->insert);
        return w;
    }
    const QVariantList value{remark};
    // A copy of the row identity, so a rolled-back write leaves `shown.Row_L` as it was.
    RowIdentity row = shown.Row_L;
    Current_Booking other;
    bool missing = false;
    w.outcome = inTransaction(plan, [&] {
        BookingOutcome o = rewriteColumns(plan, row, column, value);
        if (!o || !isSplitPart(shown))
            return o;
        QList<Current_Booking> rows;
        const DbStatus status = splitLinkedRows(plan, shown, &rows);
        if (!status)
            return BookingOutcome::fromStatus(status);
        const SplitPartner partner = splitPartnerAmong(shown, rows);
        // Returning the first write's outcome commits the shown row's remark on its own.
        if (!partner.found()) {
            missing = true;
            return o;
        }
        other = partner.other;
        return rewriteColumns(plan, other.Row_L, column, value);
    });
    if (w.outcome) {
        shown.Rem_L = remark;
        shown.Row_L = row;
        w.partnerMissing = missing;
        // `otherPart` is filled only when a partner row was written.
        if (other.Row_L.isSet()) {
            other.Rem_L = remark;
            w.otherPart = other;
        }
    }
    return w;
}

} // namespace qdl
