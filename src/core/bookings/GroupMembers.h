#pragma once
// The members of a group as the group editor lists them, the bookings that may join the group,
// and the editor's writes on its members and on the group's kind.
//
// A member is a customer booking (GroupId "C") that carries the group's number. A split booking
// is one member with both of its parts: it is listed once, by its first part, and every write
// on it goes to both parts. Its second part is the row of the group with Split "2", the same
// name (with its case) and a start on the first part's end.
//
// Each write runs in one transaction and addresses every row by its identity: when a row was
// changed or removed meanwhile nothing is written (RowChanged) and the window reads the group
// again. On success the rows given follow the write, so that the window can write them again.
#include "core/bookings/BookingOutcome.h"
#include "core/platform/db/Connection.h"
#include "core/state/GlobalState.h"

#include <QDate>
#include <QList>
#include <optional>

namespace qdl {

// One entry of the member list.
struct GroupMember {
    // The listed row: a whole booking or the first part of a split one; also a second part
    // whose first part is not in the group, so that no row of the group goes unseen.
    Current_Booking first;
    // The second part of a split member, when the group holds it.
    std::optional<Current_Booking> second;

    // A part of a split booking whose other part the group does not hold.
    bool otherPartMissing() const;
    // The member's rows: the listed one, then its second part.
    QList<Current_Booking *> rows();
    QList<const Current_Booking *> rows() const;
};

// The member list of group `groupNb`: every row of RQ_GroupUsers, each listed once as above, in
// table order (the order of the rows' identities, which stays the same from one load to the
// next). Its size is the number of entries (Users_Count, shown in NbRequested).
DbStatus Load_Users(const ConnectionPtr &plan, int groupNb, QList<GroupMember> *members);

// The bookings that may join a group of the period `from` to `to` (RQ_PossibleUsers): the
// customer bookings of no group that lie wholly inside the period, both parts of a split booking
// each on its own. By name (without case, as the plan sorts); bookings of the same name in table
// order.
DbStatus Load_PossibleUsers(const ConnectionPtr &plan, QDate from, QDate to,
                            QList<Current_Booking> *candidates);

// The entry of a candidate in the list: its name followed by blanks up to 25 characters, then
// its resource followed by blanks up to 12.
QString possibleUserText(const Current_Booking &candidate);

// What adding or removing a member did.
struct MemberChange {
    BookingOutcome outcome;
    // The booking is split but its other part was not found: it joined or left the group as a
    // whole booking (Split "0"); the window says so (GroupMessage::Forgotten, OK alone).
    bool otherPartForgotten = false;
};

// The kind of the group, stored in its head at once: GroupId "A" (booked through an agent) when
// `agent`, else "L".
BookingOutcome setGroupKind(const ConnectionPtr &plan, Current_Booking &head, bool agent);

// Renames member `index` of `members` (its listed row and its second part). Nothing is written
// for an index that is no entry (no member listed) or an empty name; a name longer than its
// column is refused (BookingMessage::NameTooLong).
BookingOutcome renameMember(const ConnectionPtr &plan, QList<GroupMember> &members, int index,
                            const QString &name);

// Writes `remark` into member `index` (its listed row and its second part). Nothing is written
// for an index that is no entry or an empty remark; a remark longer than its column is refused
// (BookingMessage::RemarkTooLong). `clearRemarkBox`, when given, tells whether the window empties
// its remark box afterwards (a split member).
BookingOutcome changeMemberRemark(const ConnectionPtr &plan, QList<GroupMember> &members, int index,
                                  const QString &remark, bool *clearRemarkBox = nullptr);

// Gives every row of every member the colour `colour` (0 to 5); the head is not touched.
// Nothing is written when there is no member.
BookingOutcome recolourMembers(const ConnectionPtr &plan, QList<GroupMember> &members, int colour);

// Adds candidate `index` of `candidates` (as Load_PossibleUsers read them) to group `groupNb`,
// with the other part of a split candidate, found in the whole table by the split link (a part of
// no group taken first, otherSplitPart); when that part is not found the candidate joins as a
// whole booking. Nothing is written for an index that is no entry (no candidate, none selected).
MemberChange addMember(const ConnectionPtr &plan, int groupNb,
                       const QList<Current_Booking> &candidates, int index);

// A booking joining a group with the other part of a split booking, as the editor's opening and
// addMember write it inside their transaction: the booking's row must still be as read; its other
// part is found as otherSplitPart finds it; the group is `groupNb`, or a number taken as
// takeGroupNumber takes it when `groupNb` is 0; then the booking's row takes the number (and
// Split "0" when its other part was not found) and the other part's row the number.
struct GroupJoin {
    Current_Booking booking;              // the booking as written, its group number in GroupNb_L
    std::optional<Current_Booking> other; // its other part as written
    bool otherPartForgotten = false;      // split, but its other part was not found
};
BookingOutcome joinGroup(const ConnectionPtr &plan, const Current_Booking &booking, int groupNb,
                         GroupJoin *join);

// Takes member `index` of `members` out of its group (GroupNb 0), with its second part. A part
// whose other part the group does not hold: that part is looked for in the whole table by the
// split link and left as it is when found; when it is not found the member leaves the group as a
// whole booking. Nothing is written for an index that is no entry.
MemberChange removeMember(const ConnectionPtr &plan, const QList<GroupMember> &members, int index);

} // namespace qdl
