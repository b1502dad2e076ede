// The real program, started on a temporary program folder to prepare its options file: the file
// is written with every default in its section and key order, the installer's language and the
// running version, readable by nobody else.
#include "TestMain.h"

#include "platform/ini/IniFile.h"
#include "settings/IniDates.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A headless screen of a definition the board was laid out for, so that no notice is shown.
const QByteArray ScreenConfig =
    R"({"screens": [{"name": "main", "x": 0, "y": 0, "width": 1024, "height": 768,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

int prepareOptions(const QTemporaryDir &dir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + dir.filePath("screen.json"));
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(QDL_BINARY_DIR "/quendalimbar"),
            {"--program-folder", dir.path(), "--prepare-options"});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

void write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

class ProgramStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesTheOptionsFile()
    {
        QTemporaryDir dir;
        write(dir.filePath("screen.json"), ScreenConfig);
        write(dir.filePath("Registry.ini"),
              "[Shell Folders]\nPersonal=" + dir.path().toUtf8() +
                  "\n[Uninstall]\nInstallerLanguage=1036\n");
        const QDate before = QDate::currentDate();
        QCOMPARE(prepareOptions(dir), 0);
        const QDate after = QDate::currentDate();

        const QString path = dir.filePath("Quendalimbar.ini");
        const qdl::IniFile ini(path);
        QCOMPARE(ini.status(), qdl::IniStatus::Ok);
        QCOMPARE(ini.sections(), QStringList({"Remember", "Security", "Ombrelastica",
                                              "AvailabilityOnline", "Reservation", "Alarm",
                                              "Resource", "Company"}));
        QCOMPARE(ini.keys("Remember"),
                 QStringList({"FirstUse", "LastFile", "RegionalSetting", "BackColor", "ForeColor",
                              "SchedulePeriod", "Border", "BookingBorder", "AvailableBorder",
                              "AvailableColor", "Manual", "AutoCompact", "Reset", "Version",
                              "Language"}));
        QCOMPARE(ini.keys("Security"), QStringList({"AccesPlanning", "AccesOptions", "LockMode",
                                                    "LockDate", "LockInvoice", "LockDelete"}));
        QCOMPARE(ini.keys("Reservation"),
                 QStringList({"WithFrame", "YearKeep", "Libelle", "BackColor", "ForeColor",
                              "Grid", "Updating", "RefreshScreen", "NbSecond"}));
        QCOMPARE(ini.keys("Company").first(), QStringLiteral("HeaderType"));
        QCOMPARE(ini.keys("Company").last(), QStringLiteral("PrintGroups"));
        QCOMPARE(ini.value("Remember", "Language"), QStringLiteral("Fr"));
        QCOMPARE(ini.value("Remember", "Version"), QStringLiteral("5.28"));
        QCOMPARE(ini.value("Remember", "LastFile"), dir.path());
        QCOMPARE(ini.value("Company", "NbDecimal"), QStringLiteral("0"));
        const QString firstUse = ini.value("Remember", "FirstUse");
        QVERIFY(firstUse == qdl::toIniDate(before) || firstUse == qdl::toIniDate(after));
        // One options file serves the installation's users, and nobody else.
        QVERIFY(!(QFile::permissions(path) & (QFile::ReadOther | QFile::WriteOther)));

        // The next start finds the file up to date and changes nothing in it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        f.close();
        QCOMPARE(prepareOptions(dir), 0);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), text);
    }
};

QDL_TEST(ProgramStart)
#include "tst_ProgramStart.moc"
