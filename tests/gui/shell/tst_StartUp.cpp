// The main window's start-up and shutdown: one instance, damaged options, the start-up access
// code, the Caps Lock question, the first use, the regional check and the Exit entries.
#include "StationFixture.h"
#include "SystemConditions.h"
#include "TestMain.h"
#include "gui/board/Board.h"

#include "core/platform/ini/IniFile.h"
#include "core/settings/AccessCodes.h"
#include "core/strings/ResText.h"
#include "gui/settings/PassWord.h"
#include "gui/shell/Planning.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <optional>

using namespace qdltest;

namespace {
// A handler for the access-code prompt: types `code` and presses `button` ("OK", "Cancel"), or
// leaves the window open (closed as by its title bar) when `button` is empty.
std::function<void(QDialog &)> typeCode(const QString &code, const QString &button) {
    return [code, button](QDialog &d) {
        QCOMPARE(d.objectName(), QStringLiteral("PassWord"));
        // In the middle of the screen, though the main window is not shown yet.
        const QPoint middle = d.screen()->availableGeometry().center();
        QVERIFY((d.frameGeometry().center() - middle).manhattanLength() <= 2);
        auto *field = d.findChild<QLineEdit *>("Code");
        QVERIFY(field);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        field->setText(code);
        if (!button.isEmpty())
            d.findChild<QPushButton *>(button)->click();
    };
}
// A station whose options file, in the language `lg`, holds `value` under `key` of `section`
// as a hand edit would leave it (the bytes as they are, a code below 32 aside).
void holdValue(StationFixture &s, int lg, const QString &section, const QString &key,
               const QByteArray &value) {
    s.setIni("Remember", "Language", lg == 1000 ? "Fr" : "En");
    const QByteArray line = "\n" + key.toUtf8() + "=" + s.ini(section, key).toUtf8() + "\n";
    QByteArray text = s.folder.read("Quendalimbar.ini");
    QVERIFY(text.contains(line));
    text.replace(line, "\n" + key.toUtf8() + "=" + value + "\n");
    s.folder.write("Quendalimbar.ini", text);
}
} // namespace

