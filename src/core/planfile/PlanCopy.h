#pragma once
// Copies and compaction of a plan file. Every copy or compaction is written beside its target
// and then renamed over it, so that neither the plan nor an older back-up is ever lost or
// half-written.
#include "core/platform/db/DbStatus.h"

#include <QString>
#include <functional>

namespace qdl {

// A compacted, checked copy of the plan at `source` written to `target` (replacing it only once
// complete). String 318 on failure, 321 on success unless `silent`. True when written.
bool Save_Copy(int lg, const QString &source, const QString &target, bool silent);

// The copy of Save_Copy, handed to `finish` (when given) while it is still a work file of its
// own beside `target`, then checked again and put at `target`. Done: the target is the finished
// copy. Failed: the copy could not be made or put in place (string 318). InUse: another station
// works on the file at `target`, which stays (string 846). NotFinished: `finish` failed; nothing
// shown. In every case but Done the target is as it was and no work file is left.
enum class CopyOutcome { Done, Failed, InUse, NotFinished };
CopyOutcome copyPlanThrough(int lg, const QString &source, const QString &target,
                            const std::function<DbStatus(const QString &work)> &finish);

// Compacts and checks the plan at `path` in place (the caller holds mode "E" and no connection
// is open). Done: the file at `path` is the compacted file (string 270 unless `silent`).
// InUse: another station registered on the plan meanwhile; the plan is left as it is, without a
// message, as when exclusive mode is refused. Failed: reported with 272 or 318.
enum class CompactOutcome { Done, Failed, InUse };
CompactOutcome Compact_DB(int lg, const QString &path, bool silent);

// The one back-up made before a conversion, beside the plan and named with the plan's format
// version text (string 733); an existing back-up of that version is kept as it is. True when
// the back-up is there.
bool SilentSave(int lg, const QString &planPath, const QString &versionText);

} // namespace qdl
