#pragma once
// How the group editor ends its work on a group: modifying it (the head's fields, and the
// period, colour and lock passed on to the members), splitting it (the members stay as bookings
// of no group), deleting it (the head and every member), and the questions of leaving.
//
// Each write runs in one transaction and addresses every row by its identity (the head and the
// members as the editor's last load read them): a row changed or removed meanwhile, or any
// failure half-way, leaves the plan as it was; the window says so and stays open. An invoice
// goes with a deleted row only when no booking that remains carries its number.
//
// Modifying, as the window runs it (also when leaving):
//   GroupModifyCheck c = checkModifyGroup(edited, members);
//   if (c.refusal) { show c.refusal; stop (leaving goes on) }
//   bool take = !c.askDates || answer to GroupMessage::MemberDates == Yes;
//   GroupModify m = ModifyGroup(plan, edited, members, take);
//   show GroupMessage::DatesKept once per m.datesKept (OK alone); a failure: show m.outcome.
#include "core/bookings/BookingOutcome.h"
#include "core/bookings/GroupMembers.h"
#include "core/platform/Messages.h"

#include <optional>

namespace qdl {

// `edited` below is the head as the editor shows it: the head's row (Row_L, with its Split and
// group number as read) with the window's values: Nom_L (the name), Color_L (the colour carried
// by Nom), HowMany_L, Email_L, Rem_L, InvNb_L (the text of InvNb; empty keeps the stored
// number), GroupId_L (the kind), Bloc_L (Bloc), DD_L and DF_L (the dates of CalF and CalT).

struct GroupModifyCheck {
    // Nothing can be written: GroupMessage::BadDates (the period holds no day) or
    // GroupMessage::EmptyName; 0 otherwise.
    int refusal = 0;
    // A member's dates do not fit the period: ask GroupMessage::MemberDates (Yes / No, default
    // No) whether the members take the group's dates.
    bool askDates = false;
};

// Whether a row does not fit the period: a whole booking that does not run from its start to its
// end, a first part that does not start on its start, a second part that does not end on its end.
GroupModifyCheck checkModifyGroup(const Current_Booking &edited, const QList<GroupMember> &members);

struct GroupModify {
    BookingOutcome outcome;
    // Split members whose dates stayed because a part would have lost all its days under the
    // new period: one GroupMessage::DatesKept each, OK alone. Their colour and lock are written.
    int datesKept = 0;
};

// Writes the head (name, colour, persons, e-mail, remark, invoice number when InvNb_L is not
// empty, kind, and the period and lock too, so that the group's period is the one the editor
// shows), then every member row: when `membersTakeDates`, a whole booking takes the period, a
// first part its start and a second part its end (the split day does not move; a part that would
// lose all its days keeps its dates); every row takes the colour and the lock. Refused without
// writing as checkModifyGroup refuses. On success `edited` and `members` hold the rows as
// written.
GroupModify ModifyGroup(const ConnectionPtr &plan, Current_Booking &edited,
                        QList<GroupMember> &members, bool membersTakeDates);

// Dissolves the group (after GroupMessage::ConfirmSplit, Yes / No, default No, unless leaving
// drops it): every member row leaves the group (GroupNb 0) and keeps everything else; the head
// is deleted, and the group's invoice with it when no booking that remains carries its number.
BookingOutcome SplitGroup(const ConnectionPtr &plan, const Current_Booking &head,
                          const QList<GroupMember> &members);

// Deletes the group (after GroupMessage::ConfirmDelete, Yes / No, default No): the head and every
// member row, both parts of split members, and each invoice they carried when no booking that
// remains carries its number.
BookingOutcome DeleteGroup(const ConnectionPtr &plan, const Current_Booking &head,
                           const QList<GroupMember> &members);

// ---- Leaving (CmdExit)

// The window's flags and the answers given so far.
struct GroupLeave {
    bool newGroup = false;                 // Flg_NewGroup: this opening created the group
    bool usersChanged = false;             // Flg_UsersChanged: a member was added or removed
    bool changed = false;                  // Flg_Changed: the group's own fields were edited
    std::optional<MsgAnswer> keepAnswer;   // to GroupMessage::KeepGroup
    std::optional<MsgAnswer> modifyAnswer; // to GroupMessage::ModifyOnLeave
};

enum class GroupLeaveStep {
    AskKeep,     // ask GroupMessage::KeepGroup (Yes / No / Cancel, default Cancel) into keepAnswer
    AskModify,   // ask GroupMessage::ModifyOnLeave (Yes / No / Cancel, default Cancel)
    StayOpen,    // Cancel: nothing more; the editor stays open
    DropGroup,   // No to KeepGroup: SplitGroup without its question, then redraw and close
    ModifyGroup, // Yes to ModifyOnLeave: modify as above (a refusal is shown and the leaving goes
                 // on), then redraw and close
    Close,       // redraw the board and close
};

// What leaving does next. A group dropped by No to KeepGroup is not then modified: the question
// ModifyOnLeave is not asked. A write that fails keeps the editor open.
//   GroupLeave l{Flg_NewGroup, Flg_UsersChanged, Flg_Changed};
//   for (;;) switch (nextLeaveStep(l)) { case AskKeep: l.keepAnswer = <box>; break; ... }
GroupLeaveStep nextLeaveStep(const GroupLeave &leave);

} // namespace qdl
