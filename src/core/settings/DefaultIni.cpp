#include "core/settings/DefaultIni.h"

#include "core/platform/Clock.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/OptionKeys.h"
#include "core/state/GlobalState.h"

namespace qdl {

void writeDefaultOptions(IniFile &ini, const QString &pathPerso) {
    const QDate day = today();
    for (const OptionKey &k : optionKeys())
        if (k.atCreation())
            ini.setValue(k.sectionName(), k.keyName(), newFileValue(k.id, day, pathPerso));
}

bool Create_DefaultIni(const QString &pathIni, const QString &pathPerso) {
    IniFile ini(pathIni);
    if (ini.status() == IniStatus::Unreadable)
        return false;
    writeDefaultOptions(ini, pathPerso);
    return ini.save();
}

bool Create_DefaultIni(const Global_State &g) {
    return Create_DefaultIni(g.PathIni, g.PathPerso);
}

namespace {

bool isScrambledForm(const QString &v) {
    if (v.isEmpty() || v.size() % 2 != 0)
        return false;
    for (const QChar c : v)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

} // namespace

bool resetOptionsKeepingSecrets(const QString &pathIni, const QString &pathPerso) {
    IniFile ini(pathIni);
    if (ini.status() == IniStatus::Unreadable)
        return false;
    struct Kept {
        OptionId id;
        QString value;
    };
    QList<Kept> kept;
    for (const OptionKey &k : optionKeys()) {
        if (k.kind != OptionKind::Secret || !k.atCreation())
            continue;
        const QString v = readOption(ini, k.id);
        const bool accessCode = k.role != ScramblerRole::FtpPassword;
        if ((accessCode && AccessCodes::isHash(v)) || isScrambledForm(v))
            kept.append({k.id, v});
    }
    writeDefaultOptions(ini, pathPerso);
    for (const Kept &k : std::as_const(kept))
        writeOption(ini, k.id, k.value);
    return ini.save();
}

bool resetOptionsKeepingSecrets(const Global_State &g) {
    return resetOptionsKeepingSecrets(g.PathIni, g.PathPerso);
}

} // namespace qdl
