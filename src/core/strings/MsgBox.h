#pragma once
// Message boxes with a text of the string table.
#include "core/platform/Messages.h"

namespace qdl {

// Shows string `id` of language offset `lg`; the first "|" of the text takes `insert`.
MsgAnswer msgBox(int id, int lg, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
                 MsgAnswer defaultAnswer = MsgAnswer::Ok, const QString &insert = QString());

// The same with OK alone, its text followed by an empty line and `reason` (the system's words for
// what failed) when there is one.
MsgAnswer msgBoxWithReason(int id, int lg, MsgIcon icon, const QString &insert,
                           const QString &reason);

} // namespace qdl
