/*
 * Reads a group's rows and pairs each first part of a split booking with its second part, giving
 * one GroupMember entry per member. It then carries out the editor's writes on those members. Each
 * write that touches several rows works on a copy inside inTransaction and copies the rows back
 * only when every row was written, so a failure leaves the caller's list as it was loaded.
 * rewriteMember is the shared step that rewrites the given columns of a member's one or two rows.
 * joinGroup and removeMember first check the row with stillAsRead and look for a split partner
 * through otherSplitPart.
 */
#include "core/bookings/GroupMembers.h"

#include "core/bookings/BookingChecks.h"
#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingRows.h"
#include "core/bookings/BookingWriters.h"
#include "core/bookings/SplitPartner.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/NameOrder.h"

#include <QSet>
#include <algorithm>

namespace qdl {

// True for a row that isSplitPart accepts with no second row attached. As Load_Users builds
// entries, a second part listed on its own always counts here.
bool GroupMember::otherPartMissing() const {
    return isSplitPart(first) && !second;
}

// The pointers point into this member, so they are good only while the member is not copied or
// moved. The writers below fill them on a local copy and assign that copy back afterwards.
QList<Current_Booking *> GroupMember::rows() {
    QList<Current_Booking *> rows{&first};
    if (second)
        rows << &*second;
    return rows;
}

QList<const Current_Booking *> GroupMember::rows() const {
    QList<const Current_Booking *> rows{&first};
    if (second)
        rows << &*second;
    return rows;
}

namespace {

// The rows a stored query of group rows gives, with its parameters.
DbStatus readQuery(const ConnectionPtr &plan, const char *name, const QVariantList &params,
                   QList<Current_Booking> *rows) {
    // Cleared first, so that a query that cannot be opened leaves the list empty rather than
    // holding earlier rows.
    rows->clear();
    DbStatus status;
    const CommandPtr query = planQuery(plan, QString::fromLatin1(name), &status);
    if (!query)
        return status;
    // Parameters are bound by position in the order given: RQ_GroupUsers takes the group number,
    // and RQ_PossibleUsers takes the period's start and then its end.
    for (int i = 0; i < params.size(); ++i)
        query->setParameter(i, params.at(i));
    return readBookings(query, rows);
}

// Sorting by row identity gives the table order that the loaders promise, whatever order the query
// returns the rows in.
void sortByIdentity(QList<Current_Booking> &rows) {
    std::sort(rows.begin(), rows.end(), [](const Current_Booking &a, const Current_Booking &b) {
        return a.Row_L.rowId < b.Row_L.rowId;
    });
}

// Whether `second` is the second part of the split member whose first part is `first`.
bool isSecondPartOf(const Current_Booking &second, const Current_Booking &first) {
    // Example: a first part named A running from the 3rd to the 7th matches a second part named A
    // that starts on the 7th. Names compare with their case, so a second part named a would not
    // match.
    return first.Split_L == SplitCode::First && second.Split_L == SplitCode::Second &&
           second.Nom_L == first.Nom_L && second.DD_L == first.DF_L;
}

// Writes `columns` of every row of `member` with the values each row holds, in one transaction.
// `member` follows only when everything was written.
BookingOutcome rewriteMember(const ConnectionPtr &plan, GroupMember &member,
                             const QStringList &columns) {
    // Writes go to a copy so that a failure half-way leaves `member` untouched. Once a row fails,
    // the later rows are skipped and the failing outcome is returned to inTransaction.
    GroupMember written = member;
    const BookingOutcome outcome = inTransaction(plan, [&] {
        BookingOutcome row = BookingOutcome::done();
        for (Current_Booking *b : written.rows())
            if (row)
                row = rewriteBookingColumns(plan, *b, columns);
        return row;
    });
    if (outcome)
        member = written;
    return outcome;
}

// An index of -1 (nothing selected) and any index into an empty list both fail here.
bool isEntry(qsizetype size, int index) {
    return index >= 0 && index < size;
}

} // namespace

DbStatus Load_Users(const ConnectionPtr &plan, int groupNb, QList<GroupMember> *members) {
    members->clear();
    QList<Current_Booking> rows;
    const DbStatus status = readQuery(plan, "RQ_GroupUsers", {groupNb}, &rows);
    if (!status)
        return status;
    // Sorting before pairing makes each first part take the matching second part with the lowest
    // identity.
    sortByIdentity(rows);

    // Each first part takes the first second part of the group that belongs to it and that no
    // first part before it took.
    QList<qsizetype> secondOf(rows.size(), -1);
    // Holds the indices of second parts already paired, so two first parts with the same name and
    // end day never share one second part.
    QSet<qsizetype> taken;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).Split_L != SplitCode::First)
            continue;
        // j runs over the whole list because a second part may have a lower identity than its
        // first part. Example: if rows 0 and 2 are first parts named A running from the 3rd to the
        // 7th, and rows 1 and 3 are second parts named A starting on the 7th, row 0 takes row 1
        // and row 2 takes row 3.
        for (qsizetype j = 0; j < rows.size(); ++j)
            if (!taken.contains(j) && isSecondPartOf(rows.at(j), rows.at(i))) {
                secondOf[i] = j;
                taken.insert(j);
                break;
            }
    }
    // Paired second parts are skipped because they appear inside their first part's entry. Every
    // other row, an unpaired second part included, becomes its own entry, so there can be fewer
    // entries than rows.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (taken.contains(i))
            continue;
        GroupMember m;
        m.first = rows.at(i);
        if (secondOf.at(i) >= 0)
            m.second = rows.at(secondOf.at(i));
        members->append(m);
    }
    return DbStatus::success();
}

