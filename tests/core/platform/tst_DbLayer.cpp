// The plan-database layer on real files: connecting, consult mode, write-back by rowid with the
// optimistic check, too-long texts inside a transaction, navigation, and bad files.
#include "TestMain.h"

#include "core/plandb/Schema.h"
#include "core/platform/db/Db.h"
#include "core/platform/db/FileSnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <unistd.h>

using namespace qdl;

namespace {

// Returns the whole file, or an empty array when it cannot be opened; tests compare it before and
// after to show a file was not touched.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A plan file with its tables and three resources A, B, C.
QString makePlan(const QTemporaryDir &dir, const QString &name = QStringLiteral("p.qdl")) {
    const QString path = dir.filePath(name);
    DbStatus st;
    // create is used because open, as the first test expects, never makes a missing file.
    ConnectionPtr c = Connection::create(path, &st);
    // Any failure returns an empty path, so the calling test fails at its next open instead of
    // here.
    if (!c || !createPlanTables(c))
        return QString();
    for (const char *r : {"A", "B", "C"})
        if (!c->execute(QStringLiteral("INSERT INTO Resource (Resource) VALUES (?)"),
                        {QString::fromLatin1(r)}))
            return QString();
    // Closing here leaves the tests' own connections as the only ones on the file.
    c->close();
    return path;
}

QVariantList resourceRow(const ConnectionPtr &c, const QString &name) {
    // COLLATE BINARY makes the name match case-exact; Order is quoted because it is an SQL
    // keyword.
    RecordsetPtr r = Recordset::openSql(
        c,
        QStringLiteral("SELECT Resource, Color, \"Order\" FROM Resource WHERE Resource = ? "
                       "COLLATE BINARY"),
        {name}, nullptr);
    // A missing row gives an empty list, which tests check to show a row is gone.
    if (!r || r->eof())
        return {};
    return {r->value(0), r->value(1), r->value(2)};
}

} // namespace

