/*
 * Indexes the plan's split rows by a link key so that otherPart() can find a part's partner with
 * one hash lookup. Part 1 is filed under its departure day and part 2 under its arrival day. A
 * lookup uses the opposite split code and the part's own meeting day, so it lands in the bucket of
 * the part it joins.
 */
#include "core/reports/SplitPartIndex.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/SplitPartner.h"

namespace qdl {

namespace {

// The link key of a part `split` ("1" or "2") that meets its other part on `day`: part 1 by its
// departure, part 2 by its arrival.
QString linkKey(QLatin1String split, const Current_Booking &b, QDate day) {
    // The fields are joined with the 0x1f unit separator, so that splits such as "ab"+"c" and
    // "a"+"bc" never give the same key.
    return QStringList{split, b.Nom_L, QString::number(b.Color_L), b.GroupId_L,
                       day.toString(Qt::ISODate)}
        .join(QChar(0x1f));
}

} // namespace

DbStatus SplitPartIndex::read(const ConnectionPtr &plan) {
    // Cleared first, so a second read replaces the index rather than adding every row to its
    // bucket again.
    byLink_.clear();
    if (!plan || !plan->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    const CommandPtr query = Command::fromSql(
        plan, QStringLiteral("SELECT * FROM Reservation WHERE Split IN ('1', '2') ORDER BY rowid"));
    QList<Current_Booking> parts;
    const DbStatus status = readBookings(query, &parts);
    // Whatever rows readBookings put into the list are indexed, and its status is returned either
    // way.
    for (const Current_Booking &part : parts)
        add(part);
    return status;
}

void SplitPartIndex::add(const Current_Booking &part) {
    if (part.Split_L == SplitCode::First)
        byLink_[linkKey(SplitCode::First, part, part.DF_L)] << part;
    else if (part.Split_L == SplitCode::Second)
        byLink_[linkKey(SplitCode::Second, part, part.DD_L)] << part;
}

std::optional<Current_Booking> SplitPartIndex::otherPart(const Current_Booking &part) const {
    QString key;
    // Part 1 leaves on DF_L, so its partner is a part 2 filed under an arrival day equal to that
    // date.
    if (part.Split_L == SplitCode::First)
        key = linkKey(SplitCode::Second, part, part.DF_L);
    else if (part.Split_L == SplitCode::Second)
        key = linkKey(SplitCode::First, part, part.DD_L);
    else
        return std::nullopt;
    const SplitPartner partner = splitPartnerAmong(part, byLink_.value(key));
    if (!partner.found())
        return std::nullopt;
    return partner.other;
}

} // namespace qdl
