// The group date check on real plans: when the question is asked, and what each answer leads
// the booking editor and the split-booking editor to write.
#include "BookingsPlan.h"
#include "TestMain.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingWriters.h"
#include "core/bookings/GroupDates.h"
#include "core/bookings/SplitBooking.h"
#include "core/bookings/SplitPartner.h"
#include "core/strings/ResText.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Group 5 from 10 to 14 March: its head and one member of its own dates (`from` to `to`).
struct GroupPlan {
    // Declared before head, so the plan exists when head's initializer adds the head row to it.
    BookingsOnRooms plan;
    // The head row has no resource, split cell "3", group id "L" and group number 5. Its dates are
    // the group's period.
    qint64 head = plan.addRow("", "2026-03-10", "2026-03-14", "Tours", {}, "3", "L", 5);

    qint64 member(const QString &from, const QString &to) {
        // A member in Room 1 with split "0", group id "C" and group 5.
        return plan.addRow("Room 1", from, to, "Tours_1", {}, "0", "C", 5);
    }
};

QString datesOf(BookingsPlan &plan, qint64 rowId) {
    // Returns both dates in one "start end" string, which the tests compare as text.
    return plan
        .scalar(QStringLiteral("SELECT Date_Deb || ' ' || Date_Fin FROM Reservation "
                               "WHERE rowid = ?"),
                {rowId})
        .toString();
}

} // namespace

