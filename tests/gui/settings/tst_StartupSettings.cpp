// The start-up settings loader on real options files in a temporary program folder: the fatal
// conditions (shown by id, the caller told to end), the first start in both languages and with
// the language choice, the screen notice, an existing file, the origin day.
#include "TestMain.h"

#include "StationFixture.h"
#include "SystemConditions.h"
#include "core/platform/Folders.h"
#include "core/platform/ini/IniFile.h"
#include "core/settings/DamagedOptions.h"
#include "core/settings/IniUpgrade.h"
#include "core/settings/Registry.h"
#include "core/strings/ResText.h"
#include "gui/settings/StartupSettings.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using qdl::IniFile;

namespace {

const QDate Today(2026, 12, 11);

struct Start : qdltest::StationFixture {
    Start() : StationFixture(Today) { system.screenFacts = {1024, 768, false}; }
    void registry(const QByteArray &text) { folder.write("Registry.ini", text); }
    QString iniPath() const { return folder.file("Quendalimbar.ini"); }
    QString value(const char *section, const char *key) const {
        return IniFile(iniPath()).value(section, key);
    }
};

// Runs the first `steps` steps of the replacement of the unreadable options file `iniPath` in a
// process of its own, killed right after them: nothing of the replacement runs any more, and the
// work file's lock goes with the process, as after a kill or a power cut.
void stopReplacementAfter(const QString &iniPath, int steps) {
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        qdl::OptionsReplacement replacement(iniPath);
        const bool done = replacement.makeNew(QStringLiteral("/srv/docs")) &&
                          (steps < 2 || replacement.keepDamaged()) &&
                          (steps < 3 || replacement.putInPlace());
        if (done)
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "a step failed");
}

bool sameFile(const QString &a, const QString &b) {
    struct stat sa = {}, sb = {};
    return ::lstat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::lstat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_ino == sb.st_ino &&
           sa.st_dev == sb.st_dev;
}

void chooseFrench(QDialog &d) {
    QCOMPARE(d.objectName(), QStringLiteral("Langage"));
    d.findChild<QRadioButton *>("Francais")->click();
    d.findChild<QPushButton *>("OK")->click();
}

} // namespace

class StartupSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void calendarYear_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("1930") << QDate(1930, 1, 1) << true;
        QTest::newRow("2500") << QDate(2500, 12, 31) << true;
        QTest::newRow("2550") << QDate(2550, 6, 1) << false;
        QTest::newRow("1929") << QDate(1929, 12, 31) << false;
    }
    void calendarYear() {
        QFETCH(QDate, today);
        QFETCH(bool, goesOn);
        Start s;
        s.clock.set(QDateTime(today, QTime(12, 0)));
        s.registry("[Uninstall]\nInstallerLanguage=1033\n");
        QCOMPARE(qdl::Load_StartupSettings(s.g), goesOn);
        if (goesOn) {
            QVERIFY(s.messages.ids().isEmpty());
            QCOMPARE(s.g.FirstUse, today);
        } else {
            QCOMPARE(s.messages.ids(), QList<int>({776}));
            QVERIFY(!QFileInfo::exists(s.iniPath())); // ends before the options file
        }
    }

    void firstStartLanguage_data() {
        QTest::addColumn<QByteArray>("registry");
        QTest::addColumn<bool>("choiceShown");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("language");
        QTest::newRow("1033") << QByteArray("[Uninstall]\nInstallerLanguage=1033\n") << false << 0
                              << "En";
        QTest::newRow("1036") << QByteArray("[Uninstall]\nInstallerLanguage=1036\n") << false
                              << 1000 << "Fr";
        // Any other installer language asks, rather than treating the file as new for ever.
        QTest::newRow("1031") << QByteArray("[Uninstall]\nInstallerLanguage=1031\n") << true << 1000
                              << "Fr";
        QTest::newRow("no installer language") << QByteArray() << true << 1000 << "Fr";
    }
    void firstStartLanguage() {
        QFETCH(QByteArray, registry);
        QFETCH(bool, choiceShown);
        QFETCH(int, lg);
        QFETCH(QString, language);
        Start s;
        if (!registry.isNull())
            s.registry(registry);
        if (choiceShown)
            s.windows.then(chooseFrench);
        QVERIFY(qdl::Load_StartupSettings(s.g));
        QCOMPARE(s.windows.shownNames.size(), choiceShown ? 1 : 0);
        QVERIFY(s.messages.ids().isEmpty()); // a 1024 x 768 screen: no notice
        QCOMPARE(s.g.Id_Lg, lg);
        QCOMPARE(s.value("Remember", "Language"), language);
        QVERIFY(s.g.Flg_FirstTime);
        QCOMPARE(s.g.PathIni, s.iniPath());
        QCOMPARE(s.value("Remember", "Version"), QStringLiteral("5.28"));
        QCOMPARE(s.value("Remember", "FirstUse"), QStringLiteral("261211"));
        QCOMPARE(s.g.FirstUse, Today);
        QCOMPARE(s.g.WanNi, 0);
        // Every default is there, in its section order.
        QCOMPARE(IniFile(s.iniPath()).sections(),
                 QStringList({"Remember", "Security", "Ombrelastica", "AvailabilityOnline",
                              "Reservation", "Alarm", "Resource", "Company"}));
    }

    void languageChoiceAskedUntilConfirmed() {
        Start s;
        s.windows.then([](QDialog &d) { d.close(); }); // closed by its title bar
        s.windows.then(chooseFrench);
        QVERIFY(qdl::Load_StartupSettings(s.g));
        QCOMPARE(s.windows.shownNames, QStringList({"Langage", "Langage"}));
        QCOMPARE(s.g.Id_Lg, 1000);
        QCOMPARE(s.value("Remember", "Language"), QStringLiteral("Fr"));
    }

    void unusualScreenShowsTheNotice() {
        Start s;
        s.system.screenFacts = {1152, 864, false};
        s.registry("[Uninstall]\nInstallerLanguage=1033\n");
        QString resolution;
        s.windows.then([&](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("Ecran"));
            resolution = d.findChild<QLabel *>("Resolution3")->text();
            d.findChild<QPushButton *>("OK")->click();
        });
        QVERIFY(qdl::Load_StartupSettings(s.g));
        QCOMPARE(s.messages.ids(), QList<int>({304}));
        QCOMPARE(resolution, QStringLiteral("1152 x 864 pixels"));
        QCOMPARE(s.g.Ecran_H, 1152);
        QCOMPARE(s.g.Ecran_V, 864);
        QCOMPARE(s.g.Ecran_F, QStringLiteral("S"));
    }

    void existingFile_data() {
        QTest::addColumn<QByteArray>("remember");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QDate>("firstUse");
        QTest::newRow("French, 1999")
            << QByteArray("Language=Fr\nFirstUse=991231\n") << 1000 << QDate(1999, 12, 31);
        QTest::newRow("a day after today")
            << QByteArray("Language=En\nFirstUse=261212\n") << 0 << Today;
        QTest::newRow("year 30 is ahead")
            << QByteArray("Language=En\nFirstUse=300101\n") << 0 << Today;
        QTest::newRow("another language keeps the offset")
            << QByteArray("Language=De\nFirstUse=260101\n") << 1000 << QDate(2026, 1, 1);
    }
    void existingFile() {
        QFETCH(QByteArray, remember);
        QFETCH(int, lg);
        QFETCH(QDate, firstUse);
        Start s;
        s.g.Id_Lg = 1000;
        s.folder.write("Quendalimbar.ini", "[Remember]\n" + remember + "Version=5.28\n");
        QVERIFY(qdl::Load_StartupSettings(s.g));
        QVERIFY(s.windows.shownNames.isEmpty());
        QVERIFY(!s.g.Flg_FirstTime);
        QCOMPARE(s.g.Id_Lg, lg);
        QCOMPARE(s.g.FirstUse, firstUse);
        QCOMPARE(s.g.WanNi, int(firstUse.daysTo(Today)));
        // The stored origin stays as it was.
        QVERIFY(s.folder.read("Quendalimbar.ini").contains(remember.split('\n').at(1)));
    }

    void versionWrittenOverAnOlderOne() {
        Start s;
        s.folder.write("Quendalimbar.ini",
                       "[Remember]\nLanguage=En\nFirstUse=260101\nVersion=5.0\n");
        QVERIFY(qdl::Load_StartupSettings(s.g));
        QCOMPARE(s.value("Remember", "Version"), QStringLiteral("5.28"));
    }

    void personalFolder() {
        Start s;
        s.registry(
            "[Shell Folders]\nPersonal=/srv/docs/anna\n[Uninstall]\nInstallerLanguage=1033\n");
        QVERIFY(qdl::Load_StartupSettings(s.g));
        QCOMPARE(s.g.PathPerso, QStringLiteral("/srv/docs/anna"));
        QCOMPARE(s.value("Remember", "LastFile"), QStringLiteral("/srv/docs/anna"));

        Start t;
        t.registry("[Uninstall]\nInstallerLanguage=1033\n");
        QVERIFY(qdl::Load_StartupSettings(t.g));
        QCOMPARE(t.g.PathPerso, qdl::documentsFolder());
    }

    // An options file that cannot be read would end every start: it is offered to be kept
    // aside, untouched, and the start goes on with the default options; declined, the program
    // ends and the file stays as it was.
    void unreadableOptionsFile_data() {
        QTest::addColumn<bool>("folder"); // a folder in its place, else binary data
        QTest::addColumn<QByteArray>("registry");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("offer");
        const QByteArray english("[Uninstall]\nInstallerLanguage=1033\n");
        const QByteArray french("[Uninstall]\nInstallerLanguage=1036\n");
        QTest::newRow("binary, declined")
            << false << english << int(qdl::MsgAnswer::No) << "The options file";
        QTest::newRow("folder, declined")
            << true << english << int(qdl::MsgAnswer::No) << "The options file";
        QTest::newRow("binary, kept aside")
            << false << english << int(qdl::MsgAnswer::Yes) << "The options file";
        QTest::newRow("folder, kept aside")
            << true << english << int(qdl::MsgAnswer::Yes) << "The options file";
        QTest::newRow("binary, kept aside, French")
            << false << french << int(qdl::MsgAnswer::Yes) << "Le fichier d'options";
    }
    void unreadableOptionsFile() {
        QFETCH(bool, folder);
        QFETCH(QByteArray, registry);
        QFETCH(int, answer);
        QFETCH(QString, offer);
        Start s;
        s.registry(registry);
        const QByteArray binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        if (folder)
            QVERIFY(QDir().mkdir(s.iniPath()));
        else
            s.folder.write("Quendalimbar.ini", binary);
        s.messages.answers.enqueue(qdl::MsgAnswer(answer));
        const bool kept = answer == int(qdl::MsgAnswer::Yes);
        QCOMPARE(qdl::Load_StartupSettings(s.g), kept);

        const qdl::MessageRecord &asked = s.messages.shown.first();
        QVERIFY(asked.text.startsWith(offer));
        QVERIFY(asked.text.contains(s.iniPath()));
        QCOMPARE(asked.buttons, qdl::MsgButtons::YesNo);
        QCOMPARE(asked.defaultAnswer, qdl::MsgAnswer::Yes);
        const QString aside = kept ? s.iniPath() + ".damaged" : s.iniPath();
        if (folder)
            QVERIFY(QFileInfo(aside).isDir());
        else
            QCOMPARE(s.folder.read(QFileInfo(aside).fileName()), binary);
        if (!kept) {
            QCOMPARE(s.messages.ids(), QList<int>({873}));
            return;
        }
        QCOMPARE(s.messages.ids(), QList<int>({873, 957}));
        QVERIFY(s.messages.shown.last().text.contains(aside));
        // A new file of defaults in the installer's language; no first-start questions.
        QCOMPARE(IniFile(s.iniPath()).status(), qdl::IniStatus::Ok);
        QCOMPARE(s.value("Remember", "Language"), offer.startsWith("Le") ? "Fr" : "En");
        QCOMPARE(s.value("Reservation", "Libelle"),
                 QStringLiteral("Information\\Reservation\\Confirmation\\VIP\\In reserve\\"
                                "In Use\\"));
        QVERIFY(!s.g.Flg_FirstTime);
        QVERIFY(s.windows.shownNames.isEmpty());
    }

    // Where the new options file cannot be written (here a file-size limit), the damaged one is
    // not moved: it stays under its name, untouched, beside no half new file, and the start ends
    // with the system's reason.
    void unreadableOptionsFileAndNoRoomForANewOne_data() {
        QTest::addColumn<QByteArray>("registry");
        QTest::addColumn<int>("lg");
        QTest::newRow("English") << QByteArray("[Uninstall]\nInstallerLanguage=1033\n") << 0;
        QTest::newRow("French") << QByteArray("[Uninstall]\nInstallerLanguage=1036\n") << 1000;
    }
    void unreadableOptionsFileAndNoRoomForANewOne() {
        QFETCH(QByteArray, registry);
        QFETCH(int, lg);
        Start s;
        s.registry(registry);
        const QByteArray binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        s.folder.write("Quendalimbar.ini", binary);
        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        {
            const qdltest::FileSizeLimit full(512);
            QVERIFY(!qdl::Load_StartupSettings(s.g));
        }
        QCOMPARE(s.messages.ids(), QList<int>({873, 984}));
        QCOMPARE(s.messages.shown.last().text,
                 qdl::withValue(qdl::Res_Text(984 + lg), s.iniPath()) + "\n\n" + s.iniPath() +
                     ".new: File too large");
        QCOMPARE(QDir(s.folder.path()).entryList({"Quendalimbar.ini*"}, QDir::AllEntries),
                 QStringList({"Quendalimbar.ini"}));
        QCOMPARE(s.folder.read("Quendalimbar.ini"), binary);
    }

    // The replacement of an unreadable options file stopped after each of its steps: the name
    // holds an options file at every step, the damaged one or the new one. Stopped before the
    // new file took the name, the next start offers the replacement again (no first start) and
    // keeps the damaged file under the next free name; the work file left behind is made anew.
    void replacementStoppedAfterAStep_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QStringList>("left"); // the options file's names after the stop
        QTest::addColumn<QString>("keptNext"); // where the next start keeps it ("": not asked)
        const QString ini("Quendalimbar.ini");
        QTest::newRow("after the new file")
            << 1 << QStringList({ini, ini + ".new"}) << ini + ".damaged";
        QTest::newRow("after the link")
            << 2 << QStringList({ini, ini + ".damaged", ini + ".new"}) << ini + ".damaged2";
        QTest::newRow("after the renaming")
            << 3 << QStringList({ini, ini + ".damaged"}) << QString();
    }
    void replacementStoppedAfterAStep() {
        QFETCH(int, steps);
        QFETCH(QStringList, left);
        QFETCH(QString, keptNext);
        Start s;
        s.registry("[Uninstall]\nInstallerLanguage=1033\n");
        const QByteArray binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        s.folder.write("Quendalimbar.ini", binary);
        const QDir folder(s.folder.path());
        const QStringList options({"Quendalimbar.ini*"});

        stopReplacementAfter(s.iniPath(), steps);
        QCOMPARE(folder.entryList(options, QDir::AllEntries), left);
        QVERIFY(QFileInfo(s.iniPath()).isFile());
        if (steps < 3) {
            QCOMPARE(s.folder.read("Quendalimbar.ini"), binary); // under its name still
        } else {
            QCOMPARE(IniFile(s.iniPath()).status(), qdl::IniStatus::Ok);
            QCOMPARE(s.value("Remember", "LastFile"), QStringLiteral("/srv/docs"));
        }
        if (steps >= 2) {
            QCOMPARE(s.folder.read("Quendalimbar.ini.damaged"), binary);
            QCOMPARE(sameFile(s.iniPath() + ".damaged", s.iniPath()), steps == 2);
        }
        if (steps < 3) {
            const IniFile work(s.iniPath() + ".new"); // whole
            QCOMPARE(work.status(), qdl::IniStatus::Ok);
            QCOMPARE(work.value("Remember", "LastFile"), QStringLiteral("/srv/docs"));
        }

        // The next start.
        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        QVERIFY(qdl::Load_StartupSettings(s.g));
        QCOMPARE(IniFile(s.iniPath()).status(), qdl::IniStatus::Ok);
        QCOMPARE(s.value("Remember", "Language"), QStringLiteral("En"));
        QVERIFY(!folder.exists("Quendalimbar.ini.new"));
        QCOMPARE(s.folder.read("Quendalimbar.ini.damaged"), binary);
        if (keptNext.isEmpty()) {
            QVERIFY(!s.messages.ids().contains(873));
            QCOMPARE(s.messages.answers.size(), 1); // nothing asked
            QCOMPARE(folder.entryList(options, QDir::AllEntries), left);
            return;
        }
        QCOMPARE(s.messages.ids(), QList<int>({873, 957}));
        QCOMPARE(s.messages.shown.last().text,
                 qdl::withValue(qdl::Res_Text(957), s.folder.file(keptNext)));
        QCOMPARE(s.folder.read(keptNext), binary);
        QCOMPARE(folder.entryList(options, QDir::AllEntries).size(), steps + 1);
        QVERIFY(!s.g.Flg_FirstTime); // no screen check, no example offered
        QVERIFY(s.windows.shownNames.isEmpty());
    }

    void unreadableSystemSettingsEndTheStart() {
        Start s;
        QVERIFY(QDir().mkdir(s.folder.file("Registry.ini")));
        QVERIFY(!qdl::Load_StartupSettings(s.g));
        QCOMPARE(s.messages.ids(), QList<int>({292}));
        // It names the file, so that it can be mended.
        QVERIFY(s.messages.shown.first().text.startsWith("Due to a system incident,"));
        QVERIFY(
            s.messages.shown.first().text.endsWith(s.folder.file("Registry.ini") + " is a folder"));
        QVERIFY(!QFileInfo::exists(s.iniPath()));
    }

    // A first start whose options file cannot be written, at the start's write of the new file
    // or at the first language's, ends with the system's reason; the advice to check the rights
    // on the program folder only where a right refused the write. The options file stays as it
    // was: none, or the one the start's write made.
    void firstStartCannotWriteTheOptions_data() {
        QTest::addColumn<QString>("condition"); // read-only, gone, or limit: a file-size limit
        QTest::addColumn<bool>("atLanguage");   // the limit lets the new file through
        QTest::addColumn<QByteArray>("installer");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("reason"); // after the options file's path and ": " for a limit
        const QByteArray english("1033"), french("1036"), none;
        QTest::newRow("read-only program folder")
            << "read-only" << false << english << 872 << 0 << "Permission denied";
        QTest::newRow("read-only program folder, French")
            << "read-only" << false << french << 872 << 1000
            << QString::fromUtf8("Autorisation refusée");
        QTest::newRow("program folder not there")
            << "gone" << false << english << 984 << 0 << "No such file or directory";
        QTest::newRow("file-size limit at the start's write")
            << "limit" << false << english << 984 << 0 << "File too large";
        QTest::newRow("file-size limit at the installer's language")
            << "limit" << true << english << 984 << 0 << "File too large";
        QTest::newRow("file-size limit at the installer's language, French")
            << "limit" << true << french << 984 << 1000 << "File too large";
        QTest::newRow("file-size limit at the language chosen, French")
            << "limit" << true << none << 984 << 1000 << "File too large";
    }
    void firstStartCannotWriteTheOptions() {
        QFETCH(QString, condition);
        QFETCH(bool, atLanguage);
        QFETCH(QByteArray, installer);
        QFETCH(int, id);
        QFETCH(int, lg);
        QFETCH(QString, reason);
        Start s;
        if (!installer.isNull())
            s.registry("[Uninstall]\nInstallerLanguage=" + installer + "\n");
        else
            s.windows.then(chooseFrench);
        QString iniPath = s.iniPath();
        std::optional<qdl::ScopedOverride<qdl::ProgramFolder>> gone;
        if (condition == "gone") {
            gone.emplace(s.folder.file("gone/away"));
            iniPath = s.folder.file("gone/away/Quendalimbar.ini");
        }
        // The new file as the start's write makes it: the limit lets it through, no more.
        QByteArray made;
        if (atLanguage) {
            QCOMPARE(qdl::UpdateIni_Main(iniPath, qdl::Registry::personalFolder(), 0),
                     qdl::IniUpgradeResult::Created);
            made = s.folder.read("Quendalimbar.ini");
            QVERIFY(QFile::remove(iniPath));
        }
        if (condition == "read-only")
            QVERIFY(QFile::setPermissions(s.folder.path(), QFileDevice::Permissions(0x5555)));
        {
            std::optional<qdltest::UnprivilegedUser> user;
            std::optional<qdltest::FileSizeLimit> limit;
            if (condition == "read-only")
                user.emplace();
            if (condition == "limit")
                limit.emplace(atLanguage ? made.size() : 512);
            QVERIFY(!qdl::Load_StartupSettings(s.g));
        }
        QVERIFY(QFile::setPermissions(s.folder.path(), QFileDevice::Permissions(0x7700)));
        QCOMPARE(s.messages.ids(), QList<int>({id}));
        const QString said = s.messages.shown.first().text;
        QCOMPARE(said, qdl::withValue(qdl::Res_Text(id + lg), iniPath) + "\n\n" +
                           (condition == "limit" ? iniPath + ": " : QString()) + reason);
        QCOMPARE(s.windows.shownNames.size(), installer.isNull() ? 1 : 0);
        QCOMPARE(QFileInfo::exists(iniPath), atLanguage);
        if (atLanguage)
            QCOMPARE(s.folder.read("Quendalimbar.ini"), made);
        QCOMPARE(QDir(s.folder.path()).entryList({"Quendalimbar.ini*"}, QDir::AllEntries),
                 atLanguage ? QStringList({"Quendalimbar.ini"}) : QStringList());
    }

    // A file that cannot take the running version ends the start with the system's reason,
    // the advice on rights only where a right refused the write; the options file stays whole.
    void runningVersionCannotBeWritten_data() {
        QTest::addColumn<bool>("readOnly"); // a read-only program folder, else a full disk
        QTest::newRow("full disk") << false;
        QTest::newRow("read-only program folder") << true;
    }
    void runningVersionCannotBeWritten() {
        QFETCH(bool, readOnly);
        Start s;
        s.withOptionsFile();
        const QByteArray before = s.folder.read("Quendalimbar.ini");
        if (readOnly) {
            QVERIFY(QFile::setPermissions(s.iniPath(), QFileDevice::Permissions(0x6644)));
            QVERIFY(QFile::setPermissions(s.folder.path(), QFileDevice::Permissions(0x5555)));
        }
        {
            // Full: a file-size limit the file cannot grow past.
            std::optional<qdltest::FileSizeLimit> full;
            std::optional<qdltest::UnprivilegedUser> user;
            if (readOnly)
                user.emplace();
            else
                full.emplace(512);
            QVERIFY(!qdl::Load_StartupSettings(s.g));
        }
        QVERIFY(QFile::setPermissions(s.folder.path(), QFileDevice::Permissions(0x7700)));
        QCOMPARE(s.messages.ids(), QList<int>({readOnly ? 872 : 984}));
        QCOMPARE(s.messages.shown.first().text,
                 qdl::withValue(qdl::Res_Text(readOnly ? 872 : 984), s.iniPath()) + "\n\n" +
                     (readOnly ? "Permission denied" : s.iniPath() + ": File too large"));
        QCOMPARE(s.folder.read("Quendalimbar.ini"), before);
    }

    // An origin day that gives no date would end every start: the file is kept aside and the
    // options are reset, the codes kept. A reset that cannot be written (a full disk, here a
    // file-size limit that lets the copy through) ends the start with the system's reason.
    void damagedOriginResetsTheOptions_data() {
        QTest::addColumn<bool>("canWrite");
        QTest::newRow("reset") << true;
        QTest::newRow("reset cannot be written") << false;
    }
    void damagedOriginResetsTheOptions() {
        QFETCH(bool, canWrite);
        Start s;
        const QByteArray damaged = "[Remember]\nLanguage=Fr\nFirstUse=-10101\nVersion=5.28\n"
                                   "[Company]\nId1=Hotel du Lac\n[Security]\nAccesPlanning="
                                   "pbkdf2-sha256$1000$c2FsdA==$aGFzaA==\n";
        s.folder.write("Quendalimbar.ini", damaged);
        if (!canWrite) {
            {
                const qdltest::FileSizeLimit full(damaged.size() + 64);
                QVERIFY(!qdl::Load_StartupSettings(s.g));
            }
            QCOMPARE(s.messages.ids(), QList<int>({242, 957, 984}));
            const QString said = s.messages.shown.last().text;
            QVERIFY2(said.startsWith(qdl::withValue(qdl::Res_Text(1984), s.iniPath()) + "\n\n") &&
                         said.endsWith("\n\n" + s.iniPath() + ": File too large"),
                     qPrintable(said));
            QCOMPARE(s.folder.read("Quendalimbar.ini"), damaged);
            QCOMPARE(s.folder.read("Quendalimbar.ini.damaged"), damaged);
            return;
        }
        QVERIFY(qdl::Load_StartupSettings(s.g));
        QCOMPARE(s.messages.ids(), QList<int>({242, 957}));
        QCOMPARE(s.folder.read("Quendalimbar.ini.damaged"), damaged);
        QCOMPARE(s.g.FirstUse, Today);
        QCOMPARE(s.g.Id_Lg, 1000);
        QCOMPARE(s.value("Remember", "FirstUse"), QStringLiteral("261211"));
        QCOMPARE(s.value("Security", "AccesPlanning"),
                 QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$aGFzaA=="));
    }
};

QDL_TEST(StartupSettings)
#include "tst_StartupSettings.moc"
