#include "core/settings/OptionsCopy.h"

#include "core/platform/ini/IniFile.h"

namespace qdl {

QList<OptionsKey> optionsSecretKeys() {
    const QString security = QStringLiteral("Security");
    const QString remember = QStringLiteral("Remember");
    const QString ombrelastica = QStringLiteral("Ombrelastica");
    const QString online = QStringLiteral("AvailabilityOnline");
    return {
        {security, QStringLiteral("AccesPlanning")},
        {security, QStringLiteral("AccesOptions")},
        {ombrelastica, QStringLiteral("PasswordF")},
        {ombrelastica, QStringLiteral("PasswordC")},
        {online, QStringLiteral("PasswordF")},
        {online, QStringLiteral("PasswordC")},
        // Where older versions kept them.
        {remember, QStringLiteral("AccesPlanning")},
        {remember, QStringLiteral("AccesOptions")},
        {security, QStringLiteral("WebPassword")},
    };
}

bool isOptionsSecret(const QString &section, const QString &key) {
    for (const OptionsKey &k : optionsSecretKeys())
        if (k.section.compare(section, Qt::CaseInsensitive) == 0 &&
            k.key.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

// Removes every secret key (each may appear more than once in a hand-edited file).
void dropSecrets(IniFile &ini) {
    for (const OptionsKey &k : optionsSecretKeys())
        while (ini.remove(k.section, k.key)) {
        }
}

} // namespace

QString optionsTextWithoutSecrets(const QString &iniPath) {
    QString text;
    if (!IniFile::readText(iniPath, text))
        return QString();
    IniFile ini = IniFile::fromText(text);
    dropSecrets(ini);
    // The lines of the copy are those of the file; a file without a final line break gets none.
    QString out = ini.toText();
    if (!text.endsWith(QLatin1Char('\n')) && out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

bool restoreOptionsText(const QString &iniPath, const QString &planText) {
    if (planText.isEmpty())
        return false;
    const IniFile station(iniPath);
    if (station.status() == IniStatus::Unreadable)
        return false;
    IniFile restored = IniFile::fromText(planText, iniPath);
    dropSecrets(restored);
    for (const OptionsKey &k : optionsSecretKeys())
        if (station.contains(k.section, k.key))
            restored.setValue(k.section, k.key, station.value(k.section, k.key));
    return restored.save();
}

} // namespace qdl
