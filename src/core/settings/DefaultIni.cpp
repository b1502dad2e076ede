#include "core/settings/DefaultIni.h"

#include "core/platform/Clock.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/Value_Scrambler.h"
#include "core/state/GlobalState.h"

namespace qdl {

void writeDefaultOptions(IniFile &ini, const QString &pathPerso) {
    auto put = [&ini](const char *section, const char *key, const QString &value) {
        ini.setValue(QString::fromLatin1(section), QString::fromLatin1(key), value);
    };
    const auto yymmdd = [] { return today().toString(QStringLiteral("yyMMdd")); };

    put("Remember", "FirstUse", yymmdd());
    put("Remember", "LastFile", pathPerso);
    put("Remember", "RegionalSetting", QStringLiteral("O"));
    put("Remember", "BackColor", QStringLiteral("16761087\\16744703\\13434879\\8454143\\62708\\"));
    put("Remember", "ForeColor", QStringLiteral("NNNNN"));
    put("Remember", "SchedulePeriod", QStringLiteral("\\\\\\\\\\\\"));
    put("Remember", "Border", QStringLiteral("O"));
    put("Remember", "BookingBorder", QStringLiteral("O"));
    put("Remember", "AvailableBorder", QStringLiteral("O"));
    put("Remember", "AvailableColor", QStringLiteral("O"));
    put("Remember", "Manual", QStringLiteral("N"));
    put("Remember", "AutoCompact", yymmdd());
    put("Remember", "Reset", QStringLiteral("31") + today().toString(QStringLiteral("ddMMyy")));
    put("Remember", "Version", QString());

    put("Security", "AccesPlanning", scrambledNoCode(ScramblerRole::StartupCode));
    put("Security", "AccesOptions", scrambledNoCode(ScramblerRole::OptionsCode));
    put("Security", "LockMode", QStringLiteral("N"));
    put("Security", "LockDate", QStringLiteral("O"));
    put("Security", "LockInvoice", QStringLiteral("O"));
    put("Security", "LockDelete", QStringLiteral("O"));

    const QString noPassword = scrambledNoCode(ScramblerRole::FtpPassword);
    put("Ombrelastica", "PasswordF", noPassword);
    put("Ombrelastica", "PasswordC", noPassword);
    put("AvailabilityOnline", "PasswordF", noPassword);
    put("AvailabilityOnline", "PasswordC", noPassword);

    put("Reservation", "WithFrame", QStringLiteral("N"));
    put("Reservation", "YearKeep", QStringLiteral("3"));
    put("Reservation", "Libelle",
        QStringLiteral("Information\\Reservation\\Confirmation\\VIP\\In reserve\\In Use\\"));
    put("Reservation", "BackColor",
        QStringLiteral("65280\\16576\\16711935\\16711680\\65535\\255\\"));
    put("Reservation", "ForeColor", QStringLiteral("NOOONO"));
    put("Reservation", "Grid", QStringLiteral("LB"));
    put("Reservation", "Updating", QStringLiteral("O"));
    put("Reservation", "RefreshScreen", QStringLiteral("O"));
    put("Reservation", "NbSecond", QStringLiteral("30"));

    put("Alarm", "WkEnd", QStringLiteral("O"));
    put("Alarm", "RayePast", QStringLiteral("O"));
    put("Alarm", "NbDays", QStringLiteral("0\\0\\0\\0\\"));
    put("Alarm", "Printing", QStringLiteral("OONNO"));
    put("Alarm", "Extension", QStringLiteral("N"));

    put("Resource", "Categorie",
        QStringLiteral("Suite\\Mini suite\\Studio luxe\\Studio\\Standard\\Simple\\"));
    put("Resource", "ColorCategorie",
        QStringLiteral("32768\\128\\10420383\\10485760\\65535\\202\\"));
    put("Resource", "ColorLibelle", QStringLiteral("OOOONO"));

    put("Company", "HeaderType", QStringLiteral("I"));
    put("Company", "PrintedHeight", QStringLiteral("1"));
    put("Company", "Id1", QStringLiteral("Quendalimbar"));
    put("Company", "Id2", QString());
    put("Company", "Id3", QStringLiteral("Reservation software      Logiciel de r\u00E9servation"));
    put("Company", "Id4", QString());
    put("Company", "Id5", QString());
    put("Company", "Id6", QString());
    put("Company", "Id7",
        QStringLiteral("contact@quendalimbar.example   www.quendalimbar.example"));
    put("Company", "IdBold", QStringLiteral("ONONNNN"));
    put("Company", "IdAlign", QStringLiteral("C"));
    put("Company", "IdBord", QStringLiteral("O"));
    put("Company", "VrfA4", QStringLiteral("O"));
    put("Company", "Place", QStringLiteral("Bangkok, "));
    put("Company", "Symbol", QStringLiteral("B"));
    put("Company", "SymbolBefore", QStringLiteral("N"));
    put("Company", "NbDecimal", QStringLiteral("0"));
    put("Company", "OnlyIfDecExist", QStringLiteral("N"));
    put("Company", "BeginPeriod", yymmdd());
    put("Company", "Stopgap", QStringLiteral("N"));
    put("Company", "UseGroups", QStringLiteral("O"));
    put("Company", "LockGroups", QStringLiteral("N"));
    put("Company", "PrintGroups", QStringLiteral("O"));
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
    const QString security = QStringLiteral("Security");
    struct Kept {
        QString section, key, value;
        bool keep;
    };
    QList<Kept> kept;
    for (const char *key : {"AccesPlanning", "AccesOptions"}) {
        const QString v = ini.value(security, QString::fromLatin1(key));
        kept.append(
            {security, QString::fromLatin1(key), v, AccessCodes::isHash(v) || isScrambledForm(v)});
    }
    for (const char *section : {"Ombrelastica", "AvailabilityOnline"})
        for (const char *key : {"PasswordF", "PasswordC"}) {
            const QString v = ini.value(QString::fromLatin1(section), QString::fromLatin1(key));
            kept.append(
                {QString::fromLatin1(section), QString::fromLatin1(key), v, isScrambledForm(v)});
        }
    writeDefaultOptions(ini, pathPerso);
    for (const Kept &k : std::as_const(kept))
        if (k.keep)
            ini.setValue(k.section, k.key, k.value);
    return ini.save();
}

bool resetOptionsKeepingSecrets(const Global_State &g) {
    return resetOptionsKeepingSecrets(g.PathIni, g.PathPerso);
}

} // namespace qdl
