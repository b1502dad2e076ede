// The booking writers on real plans: what each writes, the row addressed by its identity, a row
// changed or removed at another station meanwhile, values refused before anything is written,
// the invoice of a deleted booking, group numbers and groups, and failures half-way.
#include "BookingsPlan.h"
#include "PlanDump.h"
#include "PlanRefusals.h"
#include "TestMain.h"

#include "core/bookings/BookingChecks.h"
#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingWriters.h"
#include "core/bookings/SplitBooking.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/db/Transaction.h"
#include "core/strings/ResText.h"

#include <tuple>

using namespace qdl;
using namespace qdltest;

class BookingWriters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createWritesEveryColumnAndIdentifiesTheRow() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        Current_Booking b = sampleBooking();
        QVERIFY(Creer_Reservation(plan.station, b).ok());
        QVERIFY(b.Row_L.isSet());
        QCOMPARE(plan.rowText(b.Row_L.rowId),
                 QStringLiteral("Room 1|2026-03-10|2026-03-12|false|3|Durand|durand@example.org|2|"
                                "late arrival|0|C|0|<null>"));

        // An invoice number with blanks around it; a group head has no resource.
        Current_Booking head = sampleBooking(QString());
        head.Split_L = QStringLiteral("3");
        head.GroupId_L = QStringLiteral("A");
        head.GroupNb_L = 70000;
        head.InvNb_L = QStringLiteral(" -12 ");
        QVERIFY(Creer_Reservation(plan.station, head).ok());
        QCOMPARE(plan.rowText(head.Row_L.rowId),
                 QStringLiteral("|2026-03-10|2026-03-12|false|3|Durand|durand@example.org|2|"
                                "late arrival|3|A|70000|-12"));
        QCOMPARE(plan.count(QStringLiteral("Reservation")), 2);
    }

    void rewriteAddressesTheRowByItsIdentity() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        // Two rows alike: only the one read is written.
        const qint64 first = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Twin", 44);
        const qint64 second = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Twin", 44);
        const QString untouched = plan.rowText(first);

        Current_Booking b;
        QVERIFY(Read_Booking(plan.station, second, b).ok());
        QCOMPARE(b.InvNb_L, QStringLiteral("44"));
        b.Nom_L = QStringLiteral("Martin");
        b.Res_L = QStringLiteral("Room 2");
        b.InvNb_L.clear(); // an empty number leaves the stored one
        QVERIFY(MAJ_Reservation(plan.station, b).ok());
        QCOMPARE(plan.rowText(second),
                 QStringLiteral("Room 2|2026-03-10|2026-03-12|false|1|Martin||2||0|C|0|44"));
        QCOMPARE(plan.rowText(first), untouched);

        // The identity follows the write: the same booking is written again.
        b.DF_L = QDate(2026, 3, 14);
        QVERIFY(MAJ_Reservation(plan.station, b).ok());
        QVERIFY(plan.rowText(second).contains(QStringLiteral("2026-03-14")));

        // The other row, found by a list over the whole table, rewritten and then deleted.
        DbStatus status;
        const RecordsetPtr table =
            Recordset::openTable(plan.station, QStringLiteral("Reservation"), &status);
        QVERIFY(table);
        QVERIFY(table->find(QStringLiteral("Nom"), QStringLiteral("Twin"), true));
        Current_Booking other;
        bookingFromRecordset(*table, other);
        QCOMPARE(other.Row_L.rowId, first);
        RowIdentity otherRow = other.Row_L;
        other.HowMany_L = 5;
        QVERIFY(MAJ_ReservationSplit(plan.station, other, otherRow).ok());
        QVERIFY(plan.rowText(first).contains(QStringLiteral("|5|")));
        QVERIFY(Delete_Split(plan.station, otherRow).ok());
        QVERIFY(!otherRow.isSet());
        QCOMPARE(plan.rowText(first), QStringLiteral("<gone>"));
        QVERIFY(Supprimer_Reservation(plan.station, b).ok());
        QCOMPARE(plan.count(QStringLiteral("Reservation")), 0);
    }

    void rowChangedOrRemovedMeanwhileIsNotWritten_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("writer");
        const QStringList changes{
            QStringLiteral("UPDATE Reservation SET Nom = 'Other' WHERE rowid = ?"),
            QStringLiteral("UPDATE Reservation SET Nom = 'DURAND' WHERE rowid = ?"),
            QStringLiteral("UPDATE Reservation SET InvNb = 9 WHERE rowid = ?"),
            QStringLiteral("DELETE FROM Reservation WHERE rowid = ?")};
        const QStringList names{"renamed", "case of the name", "invoiced", "removed"};
        for (const char *writer :
             {"MAJ_Reservation", "MAJ_ReservationSplit", "Supprimer_Reservation", "Delete_Split"})
            for (int i = 0; i < changes.size(); ++i)
                QTest::addRow("%s, %s", writer, qPrintable(names.at(i)))
                    << changes.at(i) << QString::fromLatin1(writer);
    }

    void rowChangedOrRemovedMeanwhileIsNotWritten() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, writer);
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 id = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Durand");
        Current_Booking b;
        QVERIFY(Read_Booking(plan.station, id, b).ok());
        plan.exec(meanwhile, {id}); // another station
        const QStringList before = plan.rows();

        b.Nom_L = QStringLiteral("Written");
        RowIdentity row = b.Row_L;
        BookingOutcome outcome;
        if (writer == QLatin1String("MAJ_Reservation"))
            outcome = MAJ_Reservation(plan.station, b);
        else if (writer == QLatin1String("MAJ_ReservationSplit"))
            outcome = MAJ_ReservationSplit(plan.station, b, row);
        else if (writer == QLatin1String("Supprimer_Reservation"))
            outcome = Supprimer_Reservation(plan.station, b);
        else
            outcome = Delete_Split(plan.station, row);
        QCOMPARE(outcome.result, BookingResult::RowChanged);
        QCOMPARE(outcome.messageId, BookingMessage::RowChanged);
        QCOMPARE(plan.rows(), before);
        QCOMPARE(b.Row_L.rowId, id); // still the row it was read from
    }

    void valuesAreCheckedBeforeAnythingIsWritten_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("messageId");
        QTest::newRow("end on the first day") << "DF_L" << QVariant(QDate(2026, 3, 10)) << 279;
        QTest::newRow("end before the first day") << "DF_L" << QVariant(QDate(2026, 3, 9)) << 279;
        QTest::newRow("no first day") << "DD_L" << QVariant(QDate()) << 279;
        QTest::newRow("persons -1") << "HowMany_L" << QVariant(-1) << 931;
        QTest::newRow("persons 32768") << "HowMany_L" << QVariant(32768) << 931;
        QTest::newRow("persons 0") << "HowMany_L" << QVariant(0) << 0;
        QTest::newRow("persons 32767") << "HowMany_L" << QVariant(32767) << 0;
        QTest::newRow("colour 6") << "Color_L" << QVariant(6) << 938;
        QTest::newRow("split code 4") << "Split_L" << QVariant("4") << 938;
        QTest::newRow("kind X") << "GroupId_L" << QVariant("X") << 938;
        QTest::newRow("group number -1") << "GroupNb_L" << QVariant(-1) << 938;
        QTest::newRow("group number 2147483647") << "GroupNb_L" << QVariant(2147483647) << 0;
        QTest::newRow("invoice number beyond 32 bits")
            << "InvNb_L" << QVariant("2147483648") << 904;
        QTest::newRow("name of 26") << "Nom_L" << QVariant(QString(26, 'n')) << 933;
        QTest::newRow("name of 25") << "Nom_L" << QVariant(QString(25, 'n')) << 0;
        // A character beyond the first plane counts once, as the plan counts it.
        QTest::newRow("name of 25 with a wide character")
            << "Nom_L" << QVariant(QString(24, 'n') + QString::fromUtf8("\U0001F600")) << 0;
        QTest::newRow("e-mail of 41") << "Email_L" << QVariant(QString(41, 'e')) << 934;
        QTest::newRow("remark of 251") << "Rem_L" << QVariant(QString(251, 'r')) << 935;
        QTest::newRow("remark of 250") << "Rem_L" << QVariant(QString(250, 'r')) << 0;
        QTest::newRow("resource of 13") << "Res_L" << QVariant(QString(13, 'x')) << 936;
        QTest::newRow("no resource") << "Res_L" << QVariant(QString()) << 937;
    }

    void valuesAreCheckedBeforeAnythingIsWritten() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(int, messageId);
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 id = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Kept");

        Current_Booking b = sampleBooking();
        const auto set = [&](Current_Booking &c) {
            if (field == QLatin1String("DD_L"))
                c.DD_L = value.toDate();
            else if (field == QLatin1String("DF_L"))
                c.DF_L = value.toDate();
            else if (field == QLatin1String("HowMany_L"))
                c.HowMany_L = value.toInt();
            else if (field == QLatin1String("Color_L"))
                c.Color_L = value.toInt();
            else if (field == QLatin1String("GroupNb_L"))
                c.GroupNb_L = value.toInt();
            else if (field == QLatin1String("Split_L"))
                c.Split_L = value.toString();
            else if (field == QLatin1String("GroupId_L"))
                c.GroupId_L = value.toString();
            else if (field == QLatin1String("InvNb_L"))
                c.InvNb_L = value.toString();
            else if (field == QLatin1String("Nom_L"))
                c.Nom_L = value.toString();
            else if (field == QLatin1String("Email_L"))
                c.Email_L = value.toString();
            else if (field == QLatin1String("Rem_L"))
                c.Rem_L = value.toString();
            else if (field == QLatin1String("Res_L"))
                c.Res_L = value.toString();
        };
        set(b);
        const QStringList before = plan.rows();
        const BookingOutcome created = Creer_Reservation(plan.station, b);
        if (messageId == 0) {
            QVERIFY2(created.ok(), qPrintable(created.insert));
            return;
        }
        QCOMPARE(created.result, BookingResult::Refused);
        QCOMPARE(created.messageId, messageId);
        QCOMPARE(plan.rows(), before);

        // The same values refused by a rewrite, which leaves the row as it was.
        Current_Booking kept;
        QVERIFY(Read_Booking(plan.station, id, kept).ok());
        set(kept);
        QCOMPARE(MAJ_Reservation(plan.station, kept).messageId, messageId);
        QCOMPARE(plan.rows(), before);
    }

    void aDeletedBookingTakesItsInvoiceOnlyWhenNoOtherCarriesIt() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        // A split booking sharing invoice 7, a single booking with invoice 8, invoice 9 alone.
        const qint64 part1 = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Split", 7, "1");
        const qint64 part2 = plan.addRow("Room 2", "2026-03-12", "2026-03-14", "Split", 7, "2");
        const qint64 single = plan.addRow("Room 3", "2026-03-10", "2026-03-12", "One", 8);
        for (int number : {7, 7, 8, 9})
            plan.addInvoice(number, QStringLiteral("0"));

        Current_Booking opened;
        QVERIFY(Read_Booking(plan.station, part1, opened).ok());
        QVERIFY(Supprimer_Reservation(plan.station, opened).ok());
        QCOMPARE(plan.invoiceLines(7), 2); // the other part still carries 7
        Current_Booking other;
        QVERIFY(Read_Booking(plan.station, part2, other).ok());
        QVERIFY(Delete_Split(plan.station, other.Row_L).ok());
        QCOMPARE(plan.invoiceLines(7), 0);

        Current_Booking one;
        QVERIFY(Read_Booking(plan.station, single, one).ok());
        QVERIFY(Supprimer_Reservation(plan.station, one).ok());
        QCOMPARE(plan.invoiceLines(8), 0);
        QCOMPARE(plan.invoiceLines(9), 1);
    }

    void theDeletedInvoiceLeavesItsAccountsTotals() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        // Invoice 12, posted: a room of 100 and a payment of 100, on accounts at 100.
        plan.exec(QStringLiteral("INSERT INTO Designation (Designation, Day, Month, Year, Day_NC, "
                                 "Month_NC, Year_NC) VALUES ('Room 12', 100, 100, 100, 0, 0, 0)"));
        plan.exec(QStringLiteral("INSERT INTO Payment (Payment, Day, Month, Year, Day_NC, "
                                 "Month_NC, Year_NC) VALUES ('Cash', 100, 100, 100, 0, 0, 0)"));
        for (const auto &[typ, lib, amount] :
             {std::tuple{"0", "Guest", 0}, {"1", "Room 12 [100.00]", 100}, {"3", "Cash", 100}})
            plan.exec(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, UPriceIncluded, "
                                     "PriceNotIncluded, AddUp, Printed) "
                                     "VALUES (12, ?, ?, 0, ?, 'N', 'N')"),
                      {QString::fromLatin1(typ), QString::fromLatin1(lib), amount});
        const qint64 invoiced = plan.addRow("Room 12", "2026-03-10", "2026-03-12", "Paid", 12);

        Current_Booking doomed;
        QVERIFY(Read_Booking(plan.station, invoiced, doomed).ok());
        QVERIFY(Supprimer_Reservation(plan.station, doomed).ok());
        QCOMPARE(plan.count(QStringLiteral("Invoice")), 0);
        QCOMPARE(accountCounters(plan.connection(), "Designation", "Room 12"),
                 QStringLiteral("0/0/0 nc 0/0/0"));
        QCOMPARE(accountCounters(plan.connection(), "Payment", "Cash"),
                 QStringLiteral("0/0/0 nc 0/0/0"));
    }

    void onlyAStationThatUpdatesWrites() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 id = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Durand");
        const ConnectionPtr consult = Connection::open(plan.plan, ConnectMode::Consult);
        QVERIFY(consult);
        Current_Booking b;
        QVERIFY(Read_Booking(consult, id, b).ok());
        const QStringList before = plan.rows();
        QCOMPARE(MAJ_Reservation(consult, b).result, BookingResult::NotOpen);
        QCOMPARE(Supprimer_Reservation(consult, b).messageId, BookingMessage::NotUpdating);
        Current_Booking fresh = sampleBooking();
        QCOMPARE(Creer_Reservation(consult, fresh).result, BookingResult::NotOpen);
        QCOMPARE(Creer_Reservation(nullptr, fresh).result, BookingResult::NotOpen);
        int number = 0;
        QCOMPARE(takeGroupNumber(consult, &number).result, BookingResult::NotOpen);
        // A plan closed under an open window.
        plan.station->close();
        QCOMPARE(MAJ_Reservation(plan.station, b).result, BookingResult::NotOpen);
        QCOMPARE(plan.rows(), before);
    }

    void groupNumbersComeFromTheFileAndAre32Bit() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        int number = 0;
        QVERIFY(takeGroupNumber(plan.station, &number).ok());
        QCOMPARE(number, 1);
        plan.exec(QStringLiteral("UPDATE DataBaseInfo SET MaxGroupNb = 40000")); // another station
        QVERIFY(takeGroupNumber(plan.station, &number).ok());
        QCOMPARE(number, 40001);
        QCOMPARE(plan.scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo")).toInt(), 40001);

        plan.exec(QStringLiteral("UPDATE DataBaseInfo SET MaxGroupNb = 2147483647"));
        const BookingOutcome last = takeGroupNumber(plan.station, &number);
        QCOMPARE(last.result, BookingResult::Refused);
        QCOMPARE(last.messageId, BookingMessage::NoGroupNumber);
        QCOMPARE(number, 40001);
        QCOMPARE(plan.scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo")).toLongLong(),
                 2147483647LL);
    }

    void aGroupIsItsHeadAndOneMemberPerResource() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        plan.exec(QStringLiteral("UPDATE DataBaseInfo SET MaxGroupNb = 32767"));
        Current_Booking typed = sampleBooking(QStringLiteral("ignored"));
        typed.Nom_L = QStringLiteral("Tours");
        typed.GroupId_L = QStringLiteral("L");
        int number = 0;
        QVERIFY(createGroup(plan.station, typed, {"Room 1", "Room 2", "Suite"}, &number).ok());
        QCOMPARE(number, 32768);
        QCOMPARE(plan.rows().size(), 4);
        const QStringList rows = plan.rows();
        const QString zero = QStringLiteral("0");
        const QString customer = QStringLiteral("C");
        const QString tail =
            QStringLiteral("2026-03-10|2026-03-12|false|3|%1|durand@example.org|2|late arrival|"
                           "%2|%3|32768|<null>");
        QCOMPARE(rows.at(0).section('|', 1),
                 QStringLiteral("|") +
                     tail.arg(QStringLiteral("Tours"), QStringLiteral("3"), QStringLiteral("L")));
        QCOMPARE(rows.at(1).section('|', 1),
                 QStringLiteral("Room 1|") + tail.arg(QStringLiteral("Tours_1"), zero, customer));
        QCOMPARE(rows.at(2).section('|', 1),
                 QStringLiteral("Room 2|") + tail.arg(QStringLiteral("Tours_2"), zero, customer));
        QCOMPARE(rows.at(3).section('|', 1),
                 QStringLiteral("Suite|") + tail.arg(QStringLiteral("Tours_3"), zero, customer));

        // The group's members and head read back with their identities.
        DbStatus status;
        const CommandPtr users = planQuery(plan.station, QStringLiteral("RQ_GroupUsers"), &status);
        QVERIFY(users);
        users->setParameter(0, number);
        QList<Current_Booking> members;
        QVERIFY(readBookings(users, &members).ok());
        QCOMPARE(members.size(), 3);
        for (const Current_Booking &m : members) {
            QCOMPARE(bookingKind(m), BookingKind::GroupMember);
            QVERIFY(m.Row_L.isSet());
        }
        Current_Booking head;
        QVERIFY(Read_Booking(plan.station, 1, head).ok());
        QCOMPARE(bookingKind(head), BookingKind::GroupHead);

        // A member name that would not fit is refused before the counter moves: "name_10"
        // is one character longer than "name_9".
        Current_Booking longName = typed;
        longName.Nom_L = QString(23, 'a');
        QStringList ten;
        for (int i = 1; i <= 10; ++i)
            ten << QStringLiteral("Room %1").arg(i);
        const QStringList before = plan.rows();
        const BookingOutcome refused = createGroup(plan.station, longName, ten);
        QCOMPARE(refused.messageId, BookingMessage::NameTooLong);
        QCOMPARE(refused.insert, QString(23, 'a') + QStringLiteral("_10"));
        QVERIFY(createGroup(plan.station, longName, ten.mid(0, 9)).ok());
        QCOMPARE(plan.scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo")).toInt(), 32769);
        QCOMPARE(plan.rows().size(), before.size() + 10);
    }

    // A booking the plan refuses, in each way a station meets, said in either language: its
    // message with the plan's reason in that language, a plan busy at another station in the
    // program's own words for it, which does not call a refused deletion a refused save.
    void refusalsSayThePlansReason_data() { addRefusalRows(EveryRefusal); }
    void refusalsSayThePlansReason() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 kept = plan.addRow("Room 2", "2026-03-10", "2026-03-14", "Durand");
        Current_Booking stored;
        QVERIFY(Read_Booking(plan.station, kept, stored).ok());
        plan.g.Cnt_DB = plan.station;
        const QStringList before = plan.rows();
        BookingOutcome created, deleted;
        {
            const RefusingPlan refusing(plan, refusal, QStringLiteral("Reservation"));
            QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
            Current_Booking b = sampleBooking();
            created = Creer_Reservation(plan.station, b);
            if (refusal == PlanRefusal::Busy)
                deleted = Supprimer_Reservation(plan.station, stored);
        }
        QCOMPARE(created.result, BookingResult::Failed);
        QCOMPARE(created.busy(), refusal == PlanRefusal::Busy);
        showBookingOutcome(created, lg);
        QCOMPARE(idAndText(plan.messages.shown.first()),
                 refusedWrite(BookingMessage::WriteFailed, lg, refusal));
        if (refusal == PlanRefusal::Busy) {
            showBookingOutcome(deleted, lg);
            QCOMPARE(plan.messages.ids(), (QList<int>{963, 963}));
        }
        QCOMPARE(plan.rows(), before);
    }

    void aFailureHalfWayWritesNothing() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        plan.refuseResource(QStringLiteral("Broken"));
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        plan.exec(QStringLiteral("UPDATE DataBaseInfo SET MaxGroupNb = 5"));

        // A group whose third member cannot be written: no counter consumed, no row.
        Current_Booking typed = sampleBooking();
        typed.GroupId_L = QStringLiteral("A");
        const BookingOutcome group =
            createGroup(plan.station, typed, {"Room 1", "Room 2", "Broken", "Room 4"});
        QCOMPARE(group.result, BookingResult::Failed);
        QCOMPARE(group.messageId, BookingMessage::WriteFailed);
        QVERIFY(!group.status.ok());
        QCOMPARE(plan.count(QStringLiteral("Reservation")), 0);
        QCOMPARE(plan.scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo")).toInt(), 5);

        // A split written by its caller in one transaction: the second part fails, the first
        // part's rewrite goes back.
        const qint64 id = plan.addRow("Room 1", "2026-03-10", "2026-03-14", "Durand");
        const QStringList before = plan.rows();
        Current_Booking b;
        QVERIFY(Read_Booking(plan.station, id, b).ok());
        {
            Transaction split(plan.station);
            QVERIFY(split.status().ok());
            b.DF_L = QDate(2026, 3, 12);
            b.Split_L = QStringLiteral("1");
            QVERIFY(MAJ_Reservation(plan.station, b).ok());
            Current_Booking second = b;
            second.Row_L.clear();
            second.Res_L = QStringLiteral("Broken");
            second.DD_L = QDate(2026, 3, 12);
            second.DF_L = QDate(2026, 3, 14);
            second.Split_L = QStringLiteral("2");
            QCOMPARE(Creer_Reservation(plan.station, second).result, BookingResult::Failed);
        } // the caller gives up: everything goes back
        QCOMPARE(plan.rows(), before);

        // A deletion whose invoice cannot be deleted keeps the booking.
        const qint64 invoiced = plan.addRow("Room 2", "2026-03-10", "2026-03-12", "Inv", 12);
        plan.exec(QStringLiteral("DROP TABLE Invoice"));
        const QStringList withInvoice = plan.rows();
        Current_Booking doomed;
        QVERIFY(Read_Booking(plan.station, invoiced, doomed).ok());
        QCOMPARE(Supprimer_Reservation(plan.station, doomed).result, BookingResult::Failed);
        QCOMPARE(plan.rows(), withInvoice);
        QVERIFY(doomed.Row_L.isSet());
    }

    void typedNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("persons");   // -1: refused
        QTest::addColumn<int>("requested"); // -1: refused
        QTest::newRow("one") << "1" << 1 << 1;
        QTest::newRow("blanks around") << " 3 " << 3 << 3;
        QTest::newRow("leading zero") << "01" << 1 << 1;
        QTest::newRow("zero") << "0" << 0 << -1;
        QTest::newRow("negative") << "-1" << -1 << -1;
        QTest::newRow("16-bit limit") << "32767" << 32767 << 32767;
        QTest::newRow("beyond") << "32768" << -1 << -1;
        QTest::newRow("fraction") << "2.5" << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1;
        QTest::newRow("letters") << "two" << -1 << -1;
        QTest::newRow("huge") << "99999999999999" << -1 << -1;
    }

    void typedNumbers() {
        QFETCH(QString, text);
        QFETCH(int, persons);
        QFETCH(int, requested);
        QCOMPARE(personsFromText(text).value_or(-1), persons);
        QCOMPARE(requestedFromText(text).value_or(-1), requested);
    }

    void invoiceNumberText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("fits");
        QTest::newRow("plain") << "1234" << 1234 << true;
        QTest::newRow("waiting number") << "-17" << -17 << true;
        QTest::newRow("leading blanks, trailing text") << "  42abc" << 42 << true;
        QTest::newRow("no number") << "abc" << 0 << true;
        QTest::newRow("half to even") << "2.5" << 2 << true;
        QTest::newRow("half to even up") << "3.5" << 4 << true;
        QTest::newRow("32-bit limit") << "2147483647" << 2147483647 << true;
        QTest::newRow("beyond 32 bits") << "2147483648" << 0 << false;
    }

    void invoiceNumberText() {
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(bool, fits);
        const std::optional<qint32> n = invoiceNumberOf(text);
        QCOMPARE(n.has_value(), fits);
        if (fits)
            QCOMPARE(*n, number);
    }

    // Every writer that puts a resource on a booking finds it in the plan inside its own
    // transaction: one that another station renamed (its bookings with it) or deleted since the
    // window read it is refused and named, and nothing is written, no group number taken.
    void aResourceThePlanNoLongerHasIsNotWritten_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("written");
        const QString renamed = "UPDATE Reservation SET Resource = 'Suite X' WHERE Resource = "
                                "'Suite'; UPDATE Resource SET Resource = 'Suite X' WHERE "
                                "Resource = 'Suite'";
        const QString deleted = "DELETE FROM Resource WHERE Resource = 'Suite'";
        const QString otherRenamed = "UPDATE Resource SET Resource = 'Broken X' WHERE Resource = "
                                     "'Broken'";
        for (const char *writer : {"new booking", "group member", "modify", "other part", "split",
                                   "split save", "merge"}) {
            QTest::addRow("%s, nothing changed", writer) << writer << QString() << true;
            QTest::addRow("%s, another resource renamed", writer) << writer << otherRenamed << true;
            QTest::addRow("%s, renamed", writer) << writer << renamed << false;
            QTest::addRow("%s, deleted", writer) << writer << deleted << false;
        }
    }
    void aResourceThePlanNoLongerHasIsNotWritten() {
        QFETCH(QString, writer);
        QFETCH(QString, meanwhile);
        QFETCH(bool, written);
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        // A booking in two parts, Room 1 then Room 2; each writer puts one of them on the Suite.
        const qint64 first = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Durand", {}, "1");
        const qint64 second = plan.addRow("Room 2", "2026-03-12", "2026-03-14", "Durand", {}, "2");
        Current_Booking part1, part2;
        QVERIFY(Read_Booking(plan.station, first, part1).ok());
        QVERIFY(Read_Booking(plan.station, second, part2).ok());
        for (const QString &sql : meanwhile.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            QVERIFY2(plan.exec(sql), qPrintable(plan.planError())); // another station
        const QStringList before = plan.rows();

        const QString suite = QStringLiteral("Suite");
        BookingOutcome outcome;
        int groupNb = 0;
        SplitBookingForm form = splitFormOf(part1, part2);
        if (writer == QLatin1String("new booking")) {
            Current_Booking b = sampleBooking(suite);
            outcome = Creer_Reservation(plan.station, b);
        } else if (writer == QLatin1String("group member")) {
            Current_Booking typed = sampleBooking();
            typed.GroupId_L = QStringLiteral("L");
            outcome = createGroup(plan.station, typed, {"Room 4", suite}, &groupNb);
        } else if (writer == QLatin1String("modify")) {
            part1.Res_L = suite;
            outcome = MAJ_Reservation(plan.station, part1);
        } else if (writer == QLatin1String("other part")) {
            part2.Res_L = suite;
            RowIdentity row = part2.Row_L;
            outcome = MAJ_ReservationSplit(plan.station, part2, row);
        } else if (writer == QLatin1String("split")) {
            part1.Res_L = suite;
            part1.Split_L = QStringLiteral("0");
            part1.DF_L = QDate(2026, 3, 16);
            outcome = splitBooking(plan.station, part1);
        } else if (writer == QLatin1String("split save")) {
            form.resource[1] = suite;
            outcome = saveSplitBooking(plan.station, form);
        } else {
            form.resource[0] = suite;
            Current_Booking merged;
            outcome = mergeSplitBooking(plan.station, form, &merged);
        }
        if (written) {
            QVERIFY2(outcome.ok(), qPrintable(QString::number(outcome.messageId)));
            QVERIFY(plan.rows() != before);
            QCOMPARE(plan.scalar(QStringLiteral("SELECT count(*) FROM Reservation WHERE "
                                                "Resource = 'Suite'"))
                             .toInt() > 0,
                     true);
            return;
        }
        QCOMPARE(outcome.result, BookingResult::ResourceGone);
        // A group's member says that the group's free resources are counted again.
        QCOMPARE(outcome.messageId, writer == QLatin1String("group member") ? 892 : 899);
        QCOMPARE(outcome.insert, suite);
        QCOMPARE(plan.rows(), before);
        QCOMPARE(plan.scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo")).toInt(), 0);
        QCOMPARE(groupNb, 0);
    }

    // A rewrite that keeps the resource the row already carries asks nothing of it (a row of an
    // older plan whose resource is not in its list stays as reachable as it was); a group head
    // carries none.
    void aRowKeptOnItsOwnResourceAndAGroupHeadAreNotAsked() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 id = plan.addRow("Old room", "2026-03-10", "2026-03-12", "Durand");
        Current_Booking b;
        QVERIFY(Read_Booking(plan.station, id, b).ok());
        b.Nom_L = QStringLiteral("Dupont");
        QVERIFY(MAJ_Reservation(plan.station, b).ok());
        QCOMPARE(plan.rowText(id).section(QLatin1Char('|'), 0, 0), QStringLiteral("Old room"));
        Current_Booking head = sampleBooking(QString());
        head.Split_L = QStringLiteral("3");
        head.GroupId_L = QStringLiteral("A");
        QVERIFY(Creer_Reservation(plan.station, head).ok());
    }

    void everyMessageOfTheWritersIsInBothLanguages() {
        using namespace BookingMessage;
        for (int id :
             {BadDates, RowChanged, Persons, Requested, NameTooLong, EmailTooLong, RemarkTooLong,
              ResourceTooLong, NoResource, BadValue, NotUpdating, WriteFailed, NoGroupNumber,
              ResourceGone, GroupResourceGone, ChosenResourceGone, OpenedBookingGone,
              ShownBookingChanged, ChooseCategory}) {
            QVERIFY2(hasResText(id), qPrintable(QString::number(id)));
            QVERIFY2(hasResText(id + 1000), qPrintable(QString::number(id + 1000)));
        }
    }
};

QDL_TEST(BookingWriters)
#include "tst_BookingWriters.moc"
