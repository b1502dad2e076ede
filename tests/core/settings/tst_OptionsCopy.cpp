// The options copy kept in a plan: no access code and no password goes into it, and restoring a
// copy keeps the station's own, in one write.
#include "Fixtures.h"
#include "TestMain.h"

#include "core/platform/ini/Ini_File.h"
#include "core/settings/OptionsCopy.h"

using namespace qdl;

class OptionsCopyTest : public QObject {
    Q_OBJECT

    static QByteArray stationText() {
        return "[Remember]\nFirstUse=261212\nAccesPlanning=clear-old\n"
               "[Security]\naccesplanning=pbkdf2-sha256$1$c2FsdA==$aGFzaA==\nLockMode=N\n"
               "AccesOptions=0E0B1D0E\nWebPassword=old\n"
               "[Ombrelastica]\nPasswordF=1A2B\nUserNameF=anna\nPasswordC=3C4D\n"
               "[AvailabilityOnline]\nPasswordF=5E6F\nPASSWORDC=7A8B\nServer=ftp.example\n"
               "[Company]\nId1=Quendalimbar\n";
    }

private Q_SLOTS:
    void copyLeavesEverySecretOut() {
        qdltest::TempProgramFolder folder;
        folder.write("Quendalimbar.ini", stationText());
        const QString copy = optionsTextWithoutSecrets(folder.file("Quendalimbar.ini"));
        QCOMPARE(copy, QStringLiteral("[Remember]\nFirstUse=261212\n"
                                      "[Security]\nLockMode=N\n"
                                      "[Ombrelastica]\nUserNameF=anna\n"
                                      "[AvailabilityOnline]\nServer=ftp.example\n"
                                      "[Company]\nId1=Quendalimbar\n"));
        QVERIFY(optionsTextWithoutSecrets(folder.file("none.ini")).isNull());
    }

    void restoreKeepsTheStationsSecrets() {
        qdltest::TempProgramFolder folder;
        const QString ini = folder.file("Quendalimbar.ini");
        folder.write("Quendalimbar.ini", stationText());
        // A copy stored by an older version still holds another station's codes.
        const QString plan =
            QStringLiteral("; plan copy\n[Security]\nAccesPlanning=FFFF\nLockDate=N\n"
                           "[Ombrelastica]\nPasswordF=9999\n[Alarm]\nWkEnd=N\n");
        QVERIFY(restoreOptionsText(ini, plan));
        QCOMPARE(folder.read("Quendalimbar.ini"),
                 QByteArray("; plan copy\n[Security]\nLockDate=N\n"
                            "AccesPlanning=pbkdf2-sha256$1$c2FsdA==$aGFzaA==\n"
                            "AccesOptions=0E0B1D0E\nWebPassword=old\n"
                            "[Ombrelastica]\nPasswordF=1A2B\nPasswordC=3C4D\n[Alarm]\nWkEnd=N\n"
                            "[AvailabilityOnline]\nPasswordF=5E6F\nPasswordC=7A8B\n"
                            "[Remember]\nAccesPlanning=clear-old\n"));
    }

    void emptyCopyOrUnreadableStationLeavesTheFile() {
        qdltest::TempProgramFolder folder;
        const QString ini = folder.file("Quendalimbar.ini");
        folder.write("Quendalimbar.ini", stationText());
        QVERIFY(!restoreOptionsText(ini, QString()));
        QCOMPARE(folder.read("Quendalimbar.ini"), stationText());
        QVERIFY(QDir(folder.path()).mkdir("dir.ini"));
        QVERIFY(!restoreOptionsText(folder.file("dir.ini"), "[A]\nk=1\n"));
    }
};

QDL_TEST(OptionsCopyTest)
#include "tst_OptionsCopy.moc"