class GroupDates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void askedOnlyWhenTheDatesDiffer_data() {
        QTest::addColumn<int>("groupNb");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("ask");
        const QDate d10(2026, 3, 10), d11(2026, 3, 11), d14(2026, 3, 14), d15(2026, 3, 15);
        // Only a start or end different from the head's, with the check on, leads to the question.
        QTest::newRow("the group's dates") << 5 << "O" << d10 << d14 << false;
        QTest::newRow("another start") << 5 << "O" << d11 << d14 << true;
        QTest::newRow("another end") << 5 << "O" << d10 << d15 << true;
        // "N" switches the check off. An empty option still asks, so among these values only "N"
        // disables it.
        QTest::newRow("the check switched off") << 5 << "N" << d11 << d15 << false;
        QTest::newRow("the option left empty") << 5 << "" << d11 << d15 << true;
        // Group number 0 means no group, so there is nothing to compare.
        QTest::newRow("no group") << 0 << "O" << d11 << d15 << false;
        // Group 6 has a member, added in the test, but no head, so there is no period to compare
        // with and no question.
        QTest::newRow("a group without its head") << 6 << "O" << d11 << d15 << false;
    }

    void askedOnlyWhenTheDatesDiffer() {
        QFETCH(int, groupNb);
        QFETCH(QString, option);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, ask);
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        g.plan.addRow("Room 2", "2026-03-01", "2026-03-30", "Other_1", {}, "0", "C", 6);
        const GroupDatesCheck check = Check_GroupDates(g.plan.station, groupNb, option, start, end);
        QCOMPARE(check.ask, ask);
        QVERIFY(check.outcome.ok());
        if (ask) {
            // groupDatesTaken gives the head's period whatever the booking's own dates were,
            // marked as changed.
            const GroupDatesAnswer yes = groupDatesTaken(check);
            QCOMPARE(yes.start, QDate(2026, 3, 10));
            QCOMPARE(yes.end, QDate(2026, 3, 14));
            QVERIFY(yes.changed);
        }
    }

    void aPlanThatCannotBeReadAsksNothing() {
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        // Closing the connection makes the head read fail. The check then reports the error and
        // never asks.
        g.plan.station->close();
        const GroupDatesCheck check = Check_GroupDates(g.plan.station, 5, QStringLiteral("O"),
                                                       QDate(2026, 3, 11), QDate(2026, 3, 14));
        QVERIFY(!check.ask);
        QVERIFY(!check.outcome.ok());
    }

    void theBookingEditorSavesWithTheAnswersDates_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("written");
        QTest::newRow("yes: the group's dates") << true << "2026-03-10 2026-03-14";
        QTest::newRow("no: its own dates") << false << "2026-03-11 2026-03-13";
    }

    void theBookingEditorSavesWithTheAnswersDates() {
        QFETCH(bool, yes);
        QFETCH(QString, written);
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        const qint64 id = g.member(QStringLiteral("2026-03-11"), QStringLiteral("2026-03-13"));
        Current_Booking edited = g.plan.read(id);
        // The member's dates, 11 to 13, differ from the group's 10 to 14, so the question is
        // asked.
        const GroupDatesCheck check = Check_GroupDates(
            g.plan.station, edited.GroupNb_L, QStringLiteral("O"), edited.DD_L, edited.DF_L);
        QVERIFY(check.ask);
        if (yes) {
            const GroupDatesAnswer a = groupDatesTaken(check);
            edited.DD_L = a.start;
            edited.DF_L = a.end;
        }
        // MAJ_Reservation writes whatever dates the editor holds: the group's after Yes, the
        // member's own after No.
        QVERIFY(MAJ_Reservation(g.plan.station, edited).ok());
        QCOMPARE(datesOf(g.plan, id), written);

        // Splitting after the same question splits the period the editor then shows.
        QVERIFY(splitBooking(g.plan.station, edited).ok());
        // The row keeps the written start after the split. The split adds one row, making three
        // with the head.
        QCOMPARE(datesOf(g.plan, id).left(10), written.left(10));
        QCOMPARE(g.plan.count(QStringLiteral("Reservation")), 3);
    }

    void theSplitEditorSavesWithTheAnswersDates_data() {
        QTest::addColumn<QString>("part1");
        QTest::addColumn<QString>("part2");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("message"); // 0: saved
        QTest::addColumn<QString>("written");
        QTest::newRow("yes") << "2026-03-11 2026-03-12"
                             << "2026-03-12 2026-03-13" << true << 0
                             << "2026-03-10 2026-03-12, 2026-03-12 2026-03-14";
        QTest::newRow("no") << "2026-03-11 2026-03-12"
                            << "2026-03-12 2026-03-13" << false << 0
                            << "2026-03-11 2026-03-12, 2026-03-12 2026-03-13";
        // The split date is not moved: outside the group's period a part has no day left.
        QTest::newRow("yes, split after the group's end")
            << "2026-03-12 2026-03-16"
            << "2026-03-16 2026-03-18" << true << 279
            << "2026-03-12 2026-03-16, 2026-03-16 2026-03-18";
    }

    void theSplitEditorSavesWithTheAnswersDates() {
        QFETCH(QString, part1);
        QFETCH(QString, part2);
        QFETCH(bool, yes);
        QFETCH(int, message);
        QFETCH(QString, written);
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        const qint64 first = g.plan.addRow("Room 1", part1.section(' ', 0, 0),
                                           part1.section(' ', 1, 1), "Tours_1", {}, "1", "C", 5);
        const qint64 second = g.plan.addRow("Room 1", part2.section(' ', 0, 0),
                                            part2.section(' ', 1, 1), "Tours_1", {}, "2", "C", 5);
        Current_Booking clicked = g.plan.read(second);
        // From part 2 the partner search finds part 1. splitFormOf builds the form from both, with
        // start and end the whole period (11 to 13 in the first two rows).
        const SplitPartner p = Found_Other_SplitPart(g.plan.station, clicked);
        QVERIFY(p.found());
        SplitBookingForm form = splitFormOf(clicked, p.other);

        const GroupDatesCheck check = Check_GroupDates(g.plan.station, form.clicked.GroupNb_L,
                                                       QStringLiteral("O"), form.start, form.end);
        QVERIFY(check.ask);
        if (yes) {
            // Yes replaces only the outer dates. The split date, the 12th, stays, giving 10 to 12
            // and 12 to 14.
            const GroupDatesAnswer a = groupDatesTaken(check);
            form.start = a.start;
            form.end = a.end;
        }
        // In the third row the split date, the 16th, lies after the group's end, the 14th, so part
        // 2 would run 16 to 14. The save returns 279 and both rows keep their dates.
        const BookingOutcome saved = saveSplitBooking(g.plan.station, form);
        QCOMPARE(saved.messageId, message);
        QCOMPARE(datesOf(g.plan, first) + QStringLiteral(", ") + datesOf(g.plan, second), written);
    }

    void theQuestionIsInBothLanguages() {
        const int id = GroupDatesMessage::GroupDateQuestion;
        QVERIFY(hasResText(id));
        QVERIFY(hasResText(id + 1000));
        // The text has exactly one newline, so the question shows on two lines.
        QCOMPARE(Res_Text(id).count(QLatin1Char('\n')), 1);
    }
};

QDL_TEST(GroupDates)
#include "tst_GroupDates.moc"
