/*
 * Reads the installation's system settings from one INI file in the program folder. Each call
 * reopens the file through path() and GetKeyValue, so nothing is cached between calls. The named
 * lookups add fallbacks on top: a missing or empty personal folder gives the documents folder, and
 * a scrambler key that is absent, empty or not made only of ASCII letters gives the role's
 * built-in default.
 */
#include "core/settings/Registry.h"

#include "core/platform/Folders.h"
#include "core/platform/ini/IniFile.h"

namespace qdl {

QString Registry::path() {
    return joinPath(programFolder(), QStringLiteral("Registry.ini"));
}

bool Registry::GetKeyValue(const QString &section, const QString &key, QString &result) {
    // Cleared first, so every false return leaves result empty.
    result.clear();
    const IniFile ini(path());
    // An unreadable file is handled exactly like a missing key.
    if (ini.status() != IniStatus::Ok || !ini.contains(section, key))
        return false;
    result = ini.value(section, key);
    return true;
}

QString Registry::personalFolder() {
    QString folder;
    if (GetKeyValue(QStringLiteral("Shell Folders"), QStringLiteral("Personal"), folder) &&
        !folder.isEmpty())
        return folder;
    return documentsFolder();
}

bool Registry::installerLanguage(QString &code) {
    return GetKeyValue(QStringLiteral("Uninstall"), QStringLiteral("InstallerLanguage"), code);
}

QString Registry::olderSetting(const QString &section, const QString &key) {
    QString value;
    // The result flag is ignored, because a miss already leaves value as the cleared empty string.
    GetKeyValue(section, key, value);
    return value;
}

QString Registry::defaultScramblerKey(ScramblerRole role) {
    switch (role) {
    case ScramblerRole::StartupCode:
        return QStringLiteral("TirnalVoreq");
    case ScramblerRole::OptionsCode:
        return QStringLiteral("ElmaCundor");
    case ScramblerRole::FtpPassword:
        return QStringLiteral("MirvanDalos");
    }
    // Reached only for a value outside the three enumerators, which falls back to the StartupCode
    // default.
    return QStringLiteral("TirnalVoreq");
}

QString Registry::scramblerKey(ScramblerRole role) {
    QString name;
    switch (role) {
    case ScramblerRole::StartupCode:
        name = QStringLiteral("StartupCode");
        break;
    case ScramblerRole::OptionsCode:
        name = QStringLiteral("OptionsCode");
        break;
    case ScramblerRole::FtpPassword:
        name = QStringLiteral("FtpPassword");
        break;
    }
    QString key;
    if (!GetKeyValue(QStringLiteral("Scrambler"), name, key) || key.isEmpty())
        return defaultScramblerKey(role);
    // One character outside A to Z and a to z, such as a digit or a blank, rejects the whole
    // stored key.
    for (const QChar c : std::as_const(key))
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return defaultScramblerKey(role);
    return key;
}

} // namespace qdl
