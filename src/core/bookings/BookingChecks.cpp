/*
 * Turns typed texts into numbers of persons, requested resources and invoice numbers, and checks a
 * whole booking before it is written. checkBooking first runs the refusals shared by every writer
 * of the plan (StoredValues), then the booking's own ranges and codes, then each text's length
 * against its Reservation column size from the schema. It stops at the first fault, so the outcome
 * names only that one.
 */
#include "core/bookings/BookingChecks.h"

#include "core/bookings/BookingRecord.h"
#include "core/plandb/Schema.h"
#include "core/plandb/StoredValues.h"
#include "core/strings/LeadingNumber.h"

#include <cmath>
#include <limits>

namespace qdl {

namespace {

std::optional<int> wholeNumber(const QString &text, int lowest, int highest) {
    const QString t = text.trimmed();
    // At most nine digits, so toInt cannot overflow: 999999999 is below 2147483647.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    // Only ASCII digits pass, so "+5", "-1", "1.5" and "1 2" all give nothing.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int n = t.toInt();
    // The range comes from the caller: "0" is a valid number of persons but gives nothing as a
    // number requested, whose least is 1.
    if (n < lowest || n > highest)
        return std::nullopt;
    return n;
}

} // namespace

std::optional<int> personsFromText(const QString &text) {
    return wholeNumber(text, 0, MaxPersons);
}

std::optional<int> requestedFromText(const QString &text) {
    return wholeNumber(text, 1, MaxRequested);
}

std::optional<qint32> invoiceNumberOf(const QString &text) {
    const double whole = std::nearbyint(leadingNumber(text)); // halves to the even neighbour
    // Out-of-range values are refused before the cast, since converting a double beyond qint32 to
    // an integer is undefined; "2147483648" gives nothing.
    if (whole < double(std::numeric_limits<qint32>::min()) ||
        whole > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(whole);
}

int planTextLength(const QString &text) {
    // Counts code points: a character outside the Basic Multilingual Plane is two UTF-16 units but
    // counts as one.
    return int(text.toUcs4().size());
}

int bookingColumnSize(const QString &column) {
    const ColumnInfo *info = planColumn(QStringLiteral("Reservation"), column);
    // A column the schema does not know has size 0, so any non-empty text checked against it is
    // too long.
    return info ? info->size : 0;
}

BookingOutcome checkBooking(const Current_Booking &b) {
    using namespace BookingMessage;
    // Invalid dates are refused before StoredValues sees them.
    if (!b.DD_L.isValid() || !b.DF_L.isValid())
        return BookingOutcome::refused(BadDates);
    // What no row may hold, the same for every writer of the plan.
    StoredValues stored;
    stored.date(QStringLiteral("Date_Deb"), b.DD_L)
        .date(QStringLiteral("Date_Fin"), b.DF_L)
        .line(QStringLiteral("Resource"), b.Res_L)
        .line(QStringLiteral("Nom"), b.Nom_L)
        .line(QStringLiteral("Email"), b.Email_L)
        .remark(QStringLiteral("Remarque"), b.Rem_L)
        .invoiceNumber(QStringLiteral("InvNb"), b.InvNb_L);
    if (const std::optional<StoredRefusal> &refused = stored.refusal())
        return BookingOutcome::refused(refused->messageId, refused->insert);
    // Equal first and last days are refused too.
    if (b.DD_L >= b.DF_L)
        return BookingOutcome::refused(BadDates);
    if (b.HowMany_L < 0 || b.HowMany_L > MaxPersons)
        return BookingOutcome::refused(Persons);
    if (b.Color_L < 0 || b.Color_L > 5)
        return BookingOutcome::refused(BadValue, QStringLiteral("Couleur"));
    if (b.Split_L != SplitCode::Whole && b.Split_L != SplitCode::First &&
        b.Split_L != SplitCode::Second && b.Split_L != SplitCode::Head)
        return BookingOutcome::refused(BadValue, QStringLiteral("Split"));
    if (b.GroupId_L != GroupCode::Customer && b.GroupId_L != GroupCode::Agent &&
        b.GroupId_L != GroupCode::Several)
        return BookingOutcome::refused(BadValue, QStringLiteral("GroupId"));
    if (b.GroupNb_L < 0)
        return BookingOutcome::refused(BadValue, QStringLiteral("GroupNb"));
    if (!b.InvNb_L.isEmpty() && !invoiceNumberOf(b.InvNb_L))
        return BookingOutcome::refused(BadValue, QStringLiteral("InvNb"));
    // Only a group head may have a blank resource; a name of spaces counts as blank.
    if (b.Res_L.trimmed().isEmpty() && !isGroupHead(b))
        return BookingOutcome::refused(NoResource);
    if (planTextLength(b.Res_L) > bookingColumnSize(QStringLiteral("Resource")))
        return BookingOutcome::refused(ResourceTooLong, b.Res_L);
    if (planTextLength(b.Nom_L) > bookingColumnSize(QStringLiteral("Nom")))
        return BookingOutcome::refused(NameTooLong, b.Nom_L);
    if (planTextLength(b.Email_L) > bookingColumnSize(QStringLiteral("Email")))
        return BookingOutcome::refused(EmailTooLong);
    if (planTextLength(b.Rem_L) > bookingColumnSize(QStringLiteral("Remarque")))
        return BookingOutcome::refused(RemarkTooLong);
    return BookingOutcome::done();
}

} // namespace qdl