class StartUp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondInstanceSaysSoInEnglishAndTouchesNothing() {
        MainWindowStation s;
        s.setIni("Remember", "Language", "Fr");
        s.setIni("Remember", "LastFile", "/somewhere/Hotel.qdl");
        QLockFile first(s.folder.file(qdl::Planning::instanceLockName()));
        QVERIFY(first.tryLock(0));
        const QByteArray before = s.folder.read("Quendalimbar.ini");
        qdl::Global_State g; // nothing read yet
        qdl::Planning w(g);
        QVERIFY(!w.Form_Load());
        QVERIFY(w.isUnloaded());
        QCOMPARE(s.messages.ids(), QList<int>{264});
        QCOMPARE(s.messages.shown.first().text, QStringLiteral("Quendalimbar is already running"));
        QCOMPARE(s.messages.shown.first().icon, qdl::MsgIcon::Critical);
        QCOMPARE(s.folder.read("Quendalimbar.ini"), before);
        QVERIFY(first.isLocked());
    }

    void oneInstanceHoldsTheLockUntilItEnds() {
        MainWindowStation s;
        const QString lock = s.folder.file(qdl::Planning::instanceLockName());
        {
            qdl::Global_State g;
            qdl::Planning w(g);
            QVERIFY(w.Form_Load());
            QLockFile other(lock);
            QVERIFY(!other.tryLock(0));
            w.M_Exit_Click();
            QVERIFY(w.isUnloaded());
            QVERIFY(other.tryLock(0));
        }
    }

    void lockLeftByACrashedInstanceDoesNotStopTheStart() {
        MainWindowStation s;
        // A lock file whose process is gone.
        s.folder.write(qdl::Planning::instanceLockName(),
                       "999999\nquendalimbar\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        QVERIFY(s.messages.ids().isEmpty());
        w.M_Exit_Click();
    }

    void damagedStartupCodeResetsTheOptionsOnce() {
        MainWindowStation s;
        qdl::AccessCodes::setCode(s.g.PathIni, qdl::AccessCodeKind::Options, "Opt1");
        s.setIni("Security", "AccesPlanning", "");
        s.setIni("Remember", "WindowSize", "8640\\11520\\600\\900\\");
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        QCOMPARE(s.messages.ids(), QList<int>({242, 957}));
        QCOMPARE(qdl::AccessCodes::state(s.g.PathIni, qdl::AccessCodeKind::Planning),
                 qdl::AccessCodeState::NoCode);
        // The options code survives the reset.
        QVERIFY(qdl::AccessCodes::check(s.g.PathIni, qdl::AccessCodeKind::Options, "Opt1"));
        QVERIFY(!qdl::AccessCodes::check(s.g.PathIni, qdl::AccessCodeKind::Options, ""));
    }

    // An options file holding a value the program refuses is kept beside, as it was, before its
    // options are reset: in the loading of the options and at the start-up code. When it cannot
    // be kept (here every name it could be kept under is taken), nothing is reset: the start
    // ends after saying why, and the file stays as it was. When it is kept but its reset cannot
    // be written (a full disk, here a file-size limit that lets the copy through), the start
    // ends after saying so with the system's reason, the file as it was.
    void damagedValueIsKeptBeforeTheReset_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("canKeep");
        QTest::addColumn<bool>("canWrite");
        QTest::addColumn<int>("lg");
        for (const auto &[canKeep, canWrite] :
             {std::pair{true, true}, {false, true}, {true, false}})
            for (const int lg : {0, 1000}) {
                const char *row = !canKeep    ? ", cannot be kept"
                                  : !canWrite ? ", reset cannot be written"
                                              : "";
                const char *language = lg == 1000 ? "French" : "English";
                QTest::addRow("not a number%s, %s", row, language)
                    << "Reservation"
                    << "NbSecond" << QByteArray("abc") << canKeep << canWrite << lg;
                QTest::addRow("a stray code after a value%s, %s", row, language)
                    << "Reservation"
                    << "NbSecond" << QByteArray("30\x7f") << canKeep << canWrite << lg;
                QTest::addRow("no start-up code%s, %s", row, language)
                    << "Security"
                    << "AccesPlanning" << QByteArray() << canKeep << canWrite << lg;
            }
    }
    void damagedValueIsKeptBeforeTheReset() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, canKeep);
        QFETCH(bool, canWrite);
        QFETCH(int, lg);
        MainWindowStation s;
        // Empty label names, which the reset makes longer: the defaults cannot fit where the
        // copy does.
        if (!canWrite)
            s.setIni("Reservation", "Libelle", "\\\\\\\\\\\\");
        holdValue(s, lg, section, key, value);
        if (!canKeep)
            takeDamagedNames(s.g.PathIni);
        const QByteArray before = s.folder.read("Quendalimbar.ini");
        qdl::Global_State g;
        auto w = std::make_unique<qdl::Planning>(g);
        {
            std::optional<FileSizeLimit> full;
            if (!canWrite)
                full.emplace(before.size() + 16);
            QCOMPARE(w->Form_Load(), canKeep && canWrite);
        }
        QCOMPARE(s.messages.ids(),
                 canWrite ? QList<int>({242, canKeep ? 957 : 984}) : QList<int>({242, 957, 984}));
        QCOMPARE(s.messages.shown[0].text, qdl::Res_Text(242 + lg));
        const QString said = s.messages.shown.last().text;
        if (!canKeep || !canWrite) {
            w.reset();
            // Neither reason is a right: no advice on the folder's rights.
            QVERIFY2(said.startsWith(qdl::withValue(qdl::Res_Text(984 + lg), s.g.PathIni) + "\n\n"),
                     qPrintable(said));
            // The program's own reason in the user's language, the system's as it gives it.
            const QString reason =
                !canWrite    ? s.g.PathIni + ": File too large"
                : lg == 1000 ? QString::fromUtf8("aucun nom libre à côté de ") + s.g.PathIni
                             : "no free name beside " + s.g.PathIni;
            QVERIFY2(said.endsWith("\n\n" + reason), qPrintable(said));
            QCOMPARE(s.folder.read("Quendalimbar.ini"), before);
            QCOMPARE(s.folder.read("Quendalimbar.ini.damaged"),
                     canKeep ? before : QByteArray("kept before"));
            if (canKeep)
                QVERIFY(!QFileInfo::exists(s.g.PathIni + ".damaged2")); // one copy
            return;
        }
        const QString kept = s.g.PathIni + ".damaged";
        QCOMPARE(said, qdl::withValue(qdl::Res_Text(957 + lg), kept));
        QCOMPARE(s.folder.read("Quendalimbar.ini.damaged"), before);
        QCOMPARE(s.ini("Reservation", "NbSecond"), QStringLiteral("30"));
        QCOMPARE(qdl::AccessCodes::state(s.g.PathIni, qdl::AccessCodeKind::Planning),
                 qdl::AccessCodeState::NoCode);
        QCOMPARE(g.Id_Lg, lg);
        w->M_Exit_Click();
    }

    // An options file that the user may not read is no damaged file: the start ends with the
    // system's reason and nothing is moved, since the file may serve the installation's other
    // users.
    void optionsFileTheUserMayNotRead_data() { addLanguageRows(); }
    void optionsFileTheUserMayNotRead() {
        QFETCH(int, lg);
        MainWindowStation s;
        s.folder.write("Registry.ini",
                       s.folder.read("Registry.ini") + "[Uninstall]\n" +
                           (lg == 1000 ? "InstallerLanguage=1036\n" : "InstallerLanguage=1033\n"));
        const QByteArray before = s.folder.read("Quendalimbar.ini");
        // The folder is open to every user (as a shared one may be); the file only to its owner.
        QVERIFY(QFile::setPermissions(s.folder.path(), QFileDevice::Permissions(0x7777)));
        QVERIFY(QFile::setPermissions(s.g.PathIni, QFileDevice::Permissions()));
        {
            const UnprivilegedUser user;
            qdl::Global_State g;
            qdl::Planning w(g);
            QVERIFY(!w.Form_Load());
        }
        QCOMPARE(s.messages.ids(), QList<int>({871}));
        // The system's reason, in the language of the message.
        QCOMPARE(s.messages.shown[0].text, qdl::withValue(qdl::Res_Text(871 + lg), s.g.PathIni) +
                                               "\n\n" +
                                               (lg == 1000 ? QStringLiteral("Autorisation refusée")
                                                           : QStringLiteral("Permission denied")));
        QVERIFY(
            QFile::setPermissions(s.g.PathIni, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(s.folder.read("Quendalimbar.ini"), before);
        QCOMPARE(QDir(s.folder.path()).entryList({"Quendalimbar.ini*"}, QDir::AllEntries),
                 QStringList({"Quendalimbar.ini"}));
    }

    // An options file that cannot be read is kept beside the new one and the program reaches
    // its main window with the default options; one with a stray control character in a header
    // line starts as usual.
    void damagedOptionsFileNeverStopsTheStart_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("keptAside");
        QByteArray garbage(4096, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919 + 13) % 256);
        QTest::newRow("binary data") << garbage << true;
        QTest::newRow("a line break pasted into a header line") << QByteArray() << false;
    }
    void damagedOptionsFileNeverStopsTheStart() {
        QFETCH(QByteArray, content);
        QFETCH(bool, keptAside);
        MainWindowStation s;
        s.folder.write("Registry.ini",
                       s.folder.read("Registry.ini") + "[Uninstall]\nInstallerLanguage=1033\n");
        s.setIni("Remember", "LastFile", "/somewhere/Hotel.qdl");
        s.setIni("Reservation", "Libelle", "A\\B\\C\\D\\E\\F\\");
        if (content.isEmpty())
            s.folder.write(
                "Quendalimbar.ini",
                s.folder.read("Quendalimbar.ini").replace("\nId2=\n", "\nId2=Rue du Port\vLyon\n"));
        else
            s.folder.write("Quendalimbar.ini", content);
        const QByteArray before = s.folder.read("Quendalimbar.ini");
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(g.Flg_FirstOpen);
        QVERIFY(!g.DB_Open);
        if (!keptAside) {
            QVERIFY(s.messages.ids().isEmpty());
            // Read as it is; the program's next write of the file puts a blank in its place.
            QCOMPARE(g.Booking_Label[0], QStringLiteral("A"));
            QCOMPARE(s.ini("Company", "Id2"), QStringLiteral("Rue du Port Lyon"));
        } else {
            QCOMPARE(s.messages.ids(), QList<int>({873, 957}));
            QCOMPARE(s.folder.read("Quendalimbar.ini.damaged"), before);
            QCOMPARE(g.Booking_Label[0], QStringLiteral("Information"));
            QCOMPARE(s.ini("Remember", "Language"), QStringLiteral("En"));
            QVERIFY(!g.Flg_FirstTime); // no example offered
        }
        w.M_Exit_Click();
        QVERIFY(w.isUnloaded());
        QCOMPARE(qdl::IniFile(s.g.PathIni).status(), qdl::IniStatus::Ok);
    }

    void startupCode_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("right") << "Se cret"
                               << "OK" << true;
        QTest::newRow("other case") << "se cret"
                                    << "OK" << false;
        QTest::newRow("wrong") << "Secret"
                               << "OK" << false;
        QTest::newRow("cancelled") << "Se cret"
                                   << "Cancel" << false;
        QTest::newRow("title bar") << "Se cret"
                                   << "" << false;
    }
    void startupCode() {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(bool, goesOn);
        MainWindowStation s;
        QVERIFY(qdl::AccessCodes::setCode(s.g.PathIni, qdl::AccessCodeKind::Planning, "Se cret"));
        s.setIni("Remember", "LastFile", "/somewhere/Hotel.qdl");
        const QByteArray before = s.folder.read("Quendalimbar.ini");
        ModalScript modal;
        modal.then(typeCode(typed, button));
        qdl::Global_State g;
        g.Flg_OkCl = true; // a title-bar close must not leave an earlier answer
        qdl::Planning w(g);
        QCOMPARE(w.Form_Load(), goesOn);
        QCOMPARE(modal.shownNames, QStringList{"PassWord"});
        QVERIFY(!w.isUnloaded()); // a refusal ends the process without the unload
        QVERIFY(g.Code_Acces.isEmpty());
        if (!goesOn) {
            QCOMPARE(s.ini("Remember", "LastFile"), QStringLiteral("/somewhere/Hotel.qdl"));
            QVERIFY(!s.folder.read("Quendalimbar.ini").contains("WindowSize=\n") ||
                    before.contains("WindowSize=\n"));
        }
    }

    void promptMasksAndUnmasks() {
        MainWindowStation s;
        qdl::PassWord p(s.g, [](const QString &t) { return t == "x"; });
        QCOMPARE(p.windowTitle(), QStringLiteral("Quendalimbar"));
        QVERIFY(p.MP->isChecked());
        p.ensurePolished(); // ready for showing, as the buttons' rule leaves it
        QVERIFY(!p.OK->isDefault() && !p.OK->autoDefault() && !p.Cancel->autoDefault());
        p.MP->click();
        QCOMPARE(p.Code->echoMode(), QLineEdit::Normal);
        p.MP->click();
        QCOMPARE(p.Code->echoMode(), QLineEdit::Password);
        QCOMPARE(p.Code->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, p.Code),
                 int('$'));
        p.Code->setText("x");
        QTest::keyClick(p.Code, Qt::Key_Escape);
        QVERIFY(!p.result());
        QTest::keyClick(p.Code, Qt::Key_Return);
        QVERIFY(s.g.Flg_OkCl);
        QVERIFY(p.Code->text().isEmpty());
    }

    void capsLockQuestion_data() {
        QTest::addColumn<bool>("capsLock");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("off") << false << int(qdl::MsgAnswer::Yes) << QList<int>{};
        QTest::newRow("on, skip") << true << int(qdl::MsgAnswer::Yes) << QList<int>{387};
        QTest::newRow("on, load") << true << int(qdl::MsgAnswer::No) << QList<int>{387};
    }
    void capsLockQuestion() {
        QFETCH(bool, capsLock);
        QFETCH(int, answer);
        QFETCH(QList<int>, ids);
        MainWindowStation s;
        s.system.capsLock = capsLock;
        s.setIni("Remember", "LastFile", s.folder.file("Gone.qdl"));
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        s.messages.answers.enqueue(qdl::MsgAnswer(answer));
        w.Today_GotFocus();
        QCOMPARE(s.messages.ids(), ids);
        if (!ids.isEmpty())
            QCOMPARE(s.messages.shown.first().defaultAnswer, qdl::MsgAnswer::No);
        const bool skipped = capsLock && answer == int(qdl::MsgAnswer::Yes);
        // Skipping leaves the remembered plan alone; trying it (it is gone) forgets it.
        QCOMPARE(s.ini("Remember", "LastFile"), skipped ? s.folder.file("Gone.qdl") : QString());
        // Only the first focus counts.
        w.Today_GotFocus();
        QCOMPARE(s.messages.ids(), ids);
        w.M_Exit_Click();
        QCOMPARE(s.ini("Remember", "LastFile"), QString());
    }

    void firstUseOffersTheExample_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("declined") << false;
        QTest::newRow("accepted") << true;
    }
    void firstUseOffersTheExample() {
        QFETCH(bool, accepted);
        MainWindowStation s;
        QVERIFY(QFile::copy(QStringLiteral(QDL_BINARY_DIR "/QuendalimbarTry.qdl"),
                            s.folder.file("QuendalimbarTry.qdl")));
        s.setIni("Reservation", "Updating", "N");
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        g.Flg_FirstTime = true;
        s.messages.answers.enqueue(accepted ? qdl::MsgAnswer::Yes : qdl::MsgAnswer::No);
        w.Today_GotFocus();
        QCOMPARE(s.messages.ids().value(0), 290);
        QCOMPARE(s.messages.shown.first().defaultAnswer, qdl::MsgAnswer::Yes);
        QCOMPARE(g.DB_Open, accepted);
        if (accepted) {
            // The example opens from the personal folder, at an updating station.
            QCOMPARE(QFileInfo(g.DF_nom).fileName(), QStringLiteral("QuendalimbarTry.qdl"));
            QCOMPARE(QFileInfo(g.DF_nom).absolutePath(), QFileInfo(g.PathPerso).absoluteFilePath());
            QCOMPARE(s.ini("Reservation", "Updating"), QStringLiteral("O"));
            QVERIFY(entry(&w, "M_File")->isVisible());
            QVERIFY(!g.Flg_FirstTime);
            // Its dates moved to today: the board shows its bookings around today, such as the
            // stay that began three days before the example's reference day.
            QVERIFY(g.Nb_Lab > 0);
            const auto *board = w.findChild<qdl::Board *>();
            QVERIFY(board);
            bool found = false;
            for (const qdl::BoardLabel &l : board->model.Lab)
                if (l.Visible && l.Caption.contains(QStringLiteral("Olsen Erik")))
                    found = l.TagStart == qdl::today().addDays(-3) &&
                            l.TagEnd == qdl::today().addDays(4);
            QVERIFY(found);
        }
        w.M_Exit_Click();
    }

    void refusedRegionalSettingsEndThroughTheUnload() {
        MainWindowStation s;
        s.system.regionalFacts.decimalSymbol = ";";
        s.setIni("Remember", "LastFile", "/somewhere/Hotel.qdl");
        ModalScript modal;
        modal.then([](QDialog &d) { QCOMPARE(d.objectName(), QStringLiteral("RegSettings")); });
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(!w.Form_Load());
        QVERIFY(w.isUnloaded());
        QCOMPARE(s.ini("Remember", "LastFile"), QString());
    }

    void startupShowsTheEmptyBoardInTheStationsMode() {
        MainWindowStation s;
        s.setIni("Remember", "Language", "Fr");
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        QCOMPARE(g.Id_Lg, 1000);
        QCOMPARE(g.RtfPath, s.folder.file("QuendalimbarHead.rtf"));
        QCOMPARE(g.LogoPath, s.folder.file("QuendalimbarHead.bmp"));
        QCOMPARE(w.findChild<QPushButton *>("Today")->text(), QStringLiteral("Aujour&d'hui"));
        QVERIFY(entry(&w, "M_File")->isVisible());
        QVERIFY(!entry(&w, "M_Consulting")->isVisible());
        // No plan yet: the entries that need one are off.
        QVERIFY(!entry(&w, "M_Save")->isEnabled());
        QVERIFY(!entry(&w, "M_Close")->isEnabled());
        QVERIFY(!entry(&w, "M_Booking")->isEnabled());
        QCOMPARE(w.windowTitle(), QStringLiteral("Quendalimbar"));
    }
};

QDL_TEST(StartUp)
#include "tst_StartUp.moc"
