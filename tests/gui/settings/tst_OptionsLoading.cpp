// The loading of the options with its windows: the language choice when none is stored, the
// main window's parts called in order, the recovery of a damaged options file, an unreadable
// file, and the regional check that may end the program.
#include "TestMain.h"

#include "StationFixture.h"
#include "core/platform/ini/IniFile.h"
#include "gui/settings/OptionsLoading.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>

using qdl::IniFile;

namespace {

// Fixed day for every case here: with FirstUse on 2026-01-01, the constructor gives WanNi 344, the
// days from that date to this one.
const QDate Today(2026, 12, 11);

// The hooks record each call as a line of text, so a case can compare the order of the calls and
// the state each call saw.
struct Loading : qdltest::StationFixture {
    QStringList calls;
    qdl::OptionsHooks hooks;

    // A null array writes no options file; the constructor still sets PathIni to where it would
    // be.
    explicit Loading(const QByteArray &ini) : StationFixture(Today) {
        g.PathIni = folder.file("Quendalimbar.ini");
        g.PathPerso = folder.path();
        g.FirstUse = QDate(2026, 1, 1);
        g.WanNi = int(g.FirstUse.daysTo(Today));
        if (!ini.isNull())
            folder.write("Quendalimbar.ini", ini);
        // Records Id_Lg as it is when setTexts runs, so "texts 1000" proves the texts were set
        // after the language choice.
        hooks.setTexts = [this] { calls << QStringLiteral("texts %1").arg(g.Id_Lg); };
        hooks.applyOptions = [this] {
            // Records both border values at the time of the call; an empty Param_BorderOld gives a
            // trailing space, as in "apply N ".
            calls << QStringLiteral("apply %1 %2").arg(g.Param_Border, g.Param_BorderOld);
        };
        hooks.exitProgram = [this] { calls << QStringLiteral("exit"); };
    }
    // Opens the file afresh on each call, so it reads what loadOptions wrote to disk.
    QString value(const char *section, const char *key) const {
        return IniFile(g.PathIni).value(section, key);
    }
};

} // namespace

