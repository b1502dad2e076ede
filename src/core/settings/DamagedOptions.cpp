#include "core/settings/DamagedOptions.h"

#include "core/settings/DefaultIni.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qdl {

namespace {
constexpr int kNames = 1000;
}

QString keepDamagedOptions(const QString &iniPath, KeepBy how, QString *error) {
    const QString base = iniPath + QStringLiteral(".damaged");
    QString reason;
    for (int n = 1; n <= kNames; ++n) {
        const QString name = n == 1 ? base : base + QString::number(n);
        const QFileInfo target(name);
        if (target.exists() || target.isSymLink())
            continue;
        QFile file(iniPath);
        const bool kept = how == KeepBy::Copy ? file.copy(name) : file.rename(name);
        if (kept)
            return name;
        reason = file.errorString();
        // Taken meanwhile by another station: the next name. Any other failure is final.
        if (!QFileInfo(name).exists() && !QFileInfo(name).isSymLink())
            break;
    }
    if (error)
        *error = reason.isEmpty() ? QStringLiteral("no free name beside %1").arg(iniPath)
                                  : QStringLiteral("%1 could not be kept: %2").arg(iniPath, reason);
    return QString();
}

QString keepDamagedOptionsSaid(const QString &iniPath, KeepBy how, int Id_Lg) {
    QString error;
    const QString kept = keepDamagedOptions(iniPath, how, &error);
    if (!kept.isEmpty())
        msgBox(957, Id_Lg, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok,
               QDir::toNativeSeparators(kept));
    else
        msgBoxWithReason(872, Id_Lg, MsgIcon::Critical, QDir::toNativeSeparators(iniPath), error);
    return kept;
}

DamagedReset resetDamagedOptions(Global_State &g, SecretsOnReset secrets) {
    msgBox(242, g.Id_Lg, MsgIcon::Critical);
    if (keepDamagedOptionsSaid(g.PathIni, KeepBy::Copy, g.Id_Lg).isEmpty()) {
        g.optionsFileLeftAlone = true;
        return DamagedReset::NotKept;
    }
    const bool written =
        secrets == SecretsOnReset::Kept ? resetOptionsKeepingSecrets(g) : Create_DefaultIni(g);
    return written ? DamagedReset::Done : DamagedReset::NotWritten;
}

} // namespace qdl
