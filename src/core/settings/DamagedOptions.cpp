#include "core/settings/DamagedOptions.h"

#include "core/platform/WorkFile.h"
#include "core/settings/DefaultIni.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qdl {

namespace {
constexpr int kNames = 1000;
} // namespace

void sayOptionsNotWritten(const QString &iniPath, const FileReason &why, int Id_Lg) {
    msgBoxWithReason(why.isRights() ? 872 : 984, Id_Lg, MsgIcon::Critical,
                     QDir::toNativeSeparators(iniPath), reasonText(why, Id_Lg));
}

QString keepDamagedOptions(const QString &iniPath, KeepBy how, FileReason *why) {
    const QString base = iniPath + QStringLiteral(".damaged");
    QString reason;
    int code = 0;
    for (int n = 1; n <= kNames; ++n) {
        const QString name = n == 1 ? base : base + QString::number(n);
        const QFileInfo target(name);
        if (target.exists() || target.isSymLink())
            continue;
        QFile file(iniPath);
        const bool kept = how == KeepBy::Copy ? file.copy(name) : file.rename(name);
        if (kept)
            return name;
        code = errno; // the number of the system's refusal, which the file leaves there
        reason = file.errorString();
        // Taken meanwhile by another station: the next name. Any other failure is final.
        if (!QFileInfo(name).exists() && !QFileInfo(name).isSymLink())
            break;
    }
    if (why)
        *why = reason.isEmpty() ? FileReason::of(FileReason::NoFreeName, iniPath)
                                : FileReason{FileReason::NotKept, iniPath, reason, code};
    return QString();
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

bool replaceUnreadableOptions(const QString &iniPath, const QString &pathPerso, int Id_Lg) {
    IniFile defaults;
    writeDefaultOptions(defaults, pathPerso);
    WorkFile work(iniPath + QStringLiteral(".new"));
    if (!work.claimed() || !work.write(defaults.toText().toUtf8())) {
        sayOptionsNotWritten(iniPath, FileReason::bySystem(work.error(), work.errorCode()), Id_Lg);
        return false; // the work file goes with `work`
    }
    FileReason why;
    const QString kept = keepDamagedOptions(iniPath, KeepBy::Move, &why);
    // The name is free: the new file takes it, unless another station put one there meanwhile,
    // which serves as well. Should it fail, the start makes one as it does where none is there.
    if (!kept.isEmpty())
        work.putInPlace(iniPath, WorkFile::Place::NeverOver);
    sayKept(iniPath, kept, why, Id_Lg);
    return !kept.isEmpty();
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
