/*
 * Writes invoice numbers into the InvNb column of bookings. storedNumber turns the editor's text
 * into the value to write: Null for a blank box, and nothing when invoiceNumberOf gives no 32-bit
 * value. All three public functions use it and refuse with BadValue on InvNb before any write. The
 * single-row and split writers rewrite rows by identity through rewriteColumns.
 * UpdateInvNbInReservation rewrites every row holding the previous number with a single UPDATE.
 */
#include "core/bookings/InvoiceNumbers.h"

#include "core/bookings/BookingChecks.h"
#include "core/bookings/BookingRows.h"

#include <limits>
#include <optional>

namespace qdl {

namespace {

// The value written for the number box's text: Null for an empty box; nothing when the number
// cannot be stored.
std::optional<QVariant> storedNumber(const QString &number) {
    // Whitespace alone counts as empty, so "   " writes Null and clears the booking's number.
    if (number.trimmed().isEmpty())
        return QVariant();
    const std::optional<qint32> n = invoiceNumberOf(number);
    if (!n)
        return std::nullopt;
    return QVariant(*n);
}

// A previous number as the invoice editor kept it: a whole number, a sign allowed, blanks around.
std::optional<qint32> previousNumber(const QString &text) {
    const QString t = text.trimmed();
    bool ok = false;
    // The text is read as a 64-bit number so that values outside 32 bits can be rejected rather
    // than wrapped. For example, " -12 " gives -12, while "3000000000" parses but is above the
    // qint32 maximum and gives nothing.
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

BookingOutcome badNumber() {
    return BookingOutcome::refused(BookingMessage::BadValue, QStringLiteral("InvNb"));
}

// Writes `value` into InvNb of row `row`.
BookingOutcome writeNumber(const ConnectionPtr &plan, RowIdentity &row, const QVariant &value) {
    return rewriteColumns(plan, row, {QStringLiteral("InvNb")}, {value});
}

} // namespace

BookingOutcome UpdateInvNbReservation(const ConnectionPtr &plan, RowIdentity &row,
                                      const QString &number) {
    const std::optional<QVariant> value = storedNumber(number);
    if (!value)
        return badNumber();
    return writeNumber(plan, row, *value);
}

BookingOutcome UpdateInvNbReservationSplit(const ConnectionPtr &plan, RowIdentity &clicked,
                                           RowIdentity &other, const QString &number) {
    const std::optional<QVariant> value = storedNumber(number);
    if (!value)
        return badNumber();
    // The writes work on copies. If the second write fails and the transaction rolls back, the
    // caller's identities are not left pointing at a first write that no longer exists.
    RowIdentity clickedRow = clicked;
    RowIdentity otherRow = other;
    const BookingOutcome outcome = inTransaction(plan, [&] {
        const BookingOutcome first = writeNumber(plan, clickedRow, *value);
        if (!first)
            return first;
        return writeNumber(plan, otherRow, *value);
    });
    if (outcome) {
        clicked = clickedRow;
        other = otherRow;
    }
    return outcome;
}

BookingOutcome UpdateInvNbInReservation(const ConnectionPtr &plan, const QString &oldNumber,
                                        const QString &number, int *changed) {
    if (changed)
        *changed = 0;
    // An unreadable previous number ends here as a success with `changed` 0. Because it is tested
    // first, a bad new number paired with a bad old number is not refused.
    const std::optional<qint32> previous = previousNumber(oldNumber);
    if (!previous)
        return BookingOutcome::done();
    const std::optional<QVariant> value = storedNumber(number);
    if (!value)
        return badNumber();
    int written = 0;
    const BookingOutcome outcome = inTransaction(plan, [&] {
        // ?1 is the new value, which may be Null, and ?2 is the previous number. Every row holding
        // ?2 is rewritten, whatever its row identity.
        return BookingOutcome::fromStatus(
            plan->execute(QStringLiteral("UPDATE Reservation SET InvNb = ?1 WHERE InvNb = ?2"),
                          {*value, QVariant(*previous)}, &written));
    });
    // `changed` is filled only on success, so a rolled-back update reports 0.
    if (outcome && changed)
        *changed = written;
    return outcome;
}

} // namespace qdl
