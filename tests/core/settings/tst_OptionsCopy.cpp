// The options copy kept in a plan: no access code and no password goes into it, and restoring a
// copy keeps the station's own, in one write; storing and taking back the copy of a real plan.
#include "Fixtures.h"
#include "PlanHeld.h"
#include "StationFixture.h"
#include "TestMain.h"

#include "core/platform/ini/Ini_File.h"
#include "core/settings/OptionsCopy.h"

using namespace qdl;

class OptionsCopyTest : public QObject {
    Q_OBJECT

    static QByteArray stationText() {
        // Station file used by several tests: secret keys sit in four sections beside ordinary
        // ones, some in small letters or capitals, so that matching by name ignores case.
        return "[Remember]\nFirstUse=261212\nAccesPlanning=clear-old\n"
               "[Security]\naccesplanning=pbkdf2-sha256$1$c2FsdA==$aGFzaA==\nLockMode=N\n"
               "AccesOptions=0E0B1D0E\nWebPassword=old\n"
               "[Ombrelastica]\nPasswordF=1A2B\nUserNameF=anna\nPasswordC=3C4D\n"
               "[AvailabilityOnline]\nPasswordF=5E6F\nPASSWORDC=7A8B\nServer=ftp.example\n"
               "[Company]\nId1=Quendalimbar\n";
    }

private Q_SLOTS:
    // The copy drops every access code and password, whatever the case of its key name. It keeps
    // every other key in its section and order, and ends each line with a newline.
    void copyLeavesEverySecretOut() {
        qdltest::TempProgramFolder folder;
        folder.write("Quendalimbar.ini", stationText());
        const QString copy = optionsTextWithoutSecrets(folder.file("Quendalimbar.ini"));
        QCOMPARE(copy, QStringLiteral("[Remember]\nFirstUse=261212\n"
                                      "[Security]\nLockMode=N\n"
                                      "[Ombrelastica]\nUserNameF=anna\n"
                                      "[AvailabilityOnline]\nServer=ftp.example\n"
                                      "[Company]\nId1=Quendalimbar\n"));
        // A file that is not there gives a null string, not an empty one.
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
        // The plan's own codes (FFFF, 9999) are thrown away and the station's come back from its
        // current file.
        QVERIFY(restoreOptionsText(ini, plan));
        // The result is the plan text, including its comment line, and the station's ordinary keys
        // (LockMode, Server, Id1) are gone. Each station secret is added after its section's plan
        // keys, under its usual spelling. Sections the plan lacks come at the end, holding only
        // those secrets.
        QCOMPARE(folder.read("Quendalimbar.ini"),
                 QByteArray("; plan copy\n[Security]\nLockDate=N\n"
                            "AccesPlanning=pbkdf2-sha256$1$c2FsdA==$aGFzaA==\n"
                            "AccesOptions=0E0B1D0E\nWebPassword=old\n"
                            "[Ombrelastica]\nPasswordF=1A2B\nPasswordC=3C4D\n[Alarm]\nWkEnd=N\n"
                            "[AvailabilityOnline]\nPasswordF=5E6F\nPasswordC=7A8B\n"
                            "[Remember]\nAccesPlanning=clear-old\n"));
    }

