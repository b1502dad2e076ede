#pragma once
// Making a new plan file: the tables, the views for outside tools, and for a new plan of the
// user its first rows (page-header layout, options copy, format row) and, when a plan is open,
// the copies of its black list and invoicing information that the user accepts.
#include <QString>

namespace qdl {

struct Global_State;

// Makes the plan file `path`, which must not exist yet. With Flg_FromConvert it stops after the
// tables and views. The plan is built beside `path` and appears there complete, in one rename
// that never replaces a file. True when the plan was made; on failure string 317 has been shown,
// nothing is left behind and a file that was at `path` stays as it was.
[[nodiscard]] bool Create_DB(Global_State &g, const QString &path);

} // namespace qdl
