#pragma once
// The messages of the group editor, and the box each one is shown in. The editor's core code
// returns which message to show or to ask; the window shows it in the box groupMessageBox gives.
#include "core/platform/Messages.h"

namespace qdl {

namespace GroupMessage {
constexpr int Forgotten = 350;     // the other split part cannot be found; we forget it (OK only)
constexpr int BadDates = 279;      // the group's period holds no day (information, OK)
constexpr int EmptyName = 347;     // the group's name is empty (stop, OK)
constexpr int KeepGroup = 740;     // leaving a group created at this opening: keep it?
constexpr int ModifyOnLeave = 492; // leaving with edits: modify the group before leaving?
constexpr int ConfirmDelete = 494; // do you really want to delete this group of bookings?
constexpr int MemberDates = 499;   // some bookings lie outside the group's dates: update them?
constexpr int DatesKept = 732;     // a split member keeps its dates (OK only)
constexpr int ConfirmSplit = 739;  // do you really want to split this group of bookings?
} // namespace GroupMessage

// How a message of the group editor is shown: its icon, its buttons and the default answer.
// The boxes that only inform (the change is made whatever is pressed) offer OK alone.
struct GroupMessageBox {
    MsgIcon icon = MsgIcon::Information;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultAnswer = MsgAnswer::Ok;
};
GroupMessageBox groupMessageBox(int messageId);

} // namespace qdl
