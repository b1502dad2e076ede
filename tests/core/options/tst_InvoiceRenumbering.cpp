// The last invoice number of the accounting period and the renumbering of its invoices, on real
// plans: the new numbers by date, lines and bookings following, the counter, and the refusals
// that leave the plan as it was.
#include "TestMain.h"

#include "PlanHeld.h"
#include "StationFixture.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/options/InvoiceRenumbering.h"

using namespace qdl;
using qdltest::StationFixture;

namespace {

// An invoice: its header of `date` (empty: waiting) and one line, and a booking carrying it.
void invoice(StationFixture &s, int number, const QString &date) {
    // The header row has Typ "0" and carries the date, and the line has Typ "1". invoices() counts
    // both rows under one number, so every invoice made here shows a count of 2.
    QVERIFY(s.addInvoice(number, QStringLiteral("0"), date));
    QVERIFY(s.addInvoice(number, QStringLiteral("1")));
    // The booking is named "R" plus the invoice number, so bookings() shows which invoice number
    // each original booking ends up carrying after a renumbering.
    QVERIFY(s.addBooking(QStringLiteral("R%1").arg(number), QStringLiteral("2026-01-01"),
                         QStringLiteral("2026-01-02"), number));
}

// Each invoice number with its date, as "number:date" in number order; and the booking numbers.
QString invoices(StationFixture &s) {
    QStringList out;
    const ConnectionPtr c = s.connection();
    // Each header becomes "number:dd:rows". The dd part is the last two characters of its date, or
    // "-" when the date is null, and rows counts every row under that number. For example, invoice
    // 5 dated 2026-02-01 with one line gives "5:01:2".
    const RecordsetPtr rows = Recordset::openSql(
        c,
        QStringLiteral("SELECT InvoiceNb, coalesce(\"From\", '-'), "
                       "(SELECT count(*) FROM Invoice l WHERE l.InvoiceNb = h.InvoiceNb) "
                       "FROM Invoice h WHERE Typ = '0' ORDER BY InvoiceNb"),
        {}, nullptr);
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        out << QStringLiteral("%1:%2:%3")
                   .arg(rows->value(0).toString(), rows->value(1).toString().right(2),
                        rows->value(2).toString());
    return out.join(QLatin1Char(' '));
}

// The bookings are ordered by their name as text. That is why "R-3" comes before "R2", and "R10"
// before "R11", in the expected strings.
QString bookings(StationFixture &s) {
    QStringList out;
    const RecordsetPtr rows = Recordset::openSql(
        s.connection(), QStringLiteral("SELECT Resource, InvNb FROM Reservation ORDER BY Resource"),
        {}, nullptr);
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        out << rows->value(0).toString() + QLatin1Char('=') + rows->value(1).toString();
    return out.join(QLatin1Char(' '));
}

} // namespace

