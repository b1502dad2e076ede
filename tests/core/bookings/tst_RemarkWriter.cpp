// Writing a booking's remark alone: the shown row, the other part of a split booking, a missing
// other part, a row changed at another station, and a plan not open for update.
#include "TestMain.h"

#include "BookingsPlan.h"
#include "core/bookings/RemarkWriter.h"

using namespace qdl;
using namespace qdltest;

class RemarkWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void singleBookingAlone() {
        BookingsPlan p;
        const qint64 row = p.addRow("Room 1", "2026-12-01", "2026-12-04", "Lee");
        const qint64 other = p.addRow("Room 2", "2026-12-04", "2026-12-06", "Lee");
        const QString otherBefore = p.rowText(other);
        Current_Booking shown = p.read(row);
        const QString before = p.rowText(row);
        const RemarkWritten w = writeBookingRemark(p.station, shown, "Late\r\narrival");
        QVERIFY(w.outcome.ok());
        QVERIFY(!w.partnerMissing);
        QVERIFY(!w.otherPart.Row_L.isSet());
        QCOMPARE(shown.Rem_L, "Late\r\narrival");
        // Only Remarque changed; the row can be written again with its new identity.
        QCOMPARE(p.rowText(row), QString(before).replace("|2||0|C", "|2|Late\r\narrival|0|C"));
        QCOMPARE(p.rowText(other), otherBefore);
        QVERIFY(writeBookingRemark(p.station, shown, "Again").outcome.ok());
        QCOMPARE(p.read(row).Rem_L, "Again");
    }

    void bothSplitParts_data() {
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("part 1 shown") << true;
        QTest::newRow("part 2 shown") << false;
    }
    void bothSplitParts() {
        QFETCH(bool, shownFirst);
        BookingsPlan p;
        const qint64 first = p.addRow("Room 1", "2026-12-01", "2026-12-04", "Lee", {}, "1");
        const qint64 second = p.addRow("Room 2", "2026-12-04", "2026-12-06", "Lee", {}, "2");
        const qint64 stranger = p.addRow("Room 3", "2026-12-04", "2026-12-06", "Bo", {}, "2");
        Current_Booking shown = p.read(shownFirst ? first : second);
        const RemarkWritten w = writeBookingRemark(p.station, shown, "Both");
        QVERIFY(w.outcome.ok());
        // The other part handed back as written, as the plan holds it.
        const Current_Booking otherNow = p.read(shownFirst ? second : first);
        QCOMPARE(w.otherPart.Row_L.rowId, otherNow.Row_L.rowId);
        QCOMPARE(w.otherPart.Row_L.original, otherNow.Row_L.original);
        QCOMPARE(w.otherPart.Rem_L, "Both");
        QCOMPARE(p.read(first).Rem_L, "Both");
        QCOMPARE(p.read(second).Rem_L, "Both");
        QCOMPARE(p.read(stranger).Rem_L, QString());
        QCOMPARE(p.read(second).Split_L, "2");
    }

    // The other part is gone: the shown part keeps its remark, and its split code.
    void missingPartner() {
        BookingsPlan p;
        const qint64 second = p.addRow("Room 2", "2026-12-04", "2026-12-06", "Lee", {}, "2");
        Current_Booking shown = p.read(second);
        const RemarkWritten w = writeBookingRemark(p.station, shown, "Alone");
        QVERIFY(w.outcome.ok());
        QVERIFY(w.partnerMissing);
        QCOMPARE(p.read(second).Rem_L, "Alone");
        QCOMPARE(p.read(second).Split_L, "2");
    }

    // Changed or removed at another station: nothing written, the other part neither.
    void changedElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("changed") << "UPDATE Reservation SET Nom = 'Lea' WHERE rowid = ?";
        QTest::newRow("removed") << "DELETE FROM Reservation WHERE rowid = ?";
    }
    void changedElsewhere() {
        QFETCH(QString, change);
        BookingsPlan p;
        const qint64 first = p.addRow("Room 1", "2026-12-01", "2026-12-04", "Lee", {}, "1");
        const qint64 second = p.addRow("Room 2", "2026-12-04", "2026-12-06", "Lee", {}, "2");
        Current_Booking shown = p.read(first);
        QVERIFY(p.exec(change, {first}));
        const QStringList before = p.rows();
        const RemarkWritten w = writeBookingRemark(p.station, shown, "Lost?");
        QCOMPARE(w.outcome.result, BookingResult::RowChanged);
        QCOMPARE(p.rows(), before);
        QCOMPARE(p.read(second).Rem_L, QString());
    }

    void consultingStationWritesNothing() {
        BookingsPlan p;
        const qint64 row = p.addRow("Room 1", "2026-12-01", "2026-12-04", "Lee");
        Current_Booking shown = p.read(row);
        const ConnectionPtr consult = p.openConnection(ConnectMode::Consult);
        const RemarkWritten w = writeBookingRemark(consult, shown, "No");
        QCOMPARE(w.outcome.result, BookingResult::NotOpen);
        QCOMPARE(p.read(row).Rem_L, QString());
        QCOMPARE(writeBookingRemark(nullptr, shown, "No").outcome.result, BookingResult::NotOpen);
    }
};

QDL_TEST(RemarkWriter)
#include "tst_RemarkWriter.moc"
