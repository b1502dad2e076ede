// The real program, started on a temporary program folder as a user would: its options file
// is written with every default in its section and key order, the installer's language and the
// running version, readable by nobody else.
#include "TestMain.h"

#include "core/platform/ini/IniFile.h"
#include "core/settings/IniDates.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A headless screen of a definition the board was laid out for, so that no notice is shown.
const QByteArray ScreenConfig =
    R"({"screens": [{"name": "main", "x": 0, "y": 0, "width": 1024, "height": 768,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

// Starts the real program on the folder as a user would, waits until its start is through (the
// loading of the options writes the fallback of CheckGroupDate last), then ends it.
int prepareOptions(const QTemporaryDir &dir) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + dir.filePath("screen.json"));
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(QDL_BINARY_DIR "/quendalimbar"), {"--program-folder", dir.path()});
    if (!p.waitForStarted())
        return -1;
    const QString path = dir.filePath("Quendalimbar.ini");
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && p.state() == QProcess::Running &&
           qdl::IniFile(path).value("Remember", "CheckGroupDate").isEmpty())
        QTest::qWait(50);
    const bool written = !qdl::IniFile(path).value("Remember", "CheckGroupDate").isEmpty();
    const bool running = p.state() == QProcess::Running;
    p.kill();
    p.waitForFinished();
    return written && running ? 0 : 1;
}

void write(const QString &path, const QByteArray &content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

class ProgramStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesTheOptionsFile() {
        QTemporaryDir dir;
        write(dir.filePath("screen.json"), ScreenConfig);
        write(dir.filePath("Registry.ini"), "[Shell Folders]\nPersonal=" + dir.path().toUtf8() +
                                                "\n[Uninstall]\nInstallerLanguage=1036\n");
        const QDate before = QDate::currentDate();
        QCOMPARE(prepareOptions(dir), 0);
        const QDate after = QDate::currentDate();

        const QString path = dir.filePath("Quendalimbar.ini");
        const qdl::IniFile ini(path);
        QCOMPARE(ini.status(), qdl::IniStatus::Ok);
        QCOMPARE(ini.sections(),
                 QStringList({"Remember", "Security", "Ombrelastica", "AvailabilityOnline",
                              "Reservation", "Alarm", "Resource", "Company"}));
        QCOMPARE(ini.keys("Remember"),
                 QStringList({"FirstUse", "LastFile", "RegionalSetting", "BackColor", "ForeColor",
                              "SchedulePeriod", "Border", "BookingBorder", "AvailableBorder",
                              "AvailableColor", "Manual", "AutoCompact", "Reset", "Version",
                              "Language", "CheckGroupDate"}));
        QCOMPARE(ini.keys("Security"), QStringList({"AccesPlanning", "AccesOptions", "LockMode",
                                                    "LockDate", "LockInvoice", "LockDelete"}));
        QCOMPARE(ini.keys("Reservation"),
                 QStringList({"WithFrame", "YearKeep", "Libelle", "BackColor", "ForeColor", "Grid",
                              "Updating", "RefreshScreen", "NbSecond"}));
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
    }
};

QDL_TEST(ProgramStart)
#include "tst_ProgramStart.moc"