class InvoiceRenumbering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each invoice dated on or after the period start (2026-01-01) gets a consecutive number
    // starting from the period's lowest number, in date order. Bookings follow their invoice, and
    // the counter ends at the highest new number. Invoices that are waiting or dated before the
    // period keep their numbers.
    void renumbering_data() {
        QTest::addColumn<QStringList>("made"); // "number@date"; no date: waiting
        QTest::addColumn<QString>("invoicesAfter");
        QTest::addColumn<QString>("bookingsAfter");
        QTest::addColumn<int>("max");
        // 5, 7 and 9 keep their date order. The lowest number, 5, stays, and the gaps close,
        // giving 5, 6 and 7 with a counter of 7.
        QTest::newRow("gaps closed")
            << QStringList{"5@2026-02-01", "7@2026-02-02", "9@2026-02-03"} << "5:01:2 6:02:2 7:03:2"
            << "R5=5 R7=6 R9=7" << 7;
        // In date order the numbers run 10, 12, 11, so they become 10, 11, 12. Old 12 becomes 11
        // and old 11 becomes 12, which is why R11 ends on 12 and R12 on 11.
        QTest::newRow("dates out of order")
            << QStringList{"10@2026-02-01", "12@2026-02-02", "11@2026-02-03"}
            << "10:01:2 11:02:2 12:03:2"
            << "R10=10 R11=12 R12=11" << 12;
        // 21 (dated 02-01) comes first and takes 20. Invoices 20 and 22 share 02-05, so their old
        // numbers order them: 20 takes 21 and 22 stays 22.
        QTest::newRow("equal dates by number")
            << QStringList{"20@2026-02-05", "22@2026-02-05", "21@2026-02-01"}
            << "20:01:2 21:05:2 22:05:2"
            << "R20=21 R21=20 R22=22" << 22;
        QTest::newRow("waiting and earlier invoices stay")
            << QStringList{"-3@", "2@2025-12-30", "8@2026-02-01", "9@2026-02-02"}
            << "-3:-:2 2:30:2 8:01:2 9:02:2"
            << "R-3=-3 R2=2 R8=8 R9=9" << 9;
    }
    void renumbering() {
        QFETCH(QStringList, made);
        QFETCH(QString, invoicesAfter);
        QFETCH(QString, bookingsAfter);
        QFETCH(int, max);
        qdltest::PlanFixture s;
        for (const QString &m : made) {
            // "-3@" splits into "-3" and an empty date, so parts[1] exists and the invoice is made
            // waiting.
            const QStringList parts = m.split(QLatin1Char('@'));
            invoice(s, parts[0].toInt(), parts[1]);
        }
        // The returned range's last number must equal the counter written into DataBaseInfo.
        const Renumbering done = renumberPeriodInvoices(s.connection(), QDate(2026, 1, 1));
        QCOMPARE(done.outcome, RenumberOutcome::Done);
        QCOMPARE(invoices(s), invoicesAfter);
        QCOMPARE(bookings(s), bookingsAfter);
        QCOMPARE(s.scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo")).toInt(), max);
        QCOMPARE(done.numbers.last, max);
    }

    void searchSetsTheCounterToThePeriodsHighest() {
        qdltest::PlanFixture s;
        // The counter starts above every invoice, at 40. The search must still lower it to the
        // period's highest number.
        QVERIFY(s.exec(QStringLiteral("UPDATE DataBaseInfo SET MaxInvNb = 40")));
        invoice(s, 3, QStringLiteral("2025-06-01"));
        invoice(s, 12, QStringLiteral("2026-03-01"));
        invoice(s, 14, QStringLiteral("2026-03-02"));
        PeriodInvoiceNumbers found;
        // Invoice 3 is dated before 2026, so the period runs from 12 to 14 and the counter becomes
        // 14.
        QVERIFY(searchLastInvoiceNumber(s.connection(), QDate(2026, 1, 1), &found));
        QVERIFY(found.found);
        QCOMPARE(found.first, 12);
        QCOMPARE(found.last, 14);
        QCOMPARE(s.scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo")).toInt(), 14);
        // An empty period changes nothing.
        QVERIFY(searchLastInvoiceNumber(s.connection(), QDate(2027, 1, 1), &found));
        QVERIFY(!found.found);
        QCOMPARE(s.scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo")).toInt(), 14);
        QCOMPARE(renumberPeriodInvoices(s.connection(), QDate(2027, 1, 1)).outcome,
                 RenumberOutcome::Empty);
    }

    void postingAfterTheSearchGivesANumberNotInUse() {
        // The highest invoice is dated before the period: the search sets the counter below it,
        // and the next posting (without the stop-gap) still takes a number no invoice carries.
        qdltest::PlanFixture s;
        invoice(s, 12, QStringLiteral("2026-03-01"));
        invoice(s, 14, QStringLiteral("2026-03-02"));
        invoice(s, 15, QStringLiteral("2025-12-30"));
        QVERIFY(searchLastInvoiceNumber(s.connection(), QDate(2026, 1, 1), nullptr));
        // Invoice 15 is dated before the period, so the search leaves the counter at 14 even
        // though 15 is carried.
        QCOMPARE(s.scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo")).toInt(), 14);
        InvoiceDocument cashSale;
        cashSale.Nom = QStringLiteral("Cash sale");
        cashSale.cashSale = true;
        cashSale.postingDate = QDate(2026, 3, 3);
        const InvoiceOutcome posted =
            postInvoiceSequence(s.connection(), cashSale, QString(), {}, false, QDate(), {});
        QVERIFY(posted.ok);
        // The counter is 14 and 15 is already carried, so the posting skips to 16 and the counter
        // follows it.
        QCOMPARE(posted.number, QStringLiteral("16"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo")).toInt(), 16);
        // Deleting the cash sale leaves invoice 15 whole.
        QVERIFY(deleteInvoiceSequence(s.connection(), posted.number, posted.identity, {}).ok);
        // Invoice 15 still shows its header and its line, so removing 16 took no row of 15.
        QCOMPARE(invoices(s), QStringLiteral("12:01:2 14:02:2 15:30:2"));
    }

    void aPostWhileRenumbering_data() {
        QTest::addColumn<bool>("earlier"); // an invoice dated before the period carries 7
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("invoicesAfter");
        // The post on the other connection takes 10 (the counter is 9). The renumbering counts it,
        // so 5, 9 and 10 become 5, 6 and 7. The cash sale has only its header, hence "7:03:1".
        QTest::newRow("the post takes its place in the period")
            << false << int(RenumberOutcome::Done) << "5:01:2 6:02:2 7:03:1";
        // The new numbers 5, 6 and 7 would give 7, which the invoice dated 2025-12-30 holds. The
        // renumbering answers Collision and changes nothing, so the post keeps 10.
        QTest::newRow("the post's new number is held before the period")
            << true << int(RenumberOutcome::Collision) << "5:01:2 7:30:2 9:02:2 10:03:1";
    }
    void aPostWhileRenumbering() {
        // A second updating station posts an invoice of the period after the renumbering began
        // and before it writes: the renumbering counts it and checks its new number too.
        QFETCH(bool, earlier);
        QFETCH(int, outcome);
        QFETCH(QString, invoicesAfter);
        qdltest::PlanFixture s;
        invoice(s, 5, QStringLiteral("2026-02-01"));
        invoice(s, 9, QStringLiteral("2026-02-02"));
        if (earlier)
            invoice(s, 7, QStringLiteral("2025-12-30"));
        // Setting the counter to 9 makes the other connection's post take 10 in both rows.
        QVERIFY(s.exec(QStringLiteral("UPDATE DataBaseInfo SET MaxInvNb = 9")));
        const ConnectionPtr other = s.openConnection();
        InvoiceDocument cashSale;
        cashSale.Nom = QStringLiteral("Cash sale");
        cashSale.cashSale = true;
        cashSale.postingDate = QDate(2026, 2, 3);
        InvoiceOutcome posted;
        {
            // The lambda posts on the second connection at the moment the renumbering reaches
            // RenumberingBegun. times checks that it ran exactly once.
            qdltest::WorkAtMoment meanwhile(PlanMoment::RenumberingBegun, [&] {
                posted = postInvoiceSequence(other, cashSale, QString(), {}, false, QDate(), {});
            });
            QCOMPARE(int(renumberPeriodInvoices(s.connection(), QDate(2026, 1, 1)).outcome),
                     outcome);
            QCOMPARE(meanwhile.times, 1);
        }
        QVERIFY(posted.ok);
        QCOMPARE(invoices(s), invoicesAfter);
        // No number may be held by two headers, whichever outcome the renumbering gave.
        QCOMPARE(s.scalar(QStringLiteral("SELECT count(*) FROM (SELECT InvoiceNb FROM Invoice "
                                         "WHERE Typ = '0' GROUP BY InvoiceNb HAVING count(*) > "
                                         "1)"))
                     .toInt(),
                 0);
        // In both rows the counter must end equal to the highest invoice number in the table.
        QCOMPARE(s.scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo")).toInt(),
                 s.scalar(QStringLiteral("SELECT max(InvoiceNb) FROM Invoice")).toInt());
    }

    // Each refusal changes nothing; the range a refusal names is the one its check read.
    void refusalsChangeNothing_data() {
        // found is written as "first,count" from the range the renumbering read.
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<bool>("consult");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("found"); // first, count
        // The period's numbers 5 and 9 would become 5 and 6. Invoice 6, dated before the period,
        // holds 6, so the renumbering answers Collision.
        QTest::newRow("an earlier invoice holds a new number")
            << QStringList{"6@2025-12-01", "5@2026-02-01", "9@2026-02-02"} << false
            << int(RenumberOutcome::Collision) << "5,2";
        // The waiting invoice holds -6. The new numbers 5 and 6 never meet it, so the renumbering
        // goes through.
        QTest::newRow("a waiting invoice holds none of them")
            << QStringList{"-6@", "5@2026-02-01", "9@2026-02-02"} << false
            << int(RenumberOutcome::Done) << "5,2";
        QTest::newRow("temporary numbers past 32 bits")
            << QStringList{"1147483647@2026-02-01", "1147483650@2026-02-02"} << false
            << int(RenumberOutcome::Overflow) << "1147483647,2";
        // A consulting connection is refused before any range is read, so the range is reported as
        // "0,0".
        QTest::newRow("a consulting connection") << QStringList{"5@2026-02-01", "9@2026-02-02"}
                                                 << true << int(RenumberOutcome::Failed) << "0,0";
    }
    void refusalsChangeNothing() {
        QFETCH(QStringList, made);
        QFETCH(bool, consult);
        QFETCH(int, outcome);
        QFETCH(QString, found);
        qdltest::PlanFixture s;
        for (const QString &m : made) {
            const QStringList parts = m.split(QLatin1Char('@'));
            invoice(s, parts[0].toInt(), parts[1]);
        }
        // This snapshot of every invoice and booking is compared only for refusals. A Done row
        // changes numbers by design.
        const QString before = invoices(s) + bookings(s);
        const ConnectionPtr c = consult ? s.openConnection(ConnectMode::Consult) : s.connection();
        const Renumbering done = renumberPeriodInvoices(c, QDate(2026, 1, 1));
        QCOMPARE(int(done.outcome), outcome);
        QCOMPARE(QStringLiteral("%1,%2").arg(done.numbers.first).arg(done.numbers.count), found);
        if (outcome != int(RenumberOutcome::Done))
            QCOMPARE(invoices(s) + bookings(s), before);
        // Only the consulting refusal carries a message text. Collision, Overflow and Done all
        // leave the message empty.
        QCOMPARE(done.status.message.isEmpty(), !consult);
    }

    // A write refused half-way (a lock held by another station) leaves every number as it was.
    void failureHalfWayRollsBack() {
        qdltest::PlanFixture s;
        invoice(s, 5, QStringLiteral("2026-02-01"));
        invoice(s, 9, QStringLiteral("2026-02-02"));
        const QString before = invoices(s) + bookings(s);
        const ConnectionPtr other = s.openConnection();
        // In SQLite, BEGIN IMMEDIATE takes the write lock on the other connection, so the
        // renumbering's writes are refused with Busy.
        QVERIFY(other->execute(QStringLiteral("BEGIN IMMEDIATE")));
        const Renumbering done = renumberPeriodInvoices(s.connection(), QDate(2026, 1, 1));
        QCOMPARE(done.outcome, RenumberOutcome::Failed);
        QCOMPARE(done.status.error, DbError::Busy);
        // This releases the other connection's lock, so the test leaves no transaction open when
        // it compares.
        QVERIFY(other->execute(QStringLiteral("ROLLBACK")));
        QCOMPARE(invoices(s) + bookings(s), before);
    }

    // The period's numbers read while another station holds the plan: no answer, and nothing
    // found that a caller could show.
    void periodNumbersOfABusyPlan() {
        qdltest::PlanFixture s;
        invoice(s, 5, QStringLiteral("2026-02-01"));
        invoice(s, 9, QStringLiteral("2026-02-02"));
        // With no other station holding the plan, the read succeeds and reports 5 to 9, two
        // invoices.
        const DbRead<PeriodInvoiceNumbers> free =
            periodInvoiceNumbers(s.connection(), {2026, 1, 1});
        QVERIFY(free.ok());
        QCOMPARE(free.value.first, 5);
        QCOMPARE(free.value.last, 9);
        QCOMPARE(free.value.count, 2);
        // PlanHeld makes another station hold the plan. The same read then reports busy and leaves
        // found false, so a caller has nothing to show.
        qdltest::PlanHeld other(s);
        QVERIFY(other.held());
        const DbRead<PeriodInvoiceNumbers> held =
            periodInvoiceNumbers(s.connection(), {2026, 1, 1});
        QVERIFY(held.busy());
        QVERIFY(!held.value.found);
    }
};

QDL_TEST(InvoiceRenumbering)
#include "tst_InvoiceRenumbering.moc"
