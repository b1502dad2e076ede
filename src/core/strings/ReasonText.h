#pragma once
// The reason a plan refused a read or a write, as a message says it after its own text: the
// reasons a station meets (busy, read-only, full disk, damaged file, a broken rule, a text too
// long) in the station's language, a value a writer refused in the words of its own message; any
// other keeps the engine's own text. The same for a file: the program's own findings in the
// station's language, the system's refusal in its own words.
#include "core/platform/FileReason.h"
#include "core/platform/db/DbStatus.h"

#include <QString>

namespace qdl {

// The program's own message for a write refused because another station held the plan past its
// wait (963): "busy at another station: nothing was changed", whatever the write was.
constexpr int PlanBusyMessage = 963;
// The same as a window closes over a text typed that waited for the plan: it is not kept (918).
constexpr int PlanBusyTextNotKept = 918;
// A read refused because another station held the plan past its wait (927): "busy at another
// station: it could not be read", never taken for a damaged, missing or empty plan.
constexpr int PlanBusyRead = 927;
// Any other refused read, with the plan's reason for its "|" (929).
constexpr int PlanReadRefused = 929;
// The same for a list the window then shows empty (969).
constexpr int PlanListNotRead = 969;
// A save the plan refused after a file beside it was written, whose former file could not be put
// back (889): the file's name and the system's reason for its "|".
constexpr int FileNotPutBack = 889;

// The reason of `status` in language offset `lg`.
QString reasonText(const DbStatus &status, int lg);
// The reason of `why` in language offset `lg`; empty when nothing failed.
QString reasonText(const FileReason &why, int lg);

} // namespace qdl
