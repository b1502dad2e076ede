#pragma once
// The installation's system settings, kept in "Registry.ini" in the program folder and read with
// the options-file helpers (read only):
//   [Shell Folders] Personal           the user's personal folder
//   [Uninstall]     InstallerLanguage  "1033" English, "1036" French
//   [Remember] [Reservation] [Alarm] [Company]
//                                      the settings an older version kept per user, under the
//                                      same section and key names as the options file
//   [Scrambler]     StartupCode, OptionsCode, FtpPassword
//                                      the key texts of the value scrambler's three roles
#include <QString>

namespace qdl {

enum class ScramblerRole { StartupCode, OptionsCode, FtpPassword };

class Registry {
public:
    // programFolder() + "/Registry.ini"
    static QString path();

    // The value of `key` in `section`: true and `result` set when it is there, false and
    // `result` empty when the key, the section or the file is missing or unreadable.
    static bool GetKeyValue(const QString &section, const QString &key, QString &result);

    // The personal folder: [Shell Folders] Personal, else the user's documents folder.
    static QString personalFolder();

    // [Uninstall] InstallerLanguage; false when it is not there.
    static bool installerLanguage(QString &code);

    // A value of the older per-user settings ("" when missing).
    static QString olderSetting(const QString &section, const QString &key);

    // The scrambler key text of a role: [Scrambler] StartupCode, OptionsCode or FtpPassword when
    // set to a text of ASCII letters, else the program's own default for that role.
    static QString scramblerKey(ScramblerRole role);
    static QString defaultScramblerKey(ScramblerRole role);
};

} // namespace qdl
