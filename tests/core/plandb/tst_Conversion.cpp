// Conversion of plans of older formats: older layouts of our own plan files are generated from
// the current table descriptions, converted through the format check, and the result is read
// back table by table.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/plandb/ConvertPlan.h"
#include "core/plandb/Converting.h"
#include "core/plandb/Schema.h"
#include "core/plandb/StoredQueries.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/db/Db.h"
#include "core/state/GlobalState.h"

#include <QDir>
#include <QFile>
#include <QMap>

using namespace qdl;
using namespace qdltest;

namespace {

// Fixed date for the station fixture; the dating-rule rows place invoices relative to it, so
// 2026-11-30 is the previous month, 2026-10-31 two months back and 2027-02-01 a later month.
const QDate kToday(2026, 12, 12);

// How an older format differs from the current one, table by table.
struct OldLayout {
    // makeOldPlan checks isNull, so only a default-constructed version skips the inserted row; the
    // DataBaseInfo table itself is left out only through missingTables.
    QString version;                               // empty: no DataBaseInfo at all
    QStringList infoColumns;                       // the DataBaseInfo columns it had
    QStringList missingTables;                     // tables it did not have
    QMap<QString, QStringList> dropped;            // columns it did not have
    QMap<QString, QStringList> added;              // "name decl" columns it had besides
    QMap<QString, QMap<QString, QString>> retyped; // column -> declaration it had
};

// Maps a current column type to the SQL declaration an old plan is written with, e.g. a Text
// column of size 40 gives VARCHAR(40); a type outside these cases yields an empty declaration.
QString declOf(const ColumnInfo &c) {
    switch (c.type) {
    case ColumnType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(c.size);
    case ColumnType::Memo:
        return QStringLiteral("TEXT");
    case ColumnType::Long:
        return QStringLiteral("INTEGER");
    case ColumnType::Integer:
        return QStringLiteral("SMALLINT");
    case ColumnType::Single:
        return QStringLiteral("FLOAT");
    case ColumnType::Double:
        return QStringLiteral("DOUBLE");
    case ColumnType::Date:
        return QStringLiteral("DATETEXT");
    case ColumnType::YesNo:
        return QStringLiteral("BOOLEAN");
    }
    return QString();
}

// Writes an empty plan of the older layout at `path`.
void makeOldPlan(const QString &path, const OldLayout &layout) {
    // Creates a new file at path and writes one CREATE TABLE per current table, in the current
    // order, skipping the missing tables.
    ConnectionPtr c = Connection::create(path);
    QVERIFY(c);
    for (const TableInfo &t : planTables()) {
        if (layout.missingTables.contains(t.name))
            continue;
        QStringList cols;
        // With explicit info columns, DataBaseInfo gets only those columns, each declared like the
        // current column of that name, so every name listed must exist in the current table;
        // dropped, added and retyped are not applied here.
        if (t.name == QLatin1String("DataBaseInfo") && !layout.infoColumns.isEmpty()) {
            for (const QString &name : layout.infoColumns)
                cols << QStringLiteral("\"%1\" %2").arg(name, declOf(*t.column(name)));
        } else {
            for (const ColumnInfo &col : t.columns) {
                if (layout.dropped.value(t.name).contains(col.name))
                    continue;
                // A retyped column keeps its old declaration in place of declOf, e.g.
                // Reservation.InvNb becomes VARCHAR(12) instead of its current type.
                QString decl = layout.retyped.value(t.name).value(col.name, declOf(col));
                // Defaults are appended only to columns that keep their current declaration:
                // string defaults are quoted, boolean defaults are written as 1 or 0, any other
                // value as its text, e.g. a default of 5 gives " DEFAULT 5".
                if (col.defaultValue.isValid() && !layout.retyped.value(t.name).contains(col.name))
                    decl += col.defaultValue.typeId() == QMetaType::QString
                                ? QStringLiteral(" DEFAULT '%1'").arg(col.defaultValue.toString())
                                : QStringLiteral(" DEFAULT %1")
                                      .arg(col.defaultValue.toString() == "true" ? "1"
                                           : col.defaultValue.toString() == "false"
                                               ? "0"
                                               : col.defaultValue.toString());
                cols << QStringLiteral("\"%1\" %2").arg(col.name, decl);
            }
            // Extra old columns go after the current ones, written as given, so their name and
            // declaration come from the layout.
            for (const QString &extra : layout.added.value(t.name))
                cols << extra;
        }
        // A failed statement reports the table name; QVERIFY2 returns only from this helper, so
        // the calling test goes on.
        QVERIFY2(c->execute(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(t.name, cols.join(", ")))
                     .ok(),
                 qPrintable(t.name));
    }
    // Writes the single format row: Version gets the quoted layout version and every other info
    // column gets 7, which is why converted plans show 7 in the counters the old layout had.
    if (!layout.version.isNull() && !layout.missingTables.contains("DataBaseInfo")) {
        QStringList values;
        for (const QString &name : layout.infoColumns)
            values << (name == "Version" ? QStringLiteral("'%1'").arg(layout.version)
                                         : QStringLiteral("7"));
        QVERIFY(c->execute(QStringLiteral("INSERT INTO DataBaseInfo (%1) VALUES (%2)")
                               .arg(layout.infoColumns.join(", "), values.join(", ")))
                    .ok());
    }
    // Closes the file so the format check opens it alone.
    c->close();
}

// The oldest format: no DataBaseInfo, no group columns, invoice numbers as text, FromFixed and
// ToRate, Waiting counters, resources with names only, no header.
OldLayout oldest() {
    // Reservation, Resource and Invoice lose the columns added later, and the invoice numbers are
    // stored as text.
    OldLayout l;
    // DataBaseInfo is missing, so makeOldPlan writes no format row and the back-up name carries an
    // empty version.
    l.missingTables = {"DataBaseInfo", "Header", "InvoiceAll", "Report", "Option", "DayColor"};
    l.dropped["Reservation"] = {"GroupId", "GroupNb"};
    l.retyped["Reservation"]["InvNb"] = "VARCHAR(12)";
    l.dropped["Resource"] = {"Color", "Order"};
    l.dropped["Invoice"] = {"From", "To", "Fixed", "Rate"};
    l.retyped["Invoice"]["InvoiceNb"] = "VARCHAR(12)";
    // FromFixed and ToRate hold either dates or numbers; the converted plan moves dates into From
    // and To and numbers into Fixed and Rate.
    l.added["Invoice"] = {"FromFixed VARCHAR(10)", "ToRate VARCHAR(10)"};
    // Each account table loses its three not-posted totals and has a Waiting column in their
    // place.
    for (const char *t : {"Designation", "Modification", "Payment"}) {
        l.dropped[t] = {"Day_NC", "Month_NC", "Year_NC"};
        l.added[t] = {"Waiting DOUBLE"};
    }
    return l;
}

// A middle format: DataBaseInfo with the final-number counter only, groups not yet known.
OldLayout v40() {
    OldLayout l;
    // This version text reappears in the back-up name, "Hotel~Before 4.0 conversion.qdl".
    l.version = "4.0";
    // Only MaxInvNb is written as 7; the counters it lacks read back as 0 after conversion.
    l.infoColumns = {"Version", "MaxInvNb"};
    l.dropped["Reservation"] = {"GroupId", "GroupNb"};
    for (const char *t : {"Designation", "Modification", "Payment"})
        l.dropped[t] = {"Day_NC", "Month_NC", "Year_NC"};
    return l;
}

// The format just before the current one: everything but the not-posted totals.
OldLayout v510() {
    OldLayout l;
    // Reservation keeps GroupId and GroupNb here, so the group test starts from this layout.
    l.version = "5.10";
    l.infoColumns = {"Version", "MaxInvNb", "MaxWaitNb", "MaxGroupNb"};
    for (const char *t : {"Designation", "Modification", "Payment"})
        l.dropped[t] = {"Day_NC", "Month_NC", "Year_NC"};
    return l;
}

// Returns each row of sql as its fields joined by '|', opening the plan read-only; open or query
// failures come back as marker strings so that QCOMPARE prints them.
QStringList rows(const QString &path, const QString &sql) {
    ConnectionPtr c = Connection::open(path, ConnectMode::Consult);
    if (!c)
        return {QStringLiteral("<cannot open>")};
    RecordsetPtr r = Recordset::openSql(c, sql, {}, nullptr);
    QStringList out;
    if (!r)
        return {QStringLiteral("<bad sql>")};
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        QStringList fields;
        for (int i = 0; i < r->fieldCount(); ++i)
            fields << (r->value(i).isValid() ? r->value(i).toString() : QStringLiteral("NULL"));
        out << fields.join('|');
    }
    return out;
}