    // A hand-edited file may repeat a section, in any spelling: no section of a secret key's
    // name keeps it, in the copy that goes into a plan or in a restored file. The secret values
    // here all hold "SECRET".
    void repeatedSectionsKeepNoSecret_data() {
        // Each row is a whole options file whose secret values all contain "SECRET". Every row
        // also holds a Keep=1 key that must survive.
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("second [Security]")
            << QByteArray("[Security]\nLockMode=N\n[Company]\nId1=Hotel\n"
                          "[Security]\nAccesOptions=SECRET1\nAccesPlanning=SECRET2\nKeep=1\n");
        QTest::newRow("[security] in small letters")
            << QByteArray("[Security]\nKeep=1\n[security]\naccesplanning=SECRET3\n");
        QTest::newRow("[ SECURITY ] with blanks")
            << QByteArray("[Company]\nKeep=1\n[ SECURITY ]\nAccesOptions = SECRET4\n");
        QTest::newRow("the same key twice in one section")
            << QByteArray("[Security]\nAccesOptions=SECRET5\nKeep=1\nAccesOptions=SECRET6\n");
        QTest::newRow("second [Ombrelastica]")
            << QByteArray("[Ombrelastica]\nUserNameF=anna\nKeep=1\n[Alarm]\nWkEnd=N\n"
                          "[Ombrelastica]\nPasswordF=SECRET7\npasswordc=SECRET8\n");
        QTest::newRow("[OMBRELASTICA] in capitals")
            << QByteArray("[Ombrelastica]\nKeep=1\n[OMBRELASTICA]\nPASSWORDF=SECRET9\n");
        QTest::newRow("second [AvailabilityOnline]")
            << QByteArray("[AvailabilityOnline]\nServer=x\nKeep=1\n[availabilityonline]\n"
                          "PasswordC=SECRET10\n");
        QTest::newRow("second [Remember] with old codes")
            << QByteArray("[Remember]\nKeep=1\n[Remember]\nAccesOptions=SECRET11\n");
    }
    void repeatedSectionsKeepNoSecret() {
        QFETCH(QByteArray, text);
        qdltest::TempProgramFolder folder;
        folder.write("Quendalimbar.ini", text);
        const QString copy = optionsTextWithoutSecrets(folder.file("Quendalimbar.ini"));
        QVERIFY2(!copy.contains(QLatin1String("SECRET")), qPrintable(copy));
        // Keep=1 must remain, so the test cannot pass by emptying the copy.
        QVERIFY(copy.contains(QLatin1String("Keep=1")));

        // Restoring such a copy (stored by an earlier version) keeps the station's own codes.
        folder.write("Station.ini", "[Security]\nAccesOptions=MINE\n");
        // The raw text, secrets included, is restored over a station that holds its own
        // AccesOptions.
        QVERIFY(restoreOptionsText(folder.file("Station.ini"), QString::fromUtf8(text)));
        const QByteArray restored = folder.read("Station.ini");
        QVERIFY2(!restored.contains("SECRET"), restored.constData());
        // The station's code survives, while every SECRET from the restored text is dropped.
        QVERIFY(restored.contains("AccesOptions=MINE"));
        QVERIFY(restored.contains("Keep=1"));
    }

    void emptyCopyOrUnreadableStationLeavesTheFile() {
        qdltest::TempProgramFolder folder;
        const QString ini = folder.file("Quendalimbar.ini");
        folder.write("Quendalimbar.ini", stationText());
        // An empty copy is refused and the station file keeps its exact bytes.
        QVERIFY(!restoreOptionsText(ini, QString()));
        QCOMPARE(folder.read("Quendalimbar.ini"), stationText());
        QVERIFY(QDir(folder.path()).mkdir("dir.ini"));
        // A folder named like an options file cannot be read, so restoring onto it fails.
        QVERIFY(!restoreOptionsText(folder.file("dir.ini"), "[A]\nk=1\n"));
    }

    void planKeepsOneCopyWithoutSecrets() {
        qdltest::PlanFixture p;
        QVERIFY(p.planOk());
        // Emptying the table tests that the first save adds a row rather than updating one.
        QVERIFY(p.exec("DELETE FROM \"Option\""));
        QFile f(p.g.PathIni);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(stationText());
        f.close();
        DbStatus st;
        const ConnectionPtr c = Connection::open(p.plan, ConnectMode::Update, &st);
        QVERIFY(c);

        // An empty table gets its row, a second save replaces its text.
        QVERIFY(saveOptionsCopy(c, p.g.PathIni));
        // Changing Id1 between the two saves shows that the second one replaces the stored text
        // instead of adding a row.
        QVERIFY(Ini_Write("Company", "Id1", "Hotel", p.g.PathIni));
        QVERIFY(saveOptionsCopy(c, p.g.PathIni));
        QCOMPARE(c->scalar("SELECT count(*) FROM \"Option\"", {}, nullptr).toInt(), 1);
        // The stored text is exactly the secret-free copy of the current file.
        QCOMPARE(c->scalar("SELECT \"Option\" FROM \"Option\"", {}, nullptr).toString(),
                 optionsTextWithoutSecrets(p.g.PathIni));
        QVERIFY(c->scalar("SELECT \"Option\" FROM \"Option\"", {}, nullptr)
                    .toString()
                    .contains("Id1=Hotel"));

        // Refused: no plan, a plan open for reading only, an options file that cannot be read.
        const QVariant before = c->scalar("SELECT \"Option\" FROM \"Option\"", {}, nullptr);
        // Without a connection the save answers NotOpen.
        QCOMPARE(saveOptionsCopy(nullptr, p.g.PathIni).error, DbError::NotOpen);
        const ConnectionPtr consult = Connection::open(p.plan, ConnectMode::Consult, &st);
        QVERIFY(consult);
        // A plan opened only for reading answers ReadOnly.
        QCOMPARE(saveOptionsCopy(consult, p.g.PathIni).error, DbError::ReadOnly);
        consult->close();
        // An options file that is not there makes the save fail, and the stored text stays as it
        // was.
        QVERIFY(!saveOptionsCopy(c, p.folder.file("none.ini")));
        QCOMPARE(c->scalar("SELECT \"Option\" FROM \"Option\"", {}, nullptr), before);
        c->close();
    }

