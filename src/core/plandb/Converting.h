#pragma once
// The format check run before every opening of a plan. A plan of the current format passes; a
// plan written by a newer program is refused; a plan of an older format is converted with the
// user's consent (ConvertPlan.h), under exclusive mode and only while nobody works on it.
#include <QString>

namespace qdl {

struct Global_State;

// The format version text read by the last check; empty for a plan of the oldest format.
inline QString Version_DB;

// Checks the plan at `path`; Flg_OkCl true when it may be opened now.
void Convert_DB(Global_State &g, const QString &path);

} // namespace qdl