DbStatus Load_PossibleUsers(const ConnectionPtr &plan, QDate from, QDate to,
                            QList<Current_Booking> *candidates) {
    const DbStatus status = readQuery(plan, "RQ_PossibleUsers", {from, to}, candidates);
    if (!status)
        return status;
    // Sorting by identity first and then stable-sorting by name keeps bookings of the same name in
    // table order; the name order is the one NameOrder::inForce gives.
    sortByIdentity(*candidates);
    const std::shared_ptr<const NameOrder> names = NameOrder::inForce();
    std::stable_sort(candidates->begin(), candidates->end(),
                     [&](const Current_Booking &a, const Current_Booking &b) {
                         return names->before(a.Nom_L, b.Nom_L);
                     });
    return DbStatus::success();
}

QString possibleUserText(const Current_Booking &candidate) {
    // Each field is padded to its width but never cut, so a name longer than 25 characters pushes
    // the resource to the right.
    return candidate.Nom_L.leftJustified(25) + candidate.Res_L.leftJustified(12);
}

BookingOutcome setGroupKind(const ConnectionPtr &plan, Current_Booking &head, bool agent) {
    // Written through a copy, so `head` keeps its old kind when the write fails.
    Current_Booking written = head;
    written.GroupId_L = agent ? GroupCode::Agent : GroupCode::Several;
    const BookingOutcome outcome =
        rewriteBookingColumns(plan, written, {QStringLiteral("GroupId")});
    if (outcome)
        head = written;
    return outcome;
}

BookingOutcome renameMember(const ConnectionPtr &plan, QList<GroupMember> &members, int index,
                            const QString &name) {
    if (!isEntry(members.size(), index) || name.isEmpty())
        return BookingOutcome::done();
    // The length is measured with planTextLength and compared with the size of the Nom column. The
    // name travels with the refusal so the message can show it.
    if (planTextLength(name) > bookingColumnSize(QStringLiteral("Nom")))
        return BookingOutcome::refused(BookingMessage::NameTooLong, name);
    GroupMember member = members.at(index);
    // Both parts take the new name because Load_Users pairs a second part with its first part by
    // equal names. Renaming only one part would split the member into two entries at the next
    // load.
    for (Current_Booking *b : member.rows())
        b->Nom_L = name;
    const BookingOutcome outcome = rewriteMember(plan, member, {QStringLiteral("Nom")});
    if (outcome)
        members[index] = member;
    return outcome;
}

BookingOutcome changeMemberRemark(const ConnectionPtr &plan, QList<GroupMember> &members, int index,
                                  const QString &remark, bool *clearRemarkBox) {
    // Reset first, so the caller reads false on every early return.
    if (clearRemarkBox)
        *clearRemarkBox = false;
    if (!isEntry(members.size(), index) || remark.isEmpty())
        return BookingOutcome::done();
    if (planTextLength(remark) > bookingColumnSize(QStringLiteral("Remarque")))
        return BookingOutcome::refused(BookingMessage::RemarkTooLong);
    GroupMember member = members.at(index);
    for (Current_Booking *b : member.rows())
        b->Rem_L = remark;
    const BookingOutcome outcome = rewriteMember(plan, member, {QStringLiteral("Remarque")});
    if (!outcome)
        return outcome;
    members[index] = member;
    if (clearRemarkBox)
        *clearRemarkBox = member.first.Split_L != SplitCode::Whole;
    return outcome;
}