    void planCopyRestoresWithTheStationsOwnValues() {
        qdltest::PlanFixture p;
        QVERIFY(p.planOk());
        const QByteArray station =
            "[Remember]\nVersion=5.28\nLastFile=/here/Hotel.qdl\n"
            "[Security]\nAccesOptions=0E0B1D0E\n[Reservation]\nUpdating=N\n[Company]\nOnlyHere=x\n";
        const auto writeStation = [&] {
            QFile f(p.g.PathIni);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(station);
        };
        writeStation();
        // The copy in the plan holds its own Version, LastFile and AccesOptions, plus a Grid key
        // the station lacks.
        QVERIFY(p.exec(
            "UPDATE \"Option\" SET \"Option\" = ?",
            {QStringLiteral("[Remember]\nFirstUse=250101\nVersion=4.0\nLastFile=/there/a.qdl\n"
                            "[Security]\nAccesOptions=FFFF\n[Reservation]\n"
                            "Updating=O\nGrid=DF\n")}));
        DbStatus st;
        // Restoring needs only a connection opened for reading.
        const ConnectionPtr c = Connection::open(p.plan, ConnectMode::Consult, &st);
        QVERIFY(c);
        const DbRead<OptionsCopyRestore> restored =
            restoreOptionsCopy(c, p.g.PathIni, QStringLiteral("N"));
        QVERIFY(restored.ok());
        QCOMPARE(restored.value, OptionsCopyRestore::Restored);
        // FirstUse and Grid come from the copy, while Version, LastFile and AccesOptions keep the
        // station's values. OnlyHere, found only in the station file, is gone.
        QCOMPARE(qdltest::PlanFixture::bytes(p.g.PathIni),
                 QByteArray("[Remember]\nFirstUse=250101\nVersion=5.28\nLastFile=/here/Hotel.qdl\n"
                            "[Security]\nAccesOptions=0E0B1D0E\n[Reservation]\nUpdating=N\n"
                            "Grid=DF\n"));

        // No copy, or an empty one: the file is left alone.
        writeStation();
        QVERIFY(p.exec("UPDATE \"Option\" SET \"Option\" = ''"));
        // An empty copy counts the same as no row at all, and both leave the station file alone.
        QCOMPARE(restoreOptionsCopy(c, p.g.PathIni, "O").value, OptionsCopyRestore::NoCopy);
        QVERIFY(p.exec("DELETE FROM \"Option\""));
        QCOMPARE(restoreOptionsCopy(c, p.g.PathIni, "O").value, OptionsCopyRestore::NoCopy);
        QCOMPARE(qdltest::PlanFixture::bytes(p.g.PathIni), station);

        // No plan, or a plan held by another station: no answer, the file as it was.
        QCOMPARE(restoreOptionsCopy(nullptr, p.g.PathIni, "O").status.error, DbError::NotOpen);
        // A row is put back first, so the busy case below is not answered by NoCopy.
        QVERIFY(p.exec("INSERT INTO \"Option\" (\"Option\") VALUES ('[A]\nk=1\n')"));
        {
            // Another station holds the plan for the length of this block only.
            qdltest::PlanHeld other(p);
            QVERIFY(other.held());
            // While the plan is held, the restore reports busy and writes nothing.
            QVERIFY(restoreOptionsCopy(c, p.g.PathIni, "O").busy());
        }
        QCOMPARE(qdltest::PlanFixture::bytes(p.g.PathIni), station);
        // A station file that cannot be read.
        QVERIFY(QDir(p.folder.path()).mkdir("dir.ini"));
        const DbRead<OptionsCopyRestore> unreadable =
            restoreOptionsCopy(c, p.folder.file("dir.ini"), "O");
        // The plan was read, so the status is ok, and the failure to read the station file shows
        // only in the value.
        QVERIFY(unreadable.ok());
        QCOMPARE(unreadable.value, OptionsCopyRestore::Failed);
        c->close();
    }
};

QDL_TEST(OptionsCopyTest)
#include "tst_OptionsCopy.moc"
