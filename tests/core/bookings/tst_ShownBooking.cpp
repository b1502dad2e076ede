// A booking shown (a board label, a member of a list) and its row read again by its number: which
// change of which column makes it another booking, one that is not opened or written as the one
// shown, and which leave it the same booking: the columns that windows write behind the board
// (the remark, the invoice number) and its resource renamed with its bookings.
#include "BookingsPlan.h"
#include "TestMain.h"

#include "core/bookings/BookingOutcome.h"
#include "core/bookings/BookingRecord.h"

using namespace qdl;
using namespace qdltest;

Q_DECLARE_METATYPE(qdl::ShownBooking)

class ShownBookingRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachColumnChangedMeanwhile_data() {
        QTest::addColumn<QStringList>("meanwhile"); // what another window or station wrote
        QTest::addColumn<qdl::ShownBooking>("compared");
        QTest::addColumn<bool>("same"); // still the booking shown, as the plan holds it now
        using qdl::ShownBooking;
        const auto row = [](const char *name, QStringList sql, ShownBooking compared, bool same) {
            QTest::newRow(name) << sql << compared << same;
        };
        const auto set = [](const char *columns) {
            return QStringList{QStringLiteral("UPDATE Reservation SET %1 WHERE Nom = 'Shown' OR "
                                              "Nom = 'Renamed'")
                                   .arg(QLatin1String(columns))};
        };
        row("nothing", {}, ShownBooking::Same, true);
        row("remark", set("Remarque = 'Late'"), ShownBooking::Same, true);
        row("invoice number given", set("InvNb = -3"), ShownBooking::Same, true);
        row("invoice number posted", set("InvNb = 12"), ShownBooking::Same, true);
        row("remark and invoice number", set("Remarque = 'Paid', InvNb = 12"), ShownBooking::Same,
            true);
        row("resource renamed",
            {"UPDATE Resource SET Resource = 'Room 1X' WHERE Resource = 'Room 1'",
             "UPDATE Reservation SET Resource = 'Room 1X' WHERE Resource = 'Room 1'"},
            ShownBooking::ResourceDiffers, true);
        row("resource renamed, invoice number posted",
            {"UPDATE Resource SET Resource = 'Room 1X' WHERE Resource = 'Room 1'",
             "UPDATE Reservation SET Resource = 'Room 1X', InvNb = 4 WHERE Resource = 'Room 1'"},
            ShownBooking::ResourceDiffers, true);
        row("moved to another resource", set("Resource = 'Room 2'"), ShownBooking::ResourceDiffers,
            false);
        row("resource renamed, dates changed",
            {"UPDATE Resource SET Resource = 'Room 1X' WHERE Resource = 'Room 1'",
             "UPDATE Reservation SET Resource = 'Room 1X', Date_Fin = '2026-12-20' WHERE "
             "Resource = 'Room 1'"},
            ShownBooking::Other, false);
        row("first day", set("Date_Deb = '2026-12-13'"), ShownBooking::Other, false);
        row("last day", set("Date_Fin = '2026-12-16'"), ShownBooking::Other, false);
        row("blocked", set("Blocage = 1"), ShownBooking::Other, false);
        row("colour", set("Couleur = 5"), ShownBooking::Other, false);
        row("customer", set("Nom = 'Renamed'"), ShownBooking::Other, false);
        row("e-mail", set("Email = 'x@example.org'"), ShownBooking::Other, false);
        row("persons", set("HowMany = 3"), ShownBooking::Other, false);
        row("split", set("Split = '1'"), ShownBooking::Other, false);
        row("group kind", set("GroupId = 'A'"), ShownBooking::Other, false);
        row("group number", set("GroupNb = 9"), ShownBooking::Other, false);
        row("another booking on its row",
            {"DELETE FROM Reservation WHERE Nom = 'Shown'",
             "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, Email, "
             "HowMany, Remarque, Split, GroupId, GroupNb) VALUES ('Room 1', '2026-12-12', "
             "'2026-12-15', 0, 1, 'Other', '', 2, '', '0', 'C', 0)"},
            ShownBooking::Other, false);
    }
    void eachColumnChangedMeanwhile() {
        QFETCH(QStringList, meanwhile);
        QFETCH(qdl::ShownBooking, compared);
        QFETCH(bool, same);
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        plan.addRow("Room 3", "2026-12-01", "2026-12-04", "Earlier");
        const qint64 row = plan.addRow("Room 1", "2026-12-12", "2026-12-15", "Shown");
        const Current_Booking shown = plan.read(row);
        for (const QString &sql : meanwhile)
            QVERIFY2(plan.exec(sql), qPrintable(sql));
        // The booking made last took the number of the row deleted.
        QCOMPARE(plan.scalar("SELECT max(rowid) FROM Reservation").toLongLong(), row);
        const Current_Booking now = plan.read(row);

        QCOMPARE(compareWithShown(shown.Row_L.original, now.Row_L.original), compared);
        const BookingOutcome still = stillTheBookingShown(plan.station, shown.Row_L, now.Row_L);
        Current_Booking opened;
        const BookingOutcome read = readShownBooking(plan.station, shown.Row_L, opened);
        QCOMPARE(still.ok(), same);
        QCOMPARE(read.ok(), same);
        if (same) {
            // Opened as the plan holds it now, its remark and invoice number included.
            QCOMPARE(opened.Row_L.rowId, row);
            QCOMPARE(opened.Row_L.original, now.Row_L.original);
            QCOMPARE(opened.InvNb_L, now.InvNb_L);
        } else {
            QCOMPARE(still.result, BookingResult::RowChanged);
            QCOMPARE(still.messageId, BookingMessage::ShownBookingChanged);
            QCOMPARE(read.messageId, BookingMessage::ShownBookingChanged);
        }
        // Another row number is never the booking shown, whatever it holds.
        RowIdentity elsewhere = now.Row_L;
        elsewhere.rowId = row - 1;
        QCOMPARE(stillTheBookingShown(plan.station, shown.Row_L, elsewhere).messageId,
                 BookingMessage::ShownBookingChanged);
    }
};

QDL_TEST(ShownBookingRows)
#include "tst_ShownBooking.moc"
