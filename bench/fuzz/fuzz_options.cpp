// The options file (Quendalimbar.ini), read at every start: the upgrade, the language, the
// board's origin, the start-up access code, the loading of every option (with its reset when an
// option cannot be read), the text header and the copy a plan keeps of it. A file that cannot be
// read is kept aside as the start offers it, and the start goes on with the defaults.
//
// Checked for every input: a refusal names the file and why; the file kept aside is the input,
// byte for byte; after the start the options file reads back whole (the program never writes
// what it refuses); after one reset the origin day and every option read; the text header saves
// and reads back; the copy a plan keeps restores into a file that reads.
#include "FuzzHarness.h"

#include "core/invoice/TextHeader.h"
#include "core/platform/Version.h"
#include "core/platform/ini/IniFile.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/DamagedOptions.h"
#include "core/settings/DefaultIni.h"
#include "core/settings/IniUpgrade.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/OptionsCopy.h"
#include "core/settings/OptionsReader.h"
#include "core/settings/StartupRules.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"

#include <QFile>

using namespace qdl;

namespace qdlfuzz {

namespace {

QString iniPath() {
    return fileIn(QStringLiteral("Quendalimbar.ini"));
}

// An options file as the program writes it at the first start, with `edits` made after.
QByteArray programFile(const QList<std::pair<OptionId, QString>> &edits) {
    QFile::remove(iniPath());
    Create_DefaultIni(iniPath(), folder());
    IniFile ini(iniPath());
    writeOption(ini, OptionId::Remember_Language, QStringLiteral("En"));
    writeOption(ini, OptionId::Remember_Version, runningVersion());
    for (const auto &[id, value] : edits)
        writeOption(ini, id, value);
    ini.save();
    return readFile(iniPath());
}

bool keysAllRead(const IniFile &ini) {
    for (const QString &section : ini.sections())
        for (const QString &key : ini.keys(section))
            if (!ini.contains(section, key))
                return false;
    return true;
}

} // namespace

QList<QByteArray> seeds() {
    QList<QByteArray> files;
    files << programFile({});
    files << programFile(
        {{OptionId::Remember_Language, QStringLiteral("Fr")},
         {OptionId::Company_Id2, QStringLiteral("12 rue du Port")},
         {OptionId::Company_IdSize, QStringLiteral("14121212121209")},
         {OptionId::Company_Comment, QStringLiteral("Merci de votre visite")},
         {OptionId::Ombrelastica_UserNameF, QStringLiteral("hotel")},
         {OptionId::Ombrelastica_Server, QStringLiteral("ftp.example.org")},
         {OptionId::Ombrelastica_NbDays, QStringLiteral("90")},
         {OptionId::Remember_SchedulePeriod,
          QStringLiteral("260701\\260831\\261220\\270105\\\\\\")},
         {OptionId::Remember_WindowSize, QStringLiteral("8640\\11520\\600\\900\\")},
         {OptionId::Security_AccesPlanning,
          AccessCodes::storedValueFor(AccessCodeKind::Planning, QStringLiteral("code"))}});
    // A file of an older version, with the keys the upgrade takes over.
    files << QByteArray("[Remember]\r\nLanguage=Fr\r\nVersion=4.0\r\nFirstUse=990101\r\n"
                        "BackColor=16761087\\16744703\\13434879\\8454143\\62708\\\r\n"
                        "[Security]\r\nLockPlanning=O\r\nWebPassword=4B5A\r\nWebUserId=old\r\n"
                        "NbDays=30\r\nCodeNeeded=N\r\n[Company]\r\nId1=H\xf4tel du Lac\r\n"
                        "InvoiceNb=12\r\n");
    // A header line with a manual line break pasted by an older version.
    files << programFile({}).replace("\nId2=\n", "\nId2=Rue du Port\vLyon\n");
    QFile::remove(iniPath());
    return files;
}

QList<QByteArray> dictionary() {
    return {"[Remember]",
            "[Security]",
            "[Company]",
            "[Reservation]",
            "[Alarm]",
            "[Resource]",
            "[ScreenDrawing]",
            "[Ombrelastica]",
            "Language=Fr",
            "Version=",
            "FirstUse=",
            "FirstUse=-1",
            "BackColor=",
            "NbDays=",
            "AccesPlanning=",
            "pbkdf2-sha256$",
            "LockPlanning=O",
            "IdSize=",
            "\\",
            "\r\n",
            "\v",
            "=",
            "\xc3\xa9",
            "\xef\xbb\xbf"};
}

void runOne(const QByteArray &input) {
    const QString ini = iniPath();
    QFile::remove(ini + QStringLiteral(".damaged"));
    writeFile(ini, input);
    Global_State g;
    g.PathPerso = folder();
    g.PathIni = ini;

    // The start: an unreadable file is kept aside (as the user accepts it) and defaults follow.
    FileReason why;
    if (IniFile::probe(ini, &why) == IniStatus::Unreadable) {
        const QString error = reasonText(why, 0);
        FUZZ_CHECK(error.contains(ini), QStringLiteral("the reason does not name the file"));
        refusal(QStringLiteral("options file unreadable"), error);
        // The offer the start makes, taken as the user would take it.
        FUZZ_CHECK(msgBox(873, 0, MsgIcon::Critical, MsgButtons::YesNo, MsgAnswer::Yes, ini) ==
                       MsgAnswer::Yes,
                   QStringLiteral("the offer to keep the file aside"));
        OptionsReplacement replacement(ini);
        FUZZ_CHECK(replacement.makeNew(g.PathPerso) && replacement.keepDamaged() &&
                       replacement.putInPlace(),
                   QStringLiteral("the file could not be kept aside"));
        const QString kept = replacement.kept();
        FUZZ_CHECK(readFile(kept) == input, QStringLiteral("the file kept aside is not the input"));
        QFile::remove(kept);
    }
    const IniUpgradeResult upgrade = UpdateIni_Main(g);
    FUZZ_CHECK(upgrade == IniUpgradeResult::UpToDate || upgrade == IniUpgradeResult::Created ||
                   upgrade == IniUpgradeResult::Upgraded,
               QStringLiteral("the upgrade failed"));
    FUZZ_CHECK(IniFile(ini).status() == IniStatus::Ok,
               QStringLiteral("the upgrade wrote a file it cannot read"));
    const int lg = languageOffset(readOption(ini, OptionId::Remember_Language));
    if (lg >= 0)
        g.Id_Lg = lg;
    FUZZ_CHECK(writeOption(ini, OptionId::Remember_Version, runningVersion()),
               QStringLiteral("the version could not be written"));
    // An origin day that gives no date: kept aside, the options reset, read again.
    BoardOrigin origin = boardOrigin(readOption(ini, OptionId::Remember_FirstUse), today());
    if (!origin.firstUse.isValid()) {
        note(QStringLiteral("origin day damaged: options reset"));
        msgBox(242, 0, MsgIcon::Critical);
        const QString kept = keepDamagedOptions(ini, KeepBy::Copy);
        FUZZ_CHECK(!kept.isEmpty(), QStringLiteral("the file could not be kept aside"));
        QFile::remove(kept);
        FUZZ_CHECK(resetOptionsKeepingSecrets(g), QStringLiteral("the reset could not be written"));
        origin = boardOrigin(readOption(ini, OptionId::Remember_FirstUse), today());
    }
    FUZZ_CHECK(origin.firstUse.isValid() && origin.wanNi >= 0,
               QStringLiteral("no origin day after the reset"));
    g.FirstUse = origin.firstUse;
    g.WanNi = origin.wanNi;

    // The start-up access code: a damaged one resets the options once.
    const auto codeRead = [&] {
        const AccessCodeState s = AccessCodes::state(ini, AccessCodeKind::Planning);
        return s == AccessCodeState::NoCode || s == AccessCodeState::Hashed ||
               s == AccessCodeState::Scrambled;
    };
    if (!codeRead()) {
        note(QStringLiteral("start-up code damaged: options reset"));
        msgBox(242, 0, MsgIcon::Critical);
        FUZZ_CHECK(resetOptionsKeepingSecrets(g), QStringLiteral("the reset could not be written"));
        FUZZ_CHECK(codeRead(), QStringLiteral("the start-up code is damaged after the reset"));
    }

    // Every option; a damaged one resets the options, after which every option reads.
    OptionsRead read = readOptions(g);
    FUZZ_CHECK(read != OptionsRead::Unreadable, QStringLiteral("the options became unreadable"));
    if (read == OptionsRead::Damaged) {
        note(QStringLiteral("an option damaged: options reset"));
        msgBox(242, 0, MsgIcon::Critical);
        FUZZ_CHECK(resetOptionsKeepingSecrets(g), QStringLiteral("the reset could not be written"));
        read = readOptions(g);
        FUZZ_CHECK(read == OptionsRead::Ok, QStringLiteral("an option is damaged after the reset"));
    }
    const IniFile after(ini);
    FUZZ_CHECK(after.status() == IniStatus::Ok,
               QStringLiteral("the loading wrote a file it cannot read"));
    FUZZ_CHECK(keysAllRead(after), QStringLiteral("a key written cannot be read back"));

    // The text header as its window opens and saves it.
    const TextHeaderForm form = textHeaderFormOf(after);
    FUZZ_CHECK(saveTextHeader(ini, form), QStringLiteral("the text header could not be saved"));
    const TextHeaderForm back = textHeaderFormOf(IniFile(ini));
    for (int i = 0; i < 7; ++i)
        FUZZ_CHECK(back.bold[i] == form.bold[i], QStringLiteral("a bold flag changed on saving"));

    // The copy a plan keeps, and its restoring over the file.
    const QString copy = optionsTextWithoutSecrets(ini);
    FUZZ_CHECK(!copy.isNull(), QStringLiteral("the options copy could not be made"));
    FUZZ_CHECK(restoreOptionsText(ini, copy), QStringLiteral("the options copy was not restored"));
    FUZZ_CHECK(IniFile(ini).status() == IniStatus::Ok,
               QStringLiteral("the restored copy cannot be read"));
    // The input itself as a plan's copy.
    restoreOptionsText(ini, QString::fromUtf8(input));
    FUZZ_CHECK(IniFile(ini).status() == IniStatus::Ok,
               QStringLiteral("a copy restored from the plan cannot be read"));
}

} // namespace qdlfuzz
