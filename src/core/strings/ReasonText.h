#pragma once
// The reason a plan refused a read or a write, as a message says it after its own text: the
// reasons a station meets (busy, read-only, full disk, damaged file, a broken rule, a text too
// long) in the station's language, a value a writer refused in the words of its own message; any
// other keeps the engine's own text.
#include "core/platform/db/DbStatus.h"

#include <QString>

namespace qdl {

// The reason of `status` in language offset `lg`.
QString reasonText(const DbStatus &status, int lg);

} // namespace qdl
