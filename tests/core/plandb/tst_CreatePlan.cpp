// Making a new plan file: its first rows, the copies from the open plan that the user accepts,
// a failed creation that leaves nothing, an existing file left alone, and the views answering
// in the command-line shell.
#include "Fixtures.h"
#include "TestMain.h"

#include "core/plandb/Connecting.h"
#include "core/plandb/Creation.h"
#include "core/plandb/Schema.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/ScopedOverride.h"
#include "core/platform/db/Db.h"
#include "core/state/GlobalState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace qdl;
using qdltest::ScriptedMessages;

namespace {

// Options text that init writes for every test: newPlanWithoutAnOpenPlan expects the [Reservation]
// and [Remember] lines in the new plan's Option row, and expects the pbkdf2 value and the
// AccesOptions password to be left out.
const QByteArray iniText = "[Reservation]\nUpdating=O\nLanguage=E\n"
                           "[Security]\nAccesPlanning=pbkdf2-sha256$1000$c2FsdA==$aGFzaA==\n"
                           "AccesOptions=secret\n[Remember]\nLastFile=/tmp/x.qdl\n";

// Gives an empty array when the file cannot be opened, so the byte comparisons here prove a file
// unchanged only if it was readable to begin with.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each row becomes its fields' texts joined by '|', and a null field gives an empty text; the
// Header default "200|200|2000|8000||0|0|0|0|false" has such an empty fifth field. A failed query
// gives {"ERROR"}, so a broken query cannot pass as an empty table.
QStringList column(const ConnectionPtr &c, const QString &sql) {
    QStringList out;
    RecordsetPtr r = Recordset::openSql(c, sql, {}, nullptr);
    if (!r)
        return {QStringLiteral("ERROR")};
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        QStringList cells;
        for (int i = 0; i < r->fieldCount(); ++i)
            cells << r->value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class CreatePlan : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Shared with Create_DB and Connect_DB: init resets it before each test, openSourcePlan fills
    // the connection, catalogue and DB_Open flag, and closeSourcePlan clears them again.
    Global_State g_;

    // A plan open at this station, with a black list, accounts, groups and a header of its own.
    void openSourcePlan(const QString &name, const QString &mode = QStringLiteral("U")) {
        const QString path = dir_.filePath(name);
        // No plan is open in g_ yet, so no copy question is expected; the scripted service is
        // there in case one is shown.
        ScriptedMessages none;
        QVERIFY(Create_DB(g_, path));
        ConnectionPtr c = Connection::open(path, ConnectMode::Update);
        QVERIFY(c);
        QVERIFY(
            c
                ->execute(QStringLiteral(
                    "INSERT INTO T_BlackList (Nom, Remark) VALUES ('Bad', 'never'), ('Worse', '')"))
                .ok());
        QVERIFY(c->execute(QStringLiteral("INSERT INTO Designation (Designation, UnitPrice, Day, "
                                          "Year_NC) VALUES ('Night', 80.5, 12.25, 3)"))
                    .ok());
        QVERIFY(c->execute(QStringLiteral("INSERT INTO Modification (Modification, Rate, Included) "
                                          "VALUES ('VAT', 7.7, 0)"))
                    .ok());
        QVERIFY(
            c->execute(QStringLiteral("INSERT INTO Payment (Payment, Month) VALUES ('Cash', 99)"))
                .ok());
        QVERIFY(c->execute(QStringLiteral("INSERT INTO AccountGroup (\"Group\", Account, Sign) "
                                          "VALUES ('Rooms', 'Night', '+')"))
                    .ok());
        // Values of its own in the header, so a test can see whether the header reaches the new
        // plan; they do only when invoicing is accepted.
        QVERIFY(c->execute(QStringLiteral("UPDATE Header SET IdLeft = 333, LgPath = '/logo.png'"))
                    .ok());
        QVERIFY(c->execute(QStringLiteral("INSERT INTO Resource (Resource) VALUES ('R1')")).ok());
        // The direct connection is dropped before Connect_DB reopens the file in the requested
        // mode.
        c.reset();
        QVERIFY(Connect_DB(path, g_.Cnt_DB, g_.Cat_DB, mode).ok());
        // With DB_Open set, Create_DB treats this plan as the open one and asks messages 534 and
        // 535 about copying from it.
        g_.DB_Open = true;
    }

    void closeSourcePlan() {
        g_.Cnt_DB.reset();
        g_.Cat_DB.reset();
        g_.DB_Open = false;
    }

private Q_SLOTS:
    void init() {
        // Qt Test calls init before each test function, and the file is truncated, so a test that
        // points PathIni elsewhere cannot affect the next one.
        g_ = Global_State();
        g_.PathIni = dir_.filePath(QStringLiteral("Quendalimbar.ini"));
        QFile f(g_.PathIni);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(iniText);
    }

    void newPlanWithoutAnOpenPlan() {
        ScriptedMessages messages;
        const QString path = dir_.filePath(QStringLiteral("new.qdl"));
        QVERIFY(Create_DB(g_, path));
        QVERIFY(messages.ids().isEmpty());
        ConnectionPtr c = Connection::open(path, ConnectMode::Consult);
        QVERIFY(c);
        QVERIFY(quickCheckPlan(c).ok());
        // A plan made with no open plan holds only default rows: one Header row and one
        // DataBaseInfo row, with every listed table empty.
        QCOMPARE(column(c, QStringLiteral("SELECT * FROM Header")),
                 QStringList({"200|200|2000|8000||0|0|0|0|false"}));
        QCOMPARE(column(c, QStringLiteral("SELECT * FROM DataBaseInfo")),
                 QStringList({"5.20|0|0|0"}));
        for (const char *t : {"T_BlackList", "Designation", "Modification", "Payment",
                              "AccountGroup", "Reservation", "Resource", "Invoice"})
            QCOMPARE(c->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(t)),
                               {}, nullptr)
                         .toInt(),
                     0);
        // The options copy: the file's text without codes and passwords, line breaks kept.
        const QStringList option = column(c, QStringLiteral("SELECT Option FROM Option"));
        QCOMPARE(option.size(), 1);
        QVERIFY(option[0].contains(QStringLiteral("[Reservation]\nUpdating=O\n")));
        QVERIFY(option[0].contains(QStringLiteral("LastFile=/tmp/x.qdl")));
        QVERIFY(!option[0].contains(QStringLiteral("pbkdf2")));
        QVERIFY(!option[0].contains(QStringLiteral("secret")));
        // Every view of the program's catalogue is in the file.
        QStringList views;
        for (const StoredQuery &q : storedQueries())
            if (q.isView)
                views << q.name;
        // Compared as ordered lists: the file's views must match the catalogue's view entries one
        // for one, in the same order.
        QCOMPARE(Catalog(c).views(nullptr), views);
    }

    void copiesFromTheOpenPlan_data() {
        QTest::addColumn<bool>("blackList");
        QTest::addColumn<bool>("invoicing");
        QTest::addColumn<QString>("mode");
        // Each row sets the answers to the two copy questions; the "C" row checks that the copies
        // also work when the open plan is only consulted.
        QTest::newRow("both") << true << true << "U";
        QTest::newRow("both, open plan in consult mode") << true << true << "C";
        QTest::newRow("black list only") << true << false << "U";
        QTest::newRow("invoicing only") << false << true << "U";
        QTest::newRow("neither") << false << false << "U";
    }
    void copiesFromTheOpenPlan() {
        QFETCH(bool, blackList);
        QFETCH(bool, invoicing);
        QFETCH(QString, mode);
        // The name is built from the row's values, so each data row works on files of its own in
        // the shared temporary folder.
        openSourcePlan(QStringLiteral("source-%1%2%3.qdl").arg(blackList).arg(invoicing).arg(mode),
                       mode);
        const QByteArray sourceBefore = fileBytes(g_.Cnt_DB->path());
        ScriptedMessages messages;
        // Answers are taken in order: the first goes to the black-list question 534, the second to
        // the invoicing question 535, as the ids checked below show.
        messages.answers << (blackList ? MsgAnswer::Yes : MsgAnswer::No)
                         << (invoicing ? MsgAnswer::Yes : MsgAnswer::No);
        // An apostrophe in the path does not disturb the copies.
        const QString path = dir_.filePath(
            QStringLiteral("it's new %1%2%3.qdl").arg(blackList).arg(invoicing).arg(mode));
        QVERIFY(Create_DB(g_, path));
        QCOMPARE(messages.ids(), QList<int>({534, 535}));
        QCOMPARE(messages.shown[0].defaultAnswer, MsgAnswer::Yes);
        QCOMPARE(messages.shown[1].icon, MsgIcon::Question);
        // The copies only read the open plan: its file must keep the same bytes.
        QCOMPARE(fileBytes(g_.Cnt_DB->path()), sourceBefore);

        ConnectionPtr c = Connection::open(path, ConnectMode::Consult);
        QVERIFY(c);
        QCOMPARE(column(c, QStringLiteral("SELECT * FROM T_BlackList")),
                 blackList ? QStringList({"Bad|never", "Worse|"}) : QStringList());
        QCOMPARE(column(c, QStringLiteral("SELECT * FROM Designation")),
                 invoicing ? QStringList({"Night|80.5|12.25|0|0|0|0|3"}) : QStringList());
        QCOMPARE(column(c, QStringLiteral("SELECT Modification, Rate, Included FROM Modification")),
                 invoicing ? QStringList({"VAT|7.7|false"}) : QStringList());
        QCOMPARE(column(c, QStringLiteral("SELECT Payment, Month FROM Payment")),
                 invoicing ? QStringList({"Cash|99"}) : QStringList());
        QCOMPARE(column(c, QStringLiteral("SELECT * FROM AccountGroup")),
                 invoicing ? QStringList({"Rooms|Night|+"}) : QStringList());
        QCOMPARE(column(c, QStringLiteral("SELECT IdLeft, LgPath FROM Header")),
                 invoicing ? QStringList({"333|/logo.png"}) : QStringList({"200|"}));
        // Resources are never copied, whichever answers are given.
        QCOMPARE(c->scalar(QStringLiteral("SELECT count(*) FROM Resource"), {}, nullptr).toInt(),
                 0);
        QCOMPARE(column(c, QStringLiteral("SELECT * FROM DataBaseInfo")),
                 QStringList({"5.20|0|0|0"}));
        // Releases the source plan's connection held in g_ before the next data row opens its own
        // source.
        closeSourcePlan();
    }

    void conversionStopsAfterTheSchema() {
        openSourcePlan(QStringLiteral("source-convert.qdl"));
        // With this flag set, Create_DB asks nothing and fills nothing: unlike in
        // newPlanWithoutAnOpenPlan, every table stays empty, Header and DataBaseInfo included.
        g_.Flg_FromConvert = true;
        ScriptedMessages messages;
        const QString path = dir_.filePath(QStringLiteral("~New.qdl"));
        QVERIFY(Create_DB(g_, path));
        QVERIFY(messages.ids().isEmpty());
        ConnectionPtr c = Connection::open(path, ConnectMode::Consult);
        QVERIFY(checkPlanStructure(c).ok());
        for (const TableInfo &t : planTables())
            QCOMPARE(
                c->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t.name), {}, nullptr)
                    .toInt(),
                0);
        closeSourcePlan();
    }

    void existingFileIsLeftAlone_data() {
        QTest::addColumn<QByteArray>("content");
        // An empty content stands for a plan made by Create_DB itself, and the text for a file
        // that is not a plan; the name takes the content's size, so the files are existing-0.qdl
        // and existing-7.qdl.
        QTest::newRow("a plan") << QByteArray();
        QTest::newRow("any file") << QByteArray("keep me");
    }
    void existingFileIsLeftAlone() {
        QFETCH(QByteArray, content);
        const QString path = dir_.filePath(QStringLiteral("existing-%1.qdl").arg(content.size()));
        if (content.isEmpty()) {
            ScriptedMessages quiet;
            QVERIFY(Create_DB(g_, path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const QByteArray before = fileBytes(path);
        ScriptedMessages messages;
        // Either way Create_DB refuses with the critical message 317 and leaves the bytes as they
        // were.
        QVERIFY(!Create_DB(g_, path));
        QCOMPARE(messages.ids(), QList<int>({317}));
        QCOMPARE(messages.shown[0].icon, MsgIcon::Critical);
        QCOMPARE(fileBytes(path), before);
    }

    // The new plan appears under its name only once complete, with rights for its owner and
    // group alone, and never over a file that came to that name meanwhile.
    void newPlanAppearsWhole_data() {
        QTest::addColumn<bool>("intruder");
        QTest::newRow("nothing comes meanwhile") << false;
        QTest::newRow("a file comes meanwhile") << true;
    }
    void newPlanAppearsWhole() {
        QFETCH(bool, intruder);
        openSourcePlan(QStringLiteral("source-whole-%1.qdl").arg(intruder));
        const QString path = dir_.filePath(QStringLiteral("whole-%1.qdl").arg(intruder));
        // Asked about the copies while the plan is being made: the name is still free then.
        struct Watch : MessageService {
            QString path;
            bool intruder = false;
            QList<int> ids;
            QList<bool> seen;
            MsgAnswer show(const MessageRecord &m) override {
                ids << m.id;
                if (m.id == 534) {
                    seen << QFileInfo::exists(path);
                    QFile f(path);
                    if (intruder && f.open(QIODevice::WriteOnly))
                        f.write("came meanwhile");
                }
                return MsgAnswer::No;
            }
            std::optional<QString> prompt(const QString &, const QString &) override {
                return std::nullopt;
            }
        } watch;
        watch.path = path;
        watch.intruder = intruder;
        // The override stays in force until the end of the test function.
        const ScopedOverride<MessageService> inForce(&watch);
        QCOMPARE(Create_DB(g_, path), !intruder);
        // The name was still free when 534 was asked, which shows the plan is built under a
        // different name until it is complete.
        QCOMPARE(watch.seen, QList<bool>{false});
        if (intruder) {
            // Once the name is taken meanwhile, both questions are still asked, then creation
            // fails with 317 and the intruding file keeps its content.
            QCOMPARE(watch.ids, (QList<int>{534, 535, 317}));
            QCOMPARE(fileBytes(path), QByteArray("came meanwhile"));
        } else {
            ConnectionPtr c = Connection::open(path, ConnectMode::Consult);
            QVERIFY(c && quickCheckPlan(c).ok());
            // Read and write for the user are masked out; what remains must be exactly owner and
            // group read and write, with nothing for others.
            QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        }
        // Whether creation succeeded or not, no file matching "*~Create*" stays in the folder.
        QVERIFY(QDir(dir_.path()).entryList({QStringLiteral("*~Create*")}).isEmpty());
        closeSourcePlan();
    }

    void failedCreationLeavesNothing() {
        // The options file cannot be read: the creation fails after the tables were made.
        g_.PathIni = dir_.filePath(QStringLiteral("no-such.ini"));
        ScriptedMessages messages;
        const QString path = dir_.filePath(QStringLiteral("failed.qdl"));
        QVERIFY(!Create_DB(g_, path));
        QCOMPARE(messages.ids(), QList<int>({317}));
        QVERIFY(!QFile::exists(path));
        // Neither the plan nor an SQLite journal beside it may stay after the failure.
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
        // A folder that does not exist.
        QVERIFY(!Create_DB(g_, dir_.filePath(QStringLiteral("nowhere/new.qdl"))));
        // The missing folder gives a second 317, added after the first.
        QCOMPARE(messages.ids(), QList<int>({317, 317}));
    }

    void connectModes() {
        const QString path = dir_.filePath(QStringLiteral("modes.qdl"));
        {
            ScriptedMessages quiet;
            QVERIFY(Create_DB(g_, path));
        }
        ConnectionPtr c;
        CatalogPtr cat;
        QVERIFY(Connect_DB(path, c, cat, QStringLiteral("C")).ok());
        // "C" opens read-only and loads the catalogue, with 14 tables; RQ_Reservation is found as
        // a procedure and not as a view.
        QVERIFY(c && cat && c->readOnly());
        QCOMPARE(connectModeLetter(c->mode()), QStringLiteral("C"));
        QCOMPARE(cat->tables(nullptr).size(), 14);
        QVERIFY(cat->view(QStringLiteral("DesignationSort")));
        QVERIFY(!cat->view(QStringLiteral("RQ_Reservation")));
        QVERIFY(cat->procedure(QStringLiteral("RQ_Reservation")));
        // Connecting again with "E" replaces c and cat with a connection that can write.
        QVERIFY(Connect_DB(path, c, cat, QStringLiteral("E")).ok());
        QVERIFY(!c->readOnly());
        QCOMPARE(
            Connect_DB(dir_.filePath(QStringLiteral("absent.qdl")), c, cat, QStringLiteral("U"))
                .error,
            DbError::NoFile);
        // A missing file gives NoFile, leaves both pointers empty and does not create the file.
        QVERIFY(!c && !cat);
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("absent.qdl"))));
    }

    void viewsAnswerInTheShell() {
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        // Without the sqlite3 shell this test is skipped rather than failed.
        if (shell.isEmpty())
            QSKIP("the sqlite3 shell is not installed");
        const QString path = dir_.filePath(QStringLiteral("shell.qdl"));
        {
            ScriptedMessages quiet;
            QVERIFY(Create_DB(g_, path));
        }
        for (const StoredQuery &q : storedQueries()) {
            if (!q.isView)
                continue;
            QProcess p;
            // With -bail the shell stops at the first error with a nonzero exit code, which names
            // the failing view; in a new plan every view must answer a count of 0.
            p.start(shell, {QStringLiteral("-bail"), path,
                            QStringLiteral("SELECT count(*) FROM \"%1\"").arg(q.name)});
            // Each run is given at most 30 seconds.
            QVERIFY(p.waitForFinished(30000));
            QVERIFY2(p.exitCode() == 0,
                     qPrintable(q.name + QLatin1Char(' ') +
                                QString::fromLocal8Bit(p.readAllStandardError())));
            QCOMPARE(QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed(),
                     QStringLiteral("0"));
        }
    }
};

QDL_TEST(CreatePlan)
#include "tst_CreatePlan.moc"