// Runs one statement with the plan opened for update and closes it again; a failure reports the
// SQL text.
void exec(const QString &path, const QString &sql) {
    ConnectionPtr c = Connection::open(path, ConnectMode::Update);
    QVERIFY(c);
    QVERIFY2(c->execute(sql).ok(), qPrintable(sql));
    c->close();
}

// Raw bytes of the file, or an empty array when it cannot be opened; the refusal tests compare
// these to prove the plan was not written.
QByteArray contentOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each slot builds a plan in an older layout, runs the format check and reads tables, messages and
// folder contents back.
class ConversionTest : public QObject {
    Q_OBJECT

    // A station and the path of its plan, which the test writes in an older format.
    struct Setup : StationFixture {
        // The plan path lies in the fixture's folder; files() lists plain files sorted by name, so
        // back-ups and any leftover lock or work files show up.
        Setup() : StationFixture(kToday) { plan = folder.file("Hotel.qdl"); }
        QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
        // Holds the value of the last Convert_DB call made by convert().
        bool converted = false;
        // Runs the format check as the opening does, answering the conversion question.
        void convert(MsgAnswer answer = MsgAnswer::Yes) {
            // The answer is queued before the check so the conversion question is answered from
            // the queue.
            messages.answers.enqueue(answer);
            // The plan name is set in the global state as well as passed, as
            // currentPlanPassesUntouched does by hand.
            g.DF_nom = plan;
            converted = Convert_DB(g, plan).value;
        }
    };

