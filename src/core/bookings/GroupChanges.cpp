/*
 * Writes a change to a booking group as a whole. This covers the head's dates, colour and lock
 * pushed to every member row, a split that detaches the members and deletes the head, and the
 * deletion of every row. It also decides the order of questions when the group dialog closes. Each
 * writer makes its per-row writes inside one inTransaction call, stops at the first failed row and
 * returns that outcome. It works on copies, so the caller's bookings change only after every row
 * was written.
 */
#include "core/bookings/GroupChanges.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingRows.h"
#include "core/bookings/BookingWriters.h"
#include "core/bookings/GroupMessages.h"

namespace qdl {

namespace {

bool fitsPeriod(const Current_Booking &row, QDate from, QDate to) {
    // A whole row must match both dates, a first part only the start, a second part only the end;
    // any other split code fits.
    if (row.Split_L == SplitCode::Whole)
        return row.DD_L == from && row.DF_L == to;
    if (row.Split_L == SplitCode::First)
        return row.DD_L == from;
    if (row.Split_L == SplitCode::Second)
        return row.DF_L == to;
    return true;
}

// A part that would lose all its days if it took the period's start (a first part) or end (a
// second part).
bool wouldLoseItsDays(const Current_Booking &row, QDate from, QDate to) {
    // Example: a first part from day 1 to day 5 would have no days left if the group now started
    // on day 5.
    if (row.Split_L == SplitCode::First)
        return row.DF_L <= from;
    if (row.Split_L == SplitCode::Second)
        return to <= row.DD_L;
    return false;
}

void takePeriod(Current_Booking &row, QDate from, QDate to) {
    if (row.Split_L == SplitCode::Whole || row.Split_L == SplitCode::First)
        row.DD_L = from;
    if (row.Split_L == SplitCode::Whole || row.Split_L == SplitCode::Second)
        row.DF_L = to;
}

} // namespace

GroupModifyCheck checkModifyGroup(const Current_Booking &edited,
                                  const QList<GroupMember> &members) {
    GroupModifyCheck check;
    // The end must fall at least one day after the start.
    if (!edited.DD_L.isValid() || !edited.DF_L.isValid() || edited.DD_L.daysTo(edited.DF_L) <= 0) {
        check.refusal = GroupMessage::BadDates;
        return check;
    }
    if (edited.Nom_L.isEmpty()) {
        check.refusal = GroupMessage::EmptyName;
        return check;
    }
    // The loop runs on after a misfit; askDates only leads the caller to ask whether members take
    // the dates.
    for (const GroupMember &m : members)
        for (const Current_Booking *row : m.rows())
            if (!fitsPeriod(*row, edited.DD_L, edited.DF_L))
                check.askDates = true;
    return check;
}

GroupModify ModifyGroup(const ConnectionPtr &plan, Current_Booking &edited,
                        QList<GroupMember> &members, bool membersTakeDates) {
    GroupModify m;
    const GroupModifyCheck check = checkModifyGroup(edited, members);
    if (check.refusal) {
        m.outcome = BookingOutcome::refused(check.refusal);
        return m;
    }
    // Copies: on any failure `edited` and `members` stay as they were. The head is written first,
    // and its Row_L then identifies the row as written, which `edited` receives.
    Current_Booking head = edited;
    QList<GroupMember> written = members;
    int kept = 0;
    m.outcome = inTransaction(plan, [&] {
        BookingOutcome row = MAJ_Reservation(plan, head);
        for (GroupMember &member : written)
            for (Current_Booking *b : member.rows()) {
                // The previous write is checked before each row, so the first failure ends the
                // work and its outcome is returned.
                if (!row)
                    return row;
                // Without membersTakeDates the dates are rewritten unchanged; colour and lock
                // always follow the head. A part that would lose its days keeps its dates and is
                // counted in datesKept.
                if (membersTakeDates) {
                    if (wouldLoseItsDays(*b, head.DD_L, head.DF_L))
                        ++kept;
                    else
                        takePeriod(*b, head.DD_L, head.DF_L);
                }
                b->Color_L = head.Color_L;
                b->Bloc_L = head.Bloc_L;
                row = rewriteBookingColumns(plan, *b,
                                            {QStringLiteral("Date_Deb"), QStringLiteral("Date_Fin"),
                                             QStringLiteral("Couleur"), QStringLiteral("Blocage")});
            }
        return row;
    });
    if (!m.outcome)
        return m;
    m.datesKept = kept;
    edited = head;
    members = written;
    return m;
}

BookingOutcome SplitGroup(const ConnectionPtr &plan, const Current_Booking &head,
                          const QList<GroupMember> &members) {
    QList<GroupMember> left = members;
    // A copy, since Delete_Split clears the identity it is given and head is const. Members are
    // detached (GroupNb 0) before the head row goes.
    RowIdentity headRow = head.Row_L;
    return inTransaction(plan, [&] {
        for (GroupMember &member : left)
            for (Current_Booking *b : member.rows()) {
                b->GroupNb_L = 0;
                const BookingOutcome row =
                    rewriteBookingColumns(plan, *b, {QStringLiteral("GroupNb")});
                if (!row)
                    return row;
            }
        return Delete_Split(plan, headRow);
    });
}

BookingOutcome DeleteGroup(const ConnectionPtr &plan, const Current_Booking &head,
                           const QList<GroupMember> &members) {
    QList<GroupMember> gone = members;
    RowIdentity headRow = head.Row_L;
    return inTransaction(plan, [&] {
        // Each row's invoice goes with the last row that carries its number.
        BookingOutcome row = Delete_Split(plan, headRow);
        for (GroupMember &member : gone)
            for (Current_Booking *b : member.rows()) {
                if (!row)
                    return row;
                row = Delete_Split(plan, b->Row_L);
            }
        return row;
    });
}

GroupLeaveStep nextLeaveStep(const GroupLeave &leave) {
    // Called again after each answer. A new group whose users did not change first asks whether to
    // keep it: No drops it, and an answer other than Yes or No keeps the dialog open. A changed
    // group then asks whether to modify: Yes modifies, No closes, anything else stays open.
    if (leave.newGroup && !leave.usersChanged) {
        if (!leave.keepAnswer)
            return GroupLeaveStep::AskKeep;
        if (*leave.keepAnswer == MsgAnswer::No)
            return GroupLeaveStep::DropGroup; // the group is gone: nothing left to modify
        if (*leave.keepAnswer != MsgAnswer::Yes)
            return GroupLeaveStep::StayOpen;
    }
    if (leave.changed) {
        if (!leave.modifyAnswer)
            return GroupLeaveStep::AskModify;
        if (*leave.modifyAnswer == MsgAnswer::Yes)
            return GroupLeaveStep::ModifyGroup;
        if (*leave.modifyAnswer != MsgAnswer::No)
            return GroupLeaveStep::StayOpen;
    }
    return GroupLeaveStep::Close;
}

} // namespace qdl
