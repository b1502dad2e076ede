// The plan's lock record as bytes: each request and release, the refusals, the stale-record
// rule and the roster of live stations, with several stations in this one process.
#include "Fixtures.h"
#include "TestMain.h"

#include "core/planfile/Roster.h"
#include "core/planfile/SharedUse.h"
#include "core/state/GlobalState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

using namespace qdl;

namespace {

// Builds a lock record from its three counts in the order consult, update, exclusive. recordLayout
// shows the bytes: six in all, each count a little-endian 16-bit field, with -1 marking a held
// update or exclusive flag.
QByteArray record(qint16 consult, qint16 update, qint16 exclusive) {
    return Lck_Record{consult, update, exclusive}.toBytes();
}

// A file that cannot be opened reads as the text "<missing>". The tests can then compare "no file"
// and file contents with one QCOMPARE. A six-byte record never equals this nine-byte text.
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed open is recorded by QVERIFY but returns only from this helper. The test goes on and
// fails at its next comparison.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// QtTest runs init before each test slot and cleanup after it, and every test slot shares the one
// temporary directory. Several stations are played in this process by separate Global_State
// objects, with FakeSystem supplying the computer and login names.
class LockProtocol : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The plan file, its lock record (.lck) and its roster (.ldb) share a base name. recordLayout
    // checks that lockFilePath and rosterFilePath derive the last two this way.
    QString plan, lck, ldb;
    QList<int> usersShown; // ShowUserMsg of every users window shown

private Q_SLOTS:
    // Each test starts with a four-byte plan file, so the plan exists, and with the users-window
    // hook installed. The hook records each window's ShowUserMsg in usersShown instead of showing
    // anything.
    void init() {
        QVERIFY(dir.isValid());
        plan = dir.filePath(QStringLiteral("Hotel.qdl"));
        lck = dir.filePath(QStringLiteral("Hotel.lck"));
        ldb = dir.filePath(QStringLiteral("Hotel.ldb"));
        writeFile(plan, "plan");
        usersShown.clear();
        // The lambda captures this, so cleanup must clear the hook before the object can go away.
        setUsersWindowHook([this](Global_State &g) { usersShown << g.ShowUserMsg; });
    }
    // The directory is emptied and then made again, because the same QTemporaryDir member serves
    // every test slot.
    void cleanup() {
        setUsersWindowHook({});
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    // Worked values: 258 is 0x0102, so it is stored as 02 01. -1 is stored as ff ff.
    void recordLayout() {
        QCOMPARE(record(1, 0, 0), QByteArray("\x01\x00\x00\x00\x00\x00", 6));
        QCOMPARE(record(2, -1, -1), QByteArray("\x02\x00\xff\xff\xff\xff", 6));
        QCOMPARE(record(258, 0, 0), QByteArray("\x02\x01\x00\x00\x00\x00", 6));
        QCOMPARE(lockFilePath(QStringLiteral("/data/Hotel.qdl")),
                 QStringLiteral("/data/Hotel.lck"));
        QCOMPARE(rosterFilePath(QStringLiteral("/data/Hotel.qdl")),
                 QStringLiteral("/data/Hotel.ldb"));
    }

    // The first consult creates the record as 1,0,0 and a roster. Releasing the last share deletes
    // both files.
    void firstConsultCreatesAndLastReleaseDeletes() {
        qdltest::FakeSystem station;
        Global_State g;
        QVERIFY(RequestConnectMode(g, plan, QStringLiteral("C")));
        QCOMPARE(readFile(lck), record(1, 0, 0));
        QVERIFY(QFile::exists(ldb));
        ReleaseConnectMode(plan, QStringLiteral("C"));
        QVERIFY(!QFile::exists(lck));
        QVERIFY(!QFile::exists(ldb));
    }

    // Each row gives the record before the request, the mode asked for, whether it is granted, the
    // record after, and the ShowUserMsg values of any users windows shown.
    void requestOnRecord_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QList<int>>("users");
        const QList<int> none;
        // A consult is granted beside an exclusive flag or an update flag; only the consult count
        // goes up, here from 0 to 1.
        QTest::newRow("consult while exclusive")
            << record(0, 0, -1) << "C" << true << record(1, 0, -1) << none;
        QTest::newRow("consult while update")
            << record(2, -1, 0) << "C" << true << record(3, -1, 0) << none;
        QTest::newRow("update while consulting")
            << record(2, 0, 0) << "U" << true << record(2, -1, 0) << none;
        QTest::newRow("update while exclusive")
            << record(0, 0, -1) << "U" << true << record(0, -1, -1) << none;
        // A second update is refused and the record is left as it was. The refusal shows one users
        // window, with 714.
        QTest::newRow("update while update")
            << record(1, -1, 0) << "U" << false << record(1, -1, 0) << QList<int>{714};
        QTest::newRow("exclusive on clear")
            << record(0, 0, 0) << "E" << true << record(0, 0, -1) << none;
        // Exclusive is granted only on a clear record. Any consult count or held flag refuses it,
        // and no users window is shown.
        QTest::newRow("exclusive while consulting")
            << record(1, 0, 0) << "E" << false << record(1, 0, 0) << none;
        QTest::newRow("exclusive while update")
            << record(0, -1, 0) << "E" << false << record(0, -1, 0) << none;
        QTest::newRow("exclusive while exclusive")
            << record(0, 0, -1) << "E" << false << record(0, 0, -1) << none;
        // 32767 is the largest qint16, so one more consult cannot be counted and the request is
        // refused.
        QTest::newRow("consult count full")
            << record(32767, 0, 0) << "C" << false << record(32767, 0, 0) << none;
        // A negative count is taken as zero before it is raised: -3 becomes 1. The update flag is
        // kept.
        QTest::newRow("negative consult count")
            << record(-3, -1, 0) << "C" << true << record(1, -1, 0) << none;
        // An empty record file reads as a clear record, and the grant writes back a full six-byte
        // record.
        QTest::newRow("empty record file")
            << QByteArray() << "U" << true << record(0, -1, 0) << none;
    }
    // Checks that a refusal leaves no roster entry held by this process, and a grant exactly one
    // until it is released.
    void requestOnRecord() {
        QFETCH(QByteArray, before);
        QFETCH(QString, mode);
        QFETCH(bool, granted);
        QFETCH(QByteArray, after);
        QFETCH(QList<int>, users);
        qdltest::ScriptedMessages messages;
        qdltest::FakeSystem station;
        writeFile(lck, before);
        Global_State g;
        QCOMPARE(bool(RequestConnectMode(g, plan, mode)), granted);
        QCOMPARE(readFile(lck), after);
        QCOMPARE(usersShown, users);
        // ShowUserMsg is back to 0 after the call, even in rows where a users window was shown.
        QCOMPARE(g.ShowUserMsg, 0);
        QVERIFY(messages.ids().isEmpty());
        QCOMPARE(Roster::heldByThisProcess(ldb), granted ? 1 : 0);
        if (granted)
            ReleaseConnectMode(plan, mode);
        QCOMPARE(Roster::heldByThisProcess(ldb), 0);
    }

