// Publishing the availability files to a real FTP server on 127.0.0.1 (pyftpdlib, started by
// each test on a free port with a temporary home and user): every question and message in
// order, the file written beside the plan, the copy the server received byte for byte in
// passive binary mode, the FTP password kept out of every file, message and address, and nothing
// written nor sent from a plan that another station holds.
#include "TestMain.h"

#include "FtpPeer.h"
#include "PlanHeld.h"
#include "StationFixture.h"
#include "SystemConditions.h"
#include "core/platform/Clock.h"
#include "core/platform/FileUploader.h"
#include "core/platform/PublicationLock.h"
#include "core/platform/ScopedOverride.h"
#include "core/settings/Value_Scrambler.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/reports/Publishing.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstring>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Today(2026, 3, 10);
const QString FtpPassword = QStringLiteral("ftp secret");

// A server that takes connections and never says a word.
const char *SilentScript = R"(
import socket, time
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen()
print(s.getsockname()[1], flush=True)
c = s.accept()
time.sleep(120)
)";

// The real uploader, with the time-out a test gives it in seconds in place of the options' own
// minutes (0: the options' own), so that a stalled transfer is given up soon.
struct TimedUploader : FileUploader {
    int timeoutSeconds = 0;
    FtpOutcome send(const FtpTransfer &t) override {
        FtpTransfer timed = t;
        if (timeoutSeconds > 0)
            timed.timeoutSeconds = timeoutSeconds;
        return FileUploader::send(timed);
    }
};

struct FtpServer : FtpPeer {
    FtpServer(const QString &home, const FtpPeerOptions &options)
        : FtpPeer(home, QStringLiteral("qdl"), FtpPassword, options) {}
};

// A free port that nobody answers on.
int deadPort() {
    ScriptPeer p("import socket\ns=socket.socket()\ns.bind(('127.0.0.1',0))\n"
                 "print(s.getsockname()[1],flush=True)\n",
                 {});
    p.process.waitForFinished(5000);
    return p.port;
}

// The server variant that may upload and rename onto a free name, but neither delete a file nor
// rename onto a taken name.
void neitherDeleteNorReplace(FtpPeerOptions &o) {
    o.perm = QStringLiteral("elrafmw");
    o.renameOntoRefused = true;
}

// Every upload but a part's cut after 128 kB, each read at `readLimit` bytes a second.
void cutDirectUploads(FtpPeerOptions &o, int readLimit) {
    o.readLimit = readLimit;
    o.cutAfter = 131072;
    o.partsCut = false;
}

// An environment variable set to `value` (unset where it is null) while the holder lives.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : name_(name), was_(qgetenv(name)), set_(qEnvironmentVariableIsSet(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedVariable() {
        if (set_)
            qputenv(name_, was_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *name_;
    QByteArray was_;
    bool set_;
};

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct PublishStation : StationFixture {
    explicit PublishStation(const FtpPeerOptions &options = {})
        : StationFixture(Today), server(home.path(), options) {
        withOptionsFile();
        withPlan(QStringLiteral("hotel.qdl"), Make::TablesAndViews);
        addResource(QStringLiteral("Rose"), 0, 1);
        addResource(QStringLiteral("Lys"), 2, 2);
        addBooking(QStringLiteral("Rose"), Today.addDays(-1), Today.addDays(1),
                   QStringLiteral("G"));
        openPlan();
        g.Category_Name = {"Single", "Double", "Suite", "C3", "C4", "C5"};
        QDir(home.path()).mkdir(QStringLiteral("in"));
        for (const char *s : {"Ombrelastica", "AvailabilityOnline"}) {
            const QString section = QLatin1String(s);
            setIni(section, QStringLiteral("UserNameF"), QStringLiteral("hotel1"));
            setIni(section, QStringLiteral("PasswordF"),
                   scrambleValue(ScramblerRole::FtpPassword, QStringLiteral("pw")));
            setIni(section, QStringLiteral("NbDays"), QStringLiteral("3"));
            setIni(section, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
            setIni(section, QStringLiteral("UserNameC"), QStringLiteral("qdl"));
            setIni(section, QStringLiteral("PasswordC"),
                   scrambleValue(ScramblerRole::FtpPassword, FtpPassword));
            setIni(section, QStringLiteral("Directory"), QStringLiteral("in/"));
        }
        uploader.port = server.port;
    }
    QString local(const QString &name) { return QDir(g.D_nom).filePath(name); }
    QString received(const QString &name) {
        return QDir(home.path()).filePath(QStringLiteral("in/") + name);
    }
    // The files of the server's folder.
    QStringList serverFiles() {
        return QDir(home.path() + QStringLiteral("/in")).entryList(QDir::Files);
    }
    // The parts left in the server's folder.
    QStringList parts() {
        return QDir(home.path() + QStringLiteral("/in"))
            .entryList({QStringLiteral("*.part")}, QDir::Files);
    }
    // Publishes `section` as the user does, replacing the file beside the plan when asked; the
    // messages shown.
    QList<int> publish(const QString &section) {
        messages.shown.clear();
        messages.answers.clear();
        for (MsgAnswer a : {MsgAnswer::Ok, MsgAnswer::Yes})
            messages.answers.enqueue(a);
        SendAvailaility(g, section, nullptr, nullptr);
        return messages.ids();
    }

    QTemporaryDir home;
    FtpServer server;
    TimedUploader uploader;
    ScopedOverride<FileUploader> ftp{&uploader};
};

// The station's clock, which lets another station take the plan the first time it is read once
// armed: the publishing reads it after the rooms and before their bookings.
class HoldingClock : public FixedClock {
public:
    explicit HoldingClock(StationFixture &station) : FixedClock(Today), s_(station) {}
    QDateTime now() const override {
        if (armed) {
            armed = false;
            roomsRead = s_.g.RR ? s_.g.RR->recordCount() : -1;
            hold = std::make_unique<PlanHeld>(s_);
        }
        return FixedClock::now();
    }
    mutable bool armed = false;
    mutable int roomsRead = -1; // the rooms the station had read as the plan was taken
    mutable std::unique_ptr<PlanHeld> hold;

private:
    StationFixture &s_;
};

// Whether any file under `folder` holds `text`.
bool anyFileHolds(const QString &folder, const QByteArray &text) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
            return true;
    }
    return false;
}

} // namespace

