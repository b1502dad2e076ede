// The writes of the resource operations on real plans: add, move, rename with its bookings,
// delete with its bookings and the invoices that go with them, the odd numbering of the row
// order, and the plan left as it was when a write is refused or fails half-way.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "core/board/ResourceRows.h"
#include "core/platform/db/Transaction.h"
#include "core/state/GlobalState.h"

using namespace qdl;
using namespace qdltest;

namespace {

// "Name:Color:Order" of every row in board order.
QString rows(const ConnectionPtr &c) {
    QStringList list;
    // Reading through readResources keeps these strings in the order the board shows; on a failed
    // read the string carries the error message, so a later QCOMPARE shows why it failed.
    const DbRead<QList<ResourceRow>> read = readResources(c);
    if (!read.ok())
        return QStringLiteral("unread: ") + read.status.message;
    for (const ResourceRow &r : read.value)
        list << QStringLiteral("%1:%2:%3").arg(r.Resource).arg(r.Color).arg(r.Order);
    return list.join(QLatin1Char(' '));
}

// Each booking becomes "Resource/Nom" in rowid order, so the expected strings follow insertion
// order. A booking with an empty resource shows as "/Nom", as with the group head in the deletion
// test.
QString bookingResources(const ConnectionPtr &c) {
    return c
        ->scalar("SELECT group_concat(Resource || '/' || Nom, ' ') FROM "
                 "(SELECT Resource, Nom FROM Reservation ORDER BY rowid)",
                 {}, nullptr)
        .toString();
}

// Three rooms numbered as the board leaves them.
struct Rooms : InvoicePlan {
    // Orders 1, 3 and 5 are the odd numbering that Re_Order_RR produces. Colours 0, 1 and 2 tell
    // the rows apart in the "Name:Color:Order" strings.
    Rooms() {
        addResource("Room1", 0, 1);
        addResource("Room2", 1, 3);
        addResource("Room3", 2, 5);
    }
    // Every booking gets the same dates, and the invoice number defaults to an empty QVariant,
    // which the deletion test treats as a booking with no invoice.
    void booking(const QString &resource, const QString &name, const QVariant &invNb = {}) {
        exec("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, "
             "HowMany, Split, GroupId, GroupNb, InvNb) VALUES (?, '2026-03-01', '2026-03-04', 0, "
             "0, ?, 1, '0', 'C', 0, ?)",
             {resource, name, invNb});
    }
};

} // namespace

class ResourceRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // After each add the rows come back numbered 1, 3, 5, 7. Room4, placed above order 3 (Room1 at
    // that point), lands between Room2 and Room1 by the same rule as the "order 0 - 1" case.
    void addPlacesAndNumbers() {
        InvoicePlan plan;
        const ConnectionPtr &c = plan.station;
        QVERIFY(addResource(c, "Room1", 5, -1).ok()); // first row of an empty plan
        QCOMPARE(rows(c), QString("Room1:5:1"));
        QVERIFY(addResource(c, "Room2", 3, 0).ok()); // no row selected yet: order 0 - 1
        QCOMPARE(rows(c), QString("Room2:3:1 Room1:5:3"));
        QVERIFY(addResource(c, "Room3", 0, -1).ok()); // from an empty row: last
        QVERIFY(addResource(c, "Room4", 1, 3).ok());  // above the row of order 3
        QCOMPARE(rows(c), QString("Room2:3:1 Room4:1:3 Room1:5:5 Room3:0:7"));
    }

    // The limits shown here: 12 characters pass and 13 do not, counted in characters as the
    // accented row shows. Names made only of blanks count as empty, and duplicates are found
    // whatever the letter case.
    void addRefusesBadNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("change");
        QTest::newRow("empty") << "" << int(ResourceChange::EmptyName);
        QTest::newRow("thirteen characters")
            << "Room 1234567" + QString("8") << int(ResourceChange::NameTooLong);
        QTest::newRow("same name") << "Room1" << int(ResourceChange::Duplicate);
        QTest::newRow("other letter case") << "ROOM1" << int(ResourceChange::Duplicate);
        QTest::newRow("twelve characters") << "Room 1234567" << int(ResourceChange::Done);
        QTest::newRow("blanks are no name") << "   " << int(ResourceChange::EmptyName);
        QTest::newRow("twelve accented letters")
            << QString(12, QChar(0xE9)) << int(ResourceChange::Done);
    }
    void addRefusesBadNames() {
        QFETCH(QString, name);
        QFETCH(int, change);
        Rooms plan;
        const QString before = planDump(plan.connection());
        // Colour 2 and position -1 put the new row last. With Rooms at 1, 3 and 5 it takes order
        // 7, which is why the check looks for ":2:7" at the end.
        const ResourceOutcome o = addResource(plan.station, name, 2, -1);
        QCOMPARE(int(o.change), change);
        if (o.ok())
            QVERIFY(rows(plan.station).endsWith(name + ":2:7"));
        else
            QCOMPARE(planDump(plan.connection()), before);
    }

    // Steps act on the order number. Room2 at 3 moves to 0, ahead of Room1's 1, or to 6, past
    // Room3's 5. Room1 at 1 moves to -2 and Room3 at 5 to 8, so neither passes another row. Each
    // result is renumbered 1, 3, 5.
    void moveUpAndDown_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("after");
        QTest::newRow("second up") << 1 << "Room2" << -3 << "Room2:1:1 Room1:0:3 Room3:2:5";
        QTest::newRow("second down") << 1 << "Room2" << 3 << "Room1:0:1 Room3:2:3 Room2:1:5";
        QTest::newRow("first up stays") << 0 << "Room1" << -3 << "Room1:0:1 Room2:1:3 Room3:2:5";
        QTest::newRow("last down stays") << 2 << "Room3" << 3 << "Room1:0:1 Room2:1:3 Room3:2:5";
    }
    void moveUpAndDown() {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(int, step);
        QFETCH(QString, after);
        Rooms plan;
        QVERIFY(moveResource(plan.station, position, name, step).ok());
        QCOMPARE(rows(plan.station), after);
    }

    // deleteResource leaves a gap (1, 5, 7 here). The first step takes Room3 from 5 to 2, still
    // between 1 and 7, and the rows come out as 1, 3, 5. The second step, from 3 to 0, then passes
    // Room1.
    void moveAfterADeletionClosesTheGapFirst() {
        Rooms plan;
        plan.addResource("Room4", 3, 7);
        QVERIFY(deleteResource(plan.station, 1, "Room2").ok());
        QCOMPARE(rows(plan.station), QString("Room1:0:1 Room3:2:5 Room4:3:7"));
        QVERIFY(moveResource(plan.station, 1, "Room3", -3).ok()); // 5 - 3 = 2: still second
        QCOMPARE(rows(plan.station), QString("Room1:0:1 Room3:2:3 Room4:3:5"));
        QVERIFY(moveResource(plan.station, 1, "Room3", -3).ok());
        QCOMPARE(rows(plan.station), QString("Room3:2:1 Room1:0:3 Room4:3:5"));
    }

    // Every call names a position and the name the board showed there. Setting Room3 to order 2
    // makes the order 1, 2, 5, so position 1 now holds Room3. An out-of-range position (7) and an
    // empty name are refused in the same way, and nothing is written.
    void writesCheckTheRowTheyReach() {
        // The board showed Room2 second; another write put Room3 there meanwhile.
        Rooms plan;
        plan.exec("UPDATE Resource SET \"Order\" = 2 WHERE Resource = 'Room3'");
        const QString before = planDump(plan.connection());
        QCOMPARE(moveResource(plan.station, 1, "Room2", -3).change, ResourceChange::RowMoved);
        QCOMPARE(modifyResource(plan.station, 1, "Room2", "Suite", -1).change,
                 ResourceChange::RowMoved);
        QCOMPARE(deleteResource(plan.station, 1, "Room2").change, ResourceChange::RowMoved);
        QCOMPARE(deleteResource(plan.station, 7, "Room2").change, ResourceChange::RowMoved);
        QCOMPARE(moveResource(plan.station, 3, "", 3).change, ResourceChange::RowMoved);
        QCOMPARE(planDump(plan.connection()), before);
    }

    // Bookings follow the rename only where their resource matches exactly. "room2" differs in
    // case and keeps its booking, even though name checks elsewhere ignore case.
    void renameTakesItsBookingsAlong() {
        Rooms plan;
        plan.booking("Room2", "Anna");
        plan.booking("room2", "Bert"); // another spelling is another resource's booking
        plan.booking("Room3", "Carl");
        plan.booking("Room2", "Dora");
        QVERIFY(modifyResource(plan.station, 1, "Room2", "Suite 2", -1).ok());
        QCOMPARE(rows(plan.station), QString("Room1:0:1 Suite 2:1:3 Room3:2:5"));
        QCOMPARE(bookingResources(plan.station),
                 QString("Suite 2/Anna room2/Bert Room3/Carl Suite 2/Dora"));
    }

    // A category of -1 keeps the current one: after the second call the row still shows 4. Passing
    // the same name changes only the category.
    void categoryAndOwnLetterCase() {
        Rooms plan;
        plan.booking("Room2", "Anna");
        // The category alone: the name and the bookings stay.
        QVERIFY(modifyResource(plan.station, 1, "Room2", "Room2", 4).ok());
        QCOMPARE(rows(plan.station), QString("Room1:0:1 Room2:4:3 Room3:2:5"));
        // Its own name in capitals: allowed, and the bookings follow.
        QVERIFY(modifyResource(plan.station, 1, "Room2", "ROOM2", -1).ok());
        QCOMPARE(rows(plan.station), QString("Room1:0:1 ROOM2:4:3 Room3:2:5"));
        QCOMPARE(bookingResources(plan.station), QString("ROOM2/Anna"));
    }

    // A third argument to checkNewResourceName leaves that position out of the duplicate search.
    // Room2 at position 1 may therefore take "ROOM2", but without the argument its own row counts
    // as a clash. "Room 2 of 100" is 13 characters.
    void renameRefusesAnotherResourcesName() {
        // "ROOM1" while Room1 exists would put Room2's bookings on Room1's row.
        Rooms plan;
        plan.booking("Room2", "Anna");
        const QString before = planDump(plan.connection());
        QCOMPARE(modifyResource(plan.station, 1, "Room2", "ROOM1", -1).change,
                 ResourceChange::Duplicate);
        QCOMPARE(checkNewResourceName(plan.station, "ROOM1", 1).change, ResourceChange::Duplicate);
        QCOMPARE(checkNewResourceName(plan.station, "ROOM2", 1).change, ResourceChange::Done);
        QCOMPARE(checkNewResourceName(plan.station, "ROOM2").change, ResourceChange::Duplicate);
        QCOMPARE(modifyResource(plan.station, 1, "Room2", "", -1).change,
                 ResourceChange::EmptyName);
        QCOMPARE(modifyResource(plan.station, 1, "Room2", "Room 2 of 100", -1).change,
                 ResourceChange::NameTooLong);
        QCOMPARE(planDump(plan.connection()), before);
    }

    // An invoice goes with a resource only when all of its bookings are on that resource. Invoice
    // 17 also has a Room3 booking and 30 also has the group head, so Room2 takes -3 and 21 only.
    // In the expected counters, 21's 10.00 Night line takes Day, Month and Year from 40 to 30, and
    // waiting invoice -3 takes the _NC counters from 10 to 0.
    void deleteTakesBookingsAndTheirOwnInvoices() {
        Rooms plan;
        plan.account("Designation", "Night", 0);
        plan.booking("Room2", "Anna", -3); // its own waiting invoice
        plan.booking("Room2", "Bert", 17); // a split part: the other part stays on Room3
        plan.booking("Room3", "Bert", 17);
        plan.booking("Room2", "Carl", 21); // two bookings of this room share invoice 21
        plan.booking("Room2", "Carl", 21);
        plan.booking("", "Group", 30); // a group head keeps its members' invoice
        plan.booking("Room2", "Dora", 30);
        plan.booking("Room2", "Emil"); // no invoice
        plan.booking("Room1", "Fay", 40);
        for (int n : {-3, 17, 21, 30, 40}) {
            plan.line(n, "0", "Guest", 0, 0);
            plan.line(n, "1", "Night [10.00]", 10, 10);
        }
        plan.exec("UPDATE Designation SET Day = 40, Month = 40, Year = 40, Day_NC = 10, "
                  "Month_NC = 10, Year_NC = 10");
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));

        const DbRead<QList<int>> room2 = invoicesGoingWith(plan.station, "Room2");
        QVERIFY(room2.ok());
        QCOMPARE(room2.value, (QList<int>{-3, 21}));
        QCOMPARE(invoicesGoingWith(plan.station, "Room1").value, (QList<int>{40}));
        QVERIFY(deleteResource(plan.station, 1, "Room2").ok());

        QCOMPARE(rows(plan.station), QString("Room1:0:1 Room3:2:5"));
        QCOMPARE(bookingResources(plan.station), QString("Room3/Bert /Group Room1/Fay"));
        for (int n : {-3, 21})
            QCOMPARE(plan.rowsOf(n), 0);
        for (int n : {17, 30, 40})
            QCOMPARE(plan.rowsOf(n), 2);
        QCOMPARE(plan.counters("Designation", "Night"), QString("30/30/30 nc 0/0/0"));
    }

    // planHasBookings reports whether the plan holds any booking at all. Deleting needs no
    // bookings to be present, and the remaining rows keep their orders.
    void deleteWithoutBookings() {
        Rooms plan;
        const DbRead<bool> none = planHasBookings(plan.station);
        QVERIFY(none.ok() && !none.value);
        QVERIFY(deleteResource(plan.station, 2, "Room3").ok());
        QCOMPARE(rows(plan.station), QString("Room1:0:1 Room2:1:3"));
        plan.booking("Room1", "Anna");
        const DbRead<bool> one = planHasBookings(plan.station);
        QVERIFY(one.ok() && one.value);
    }

    // The deletion runs as one transaction. Invoice 5's Cash line would take the Payment account
    // below zero, so the whole call fails with a message. Invoice -3, already removed inside that
    // transaction, must come back as well, which the identical dump proves.
    void failureHalfWayChangesNothing() {
        // The second invoice cannot leave its totals (its payment account may not go below
        // zero): the first invoice and its totals were already gone in the transaction.
        Rooms plan;
        plan.countersNeverBelowZero("Payment");
        plan.account("Designation", "Night", 50);
        plan.account("Payment", "Cash", 10);
        plan.booking("Room2", "Anna", -3);
        plan.booking("Room2", "Bert", 5);
        plan.line(-3, "1", "Night [10.00]", 10, 10);
        plan.line(5, "3", "Cash", 0, -40);
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const QString before = planDump(plan.connection());
        const ResourceOutcome o = deleteResource(plan.station, 1, "Room2");
        QCOMPARE(o.change, ResourceChange::Failed);
        QVERIFY(!o.status.message.isEmpty());
        QCOMPARE(planDump(plan.connection()), before);
    }

    // A deferred BEGIN takes no lock until a read. The SELECT gives the other connection a shared
    // lock, so the station's writes run but their commit cannot get the file.
    void failureAtTheEndChangesNothing() {
        // Another connection reads the plan in a transaction: every write is made, and the
        // commit cannot take the file.
        Rooms plan;
        plan.booking("Room2", "Anna", -3);
        plan.line(-3, "0", "Guest", 0, 0);
        const QString before = planDump(plan.connection());
        QVERIFY(plan.connection()->execute("BEGIN").ok());
        QVERIFY(plan.connection()->scalar("SELECT count(*) FROM Resource", {}, nullptr).toInt() ==
                3);
        const ResourceOutcome renamed = modifyResource(plan.station, 1, "Room2", "Suite", 3);
        const ResourceOutcome deleted = deleteResource(plan.station, 1, "Room2");
        const ResourceOutcome added = addResource(plan.station, "Room4", 0, -1);
        QVERIFY(plan.connection()->execute("COMMIT").ok());
        // All three operations must report Busy as a failure. The station must not be left inside
        // a transaction, or its next write would run inside this failed one.
        for (const ResourceOutcome &o : {renamed, deleted, added}) {
            QCOMPARE(o.change, ResourceChange::Failed);
            QCOMPARE(o.status.error, DbError::Busy);
        }
        QCOMPARE(planDump(plan.connection()), before);
        QVERIFY(!plan.station->inTransaction());
    }

    void fullDiskHalfWayChangesNothing() {
        // The plan may not grow by a page: renaming 400 bookings to a longer name fills it
        // part of the way through.
        Rooms plan;
        // The recursive CTE counts i from 0 to 399, giving 400 bookings on R before R itself is
        // added at order 7, the fourth row (position 3).
        plan.exec("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, "
                  "HowMany, Split, GroupId) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT "
                  "i + 1 FROM n WHERE i < 399) SELECT 'R', '2026-01-01', '2026-01-02', 0, 0, "
                  "'Guest ' || i, 1, '0', 'C' FROM n");
        plan.addResource("R", 0, 7);
        const QString before = planDump(plan.connection());
        // Capping max_page_count at the current size means any write that needs one more page
        // fails with SQLite's "database or disk is full". Renaming to 12 characters lengthens each
        // of the 400 rows.
        const int pages = plan.station->scalar("PRAGMA page_count", {}, nullptr).toInt();
        QVERIFY(
            plan.station->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)).ok());
        const ResourceOutcome o = modifyResource(plan.station, 3, "R", "RRRRRRRRRRRR", -1);
        QCOMPARE(o.change, ResourceChange::Failed);
        QVERIFY2(o.status.message.contains("full"), qPrintable(o.status.message));
        QCOMPARE(planDump(plan.connection()), before);
    }

    void planThatWentReadOnly() {
        Rooms plan;
        plan.booking("Room2", "Anna");
        const QString before = planDump(plan.connection());
        // query_only makes SQLite refuse every write on this connection, so the rename starts and
        // fails with ReadOnly rather than NotWritable.
        QVERIFY(plan.station->execute("PRAGMA query_only = ON").ok());
        const ResourceOutcome o = modifyResource(plan.station, 1, "Room2", "Suite", -1);
        QCOMPARE(o.change, ResourceChange::Failed);
        QCOMPARE(o.status.error, DbError::ReadOnly);
        QCOMPARE(planDump(plan.connection()), before);

        // A consulting station, or a closed plan, does not even start.
        const ConnectionPtr consult = Connection::open(plan.plan, ConnectMode::Consult);
        // A consult-mode connection and a null connection are refused before any SQL runs;
        // Re_Order_RR fails on the consult connection too.
        QCOMPARE(addResource(consult, "Room4", 0, -1).change, ResourceChange::NotWritable);
        QCOMPARE(moveResource(nullptr, 0, "Room1", 3).change, ResourceChange::NotWritable);
        QVERIFY(!Re_Order_RR(consult).ok());
        QCOMPARE(planDump(plan.connection()), before);
    }

    // planOpenForChanges needs all three: DB_Open, Param_Update "O", and a connection not opened
    // for consulting. Each check below removes one of them.
    void stationMustUpdate() {
        Rooms plan;
        Global_State g;
        g.Cnt_DB = plan.station;
        g.DB_Open = true;
        g.Param_Update = QStringLiteral("O");
        QVERIFY(planOpenForChanges(g));
        g.Param_Update = QStringLiteral("N");
        QVERIFY(!planOpenForChanges(g));
        g.Param_Update = QStringLiteral("O");
        g.DB_Open = false;
        QVERIFY(!planOpenForChanges(g));
        g.DB_Open = true;
        g.Cnt_DB = Connection::open(plan.plan, ConnectMode::Consult);
        QVERIFY(!planOpenForChanges(g));
    }

    // Orders 9999, -2 and 4 sort as Room2, Room3, Room1. Re_Order_RR renumbers them 1, 3, 5 in
    // that order, whatever the gaps or signs before.
    void reorderNumbersOddFromOne() {
        Rooms plan;
        plan.exec("UPDATE Resource SET \"Order\" = CASE Resource WHEN 'Room1' THEN 9999 "
                  "WHEN 'Room2' THEN -2 ELSE 4 END");
        QVERIFY(Re_Order_RR(plan.station).ok());
        QCOMPARE(rows(plan.station), QString("Room2:1:1 Room3:2:3 Room1:0:5"));
    }
};

QDL_TEST(ResourceRows)
#include "tst_ResourceRows.moc"