// Each test builds its own plan in a fresh temporary folder, so no test sees another's rows; every
// plan starts with resources A, B and C, whose Color and Order read back as 5 and 1.
class DbLayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void connectingNeverCreatesAFile_data() {
        QTest::addColumn<QString>("mode");
        // The letter is turned into a mode by connectModeFromLetter, so each of the three modes is
        // checked on a missing file.
        QTest::newRow("consult") << "C";
        QTest::newRow("update") << "U";
        QTest::newRow("exclusive") << "E";
    }
    void connectingNeverCreatesAFile() {
        QFETCH(QString, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing.qdl"));
        DbStatus st;
        QVERIFY(!Connection::open(path, connectModeFromLetter(mode), &st));
        QCOMPARE(st.error, DbError::NoFile);
        QVERIFY(!QFile::exists(path));
        // Attaching a missing file does not create it either.
        ConnectionPtr c = Connection::open(makePlan(dir), ConnectMode::Update);
        QVERIFY(c);
        QCOMPARE(c->attach(path, QStringLiteral("other")).error, DbError::NoFile);
        QVERIFY(!QFile::exists(path));
    }

    void badFilesAreRefusedAndLeftAsTheyWere_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("connects");
        QTest::newRow("text file") << QByteArray("[Reservation]\nUpdating=O\n") << false;
        QTest::newRow("random bytes") << QByteArray(3000, '\x5a') << false;
        // An empty file opens as a database, yet the plan check below still refuses it.
        QTest::newRow("empty file") << QByteArray() << true; // a database with no tables
    }
    void badFilesAreRefusedAndLeftAsTheyWere() {
        QFETCH(QByteArray, content);
        QFETCH(bool, connects);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.qdl"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        DbStatus st;
        ConnectionPtr c = Connection::open(path, ConnectMode::Update, &st);
        QCOMPARE(bool(c), connects);
        if (!connects) {
            QCOMPARE(st.error, DbError::NotADatabase);
            QVERIFY(!st.message.isEmpty());
        }
        // The connection is released before the check so that nothing holds the file while its
        // bytes are compared.
        c.reset();
        QCOMPARE(quickCheckPlanFile(path).error, DbError::NotADatabase);
        // Refusing a file must never rewrite or repair it: its bytes stay as written.
        QCOMPARE(fileBytes(path), content);
    }

    void truncatedPlanIsDamaged() {
        QTemporaryDir dir;
        const QString path = makePlan(dir);
        QVERIFY(quickCheckPlanFile(path).ok());
        QByteArray bytes = fileBytes(path);
        // Cutting the plan to half its size leaves a file that starts like a database but lacks
        // pages; the check must call it NotADatabase and leave the cut bytes alone.
        bytes.truncate(bytes.size() / 2);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        const DbStatus st = quickCheckPlanFile(path);
        QCOMPARE(st.error, DbError::NotADatabase);
        QCOMPARE(fileBytes(path), bytes);
    }

    void readOnlyFileRefusedForUpdate() {
        // The super-user can write a read-only file, so the refusal could not be seen.
        if (::geteuid() == 0)
            QSKIP("file permissions do not bind the super-user");
        QTemporaryDir dir;
        const QString path = makePlan(dir);
        // Owner read only: Update needs to write and is refused, while Consult still opens.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        DbStatus st;
        QVERIFY(!Connection::open(path, ConnectMode::Update, &st));
        QCOMPARE(st.error, DbError::ReadOnly);
        QVERIFY(Connection::open(path, ConnectMode::Consult));
    }

    // A write-ahead log set by an outside tool: a connection for reading only would leave the
    // log's files beside the plan, so it is refused; one that may write goes back to the journal.
    void writeAheadLogIsNeverReadInPlace() {
        QTemporaryDir dir;
        const QString path = makePlan(dir);
        // SQLite is opened directly because the program's own connections use the delete journal,
        // as connectionSettings checks.
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        QVERIFY(inWalMode(path));
        const QByteArray before = fileBytes(path);
        DbStatus st;
        // Consult is refused with ReadOnly and a message naming the file; the integrity check
        // refuses the same way.
        QVERIFY(!Connection::open(path, ConnectMode::Consult, &st));
        QCOMPARE(st.error, DbError::ReadOnly);
        QVERIFY(st.message.contains(path));
        QCOMPARE(integrityCheckFile(path).error, DbError::ReadOnly);
        // No log or shared-memory file beside the plan, and its bytes unchanged, show the refused
        // connection never read it in place.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"p.qdl"});
        QCOMPARE(fileBytes(path), before);
        // A connection that may write switches the file back from the write-ahead log, after which
        // Consult opens it.
        ConnectionPtr c = Connection::open(path, ConnectMode::Update, &st);
        QVERIFY(c);
        c->close();
        QVERIFY(!inWalMode(path));
        QVERIFY(Connection::open(path, ConnectMode::Consult));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"p.qdl"});
    }

    void consultConnectionCannotWrite() {
        QTemporaryDir dir;
        const QString path = makePlan(dir);
        const QByteArray before = fileBytes(path);
        ConnectionPtr c = Connection::open(path, ConnectMode::Consult);
        QVERIFY(c);
        QCOMPARE(c->execute(QStringLiteral("INSERT INTO Resource (Resource) VALUES ('D')")).error,
                 DbError::ReadOnly);
        QCOMPARE(c->executeScript(QStringLiteral("DELETE FROM Resource")).error, DbError::ReadOnly);
        RecordsetPtr r = Recordset::openTable(c, QStringLiteral("Resource"), nullptr);
        QVERIFY(r);
        QCOMPARE(r->recordCount(), 3);
        QCOMPARE(r->addNew().error, DbError::ReadOnly);
        // setValue succeeds because it only holds the value; refusal comes at update and delete,
        // and the file's bytes show nothing was written.
        QVERIFY(r->setValue(QStringLiteral("Color"), 1).ok()); // only buffered
        QVERIFY(!r->update().ok());
        QVERIFY(!r->deleteCurrent().ok());
        c->close();
        QCOMPARE(fileBytes(path), before);
    }

    void connectionSettings() {
        QTemporaryDir dir;
        ConnectionPtr c = Connection::open(makePlan(dir), ConnectMode::Update);
        QVERIFY(c);
        // Journal mode delete, a 1000 ms busy wait and trusted_schema off are set on every
        // connection the program opens.
        QCOMPARE(c->scalar(QStringLiteral("PRAGMA journal_mode"), {}, nullptr).toString(),
                 QStringLiteral("delete"));
        QCOMPARE(c->scalar(QStringLiteral("PRAGMA busy_timeout"), {}, nullptr).toInt(), 1000);
        QCOMPARE(c->scalar(QStringLiteral("PRAGMA trusted_schema"), {}, nullptr).toInt(), 0);
        // Two statements in one execute are an Sql error and neither runs: the count is still 3.
        QCOMPARE(c->execute(QStringLiteral("DELETE FROM Resource; DELETE FROM Header")).error,
                 DbError::Sql);
        QCOMPARE(c->scalar(QStringLiteral("SELECT count(*) FROM Resource"), {}, nullptr).toInt(),
                 3);
        // Views and triggers stored in a file are not run by the program's connections.
        QVERIFY(c->execute(QStringLiteral("CREATE VIEW v AS SELECT * FROM Resource")).ok());
        // The view can be created but is not read through a program connection.
        QVERIFY(!Recordset::openSql(c, QStringLiteral("SELECT * FROM v"), {}, nullptr));
        QVERIFY(c->execute(QStringLiteral("CREATE TRIGGER t AFTER INSERT ON Resource BEGIN "
                                          "DELETE FROM Resource; END"))
                    .ok());
        // The trigger would empty the table; a count of 4 shows its body did not run.
        QVERIFY(c->execute(QStringLiteral("INSERT INTO Resource (Resource) VALUES ('D')")).ok());
        QCOMPARE(c->scalar(QStringLiteral("SELECT count(*) FROM Resource"), {}, nullptr).toInt(),
                 4);
    }

    void busyPlanIsReportedNotWaitedOnForever() {
        QTemporaryDir dir;
        const QString path = makePlan(dir);
        ConnectionPtr mine = Connection::open(path, ConnectMode::Update);
        ConnectionPtr other = Connection::open(path, ConnectMode::Update);
        // The other connection holds an exclusive lock, so with the 1000 ms busy wait each call
        // below gives up with Busy instead of blocking.
        QVERIFY(other->execute(QStringLiteral("BEGIN EXCLUSIVE")).ok());
        {
            // Transaction tries to begin in its constructor; on Busy it reports the error and
            // stays inactive, so its destructor has nothing to roll back.
            Transaction tx(mine);
            QCOMPARE(tx.status().error, DbError::Busy);
            QVERIFY(!tx.active());
        }
        DbStatus st;
        QVERIFY(!Recordset::openTable(mine, QStringLiteral("Resource"), &st));
        QCOMPARE(st.error, DbError::Busy);
        QVERIFY(!Connection::open(path, ConnectMode::Consult, &st));
        QCOMPARE(st.error, DbError::Busy);
        // Once the lock is released, the same connection opens the table again.
        QVERIFY(other->execute(QStringLiteral("ROLLBACK")).ok());
        QVERIFY(Recordset::openTable(mine, QStringLiteral("Resource"), nullptr));
    }

    // Plain ? placeholders need exactly one value each; numbered ones need one per number, so ?2
    // used twice still takes only two values. A Null counts as given, and a value for a statement
    // with no placeholder is refused.
    void valuesMustMatchTheParameters_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("runs");
        const QString write = QStringLiteral("UPDATE Resource SET Color = ? WHERE Resource = ?");
        const QString read = QStringLiteral("SELECT count(*) FROM Resource WHERE Color <> ? AND "
                                            "Resource = ?");
        const QString twice =
            QStringLiteral("UPDATE Resource SET Color = ?1 WHERE Resource = ?2 OR Resource = ?2");
        const QString readTwice = QStringLiteral("SELECT count(*) FROM Resource WHERE Color <> ?1 "
                                                 "AND (Resource = ?2 OR Resource = ?2)");
        QTest::newRow("as many") << write << read << QVariantList{7, "A"} << true;
        QTest::newRow("one missing") << write << read << QVariantList{7} << false;
        QTest::newRow("none given") << write << read << QVariantList{} << false;
        QTest::newRow("one too many") << write << read << QVariantList{7, "A", "B"} << false;
        QTest::newRow("a Null is a value")
            << write << read << QVariantList{QVariant(), "A"} << true;
        QTest::newRow("numbered, used twice") << twice << readTwice << QVariantList{7, "A"} << true;
        QTest::newRow("numbered, one missing") << twice << readTwice << QVariantList{7} << false;
        QTest::newRow("no parameter, a value")
            << QStringLiteral("DELETE FROM Resource")
            << QStringLiteral("SELECT count(*) FROM Resource") << QVariantList{1} << false;
    }
    void valuesMustMatchTheParameters() {
        QFETCH(QString, write);
        QFETCH(QString, read);
        QFETCH(QVariantList, values);
        QFETCH(bool, runs);
        QTemporaryDir dir;
        const QString path = makePlan(dir);
        ConnectionPtr c = Connection::open(path, ConnectMode::Update);
        QVERIFY(c);
        const QByteArray before = fileBytes(path);
        const DbStatus written = c->execute(write, values);
        QCOMPARE(written.error, runs ? DbError::None : DbError::Parameters);
        if (!runs) {
            // The message names how many values were given, and the file is untouched because the
            // statement never ran.
            QVERIFY(written.message.contains(QString::number(values.size())));
            QCOMPARE(fileBytes(path), before); // nothing was written
        }
        // Reading answers the same, as a value and as a list.
        DbStatus st;
        // scalar gives an invalid QVariant on refusal, so a caller can tell it from a real count
        // of zero.
        const QVariant n = c->scalar(read, values, &st);
        QCOMPARE(st.error, runs ? DbError::None : DbError::Parameters);
        QCOMPARE(n.isValid(), runs);
        QCOMPARE(bool(Recordset::openSql(c, read, values, &st)), runs);
        QCOMPARE(st.error, runs ? DbError::None : DbError::Parameters);
    }

    void aStoredQueryRunsWithEveryParameterGivenOnce() {
        QTemporaryDir dir;
        ConnectionPtr c = Connection::open(makePlan(dir), ConnectMode::Update);
        StoredQuery q;
        q.name = QStringLiteral("TwoNames");
        q.params = QStringList{QStringLiteral("First"), QStringLiteral("Second")};
        q.sql = QStringLiteral("SELECT Resource FROM Resource WHERE Resource IN (?1, ?2)");
        CommandPtr cmd = Command::fromQuery(c, q);
        DbStatus st;
        // A parameter without a value: not run as Null.
        cmd->setParameter(QStringLiteral("first"), QStringLiteral("A"));
        // Second has no value, so the command is refused, naming the query and the missing
        // parameter, instead of running it as Null.
        QVERIFY(!cmd->open(&st));
        QCOMPARE(st.error, DbError::Parameters);
        QVERIFY(st.message.contains(QStringLiteral("TwoNames")));
        QVERIFY(st.message.contains(QStringLiteral("Second")));
        // Index 1 is Second; an explicit Null is accepted, and IN ('A', NULL) matches only A, one
        // row.
        cmd->setParameter(1, QVariant()); // Null given on purpose
        RecordsetPtr r = cmd->open(&st);
        QVERIFY(r && st.ok());
        QCOMPARE(r->recordCount(), 1);
        // The values stay for the next run.
        cmd->setParameter(1, QStringLiteral("C"));
        QVERIFY(r->requery().ok());
        QCOMPARE(r->recordCount(), 2);
        // A value for a parameter the query does not have: every run fails.
        cmd->setParameter(QStringLiteral("Third"), 1);
        QCOMPARE(r->requery().error, DbError::Parameters);
        QCOMPARE(cmd->execute().error, DbError::Parameters);
        CommandPtr other = Command::fromQuery(c, q);
        other->setParameter(0, QStringLiteral("A"));
        other->setParameter(1, QStringLiteral("B"));
        other->setParameter(2, QStringLiteral("C"));
        QVERIFY(!other->open(&st));
        QCOMPARE(st.error, DbError::Parameters);
        // A text whose placeholders are not the count the command was made with.
        CommandPtr text = Command::fromSql(
            c, QStringLiteral("DELETE FROM Resource WHERE Resource = ? OR Resource = ?"), 1);
        text->setParameter(0, QStringLiteral("A"));
        QCOMPARE(text->execute().error, DbError::Parameters);
        QCOMPARE(c->scalar(QStringLiteral("SELECT count(*) FROM Resource"), {}, nullptr).toInt(),
                 3);
    }

    // Rows made by grouping, aggregates, compounds, DISTINCT or window functions, or read from a
    // WITH or sub-select built that way, are not rows of one table, so such lists must be
    // read-only.
    void listsOfGroupedOrCombinedRowsAreReadOnly_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("updatable");
        QTest::newRow("grouped with a count")
            << "SELECT Color, count(*) FROM Resource GROUP BY Color" << false;
        QTest::newRow("grouped with a maximum")
            << "SELECT Color, max(\"Order\") AS Top FROM Resource GROUP BY Color" << false;
        QTest::newRow("an aggregate without grouping")
            << "SELECT Resource, Color, max(\"Order\") FROM Resource" << false;
        QTest::newRow("an aggregate inside an expression")
            << "SELECT Color, coalesce(sum(\"Order\"), 0) FROM Resource" << false;
        QTest::newRow("having") << "SELECT Color FROM Resource GROUP BY Color HAVING 1" << false;
        QTest::newRow("union") << "SELECT Resource, Color FROM Resource UNION SELECT Nom, 0 "
                                  "FROM T_BlackList"
                               << false;
        QTest::newRow("union all") << "SELECT Color FROM Resource UNION ALL SELECT Color FROM "
                                      "Resource"
                                   << false;
        QTest::newRow("except") << "SELECT Color FROM Resource EXCEPT SELECT 9" << false;
        QTest::newRow("distinct") << "SELECT DISTINCT Color FROM Resource" << false;
        QTest::newRow("a window function")
            << "SELECT Resource, Color, row_number() OVER (ORDER BY Resource) FROM Resource"
            << false;
        QTest::newRow("reads a grouped WITH query")
            << "WITH g AS (SELECT Color, count(*) AS n FROM Resource GROUP BY Color) "
               "SELECT g.Color FROM g"
            << false;
        QTest::newRow("reads a DISTINCT sub-select")
            << "SELECT Color FROM (SELECT DISTINCT Color FROM Resource) AS d" << false;
        QTest::newRow("a compound after a WITH")
            << "WITH a AS (SELECT * FROM Resource) SELECT a.Color FROM a UNION SELECT 9" << false;
        // Rows that are rows of the table stay writable.
        QTest::newRow("a grouped sub-select in the condition")
            << "SELECT * FROM Resource WHERE Color IN (SELECT Color FROM Resource GROUP BY "
               "Color) ORDER BY Resource"
            << true;
        QTest::newRow("a counted column beside")
            << "SELECT Resource, Color, (SELECT count(*) FROM T_BlackList) AS n FROM Resource"
            << true;
        QTest::newRow("min and max of several values")
            << "SELECT Resource, Color, max(Color, \"Order\") AS m FROM Resource" << true;
        QTest::newRow("a plain WITH query")
            << "WITH r AS (SELECT * FROM Resource) SELECT r.* FROM r ORDER BY r.Resource" << true;
        // Keywords inside a string literal, a quoted column name or a trailing comment must not
        // make the list read-only.
        QTest::newRow("words in texts and names")
            << "SELECT Resource, Color, 'GROUP BY' AS \"union\" FROM Resource -- DISTINCT" << true;
    }
    void listsOfGroupedOrCombinedRowsAreReadOnly() {
        QFETCH(QString, sql);
        QFETCH(bool, updatable);
        QTemporaryDir dir;
        const QString path = makePlan(dir);
        ConnectionPtr c = Connection::open(path, ConnectMode::Update);
        // The blacklist row gives the union and the counted sub-select something to read.
        QVERIFY(c->execute(QStringLiteral("INSERT INTO T_BlackList (Nom) VALUES ('X')")).ok());
        const QByteArray before = fileBytes(path);
        DbStatus st;
        RecordsetPtr r = Recordset::openSql(c, sql, {}, &st);
        QVERIFY2(r, qPrintable(st.message));
        QVERIFY(!r->eof());
        QCOMPARE(r->updatable(), updatable);
        const QString first = r->value(0).toString();
        // setValue is accepted on any list; a read-only one refuses only at update, addNew and
        // deleteCurrent, and its file stays byte for byte the same.
        QVERIFY(r->setValue(QStringLiteral("Color"), 9).ok()); // only held until update()
        if (!updatable) {
            QVERIFY(!r->notUpdatableReason().isEmpty());
            QCOMPARE(r->update().error, DbError::NotUpdatable);
            QCOMPARE(r->addNew().error, DbError::NotUpdatable);
            QCOMPARE(r->deleteCurrent().error, DbError::NotUpdatable);
            QCOMPARE(fileBytes(path), before);
            return;
        }
        QVERIFY(r->update().ok());
        // The row shown is the row written, and no other.
        QCOMPARE(c->scalar(QStringLiteral("SELECT group_concat(Resource) FROM Resource WHERE "
                                          "Color = 9"),
                           {}, nullptr)
                     .toString(),
                 first);
    }

    void writeBackLandsOnItsRowAfterOthersChanged() {
        QTemporaryDir dir;
        const QString path = makePlan(dir);
        ConnectionPtr mine = Connection::open(path, ConnectMode::Update);
        ConnectionPtr other = Connection::open(path, ConnectMode::Update);
        RecordsetPtr r = Recordset::openTable(mine, QStringLiteral("Resource"), nullptr);
        QVERIFY(r);
        QCOMPARE(r->recordCount(), 3);
        // Another station deletes A and adds rows: positions move, B stays B.
        QVERIFY(other->execute(QStringLiteral("DELETE FROM Resource WHERE Resource='A'")).ok());
        QVERIFY(
            other->execute(QStringLiteral("INSERT INTO Resource (Resource) VALUES ('Z')")).ok());
        QVERIFY(r->find(QStringLiteral("Resource"), QStringLiteral("b")));
        QCOMPARE(r->absolutePosition(), 2);
        QVERIFY(r->setValue(QStringLiteral("Color"), 3).ok());
        QCOMPARE(r->value(QStringLiteral("color")).toInt(), 3); // the edit shows while pending
        // The write lands on B by its rowid; C and the other station's Z keep their defaults.
        QVERIFY(r->update().ok());
        QCOMPARE(resourceRow(other, QStringLiteral("B")), QVariantList({"B", 3, 1}));
        QCOMPARE(resourceRow(other, QStringLiteral("C")), QVariantList({"C", 5, 1}));
        QCOMPARE(resourceRow(other, QStringLiteral("Z")), QVariantList({"Z", 5, 1}));

        // The row changed at the other station: nothing is written.
        QVERIFY(other->execute(QStringLiteral("UPDATE Resource SET \"Order\"=7 WHERE Resource='C'"))
                    .ok());
        r->moveNext();
        QCOMPARE(r->value(QStringLiteral("Resource")).toString(), QStringLiteral("C"));
        QVERIFY(r->setValue(QStringLiteral("Color"), 0).ok());
        QCOMPARE(r->update().error, DbError::RowChanged);
        QCOMPARE(resourceRow(other, QStringLiteral("C")), QVariantList({"C", 5, 7}));
        // A row that went: not deleted, not recreated.
        r->moveFirst();
        QCOMPARE(r->value(0).toString(), QStringLiteral("A"));
        QCOMPARE(r->deleteCurrent().error, DbError::RowChanged);
        QCOMPARE(
            other->scalar(QStringLiteral("SELECT count(*) FROM Resource"), {}, nullptr).toInt(), 3);
        // Requery sees the other station's rows.
        QVERIFY(r->requery().ok());
        QStringList names;
        for (r->moveFirst(); !r->eof(); r->moveNext())
            names << r->value(QStringLiteral("Resource")).toString();
        QCOMPARE(names, QStringList({"B", "C", "Z"}));
    }

    void queryRecordsetWritesBackByValues() {
        QTemporaryDir dir;
        const QString path = makePlan(dir);
        ConnectionPtr mine = Connection::open(path, ConnectMode::Update);
        ConnectionPtr other = Connection::open(path, ConnectMode::Update);
        CommandPtr q = Command::fromSql(
            mine,
            QStringLiteral("SELECT * FROM Resource WHERE Resource <> ? ORDER BY Resource DESC"), 1);
        // Q matches no resource, so all three come back, and DESC puts C first.
        q->setParameter(0, QStringLiteral("Q"));
        RecordsetPtr r = q->open(nullptr);
        QVERIFY(r);
        QCOMPARE(r->recordCount(), 3);
        QCOMPARE(r->value(QStringLiteral("Resource")).toString(), QStringLiteral("C"));
        // C's Color changes elsewhere, so its write-back is refused while B's, unchanged,
        // succeeds.
        QVERIFY(
            other->execute(QStringLiteral("UPDATE Resource SET Color=1 WHERE Resource='C'")).ok());
        QVERIFY(r->setValue(QStringLiteral("Order"), 9).ok());
        QCOMPARE(r->update().error, DbError::RowChanged);
        r->moveNext();
        QVERIFY(r->setValue(QStringLiteral("Order"), 9).ok());
        QVERIFY(r->update().ok());
        QCOMPARE(resourceRow(other, QStringLiteral("B")), QVariantList({"B", 5, 9}));
        // A new row through the query's recordset goes to its table, with the table's defaults.
        QVERIFY(r->addNew().ok());
        QVERIFY(r->setValue(QStringLiteral("Resource"), QStringLiteral("N")).ok());
        QVERIFY(r->update().ok());
        QCOMPARE(r->value(QStringLiteral("Color")).toInt(), 5);
        QCOMPARE(resourceRow(other, QStringLiteral("N")), QVariantList({"N", 5, 1}));
        QVERIFY(r->deleteCurrent().ok());
        QVERIFY(resourceRow(other, QStringLiteral("N")).isEmpty());
        // The parameter of the moment is used at requery.
        q->setParameter(0, QStringLiteral("C"));
        QVERIFY(r->requery().ok());
        QCOMPARE(r->recordCount(), 2);
    }

    void queryRowFoundByRowidNotByItsShownColumns() {
        QTemporaryDir dir;
        ConnectionPtr c = Connection::open(makePlan(dir), ConnectMode::Update);
        // Both rows show the same Account and Sign, so only the rowid tells G2 from G1 once the
        // query hides Group.
        QVERIFY(
            c->execute(QStringLiteral("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES "
                                      "('G1', 'Night', ' '), ('G2', 'Night', ' ')"))
                .ok());
        CommandPtr q =
            Command::fromSql(c,
                             QStringLiteral("SELECT Account, Sign FROM AccountGroup WHERE "
                                            "\"Group\" = :Grp ORDER BY Account"),
                             1);
        // :Grp is a named placeholder but is set by its index, 0.
        q->setParameter(0, QStringLiteral("G2"));
        RecordsetPtr r = q->open(nullptr);
        QVERIFY(r && r->recordCount() == 1);
        QVERIFY(r->setValue(QStringLiteral("Account"), QStringLiteral("Breakfast")).ok());
        QVERIFY(r->update().ok());
        QCOMPARE(
            c->scalar(QStringLiteral(
                          "SELECT group_concat(\"Group\" || '=' || Account) FROM AccountGroup"),
                      {}, nullptr)
                .toString(),
            QStringLiteral("G1=Night,G2=Breakfast"));
        QVERIFY(r->deleteCurrent().ok());
        QCOMPARE(
            c->scalar(QStringLiteral("SELECT count(*) FROM AccountGroup"), {}, nullptr).toInt(), 1);
        // A query whose rows carry no rowid finds its row by all the values it shows.
        RecordsetPtr a =
            Recordset::openSql(c, QStringLiteral("SELECT g.* FROM AccountGroup AS g"), {}, nullptr);
        QVERIFY(a && a->recordCount() == 1);
        QVERIFY(a->setValue(QStringLiteral("Sign"), QStringLiteral("+")).ok());
        QVERIFY(a->update().ok());
        QCOMPARE(c->scalar(QStringLiteral("SELECT Sign FROM AccountGroup"), {}, nullptr).toString(),
                 QStringLiteral("+"));
        // The row's Sign changed elsewhere, so matching by the shown values finds no row and the
        // write is refused with RowChanged.
        QVERIFY(c->execute(QStringLiteral("UPDATE AccountGroup SET Sign = '-'")).ok());
        QVERIFY(a->setValue(QStringLiteral("Account"), QStringLiteral("Lunch")).ok());
        QCOMPARE(a->update().error, DbError::RowChanged);
        // A DISTINCT list is not written back.
        RecordsetPtr d = Recordset::openSql(
            c, QStringLiteral("SELECT DISTINCT \"Group\" FROM AccountGroup"), {}, nullptr);
        QVERIFY(d && d->recordCount() == 1);
        // setValue is held but the DISTINCT list refuses update and delete, and Group stays G1.
        QVERIFY(d->setValue(QStringLiteral("Group"), QStringLiteral("X")).ok());
        QVERIFY(!d->update().ok());
        QVERIFY(!d->deleteCurrent().ok());
        QCOMPARE(
            c->scalar(QStringLiteral("SELECT \"Group\" FROM AccountGroup"), {}, nullptr).toString(),
            QStringLiteral("G1"));
    }

    // A rule that is no length, which a table was given elsewhere, is said as a rule broken,
    // never as a text too long.
    void aRuleOfAnotherKindIsNoTextTooLong() {
        QTemporaryDir dir;
        ConnectionPtr c = Connection::open(makePlan(dir), ConnectMode::Update);
        QVERIFY(c->execute(QStringLiteral("CREATE TABLE Extra (n INTEGER CHECK (n < 10), "
                                          "t TEXT CHECK (length(t) <= 3))"))
                    .ok());
        const auto insert = [&](const QVariant &n, const QVariant &t) {
            return c->execute(QStringLiteral("INSERT INTO Extra (n, t) VALUES (?, ?)"), {n, t})
                .error;
        };
        // 20 breaks n < 10, a plain constraint; abcd breaks the length rule and is reported as
        // TextTooLong.
        QCOMPARE(insert(20, QStringLiteral("abc")), DbError::Constraint);
        QCOMPARE(insert(2, QStringLiteral("abcd")), DbError::TextTooLong);
        QCOMPARE(insert(2, QStringLiteral("abc")), DbError::None);
    }

    void tooLongTextRefusedInsideTheTransaction() {
        QTemporaryDir dir;
        const QString path = makePlan(dir);
        ConnectionPtr c = Connection::open(path, ConnectMode::Update);
        {
            Transaction tx(c);
            QVERIFY(tx.status().ok());
            QVERIFY(c->execute(QStringLiteral("INSERT INTO T_BlackList (Nom) VALUES (?)"),
                               {QStringLiteral("Dupont")})
                        .ok());
            RecordsetPtr r = Recordset::openTable(c, QStringLiteral("Resource"), nullptr);
            QVERIFY(r->addNew().ok());
            // The 12-character limit is checked as the value is set, before the engine sees it,
            // and the message names the limit.
            const DbStatus st =
                r->setValue(QStringLiteral("Resource"), QString(13, QLatin1Char('x')));
            QCOMPARE(st.error, DbError::TextTooLong);
            QVERIFY(st.message.contains(QStringLiteral("12")));
            // The engine refuses it too, and the transaction stays for the caller to end.
            const DbStatus engine =
                c->execute(QStringLiteral("INSERT INTO T_BlackList (Nom) VALUES (?)"),
                           {QString(26, QLatin1Char('y'))});
            QCOMPARE(engine.error, DbError::TextTooLong);
            QVERIFY(c->inTransaction());
            // Exactly the size is accepted (characters, not bytes).
            QVERIFY(r->setValue(QStringLiteral("Resource"), QString(12, QChar(0x00e9))).ok());
            QVERIFY(r->update().ok());
            // After rollback neither insert remains: the blacklist is empty and Resource is back
            // to 3.
            QVERIFY(tx.rollback().ok());
        }
        QCOMPARE(c->scalar(QStringLiteral("SELECT count(*) FROM T_BlackList"), {}, nullptr).toInt(),
                 0);
        QCOMPARE(c->scalar(QStringLiteral("SELECT count(*) FROM Resource"), {}, nullptr).toInt(),
                 3);
    }

    void transactionsNestAndRollBackOutOfScope() {
        QTemporaryDir dir;
        ConnectionPtr c = Connection::open(makePlan(dir), ConnectMode::Update);
        {
            Transaction outer(c);
            QVERIFY(c->execute(QStringLiteral("INSERT INTO Resource (Resource) VALUES ('D')")));
            {
                // The inner transaction leaves scope without commit, so only E is rolled back and
                // the outer commit keeps D.
                Transaction inner(c);
                QVERIFY(c->execute(QStringLiteral("INSERT INTO Resource (Resource) VALUES ('E')")));
            } // rolled back
            QVERIFY(outer.commit().ok());
        }
        QCOMPARE(
            c->scalar(QStringLiteral("SELECT group_concat(Resource) FROM Resource"), {}, nullptr)
                .toString(),
            QStringLiteral("A,B,C,D"));
        {
            // No commit: leaving scope rolls the delete back, so all four rows remain.
            Transaction tx(c);
            QVERIFY(c->execute(QStringLiteral("DELETE FROM Resource")));
        }
        QCOMPARE(c->scalar(QStringLiteral("SELECT count(*) FROM Resource"), {}, nullptr).toInt(),
                 4);
    }

    void navigationFindFilterSort() {
        QTemporaryDir dir;
        ConnectionPtr c = Connection::open(makePlan(dir), ConnectMode::Update);
        // Order = 4 - rowid gives A 3, B 2, C 1; Color = rowid gives A 1, B 2, C 3.
        QVERIFY(
            c->execute(QStringLiteral("UPDATE Resource SET \"Order\" = 4 - rowid, Color = rowid")));
        // The table name is matched without regard to case.
        RecordsetPtr r = Recordset::openTable(c, QStringLiteral("RESOURCE"), nullptr);
        QVERIFY(r);
        QVERIFY(!r->bof() && !r->eof());
        QCOMPARE(r->fieldCount(), 3);
        // Moving before the first row sets bof; reading then gives an invalid value, with the
        // reason in lastStatus.
        r->movePrevious();
        QVERIFY(r->bof());
        QVERIFY(!r->value(QStringLiteral("Resource")).isValid());
        QCOMPARE(r->lastStatus().error, DbError::NoCurrentRow);
        r->moveLast();
        QCOMPARE(r->value(QStringLiteral("resource")).toString(), QStringLiteral("C"));
        r->moveNext();
        QVERIFY(r->eof());
        // moveNext at eof stays at eof rather than failing.
        r->moveNext(); // stays at the end
        QVERIFY(r->eof());
        QVERIFY(!r->value(QStringLiteral("nope")).isValid());
        QCOMPARE(r->lastStatus().error, DbError::UnknownField);
        // The sort accepts a bracketed name or the bare keyword: Order descending puts A (3)
        // first, ascending puts C (1) first.
        QVERIFY(r->setSort(QStringLiteral("[Order] DESC")).ok());
        QCOMPARE(r->value(0).toString(), QStringLiteral("A"));
        QVERIFY(r->setSort(QStringLiteral("Order")).ok());
        QCOMPARE(r->value(0).toString(), QStringLiteral("C"));
        // The filter keeps Color ≥ 2, that is B and C, still sorted by Order: C then B.
        r->setFilter(
            [](const Recordset &x) { return x.value(QStringLiteral("Color")).toInt() >= 2; });
        QCOMPARE(r->recordCount(), 2);
        QCOMPARE(r->value(0).toString(), QStringLiteral("C"));
        // A is filtered out, so find fails and leaves the recordset at eof.
        QVERIFY(!r->find(QStringLiteral("Resource"), QStringLiteral("A"), true));
        QVERIFY(r->eof());
        r->clearFilter();
        // Without the filter, A is third in Order, position 3; the match ignores case unless
        // CaseSensitive is given.
        QVERIFY(r->find(QStringLiteral("Resource"), QStringLiteral("a"), true));
        QCOMPARE(r->absolutePosition(), 3);
        QVERIFY(!r->find(QStringLiteral("Resource"), QStringLiteral("a"), true, Qt::CaseSensitive));
        r->setAbsolutePosition(2);
        QCOMPARE(r->value(0).toString(), QStringLiteral("B"));
        // An empty result is at bof and eof at once, with a count of 0.
        RecordsetPtr empty =
            Recordset::openSql(c, QStringLiteral("SELECT * FROM Resource WHERE 0"), {}, nullptr);
        QVERIFY(empty && empty->bof() && empty->eof());
        QCOMPARE(empty->recordCount(), 0);
    }

    void valuesInThePlansTypes() {
        QTemporaryDir dir;
        ConnectionPtr c = Connection::open(makePlan(dir), ConnectMode::Update);
        RecordsetPtr r = Recordset::openTable(c, QStringLiteral("Reservation"), nullptr);
        QVERIFY(r->addNew().ok());
        QVERIFY(r->setValue(QStringLiteral("Resource"), QStringLiteral("A")).ok());
        QVERIFY(r->setValue(QStringLiteral("Date_Deb"), QDate(2026, 1, 31)).ok());
        QVERIFY(r->setValue(QStringLiteral("Date_fin"), QDate(2026, 2, 2)).ok());
        QVERIFY(r->setValue(QStringLiteral("Nom"), QStringLiteral("Dupont")).ok());
        QVERIFY(r->setValue(QStringLiteral("Blocage"), true).ok());
        // A word for a numeric column is refused as the value is set, with Constraint.
        QCOMPARE(r->setValue(QStringLiteral("HowMany"), QStringLiteral("two")).error,
                 DbError::Constraint);
        QVERIFY(r->update().ok());
        // A date is stored as ISO text and a boolean as 1.
        QCOMPARE(c->scalar(QStringLiteral("SELECT Date_Deb || '/' || Blocage FROM Reservation"), {},
                           nullptr)
                     .toString(),
                 QStringLiteral("2026-01-31/1"));
        // After requery the same columns come back as QDate and bool, Couleur with its default 5,
        // and the unset columns as null.
        QVERIFY(r->requery().ok());
        QCOMPARE(r->value(QStringLiteral("Date_Deb")), QVariant(QDate(2026, 1, 31)));
        QCOMPARE(r->value(QStringLiteral("Blocage")), QVariant(true));
        QCOMPARE(r->value(QStringLiteral("Couleur")), QVariant(5));
        QVERIFY(!r->value(QStringLiteral("InvNb")).isValid());
        QVERIFY(r->isNull(QStringLiteral("GroupNb")));
        // Through a query the dates keep their type.
        RecordsetPtr q = Recordset::openSql(
            c, QStringLiteral("SELECT Date_Fin AS DF FROM Reservation WHERE Date_Deb <= ?"),
            {QDate(2026, 2, 1)}, nullptr);
        // A date read through a query's alias keeps its date type.
        QCOMPARE(q->value(QStringLiteral("DF")), QVariant(QDate(2026, 2, 2)));
    }
};

QDL_TEST(DbLayer)
#include "tst_DbLayer.moc"