    // Each row gives the record before the release, the mode given back, and the record after.
    void releaseOnRecord_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("update while two consult") << record(2, -1, 0) << "U" << record(2, 0, 0);
        QTest::newRow("consult of two") << record(2, 0, 0) << "C" << record(1, 0, 0);
        // Releasing the last share deletes the record instead of writing 0,0,0.
        QTest::newRow("last consult") << record(1, 0, 0) << "C" << QByteArray("<missing>");
        QTest::newRow("exclusive") << record(0, 0, -1) << "E" << QByteArray("<missing>");
        // An exclusive release clears only its own flag and leaves the update flag held.
        QTest::newRow("exclusive beside update") << record(0, -1, -1) << "E" << record(0, -1, 0);
        // A consult release on a zero count never writes a negative count.
        QTest::newRow("consult on zero count") << record(0, -1, 0) << "C" << record(0, -1, 0);
        // With no record file, a release creates none.
        QTest::newRow("no record file")
            << QByteArray("<missing>") << "C" << QByteArray("<missing>");
        // A three-byte record is not understood, so the release leaves it untouched.
        QTest::newRow("damaged record") << QByteArray("abc") << "U" << QByteArray("abc");
    }
    void releaseOnRecord() {
        QFETCH(QByteArray, before);
        QFETCH(QString, mode);
        QFETCH(QByteArray, after);
        if (before != "<missing>")
            writeFile(lck, before);
        Global_State g;
        ReleaseConnectMode(plan, mode);
        QCOMPARE(readFile(lck), after);
    }

    // An empty plan path grants any mode. So does a plan that does not exist (here with Flg_OkCl
    // cleared), and no lock record is created beside it.
    void noPlanNoRecord() {
        Global_State g;
        QVERIFY(RequestConnectMode(g, QString(), QStringLiteral("U")));
        const QString missing = dir.filePath(QStringLiteral("Gone.qdl"));
        g.Flg_OkCl = false;
        QVERIFY(RequestConnectMode(g, missing, QStringLiteral("E")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Gone.lck"))));
    }

    void unusableRecordRefusesEveryMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("C") << "C";
        QTest::newRow("U") << "U";
        QTest::newRow("E") << "E";
    }
    // Each mode meets two unusable records in turn. Each refusal names the record's path in
    // lockError and shows no message.
    void unusableRecordRefusesEveryMode() {
        QFETCH(QString, mode);
        qdltest::ScriptedMessages messages;
        Global_State g;
        // A record of the wrong size is left exactly as found.
        writeFile(lck, QByteArray("\x01\x00\x00\x00\x00\x00\x07", 7));
        ModeRequest answer = RequestConnectMode(g, plan, mode);
        QVERIFY(!answer);
        QVERIFY(answer.lockError.contains(lck));
        QCOMPARE(readFile(lck), QByteArray("\x01\x00\x00\x00\x00\x00\x07", 7));
        QVERIFY(!QFile::exists(ldb));
        // A record that cannot be opened at all (here a folder stands in its place).
        QFile::remove(lck);
        // Refusals at open time and at size time alike leave this process with no roster entry.
        QVERIFY(QDir().mkdir(lck));
        answer = RequestConnectMode(g, plan, mode);
        QVERIFY(!answer);
        QVERIFY(answer.lockError.contains(lck));
        QVERIFY(messages.ids().isEmpty());
        QCOMPARE(Roster::heldByThisProcess(ldb), 0);
    }

    // The roster lists stations in the order they joined. The record counts both of them: one
    // consult and the update flag, 1,-1,0.
    void rosterListsLiveStations() {
        qdltest::FakeSystem station;
        Global_State first, second;
        station.computer = QStringLiteral("FRONTDESK");
        station.login = QStringLiteral("anna");
        QVERIFY(RequestConnectMode(first, plan, QStringLiteral("U")));
        station.computer = QStringLiteral("BACKOFFICE");
        station.login = QStringLiteral("jérôme");
        QVERIFY(RequestConnectMode(second, plan, QStringLiteral("C")));
        const QList<RosterEntry> users = connectedUsers(plan);
        QCOMPARE(users.size(), 2);
        QCOMPARE(users.at(0).computer, QStringLiteral("FRONTDESK"));
        QCOMPARE(users.at(0).login, QStringLiteral("anna"));
        QCOMPARE(users.at(1).computer, QStringLiteral("BACKOFFICE"));
        QCOMPARE(users.at(1).login, QStringLiteral("jérôme"));
        QCOMPARE(readFile(lck), record(1, -1, 0));

        // A third station is refused update mode and sees who works on the plan.
        Global_State third;
        // Update is already held by the first station, so the third is refused and its users
        // window shows 714.
        QVERIFY(!RequestConnectMode(third, plan, QStringLiteral("U")));
        QCOMPARE(usersShown, QList<int>{714});

        // While stations live, a record is never taken for stale.
        clearStaleLock(plan);
        // The record still holds both shares after the stale check, because live stations hold
        // roster slots.
        QCOMPARE(readFile(lck), record(1, -1, 0));

        // Each release removes only its own station's entry, so one live station remains.
        ReleaseConnectMode(plan, QStringLiteral("U"));
        QCOMPARE(connectedUsers(plan).size(), 1);
        QVERIFY(planHasLiveStations(plan));
        ReleaseConnectMode(plan, QStringLiteral("C"));
        QVERIFY(!planHasLiveStations(plan));
        QVERIFY(!QFile::exists(lck));
        QVERIFY(!QFile::exists(ldb));
    }

    // A computer name of 80 two-byte characters (160 bytes in UTF-8) comes back as 31 characters,
    // which is 62 bytes.
    void longNamesAreCut() {
        qdltest::FakeSystem station;
        station.computer = QString(80, QChar(0xE9)); // 2 bytes each in UTF-8
        Global_State g;
        QVERIFY(RequestConnectMode(g, plan, QStringLiteral("C")));
        const QList<RosterEntry> users = connectedUsers(plan);
        QCOMPARE(users.size(), 1);
        QCOMPARE(users.at(0).computer, QString(31, QChar(0xE9)));
        ReleaseConnectMode(plan, QStringLiteral("C"));
    }

    // Two stations in this process join with the same names, one updating and one consulting. Each
    // roster entry keeps its own mode.
    void rosterEntriesSayTheirMode() {
        qdltest::FakeSystem station;
        station.login = QString(70, QLatin1Char('l'));
        Global_State updating, consulting;
        QVERIFY(RequestConnectMode(updating, plan, QStringLiteral("U")));
        QVERIFY(RequestConnectMode(consulting, plan, QStringLiteral("C")));
        QList<RosterEntry> users = connectedUsers(plan);
        QCOMPARE(users.size(), 2);
        QCOMPARE(users.at(0).mode, QStringLiteral("U"));
        QCOMPARE(users.at(1).mode, QStringLiteral("C"));
        // A 70-character login is cut to 62. This leaves room for its zero and the mode letter
        // within the login field.
        QCOMPARE(users.at(0).login, QString(62, QLatin1Char('l')));
        // The slot as an earlier version reads it: each name up to its first zero, the login's
        // zero before the mode letter in the last byte.
        const QByteArray slot = readFile(ldb).left(Roster::SlotSize);
        // A slot is read straight from the roster file: the first SlotSize bytes hold the first
        // station's entry.
        QCOMPARE(slot.size(), Roster::SlotSize);
        QCOMPARE(slot.at(Roster::ModeOffset), 'U');
        // The first zero after the name field comes right after the 62 login bytes.
        QCOMPARE(slot.indexOf('\0', Roster::NameSize), Roster::NameSize + 62);
        // The computer name field is NameSize bytes, zero-padded, and holds the FakeSystem default
        // name.
        QCOMPARE(slot.left(Roster::NameSize), QByteArray("STATION1").leftJustified(64, '\0'));
        // Each release ends the registration of its own mode.
        ReleaseConnectMode(plan, QStringLiteral("C"));
        // After the consult release, only the updating entry is left.
        users = connectedUsers(plan);
        QCOMPARE(users.size(), 1);
        QCOMPARE(users.at(0).mode, QStringLiteral("U"));
        ReleaseConnectMode(plan, QStringLiteral("U"));
        QVERIFY(!QFile::exists(ldb));
    }

    // An update flag whose holder is gone is dropped while other stations live; every other
    // record stays as it is.
    void updateFlagOfAStationThatIsGone_data() {
        // The roster is filled with entries directly, one per mode listed, without going through
        // RequestConnectMode.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("live"); // the modes of the live stations' entries
        QTest::addColumn<QByteArray>("after");
        // No live entry says U, so the update flag can belong to no one and is dropped. The
        // consult count stays at 2.
        QTest::newRow("updater gone, two consult")
            << record(2, -1, 0) << QStringList{"C", "C"} << record(2, 0, 0);
        QTest::newRow("updater gone, one exclusive")
            << record(0, -1, -1) << QStringList{"E"} << record(0, 0, -1);
        QTest::newRow("updater alive")
            << record(1, -1, 0) << QStringList{"C", "U"} << record(1, -1, 0);
        // An entry with no mode may be the updater, so the flag is kept.
        QTest::newRow("a station of an earlier version")
            << record(1, -1, 0) << QStringList{"C", ""} << record(1, -1, 0);
        QTest::newRow("no update flag") << record(3, 0, 0) << QStringList{"C"} << record(3, 0, 0);
        QTest::newRow("damaged record")
            << QByteArray("abc") << QStringList{"C"} << QByteArray("abc");
    }
    // After the last leave, the roster file is gone, so no row leaves state behind for the next
    // test.
    void updateFlagOfAStationThatIsGone() {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, live);
        QFETCH(QByteArray, after);
        writeFile(lck, before);
        for (const QString &mode : live)
            QVERIFY(Roster::join(ldb, QStringLiteral("PC"), QStringLiteral("user"), mode));
        clearStaleLock(plan);
        QCOMPARE(readFile(lck), after);
        for (const QString &mode : live)
            Roster::leave(ldb, mode);
        QVERIFY(!QFile::exists(ldb));
    }

    // A roster written by an earlier version, which kept no mode: its slots read as they were.
    void rosterOfAnEarlierVersion() {
        // The old slot is 128 bytes: "OLDPC" padded to 64 bytes with zeros, then a 63-character
        // login and its zero. No mode byte is set.
        QByteArray slot = QByteArray("OLDPC").leftJustified(64, '\0') +
                          QByteArray(63, 'o').leftJustified(64, '\0');
        writeFile(ldb, slot);
        // That station lives: it holds its slot.
        const int fd = ::open(QFile::encodeName(ldb).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(fd >= 0);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // l_start is zero from the empty initialiser, so the lock covers exactly the first slot.
        lock.l_len = Roster::SlotSize;
        QCOMPARE(::fcntl(fd, F_OFD_SETLK, &lock), 0);
        const QList<RosterEntry> users = connectedUsers(plan);
        QCOMPARE(users.size(), 1);
        QCOMPARE(users.at(0).computer, QStringLiteral("OLDPC"));
        QCOMPARE(users.at(0).login, QString(63, QLatin1Char('o')));
        QVERIFY(users.at(0).mode.isEmpty());
        // This station joins beside it in the next slot.
        Global_State g;
        // The record carries the old station's consult share, so this station's consult makes the
        // count 2.
        writeFile(lck, record(1, 0, 0));
        QVERIFY(RequestConnectMode(g, plan, QStringLiteral("C")));
        QCOMPARE(connectedUsers(plan).size(), 2);
        ReleaseConnectMode(plan, QStringLiteral("C"));
        ::close(fd);
    }

    // Each row puts a symbolic link in place of the record or the roster, pointing either at
    // nothing or at an unrelated file.
    void linksAreNeverFollowed_data() {
        QTest::addColumn<QString>("link"); // "lck" or "ldb"
        QTest::addColumn<bool>("targetThere");
        QTest::newRow("dangling record link") << "lck" << false;
        QTest::newRow("record link to a file") << "lck" << true;
        QTest::newRow("dangling roster link") << "ldb" << false;
        QTest::newRow("roster link to a file") << "ldb" << true;
    }
    // Every mode is refused with an error. The stale check and the roster listing act on nothing,
    // the target is neither written nor created, and the link stays a link.
    void linksAreNeverFollowed() {
        QFETCH(QString, link);
        QFETCH(bool, targetThere);
        qdltest::ScriptedMessages messages;
        const QString target = dir.filePath(QStringLiteral("elsewhere"));
        if (targetThere)
            writeFile(target, "not ours");
        QVERIFY(QFile::link(target, link == QLatin1String("lck") ? lck : ldb));
        Global_State g;
        for (const char *mode : {"C", "U", "E"}) {
            const ModeRequest answer = RequestConnectMode(g, plan, QLatin1String(mode));
            QVERIFY(!answer);
            QVERIFY(!answer.lockError.isEmpty());
        }
        clearStaleLock(plan);
        QVERIFY(connectedUsers(plan).isEmpty());
        QCOMPARE(readFile(target), targetThere ? QByteArray("not ours") : QByteArray("<missing>"));
        QVERIFY(QFileInfo(link == QLatin1String("lck") ? lck : ldb).isSymLink());
        QVERIFY(messages.ids().isEmpty());
    }

    // Clears a stale record only when no station holds a slot, then checks that the stale check
    // leaves no file behind when there is nothing to clear.
    void staleRecordIsClearedOnlyWithoutLiveStations() {
        // A crashed updating station left its flag, and nobody lives on the plan.
        writeFile(lck, record(0, -1, 0));
        // One slot of 'x' bytes that no one has locked counts as no live station. The stale check
        // therefore deletes the record and the roster.
        writeFile(ldb, QByteArray(Roster::SlotSize, 'x'));
        clearStaleLock(plan);
        QVERIFY(!QFile::exists(lck));
        QVERIFY(!QFile::exists(ldb));
        Global_State g;
        QVERIFY(RequestConnectMode(g, plan, QStringLiteral("U")));
        // The update is granted on a fresh record; nothing of the old flag remains.
        QCOMPARE(readFile(lck), record(0, -1, 0));
        ReleaseConnectMode(plan, QStringLiteral("U"));

        // Nothing to clear: the stale check leaves no file behind.
        clearStaleLock(plan);
        QVERIFY(!QFile::exists(lck));
    }
};

QDL_TEST(LockProtocol)
#include "tst_LockProtocol.moc"