BookingOutcome recolourMembers(const ConnectionPtr &plan, QList<GroupMember> &members, int colour) {
    if (members.isEmpty())
        return BookingOutcome::done();
    // A colour outside 0 to 5 is refused, naming the column, before anything is written.
    if (colour < 0 || colour > 5)
        return BookingOutcome::refused(BookingMessage::BadValue, QStringLiteral("Couleur"));
    QList<GroupMember> written = members;
    // Each member's rewriteMember runs its own inTransaction inside this one. The first failure
    // stops the later writes and is the outcome returned.
    const BookingOutcome outcome = inTransaction(plan, [&] {
        BookingOutcome member = BookingOutcome::done();
        for (GroupMember &m : written) {
            // Every copy is recoloured even after a failure, but `written` reaches `members` only
            // when every write succeeded.
            for (Current_Booking *b : m.rows())
                b->Color_L = colour;
            if (member)
                member = rewriteMember(plan, m, {QStringLiteral("Couleur")});
        }
        return member;
    });
    if (outcome)
        members = written;
    return outcome;
}

MemberChange addMember(const ConnectionPtr &plan, int groupNb,
                       const QList<Current_Booking> &candidates, int index) {
    MemberChange change;
    if (!isEntry(candidates.size(), index))
        return change;
    // addMember never takes a new number, unlike joinGroup: a group number of 0 or less is
    // refused.
    if (groupNb <= 0) {
        change.outcome =
            BookingOutcome::refused(BookingMessage::BadValue, QStringLiteral("GroupNb"));
        return change;
    }
    GroupJoin join;
    change.outcome =
        inTransaction(plan, [&] { return joinGroup(plan, candidates.at(index), groupNb, &join); });
    // Forgotten is reported only when the join was written; a failed join leaves the flag false.
    change.otherPartForgotten = change.outcome && join.otherPartForgotten;
    return change;
}

BookingOutcome joinGroup(const ConnectionPtr &plan, const Current_Booking &booking, int groupNb,
                         GroupJoin *join) {
    *join = GroupJoin();
    join->booking = booking;
    // Checks before anything else that the row is still as read, so a row changed meanwhile gets
    // nothing written.
    BookingOutcome written = stillAsRead(plan, booking.Row_L);
    if (!written)
        return written;
    if (isSplitPart(booking)) {
        const DbStatus status = otherSplitPart(plan, booking, &join->other);
        if (!status)
            return BookingOutcome::fromStatus(status);
        join->otherPartForgotten = !join->other;
    }
    // A group number of 0 means the group does not exist yet, so a new number is taken here,
    // inside the caller's transaction.
    if (groupNb == 0) {
        written = takeGroupNumber(plan, &groupNb);
        if (!written)
            return written;
    }
    join->booking.GroupNb_L = groupNb;
    if (join->otherPartForgotten)
        join->booking.Split_L = SplitCode::Whole;
    // Split is written together with GroupNb even when it has not changed, so one column list
    // serves both cases. The other part takes only the number and keeps its split code.
    written = rewriteBookingColumns(plan, join->booking,
                                    {QStringLiteral("GroupNb"), QStringLiteral("Split")});
    if (written && join->other) {
        join->other->GroupNb_L = groupNb;
        written = rewriteBookingColumns(plan, *join->other, {QStringLiteral("GroupNb")});
    }
    return written;
}

MemberChange removeMember(const ConnectionPtr &plan, const QList<GroupMember> &members, int index) {
    MemberChange change;
    if (!isEntry(members.size(), index))
        return change;
    GroupMember member = members.at(index);
    bool forgotten = false;
    change.outcome = inTransaction(plan, [&] {
        BookingOutcome written = stillAsRead(plan, member.first.Row_L);
        if (!written)
            return written;
        // Only a part without a listed second part looks for its partner; a paired member already
        // holds both of its rows.
        if (member.otherPartMissing()) {
            std::optional<Current_Booking> other;
            const DbStatus status = otherSplitPart(plan, member.first, &other);
            if (!status)
                return BookingOutcome::fromStatus(status);
            // Found, it stays as it is: outside the group, or the part of another member.
            forgotten = !other;
        }
        // Both rows leave the group, and each row has its Split rewritten. Only the listed row's
        // split code changes, and only when its partner was not found.
        for (Current_Booking *b : member.rows())
            b->GroupNb_L = 0;
        if (forgotten)
            member.first.Split_L = SplitCode::Whole;
        for (Current_Booking *b : member.rows())
            if (written)
                written = rewriteBookingColumns(
                    plan, *b, {QStringLiteral("GroupNb"), QStringLiteral("Split")});
        return written;
    });
    change.otherPartForgotten = change.outcome && forgotten;
    return change;
}

} // namespace qdl
