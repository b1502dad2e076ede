#pragma once
// Message boxes with a text of the string table.
#include "core/platform/Messages.h"

namespace qdl {

// Shows string `id` of language offset `lg`; the first "|" of the text takes `insert`.
MsgAnswer msgBox(int id, int lg, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
                 MsgAnswer defaultAnswer = MsgAnswer::Ok, const QString &insert = QString());

} // namespace qdl
