// Opening and closing real plan files, the weekly back-up and compaction, the fall-back to
// consult mode, the repair offer, back-ups, extraction and purge, and the plan staying whole
// when an operation fails half-way.
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "StationFixture.h"
#include "TestMain.h"

#include "core/plandb/Connecting.h"
#include "core/plandb/Converting.h"
#include "core/plandb/Creation.h"
#include "core/plandb/Schema.h"
#include "core/planfile/PlanCopy.h"
#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/db/FileSnapshot.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/IniDates.h"
#include "core/shell/PlanFiles.h"
#include "core/strings/ResText.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <optional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace qdl;
using qdltest::PlanFixture;

namespace {

QString iniValue(const PlanFixture &p, const char *section, const char *key) {
    return Ini_Read(QLatin1String(section), QLatin1String(key), QString(), p.g.PathIni);
}

// Whether the plan at `path` keeps the index of the board's query.
bool hasBoardIndex(const PlanFixture &p, const QString &path) {
    return p.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND "
                                   "name = 'Reservation_LastDay'"),
                    {}, path)
               .toInt() == 1;
}

// Files of a folder whose names contain `part` (work files left behind).
QStringList filesWith(const QString &folder, const QString &part) {
    return QDir(folder).entryList({QLatin1Char('*') + part + QLatin1Char('*')}, QDir::Files);
}

// Lets no file of this process grow past `bytes` while it lives (a full disk).
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// Another station in the middle of a write: its own connection in an exclusive transaction
// that has written a row and not ended, its journal beside the plan, until it lets go.
class WriteUnderWay {
public:
    explicit WriteUnderWay(PlanFixture &p) : other_(p.openConnection()) {
        held_ = other_ && other_->execute(QStringLiteral("BEGIN EXCLUSIVE")).ok() &&
                other_
                    ->execute(QStringLiteral("INSERT INTO DayColor (IdDay, Color) VALUES (?, 3)"),
                              {QStringLiteral("2026-12-24")})
                    .ok();
    }
    ~WriteUnderWay() { release(); }
    bool held() const { return held_; }
    void release() {
        if (held_)
            (void)other_->execute(QStringLiteral("ROLLBACK"));
        held_ = false;
    }

private:
    ConnectionPtr other_;
    bool held_ = false;
};

} // namespace

class PlanFilesTest : public QObject {
    Q_OBJECT

    QList<int> usersShown;

private Q_SLOTS:
    void init() {
        usersShown.clear();
        setUsersWindowHook([this](Global_State &g) { usersShown << g.ShowUserMsg; });
    }
    void cleanup() { setUsersWindowHook({}); }

