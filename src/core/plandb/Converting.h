#pragma once
// The format check run before every opening of a plan. A plan of the current format passes; a
// plan written by a newer program is refused; a plan of an older format is converted with the
// user's consent (ConvertPlan.h), under exclusive mode and only while nobody works on it.
#include "core/platform/db/DbStatus.h"

#include <QString>

namespace qdl {

struct Global_State;

// Checks the plan at `path`, converting a plan of an older format when the user agrees; true
// when it may be opened now. Every refusal and failure has been shown, but for a plan busy at
// another station: its look at the plan was refused (Busy), nothing was said or changed, and
// the caller says it.
DbRead<bool> Convert_DB(Global_State &g, const QString &path);

} // namespace qdl
