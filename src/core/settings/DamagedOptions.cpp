#include "core/settings/DamagedOptions.h"

#include "core/platform/WorkFile.h"
#include "core/settings/DefaultIni.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace qdl {

namespace {

// Whether the names `a` and `b` are one file (or one link).
bool sameFile(const QString &a, const QString &b) {
    struct stat sa = {}, sb = {};
    return ::lstat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::lstat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool isFolder(const QString &path) {
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

void sayOptionsNotWritten(const QString &iniPath, const FileReason &why, int Id_Lg) {
    msgBoxWithReason(why.isRights() ? 872 : 984, Id_Lg, MsgIcon::Critical,
                     QDir::toNativeSeparators(iniPath), reasonText(why, Id_Lg));
}

QString keepDamagedOptions(const QString &iniPath, KeepBy how, FileReason *why) {
    const QString base = iniPath + QStringLiteral(".damaged");
    return keepUnderFreeName(
        iniPath, [&base](int n) { return n == 1 ? base : base + QString::number(n); }, how, why);
}

namespace {

// Tells the user the name `kept` the damaged options file `iniPath` is kept under, or, where it
// is empty, why it could not be kept (`why`).
void sayKept(const QString &iniPath, const QString &kept, const FileReason &why, int Id_Lg) {
    if (!kept.isEmpty())
        msgBox(957, Id_Lg, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok,
               QDir::toNativeSeparators(kept));
    else
        sayOptionsNotWritten(iniPath, why, Id_Lg);
}

} // namespace

QString keepDamagedOptionsSaid(const QString &iniPath, KeepBy how, int Id_Lg) {
    FileReason why;
    const QString kept = keepDamagedOptions(iniPath, how, &why);
    sayKept(iniPath, kept, why, Id_Lg);
    return kept;
}

OptionsReplacement::OptionsReplacement(const QString &iniPath) : iniPath_(iniPath) {}

bool OptionsReplacement::makeNew(const QString &pathPerso) {
    IniFile defaults;
    writeDefaultOptions(defaults, pathPerso);
    work_.emplace(iniPath_ + QStringLiteral(".new"));
    if (work_->claimed() && work_->write(defaults.toText().toUtf8()))
        return true;
    why_ = FileReason::bySystem(work_->error(), work_->errorCode());
    work_.reset(); // the work file goes
    return false;
}

bool OptionsReplacement::keepDamaged() {
    if (!work_)
        return false;
    keptBy_ = isFolder(iniPath_) ? KeepBy::Move : KeepBy::Link;
    kept_ = keepDamagedOptions(iniPath_, keptBy_, &why_);
    if (kept_.isEmpty()) {
        work_.reset();
        return false;
    }
    // The second name stays after a power cut before the new file takes the first.
    syncFolderOf(iniPath_);
    return true;
}

bool OptionsReplacement::putInPlace() {
    if (!work_ || kept_.isEmpty())
        return false;
    if (keptBy_ == KeepBy::Move) {
        // The name is free: the new file takes it, unless another station put one there
        // meanwhile, which serves as well. Should it fail, the start makes one as it does where
        // none is there.
        work_->putInPlace(iniPath_, WorkFile::Place::NeverOver);
        done_ = true;
    } else if (work_->putInPlace(iniPath_, WorkFile::Place::Over)) {
        done_ = true;
    } else {
        why_ = FileReason::bySystem(work_->error(), work_->errorCode());
        // The damaged file under its name alone again, as it was; a second name that is no
        // more the name's file is nobody's to remove.
        if (sameFile(kept_, iniPath_) && QFile::remove(kept_))
            syncFolderOf(iniPath_);
        kept_.clear();
    }
    work_.reset();
    return done_;
}

void OptionsReplacement::say(int Id_Lg) const {
    sayKept(iniPath_, done_ ? kept_ : QString(), why_, Id_Lg);
}

bool replaceUnreadableOptions(const QString &iniPath, const QString &pathPerso, int Id_Lg) {
    OptionsReplacement replacement(iniPath);
    const bool done =
        replacement.makeNew(pathPerso) && replacement.keepDamaged() && replacement.putInPlace();
    replacement.say(Id_Lg);
    return done;
}

DamagedReset resetDamagedOptions(Global_State &g, SecretsOnReset secrets) {
    msgBox(242, g.Id_Lg, MsgIcon::Critical);
    if (keepDamagedOptionsSaid(g.PathIni, KeepBy::Copy, g.Id_Lg).isEmpty()) {
        g.optionsFileLeftAlone = true;
        return DamagedReset::NotKept;
    }
    FileReason why;
    const bool written = secrets == SecretsOnReset::Kept ? resetOptionsKeepingSecrets(g, &why)
                                                         : Create_DefaultIni(g, &why);
    if (written)
        return DamagedReset::Done;
    sayOptionsNotWritten(g.PathIni, why, g.Id_Lg);
    g.optionsFileLeftAlone = true;
    return DamagedReset::NotWritten;
}

} // namespace qdl
