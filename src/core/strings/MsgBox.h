#pragma once
// Message boxes with a text of the string table.
#include "core/platform/Messages.h"
#include "core/platform/db/DbStatus.h"

namespace qdl {

// Shows string `id` of language offset `lg`; the first "|" of the text takes `insert`.
MsgAnswer msgBox(int id, int lg, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
                 MsgAnswer defaultAnswer = MsgAnswer::Ok, const QString &insert = QString());

// The same with OK alone, its text followed by an empty line and `reason` (the system's words for
// what failed) when there is one.
MsgAnswer msgBoxWithReason(int id, int lg, MsgIcon icon, const QString &insert,
                           const QString &reason);

// Says that the plan refused a write, which changed nothing: a plan busy at another station in
// the program's own words for it (PlanBusyMessage, whatever the write was), any other refusal as
// string `id` with the plan's reason in language `lg` for its "|".
void msgBoxRefusedWrite(int id, int lg, MsgIcon icon, const DbStatus &status);

// Says, when the plan refused a save after a file beside it was written and that file could not
// be put back (FileNotPutBack), which file: in place of a message that would tell that nothing
// changed. Whether it was said.
bool msgBoxNotPutBack(int lg, const DbStatus &status);

// Says that the plan refused a read, so that nothing was shown, kept or written from it: a plan
// busy at another station as busy (PlanBusyRead), any other refusal with the plan's reason
// (PlanReadRefused). A window says it once for the user's action and then acts on nothing it did
// not read.
void msgBoxRefusedRead(int lg, const DbStatus &status);

// The same for a list that the window shows empty because the plan refused it: a plan busy at
// another station as busy, as msgBoxRefusedRead says it (a busy plan is never an empty list),
// any other refusal as an empty list with the plan's reason (PlanListNotRead).
void msgBoxRefusedList(int lg, const DbStatus &status);

// A list of one user action that reads several: `rows` read by `read` (which gives its status)
// when `go`, no read of the action having been refused before it; a refusal said with
// msgBoxRefusedList. A list not read is empty. Whether it was read.
template <typename Rows, typename Read>
bool readListOfAction(bool go, int lg, Rows &rows, const Read &read) {
    if (go) {
        if (const DbStatus st = read(); !st) {
            msgBoxRefusedList(lg, st);
            go = false;
        }
    }
    if (!go)
        rows.clear();
    return go;
}

} // namespace qdl