    void splitDbName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("plan") << "/data/Hotel.qdl"
                              << "/data/"
                              << "Hotel"
                              << "qdl";
        QTest::newRow("dots in name") << "/d/My.Hotel.qdl"
                                      << "/d/"
                                      << "My.Hotel"
                                      << "qdl";
        QTest::newRow("no folder") << "plan.qdl"
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("root only") << "/plan.qdl"
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("short file part") << "/d/ab"
                                         << "/d/"
                                         << ""
                                         << "/ab";
    }
    void splitDbName() {
        QFETCH(QString, path);
        QString folder = QStringLiteral("x"), name = QStringLiteral("x"), ext = QStringLiteral("x");
        Split_Db_Name(path, folder, name, ext);
        QTEST(folder, "folder");
        QTEST(name, "name");
        QTEST(ext, "extension");
    }

    void proposedNames() {
        PlanFixture p(QDate(2026, 12, 11));
        qdltest::FakeSystem &station = p.system;
        PlanFiles files(p.g);
        QCOMPARE(files.proposedBackupPath(),
                 p.folder.file(QStringLiteral("Hotel_BackUp~11.12.2026.qdl")));
        QCOMPARE(files.proposedExtractionPath(),
                 p.folder.file(QStringLiteral("Hotel_Extraction~11.12.2026.qdl")));
        station.regionalFacts.shortDateFormat = QStringLiteral("yyyy-MM-dd");
        QCOMPARE(Short_Date_Mask(QDate(2026, 12, 11)), QStringLiteral("~2026-12-11"));
        p.g.Id_Lg = 1000;
        QCOMPARE(QFileInfo(files.proposedBackupPath()).fileName(),
                 QStringLiteral("Hotel_SauveGarde~2026-12-11.qdl"));
    }

    // The back-up proposed is never a name already taken that day (a copy the example kept
    // there, an earlier back-up, a link that leads nowhere), but the next number free; the
    // day's own name again once it is free.
    void proposedBackupNameIsFree() {
        PlanFixture p(QDate(2026, 12, 11));
        PlanFiles files(p.g);
        const QString day = p.folder.file(QStringLiteral("Hotel_BackUp~11.12.2026.qdl"));
        p.folder.write(QStringLiteral("Hotel_BackUp~11.12.2026.qdl"), "kept");
        QCOMPARE(files.proposedBackupPath(),
                 p.folder.file(QStringLiteral("Hotel_BackUp~11.12.2026 (2).qdl")));
        QVERIFY(QFile::link(p.folder.file(QStringLiteral("nowhere.qdl")),
                            p.folder.file(QStringLiteral("Hotel_BackUp~11.12.2026 (2).qdl"))));
        p.folder.write(QStringLiteral("Hotel_BackUp~11.12.2026 (4).qdl"), "kept");
        QCOMPARE(files.proposedBackupPath(),
                 p.folder.file(QStringLiteral("Hotel_BackUp~11.12.2026 (3).qdl")));
        // Another language's name is a name of its own.
        p.g.Id_Lg = 1000;
        QCOMPARE(files.proposedBackupPath(),
                 p.folder.file(QStringLiteral("Hotel_SauveGarde~11.12.2026.qdl")));
        p.g.Id_Lg = 0;
        QVERIFY(QFile::remove(day));
        QCOMPARE(files.proposedBackupPath(), day);
    }

    void openAndClose() {
        PlanFixture p;
        QVERIFY(p.planOk());
        qdltest::ScriptedMessages messages;
        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QVERIFY(p.g.DB_Open);
        QCOMPARE(p.g.DF_nom_Old, p.plan);
        QCOMPARE(iniValue(p, "Remember", "LastFile"), p.plan);
        QCOMPARE(p.g.Cnt_DB->mode(), ConnectMode::Update);
        // The open plan's own objects; those of the areas are theirs to open.
        for (const RecordsetPtr &rs : {p.g.Dbinfo, p.g.R_TB, p.g.RR})
            QVERIFY(rs && rs->isOpen());
        for (const CommandPtr &cmd : {p.g.QD, p.g.QF, p.g.QR, p.g.QDC})
            QVERIFY(cmd != nullptr);
        for (const RecordsetPtr &rs : {p.g.RBL, p.g.InvoiceIG, p.g.InvoiceRG, p.g.InvoiceIA,
                                       p.g.InvoiceRA, p.g.InvoiceD, p.g.InvoiceM, p.g.InvoiceP})
            QVERIFY(!rs);
        QVERIFY(!p.g.QBL && !p.g.QInv_IA && !p.g.QInv_RA);
        QCOMPARE(p.g.Dbinfo->value(QStringLiteral("Version")).toString(), QStringLiteral("5.20"));
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)), Lck_Record({0, -1, 0}).toBytes());
        QCOMPARE(connectedUsers(p.plan).size(), 1);
        // What an area opened on the plan goes with it.
        p.g.QBL = p.g.Cat_DB->view(QStringLiteral("BlackList"));
        QVERIFY(p.g.QBL);
        p.g.RBL = p.g.QBL->open(nullptr);
        QVERIFY(p.g.RBL);

        files.Close_DB();
        QVERIFY(!p.g.DB_Open);
        QVERIFY(p.g.DF_nom_Old.isEmpty());
        QVERIFY(!p.g.Cnt_DB && !p.g.R_TB && !p.g.QBL && !p.g.RBL);
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
        QVERIFY(!QFile::exists(rosterFilePath(p.plan)));
        QVERIFY(messages.ids().isEmpty());
        files.Close_DB(); // nothing open: nothing happens
    }

    void consultFallbackWhenUpdateHeldElsewhere() {
        PlanFixture p;
        qdltest::ScriptedMessages messages;
        Global_State other;
        QVERIFY(RequestConnectMode(other, p.plan, QStringLiteral("U")));

        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QVERIFY(p.g.DB_Open);
        QCOMPARE(usersShown, QList<int>{714});
        QCOMPARE(p.g.ShowUserMsg, 0);
        QCOMPARE(p.g.Cnt_DB->mode(), ConnectMode::Consult);
        QCOMPARE(p.g.Param_Update, QStringLiteral("N"));
        QCOMPARE(iniValue(p, "Reservation", "Updating"), QStringLiteral("N"));
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)), Lck_Record({1, -1, 0}).toBytes());
        files.Close_DB();
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)), Lck_Record({0, -1, 0}).toBytes());

        // The next opening stays in consult mode without asking.
        usersShown.clear();
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QVERIFY(usersShown.isEmpty());
        QCOMPARE(p.g.Cnt_DB->mode(), ConnectMode::Consult);
        files.Close_DB();
        ReleaseConnectMode(p.plan, QStringLiteral("U"));
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
    }

    void switchingBetweenUpdateAndConsult() {
        PlanFixture p;
        Global_State other;
        QVERIFY(RequestConnectMode(other, p.plan, QStringLiteral("C")));
        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)), Lck_Record({1, -1, 0}).toBytes());
        // To consult: the plan is closed and opened again in the new mode.
        files.setStationMode(QStringLiteral("N"));
        files.Close_DB();
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QCOMPARE(p.g.Cnt_DB->mode(), ConnectMode::Consult);
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)), Lck_Record({2, 0, 0}).toBytes());
        QCOMPARE(iniValue(p, "Reservation", "Updating"), QStringLiteral("N"));
        // And back to update.
        files.setStationMode(QStringLiteral("O"));
        files.Close_DB();
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QCOMPARE(p.g.Cnt_DB->mode(), ConnectMode::Update);
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)), Lck_Record({1, -1, 0}).toBytes());
        QCOMPARE(iniValue(p, "Reservation", "Updating"), QStringLiteral("O"));
        files.Close_DB();
        ReleaseConnectMode(p.plan, QStringLiteral("C"));
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
    }

    // A plan made before the indexes existed (the board's, the invoice numbers'): served as it is
    // at a consulting station, which never writes it, and given them when an updating station
    // opens it.
    void aPlanWithoutTheIndexGainsItWhenOpenedForUpdate() {
        PlanFixture p(QDate(2026, 12, 11));
        for (const char *name :
             {"Reservation_LastDay", "Invoice_InvoiceNb", "Reservation_InvNb", "Invoice_Header"})
            QVERIFY(p.exec(QStringLiteral("DROP INDEX ") + QLatin1String(name)));
        QVERIFY(p.addBooking(QStringLiteral("R1"), QStringLiteral("2026-12-01"),
                             QStringLiteral("2026-12-05")));
        const QString index = QStringLiteral(
            "SELECT count(*) FROM sqlite_schema WHERE name IN ('Reservation_LastDay', "
            "'Invoice_InvoiceNb', 'Reservation_InvNb', 'Invoice_Header')");
        auto boardRows = [&p] {
            p.g.QD->setParameter(0, QDate(2026, 12, 1));
            p.g.QD->setParameter(1, QDate(2026, 12, 31));
            for (int i = 2; i < 42; ++i)
                p.g.QD->setParameter(i, i == 2 ? QStringLiteral("R1") : QString());
            const RecordsetPtr rs = p.g.QD->open(nullptr);
            return rs ? rs->recordCount() : -1;
        };
        const QByteArray before = PlanFixture::digest(p.plan);
        PlanFiles files(p.g);
        files.setStationMode(QStringLiteral("N"));
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QCOMPARE(p.g.Cnt_DB->mode(), ConnectMode::Consult);
        QCOMPARE(boardRows(), 1);
        files.Close_DB();
        QCOMPARE(PlanFixture::digest(p.plan), before);
        QCOMPARE(p.scalar(index).toInt(), 0);

        files.setStationMode(QStringLiteral("O"));
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QCOMPARE(p.g.Cnt_DB->mode(), ConnectMode::Update);
        QCOMPARE(p.scalar(index).toInt(), 4);
        QCOMPARE(boardRows(), 1);
        // The whole table is read when it is first walked, with what was added since opening.
        QVERIFY(p.addBooking(QStringLiteral("R2"), QStringLiteral("2026-12-02"),
                             QStringLiteral("2026-12-04")));
        QCOMPARE(p.g.R_TB->recordCount(), 2);
        files.Close_DB();
        QVERIFY(integrityCheckFile(p.plan).ok());
    }

    void staleUpdateFlagIsClearedAtOpening() {
        PlanFixture p;
        QFile lck(lockFilePath(p.plan));
        QVERIFY(lck.open(QIODevice::WriteOnly));
        lck.write(Lck_Record{0, -1, 0}.toBytes());
        lck.close();
        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QVERIFY(p.g.DB_Open);
        QCOMPARE(p.g.Cnt_DB->mode(), ConnectMode::Update);
        QVERIFY(usersShown.isEmpty());
        files.Close_DB();
    }

    void damagedLockRecord() {
        PlanFixture p;
        const QByteArray damaged("\x01\x00\x00", 3);
        auto writeLck = [&] {
            QFile lck(lockFilePath(p.plan));
            QVERIFY(lck.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lck.write(damaged);
        };
        qdltest::ScriptedMessages messages;
        PlanFiles files(p.g);
        // While another station lives on the plan, the damaged record is left alone and the
        // opening stops with a clear message.
        Global_State other;
        QVERIFY(RequestConnectMode(other, p.plan, QStringLiteral("C")));
        writeLck();
        QVERIFY(!files.Open_DB(p.g.DF_nom));
        QVERIFY(!p.g.DB_Open);
        QCOMPARE(messages.ids(), QList<int>{847});
        QVERIFY(messages.shown.first().text.contains(lockFilePath(p.plan)));
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)), damaged);
        QCOMPARE(connectedUsers(p.plan).size(), 1);
        ReleaseConnectMode(p.plan, QStringLiteral("C"));
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)), damaged);

        // Once nobody lives on it, the next opening clears it as stale.
        messages.shown.clear();
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QVERIFY(p.g.DB_Open);
        QVERIFY(messages.ids().isEmpty());
        files.Close_DB();
    }

    // Texts longer than their columns, written by an outside tool: the same verdict in both
    // modes, naming the tables, and no repair offer that could not help.
    void textsTooLongGiveOneVerdict_data() {
        QTest::addColumn<QString>("updating");
        QTest::addColumn<ConnectMode>("mode");
        QTest::newRow("update") << "O" << ConnectMode::Update;
        QTest::newRow("consult") << "N" << ConnectMode::Consult;
    }
    void textsTooLongGiveOneVerdict() {
        QFETCH(QString, updating);
        QFETCH(ConnectMode, mode);
        PlanFixture p;
        QVERIFY(p.addBooking(QStringLiteral("R1"), QStringLiteral("2026-12-01"),
                             QStringLiteral("2026-12-05")));
        QVERIFY(p.addResource(QStringLiteral("R1"), 1, 1));
        {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(p.plan).constData(), &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db,
                                  "PRAGMA ignore_check_constraints = ON; "
                                  "UPDATE Reservation SET Nom = printf('%040d', 1); "
                                  "UPDATE Resource SET Resource = 'A resource name too long'",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(db);
        }
        const QByteArray before = PlanFixture::digest(p.plan);
        qdltest::ScriptedMessages messages;
        p.g.Param_Update = updating;
        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.plan));
        QCOMPARE(p.g.Cnt_DB->mode(), mode);
        QCOMPARE(messages.ids(), QList<int>{971});
        QVERIFY(messages.shown.first().text.contains(QStringLiteral(": Reservation, Resource")));
        QCOMPARE(p.g.R_TB->recordCount(), 1);
        files.Close_DB();
        QCOMPARE(PlanFixture::digest(p.plan), before);
    }

    void copiesKeepTheRightsOfThePlanWithoutOthers_data() {
        QTest::addColumn<int>("plan");
        QTest::addColumn<int>("copy");
        QTest::newRow("readable by all") << 0644 << 0640;
        QTest::newRow("shared by the group") << 0660 << 0660;
        QTest::newRow("private") << 0600 << 0600;
    }
    void copiesKeepTheRightsOfThePlanWithoutOthers() {
        QFETCH(int, plan);
        QFETCH(int, copy);
        PlanFixture p;
        QVERIFY(p.makeSlack());
        QVERIFY(::chmod(QFile::encodeName(p.plan).constData(), mode_t(plan)) == 0);
        const QString backup = p.folder.file(QStringLiteral("Copy.qdl"));
        QVERIFY(Save_Copy(0, p.plan, backup, true));
        PlanFiles files(p.g);
        QVERIFY(files.compactFromMenu(p.plan));
        for (const QString &path : {backup, p.plan}) {
            struct stat st = {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
            QCOMPARE(int(st.st_mode & 0777), copy);
        }
    }

    void refusedFormatTouchesNothing_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("message");
        // An older plan: its conversion is declined.
        QTest::newRow("older") << "4.0" << 271;
        QTest::newRow("newer") << "9.99" << 762;
    }
    void refusedFormatTouchesNothing() {
        QFETCH(QString, version);
        QFETCH(int, message);
        PlanFixture p;
        QVERIFY(p.exec(QStringLiteral("UPDATE DataBaseInfo SET Version = ?"), {version}));
        const QByteArray before = PlanFixture::digest(p.plan);
        qdltest::ScriptedMessages messages;
        messages.answers << MsgAnswer::No;
        PlanFiles files(p.g);
        QVERIFY(!files.Open_DB(p.g.DF_nom));
        QVERIFY(!p.g.DB_Open);
        QCOMPARE(messages.ids(), QList<int>{message});
        QCOMPARE(PlanFixture::digest(p.plan), before);
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
        QVERIFY(iniValue(p, "Remember", "LastFile").isEmpty());
    }

    void weeklyCompaction_data() {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("backupThere");
        QTest::addColumn<bool>("otherStation");
        QTest::addColumn<bool>("compacted");
        QTest::addColumn<bool>("dateWritten");
        QTest::newRow("6 days") << 6 << false << false << false << false;
        QTest::newRow("7 days") << 7 << false << false << true << true;
        QTest::newRow("30 days") << 30 << false << false << true << true;
        QTest::newRow("back-up already there") << 7 << true << false << false << true;
        QTest::newRow("another station consults") << 7 << false << true << false << true;
    }
    void weeklyCompaction() {
        QFETCH(int, daysAgo);
        QFETCH(bool, backupThere);
        QFETCH(bool, otherStation);
        QFETCH(bool, compacted);
        QFETCH(bool, dateWritten);
        const QDate day(2026, 12, 11);
        PlanFixture p(day);
        const qdltest::ScriptedMessages &messages = p.messages;
        QVERIFY(p.addBooking(QStringLiteral("R1"), QStringLiteral("2026-12-01"),
                             QStringLiteral("2026-12-05")));
        QVERIFY(p.makeSlack());
        QVERIFY(p.freePages() > 0);
        const QString backup = p.folder.file(QStringLiteral("Hotel~BeforeCompact.qdl"));
        if (backupThere) {
            QFile f(backup);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older back-up");
        }
        Global_State other;
        if (otherStation) {
            QVERIFY(RequestConnectMode(other, p.plan, QStringLiteral("C")));
        }
        p.g.LastCompact = day.addDays(-daysAgo);
        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QVERIFY(p.g.DB_Open);
        QVERIFY(messages.ids().isEmpty());
        QCOMPARE(iniValue(p, "Remember", "AutoCompact"),
                 dateWritten ? QStringLiteral("261211") : QString());
        // While open, the record holds this station's update flag only: no exclusive flag left.
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)),
                 Lck_Record({qint16(otherStation ? 1 : 0), -1, 0}).toBytes());
        files.Close_DB();
        if (otherStation)
            ReleaseConnectMode(p.plan, QStringLiteral("C"));

        QCOMPARE(p.freePages() == 0, compacted);
        if (backupThere) {
            QCOMPARE(PlanFixture::bytes(backup), QByteArray("older back-up"));
        } else if (compacted) {
            // The back-up is a sound, compacted copy of the plan as it was.
            QVERIFY(integrityCheckFile(backup).ok());
            QCOMPARE(p.freePages(backup), 0);
            QVERIFY(hasBoardIndex(p, backup));
            QVERIFY(hasBoardIndex(p, p.plan));
            QCOMPARE(
                p.scalar(QStringLiteral("SELECT COUNT(*) FROM Reservation"), {}, backup).toInt(),
                1);
        } else {
            QVERIFY(!QFile::exists(backup));
        }
        QCOMPARE(p.scalar(QStringLiteral("SELECT COUNT(*) FROM Reservation")).toInt(), 1);
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("~Temp")).isEmpty());
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("~Compact.")).isEmpty());
    }

    void damagedPlanRepairOffer_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("repair") << int(MsgAnswer::Yes);
        QTest::newRow("no repair") << int(MsgAnswer::No);
    }
    void damagedPlanRepairOffer() {
        QFETCH(int, answer);
        PlanFixture p;
        // Not a plan of ours any more: a table is missing. A repair cannot bring it back.
        QVERIFY(p.exec(QStringLiteral("DROP TABLE Invoice")));
        qdltest::ScriptedMessages messages;
        messages.answers << MsgAnswer(answer);
        PlanFiles files(p.g);
        QVERIFY(!files.Open_DB(p.g.DF_nom));
        QVERIFY(!p.g.DB_Open);
        QCOMPARE(messages.ids(), QList<int>{250}); // asked once only
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
        QVERIFY(!QFile::exists(rosterFilePath(p.plan)));
        QVERIFY(!p.g.Cnt_DB);
        QVERIFY(QFile::exists(p.plan));
        QCOMPARE(p.scalar(QStringLiteral("SELECT Version FROM DataBaseInfo")).toString(),
                 QStringLiteral("5.20"));
    }

    void unrescuablePlanStaysAsItWas() {
        PlanFixture p;
        QVERIFY(p.addBookings(50, QStringLiteral("R")));
        // Damage the pages of the bookings' table, keeping the file's header.
        const int pageSize = p.scalar(QStringLiteral("PRAGMA page_size")).toInt();
        const int root =
            p.scalar(
                 QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Reservation'"))
                .toInt();
        {
            QFile f(p.plan);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(qint64(root - 1) * pageSize));
            f.write(QByteArray(pageSize, '\x5a'));
        }
        const QByteArray before = PlanFixture::digest(p.plan);
        qdltest::ScriptedMessages messages;
        messages.answers << MsgAnswer::Yes;
        PlanFiles files(p.g);
        QVERIFY(!files.Open_DB(p.g.DF_nom));
        QVERIFY(!p.g.DB_Open);
        // One offer; the engine cannot rescue the file, which stays exactly as it was.
        QCOMPARE(messages.ids(), (QList<int>{250, 272}));
        QCOMPARE(PlanFixture::digest(p.plan), before);
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("~Compact.")).isEmpty());
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
    }

    // Each step of an opening, met while another station holds the plan: refused as busy,
    // neither a damaged file nor an answer (no format, no tables, no objects), with nothing said
    // and nothing changed. The plan's settling before it is opened meets a station in the middle
    // of a write, whose journal is beside the plan.
    void eachStepOfTheOpeningIsRefusedAsBusy_data() {
        QTest::addColumn<QString>("step");
        for (const char *step : {"settling", "conversion look", "connect", "structure check",
                                 "quick check", "texts too long", "plan objects"})
            QTest::newRow(step) << QString::fromLatin1(step);
    }
    void eachStepOfTheOpeningIsRefusedAsBusy() {
        QFETCH(QString, step);
        PlanFixture p;
        QVERIFY(p.planOk());
        // The steps after the connection work on one made before the plan was held.
        QVERIFY(Connect_DB(p.plan, p.g.Cnt_DB, p.g.Cat_DB, QStringLiteral("U")).ok());
        const QByteArray before = PlanFixture::digest(p.plan);
        PlanFiles files(p.g);
        std::optional<qdltest::PlanHeld> held;
        std::optional<WriteUnderWay> write;
        if (step == "settling") {
            write.emplace(p);
            QVERIFY(write->held() && hasRollbackJournal(p.plan));
        } else {
            held.emplace(p);
            QVERIFY(held->held());
        }

        DbStatus st;
        bool answered = false; // whether anything read was given as the plan's
        if (step == "settling") {
            const PlanFileState state = settlePlanFile(p.plan);
            st = state == PlanFileState::Busy ? DbStatus::failure(DbError::Busy, QString())
                                              : DbStatus::success();
            answered = state != PlanFileState::Busy;
        } else if (step == "conversion look") {
            const DbRead<bool> format = Convert_DB(p.g, p.plan);
            st = format.status;
            answered = format.value;
        } else if (step == "connect") {
            ConnectionPtr c;
            CatalogPtr cat;
            st = Connect_DB(p.plan, c, cat, QStringLiteral("C"));
            answered = c || cat;
        } else if (step == "structure check") {
            st = checkPlanStructure(p.g.Cnt_DB);
        } else if (step == "quick check") {
            st = quickCheckPages(p.g.Cnt_DB);
        } else if (step == "texts too long") {
            const DbRead<QStringList> texts = textsTooLong(p.g.Cnt_DB);
            st = texts.status;
            answered = !texts.value.isEmpty();
        } else {
            st = files.openPlanObjects();
            answered = p.g.Dbinfo || p.g.RR;
        }
        QVERIFY2(st.error == DbError::Busy, qPrintable(st.message));
        QVERIFY(!answered);
        QVERIFY(p.messages.ids().isEmpty());
        held.reset();
        write.reset();
        QCOMPARE(PlanFixture::digest(p.plan), before);
        // Once free, the same step answers.
        QVERIFY(step != "quick check" || quickCheckPages(p.g.Cnt_DB).ok());
        QVERIFY(step != "plan objects" || files.openPlanObjects().ok());
    }

    // An opening while another station holds the plan, at an updating or a consulting station,
    // with another station registered, with the weekly compaction due, or in the middle of
    // another station's write: one message naming the plan as busy, no repair offered, and the
    // plan, its lock record and the options file (the plan remembered, the station's mode, the
    // date of the last compaction) as they were. Once the plan is free, it opens.
    void aBusyPlanIsSaidAsBusyAndLeftAsItWas_data() {
        QTest::addColumn<QString>("updating");
        QTest::addColumn<bool>("otherStation");
        QTest::addColumn<bool>("compactionDue");
        QTest::addColumn<bool>("writing");
        QTest::newRow("update station") << "O" << false << false << false;
        QTest::newRow("update station, another consults") << "O" << true << false << false;
        QTest::newRow("consult station") << "N" << false << false << false;
        QTest::newRow("weekly compaction due") << "O" << false << true << false;
        QTest::newRow("a write under way") << "O" << false << false << true;
    }
    void aBusyPlanIsSaidAsBusyAndLeftAsItWas() {
        QFETCH(QString, updating);
        QFETCH(bool, otherStation);
        QFETCH(bool, compactionDue);
        QFETCH(bool, writing);
        PlanFixture p;
        QVERIFY(p.planOk());
        p.g.Param_Update = updating;
        p.setIni(QStringLiteral("Reservation"), QStringLiteral("Updating"), updating);
        p.setIni(QStringLiteral("Remember"), QStringLiteral("LastFile"), p.plan);
        p.setIni(QStringLiteral("Remember"), QStringLiteral("AutoCompact"),
                 QStringLiteral("261101"));
        if (compactionDue)
            p.g.LastCompact = QDate(2026, 11, 1);
        Global_State other;
        if (otherStation)
            QVERIFY(RequestConnectMode(other, p.plan, QStringLiteral("C")));
        const QByteArray options = PlanFixture::bytes(p.g.PathIni);
        const QByteArray record = PlanFixture::bytes(lockFilePath(p.plan));
        const QByteArray before = PlanFixture::digest(p.plan);
        std::optional<qdltest::PlanHeld> held;
        std::optional<WriteUnderWay> write;
        if (writing) {
            write.emplace(p);
            QVERIFY(write->held());
            QVERIFY(hasRollbackJournal(p.plan));
        } else {
            held.emplace(p);
            QVERIFY(held->held());
        }

        PlanFiles files(p.g);
        const PlanOpening opening = files.Open_DB(p.plan);
        QVERIFY(!opening);
        QVERIFY(opening.busy());
        QVERIFY(!p.g.DB_Open && !p.g.Cnt_DB && !p.g.Cat_DB && !p.g.Dbinfo);
        QCOMPARE(p.messages.ids(), QList<int>{884});
        QCOMPARE(p.messages.shown.first().text, withValue(Res_Text(884), p.plan));
        QVERIFY(usersShown.isEmpty());
        QCOMPARE(p.g.Param_Update, updating);
        QCOMPARE(PlanFixture::bytes(p.g.PathIni), options);
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)), record);
        QCOMPARE(connectedUsers(p.plan).size(), otherStation ? 1 : 0);
        QVERIFY(!QFile::exists(p.folder.file(QStringLiteral("Hotel~BeforeCompact.qdl"))));
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("~Temp")).isEmpty());
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("~Compact.")).isEmpty());
        held.reset();
        write.reset();
        QCOMPARE(PlanFixture::digest(p.plan), before);

        p.messages.shown.clear();
        QVERIFY(files.Open_DB(p.plan));
        QVERIFY(p.messages.ids().isEmpty());
        QCOMPARE(p.g.Cnt_DB->mode(), updating == "O" ? ConnectMode::Update : ConnectMode::Consult);
        files.Close_DB();
        if (otherStation)
            ReleaseConnectMode(p.plan, QStringLiteral("C"));
    }

    // The weekly compaction due while a writer that no lock record knows (an outside tool) is in
    // the middle of a write: the plan's write lock is not to be had, so neither the back-up nor
    // the compaction is begun, and the next opening tries again. The plan opens all the same,
    // and the writer's work reaches the plan.
    void weeklyCompactionWaitsForAWriterAtWork() {
        PlanFixture p;
        QVERIFY(p.makeSlack());
        p.setIni(QStringLiteral("Remember"), QStringLiteral("AutoCompact"),
                 QStringLiteral("261101"));
        p.g.LastCompact = QDate(2026, 11, 1);
        const ConnectionPtr writer = p.openConnection();
        QVERIFY(writer->execute(QStringLiteral("BEGIN IMMEDIATE")).ok());
        QVERIFY(writer
                    ->execute(QStringLiteral("INSERT INTO DayColor (IdDay, Color) VALUES (?, 3)"),
                              {QStringLiteral("2026-12-24")})
                    .ok());
        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.plan));
        QVERIFY(p.messages.ids().isEmpty());
        QVERIFY(!QFile::exists(p.folder.file(QStringLiteral("Hotel~BeforeCompact.qdl"))));
        QCOMPARE(iniValue(p, "Remember", "AutoCompact"), QStringLiteral("261101"));
        QVERIFY(p.freePages() > 0);
        QVERIFY(writer->execute(QStringLiteral("COMMIT")).ok());
        QCOMPARE(p.scalar(QStringLiteral("SELECT count(*) FROM DayColor")).toInt(), 1);
        files.Close_DB();
        writer->close();

        // Free: the next opening makes both.
        QVERIFY(files.Open_DB(p.plan));
        QVERIFY(QFile::exists(p.folder.file(QStringLiteral("Hotel~BeforeCompact.qdl"))));
        QCOMPARE(iniValue(p, "Remember", "AutoCompact"), QStringLiteral("261211"));
        files.Close_DB();
        QCOMPARE(p.freePages(), 0);
        QCOMPARE(p.scalar(QStringLiteral("SELECT count(*) FROM DayColor")).toInt(), 1);
    }

    void backupFromMenu() {
        PlanFixture p(QDate(2026, 12, 11));
        QVERIFY(p.addBooking(QStringLiteral("R1"), QStringLiteral("2026-12-01"),
                             QStringLiteral("2026-12-05")));
        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QVERIFY(p.g.DB_Open);
        qdltest::ScriptedMessages messages;

        // The plan itself, however it is spelled: refused, nothing written.
        files.saveBackup(p.folder.path() + QStringLiteral("/./Hotel.qdl"));
        QCOMPARE(messages.ids(), QList<int>{379});

        // An existing file, answer No: left as it was.
        const QString target = files.proposedBackupPath();
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older copy");
        }
        messages.shown.clear();
        messages.answers << MsgAnswer::No;
        QVERIFY(!files.saveBackup(target));
        QCOMPARE(messages.ids(), QList<int>{365});
        QCOMPARE(messages.shown.first().defaultAnswer, MsgAnswer::No);
        QCOMPARE(PlanFixture::bytes(target), QByteArray("older copy"));

        // Yes: replaced by a compacted copy of the open plan, and 321.
        messages.shown.clear();
        messages.answers << MsgAnswer::Yes;
        QVERIFY(files.saveBackup(target));
        QCOMPARE(messages.ids(), (QList<int>{365, 321}));
        QVERIFY(integrityCheckFile(target).ok());
        QCOMPARE(p.scalar(QStringLiteral("SELECT COUNT(*) FROM Reservation"), {}, target).toInt(),
                 1);
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("~Temp")).isEmpty());
        // The plan stays open and registered as before.
        QVERIFY(p.g.DB_Open);
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)), Lck_Record({0, -1, 0}).toBytes());
        files.Close_DB();
    }

    void failedCopyReportsFailure() {
        PlanFixture p;
        qdltest::ScriptedMessages messages;
        // A folder that does not exist: nothing can be copied there.
        QVERIFY(!Save_Copy(0, p.plan, p.folder.file(QStringLiteral("missing/Copy.qdl")), false));
        QCOMPARE(messages.ids(), QList<int>{318});

        // The plan deleted while open: the copy fails, and no success is claimed.
        messages.shown.clear();
        const QString copy = p.folder.file(QStringLiteral("Copy.qdl"));
        QVERIFY(QFile::remove(p.plan));
        QVERIFY(!Save_Copy(0, p.plan, copy, false));
        QCOMPARE(messages.ids(), QList<int>{318});
        QVERIFY(!QFile::exists(copy));
    }

    void fullDiskLosesNothing() {
        PlanFixture p;
        QVERIFY(p.addBookings(200, QStringLiteral("R")));
        QVERIFY(p.makeSlack());
        const QString backup = p.folder.file(QStringLiteral("Hotel_Old.qdl"));
        QVERIFY(QFile::copy(p.plan, backup));
        const QByteArray planBefore = PlanFixture::digest(p.plan);
        const QByteArray backupBefore = PlanFixture::digest(backup);
        qdltest::ScriptedMessages messages;
        PlanFiles files(p.g);
        {
            FullDisk full(16 * 1024);
            // Compaction: the plan stays as it was, no work file is left.
            QVERIFY(RequestConnectMode(p.g, p.plan, QStringLiteral("E")));
            QCOMPARE(Compact_DB(0, p.plan, true), CompactOutcome::Failed);
            ReleaseConnectMode(p.plan, QStringLiteral("E"));
            // Back-up over an older back-up: the older one stays whole.
            QVERIFY(!Save_Copy(0, p.plan, backup, false));
        }
        QCOMPARE(messages.ids(), (QList<int>{272, 318}));
        QCOMPARE(PlanFixture::digest(p.plan), planBefore);
        QCOMPARE(PlanFixture::digest(backup), backupBefore);
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("~Compact.")).isEmpty());
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("~Temp")).isEmpty());
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));

        // With room again the same compaction succeeds.
        messages.shown.clear();
        QVERIFY(files.compactFromMenu(p.g.DF_nom));
        QCOMPARE(messages.ids(), QList<int>{270});
        QCOMPARE(p.freePages(), 0);
        QCOMPARE(p.scalar(QStringLiteral("SELECT COUNT(*) FROM Reservation")).toInt(), 200);
    }

    void compactionFromMenuRefusedWhileOthersWork() {
        PlanFixture p;
        Global_State other;
        QVERIFY(RequestConnectMode(other, p.plan, QStringLiteral("C")));
        const QByteArray before = PlanFixture::digest(p.plan);
        qdltest::ScriptedMessages messages;
        PlanFiles files(p.g);
        QVERIFY(!files.compactFromMenu(p.g.DF_nom));
        QCOMPARE(usersShown, QList<int>{715});
        QVERIFY(messages.ids().isEmpty());
        QCOMPARE(PlanFixture::digest(p.plan), before);
        ReleaseConnectMode(p.plan, QStringLiteral("C"));
    }

    void compactionNeverReplacesAPlanSomebodyJoined() {
        PlanFixture p;
        QVERIFY(p.makeSlack());
        const QByteArray before = PlanFixture::digest(p.plan);
        qdltest::ScriptedMessages messages;
        QVERIFY(RequestConnectMode(p.g, p.plan, QStringLiteral("E")));
        // Update mode is granted beside an exclusive registration; that station then works on
        // the plan file, which must stay the file it opened.
        Global_State other;
        QVERIFY(RequestConnectMode(other, p.plan, QStringLiteral("U")));
        QCOMPARE(Compact_DB(0, p.plan, true), CompactOutcome::InUse);
        QVERIFY(messages.ids().isEmpty()); // as when exclusive mode is refused
        QCOMPARE(PlanFixture::digest(p.plan), before);
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("~Compact.")).isEmpty());
        ReleaseConnectMode(p.plan, QStringLiteral("U"));
        ReleaseConnectMode(p.plan, QStringLiteral("E"));
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
    }

    void silentSaveOncePerVersion() {
        PlanFixture p;
        qdltest::ScriptedMessages messages;
        QVERIFY(SilentSave(0, p.plan, QStringLiteral("4.0")));
        const QString copy = p.folder.file(QStringLiteral("Hotel~Before 4.0 conversion.qdl"));
        QVERIFY(QFile::exists(copy));
        const QByteArray first = PlanFixture::digest(copy);
        QVERIFY(p.addBooking(QStringLiteral("R1"), QStringLiteral("2026-01-01"),
                             QStringLiteral("2026-01-02")));
        QVERIFY(SilentSave(0, p.plan, QStringLiteral("4.0")));
        QCOMPARE(PlanFixture::digest(copy), first);
        QVERIFY(messages.ids().isEmpty());
    }

    void extraction() {
        PlanFixture p(QDate(2026, 12, 11));
        QVERIFY(p.addBooking(QStringLiteral("R1"), QStringLiteral("2026-12-01"),
                             QStringLiteral("2026-12-10"), 4));
        QVERIFY(p.addBooking(QStringLiteral("R2"), QStringLiteral("2026-12-01"),
                             QStringLiteral("2026-12-11")));
        QVERIFY(p.addBooking(QStringLiteral("R3"), QStringLiteral("2026-12-05"),
                             QStringLiteral("2027-01-02")));
        QVERIFY(p.addInvoice(4, QStringLiteral("0")));
        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QVERIFY(p.g.DB_Open);
        qdltest::ScriptedMessages messages;

        files.extractTo(p.plan);
        QCOMPARE(messages.ids(), QList<int>{397});

        messages.shown.clear();
        const QString target = files.proposedExtractionPath();
        files.extractTo(target);
        QCOMPARE(messages.ids(), QList<int>{431});
        QCOMPARE(p.scalar(QStringLiteral("SELECT group_concat(Resource, ',') FROM "
                                         "(SELECT Resource FROM Reservation ORDER BY rowid)"),
                          {}, target)
                     .toString(),
                 QStringLiteral("R2,R3"));
        QCOMPARE(p.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice"), {}, target).toInt(), 1);
        QCOMPARE(p.freePages(target), 0);
        QVERIFY(hasBoardIndex(p, target));
        QVERIFY(!QFile::exists(lockFilePath(target)));
        QVERIFY(!QFile::exists(rosterFilePath(target)));
        // The open plan keeps every row, and its recordset still sees them.
        QCOMPARE(p.scalar(QStringLiteral("SELECT COUNT(*) FROM Reservation")).toInt(), 3);
        QVERIFY(p.g.R_TB->requery().ok());
        QCOMPARE(p.g.R_TB->recordCount(), 3);

        // A copy that cannot be made stops the extraction with 432.
        messages.shown.clear();
        files.extractTo(p.folder.file(QStringLiteral("missing/Extract.qdl")));
        QCOMPARE(messages.ids(), (QList<int>{318, 432}));

        // A file that another station works on is not replaced.
        Global_State other;
        QVERIFY(RequestConnectMode(other, target, QStringLiteral("C")));
        const QByteArray inUse = PlanFixture::digest(target);
        messages.shown.clear();
        messages.answers << MsgAnswer::Yes;
        files.extractTo(target);
        QCOMPARE(messages.ids(), (QList<int>{428, 846, 432}));
        QCOMPARE(PlanFixture::digest(target), inUse);
        ReleaseConnectMode(target, QStringLiteral("C"));
        files.Close_DB();
    }

    void purgeLimit_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("years");
        QTest::addColumn<QDate>("limit");
        QTest::newRow("2 years") << QDate(2026, 12, 11) << "2" << QDate(2024, 12, 1);
        QTest::newRow("1 year") << QDate(2026, 3, 15) << "1" << QDate(2025, 3, 1);
        QTest::newRow("0 years") << QDate(2026, 3, 15) << "0" << QDate(2026, 3, 1);
        QTest::newRow("29 February") << QDate(2028, 2, 29) << "1" << QDate(2027, 2, 1);
    }
    void purgeLimit() {
        QFETCH(QDate, today);
        QFETCH(QString, years);
        QTEST(PlanFiles::purgeLimit(today, years), "limit");
    }

    void purge() {
        PlanFixture p(QDate(2026, 3, 15));
        // Limit 1 March 2025.
        QVERIFY(p.addBooking(QStringLiteral("Old"), QStringLiteral("2025-02-20"),
                             QStringLiteral("2025-02-28"), 5));
        QVERIFY(p.addBooking(QStringLiteral("OnLimit"), QStringLiteral("2025-02-25"),
                             QStringLiteral("2025-03-01"), 6));
        QVERIFY(p.addBooking(QStringLiteral("NoInvoice"), QStringLiteral("2025-01-01"),
                             QStringLiteral("2025-01-05")));
        // A split booking: its first part is old, its second stays; they share invoice 7.
        QVERIFY(p.addBooking(QStringLiteral("Split1"), QStringLiteral("2025-02-10"),
                             QStringLiteral("2025-02-20"), 7, QStringLiteral("1")));
        QVERIFY(p.addBooking(QStringLiteral("Split2"), QStringLiteral("2025-02-20"),
                             QStringLiteral("2025-03-05"), 7, QStringLiteral("2")));
        // A group whose rows are all old, sharing invoice 8.
        QVERIFY(p.addBooking(QString(), QStringLiteral("2024-05-01"), QStringLiteral("2024-05-04"),
                             8, QStringLiteral("3")));
        QVERIFY(p.addBooking(QStringLiteral("G1"), QStringLiteral("2024-05-01"),
                             QStringLiteral("2024-05-04"), 8));
        QVERIFY(p.addBooking(QStringLiteral("G2"), QStringLiteral("2024-05-01"),
                             QStringLiteral("2024-05-04"), 8));
        for (int inv : {5, 6, 7, 8}) {
            QVERIFY(p.addInvoice(inv, QStringLiteral("0")));
            QVERIFY(p.addInvoice(inv, QStringLiteral("1")));
        }
        // Cash sales: one before the limit, one on it.
        QVERIFY(p.addInvoice(20, QStringLiteral("0"), QStringLiteral("2025-02-28"),
                             QStringLiteral("Y")));
        QVERIFY(p.addInvoice(20, QStringLiteral("1")));
        QVERIFY(p.addInvoice(21, QStringLiteral("0"), QStringLiteral("2025-03-01"),
                             QStringLiteral("Y")));
        QVERIFY(p.addInvoice(21, QStringLiteral("1")));

        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QVERIFY(p.g.DB_Open);
        p.g.Param_YK = QStringLiteral("1");
        const QByteArray before = PlanFixture::digest(p.plan);

        qdltest::ScriptedMessages messages;
        messages.answers << MsgAnswer::No;
        QVERIFY(!files.purge());
        QCOMPARE(messages.ids(), QList<int>{287});
        QCOMPARE(
            messages.shown.first().text,
            QStringLiteral("Do you really want to purge bookings previous to the : 01/03/2025 ?"));
        QCOMPARE(messages.shown.first().defaultAnswer, MsgAnswer::No);
        QCOMPARE(PlanFixture::digest(p.plan), before);

        // The booking on show keeps its invoice number, the invoice editor its objects.
        p.g.InvNb_L = QStringLiteral("123");
        messages.shown.clear();
        messages.answers << MsgAnswer::Yes;
        QVERIFY(files.purge());
        QCOMPARE(messages.ids(), (QList<int>{287, 320}));
        QCOMPARE(p.g.InvNb_L, QStringLiteral("123"));
        QVERIFY(!p.g.QInv_C && !p.g.RInv_C);
        QCOMPARE(p.scalar(QStringLiteral("SELECT group_concat(Resource, ',') FROM "
                                         "(SELECT Resource FROM Reservation ORDER BY rowid)"))
                     .toString(),
                 QStringLiteral("OnLimit,Split2"));
        QCOMPARE(p.scalar(QStringLiteral("SELECT group_concat(n, ',') FROM (SELECT DISTINCT "
                                         "InvoiceNb AS n FROM Invoice ORDER BY InvoiceNb)"))
                     .toString(),
                 QStringLiteral("6,7,21"));
        QCOMPARE(p.g.R_TB->recordCount(), 2);
        files.Close_DB();
    }

    void purgeFailingHalfWayChangesNothing() {
        PlanFixture p(QDate(2026, 3, 15));
        QVERIFY(p.addBooking(QStringLiteral("Old"), QStringLiteral("2024-02-20"),
                             QStringLiteral("2024-02-28"), 5));
        QVERIFY(p.addBooking(QStringLiteral("Older"), QStringLiteral("2023-02-20"),
                             QStringLiteral("2023-02-28")));
        QVERIFY(p.addInvoice(5, QStringLiteral("0")));
        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.g.DF_nom));
        QVERIFY(p.g.DB_Open);
        p.g.Param_YK = QStringLiteral("1");
        // The invoice lines can no longer be reached: the purge fails after deleting bookings.
        QVERIFY(p.exec(QStringLiteral("ALTER TABLE Invoice RENAME TO Invoice_Gone")));
        qdltest::ScriptedMessages messages;
        messages.answers << MsgAnswer::Yes;
        QVERIFY(!files.purge());
        QCOMPARE(messages.ids(), (QList<int>{287, 848}));
        QCOMPARE(p.scalar(QStringLiteral("SELECT COUNT(*) FROM Reservation")).toInt(), 2);
        files.Close_DB();
    }

    // A purge the plan refuses says the plan's reason in the station's language, a plan busy at
    // another station in the program's own words for it; nothing is removed. A purge only
    // deletes rows, which no rule or full disk refuses.
    void purgeRefusedByThePlan_data() {
        qdltest::addRefusalRows({qdltest::PlanRefusal::Busy, qdltest::PlanRefusal::ReadOnly,
                                 qdltest::PlanRefusal::Damaged});
    }
    void purgeRefusedByThePlan() {
        QFETCH(qdltest::PlanRefusal, refusal);
        QFETCH(int, lg);
        PlanFixture p(QDate(2026, 3, 15));
        QVERIFY(p.addBooking(QStringLiteral("Old"), QStringLiteral("2024-02-20"),
                             QStringLiteral("2024-02-28")));
        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.g.DF_nom));
        p.g.Param_YK = QStringLiteral("1");
        p.g.Id_Lg = lg;
        p.messages.answers << MsgAnswer::Yes;
        {
            const qdltest::RefusingPlan refusing(p, refusal, QStringLiteral("Reservation"));
            QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
            QVERIFY(!files.purge());
        }
        QCOMPARE(p.messages.shown.size(), 2);
        QCOMPARE(qdltest::idAndText(p.messages.shown.last()),
                 qdltest::refusedWrite(848, lg, refusal));
        QCOMPARE(p.scalar(QStringLiteral("SELECT COUNT(*) FROM Reservation")).toInt(), 1);
        files.Close_DB();
    }
};

QDL_TEST(PlanFilesTest)
#include "tst_PlanFiles.moc"
