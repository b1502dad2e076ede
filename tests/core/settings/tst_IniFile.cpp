// The options file's access layer: names without case, missing against empty keys, the length
// limit, where new keys and sections go, deleting, atomic rewriting with no rights for others,
// an unreadable file told apart from a missing one and never replaced, control characters never
// written and a stray one read as text, a damaged file kept aside under a name of its own, and
// one whose replacement cannot be done left as it was.
#include "IniFolderTest.h"
#include "SystemConditions.h"
#include "TestMain.h"

#include "core/invoice/TextHeader.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/DamagedOptions.h"
#include "core/settings/DefaultIni.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace qdl;

namespace {

ino_t inode(const QString &path) {
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class IniFileTest : public qdltest::IniFolderTest {
    Q_OBJECT

private Q_SLOTS:
    void namesMatchWithoutCase() {
        folder->write(QStringLiteral("Quendalimbar.ini"), "[Remember]\nLanguage=Fr\n");
        QCOMPARE(Ini_Read("REMEMBER", "language", "x", ini), QStringLiteral("Fr"));
        QVERIFY(Ini_Write("remember", "LANGUAGE", "En", ini));
        // Replaced in place, the names keep the file's spelling.
        QCOMPARE(folder->read("Quendalimbar.ini"), QByteArray("[Remember]\nLanguage=En\n"));
    }

    void missingKeyGivesDefaultEmptyKeyGivesEmpty() {
        QCOMPARE(Ini_Read("Remember", "Language", "dflt", ini), QStringLiteral("dflt")); // no file
        folder->write(QStringLiteral("Quendalimbar.ini"), "[Remember]\nLanguage=\nPath=C:\\x\\\n");
        QCOMPARE(Ini_Read("Remember", "Language", "dflt", ini), QString());
        QCOMPARE(Ini_Read("Remember", "Other", "dflt", ini), QStringLiteral("dflt"));
        QCOMPARE(Ini_Read("Nowhere", "Language", "dflt", ini), QStringLiteral("dflt"));
        QCOMPARE(Ini_Read("Remember", "Path", "", ini), QStringLiteral("C:\\x\\")); // "\" kept
    }

    void valuesAreCutAt2047Characters() {
        const QString exact(2047, QChar(0xE9)); // counted in characters, not bytes
        QVERIFY(Ini_Write("S", "A", exact, ini));
        QVERIFY(Ini_Write("S", "B", exact + QStringLiteral("xyz"), ini));
        QCOMPARE(Ini_Read("S", "A", "", ini), exact);
        QCOMPARE(Ini_Read("S", "B", "", ini), exact);
        QCOMPARE(Ini_Read("S", "C", exact + "x", ini), exact);
    }

    void newKeysGoToTheEndOfTheirSectionNewSectionsToTheEndOfTheFile() {
        folder->write(QStringLiteral("Quendalimbar.ini"), "; comment\n[A]\nk1=1\n\n[B]\nk2=2\n");
        QVERIFY(Ini_Write("a", "k3", "3", ini));
        QVERIFY(Ini_Write("C", "k4", "Bangkok, ", ini));
        QVERIFY(Ini_Write("B", "k5", "two\nlines", ini));
        QCOMPARE(folder->read("Quendalimbar.ini"),
                 QByteArray("; comment\n[A]\nk1=1\nk3=3\n\n[B]\nk2=2\nk5=two lines\n[C]\n"
                            "k4=Bangkok, \n"));
        QCOMPARE(Ini_Read("C", "k4", "", ini), QStringLiteral("Bangkok, "));
    }

    void deletingAKey() {
        folder->write(QStringLiteral("Quendalimbar.ini"), "[A]\nk1=1\nk2=2\n");
        QVERIFY(Ini_Delete("A", "K1", ini));
        QCOMPARE(folder->read("Quendalimbar.ini"), QByteArray("[A]\nk2=2\n"));
        QCOMPARE(Ini_Read("A", "k1", "gone", ini), QStringLiteral("gone"));
        QVERIFY(Ini_Delete("A", "nothing", ini));
        QVERIFY(Ini_Delete("A", "k1", folder->file("absent.ini")));
        QVERIFY(!QFileInfo::exists(folder->file("absent.ini")));
    }

    void fileIsCreatedWithoutRightsForOthers() {
        QVERIFY(Ini_Write("A", "k", "v", ini));
        const auto perms = QFileInfo(ini).permissions();
        QVERIFY(
            !(perms & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)));
        QVERIFY(perms & QFileDevice::WriteOwner);
        // An existing file loses any right for others when it is rewritten.
        QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ReadOther | QFileDevice::WriteOther);
        QVERIFY(Ini_Write("A", "k", "w", ini));
        QVERIFY(
            !(QFileInfo(ini).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther)));
        QCOMPARE(iniFileStatus(ini), IniStatus::Ok);
    }

    // A file the user may not read: unreadable, refused by the system rather than damaged.
    void unreadableFileIsToldApartAndLeftAlone() {
        folder->write(QStringLiteral("Quendalimbar.ini"), "[Remember]\nLanguage=Fr\n");
        QFile::setPermissions(ini, QFileDevice::WriteOwner);
        QVERIFY(QFile::setPermissions(folder->path(), QFileDevice::Permissions(0x7777)));
        {
            const qdltest::UnprivilegedUser user; // the superuser's rights would read it
            FileReason why;
            IniFault fault = IniFault::None;
            QCOMPARE(IniFile::probe(ini, &why, &fault), IniStatus::Unreadable);
            QCOMPARE(why.kind, FileReason::System);
            QCOMPARE(reasonText(why, 1000), QStringLiteral("Permission denied"));
            QCOMPARE(fault, IniFault::Access);
            QCOMPARE(IniFile(ini).fault(), IniFault::Access);
            QCOMPARE(iniFileStatus(folder->file("none.ini")), IniStatus::Missing);
            QCOMPARE(Ini_Read("Remember", "Language", "d", ini), QStringLiteral("d"));
            QVERIFY(!Ini_Write("Remember", "Language", "En", ini));
            QVERIFY(!Ini_Delete("Remember", "Language", ini));
        }
        QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(folder->read("Quendalimbar.ini"), QByteArray("[Remember]\nLanguage=Fr\n"));
    }

    void aFolderOrABrokenLinkInPlaceOfTheFileIsUnreadable() {
        QVERIFY(QDir(folder->path()).mkdir("Quendalimbar.ini"));
        QCOMPARE(iniFileStatus(ini), IniStatus::Unreadable);
        QCOMPARE(IniFile(ini).fault(), IniFault::Content);
        QVERIFY(!Ini_Write("A", "k", "v", ini));
        const QString link = folder->file("link.ini");
        QVERIFY(QFile::link(folder->file("gone/target.ini"), link));
        QCOMPARE(iniFileStatus(link), IniStatus::Unreadable);
        QVERIFY(!Ini_Write("A", "k", "v", link));
    }

    void aFileOfBinaryDataIsUnreadableAndLeftAlone() {
        const QByteArray binary("[Remember]\nLanguage=Fr\n\0\x01\x02PK\x03\x04", 29);
        folder->write(QStringLiteral("Quendalimbar.ini"), binary);
        FileReason why;
        QCOMPARE(iniFileStatus(ini, &why), IniStatus::Unreadable);
        QCOMPARE(why.kind, FileReason::NotText);
        QCOMPARE(IniFile(ini).fault(), IniFault::Content);
        QCOMPARE(Ini_Read("Remember", "Language", "d", ini), QStringLiteral("d"));
        QVERIFY(!Ini_Write("Remember", "Language", "En", ini));
        QCOMPARE(folder->read("Quendalimbar.ini"), binary);
    }

    void readOnlyFileIsNotReplaced() {
        folder->write(QStringLiteral("Quendalimbar.ini"), "[A]\nk=1\n");
        QFile::setPermissions(ini, QFileDevice::ReadOwner);
        if (QFileInfo(ini).isWritable())
            QSKIP("file rights do not bind the superuser");
        QVERIFY(!Ini_Write("A", "k", "2", ini));
        QCOMPARE(Ini_Read("A", "k", "", ini), QStringLiteral("1"));
    }

    void latin1FileFromAnOlderVersionIsRead() {
        folder->write(QStringLiteral("Quendalimbar.ini"),
                      "[Company]\nId3=Logiciel de r\xE9servation\n");
        QCOMPARE(Ini_Read("Company", "Id3", "", ini),
                 QStringLiteral("Logiciel de r\u00E9servation"));
        QVERIFY(Ini_Write("Company", "Id4", "x", ini)); // rewritten as UTF-8
        QVERIFY(folder->read("Quendalimbar.ini").contains("r\xC3\xA9servation"));
    }

    // A manual line break pasted into a header line (or any code 0-31) is never written as it
    // is: the file reads back whole, every key with it. The Unicode line and paragraph
    // separators are line breaks too; the next-line code stays, as an older file's Windows "…".
    void everyControlCodeWrittenReadsBack_data() {
        QTest::addColumn<int>("code");
        for (int code = 0; code < 32; ++code)
            QTest::addRow("%d", code) << code;
        for (int code : {0x85, 0x2028, 0x2029})
            QTest::addRow("U+%04X", code) << code;
    }
    void everyControlCodeWrittenReadsBack() {
        QFETCH(int, code);
        QVERIFY(Create_DefaultIni(ini, folder->path()));
        const auto keyCount = [](const IniFile &file) {
            int keys = 0;
            for (const QString &section : file.sections())
                keys += int(file.keys(section).size());
            return keys;
        };
        const int written = keyCount(IniFile(ini));
        TextHeaderForm form = textHeaderFormOf(IniFile(ini));
        const QString typed = QStringLiteral("Rue du Port") + QChar(code) + QStringLiteral("Lyon");
        form.lines[0] = typed;
        form.lines[6] = typed;
        QVERIFY(saveTextHeader(ini, form));
        QVERIFY(Ini_Write("Company", "Place", typed, ini));

        const IniFile back(ini);
        QCOMPARE(back.status(), IniStatus::Ok);
        QCOMPARE(keyCount(back), written + 1); // and IdSize
        // A tab or a line break (codes 9 to 13, U+2028, U+2029) stands between words: a blank.
        const QString blank = (code >= 9 && code <= 13) || code >= 0x2028 ? QStringLiteral(" ")
                              : code == 0x85                              ? QString(QChar(code))
                                                                          : QString();
        const QString stored = QStringLiteral("Rue du Port") + blank + QStringLiteral("Lyon");
        QCOMPARE(back.value("Company", "Id1"), stored);
        QCOMPARE(back.value("Company", "Id7"), stored);
        QCOMPARE(back.value("Company", "Place"), stored);
        QCOMPARE(back.value("Company", "IdBold"), QStringLiteral("ONONNNN"));
        for (const char byte : folder->read("Quendalimbar.ini"))
            QVERIFY(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20);
    }

    // Lines the program did not write (a hand edit) go out by the same rule when it writes; the
    // letters of an older file's code page (here 0x92) stay.
    void controlCharactersOfOtherLinesAreNotWrittenEither() {
        folder->write(QStringLiteral("Quendalimbar.ini"),
                      "; kept\x01 note\n[A]\nk=one\vtwo\r\nx=\x1b[0m\ny=l\x92h\n");
        QVERIFY(Ini_Write("A", "j", "2", ini));
        QCOMPARE(folder->read("Quendalimbar.ini"),
                 QByteArray("; kept note\n[A]\nk=one two\nx=[0m\ny=l\xc2\x92h\nj=2\n"));
    }

    // A text with a stray control character in a value is a text; binary data is not.
    void textOrBinary_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("text");
        const QByteArray head("[Remember]\nLanguage=Fr\n[Company]\nId1=");
        QTest::newRow("vertical tab") << head + "Rue du Port\vLyon\n" << true;
        QTest::newRow("escape and bell") << head + "\x1b\x07\n" << true;
        QTest::newRow("end-of-file mark") << head + "x\n\x1a" << true;
        QTest::newRow("a zero byte") << head + QByteArray("x\0y\n", 4) << false;
        QByteArray noise("[A]\nk=");
        for (int i = 0; i < 64; ++i)
            noise += char(1 + i % 8) + QByteArray("ab");
        QTest::newRow("control characters throughout") << noise << false;
    }
    void textOrBinary() {
        QFETCH(QByteArray, content);
        QFETCH(bool, text);
        folder->write(QStringLiteral("Quendalimbar.ini"), content);
        FileReason why;
        QCOMPARE(iniFileStatus(ini, &why), text ? IniStatus::Ok : IniStatus::Unreadable);
        if (text)
            QCOMPARE(Ini_Read("Remember", "Language", "", ini),
                     QString::fromLatin1(content.startsWith("[Remember]") ? "Fr" : ""));
        else
            QCOMPARE(reasonText(why, 0), ini + QStringLiteral(" is not a text file"));
    }

    // A full disk (here a file-size limit) stops the new text partway, whether it fits in one
    // buffer or not: the save fails with the system's reason and the old file is whole.
    void fullDiskLeavesTheOldFile_data() {
        QTest::addColumn<int>("keys");
        QTest::newRow("small text") << 60;   // about 3 KB
        QTest::newRow("large text") << 4000; // about 200 KB
    }
    void fullDiskLeavesTheOldFile() {
        QFETCH(int, keys);
        QVERIFY(Create_DefaultIni(ini, folder->path()));
        const QByteArray before = folder->read(QStringLiteral("Quendalimbar.ini"));
        IniFile file(ini);
        for (int k = 0; k < keys; ++k)
            file.setValue(QStringLiteral("Notes"), QStringLiteral("Line%1").arg(k),
                          QString(40, QLatin1Char('x')));
        {
            const qdltest::FileSizeLimit full(1024);
            QVERIFY(!file.save());
        }
        QCOMPARE(file.reason().kind, FileReason::System);
        QVERIFY2(file.reason().words.contains(QStringLiteral("File too large")),
                 qPrintable(file.reason().words));
        QCOMPARE(folder->read(QStringLiteral("Quendalimbar.ini")), before);
        QCOMPARE(QDir(folder->path()).entryList({"Quendalimbar*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList({"Quendalimbar.ini"}));
    }

    // A damaged file is kept under the first free name, a copy or the file itself; no file of
    // those names is ever replaced.
    void damagedFileIsKeptUnderANameOfItsOwn() {
        folder->write(QStringLiteral("Quendalimbar.ini"), "first");
        QCOMPARE(keepDamagedOptions(ini, KeepBy::Copy), ini + QStringLiteral(".damaged"));
        folder->write(QStringLiteral("Quendalimbar.ini"), "second");
        QCOMPARE(keepDamagedOptions(ini, KeepBy::Copy), ini + QStringLiteral(".damaged2"));
        QCOMPARE(folder->read("Quendalimbar.ini"), QByteArray("second"));
        // A second name of the file itself; a link there gets one of its own, never followed.
        folder->write(QStringLiteral("Quendalimbar.ini"), "third");
        QCOMPARE(keepDamagedOptions(ini, KeepBy::Link), ini + QStringLiteral(".damaged3"));
        QCOMPARE(inode(ini), inode(ini + QStringLiteral(".damaged3")));
        QVERIFY(QFile::remove(ini));
        QVERIFY(QFile::link(QStringLiteral("Quendalimbar.ini.damaged"), ini));
        QCOMPARE(keepDamagedOptions(ini, KeepBy::Link), ini + QStringLiteral(".damaged4"));
        QCOMPARE(QFileInfo(ini + QStringLiteral(".damaged4")).symLinkTarget(),
                 ini + QStringLiteral(".damaged"));
        QVERIFY(QFile::remove(ini));
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("Quendalimbar.ini")));
        QCOMPARE(keepDamagedOptions(ini, KeepBy::Move), ini + QStringLiteral(".damaged5"));
        QVERIFY(QFileInfo(ini + QStringLiteral(".damaged5")).isDir());
        QVERIFY(!QFileInfo::exists(ini));
        QCOMPARE(folder->read("Quendalimbar.ini.damaged"), QByteArray("first"));
        QCOMPARE(folder->read("Quendalimbar.ini.damaged2"), QByteArray("second"));
        QCOMPARE(folder->read("Quendalimbar.ini.damaged3"), QByteArray("third"));
        FileReason why;
        QVERIFY(keepDamagedOptions(ini, KeepBy::Move, &why).isEmpty()); // nothing there
        QCOMPARE(why.kind, FileReason::NotKept);
        QVERIFY(reasonText(why, 0).startsWith(ini + QStringLiteral(" could not be kept: ")));
    }

    // The replacement of an unreadable file that cannot be done leaves it under its name alone,
    // as it was, beside no copy and no work file, and says why: a second name the system
    // refuses (here a name too long, where the work name is not), or a renaming over the name
    // refused after the second name was given (here the work file gone meanwhile).
    void replacementThatCannotBeDoneLeavesTheFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("reason"); // what follows the file's path in the reason
        QTest::newRow("renaming refused after the link")
            << "Quendalimbar.ini" << true << ": No such file or directory";
        QTest::newRow("link refused")
            << QString(250, QLatin1Char('q')) << false << " could not be kept: File name too long";
    }
    void replacementThatCannotBeDoneLeavesTheFile() {
        QFETCH(QString, name);
        QFETCH(bool, linked);
        QFETCH(QString, reason);
        const QString path = folder->file(name);
        const QByteArray binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        folder->write(name, binary);
        const QDir dir(folder->path());
        const QStringList names({name + QLatin1Char('*')});
        {
            OptionsReplacement replacement(path);
            QVERIFY(replacement.makeNew(folder->path()));
            QCOMPARE(replacement.keepDamaged(), linked);
            if (linked) {
                QCOMPARE(dir.entryList(names, QDir::AllEntries),
                         QStringList({name, name + ".damaged", name + ".new"}));
                QVERIFY(QFile::remove(path + QStringLiteral(".new")));
            }
            QVERIFY(!replacement.putInPlace());
            QVERIFY(!replacement.done());
            QVERIFY(replacement.kept().isEmpty());
            replacement.say(0);
        }
        QCOMPARE(station->messages.ids(), QList<int>({984}));
        QCOMPARE(station->messages.shown.last().text,
                 withValue(Res_Text(984), path) + QStringLiteral("\n\n") + path + reason);
        QCOMPARE(dir.entryList(names, QDir::AllEntries), QStringList({name}));
        QCOMPARE(folder->read(name), binary);
    }
};

QDL_TEST(IniFileTest)
#include "tst_IniFile.moc"
