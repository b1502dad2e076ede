/*
 * Fills an options file with the new-file values from the option table and saves it, either as a
 * fresh set of defaults or as a reset that keeps readable secrets. Both paths go through
 * writeDefaultOptions() and report a failed save through the file's own reason.
 */
#include "core/settings/DefaultIni.h"

#include "core/platform/Clock.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/OptionKeys.h"
#include "core/state/GlobalState.h"

namespace qdl {

void writeDefaultOptions(IniFile &ini, const QString &pathPerso) {
    const QDate day = today();
    // Only keys marked atCreation get a value; the others keep whatever the file already holds.
    for (const OptionKey &k : optionKeys())
        if (k.atCreation())
            ini.setValue(k.sectionName(), k.keyName(), newFileValue(k.id, day, pathPerso));
}

namespace {

// Saves `ini`; `why` gets the reason when it cannot.
bool saved(IniFile &ini, FileReason *why) {
    if (ini.save())
        return true;
    if (why)
        *why = ini.reason();
    return false;
}

} // namespace

bool Create_DefaultIni(const QString &pathIni, const QString &pathPerso, FileReason *why) {
    IniFile ini(pathIni);
    writeDefaultOptions(ini, pathPerso); // a file that could not be read is never saved over
    return saved(ini, why);
}

bool Create_DefaultIni(const Global_State &g, FileReason *why) {
    return Create_DefaultIni(g.PathIni, g.PathPerso, why);
}

namespace {

// Example: "0A1f" passes, while "0A1" (odd length) and "0G" (not hex) fail. An empty value is
// never taken as scrambled.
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

bool resetOptionsKeepingSecrets(const QString &pathIni, const QString &pathPerso, FileReason *why) {
    IniFile ini(pathIni);
    if (ini.status() == IniStatus::Unreadable)
        return saved(ini, why); // refused, with the reason the file could not be read
    struct Kept {
        OptionId id;
        QString value;
    };
    QList<Kept> kept;
    // The secrets are read before the defaults are written, because writeDefaultOptions() would
    // replace them. A hash is kept only for access codes, while a scrambled-looking value is kept
    // for every secret.
    for (const OptionKey &k : optionKeys()) {
        if (k.kind != OptionKind::Secret || !k.atCreation())
            continue;
        const QString v = readOption(ini, k.id);
        const bool accessCode = k.role != ScramblerRole::FtpPassword;
        if ((accessCode && AccessCodes::isHash(v)) || isScrambledForm(v))
            kept.append({k.id, v});
    }
    writeDefaultOptions(ini, pathPerso);
    // Written back after the defaults, so each kept value overrides its default.
    for (const Kept &k : std::as_const(kept))
        writeOption(ini, k.id, k.value);
    return saved(ini, why);
}

bool resetOptionsKeepingSecrets(const Global_State &g, FileReason *why) {
    return resetOptionsKeepingSecrets(g.PathIni, g.PathPerso, why);
}

} // namespace qdl
