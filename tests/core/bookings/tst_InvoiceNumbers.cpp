// The invoice number of bookings brought up to date on real plans: the open booking, both parts
// of an open split booking, every booking of the previous number.
#include "BookingsPlan.h"
#include "TestMain.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/InvoiceNumbers.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Gives the InvNb of one row as text. An invalid value reads as "<null>", so a missing number
// compares like any other.
QString invNbOf(BookingsPlan &plan, qint64 rowId) {
    const QVariant v =
        plan.scalar(QStringLiteral("SELECT InvNb FROM Reservation WHERE rowid = ?"), {rowId});
    return v.isValid() ? v.toString() : QStringLiteral("<null>");
}

} // namespace

class InvoiceNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Waiting number, final number, none: each written into the open booking, whose identity
    // follows so that the editor writes it again.
    void theOpenBookingTakesEachNumber() {
        BookingsPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 id = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Durand");
        // A second row with the same values, to show that only the row with the given identity is
        // written.
        const qint64 beside = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Durand");
        RowIdentity row = plan.read(id).Row_L;
        QVERIFY(UpdateInvNbReservation(plan.station, row, QStringLiteral("-3")).ok());
        QCOMPARE(invNbOf(plan, id), QStringLiteral("-3"));
        QVERIFY(UpdateInvNbReservation(plan.station, row, QStringLiteral("1204")).ok());
        QCOMPARE(invNbOf(plan, id), QStringLiteral("1204"));
        QVERIFY(UpdateInvNbReservation(plan.station, row, QString()).ok());
        QCOMPARE(invNbOf(plan, id), QStringLiteral("<null>"));
        QCOMPARE(invNbOf(plan, beside), QStringLiteral("<null>"));
        // After three writes the identity still matches the row, so the editor can write it again
        // without a conflict.
        QCOMPARE(row.original, plan.read(id).Row_L.original);

        // A number that cannot be stored, and a row another station changed meanwhile.
        const QStringList before = plan.rows();
        const BookingOutcome tooBig =
            UpdateInvNbReservation(plan.station, row, QStringLiteral("2147483648"));
        QCOMPARE(tooBig.result, BookingResult::Refused);
        QCOMPARE(tooBig.messageId, BookingMessage::BadValue);
        // This stands for another station's change: the row no longer matches the identity held in
        // row.
        plan.exec(QStringLiteral("UPDATE Reservation SET Nom = 'Other' WHERE rowid = ?"), {id});
        const QStringList changed = plan.rows();
        QCOMPARE(UpdateInvNbReservation(plan.station, row, QStringLiteral("5")).result,
                 BookingResult::RowChanged);
        QCOMPARE(plan.rows(), changed);
        // Makes sure the simulated change really altered a row, so the equality check just above
        // proves something.
        QVERIFY(before != changed);
    }

    // Both parts of a split booking take the same number, or neither does.
    void bothPartsTakeTheNumberTogether() {
        BookingsPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 part1 = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Split", {}, "1");
        const qint64 part2 = plan.addRow("Room 2", "2026-03-12", "2026-03-14", "Split", {}, "2");
        // Part 2 is the clicked part and part 1 the other.
        RowIdentity clicked = plan.read(part2).Row_L;
        RowIdentity other = plan.read(part1).Row_L;
        QVERIFY(
            UpdateInvNbReservationSplit(plan.station, clicked, other, QStringLiteral("-8")).ok());
        QCOMPARE(invNbOf(plan, part1), QStringLiteral("-8"));
        QCOMPARE(invNbOf(plan, part2), QStringLiteral("-8"));
        QVERIFY(
            UpdateInvNbReservationSplit(plan.station, clicked, other, QStringLiteral("31")).ok());
        QCOMPARE(invNbOf(plan, part1), QStringLiteral("31"));

        // The other part changed meanwhile: the clicked part keeps its number too.
        plan.exec(QStringLiteral("UPDATE Reservation SET Blocage = 1 WHERE rowid = ?"), {part1});
        const RowIdentity kept = clicked;
        QCOMPARE(UpdateInvNbReservationSplit(plan.station, clicked, other, QString()).result,
                 BookingResult::RowChanged);
        QCOMPARE(invNbOf(plan, part2), QStringLiteral("31"));
        QCOMPARE(invNbOf(plan, part1), QStringLiteral("31"));
        // A failed write leaves the clicked identity as it was.
        QCOMPARE(clicked.original, kept.original);
    }

    void everyBookingOfThePreviousNumber_data() {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("changed");
        QTest::addColumn<QString>("carriers"); // InvNb of the four rows of -4, then the others
        QTest::newRow("posted") << "-4"
                                << "27" << 4 << "27 27 27 27 | -5 <null>";
        // Blanks around the previous number are ignored; -4 is still matched.
        QTest::newRow("blanks around") << " -4 "
                                       << "27" << 4 << "27 27 27 27 | -5 <null>";
        QTest::newRow("deleted") << "-4"
                                 << "" << 4 << "<null> <null> <null> <null> | -5 <null>";
        // In these rows nothing matches, and the call still succeeds, with zero rows written.
        QTest::newRow("held by none") << "-9"
                                      << "27" << 0 << "-4 -4 -4 -4 | -5 <null>";
        QTest::newRow("no previous number") << ""
                                            << "27" << 0 << "-4 -4 -4 -4 | -5 <null>";
        QTest::newRow("previous not a number") << "abc"
                                               << "27" << 0 << "-4 -4 -4 -4 | -5 <null>";
        QTest::newRow("previous with text after it") << "-4x"
                                                     << "27" << 0 << "-4 -4 -4 -4 | -5 <null>";
        // 4294967292 is 2^32 − 4. Cut to 32 bits it would read as -4, so matching no row shows it
        // is rejected instead.
        QTest::newRow("previous beyond 32 bits") << "4294967292"
                                                 << "27" << 0 << "-4 -4 -4 -4 | -5 <null>";
    }

    // From an invoice register: every row that held the previous number, whatever its resource,
    // part or group row.
    void everyBookingOfThePreviousNumber() {
        QFETCH(QString, previous);
        QFETCH(QString, number);
        QFETCH(int, changed);
        QFETCH(QString, carriers);
        BookingsPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        QList<qint64> rows;
        // Rows holding -4: both parts of a split booking, a group head with an empty resource, and
        // a group member. Then one row with -5 and one with no number.
        rows << plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Split", -4, "1");
        rows << plan.addRow("Room 2", "2026-03-12", "2026-03-14", "Split", -4, "2");
        rows << plan.addRow("", "2026-03-10", "2026-03-14", "Tours", -4, "3", "A", 2);
        rows << plan.addRow("Room 3", "2026-03-10", "2026-03-14", "Tours_1", -4, "0", "C", 2);
        rows << plan.addRow("Room 4", "2026-03-10", "2026-03-14", "Other", -5);
        rows << plan.addRow("Room 5", "2026-03-10", "2026-03-14", "None");
        // Starting at -1 shows the call sets the count even when it is 0.
        int written = -1;
        QVERIFY(UpdateInvNbInReservation(plan.station, previous, number, &written).ok());
        QCOMPARE(written, changed);
        QStringList numbers;
        for (qint64 id : rows)
            numbers << invNbOf(plan, id);
        // Puts a separator after the four rows of -4, to match the layout of carriers.
        numbers.insert(4, QStringLiteral("|"));
        QCOMPARE(numbers.join(QLatin1Char(' ')), carriers);
    }

    void onlyAStationThatUpdatesWrites() {
        BookingsPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 id = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Durand", -4);
        // A consulting connection: all three updates must answer NotOpen, and the row keeps -4.
        const ConnectionPtr consult = Connection::open(plan.plan, ConnectMode::Consult);
        QVERIFY(consult);
        RowIdentity row = plan.read(id).Row_L;
        RowIdentity other = row;
        QCOMPARE(UpdateInvNbReservation(consult, row, QStringLiteral("9")).result,
                 BookingResult::NotOpen);
        QCOMPARE(UpdateInvNbReservationSplit(consult, row, other, QStringLiteral("9")).result,
                 BookingResult::NotOpen);
        QCOMPARE(
            UpdateInvNbInReservation(consult, QStringLiteral("-4"), QStringLiteral("9")).result,
            BookingResult::NotOpen);
        QCOMPARE(invNbOf(plan, id), QStringLiteral("-4"));
    }
};

QDL_TEST(InvoiceNumbers)
#include "tst_InvoiceNumbers.moc"
