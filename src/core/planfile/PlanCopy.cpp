#include "core/planfile/PlanCopy.h"

#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/Messages.h"
#include "core/platform/db/Db.h"
#include "core/platform/db/FileSnapshot.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qdl {

namespace {

// A work file beside `target`: its folder and name followed by `suffix`.
QString besideFile(const QString &target, const QString &suffix) {
    const QFileInfo info(target);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + suffix;
}

// Flushes a finished file to the disk, so that the rename that follows never exposes a file
// whose content is still only in memory.
bool syncFile(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void syncFolderOf(const QString &path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Puts the complete file `work` in the place of `target` in one step; `model` gives the
// permissions (the plan's, so that a shared plan stays shared).
bool replaceWith(const QString &work, const QString &target, const QString &model) {
    if (QFileInfo::exists(model))
        QFile::setPermissions(work, QFile::permissions(model));
    if (!syncFile(work))
        return false;
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(target).constData()) !=
        0)
        return false;
    syncFolderOf(target);
    return true;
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

bool Save_Copy(int lg, const QString &source, const QString &target, bool silent) {
    // A plan that another station works on is never replaced under its feet.
    if (QFileInfo::exists(target) && planHasLiveStations(target)) {
        showInUse(lg, target);
        return false;
    }
    const QString work = besideFile(target, QStringLiteral("~Temp.qdl"));
    if (QFileInfo::exists(work))
        QFile::remove(work); // left by an interrupted copy
    const DbStatus st = compactInto(source, work, ConnectMode::Consult);
    const ReplaceOutcome put =
        st ? replaceWhileAlone(target, false, [&] { return replaceWith(work, target, source); })
           : ReplaceOutcome::Failed;
    if (put != ReplaceOutcome::Done) {
        QFile::remove(work);
        if (put == ReplaceOutcome::InUse)
            showInUse(lg, target);
        else
            msgBox(318, lg, MsgIcon::Critical);
        return false;
    }
    if (!silent)
        msgBox(321, lg, MsgIcon::Information);
    return true;
}

CompactOutcome Compact_DB(int lg, const QString &path, bool silent) {
    QString folder, name, extension;
    Split_Db_Name(path, folder, name, extension);
    const QString work = folder + name + QStringLiteral("~Compact.qdl");
    if (name.isEmpty() || !QFileInfo(path).isFile()) {
        msgBox(272, lg, MsgIcon::Critical);
        return CompactOutcome::Failed;
    }
    if (QFileInfo::exists(work))
        QFile::remove(work);
    // Opened for update so that the engine can finish or undo a write that a crash left half
    // done; the file itself is only read.
    const DbStatus st = compactInto(path, work, ConnectMode::Update);
    if (!st) {
        QFile::remove(work);
        msgBox(272, lg, MsgIcon::Critical);
        return CompactOutcome::Failed;
    }
    // The compacted file takes the plan's place only while no other station registered on the
    // plan since the exclusive mode was granted.
    const ReplaceOutcome put =
        replaceWhileAlone(path, true, [&] { return replaceWith(work, path, path); });
    if (put != ReplaceOutcome::Done) {
        QFile::remove(work);
        if (put == ReplaceOutcome::InUse)
            return CompactOutcome::InUse;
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
