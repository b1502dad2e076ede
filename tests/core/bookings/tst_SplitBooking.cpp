// Split bookings on real plans: splitting, finding the other part (the ambiguous case too), and
// the split-booking editor's save, merge and delete, each row addressed by its identity, every
// handler's rows in one transaction.
#include "BookingsPlan.h"
#include "TestMain.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/SplitBooking.h"
#include "core/bookings/SplitPartner.h"
#include "core/strings/ResText.h"

using namespace qdl;
using namespace qdltest;

namespace {

// A booking of 4 days split into its two parts: part 1 (10 to 12 March) on Room 1, part 2
// (12 to 14 March) on Room 2, with invoice 7; the editor opened on part `clicked` (1 or 2).
struct SplitPlan {
    BookingsOnRooms plan;
    qint64 part1 = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Split", 7, "1");
    qint64 part2 = plan.addRow("Room 2", "2026-03-12", "2026-03-14", "Split", 7, "2");

    SplitBookingForm open(int clicked) {
        Current_Booking c = plan.read(clicked == 1 ? part1 : part2);
        const SplitPartner partner = Found_Other_SplitPart(plan.station, c);
        if (!partner.found())
            qWarning("the other part is not found");
        return splitFormOf(c, partner.other);
    }
};

} // namespace

class SplitBooking : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitThenMergeBackToTheSameRow_data() {
        QTest::addColumn<int>("clicked");
        QTest::newRow("part 1 opened") << 1;
        QTest::newRow("part 2 opened") << 2;
    }

    // Splitting makes part 1 of the opened row and part 2 of a new one; merging from either part
    // gives the booking back, in the row of the part that was opened.
    void splitThenMergeBackToTheSameRow() {
        QFETCH(int, clicked);
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 id = plan.addRow("Room 1", "2026-03-10", "2026-03-14", "Durand", 7);
        plan.addInvoice(7, QStringLiteral("0"));
        const QString original = plan.rowText(id);

        Current_Booking edited = plan.read(id);
        Current_Booking second;
        QVERIFY(splitBooking(plan.station, edited, &second).ok());
        QCOMPARE(plan.rowText(id),
                 QStringLiteral("Room 1|2026-03-10|2026-03-11|false|1|Durand||2||1|C|0|7"));
        QCOMPARE(plan.rowText(second.Row_L.rowId),
                 QStringLiteral("Room 1|2026-03-11|2026-03-14|false|1|Durand||2||2|C|0|7"));
        QCOMPARE(edited.Row_L.rowId, id);
        QCOMPARE(plan.count(QStringLiteral("Reservation")), 2);

        // The board opens one part; the other is found by the link.
        const qint64 opened = clicked == 1 ? id : second.Row_L.rowId;
        const qint64 other = clicked == 1 ? second.Row_L.rowId : id;
        Current_Booking part = plan.read(opened);
        const SplitPartner partner = Found_Other_SplitPart(plan.station, part);
        QVERIFY(partner.found());
        QCOMPARE(partner.other.Row_L.rowId, other);
        QVERIFY(!partner.ambiguous());

        SplitBookingForm form = splitFormOf(part, partner.other);
        QCOMPARE(form.start, QDate(2026, 3, 10));
        QCOMPARE(form.split, QDate(2026, 3, 11));
        QCOMPARE(form.end, QDate(2026, 3, 14));
        QCOMPARE(form.days1(), 1);
        QCOMPARE(form.days2(), 3);
        Current_Booking merged;
        QVERIFY(mergeSplitBooking(plan.station, form, &merged).ok());
        QCOMPARE(plan.count(QStringLiteral("Reservation")), 1);
        QCOMPARE(plan.rowText(opened), original);
        QCOMPARE(plan.rowText(other), QStringLiteral("<gone>"));
        QCOMPARE(merged.Row_L.rowId, opened);
        QVERIFY(!form.otherRow.isSet());
        QCOMPARE(plan.invoiceLines(7), 1); // the merged booking still carries it
    }

    void splitWritesTheEditedBookingIntoBothParts() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        // A member of group 5, invoiced.
        const qint64 id =
            plan.addRow("Room 1", "2026-03-10", "2026-03-14", "Tours_1", -3, "0", "C", 5);
        Current_Booking edited = plan.read(id);
        edited.Nom_L.clear(); // an empty name is not refused by a split
        edited.Res_L = QStringLiteral("Suite");
        edited.DD_L = QDate(2026, 3, 9);
        edited.DF_L = QDate(2026, 3, 19);
        edited.Bloc_L = true;
        edited.Color_L = 4;
        Current_Booking second;
        QVERIFY(splitBooking(plan.station, edited, &second).ok());
        QCOMPARE(plan.rowText(id),
                 QStringLiteral("Suite|2026-03-09|2026-03-10|true|4|||2||1|C|5|-3"));
        QCOMPARE(plan.rowText(second.Row_L.rowId),
                 QStringLiteral("Suite|2026-03-10|2026-03-19|true|4|||2||2|C|5|-3"));
    }

    void aSplitNeedsTwoDays_data() {
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("split");
        QTest::newRow("two days") << QDate(2026, 3, 12) << true;
        QTest::newRow("one day") << QDate(2026, 3, 11) << false;
        QTest::newRow("no day") << QDate(2026, 3, 10) << false;
        QTest::newRow("end before the start") << QDate(2026, 3, 8) << false;
    }

    void aSplitNeedsTwoDays() {
        QFETCH(QDate, end);
        QFETCH(bool, split);
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 id = plan.addRow("Room 1", "2026-03-10", "2026-03-14", "Durand");
        const QStringList before = plan.rows();
        Current_Booking edited = plan.read(id);
        edited.DF_L = end;
        const BookingOutcome outcome = splitBooking(plan.station, edited);
        if (split) {
            QVERIFY(outcome.ok());
            QCOMPARE(plan.rowText(id).section('|', 1, 2), QStringLiteral("2026-03-10|2026-03-11"));
            QCOMPARE(plan.count(QStringLiteral("Reservation")), 2);
            return;
        }
        QCOMPARE(outcome.result, BookingResult::Refused);
        QCOMPARE(outcome.messageId, SplitMessage::OneDay);
        QCOMPARE(plan.rows(), before);
        QCOMPARE(edited.Split_L, QStringLiteral("0"));
    }

    // Either part finds the other through the link: the same name (with its case), colour and
    // kind, part 1 ending where part 2 begins; the resource is not compared.
    void theOtherPartIsFoundByTheLink() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 part1 = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Split", {}, "1");
        // Rows that do not match: another case of the name, another colour, another day, a
        // whole booking, a Null colour.
        plan.addRow("Room 3", "2026-03-12", "2026-03-14", "SPLIT", {}, "2");
        const qint64 colour = plan.addRow("Room 3", "2026-03-12", "2026-03-14", "Split", {}, "2");
        plan.exec(QStringLiteral("UPDATE Reservation SET Couleur = 2 WHERE rowid = ?"), {colour});
        plan.addRow("Room 3", "2026-03-13", "2026-03-14", "Split", {}, "2");
        plan.addRow("Room 3", "2026-03-12", "2026-03-14", "Split", {}, "0");
        const qint64 part2 = plan.addRow("Room 2", "2026-03-12", "2026-03-14", "Split", {}, "2");

        Current_Booking first = plan.read(part1);
        SplitPartner p = Found_Other_SplitPart(plan.station, first);
        QVERIFY(p.found());
        QCOMPARE(p.other.Row_L.rowId, part2);
        QCOMPARE(p.other.Res_L, QStringLiteral("Room 2"));
        QCOMPARE(p.matches, 1);

        Current_Booking second = plan.read(part2);
        p = Found_Other_SplitPart(plan.station, second);
        QVERIFY(p.found());
        QCOMPARE(p.other.Row_L.rowId, part1);

        SplitBookingForm form = splitFormOf(second, p.other);
        QCOMPARE(form.clickedPart(), 1);
        QCOMPARE(form.resource,
                 (std::array<QString, 2>{QStringLiteral("Room 1"), QStringLiteral("Room 2")}));
        QCOMPARE(form.start, QDate(2026, 3, 10));
        QCOMPARE(form.split, QDate(2026, 3, 12));
        QCOMPARE(form.end, QDate(2026, 3, 14));
    }

    // Two split bookings of the same name, colour and kind split on the same day: both match.
    // The partner on the clicked part's resource is taken, else the first in table order, and
    // the search says that it is ambiguous.
    void anAmbiguousPartnerIsReported() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 a1 = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Twin", {}, "1");
        const qint64 b1 = plan.addRow("Room 3", "2026-03-11", "2026-03-12", "Twin", {}, "1");
        const qint64 a2 = plan.addRow("Room 2", "2026-03-12", "2026-03-14", "Twin", {}, "2");
        const qint64 b2 = plan.addRow("Room 3", "2026-03-12", "2026-03-16", "Twin", {}, "2");
        const qint64 alone = plan.addRow("Room 4", "2026-03-20", "2026-03-22", "Twin", {}, "1");
        const auto partnerOf = [&](qint64 clicked) {
            Current_Booking c = plan.read(clicked);
            return Found_Other_SplitPart(plan.station, c);
        };

        SplitPartner p = partnerOf(b1);
        QCOMPARE(p.other.Row_L.rowId, b2); // on Room 3, though a2 comes first
        QCOMPARE(p.matches, 2);
        QVERIFY(p.ambiguous());
        p = partnerOf(a1);
        QCOMPARE(p.other.Row_L.rowId, a2); // none on Room 1: the first in table order
        QVERIFY(p.ambiguous());
        p = partnerOf(a2);
        QCOMPARE(p.other.Row_L.rowId, a1);
        QVERIFY(p.ambiguous());
        p = partnerOf(b2);
        QCOMPARE(p.other.Row_L.rowId, b1);
        QVERIFY(p.ambiguous());
        p = partnerOf(alone);
        QCOMPARE(p.result, SplitPartner::Result::Forgotten);
        QVERIFY(!p.ambiguous());
    }

    // No other part: the clicked part becomes a single booking, every other value as read.
    void aMissingOtherPartMakesTheClickedPartSingle() {
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 part1 = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Split", 7, "1");
        // The link broken: part 2 no longer begins where part 1 ends.
        const qint64 part2 = plan.addRow("Room 2", "2026-03-13", "2026-03-14", "Split", 7, "2");
        Current_Booking clicked = plan.read(part1);
        const SplitPartner p = Found_Other_SplitPart(plan.station, clicked);
        QCOMPARE(p.result, SplitPartner::Result::Forgotten);
        QVERIFY(!p.found());
        QCOMPARE(clicked.Split_L, QStringLiteral("0"));
        QCOMPARE(plan.rowText(part1),
                 QStringLiteral("Room 1|2026-03-10|2026-03-12|false|1|Split||2||0|C|0|7"));
        QCOMPARE(plan.rowText(part2).section('|', 9, 9), QStringLiteral("2"));
        // The identity follows: the booking editor that opens next writes that row.
        QCOMPARE(plan.read(part1).Row_L.original, clicked.Row_L.original);

        // The clicked row changed at another station meanwhile: nothing written.
        Current_Booking stale = plan.read(part2);
        plan.exec(QStringLiteral("UPDATE Reservation SET HowMany = 9 WHERE rowid = ?"), {part2});
        const QStringList before = plan.rows();
        const SplitPartner failed = Found_Other_SplitPart(plan.station, stale);
        QCOMPARE(failed.result, SplitPartner::Result::Failed);
        QCOMPARE(failed.outcome.result, BookingResult::RowChanged);
        QCOMPARE(failed.outcome.messageId, BookingMessage::RowChanged);
        QCOMPARE(stale.Split_L, QStringLiteral("2"));
        QCOMPARE(plan.rows(), before);

        // A consulting station finds a part but writes nothing.
        const ConnectionPtr consult = Connection::open(plan.plan, ConnectMode::Consult);
        Current_Booking fresh;
        QVERIFY(Read_Booking(consult, part2, fresh).ok());
        QCOMPARE(Found_Other_SplitPart(consult, fresh).outcome.result, BookingResult::NotOpen);
        QCOMPARE(plan.rows(), before);
    }

    // Saving from part 2: each part gets its own resource, dates and lock; both the shared values.
    void saveWritesBothPartsByTheirIdentity() {
        SplitPlan s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        SplitBookingForm form = s.open(2);
        QCOMPARE(form.clicked.Row_L.rowId, s.part2);
        QCOMPARE(form.otherRow.rowId, s.part1);
        form.clicked.Nom_L = QStringLiteral("Moreau");
        form.clicked.HowMany_L = 3;
        form.clicked.Color_L = 5;
        form.resource = {QStringLiteral("Suite"), QStringLiteral("Room 4")};
        form.locked = {false, true};
        form.split = QDate(2026, 3, 13); // moves part 1's end and part 2's start together
        QVERIFY(saveSplitBooking(s.plan.station, form).ok());
        QCOMPARE(s.plan.rowText(s.part1),
                 QStringLiteral("Suite|2026-03-10|2026-03-13|false|5|Moreau||3||1|C|0|7"));
        QCOMPARE(s.plan.rowText(s.part2),
                 QStringLiteral("Room 4|2026-03-13|2026-03-14|true|5|Moreau||3||2|C|0|7"));

        // The identities follow the write: saved again, and both parts still find each other.
        form.end = QDate(2026, 3, 18);
        QVERIFY(saveSplitBooking(s.plan.station, form).ok());
        QVERIFY(s.plan.rowText(s.part2).startsWith(QStringLiteral("Room 4|2026-03-13|2026-03-18")));
        const SplitBookingForm again = s.open(1);
        QCOMPARE(again.otherRow.rowId, s.part2);
        QCOMPARE(again.locked, (std::array<bool, 2>{false, true}));
    }

    void datesAndNameAreCheckedBeforeAnythingIsWritten_data() {
        QTest::addColumn<QDate>("split");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("persons");
        QTest::addColumn<int>("saveMessage");  // 0: saved
        QTest::addColumn<int>("mergeMessage"); // 0: merged
        const QDate split(2026, 3, 12);
        QTest::newRow("split on the start") << QDate(2026, 3, 10) << "Split" << 2 << 279 << 280;
        QTest::newRow("split on the end") << QDate(2026, 3, 14) << "Split" << 2 << 279 << 280;
        QTest::newRow("split after the end") << QDate(2026, 3, 15) << "Split" << 2 << 279 << 280;
        QTest::newRow("empty name") << split << "" << 2 << 347 << 0;
        QTest::newRow("persons out of range") << split << "Split" << 32768 << 931 << 931;
    }

    void datesAndNameAreCheckedBeforeAnythingIsWritten() {
        QFETCH(QDate, split);
        QFETCH(QString, name);
        QFETCH(int, persons);
        QFETCH(int, saveMessage);
        QFETCH(int, mergeMessage);
        SplitPlan s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        const QStringList before = s.plan.rows();
        SplitBookingForm form = s.open(1);
        form.split = split;
        form.clicked.Nom_L = name;
        form.clicked.HowMany_L = persons;
        const BookingOutcome saved = saveSplitBooking(s.plan.station, form);
        QCOMPARE(saved.result, BookingResult::Refused);
        QCOMPARE(saved.messageId, saveMessage);
        QCOMPARE(s.plan.rows(), before);

        const BookingOutcome merged = mergeSplitBooking(s.plan.station, form);
        if (mergeMessage == 0) { // merging takes an empty name as it is
            QVERIFY(merged.ok());
            QCOMPARE(s.plan.rowText(s.part1),
                     QStringLiteral("Room 1|2026-03-10|2026-03-14|false|1|||2||0|C|0|7"));
            return;
        }
        QCOMPARE(merged.result, BookingResult::Refused);
        QCOMPARE(merged.messageId, mergeMessage);
        QCOMPARE(s.plan.rows(), before);
    }

    // Deleting takes both rows; their invoice goes only when no booking that remains carries
    // its number.
    void deleteTakesTheInvoiceOnlyWhenNoOtherBookingCarriesIt_data() {
        QTest::addColumn<QVariant>("invoice");
        QTest::addColumn<bool>("shared"); // a booking of the group carries the number too
        QTest::addColumn<int>("linesLeft");
        QTest::newRow("invoice of the booking alone") << QVariant(7) << false << 0;
        QTest::newRow("invoice shared with the group") << QVariant(7) << true << 2;
        QTest::newRow("no invoice") << QVariant() << false << 2;
    }

    void deleteTakesTheInvoiceOnlyWhenNoOtherBookingCarriesIt() {
        QFETCH(QVariant, invoice);
        QFETCH(bool, shared);
        QFETCH(int, linesLeft);
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 part1 =
            plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Tours_1", invoice, "1", "C", 5);
        plan.addRow("Room 2", "2026-03-12", "2026-03-14", "Tours_1", invoice, "2", "C", 5);
        const qint64 head = plan.addRow("", "2026-03-10", "2026-03-14", "Tours",
                                        shared ? invoice : QVariant(), "3", "L", 5);
        plan.addInvoice(7, QStringLiteral("0"));
        plan.addInvoice(7, QStringLiteral("1"));
        const QString headRow = plan.rowText(head);

        Current_Booking clicked = plan.read(part1);
        const SplitPartner p = Found_Other_SplitPart(plan.station, clicked);
        QVERIFY(p.found());
        SplitBookingForm form = splitFormOf(clicked, p.other);
        QVERIFY(deleteSplitBooking(plan.station, form).ok());
        QCOMPARE(plan.count(QStringLiteral("Reservation")), 1);
        QCOMPARE(plan.rowText(head), headRow);
        QCOMPARE(plan.invoiceLines(7), linesLeft);
        QVERIFY(!form.clicked.Row_L.isSet());
        QVERIFY(!form.otherRow.isSet());
    }

    void aRowChangedMeanwhileIsNotWritten_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("changed"); // the part changed at another station: 1 or 2
        QTest::addColumn<QString>("meanwhile");
        for (const char *action : {"save", "merge", "delete"})
            for (int part : {1, 2}) {
                QTest::addRow("%s, part %d changed", action, part)
                    << action << part
                    << QStringLiteral("UPDATE Reservation SET Remarque = 'x' WHERE rowid = ?");
                QTest::addRow("%s, part %d removed", action, part)
                    << action << part << QStringLiteral("DELETE FROM Reservation WHERE rowid = ?");
            }
    }

    // The editor was opened on part 1; another station changes or removes a part meanwhile:
    // neither row is written, and the editor keeps the rows it opened.
    void aRowChangedMeanwhileIsNotWritten() {
        QFETCH(QString, action);
        QFETCH(int, changed);
        QFETCH(QString, meanwhile);
        SplitPlan s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.plan.addInvoice(7, QStringLiteral("0"));
        SplitBookingForm form = s.open(1);
        s.plan.exec(meanwhile, {changed == 1 ? s.part1 : s.part2});
        const QStringList before = s.plan.rows();
        const SplitBookingForm opened = form;

        form.clicked.Nom_L = QStringLiteral("Written");
        BookingOutcome outcome;
        if (action == QLatin1String("save"))
            outcome = saveSplitBooking(s.plan.station, form);
        else if (action == QLatin1String("merge"))
            outcome = mergeSplitBooking(s.plan.station, form);
        else
            outcome = deleteSplitBooking(s.plan.station, form);
        QCOMPARE(outcome.result, BookingResult::RowChanged);
        QCOMPARE(outcome.messageId, BookingMessage::RowChanged);
        QCOMPARE(s.plan.rows(), before);
        QCOMPARE(s.plan.invoiceLines(7), 1);
        QCOMPARE(form.clicked.Row_L.original, opened.clicked.Row_L.original);
        QCOMPARE(form.otherRow.original, opened.otherRow.original);
    }

    void aFailureHalfWayChangesNothing_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("split: part 2 refused") << "split";
        QTest::newRow("save: the other part refused") << "save";
        QTest::newRow("merge: the other part's invoice cannot go") << "merge";
        QTest::newRow("delete: the invoice cannot go") << "delete";
    }

    // The first write of a handler succeeds, the second fails: the first goes back too.
    void aFailureHalfWayChangesNothing() {
        QFETCH(QString, action);
        BookingsOnRooms plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        plan.refuseRows(QStringLiteral("Resource <> 'Broken' AND Date_Deb <> '2026-03-11'"));
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        BookingOutcome outcome;
        QStringList before;
        if (action == QLatin1String("split")) {
            const qint64 id = plan.addRow("Room 1", "2026-03-10", "2026-03-14", "Durand");
            before = plan.rows();
            Current_Booking edited = plan.read(id);
            outcome = splitBooking(plan.station, edited); // part 2 would begin on 11 March
            QCOMPARE(edited.Split_L, QStringLiteral("0"));
        } else {
            // Part 1 carries no invoice, part 2 invoice 12 (which cannot be deleted).
            const qint64 part1 =
                plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Split", {}, "1");
            plan.addRow("Room 2", "2026-03-12", "2026-03-14", "Split", 12, "2");
            plan.exec(QStringLiteral("DROP TABLE Invoice"));
            before = plan.rows();
            Current_Booking clicked = plan.read(part1);
            const SplitPartner p = Found_Other_SplitPart(plan.station, clicked);
            QVERIFY(p.found());
            SplitBookingForm form = splitFormOf(clicked, p.other);
            const SplitBookingForm opened = form;
            if (action == QLatin1String("save")) {
                form.resource[1] = QStringLiteral("Broken");
                outcome = saveSplitBooking(plan.station, form);
            } else if (action == QLatin1String("merge")) {
                outcome = mergeSplitBooking(plan.station, form);
            } else {
                outcome = deleteSplitBooking(plan.station, form);
            }
            QCOMPARE(form.clicked.Row_L.original, opened.clicked.Row_L.original);
            QCOMPARE(form.otherRow.original, opened.otherRow.original);
        }
        QCOMPARE(outcome.result, BookingResult::Failed);
        QCOMPARE(outcome.messageId, BookingMessage::WriteFailed);
        QCOMPARE(plan.rows(), before);
    }

    void everyMessageIsInBothLanguages() {
        using namespace SplitMessage;
        for (int id : {OneDay, BadDates, MergeDates, EmptyName, ConfirmMerge, ConfirmDelete,
                       Forgotten, AmbiguousPartner})
            QVERIFY2(hasResText(id) && hasResText(id + 1000), qPrintable(QString::number(id)));
        // The partner's resource goes into the question about an ambiguous partner.
        QVERIFY(Res_Text(AmbiguousPartner).contains(QLatin1Char('|')));
        QVERIFY(Res_Text(AmbiguousPartner + 1000).contains(QLatin1Char('|')));
    }
};

QDL_TEST(SplitBooking)
#include "tst_SplitBooking.moc"