class OptionsLoading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void languageAskedWhenNoneStored() {
        // No Language key is stored, so the language window is expected.
        Loading l("[Remember]\nBorder=N\n");
        l.windows.then([](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("Langage"));
            d.findChild<QRadioButton *>("Francais")->click();
            d.findChild<QPushButton *>("OK")->click();
        });
        qdl::loadOptions(l.g, l.hooks);
        QCOMPARE(l.g.Id_Lg, 1000);
        QCOMPARE(l.value("Remember", "Language"), QStringLiteral("Fr"));
        // The texts are set once, with French (1000), before the options are applied; the old
        // border is still empty on that first apply.
        QCOMPARE(l.calls, QStringList({"texts 1000", "apply N "}));
        QCOMPARE(l.g.Param_BorderOld, QStringLiteral("N"));
        QCOMPARE(l.g.Month_Name[0], QStringLiteral("JANVIER"));
        QVERIFY(l.g.Flg_OkCl);
        QVERIFY(l.messages.ids().isEmpty());

        // The next loading sees the previous border value.
        qdl::loadOptions(l.g, l.hooks);
        // The first loading left Param_BorderOld at "N", so the second apply reports both values.
        QCOMPARE(l.calls.last(), QStringLiteral("apply N N"));
    }

    void languageWindowClosedOrOtherLanguage_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("windows");
        // Closing the window or storing a language other than En and Fr must both leave Id_Lg as
        // it was; only the first row opens a window.
        QTest::newRow("window closed") << QByteArray("[Remember]\nBorder=O\n") << 1;
        QTest::newRow("De") << QByteArray("[Remember]\nLanguage=De\n") << 0;
    }
    void languageWindowClosedOrOtherLanguage() {
        QFETCH(QByteArray, ini);
        QFETCH(int, windows);
        Loading l(ini);
        // Set to 1000 beforehand so that a fall back to 0 would show.
        l.g.Id_Lg = 1000;
        if (windows)
            l.windows.then([](QDialog &d) { d.close(); });
        qdl::loadOptions(l.g, l.hooks);
        QCOMPARE(l.windows.shownNames.size(), windows);
        QCOMPARE(l.g.Id_Lg, 1000); // kept as it was
        QVERIFY(l.g.Flg_OkCl);
    }

    void damagedOptionsAreResetAndReadAgain() {
        // After the reset, BackColor holds five values; the file held two.
        Loading l("[Remember]\nLanguage=En\nBackColor=1\\2\\\nLastFile=/plans/hotel.qdl\n"
                  "Border=N\n[Security]\nAccesPlanning=pbkdf2-sha256$1000$c2FsdA==$aGFzaA==\n");
        const QByteArray damaged = l.folder.read("Quendalimbar.ini");
        qdl::loadOptions(l.g, l.hooks);
        // The damaged file is kept beside before the reset.
        QCOMPARE(l.messages.ids(), QList<int>({242, 957}));
        QCOMPARE(l.messages.shown.first().icon, qdl::MsgIcon::Critical);
        QCOMPARE(l.folder.read("Quendalimbar.ini.damaged"), damaged);
        // Read again from the start, with the defaults.
        QCOMPARE(l.calls, QStringList({"texts 0", "texts 0", "apply O "}));
        QCOMPARE(l.value("Remember", "BackColor"),
                 QStringLiteral("16761087\\16744703\\13434879\\8454143\\62708\\"));
        QCOMPARE(l.value("Remember", "Language"), QStringLiteral("En"));
        // The fifth stored colour is read back into the state, so the reset reached memory as well
        // as the file.
        QCOMPARE(l.g.Day_BackColor[4], 62708);
        // The access code survives the reset.
        QCOMPARE(l.value("Security", "AccesPlanning"),
                 QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$aGFzaA=="));
        QVERIFY(l.g.Flg_OkCl);
    }

    void damagedTwiceGoesOnWithWhatWasRead() {
        Loading l("[Remember]\nLanguage=En\n");
        l.g.FirstUse = QDate(1900, 1, 1); // a board range no reset can mend
        qdl::loadOptions(l.g, l.hooks);
        QCOMPARE(l.messages.ids(), QList<int>({242, 957}));
        // Both reads find damage, so the options are never applied, yet loading goes on rather
        // than ending.
        QCOMPARE(l.calls, QStringList({"texts 0", "texts 0"})); // never applied
        QVERIFY(l.g.Flg_OkCl);                                  // the regional check still ran
        QCOMPARE(l.g.Param_Update, QStringLiteral("O"));
    }

    void unreadableFileEndsTheProgram() {
        // Braces, because parentheses would declare a function; the null array writes no file,
        // which leaves room for the folder below.
        Loading l{QByteArray()};
        QVERIFY(QDir().mkdir(l.g.PathIni));
        qdl::loadOptions(l.g, l.hooks);
        QCOMPARE(l.messages.ids(), QList<int>({871}));
        // Only the exit hook runs: neither the texts nor the options are reached.
        QCOMPARE(l.calls, QStringList({"exit"}));
        QVERIFY(!l.g.Flg_OkCl);
        // The folder in the file's place is left as it was.
        QVERIFY(QFileInfo(l.g.PathIni).isDir());
    }

    void regionalRefusalEndsTheProgram() {
        Loading l("[Remember]\nLanguage=En\n");
        // Facts are the date format, the decimal mark and the thousands mark; a semicolon as the
        // decimal mark is refused, so the RegSettings window opens.
        l.system.regionalFacts = {"dd/MM/yy", ";", "."};
        l.windows.then([](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("RegSettings"));
            d.findChild<QPushButton *>("OK")->click();
        });
        qdl::loadOptions(l.g, l.hooks);
        QVERIFY(!l.g.Flg_OkCl);
        // OK in that window leaves: Flg_OkCl stays false and exit is the last hook called.
        QCOMPARE(l.calls.last(), QStringLiteral("exit"));
    }
};

QDL_TEST(OptionsLoading)
#include "tst_OptionsLoading.moc"
