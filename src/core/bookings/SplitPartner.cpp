/*
 * Finds the other part of a split booking. splitLinkedRows selects rows with the opposite split
 * code, the same name and group kind (compared byte for byte), and the same colour, whose start
 * meets a clicked part 1's end or whose end meets a clicked part 2's start, in rowid order.
 * splitPartnerAmong picks among these candidates. otherSplitPart prefers candidates with the same
 * group number. Found_Other_SplitPart adds a repair: when no candidate exists, it reads again
 * inside a transaction and, if there is still none, rewrites the clicked part as a whole booking.
 */
#include "core/bookings/SplitPartner.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingRows.h"
#include "core/bookings/BookingWriters.h"

#include <QList>

namespace qdl {

DbStatus splitLinkedRows(const ConnectionPtr &plan, const Current_Booking &clicked,
                         QList<Current_Booking> *rows) {
    // The list is emptied first, so a failed read never leaves earlier rows behind.
    rows->clear();
    if (!plan || !plan->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    // Part 1 ends where part 2 begins: a clicked part 1 looks for the part 2 that begins on its
    // end, a clicked part 2 for the part 1 that ends on its start.
    const bool clickedFirst = clicked.Split_L == SplitCode::First;
    const QString sql = clickedFirst
                            ? QStringLiteral("SELECT * FROM Reservation WHERE Split = ?1 "
                                             "AND Nom = ?2 COLLATE BINARY AND Couleur = ?3 "
                                             "AND GroupId = ?4 COLLATE BINARY AND Date_Deb = ?5 "
                                             "ORDER BY rowid")
                            : QStringLiteral("SELECT * FROM Reservation WHERE Split = ?1 "
                                             "AND Nom = ?2 COLLATE BINARY AND Couleur = ?3 "
                                             "AND GroupId = ?4 COLLATE BINARY AND Date_Fin = ?5 "
                                             "ORDER BY rowid");
    // Parameter order matches ?1 to ?5: the opposite split code, name, colour, group kind, and
    // then the boundary date.
    const QVariantList params{clickedFirst ? QString(SplitCode::Second) : QString(SplitCode::First),
                              clicked.Nom_L, clicked.Color_L, clicked.GroupId_L,
                              clickedFirst ? clicked.DF_L : clicked.DD_L};
    const CommandPtr query = Command::fromSql(plan, sql, int(params.size()));
    for (int i = 0; i < params.size(); ++i)
        query->setParameter(i, params.at(i));
    return readBookings(query, rows);
}

SplitPartner splitPartnerAmong(const Current_Booking &clicked, const QList<Current_Booking> &rows) {
    SplitPartner p;
    // `matches` counts every candidate, not only the one chosen.
    p.matches = int(rows.size());
    if (rows.isEmpty())
        return p;
    p.result = SplitPartner::Result::Found;
    p.other = rows.first();
    // A candidate on the clicked part's resource wins; otherwise the lowest rowid wins. With
    // candidates on R2 and then R1 and a clicked part on R1, the R1 row is chosen.
    for (const Current_Booking &row : rows)
        if (row.Res_L == clicked.Res_L) {
            p.other = row;
            break;
        }
    return p;
}

DbStatus otherSplitPart(const ConnectionPtr &plan, const Current_Booking &part,
                        std::optional<Current_Booking> *other) {
    other->reset();
    QList<Current_Booking> rows;
    const DbStatus status = splitLinkedRows(plan, part, &rows);
    if (!status)
        return status;
    QList<Current_Booking> sameGroup;
    for (const Current_Booking &row : rows)
        if (row.GroupNb_L == part.GroupNb_L)
            sameGroup << row;
    // When no candidate shares the group number, all candidates are used, so a group mismatch
    // alone does not hide the partner.
    const SplitPartner partner = splitPartnerAmong(part, sameGroup.isEmpty() ? rows : sameGroup);
    if (partner.found())
        *other = partner.other;
    return status;
}

namespace {

// Only `outcome` is set; `result` and `other` keep their defaults.
SplitPartner failed(const BookingOutcome &outcome) {
    SplitPartner p;
    p.outcome = outcome;
    return p;
}

} // namespace

SplitPartner Found_Other_SplitPart(const ConnectionPtr &plan, Current_Booking &clicked) {
    // Whole bookings and group heads have no partner and are refused.
    if (!isSplitPart(clicked))
        return failed(BookingOutcome::refused(BookingMessage::BadValue, QStringLiteral("Split")));
    QList<Current_Booking> rows;
    DbStatus status = splitLinkedRows(plan, clicked, &rows);
    if (!status) {
        SplitPartner p;
        p.result = SplitPartner::Result::NotRead;
        p.read = status;
        return p;
    }
    if (!rows.isEmpty())
        return splitPartnerAmong(clicked, rows);

    // Missing: the clicked part becomes a single booking, unless the other part came meanwhile.
    SplitPartner p;
    Current_Booking single = clicked;
    single.Split_L = SplitCode::Whole;
    const BookingOutcome outcome = inTransaction(plan, [&] {
        // The read is repeated inside the transaction. A part written since the first read is then
        // found, and nothing is rewritten.
        status = splitLinkedRows(plan, clicked, &rows);
        if (!status)
            return BookingOutcome::fromStatus(status);
        if (!rows.isEmpty()) {
            p = splitPartnerAmong(clicked, rows);
            return BookingOutcome::done();
        }
        p.result = SplitPartner::Result::Forgotten;
        return MAJ_Reservation(plan, single);
    });
    if (!outcome)
        return failed(outcome);
    // The caller's booking becomes whole only when the rewrite committed.
    if (p.result == SplitPartner::Result::Forgotten)
        clicked = single;
    return p;
}

} // namespace qdl