    // The converted plan has every table and column of the current format, in order.
    static void checkCurrentLayout(const QString &path) {
        // Opens read-only, so the check itself cannot alter the plan it inspects.
        ConnectionPtr c = Connection::open(path, ConnectMode::Consult);
        QVERIFY(c);
        QVERIFY(checkPlanStructure(c).ok());
        Catalog cat(c, &planSchema());
        QStringList expected;
        for (const TableInfo &t : planTables())
            expected << t.name;
        // The table list must match planTables exactly, so an extra table, a missing one or a
        // different order fails.
        QCOMPARE(cat.tables(nullptr), expected);
        for (const TableInfo &t : planTables()) {
            QStringList want, got;
            for (const ColumnInfo &col : t.columns)
                want << col.name;
            const auto table = cat.table(t.name, nullptr);
            QVERIFY(table);
            for (const ColumnInfo &col : table->columns)
                got << col.name;
            QCOMPARE(got, want);
        }
        // With the index of the board's query and those of the invoice numbers.
        QCOMPARE(c->scalar(QStringLiteral("SELECT group_concat(name) FROM sqlite_schema "
                                          "WHERE type = 'index'"),
                           {}, nullptr)
                     .toString(),
                 QStringLiteral(
                     "Reservation_LastDay,Invoice_InvoiceNb,Reservation_InvNb,Invoice_Header"));
    }

private Q_SLOTS:
    void versionsCompareAsDecimalNumbers_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        // Taken as decimals, 5.3 is 5.30 and so ranks above 5.28, and 10.0 above both.
        QTest::newRow("5.3 newer than 5.28") << "5.3"
                                             << "5.28" << 1;
        QTest::newRow("10.0 newer than 5.28") << "10.0"
                                              << "5.28" << 1;
        QTest::newRow("5.20 older") << "5.20"
                                    << "5.28" << -1;
        QTest::newRow("equal") << "5.28"
                               << "5.28" << 0;
        QTest::newRow("empty is oldest") << ""
                                         << "1.0" << -1;
        QTest::newRow("not a number is newest") << "x1"
                                                << "5.28" << 1;
    }
    void versionsCompareAsDecimalNumbers() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(compareVersions(a, b), order);
    }

    void oldestFormatIsConvertedStepByStep() {
        Setup s;
        makeOldPlan(s.plan, oldest());
        // Rows keep this insertion order; both resources get the Color 5 and Order 1 read back
        // below.
        exec(s.plan, "INSERT INTO Resource (Resource) VALUES ('Room 2'), ('Room 1')");
        // Text invoice numbers are converted: '2026000000123' reads back as 123, '-7' stays -7 and
        // NULL stays NULL.
        exec(s.plan, "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Nom, InvNb) VALUES "
                     "('Room 1', '2026-12-01', '2026-12-05', 'Ann', '2026000000123'), "
                     "('Room 2', '2026-12-02', '2026-12-04', 'Bob', NULL), "
                     "('Room 1', '2026-12-06', '2026-12-08', 'Cy', '-7')");
        // Dates and numbers mixed in the old two-purpose columns.
        exec(s.plan, "INSERT INTO Invoice (InvoiceNb, Typ, Lib, FromFixed, ToRate, "
                     "PriceNotIncluded) VALUES "
                     "('-7', '0', 'Cy', NULL, '2026-12-12', 100), "
                     "('-7', '1', 'Night [Room 1]', '2026-12-06', '2026-12-08', 100), "
                     "('-7', '2', '  + Tax', '1.5', '6', 3), "
                     "('2026000000123', '0', 'Ann', '2026-12-05', '2026-12-05', 0)");
        // The Waiting value disappears with its column; the totals are rebuilt from the invoices
        // instead.
        exec(s.plan, "INSERT INTO Designation (Designation, UnitPrice, Waiting) VALUES "
                     "('Night', 50, 1)");
        exec(s.plan, "INSERT INTO Modification (Modification, Waiting) VALUES ('Tax', 0)");
        exec(s.plan, "INSERT INTO Payment (Payment, Waiting) VALUES ('Cash', 0)");

        // The queued Yes answers the question; exactly one message id is expected.
        s.convert();
        QVERIFY(s.converted);
        QCOMPARE(s.messages.ids(), QList<int>{271});
        checkCurrentLayout(s.plan);

        // A plan without a format row gets version 5.20 and zero counters.
        QCOMPARE(rows(s.plan, "SELECT * FROM DataBaseInfo"), QStringList{"5.20|0|0|0"});
        QCOMPARE(rows(s.plan, "SELECT Resource, Color, \"Order\" FROM Resource"),
                 (QStringList{"Room 2|5|1", "Room 1|5|1"}));
        // Every booking gets the single-booking values C and 0.
        QCOMPARE(rows(s.plan, "SELECT Nom, GroupId, GroupNb, InvNb FROM Reservation"),
                 (QStringList{"Ann|C|0|123", "Bob|C|0|NULL", "Cy|C|0|-7"}));
        // Traced rows: Typ 0 moves its date '2026-12-12' to To; Typ 1 moves both dates with Fixed
        // and Rate 0; Typ 2 moves '1.5' and '6' to Fixed and Rate with From and To NULL; invoice
        // 123 loses its prefix.
        QCOMPARE(rows(s.plan, "SELECT InvoiceNb, Typ, \"From\", \"To\", Fixed, Rate FROM Invoice"),
                 (QStringList{"-7|0|NULL|2026-12-12|0|0", "-7|1|2026-12-06|2026-12-08|0|0",
                              "-7|2|NULL|NULL|1.5|6", "123|0|2026-12-05|2026-12-05|0|0"}));
        // The new Header table gets one row of values that were never inserted here.
        QCOMPARE(rows(s.plan, "SELECT * FROM Header"),
                 QStringList{"200|200|2000|8000||0|0|0|0|false"});
        // The pending invoice is dated today: day and month totals.
        QCOMPARE(rows(s.plan, "SELECT Day_NC, Month_NC, Year_NC FROM Designation"),
                 QStringList{"100|100|0"});
        // Only invoice -7 counts: its Typ 0 To date equals kToday, so the Night line (100) and the
        // "  + Tax" line (3) land in the day and month totals; invoice 123 adds nothing.
        QCOMPARE(rows(s.plan, "SELECT Day_NC, Month_NC, Year_NC FROM Modification"),
                 QStringList{"3|3|0"});
        // The back-up named after the old version (empty) stays; no work file remains.
        QCOMPARE(s.files(), (QStringList{"Hotel.qdl", "Hotel~Before  conversion.qdl"}));
        // The back-up is the plan as it was before conversion, still with its three bookings.
        QCOMPARE(
            rows(s.folder.file("Hotel~Before  conversion.qdl"), "SELECT count(*) FROM Reservation"),
            QStringList{"3"});
    }

    void middleFormatKeepsItsCountersAndHeader() {
        Setup s;
        makeOldPlan(s.plan, v40());
        // Both header rows survive conversion, in insertion order.
        exec(s.plan, "INSERT INTO Header (IdLeft, IdTop, IdHeight, IdWidth, LgPath, LgLeft, LgTop, "
                     "LgHeight, LgWidth, Border) VALUES (1,2,3,4,'a',5,6,7,8,0), "
                     "(9,9,9,9,'b',9,9,9,9,0)");
        // The first booking has no group values, a later one has: both become single bookings
        // only where no value was set.
        exec(s.plan, "ALTER TABLE Reservation ADD COLUMN Dummy INTEGER");
        exec(s.plan, "ALTER TABLE Reservation DROP COLUMN Dummy");
        exec(s.plan, "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Nom) VALUES "
                     "('R', '2026-12-01', '2026-12-02', 'A')");
        s.convert();
        QVERIFY(s.converted);
        checkCurrentLayout(s.plan);
        // MaxInvNb keeps the 7 that makeOldPlan wrote; MaxWaitNb and MaxGroupNb are new and start
        // at 0.
        QCOMPARE(rows(s.plan, "SELECT * FROM DataBaseInfo"), QStringList{"5.20|7|0|0"});
        QCOMPARE(rows(s.plan, "SELECT IdLeft, LgPath FROM Header"), (QStringList{"1|a", "9|b"}));
        QCOMPARE(rows(s.plan, "SELECT GroupId, GroupNb FROM Reservation"), QStringList{"C|0"});
        // Unlike the oldest layout, whose back-up name has an empty version and so two spaces,
        // this one carries "4.0".
        QVERIFY(s.files().contains("Hotel~Before 4.0 conversion.qdl"));
    }

    void groupValuesAreSetOnlyWhereMissing() {
        Setup s;
        makeOldPlan(s.plan, v510());
        // Only B lacks group values and gets C and 0; A, the agent row A/4 and C/4 keep theirs
        // unchanged.
        exec(s.plan, "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Nom, GroupId, "
                     "GroupNb) VALUES ('R1', '2026-12-01', '2026-12-02', 'A', 'C', 0), "
                     "('R2', '2026-12-01', '2026-12-02', 'B', NULL, NULL), "
                     "('', '2026-12-01', '2026-12-02', 'Agent', 'A', 4), "
                     "('R3', '2026-12-01', '2026-12-02', 'C', 'C', 4)");
        s.convert();
        QVERIFY(s.converted);
        QCOMPARE(rows(s.plan, "SELECT Nom, GroupId, GroupNb FROM Reservation"),
                 (QStringList{"A|C|0", "B|C|0", "Agent|A|4", "C|C|4"}));
        // All three counters were written as 7 by makeOldPlan and survive conversion.
        QCOMPARE(rows(s.plan, "SELECT * FROM DataBaseInfo"), QStringList{"5.20|7|7|7"});
    }

    void pendingTotalsFollowTheDatingRule_data() {
        // headerTo is the To date of the Typ 0 line and decides where the service total goes;
        // paymentFrom, when set, dates the payment line apart.
        QTest::addColumn<QString>("headerTo");
        QTest::addColumn<QString>("paymentFrom");
        QTest::addColumn<QString>("service"); // Day_NC|Month_NC|Year_NC
        QTest::addColumn<QString>("payment");
        // A header dated kToday adds 40 to the day and month totals and 25 to the same for the
        // payment.
        QTest::newRow("today") << "'2026-12-12'"
                               << "NULL"
                               << "40|40|0"
                               << "25|25|0";
        // Other months give only the month total, two months back and undated give only the year
        // total.
        QTest::newRow("previous month") << "'2026-11-30'"
                                        << "NULL"
                                        << "0|40|0"
                                        << "0|25|0";
        QTest::newRow("two months back") << "'2026-10-31'"
                                         << "NULL"
                                         << "0|0|40"
                                         << "0|0|25";
        QTest::newRow("later month") << "'2027-02-01'"
                                     << "NULL"
                                     << "0|40|0"
                                     << "0|25|0";
        QTest::newRow("undated") << "NULL"
                                 << "NULL"
                                 << "0|0|40"
                                 << "0|0|25";
        // With an undated header but a payment dated today, the service goes to the year total
        // while the payment goes to day and month.
        QTest::newRow("payment dated apart") << "NULL"
                                             << "'2026-12-12'"
                                             << "0|0|40"
                                             << "25|25|0";
    }
    void pendingTotalsFollowTheDatingRule() {
        QFETCH(QString, headerTo);
        QFETCH(QString, paymentFrom);
        QFETCH(QString, service);
        QFETCH(QString, payment);
        Setup s;
        makeOldPlan(s.plan, v510());
        exec(s.plan,
             "INSERT INTO Designation (Designation) VALUES ('Night'), ('night'), ('Night')");
        exec(s.plan, "INSERT INTO Payment (Payment) VALUES ('Cash')");
        // Invoice -1 lines hold -40 and -25, read back as 40 and 25; invoice 5 is positive and its
        // 999 appears in no total.
        exec(s.plan, QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\", \"To\", "
                                    "UPriceIncluded, PriceNotIncluded) VALUES "
                                    "(-1, '0', 'X', NULL, %1, 0, 40), "
                                    "(-1, '1', 'Night [R1]', NULL, NULL, -40, 0), "
                                    "(-1, '3', 'Cash', %2, NULL, 0, -25), "
                                    "(5, '1', 'Night', NULL, NULL, 0, 999)")
                         .arg(headerTo, paymentFrom));
        s.convert();
        QVERIFY(s.converted);
        // Only the first account of that exact name receives the amount.
        QCOMPARE(rows(s.plan, "SELECT Day_NC, Month_NC, Year_NC FROM Designation"),
                 (QStringList{service, "0|0|0", "0|0|0"}));
        QCOMPARE(rows(s.plan, "SELECT Day_NC, Month_NC, Year_NC FROM Payment"),
                 QStringList{payment});
    }

    void refusalsLeaveEverythingAsItWas_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("newer 5.3") << "Hotel.qdl"
                                   << "5.3" << MsgAnswer::Yes << QList<int>{762};
        QTest::newRow("newer 10.0") << "Hotel.qdl"
                                    << "10.0" << MsgAnswer::Yes << QList<int>{762};
        QTest::newRow("declined") << "Hotel.qdl"
                                  << "4.0" << MsgAnswer::No << QList<int>{271};
        // The upper-case extension is refused with its own message despite a Yes answer.
        QTest::newRow("capital extension") << "Hotel.QDL"
                                           << "4.0" << MsgAnswer::Yes << QList<int>{220};
    }
    void refusalsLeaveEverythingAsItWas() {
        QFETCH(QString, name);
        QFETCH(QString, version);
        QFETCH(MsgAnswer, answer);
        QFETCH(QList<int>, ids);
        Setup s;
        // The plan path is taken from the row, so this case writes Hotel.QDL.
        s.plan = s.folder.file(name);
        OldLayout layout = v40();
        // Only the version differs from the 4.0 layout.
        layout.version = version;
        makeOldPlan(s.plan, layout);
        const QByteArray before = contentOf(s.plan);
        s.convert(answer);
        QVERIFY(!s.converted);
        QCOMPARE(s.messages.ids(), ids);
        // Byte-for-byte identical, so the refused check did not write to the plan.
        QCOMPARE(contentOf(s.plan), before);
        QCOMPARE(s.files(), QStringList{name}); // no lock file, no back-up, no work file
    }

    void currentPlanPassesUntouched() {
        Setup s;
        // The 5.10 layout with version 5.20 and no dropped columns is the current layout, with its
        // four info columns.
        OldLayout current = v510();
        current.version = "5.20";
        current.dropped.clear();
        makeOldPlan(s.plan, current);
        const QByteArray before = contentOf(s.plan);
        // convert() is not used, so no answer is queued; the check must show no message at all.
        s.g.DF_nom = s.plan;
        QVERIFY(Convert_DB(s.g, s.plan).value);
        QVERIFY(s.messages.shown.isEmpty());
        QCOMPARE(contentOf(s.plan), before);
    }

    void planWithoutFormatRowIsNamed() {
        Setup s;
        makeOldPlan(s.plan, v510());
        // Removes the only format row while keeping the table.
        exec(s.plan, "DELETE FROM DataBaseInfo");
        const QByteArray before = contentOf(s.plan);
        s.convert();
        QVERIFY(!s.converted);
        QCOMPARE(s.messages.ids(), QList<int>{974});
        // The message text has to name the plan path.
        QVERIFY(s.messages.shown.first().text.contains(s.plan));
        QCOMPARE(contentOf(s.plan), before);
        QCOMPARE(s.files(), QStringList{"Hotel.qdl"});
    }

    void convertedPlanKeepsItsRightsWithoutOthers() {
        Setup s;
        makeOldPlan(s.plan, v40());
        // Owner may read and write, group and others may read.
        QVERIFY(QFile::setPermissions(s.plan, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther));
        s.convert();
        QVERIFY(s.converted);
        // QFile::permissions also sets the User flags for the running user, so they are masked out
        // before comparing.
        QCOMPARE(QFile::permissions(s.plan) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // The read right for others is gone from every file in the folder, back-up included.
        for (const QString &file : s.files())
            QVERIFY2(!(QFile::permissions(s.folder.file(file)) & QFile::ReadOther),
                     qPrintable(file));
    }

    void aStationAtWorkBlocksTheConversion() {
        Setup s;
        makeOldPlan(s.plan, v40());
        Global_State other;
        // A second global state takes the plan in mode "C" first, so the conversion meets another
        // user of the same plan.
        QVERIFY(RequestConnectMode(other, s.plan, "C"));
        int shownWith = 0;
        // Replaces the users window: records the message id it was opened with and clears it
        // before returning.
        setUsersWindowHook([&](Global_State &g) {
            shownWith = g.ShowUserMsg;
            g.ShowUserMsg = 0;
        });
        s.convert();
        // Reset so later tests do not run through this hook.
        setUsersWindowHook(nullptr);
        QVERIFY(!s.converted);
        QCOMPARE(shownWith, 716);
        // Releases the mode taken by the other state before the plan is reopened to read its
        // version.
        ReleaseConnectMode(s.plan, "C");
        // The version is still 4.0, so nothing was converted.
        QCOMPARE(rows(s.plan, "SELECT Version FROM DataBaseInfo"), QStringList{"4.0"});
    }

    void aFailedStepLeavesThePlanAndNoWorkFile() {
        Setup s;
        makeOldPlan(s.plan, v510());
        exec(s.plan, "INSERT INTO Modification (Modification) VALUES ('Tax')");
        // A modifier label too short to name a modifier stops the rebuild of the totals.
        exec(s.plan, "INSERT INTO Invoice (InvoiceNb, Typ, Lib) VALUES (-1, '0', 'X'), "
                     "(-1, '2', 'Tx')");
        // Bytes taken before the check, for comparison after the failed step.
        const QByteArray before = contentOf(s.plan);
        s.convert();
        QVERIFY(!s.converted);
        // The question is answered, then the failing step shows its own message.
        QCOMPARE(s.messages.ids(), (QList<int>{271, 255}));
        QCOMPARE(contentOf(s.plan), before);
        // The plan is unchanged, but the back-up named after 5.10 stays next to it.
        QCOMPARE(s.files(), (QStringList{"Hotel.qdl", "Hotel~Before 5.10 conversion.qdl"}));
    }

    void oldTablesWithAnUnknownColumnAreNotCopied() {
        Setup s;
        OldLayout layout = v510();
        // Resource has a column the current format does not know.
        layout.added["Resource"] = {"Floor INTEGER"};
        makeOldPlan(s.plan, layout);
        const QByteArray before = contentOf(s.plan);
        s.convert();
        QVERIFY(!s.converted);
        QCOMPARE(s.messages.ids(), (QList<int>{271, 253}));
        QCOMPARE(contentOf(s.plan), before);
        // Neither Hotel~Old.qdl nor Hotel~New.qdl is left in the folder.
        QVERIFY(!s.files().contains("Hotel~Old.qdl"));
        QVERIFY(!s.files().contains("Hotel~New.qdl"));
    }

    void runningTheStepsTwiceChangesNothing() {
        Setup s;
        makeOldPlan(s.plan, oldest());
        // The oldest layout has only FromFixed and ToRate, so the date goes to From and '3' to
        // Rate on conversion.
        exec(s.plan, "INSERT INTO Invoice (InvoiceNb, Typ, Lib, FromFixed, ToRate) VALUES "
                     "('12', '1', 'A', '2026-01-02', '3')");
        s.convert();
        QVERIFY(s.converted);
        const QStringList first = rows(s.plan, "SELECT * FROM Invoice");
        // The structural steps on a current plan find nothing to do.
        ConvertingState cs;
        // Fills the connection and catalog of the state with the converted plan before running the
        // structural steps again.
        cs.Cnt_Old = Connection::open(s.plan, ConnectMode::Update);
        cs.Cat_Old = planCatalog(cs.Cnt_Old);
        QVERIFY(Update_OldTables(cs).ok());
        // Closed before reading back through a new read-only connection.
        cs.Cnt_Old->close();
        QCOMPARE(rows(s.plan, "SELECT * FROM Invoice"), first);
        // The format row too is unchanged by the second run.
        QCOMPARE(rows(s.plan, "SELECT * FROM DataBaseInfo"), QStringList{"5.20|0|0|0"});
    }
};

QDL_TEST(ConversionTest)
#include "tst_Conversion.moc"
