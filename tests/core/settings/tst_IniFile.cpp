// The options file's access layer: names without case, missing against empty keys, the length
// limit, where new keys and sections go, deleting, atomic rewriting with no rights for others,
// and an unreadable file told apart from a missing one and never replaced.
#include "IniFolderTest.h"
#include "TestMain.h"

#include "core/platform/ini/Ini_File.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

using namespace qdl;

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

    void unreadableFileIsToldApartAndLeftAlone() {
        if (::geteuid() == 0)
            QSKIP("file rights do not bind the superuser");
        folder->write(QStringLiteral("Quendalimbar.ini"), "[Remember]\nLanguage=Fr\n");
        QFile::setPermissions(ini, QFileDevice::WriteOwner);
        QString error;
        QCOMPARE(iniFileStatus(ini, &error), IniStatus::Unreadable);
        QVERIFY(!error.isEmpty());
        QCOMPARE(iniFileStatus(folder->file("none.ini")), IniStatus::Missing);
        QCOMPARE(Ini_Read("Remember", "Language", "d", ini), QStringLiteral("d"));
        QVERIFY(!Ini_Write("Remember", "Language", "En", ini));
        QVERIFY(!Ini_Delete("Remember", "Language", ini));
        QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(folder->read("Quendalimbar.ini"), QByteArray("[Remember]\nLanguage=Fr\n"));
    }

    void aFolderOrABrokenLinkInPlaceOfTheFileIsUnreadable() {
        QVERIFY(QDir(folder->path()).mkdir("Quendalimbar.ini"));
        QCOMPARE(iniFileStatus(ini), IniStatus::Unreadable);
        QVERIFY(!Ini_Write("A", "k", "v", ini));
        const QString link = folder->file("link.ini");
        QVERIFY(QFile::link(folder->file("gone/target.ini"), link));
        QCOMPARE(iniFileStatus(link), IniStatus::Unreadable);
        QVERIFY(!Ini_Write("A", "k", "v", link));
    }

    void aFileOfBinaryDataIsUnreadableAndLeftAlone() {
        const QByteArray binary("[Remember]\nLanguage=Fr\n\0\x01\x02PK\x03\x04", 29);
        folder->write(QStringLiteral("Quendalimbar.ini"), binary);
        QString error;
        QCOMPARE(iniFileStatus(ini, &error), IniStatus::Unreadable);
        QVERIFY(error.contains("not a text file"));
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
};

QDL_TEST(IniFileTest)
#include "tst_IniFile.moc"
