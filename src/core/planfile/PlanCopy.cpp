#include "core/planfile/PlanCopy.h"

#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/Messages.h"
#include "core/platform/WorkFile.h"
#include "core/platform/db/Db.h"
#include "core/platform/db/FileSnapshot.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"

#include <QFileInfo>

namespace qdl {

namespace {

// A work file beside `target`: its folder and name followed by `suffix`.
QString besideFile(const QString &target, const QString &suffix) {
    const QFileInfo info(target);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + suffix;
}

// A compacted copy of `source` into the new file `work`, checked by the engine.
DbStatus compactInto(const QString &source, const QString &work, ConnectMode mode) {
    DbStatus st;
    ConnectionPtr from = Connection::open(source, mode, &st);
    if (!from)
        return st;
    st = vacuumInto(from, work);
    from->close();
    if (st)
        st = integrityCheckFile(work);
    return st;
}

void showInUse(int lg, const QString &target) {
    msgBox(846, lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, target);
}

} // namespace

CopyOutcome copyPlanThrough(int lg, const QString &source, const QString &target,
                            const std::function<DbStatus(const QString &work)> &finish) {
    // A plan that another station works on is never replaced under its feet.
    if (QFileInfo::exists(target) && planHasLiveStations(target)) {
        showInUse(lg, target);
        return CopyOutcome::InUse;
    }
    // The copy is made in a work file of its own, which takes the target's place only once
    // complete; a work file left by an interrupted copy is replaced.
    WorkFile work(besideFile(target, QStringLiteral("~Temp.qdl")), source);
    DbStatus st = work.claimed() ? compactInto(source, work.path(), ConnectMode::Consult)
                                 : DbStatus::failure(DbError::NoFile, work.error());
    if (st && finish) {
        if (const DbStatus finished = finish(work.path()); !finished) {
            qWarning("The copy of %s was not finished: %s", qPrintable(source),
                     qPrintable(finished.message));
            return CopyOutcome::NotFinished;
        }
        st = integrityCheckFile(work.path());
    }
    const ReplaceOutcome put =
        st ? replaceWhileAlone(target, Alone::Nobody,
                               [&] { return work.putInPlace(target, WorkFile::Place::Over); })
           : ReplaceOutcome::Failed;
    if (put == ReplaceOutcome::InUse) {
        showInUse(lg, target);
        return CopyOutcome::InUse;
    }
    if (put != ReplaceOutcome::Done) {
        qWarning("No copy of %s was made: %s", qPrintable(source),
                 qPrintable(st ? work.error() : st.message));
        msgBox(318, lg, MsgIcon::Critical);
        return CopyOutcome::Failed;
    }
    return CopyOutcome::Done;
}

bool Save_Copy(int lg, const QString &source, const QString &target, bool silent) {
    if (copyPlanThrough(lg, source, target, {}) != CopyOutcome::Done)
        return false;
    if (!silent)
        msgBox(321, lg, MsgIcon::Information);
    return true;
}

CompactOutcome Compact_DB(int lg, const QString &path, bool silent) {
    QString folder, name, extension;
    Split_Db_Name(path, folder, name, extension);
    if (name.isEmpty() || !QFileInfo(path).isFile()) {
        msgBox(272, lg, MsgIcon::Critical);
        return CompactOutcome::Failed;
    }
    // Opened for update so that the engine can finish or undo a write that a crash left half
    // done; the file itself is only read.
    WorkFile work(folder + name + QStringLiteral("~Compact.qdl"), path);
    const DbStatus st = work.claimed() ? compactInto(path, work.path(), ConnectMode::Update)
                                       : DbStatus::failure(DbError::NoFile, work.error());
    if (!st) {
        qWarning("%s was not compacted: %s", qPrintable(path), qPrintable(st.message));
        msgBox(272, lg, MsgIcon::Critical);
        return CompactOutcome::Failed;
    }
    // The compacted file takes the plan's place only while no other station registered on the
    // plan since the exclusive mode was granted.
    const ReplaceOutcome put = replaceWhileAlone(
        path, Alone::OnlyMyExclusive, [&] { return work.putInPlace(path, WorkFile::Place::Over); });
    if (put == ReplaceOutcome::InUse)
        return CompactOutcome::InUse;
    if (put != ReplaceOutcome::Done) {
        msgBox(318, lg, MsgIcon::Critical);
        return CompactOutcome::Failed;
    }
    if (!silent)
        msgBox(270, lg, MsgIcon::Information);
    return CompactOutcome::Done;
}

bool SilentSave(int lg, const QString &planPath, const QString &versionText) {
    QString folder, name, extension;
    Split_Db_Name(planPath, folder, name, extension);
    const QString suffix = Res_Text(733 + lg);
    const qsizetype bar = suffix.indexOf(QLatin1Char('|'));
    const QString named = bar < 0 ? suffix : suffix.left(bar) + versionText + suffix.mid(bar + 1);
    const QString target = folder + name + named;
    if (QFileInfo::exists(target))
        return true; // the back-up of that version is kept as it is
    return Save_Copy(lg, planPath, target, true);
}

} // namespace qdl