class Publishing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            QSKIP("python3 with pyftpdlib is needed");
    }

    void messages_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("ini"); // "section|key|value"; "*" the section tested
        QTest::addColumn<QList<MsgAnswer>>("answers");
        QTest::addColumn<QString>("verifyTyped"); // a code typed at the prompt; empty: none
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("written"); // the local file holds the new availability
        QTest::addColumn<bool>("sent");

        const QString csv = QStringLiteral("AvailabilityOnline");
        const QString txt = QStringLiteral("Ombrelastica");
        const QList<MsgAnswer> ok{MsgAnswer::Ok};
        QTest::newRow("sent, .csv")
            << csv << QStringList{} << ok << "" << QList<int>{682, 798} << true << true;
        QTest::newRow("sent, .txt")
            << txt << QStringList{} << ok << "" << QList<int>{682, 798} << true << true;
        QTest::newRow("cancelled") << csv << QStringList{} << QList<MsgAnswer>{MsgAnswer::Cancel}
                                   << "" << QList<int>{682} << false << false;
        QTest::newRow("account naming no file") << csv << QStringList{"*|UserNameF|../x"} << ok
                                                << "" << QList<int>{673} << false << false;
        QTest::newRow("empty account")
            << csv << QStringList{"*|UserNameF|"} << ok << "" << QList<int>{673} << false << false;
        for (const char *days : {"", "abc", "-1", "70000"})
            QTest::addRow("days \"%s\"", days)
                << csv << QStringList{QStringLiteral("*|NbDays|") + QLatin1String(days)} << ok << ""
                << QList<int>{682, 673} << false << false;
        QTest::newRow("no server")
            << txt << QStringList{"*|Server|"} << ok << "" << QList<int>{682, 672} << true << false;
        QTest::newRow("server that names no host")
            << csv << QStringList{"*|Server|127.0.0.1/in"} << ok << "" << QList<int>{682, 805}
            << true << false;
        QTest::newRow("line break in the user")
            << csv << QStringList{"*|UserNameC|qdl\\r\\nDELE x"} << ok << "" << QList<int>{682, 805}
            << true << false;
        QTest::newRow("missing remote folder") << csv << QStringList{"*|Directory|gone/"} << ok
                                               << "" << QList<int>{682, 800} << true << false;
        QTest::newRow("password asked, right")
            << csv << QStringList{"*|Verify|O"} << ok << FtpPassword << QList<int>{682, 798} << true
            << true;
        QTest::newRow("password asked, wrong") << csv << QStringList{"*|Verify|O"} << ok << "guess"
                                               << QList<int>{682} << true << false;
    }
    void messages() {
        QFETCH(QString, section);
        QFETCH(QStringList, ini);
        QFETCH(QList<MsgAnswer>, answers);
        QFETCH(QString, verifyTyped);
        QFETCH(QList<int>, ids);
        QFETCH(bool, written);
        QFETCH(bool, sent);
        PublishStation s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        QVERIFY(s.server.port > 0);
        for (QString line : ini) {
            line.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
            const QStringList p = line.split(QLatin1Char('|'));
            s.setIni(p[0] == QLatin1String("*") ? section : p[0], p[1], p[2]);
        }
        if (!verifyTyped.isEmpty())
            s.windows.then([&](QDialog &d) {
                d.findChild<QLineEdit *>(QStringLiteral("Code"))->setText(verifyTyped);
                d.findChild<QPushButton *>(QStringLiteral("OK"))->click();
            });
        for (MsgAnswer a : answers)
            s.messages.answers.enqueue(a);

        SendAvailaility(s.g, section, nullptr, nullptr);

        QCOMPARE(s.messages.ids(), ids);
        const QString name = QStringLiteral("hotel1") + (section == QLatin1String("Ombrelastica")
                                                             ? QStringLiteral(".txt")
                                                             : QStringLiteral(".csv"));
        QCOMPARE(QFile::exists(s.local(name)), written);
        QCOMPARE(QFile::exists(s.received(name)), sent);
        if (sent) {
            QCOMPARE(StationFixture::bytes(s.received(name)), StationFixture::bytes(s.local(name)));
            const QString commands = s.server.commands();
            QVERIFY2(commands.contains(QLatin1String("EPSV")) ||
                         commands.contains(QLatin1String("PASV")),
                     qPrintable(commands));
            QVERIFY(!commands.contains(QLatin1String("PORT")));
            QVERIFY(commands.contains(QLatin1String("TYPE I")));
        }
        if (!verifyTyped.isEmpty()) {
            QCOMPARE(s.windows.shownNames, QStringList{QStringLiteral("PassWord")});
            QVERIFY(s.g.Code_Acces.isEmpty());
        }
        // The FTP password is in no message and no file: not beside the plan, not in the options
        // file (scrambled there), not on the server.
        for (const MessageRecord &m : s.messages.shown)
            QVERIFY(!m.text.contains(FtpPassword));
        QVERIFY(!anyFileHolds(s.folder.path(), FtpPassword.toUtf8()));
        QVERIFY(!anyFileHolds(s.home.path(), FtpPassword.toUtf8()));
    }

    // Only a station off the network is told to open its connection; a server that cannot be
    // reached or refuses the login is told as a failure of the server, once the prompt for the
    // password is passed.
    void unreached_data() {
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("server"); // empty: the test's server; "down": nobody answers
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("no network") << false << ""
                                    << "qdl" << QList<int>{682, 378};
        QTest::newRow("server down") << true << "down"
                                     << "qdl" << QList<int>{682, 805};
        QTest::newRow("unknown server") << true << "nohost.invalid"
                                        << "qdl" << QList<int>{682, 805};
        QTest::newRow("login refused") << true << ""
                                       << "nobody" << QList<int>{682, 805};
    }
    void unreached() {
        QFETCH(bool, network);
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QList<int>, ids);
        PublishStation s;
        QVERIFY(s.planOk());
        s.system.network = network;
        const QString section = QStringLiteral("AvailabilityOnline");
        if (server == QLatin1String("down"))
            s.uploader.port = deadPort();
        else if (!server.isEmpty())
            s.setIni(section, QStringLiteral("Server"), server);
        s.setIni(section, QStringLiteral("UserNameC"), user);
        s.setIni(section, QStringLiteral("Verify"), QStringLiteral("O"));
        if (network)
            s.windows.then([](QDialog &d) {
                d.findChild<QLineEdit *>(QStringLiteral("Code"))->setText(FtpPassword);
                d.findChild<QPushButton *>(QStringLiteral("OK"))->click();
            });
        s.messages.answers.clear();
        s.messages.answers.enqueue(MsgAnswer::Ok);

        SendAvailaility(s.g, section, nullptr, nullptr);

        QCOMPARE(s.messages.ids(), ids);
        QCOMPARE(s.windows.shownNames.size(), network ? 1 : 0);
        QVERIFY(QFile::exists(s.local(QStringLiteral("hotel1.csv"))));
        QVERIFY(!QFile::exists(s.received(QStringLiteral("hotel1.csv"))));
        if (!network)
            QCOMPARE(s.server.commands().trimmed(), QString()); // the server was never asked
    }

    // A file that does not arrive whole, or that the server takes in no way, leaves the server's
    // last whole file in place and its part removed where the server is still there to delete it.
    void lastFileKept_data() {
        QTest::addColumn<QString>("perm");
        QTest::addColumn<int>("cutAfter"); // bytes of the upload, read at 200 kB/s
        QTest::addColumn<FtpCut>("cut");
        QTest::addColumn<int>("timeout"); // seconds; 0: the options' own
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("partLeft");
        const QString all = QStringLiteral("elradfmw");
        const QList<int> failed{682, 800};
        QTest::newRow("whole") << all << 0 << FtpCut::Reply << 0 << QList<int>{682, 798} << true
                               << false;
        QTest::newRow("cut midway")
            << all << 150000 << FtpCut::Reply << 0 << failed << false << false;
        QTest::newRow("server stopped midway")
            << all << 150000 << FtpCut::StopServer << 0 << failed << false << true;
        QTest::newRow("data connection dropped")
            << all << 150000 << FtpCut::Drop << 5 << failed << false << false;
        QTest::newRow("data connection stalled")
            << all << 150000 << FtpCut::Stall << 5 << failed << false << false;
        QTest::newRow("nothing may be stored")
            << QStringLiteral("elrad") << 0 << FtpCut::Reply << 0 << failed << false << false;
    }
    void lastFileKept() {
        QFETCH(QString, perm);
        QFETCH(int, cutAfter);
        QFETCH(FtpCut, cut);
        QFETCH(int, timeout);
        QFETCH(QList<int>, ids);
        QFETCH(bool, replaced);
        QFETCH(bool, partLeft);
        FtpPeerOptions options;
        options.perm = perm;
        options.readLimit = cutAfter ? 200000 : 0;
        options.cutAfter = cutAfter;
        options.cut = cut;
        PublishStation s(options);
        QVERIFY(s.planOk());
        QVERIFY(s.server.port > 0);
        s.uploader.timeoutSeconds = timeout;
        const QString section = QStringLiteral("AvailabilityOnline");
        s.setIni(section, QStringLiteral("NbDays"), QStringLiteral("30000")); // some 300 kB
        const QString published = s.received(QStringLiteral("hotel1.csv"));
        const QByteArray last = "1,\"hotel1\",\"pw\",2,3,03/09/2026\r\n5000,\"END\"\r\n";
        QFile old(published);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(last);
        old.close();
        s.messages.answers.clear();
        s.messages.answers.enqueue(MsgAnswer::Ok);

        SendAvailaility(s.g, section, nullptr, nullptr);

        QCOMPARE(s.messages.ids(), ids);
        const QByteArray sent = StationFixture::bytes(s.local(QStringLiteral("hotel1.csv")));
        QVERIFY(sent.size() > 300000);
        QCOMPARE(StationFixture::bytes(published), replaced ? sent : last);
        QCOMPARE(s.parts().size(), partLeft ? 1 : 0);
        QCOMPARE(s.serverFiles().size(), partLeft ? 2 : 1);
    }

    // A server that renames onto no existing name, or renames nothing, still takes every
    // publication: each holds the file just written. The part's name carries the station's host
    // name and the user's login name, as safe file names, and is the same at every publication, so
    // that a server that deletes nothing keeps one part of the station's beside the file.
    void republished_data() {
        QTest::addColumn<QString>("perm");
        QTest::addColumn<bool>("ontoRefused");
        QTest::addColumn<bool>("plain");    // sent under its own name, with no renaming
        QTest::addColumn<bool>("partLeft"); // after the last: the server deletes nothing
        QTest::newRow("renaming onto a name refused")
            << QStringLiteral("elradfmw") << true << false << false;
        QTest::newRow("renaming onto a name and deleting refused")
            << QStringLiteral("elrafmw") << true << false << true;
        QTest::newRow("every renaming refused")
            << QStringLiteral("elradmw") << false << true << false;
        QTest::newRow("every renaming and deleting refused")
            << QStringLiteral("elramw") << false << true << true;
    }
    void republished() {
        QFETCH(QString, perm);
        QFETCH(bool, ontoRefused);
        QFETCH(bool, plain);
        QFETCH(bool, partLeft);
        FtpPeerOptions options;
        options.perm = perm;
        options.renameOntoRefused = ontoRefused;
        PublishStation s(options);
        QVERIFY(s.planOk());
        QVERIFY(s.server.port > 0);
        s.system.computer = QStringLiteral("Front desk/2 \u00e9");
        s.system.login = QStringLiteral("anna.b");
        const QString section = QStringLiteral("AvailabilityOnline");
        const QString name = QStringLiteral("hotel1.csv");

        QByteArray previous;
        for (const char *days : {"3", "5", "7"}) {
            s.setIni(section, QStringLiteral("NbDays"), QLatin1String(days));
            const QList<int> ids =
                previous.isEmpty() ? QList<int>{682, 798} : QList<int>{682, 428, 798};
            QCOMPARE(s.publish(section), ids);
            const QByteArray written = StationFixture::bytes(s.local(name));
            QVERIFY(written != previous);
            QCOMPARE(StationFixture::bytes(s.received(name)), written);
            previous = written;
        }
        const QString part = QStringLiteral("hotel1.csv.Front_desk_2__.anna_b.part");
        const QStringList commands = s.server.commands().split(QLatin1Char('\n'));
        QVERIFY(commands.contains(QStringLiteral("STOR ") + part));
        QCOMPARE(commands.contains(QStringLiteral("STOR ") + name), plain);
        QCOMPARE(s.parts(), partLeft ? QStringList{part} : QStringList{});
        QCOMPARE(s.serverFiles().size(), partLeft ? 2 : 1);
    }

    // Two stations, or two users of one, never share a part; each keeps at most one of its own on
    // a server where the account may store files but neither rename nor delete them.
    void partPerStationAndUser() {
        FtpPeerOptions options;
        options.perm = QStringLiteral("elrw");
        PublishStation s(options);
        QVERIFY(s.planOk());
        QVERIFY(s.server.port > 0);
        const QString section = QStringLiteral("AvailabilityOnline");
        const QString name = QStringLiteral("hotel1.csv");
        const QList<QStringList> publications{
            {"STATION1", "anna", "hotel1.csv.STATION1.anna.part"},
            {"STATION2", "anna", "hotel1.csv.STATION1.anna.part hotel1.csv.STATION2.anna.part"},
            {"STATION1", "bob",
             "hotel1.csv.STATION1.anna.part hotel1.csv.STATION1.bob.part "
             "hotel1.csv.STATION2.anna.part"},
            {"STATION1", "anna",
             "hotel1.csv.STATION1.anna.part hotel1.csv.STATION1.bob.part "
             "hotel1.csv.STATION2.anna.part"}};
        int days = 3;
        for (const QStringList &p : publications) {
            s.system.computer = p[0];
            s.system.login = p[1];
            s.setIni(section, QStringLiteral("NbDays"), QString::number(days++));
            QCOMPARE(s.publish(section).last(), 798);
            QCOMPARE(StationFixture::bytes(s.received(name)), StationFixture::bytes(s.local(name)));
            QCOMPARE(s.parts(), p[2].split(QLatin1Char(' ')));
        }
    }

    // On a server that refuses to rename onto an existing name, whatever step is refused and
    // wherever the session drops, the published name holds a whole file once the program has
    // answered: the earlier one (with 800) or the new one (with 798). The file goes under its
    // name directly only where the part's name or the renaming is refused; the station leaves no
    // file of its own but its part where the server deletes nothing.
    void wholeFileAtEveryStep_data() {
        // What the server does besides ("N" the published name, "P" the station's part, "A" and
        // "A2" its two aside names; "#n" the n-th time of a command): "part 552" replies so to the
        // part's STOR; "refuse RNFR P#2" refuses that command (550), "refuse 450 RNFR N#1" with
        // that reply; "refuse RNTO N from P#1" the first renaming of P onto N alone; "drop DELE A"
        // carries it out and drops the session with no reply; "drop when gone" drops it once when a
        // command leaves no N; "no DELE" refuses every deletion; "no SIZE" answers every SIZE 502,
        // "SIZE 500" or "SIZE 550" with that reply ("refuse SIZE N": 550 for N alone); "upload
        // only" lets the account store files and nothing else, "store and rename only" store and
        // rename them (no list: 550 to every SIZE); "cut" cuts every upload, parts too, after
        // 150 kB; "left A A2" puts earlier copies under those names; "emptied" leaves the name
        // empty, the earlier file under A and an older new file under P, as a publication ended
        // between the setting aside and the part's renaming leaves them; "onto allowed" lets a
        // renaming replace an existing file.
        QTest::addColumn<QString>("faults");
        QTest::addColumn<bool>("earlier");   // an earlier file of some 250 kB under the name
        QTest::addColumn<bool>("directCut"); // every upload under another name than a part's cut
        QTest::addColumn<QList<int>>("ids");
        // "earlier" or "new"; "cut": the new file cut; "nothing": the earlier file, if any, under
        // A and the new one under P; "untouched": nothing, the earlier file under A and the older
        // new file under P
        QTest::addColumn<QString>("holds");
        QTest::addColumn<bool>("direct");  // sent under its name directly
        QTest::addColumn<QString>("left"); // the files then in the folder
        const QList<int> sent{682, 798};
        const QList<int> failed{682, 800};
        QTest::newRow("no other fault") << "" << true << false << sent << "new" << false << "N";
        QTest::newRow("part refused for room, the rest cut")
            << "part 552" << true << true << failed << "earlier" << false << "N";
        QTest::newRow("part refused for a passing reason, the rest cut")
            << "part 452" << true << true << failed << "earlier" << false << "N";
        QTest::newRow("part's name refused")
            << "part 553" << true << false << sent << "new" << true << "N";
        QTest::newRow("part's file refused")
            << "part 550" << true << false << sent << "new" << true << "N";
        QTest::newRow("part's RNFR refused")
            << "refuse RNFR P#1" << true << false << sent << "new" << true << "N";
        QTest::newRow("name gone when it is set aside")
            << "refuse RNTO N#1" << false << false << sent << "new" << false << "N";
        QTest::newRow("setting aside refused")
            << "refuse RNTO A" << true << false << sent << "new" << true << "N";
        QTest::newRow("leftover aside copy, nothing deleted, the rest cut")
            << "no DELE, left A" << true << true << sent << "new" << false << "N A P";
        QTest::newRow("both aside names left, nothing deleted, the rest cut")
            << "no DELE, left A A2" << true << true << failed << "earlier" << false << "N A A2 P";
        QTest::newRow("part's RNFR refused once set aside")
            << "refuse RNFR P#2" << true << false << failed << "earlier" << false << "N";
        QTest::newRow("part's RNTO refused once set aside")
            << "refuse RNTO N#2" << true << false << failed << "earlier" << false << "N";
        QTest::newRow("part's RNTO and the putting back refused")
            << "refuse RNTO N#2, refuse RNTO N#3" << true << false << failed << "nothing" << false
            << "A P";
        QTest::newRow("aside copy not deleted")
            << "refuse DELE A" << true << false << sent << "new" << false << "N P";
        QTest::newRow("dropped after the part's RNFR")
            << "drop RNFR P#1" << true << false << failed << "earlier" << false << "N";
        QTest::newRow("dropped after the part took the name at once")
            << "onto allowed, drop RNTO N#1" << true << false << sent << "new" << false << "N";
        QTest::newRow("dropped after the refused RNTO")
            << "drop RNTO N#1" << true << false << failed << "earlier" << false << "N";
        QTest::newRow("dropped after deleting a stale aside copy")
            << "drop DELE A#1" << true << false << failed << "earlier" << false << "N";
        QTest::newRow("dropped after the name's RNFR")
            << "drop RNFR N#1" << true << false << failed << "earlier" << false << "N";
        QTest::newRow("dropped after setting aside")
            << "drop RNTO A#1" << true << false << sent << "new" << false << "N";
        QTest::newRow("dropped after setting aside and in the clean-up, nothing deleted")
            << "no DELE, drop RNTO A#1, drop RNFR P#2" << true << true << sent << "new" << false
            << "N P";
        QTest::newRow("dropped after setting aside and in both clean-ups, nothing deleted")
            << "no DELE, drop RNTO A#1, drop RNFR P#2, drop RNFR P#3" << true << true << failed
            << "nothing" << false << "A P";
        QTest::newRow("dropped once the name is gone, the rest cut")
            << "drop when gone" << true << true << sent << "new" << false << "N";
        QTest::newRow("dropped after the part's RNFR once set aside")
            << "drop RNFR P#2" << true << false << sent << "new" << false << "N";
        QTest::newRow("dropped after the part took the name")
            << "drop RNTO N#2" << true << false << sent << "new" << false << "N";
        QTest::newRow("dropped after deleting the aside copy")
            << "drop DELE A#2" << true << false << sent << "new" << false << "N";
        QTest::newRow("dropped after putting the aside copy back")
            << "refuse RNTO N#2, drop RNTO N#3" << true << false << failed << "earlier" << false
            << "N";
        QTest::newRow("dropped after setting aside, part's RNFR refused in the clean-up")
            << "drop RNTO A#1, refuse RNFR P#2" << true << false << failed << "earlier" << false
            << "N";
        // The name left empty by an earlier publication is put back first.
        QTest::newRow("empty name") << "emptied" << true << false << sent << "new" << false << "N";
        QTest::newRow("empty name, part refused for a passing reason, the rest cut")
            << "emptied, part 452" << true << true << failed << "earlier" << false << "N";
        QTest::newRow("empty name, part cut")
            << "emptied, cut" << true << false << failed << "earlier" << false << "N";
        QTest::newRow("empty name, nothing deleted")
            << "emptied, no DELE" << true << false << sent << "new" << false << "N P";
        QTest::newRow("empty name, nothing deleted, part refused for room, the rest cut")
            << "emptied, no DELE, part 552" << true << true << failed << "earlier" << false
            << "N P";
        QTest::newRow("empty name, no SIZE, part refused for a passing reason, the rest cut")
            << "emptied, no SIZE, part 452" << true << true << failed << "earlier" << false << "N";
        QTest::newRow("empty name, aside copy not put back, part refused for a passing reason")
            << "emptied, refuse RNTO N#1, part 452" << true << false << failed << "untouched"
            << false << "A P";
        QTest::newRow("SIZE 550, empty name")
            << "emptied, SIZE 550" << true << false << sent << "new" << false << "N";
        // A refusal of the name's RNFR is no sign of a free name.
        QTest::newRow("name's RNFR refused once for a passing reason, the rest cut")
            << "refuse 450 RNFR N#1" << true << true << failed << "earlier" << false << "N";
        QTest::newRow("name's RNFR refused once, the rest cut")
            << "refuse RNFR N#1" << true << true << failed << "earlier" << false << "N";
        QTest::newRow("no SIZE, name's RNFR refused once for a passing reason, the rest cut")
            << "no SIZE, refuse 450 RNFR N#2" << true << true << failed << "earlier" << false
            << "N";
        // Nor is SIZE answered 550 for it, where no name known to hold a file gets 213: the name
        // is then asked by its RNFR.
        QTest::newRow("store and rename only")
            << "store and rename only" << true << false << sent << "new" << false << "N P";
        QTest::newRow("store and rename only, name's RNFR refused once, the rest cut")
            << "store and rename only, refuse RNFR N#1" << true << true << failed << "earlier"
            << false << "N P";
        QTest::newRow("SIZE 550 for the name, its RNFR refused once for a passing reason, the "
                      "rest cut")
            << "refuse SIZE N, refuse 450 RNFR N#1" << true << true << failed << "earlier" << false
            << "N P";
        QTest::newRow("SIZE 550, name's RNFR refused once, then for a passing reason, the rest "
                      "cut")
            << "SIZE 550, refuse RNFR N#1, refuse 450 RNFR N#2" << true << true << failed
            << "earlier" << false << "N P";
        QTest::newRow("SIZE 550, a leftover aside copy, renaming onto the name allowed")
            << "SIZE 550, onto allowed, left A" << true << false << sent << "new" << false << "N A";
        QTest::newRow("SIZE 550, a leftover aside copy, renaming onto the name allowed, dropped "
                      "after the part took the name at once")
            << "SIZE 550, onto allowed, left A, drop RNTO N from P#1" << true << false << sent
            << "new" << false << "N";
        // A file that the server answers 550 for alone, to SIZE and to RNFR (held open by another
        // program), cannot be told from a free name.
        QTest::newRow("SIZE 550 and the name's RNFR refused once for it alone, the rest cut")
            << "refuse SIZE N, refuse RNFR N#1" << true << true << failed << "cut" << true << "N P";
        QTest::newRow("part's RNFR refused for a passing reason, the rest cut")
            << "refuse 450 RNFR P#1" << true << true << failed << "earlier" << false << "N";
        QTest::newRow("setting aside refused for a passing reason, the rest cut")
            << "refuse 450 RNTO A" << true << true << failed << "earlier" << false << "N";
        QTest::newRow(
            "first publication, the part's RNTO refused for a passing reason, the rest cut")
            << "refuse 450 RNTO N" << false << true << failed << "nothing" << false << "P";
        QTest::newRow("first publication, every renaming onto the name refused")
            << "refuse RNTO N" << false << false << sent << "new" << true << "N";
        QTest::newRow("no SIZE, first publication, every renaming onto the name refused")
            << "no SIZE, refuse RNTO N" << false << false << sent << "new" << true << "N";
        QTest::newRow("SIZE 550, first publication, every renaming onto the name refused")
            << "SIZE 550, refuse RNTO N" << false << false << sent << "new" << true << "N";
        QTest::newRow("first publication") << "" << false << false << sent << "new" << false << "N";
        QTest::newRow("no SIZE") << "no SIZE" << true << false << sent << "new" << false << "N";
        QTest::newRow("SIZE not understood, part refused for a passing reason, the rest cut")
            << "SIZE 500, part 452" << true << true << failed << "earlier" << false << "N";
        QTest::newRow("upload only")
            << "upload only" << true << false << sent << "new" << true << "N P";
    }
    void wholeFileAtEveryStep() {
        QFETCH(QString, faults);
        QFETCH(bool, earlier);
        QFETCH(bool, directCut);
        QFETCH(QList<int>, ids);
        QFETCH(QString, holds);
        QFETCH(bool, direct);
        QFETCH(QString, left);
        // The names of the station of the fixture (STATION1, anna).
        const QHash<QString, QString> names{{"N", "hotel1.csv"},
                                            {"P", "hotel1.csv.STATION1.anna.part"},
                                            {"A", "hotel1.csv.STATION1.anna.old"},
                                            {"A2", "hotel1.csv.STATION1.anna.old2"}};
        // The command line of a rule's words ("RNTO N from P#1"), each name written out.
        const auto line = [&names](const QStringList &words) {
            QStringList said;
            for (const QString &word : words) {
                QStringList named = word.split(QLatin1Char('#'));
                named[0] = names.value(named[0], named[0]);
                said << named.join(QLatin1Char('#'));
            }
            return said.join(QLatin1Char(' '));
        };
        FtpPeerOptions options;
        options.renameOntoRefused = true;
        QStringList leftovers;
        const auto add = [](QString &rules, const QString &rule) {
            rules += (rules.isEmpty() ? QString() : QStringLiteral("|")) + rule;
        };
        bool emptied = false;
        bool cut = false;
        for (const QString &fault : faults.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const QStringList words = fault.split(QLatin1Char(' '));
            if (words[0] == QLatin1String("part"))
                options.partReply = words[1].toInt();
            else if (words[0] == QLatin1String("refuse"))
                add(options.refused, line(words.mid(1)));
            else if (fault == QLatin1String("no DELE"))
                neitherDeleteNorReplace(options);
            else if (fault == QLatin1String("no SIZE"))
                options.sizeReply = 502;
            else if (words[0] == QLatin1String("SIZE"))
                options.sizeReply = words[1].toInt();
            else if (fault == QLatin1String("upload only"))
                options.perm = QStringLiteral("ew");
            else if (fault == QLatin1String("store and rename only"))
                options.perm = QStringLiteral("erwf");
            else if (fault == QLatin1String("cut"))
                cut = true;
            else if (fault == QLatin1String("emptied"))
                emptied = true;
            else if (words[0] == QLatin1String("left"))
                leftovers = words.mid(1);
            else if (words[0] == QLatin1String("onto"))
                options.renameOntoRefused = false;
            else if (words[1] == QLatin1String("when"))
                options.dropWhenGone = QStringLiteral("in/hotel1.csv");
            else
                add(options.dropAfter, line(words.mid(1)));
        }
        if (directCut)
            cutDirectUploads(options, 200000);
        if (cut) {
            options.readLimit = 200000;
            options.cutAfter = 150000;
        }
        PublishStation s(options);
        QVERIFY(s.planOk());
        QVERIFY(s.server.port > 0);
        const QString section = QStringLiteral("AvailabilityOnline");
        s.setIni(section, QStringLiteral("NbDays"), QStringLiteral("30000")); // some 300 kB
        const QString published = s.received(QStringLiteral("hotel1.csv"));
        QByteArray before = "1,\"hotel1\",\"pw\",2,30000,03/09/2026,\"2.0\",\"Quendalimbar\"\r\n";
        for (int day = 1; before.size() < 250000; ++day)
            before += QByteArray::number(day) + ",1,0\r\n";
        const QString aside = s.received(names.value(QStringLiteral("A")));
        const QString part = s.received(names.value(QStringLiteral("P")));
        QVERIFY(!earlier || writeFile(emptied ? aside : published, before));
        const QByteArray older = before + "5000,\"END\"\r\n";
        QVERIFY(!emptied || writeFile(part, older));
        for (const QString &code : leftovers)
            QVERIFY(writeFile(s.received(names.value(code)), "an earlier publication's copy\r\n"));

        QCOMPARE(s.publish(section), ids);

        const QByteArray written = StationFixture::bytes(s.local(QStringLiteral("hotel1.csv")));
        QVERIFY(written.size() > 300000);
        if (holds == QLatin1String("nothing") || holds == QLatin1String("untouched")) {
            QVERIFY(!QFile::exists(published));
            if (earlier)
                QCOMPARE(StationFixture::bytes(aside), before);
            QCOMPARE(StationFixture::bytes(part),
                     holds == QLatin1String("nothing") ? written : older);
        } else if (holds == QLatin1String("cut")) {
            const QByteArray cut = StationFixture::bytes(published);
            QVERIFY(cut.size() < written.size());
            QVERIFY(written.startsWith(cut));
        } else {
            QCOMPARE(StationFixture::bytes(published),
                     holds == QLatin1String("new") ? written : before);
        }
        QStringList files;
        for (const QString &code : left.split(QLatin1Char(' ')))
            files << names.value(code);
        files.sort();
        QCOMPARE(s.serverFiles(), files);
        const QStringList commands = s.server.commands().split(QLatin1Char('\n'));
        QCOMPARE(commands.contains(QStringLiteral("STOR hotel1.csv")), direct);
    }

    // Two publications of one file by one station and user at once, on a server that may upload
    // and rename onto a free name but neither delete nor rename onto a taken one: the second
    // waits, under the busy pointer, while the first goes up; past the transfer's time-out it
    // leaves the server as it is and says so, within it it goes up once the first has ended.
    // The first is another uploader of this process, or another process of the user in a session
    // of its own: the same where the two name the file in other words (from the server's root,
    // which is the login folder; in capitals) or the server by another name, and where the two
    // sessions differ: a runtime folder in one alone, or one of its own in each; the cache
    // folder named by the environment in one alone, the other taking it from the account's home
    // folder whatever its HOME says; or neither naming any, the account without a home folder,
    // and one runtime folder for both.
    void onePublicationAtATime_data() {
        QTest::addColumn<bool>("inProcess");    // the first, in this process and its environment
        QTest::addColumn<QString>("firstPath"); // where the first sends the file
        QTest::addColumn<QString>("directory"); // the second's; its file is "hotel1.csv"
        QTest::addColumn<QString>("firstHost"); // the server's name in each
        QTest::addColumn<QString>("secondHost");
        // Each session's runtime folder: "" none; "own": one of its own; "shared": one for both.
        QTest::addColumn<QString>("firstRuntime");
        QTest::addColumn<QString>("secondRuntime");
        // Whether the environment names the cache folder; where it does not, the account's home
        // folder does, where the account has one.
        QTest::addColumn<bool>("firstCacheNamed");
        QTest::addColumn<bool>("secondCacheNamed");
        QTest::addColumn<bool>("homeless"); // the account has no home folder
        const QString ip = QStringLiteral("127.0.0.1");
        const QString named = QStringLiteral("localhost");
        const QString own = QStringLiteral("own");
        const QString shared = QStringLiteral("shared");
        const QString in = QStringLiteral("in/hotel1.csv");
        QTest::newRow("in this process") << true << in << "in/" << ip << ip << ""
                                         << "" << true << true << false;
        QTest::newRow("in this process, from the root") << true << in << "/in/" << ip << ip << ""
                                                        << "" << true << true << false;
        QTest::newRow("one spelling") << false << in << "in/" << ip << ip << ""
                                      << "" << true << true << false;
        QTest::newRow("from the root") << false << in << "/in/" << ip << ip << ""
                                       << "" << true << true << false;
        QTest::newRow("in capitals") << false << "in/HOTEL1.CSV"
                                     << "in/" << ip << ip << ""
                                     << "" << true << true << false;
        QTest::newRow("127.0.0.1 and localhost") << false << in << "in/" << ip << named << ""
                                                 << "" << true << true << false;
        QTest::newRow("localhost and 127.0.0.1") << false << in << "in/" << named << ip << ""
                                                 << "" << true << true << false;
        QTest::newRow("runtime folder in the first session")
            << false << in << "in/" << ip << ip << own << "" << true << true << false;
        QTest::newRow("runtime folder in the second session")
            << false << in << "in/" << ip << ip << "" << own << true << true << false;
        QTest::newRow("a runtime folder in each session")
            << false << in << "in/" << ip << ip << own << own << true << true << false;
        QTest::newRow("cache folder named in the first session")
            << false << in << "in/" << ip << ip << ""
            << "" << true << false << false;
        QTest::newRow("cache folder named in the second session")
            << false << in << "in/" << ip << ip << ""
            << "" << false << true << false;
        QTest::newRow("every difference at once")
            << false << in << "/in/" << ip << named << own << "" << true << false << false;
        QTest::newRow("no home folder, one runtime folder")
            << false << in << "in/" << ip << ip << shared << shared << false << false << true;
    }
    void onePublicationAtATime() {
        QFETCH(bool, inProcess);
        QFETCH(QString, firstPath);
        QFETCH(QString, directory);
        QFETCH(QString, firstHost);
        QFETCH(QString, secondHost);
        QFETCH(QString, firstRuntime);
        QFETCH(QString, secondRuntime);
        QFETCH(bool, firstCacheNamed);
        QFETCH(bool, secondCacheNamed);
        QFETCH(bool, homeless);
        FtpPeerOptions options;
        neitherDeleteNorReplace(options);
        cutDirectUploads(options, 100000);
        PublishStation s(options);
        QVERIFY(s.planOk());
        QVERIFY(s.server.port > 0);
        const QString section = QStringLiteral("AvailabilityOnline");
        const QString published = s.received(QStringLiteral("hotel1.csv"));
        const QByteArray before(250000, 'e');
        QVERIFY(writeFile(published, before));
        // The account's home folder, the HOME that the sessions say, which is another, and the
        // runtime folders.
        QTemporaryDir home, said, sharedRuntime, firstOwn, secondOwn;
        const QString cacheFolder = home.filePath(QStringLiteral(".cache"));
        const QString accountHome = homeless ? QString() : home.path();
        const auto runtimeFolder = [&sharedRuntime](const QString &kind, const QTemporaryDir &own) {
            if (kind.isEmpty())
                return QString();
            return kind == QLatin1String("own") ? own.path() : sharedRuntime.path();
        };

        // The first: some 400 kB, about four seconds.
        QTemporaryDir elsewhere;
        FtpTransfer t;
        t.server = firstHost;
        t.user = QStringLiteral("qdl");
        t.password = FtpPassword;
        t.localPath = elsewhere.filePath(QStringLiteral("hotel1.csv"));
        t.remotePath = firstPath;
        t.timeoutSeconds = 30;
        QVERIFY(writeFile(t.localPath, QByteArray(400000, 'f')));
        FileUploader other;
        other.port = s.server.port;
        std::future<FtpOutcome> inThisProcess;
        QProcess station;
        if (inProcess) {
            inThisProcess = std::async(std::launch::async, [&other, &t] { return other.send(t); });
        } else {
            QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
            session.insert(QStringLiteral("HOME"), said.path());
            const QString runtime = runtimeFolder(firstRuntime, firstOwn);
            if (runtime.isEmpty())
                session.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            else
                session.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
            if (firstCacheNamed)
                session.insert(QStringLiteral("XDG_CACHE_HOME"), cacheFolder);
            else
                session.remove(QStringLiteral("XDG_CACHE_HOME"));
            station.setProcessEnvironment(session);
            station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            station.start(QStringLiteral(QDL_STATION_PROGRAM),
                          {t.localPath, QStringLiteral("publish"), s.system.computer,
                           s.system.login, QStringLiteral("--server=") + t.server,
                           QStringLiteral("--port=%1").arg(other.port),
                           QStringLiteral("--user=") + t.user,
                           QStringLiteral("--password=") + t.password,
                           QStringLiteral("--remote=") + t.remotePath,
                           QStringLiteral("--account-home=") + accountHome});
            QVERIFY(station.waitForStarted());
        }
        const QString firstName = firstPath.section(QLatin1Char('/'), -1);
        const QString firstPart =
            QStringLiteral("STOR ") + firstName + QStringLiteral(".STATION1.anna.part");
        QString log;
        for (QDeadlineTimer going(10000); !log.contains(firstPart) && !going.hasExpired();)
            log += s.server.commands();
        QVERIFY2(log.contains(firstPart), qPrintable(log));

        // The second, in this process and in a session of its own unless the first is in it.
        std::optional<ScopedVariable> homeSaid, runtime, cache;
        if (!inProcess) {
            homeSaid.emplace("HOME", QFile::encodeName(said.path()));
            runtime.emplace("XDG_RUNTIME_DIR",
                            QFile::encodeName(runtimeFolder(secondRuntime, secondOwn)));
            cache.emplace("XDG_CACHE_HOME",
                          secondCacheNamed ? QFile::encodeName(cacheFolder) : QByteArray());
            s.system.home = accountHome;
        }
        s.setIni(section, QStringLiteral("Server"), secondHost);
        s.setIni(section, QStringLiteral("NbDays"), QStringLiteral("3000")); // some 30 kB
        s.setIni(section, QStringLiteral("Directory"), directory);
        s.uploader.timeoutSeconds = 1;
        const int shown = s.busy.shown;
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(s.publish(section), (QList<int>{682, 800}));
        QVERIFY(waited.elapsed() >= 1000);
        QVERIFY(s.busy.shown > shown);
        QCOMPARE(StationFixture::bytes(published), before);
        const QString meanwhile = s.server.commands(); // the first's alone
        QVERIFY2(!meanwhile.contains(QLatin1String("USER")), qPrintable(meanwhile));
        log += meanwhile;

        s.uploader.timeoutSeconds = 30;
        QCOMPARE(s.publish(section), (QList<int>{682, 428, 798}));
        if (inProcess) {
            QCOMPARE(inThisProcess.get(), FtpOutcome::Sent);
        } else {
            QVERIFY(station.waitForFinished(30000));
            QCOMPARE(station.readAllStandardOutput(), QByteArray("WORKING\nDONE ok\n"));
        }
        QCOMPARE(StationFixture::bytes(published),
                 StationFixture::bytes(s.local(QStringLiteral("hotel1.csv"))));
        log += s.server.commands();
        // The second part went up after the first's last step: its aside copy moved onto the
        // part's name where the name held a file, else its part taking the free name.
        const QString part = QStringLiteral("STOR hotel1.csv.STATION1.anna.part");
        const QString firstLast = firstName == QLatin1String("hotel1.csv")
                                      ? QStringLiteral("RNTO hotel1.csv.STATION1.anna.part")
                                      : QStringLiteral("RNTO ") + firstName;
        const qsizetype second = log.indexOf(part, log.indexOf(firstPart) + firstPart.size());
        QVERIFY2(second > 0 && log.left(second).contains(firstLast), qPrintable(log));
        // Each lock went with its publication; nothing was made where HOME points, nor in the
        // home folder of an account that has none.
        const QDir::Filters everything =
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        for (const QTemporaryDir *folder : {&said, &sharedRuntime, &firstOwn, &secondOwn})
            QCOMPARE(QDir(folder->path()).entryList(everything), QStringList());
        if (homeless)
            QCOMPARE(QDir(home.path()).entryList(everything), QStringList());
        else if (!inProcess)
            QCOMPARE(QDir(cacheFolder + QStringLiteral("/quendalimbar")).entryList(everything),
                     QStringList());
    }

    // The publication lock is the user's alone: it is made in the program's folder in the user's
    // cache folder, named by the environment or taken from the account's home folder (never from
    // HOME), never in the shared temporary folder, where another user could take its name first and
    // hold back every publication. A program's folder of the user's own that grants others no write
    // right is tightened to the user alone. Where the folder is not the user's alone, or the cache
    // folder is another user's or open to all, or the lock file cannot be made, the publication
    // fails before the server is asked, and says which folder and why. Only where no cache folder
    // can be named or made does the session's runtime folder take its place, where it is the
    // user's alone; where it does not serve either, the message says why each does not.
    void lockOfTheUserAlone_data() {
        // What stands in the cache folder: "" nothing; "file": the cache folder is a file; "link":
        // the program's folder is a link to a folder; a mode: the program's folder with it;
        // "another's": the program's folder is another user's; "cache another's", "cache MODE":
        // the cache folder is another user's, or has that mode; "lock": a folder has the lock
        // file's name.
        QTest::addColumn<QString>("cache");
        // Where the cache folder is: "named": where the environment names it; "home": in the
        // account's home folder; "no home": the account has none; "missing home": its home
        // folder does not exist.
        QTest::addColumn<QString>("where");
        // The session's runtime folder: "" none; "private": the user's alone; "open": open to
        // others; "missing": the session names one that does not exist.
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<int>("lg");
        // Why it failed, FOLDER standing for the program's folder, CACHE for the cache folder,
        // RUNTIME for the runtime folder and LOCK for the lock file's name; empty: published.
        QTest::addColumn<QString>("reason");
        const QString notDir = QStringLiteral("FOLDER: Not a directory");
        const QString notPrivate = QStringLiteral("FOLDER is not a private folder of this user");
        const QString notPrivateFr =
            QString::fromUtf8("FOLDER n'est pas un dossier privé de cet utilisateur");
        const QString cacheNotPrivate =
            QStringLiteral("CACHE is not a private folder of this user");
        const QString noRuntime =
            QStringLiteral("FOLDER: No such file or directory\n"
                           "No runtime folder of this session can take its place.");
        const QString link = QStringLiteral("FOLDER is a link, not a folder");
        QTest::newRow("nothing there") << ""
                                       << "named"
                                       << "" << 0 << "";
        QTest::newRow("in the account's home folder") << ""
                                                      << "home"
                                                      << "" << 0 << "";
        QTest::newRow("cache folder is a file") << "file"
                                                << "named"
                                                << "" << 0 << notDir;
        QTest::newRow("cache folder is a file, French") << "file"
                                                        << "named"
                                                        << "" << 1000 << notDir;
        QTest::newRow("program's folder is a link") << "link"
                                                    << "named"
                                                    << "" << 0 << link;
        QTest::newRow("program's folder is a link, French")
            << "link"
            << "named"
            << "" << 1000 << QString::fromUtf8("FOLDER est un lien, pas un dossier");
        QTest::newRow("program's folder open to others") << "777"
                                                         << "named"
                                                         << "" << 0 << notPrivate;
        QTest::newRow("program's folder open to others, French") << "777"
                                                                 << "named"
                                                                 << "" << 1000 << notPrivateFr;
        QTest::newRow("program's folder open to its group") << "775"
                                                            << "named"
                                                            << "" << 0 << notPrivate;
        QTest::newRow("program's folder open to others, sticky") << "1777"
                                                                 << "named"
                                                                 << "" << 0 << notPrivate;
        QTest::newRow("program's folder 0755, tightened") << "755"
                                                          << "named"
                                                          << "" << 0 << "";
        QTest::newRow("program's folder 0750, tightened") << "750"
                                                          << "named"
                                                          << "" << 0 << "";
        QTest::newRow("program's folder 0711, tightened") << "711"
                                                          << "home"
                                                          << "" << 0 << "";
        QTest::newRow("program's folder another user's") << "another's"
                                                         << "named"
                                                         << "" << 0 << notPrivate;
        QTest::newRow("program's folder another user's, a runtime folder")
            << "another's"
            << "home"
            << "private" << 0 << notPrivate;
        QTest::newRow("cache folder another user's") << "cache another's"
                                                     << "named"
                                                     << "" << 0 << cacheNotPrivate;
        QTest::newRow("cache folder open to all") << "cache 777"
                                                  << "home"
                                                  << "" << 0 << cacheNotPrivate;
        QTest::newRow("cache folder open to all, sticky") << "cache 1777"
                                                          << "named"
                                                          << "" << 0 << "";
        QTest::newRow("cache folder open to its group") << "cache 775"
                                                        << "named"
                                                        << "" << 0 << "";
        QTest::newRow("lock file's name taken") << "lock"
                                                << "named"
                                                << "" << 0 << "FOLDER/LOCK: Is a directory";
        QTest::newRow("a runtime folder too") << ""
                                              << "named"
                                              << "private" << 0 << "";
        QTest::newRow("no home folder, a runtime folder") << ""
                                                          << "no home"
                                                          << "private" << 0 << "";
        QTest::newRow("no home folder, no runtime folder") << ""
                                                           << "no home"
                                                           << "" << 0 << noRuntime;
        QTest::newRow("no home folder, no runtime folder, French")
            << ""
            << "no home"
            << "" << 1000
            << QString::fromUtf8("FOLDER: No such file or directory\n"
                                 "Aucun dossier d'exécution de cette session ne peut le "
                                 "remplacer.");
        QTest::newRow("no home folder, runtime folder open to others")
            << ""
            << "no home"
            << "open" << 0
            << "FOLDER: No such file or directory\n"
               "RUNTIME is not a private folder of this user";
        QTest::newRow("home folder missing, a runtime folder") << ""
                                                               << "missing home"
                                                               << "private" << 0 << "";
        QTest::newRow("no home folder, the runtime folder named missing")
            << ""
            << "no home"
            << "missing" << 0
            << "FOLDER: No such file or directory\n"
               "RUNTIME/gone does not exist";
        QTest::newRow("no home folder, the runtime folder named missing, French")
            << ""
            << "no home"
            << "missing" << 1000
            << QString::fromUtf8("FOLDER: No such file or directory\n"
                                 "RUNTIME/gone n'existe pas");
        // The cache folder cannot be made: the refusal of its making, not that it is not there.
        QTest::newRow("home folder missing, no runtime folder")
            << ""
            << "missing home"
            << "" << 0
            << "CACHE could not be made: No such file or directory\n"
               "No runtime folder of this session can take its place.";
    }
    void lockOfTheUserAlone() {
        QFETCH(QString, cache);
        QFETCH(QString, where);
        QFETCH(QString, runtime);
        QFETCH(int, lg);
        QFETCH(QString, reason);
        const bool anotherUser = cache.contains(QLatin1String("another's"));
        if (anotherUser && ::geteuid() != 0)
            QSKIP("only the superuser can give a folder to another user");
        PublishStation s;
        QVERIFY(s.planOk());
        QVERIFY(s.server.port > 0);
        s.g.Id_Lg = lg;
        // A shared temporary folder, where another user made the name the lock had there first
        // (where the tests run as the superuser a file of another user, else a fifo).
        QTemporaryDir shared;
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        // The lock file's name: from the published file's name alone, in lower case.
        const QString lockName =
            QStringLiteral("quendalimbar-publishing-%1.lock")
                .arg(QString::fromLatin1(
                    QCryptographicHash::hash("hotel1.csv", QCryptographicHash::Sha256)
                        .toHex()
                        .left(32)));
        const QString taken = QString::number(::geteuid()) + QLatin1Char('-') + lockName;
        const QByteArray takenPath = QFile::encodeName(shared.filePath(taken));
        if (::geteuid() == 0) {
            QVERIFY(writeFile(shared.filePath(taken), "another user's\n"));
            QCOMPARE(::chown(takenPath.constData(), 65534, 65534), 0);
        } else {
            QCOMPARE(::mkfifo(takenPath.constData(), 0600), 0);
        }
        // The account's home folder, and the HOME the session says, which is another.
        QTemporaryDir home, said, runtimeFolder;
        QString cacheFolder = home.filePath(QStringLiteral("cache"));
        QString accountHome;
        if (where == QLatin1String("home")) {
            accountHome = home.path();
            cacheFolder = home.filePath(QStringLiteral(".cache"));
        } else if (where == QLatin1String("missing home")) {
            accountHome = home.filePath(QStringLiteral("gone"));
            cacheFolder = accountHome + QStringLiteral("/.cache");
        } else if (where == QLatin1String("no home")) {
            cacheFolder = QStringLiteral("~/.cache");
        }
        const QString folder = cacheFolder + QStringLiteral("/quendalimbar");
        const auto modeOf = [](const QString &text) { return mode_t(text.toUInt(nullptr, 8)); };
        const auto setMode = [](const QString &path, mode_t mode) {
            return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
        };
        const auto giveAway = [](const QString &path) {
            return ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
        };
        if (cache == QLatin1String("file")) {
            QVERIFY(writeFile(cacheFolder, "a file\n"));
        } else if (cache == QLatin1String("link")) {
            QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("elsewhere"))));
            QVERIFY(QDir().mkpath(cacheFolder));
            QVERIFY(QFile::link(home.filePath(QStringLiteral("elsewhere")), folder));
        } else if (cache == QLatin1String("another's")) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(setMode(folder, 0700));
            QVERIFY(giveAway(folder));
        } else if (cache == QLatin1String("cache another's")) {
            QVERIFY(QDir().mkpath(cacheFolder));
            QVERIFY(setMode(cacheFolder, 0700));
            QVERIFY(giveAway(cacheFolder));
        } else if (cache.startsWith(QLatin1String("cache "))) {
            QVERIFY(QDir().mkpath(cacheFolder));
            QVERIFY(setMode(cacheFolder, modeOf(cache.mid(6))));
        } else if (cache == QLatin1String("lock")) {
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + lockName));
            QVERIFY(setMode(folder, 0700));
        } else if (!cache.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(setMode(folder, modeOf(cache)));
        }
        if (runtime == QLatin1String("open"))
            QVERIFY(setMode(runtimeFolder.path(), 0755));
        reason.replace(QLatin1String("FOLDER"), folder)
            .replace(QLatin1String("CACHE"), cacheFolder)
            .replace(QLatin1String("RUNTIME"), runtimeFolder.path())
            .replace(QLatin1String("LOCK"), lockName);
        const QString runtimeSaid = runtime == QLatin1String("missing")
                                        ? runtimeFolder.filePath(QStringLiteral("gone"))
                                        : runtimeFolder.path();
        const ScopedVariable runtimes(
            "XDG_RUNTIME_DIR", runtime.isEmpty() ? QByteArray() : QFile::encodeName(runtimeSaid));
        const ScopedVariable temporary("TMPDIR", QFile::encodeName(shared.path()));
        const ScopedVariable homeSaid("HOME", QFile::encodeName(said.path()));
        const ScopedVariable caches("XDG_CACHE_HOME", where == QLatin1String("named")
                                                          ? QFile::encodeName(cacheFolder)
                                                          : QByteArray());
        s.system.home = accountHome;
        QCOMPARE(QDir::tempPath(), shared.path());
        const QString published = s.received(QStringLiteral("hotel1.csv"));
        QVERIFY(writeFile(published, "earlier\r\n"));

        const QList<int> ids = s.publish(QStringLiteral("AvailabilityOnline"));

        const QDir::Filters everything =
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        QCOMPARE(QDir(shared.path()).entryList(everything), QStringList{taken});
        QCOMPARE(QDir(runtimeFolder.path()).entryList(everything), QStringList());
        QCOMPARE(QDir(said.path()).entryList(everything), QStringList());
        if (reason.isEmpty()) {
            QCOMPARE(ids, (QList<int>{682, 798}));
            QCOMPARE(StationFixture::bytes(published),
                     StationFixture::bytes(s.local(QStringLiteral("hotel1.csv"))));
            // The program's folder, for the user alone, where there is a home folder; the lock
            // went with the publication.
            struct stat st = {};
            if (where == QLatin1String("no home") || where == QLatin1String("missing home")) {
                QVERIFY(!QFileInfo::exists(accountHome));
                return;
            }
            QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
            QVERIFY(S_ISDIR(st.st_mode));
            QCOMPARE(st.st_mode & 07777, mode_t(0700));
            QCOMPARE(QDir(folder).entryList(everything), QStringList());
            return;
        }
        QCOMPARE(ids, (QList<int>{682, 800}));
        QCOMPARE(s.messages.shown.last().text,
                 withValue(Res_Text(800 + lg), QString()) + QStringLiteral("\n\n") + reason);
        QCOMPARE(StationFixture::bytes(published), QByteArray("earlier\r\n"));
        const QString commands = s.server.commands();
        QVERIFY2(!commands.contains(QLatin1String("USER")), qPrintable(commands));
    }

    // A cache folder that cannot be made in a home folder the user cannot write is said with the
    // refusal of its making, not as a folder that is not there; the session names no runtime
    // folder to take its place.
    void aCacheFolderThatCannotBeMadeSaysWhy_data() { addLanguageRows(); }
    void aCacheFolderThatCannotBeMadeSaysWhy() {
        QFETCH(int, lg);
        QTemporaryDir top;
        QCOMPARE(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
        const QString home = top.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkdir(home));
        const QByteArray homeName = QFile::encodeName(home);
        if (::geteuid() == 0) // the home folder of the user the test acts as
            QCOMPARE(::chown(homeName.constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(homeName.constData(), 0500), 0);
        FakeSystem system;
        system.home = home;
        const ScopedVariable caches("XDG_CACHE_HOME", QByteArray());
        const ScopedVariable runtimes("XDG_RUNTIME_DIR", QByteArray());
        QString reason;
        {
            const UnprivilegedUser user;
            const PublicationLock lock(QStringLiteral("hotel1.csv"), 1);
            QVERIFY(!lock.held());
            reason = reasonText(lock.reason(), lg);
        }
        QCOMPARE(reason, withValue(Res_Text(862 + lg), home + QStringLiteral("/.cache")) +
                             QLatin1Char(' ') + QString::fromLocal8Bit(std::strerror(EACCES)) +
                             QLatin1Char('\n') + Res_Text(926 + lg));
        QVERIFY(!QFileInfo::exists(home + QStringLiteral("/.cache")));
    }

    // Another station holds the plan as the availability is read: the rooms refused, or the
    // rooms read and their bookings refused (the plan taken between the two reads). The plan
    // busy is said once, in the station's language; nothing is written beside the plan (the
    // last file stays) and nothing is sent (the server keeps its file, and is not called).
    void aBusyPlanPublishesNothing_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("roomsRead");
        QTest::addColumn<int>("lg");
        const QString csv = QStringLiteral("AvailabilityOnline");
        const QString txt = QStringLiteral("Ombrelastica");
        QTest::newRow("rooms refused, .csv") << csv << false << 0;
        QTest::newRow("bookings refused, .csv") << csv << true << 0;
        QTest::newRow("rooms refused, .txt, French") << txt << false << 1000;
        QTest::newRow("bookings refused, .txt, French") << txt << true << 1000;
    }
    void aBusyPlanPublishesNothing() {
        QFETCH(QString, section);
        QFETCH(bool, roomsRead);
        QFETCH(int, lg);
        PublishStation s;
        QVERIFY(s.planOk());
        s.g.Id_Lg = lg;
        // A room added since the plan was opened: rooms read again count three.
        QVERIFY(s.addResource(QStringLiteral("Iris"), 1, 3));
        const QString name = QStringLiteral("hotel1") + (section == QLatin1String("Ombrelastica")
                                                             ? QStringLiteral(".txt")
                                                             : QStringLiteral(".csv"));
        const QByteArray last = "the last file\r\n";
        QVERIFY(writeFile(s.local(name), last));
        QVERIFY(writeFile(s.received(name), last));
        const QStringList beside = QDir(s.g.D_nom).entryList(QDir::Files | QDir::Hidden);
        HoldingClock clock(s);
        const ScopedOverride<Clock> clockInForce(&clock);
        std::optional<PlanHeld> held;
        if (roomsRead)
            clock.armed = true;
        else
            QVERIFY(held.emplace(s).held());

        QCOMPARE(s.publish(section), (QList<int>{682, 428, 927}));
        QCOMPARE(s.messages.shown.last().text, Res_Text(927 + lg));
        if (roomsRead) {
            QVERIFY(clock.hold && clock.hold->held());
            QCOMPARE(clock.roomsRead, 3);
        }
        QCOMPARE(StationFixture::bytes(s.local(name)), last);
        QCOMPARE(QDir(s.g.D_nom).entryList(QDir::Files | QDir::Hidden), beside);
        QCOMPARE(StationFixture::bytes(s.received(name)), last);
        QCOMPARE(s.serverFiles(), QStringList{name});
        QCOMPARE(s.server.commands().trimmed(), QString());
    }

    void existingFile_data() {
        QTest::addColumn<MsgAnswer>("replace");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("kept") << MsgAnswer::No << QList<int>{682, 428};
        QTest::newRow("replaced") << MsgAnswer::Yes << QList<int>{682, 428, 798};
    }
    void existingFile() {
        QFETCH(MsgAnswer, replace);
        QFETCH(QList<int>, ids);
        PublishStation s;
        QVERIFY(s.planOk());
        const QString local = s.local(QStringLiteral("hotel1.csv"));
        QFile old(local);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
        old.close();
        s.messages.answers.clear();
        for (MsgAnswer a : {MsgAnswer::Ok, replace})
            s.messages.answers.enqueue(a);
        SendAvailaility(s.g, QStringLiteral("AvailabilityOnline"), nullptr, nullptr);
        QCOMPARE(s.messages.ids(), ids);
        QCOMPARE(StationFixture::bytes(local) == QByteArray("old\r\n"), replace == MsgAnswer::No);
    }

    void failedWriteKeepsTheLastFile() {
        PublishStation s;
        QVERIFY(s.planOk());
        const QString local = s.local(QStringLiteral("hotel1.csv"));
        QFile old(local);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
        old.close();
        // A category outside the six, and then a folder where nothing can be written beside
        // the file: both leave the last good file as it was and send nothing.
        s.exec(QStringLiteral("UPDATE Resource SET Color = 7 WHERE Resource = 'Lys'"));
        s.messages.answers.clear();
        for (MsgAnswer a : {MsgAnswer::Ok, MsgAnswer::Yes})
            s.messages.answers.enqueue(a);
        SendAvailaility(s.g, QStringLiteral("AvailabilityOnline"), nullptr, nullptr);
        QCOMPARE(s.messages.ids(), (QList<int>{682, 428, 673}));
        QCOMPARE(StationFixture::bytes(local), QByteArray("old\r\n"));

        s.exec(QStringLiteral("UPDATE Resource SET Color = 2 WHERE Resource = 'Lys'"));
        QVERIFY(s.g.RR->requery().ok());
        QVERIFY(QDir(s.g.D_nom).mkdir(QStringLiteral("hotel1.csv.part")));
        s.messages.shown.clear();
        s.messages.answers.clear();
        for (MsgAnswer a : {MsgAnswer::Ok, MsgAnswer::Yes})
            s.messages.answers.enqueue(a);
        SendAvailaility(s.g, QStringLiteral("AvailabilityOnline"), nullptr, nullptr);
        QCOMPARE(s.messages.ids(), (QList<int>{682, 428, 673}));
        QCOMPARE(StationFixture::bytes(local), QByteArray("old\r\n"));
        QVERIFY(!QFile::exists(s.received(QStringLiteral("hotel1.csv"))));

        // A disk that takes no more (here a file-size limit): the message gives the system's
        // reason after its text, in the user's language.
        QVERIFY(QDir(s.g.D_nom).rmdir(QStringLiteral("hotel1.csv.part")));
        s.setIni(QStringLiteral("AvailabilityOnline"), QStringLiteral("NbDays"),
                 QStringLiteral("30000")); // some 300 kB
        for (const int lg : {0, 1000}) {
            s.g.Id_Lg = lg;
            QList<int> ids;
            {
                const FileSizeLimit full(65536);
                ids = s.publish(QStringLiteral("AvailabilityOnline"));
            }
            QCOMPARE(ids, (QList<int>{682, 428, 673}));
            QCOMPARE(s.messages.shown.last().text, Res_Text(673 + lg) + QStringLiteral("\n\n") +
                                                       local +
                                                       QStringLiteral(".part: File too large"));
            QCOMPARE(StationFixture::bytes(local), QByteArray("old\r\n"));
            QVERIFY(!QFile::exists(local + QStringLiteral(".part")));
        }
        QVERIFY(!QFile::exists(s.received(QStringLiteral("hotel1.csv"))));
    }

    void silentServerTimesOut() {
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(QStringLiteral("a.csv"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1\r\n");
        f.close();
        ScriptPeer silent(SilentScript, {});
        QVERIFY(silent.port > 0);
        FileUploader up;
        up.port = silent.port;
        FtpTransfer t;
        t.server = QStringLiteral("127.0.0.1");
        t.user = QStringLiteral("qdl");
        t.password = FtpPassword;
        t.localPath = file;
        t.remotePath = QStringLiteral("a.csv");
        t.timeoutSeconds = 2;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(up.send(t), FtpOutcome::ConnectionFailed);
        QVERIFY(clock.elapsed() < 60000);
    }
};

QDL_TEST(Publishing)
#include "tst_Publishing.moc"
