// Ending the group editor's work on real plans: modifying a group with both answers about the
// members' dates, splitting and deleting it with the invoices, the questions of leaving, and
// writes that find a row changed or fail half-way.
#include "GroupPlan.h"
#include "TestMain.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/GroupChanges.h"
#include "core/bookings/GroupMessages.h"
#include "core/bookings/GroupOpening.h"
#include "core/strings/ResText.h"

using namespace qdl;
using namespace qdltest;

namespace {

// The head as the editor shows it after the user's edits.
Current_Booking edited(GroupPlan &g, QDate from, QDate to) {
    // Starts from the head row as read from the plan, so its row identity is the stored one and
    // only the fields set below differ from the table. The dates come from the caller because each
    // test moves the group differently.
    Current_Booking head = g.headRow();
    head.Nom_L = QStringLiteral("Tours B");
    head.Color_L = 4;
    head.HowMany_L = 6;
    head.Email_L = QStringLiteral("t@example.org");
    head.Rem_L = QStringLiteral("coach");
    // With the lock set, the test can see it reach the head and every member row as the "true"
    // cell of rowText.
    head.Bloc_L = true;
    head.DD_L = from;
    head.DF_L = to;
    return head;
}

// Names each leave step the way the leaving tests compare them: the two question steps by the
// numbers shown here, the four ending steps by a word.
QString stepName(GroupLeaveStep step) {
    switch (step) {
    case GroupLeaveStep::AskKeep:
        return QStringLiteral("740");
    case GroupLeaveStep::AskModify:
        return QStringLiteral("492");
    case GroupLeaveStep::StayOpen:
        return QStringLiteral("stay");
    case GroupLeaveStep::DropGroup:
        return QStringLiteral("drop");
    case GroupLeaveStep::ModifyGroup:
        return QStringLiteral("modify");
    case GroupLeaveStep::Close:
        return QStringLiteral("close");
    }
    // Reached only for a value outside the six listed cases, giving an empty name.
    return QString();
}

// Any character other than 'Y' or 'N' becomes Cancel, so "C" in the test data reads as Cancel.
MsgAnswer answerOf(QChar c) {
    return c == QLatin1Char('Y')   ? MsgAnswer::Yes
           : c == QLatin1Char('N') ? MsgAnswer::No
                                   : MsgAnswer::Cancel;
}

// The steps of leaving, the questions answered in turn from `answers` ("Y", "N", "C").
QStringList leaveSteps(GroupLeave leave, const QString &answers) {
    // Asks nextLeaveStep again after each answer, because an answer changes which step comes next.
    // The loop ends at the first step that is not a question. Each data row supplies exactly as
    // many answer characters as the questions it leads to, since next only grows when a question
    // is answered. Example: "YY" on a new, changed group gives 740, 492, modify.
    QStringList steps;
    qsizetype next = 0;
    for (;;) {
        const GroupLeaveStep step = nextLeaveStep(leave);
        steps << stepName(step);
        if (step == GroupLeaveStep::AskKeep)
            leave.keepAnswer = answerOf(answers.at(next++));
        else if (step == GroupLeaveStep::AskModify)
            leave.modifyAnswer = answerOf(answers.at(next++));
        else
            return steps;
    }
}

// Modifies (the members taking the dates), splits or deletes the group as `action` says.
BookingOutcome endGroup(GroupPlan &g, const QString &action, Current_Booking &head,
                        QList<GroupMember> &members) {
    // Modify always passes true, so the members take the dates. Any action other than "modify" or
    // "split" is run as delete.
    if (action == QLatin1String("modify"))
        return ModifyGroup(g.plan.station, head, members, true).outcome;
    if (action == QLatin1String("split"))
        return SplitGroup(g.plan.station, head, members);
    return DeleteGroup(g.plan.station, head, members);
}

} // namespace

class GroupChangesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row couples an answer with an InvNb text. The Yes row leaves InvNb empty and the head
    // keeps invoice 50; the No row writes 60 into the head's invoice cell.
    void modifyWithBothAnswers_data() {
        QTest::addColumn<bool>("takeDates"); // the answer to 499
        QTest::addColumn<QString>("invNb");  // the text of InvNb
        QTest::newRow("Yes: the members take the dates") << true << "";
        QTest::newRow("No: the members keep their dates") << false << "60";
    }

    // The group moves by two days. The head takes its fields, the period and the lock; every
    // member takes the colour and the lock, and on Yes the dates: a whole booking the period, a
    // split member its outer dates, a split member whose first part would lose its days keeps
    // its dates (732).
    void modifyWithBothAnswers() {
        QFETCH(bool, takeDates);
        QFETCH(QString, invNb);
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        // Two parts of a split member "Short" run from the 10th to the 20th with the split on the
        // 11th. Moving the start to the 12th would leave part 1 (10 to 11) with no day.
        const qint64 short1 =
            g.plan.addRow("Room 4", "2026-03-10", "2026-03-11", "Short", {}, "1", "C", 5);
        const qint64 short2 =
            g.plan.addRow("Room 5", "2026-03-11", "2026-03-20", "Short", {}, "2", "C", 5);
        QList<GroupMember> members = g.members();
        Current_Booking head = edited(g, QDate(2026, 3, 12), QDate(2026, 3, 22));
        head.InvNb_L = invNb;
        // The new period, 12 to 22, no longer holds members starting on the 10th. So the check
        // refuses nothing (refusal 0) and asks whether the members take the dates.
        const GroupModifyCheck check = checkModifyGroup(head, members);
        QCOMPARE(check.refusal, 0);
        QVERIFY(check.askDates);

        const GroupModify m = ModifyGroup(g.plan.station, head, members, takeDates);
        QVERIFY(m.outcome.ok());
        // On Yes exactly one member keeps dates it could not take: below, short1 stays 10 to 11
        // while short2's end still moves to the 22nd. On No nothing is counted.
        QCOMPARE(m.datesKept, takeDates ? 1 : 0);
        // The head row reads resource (empty), start, end, lock, colour, name, email, count,
        // remark, split, group id, group number and invoice. The last cell shows 50 when InvNb was
        // empty and 60 when it was given.
        QCOMPARE(g.plan.rowText(g.head),
                 QStringLiteral("|2026-03-12|2026-03-22|true|4|Tours B|t@example.org|6|coach|"
                                "3|L|5|%1")
                     .arg(takeDates ? 50 : 60));
        // Member rows share the lock "true" and colour 4 written by the modify, so only the
        // resource, the dates and the cells after the name vary per row.
        const auto row = [](const QString &resource, const QString &dates, const QString &rest) {
            return QStringLiteral("%1|%2|true|4|%3").arg(resource, dates, rest);
        };
        if (takeDates) {
            QCOMPARE(g.plan.rowText(g.whole),
                     row("Room 1", "2026-03-12|2026-03-22", "Tours_1||2||0|C|5|51"));
            // Part 1 takes the new start (12th) and part 2 the new end (22nd), while the split
            // date, the 14th, stays, so both parts keep days.
            QCOMPARE(g.plan.rowText(g.part1),
                     row("Room 2", "2026-03-12|2026-03-14", "Split||2||1|C|5|52"));
            QCOMPARE(g.plan.rowText(g.part2),
                     row("Room 3", "2026-03-14|2026-03-22", "Split||2||2|C|5|52"));
            QCOMPARE(g.plan.rowText(short1),
                     row("Room 4", "2026-03-10|2026-03-11", "Short||2||1|C|5|<null>"));
            QCOMPARE(g.plan.rowText(short2),
                     row("Room 5", "2026-03-11|2026-03-22", "Short||2||2|C|5|<null>"));
        } else {
            // On No the dates stay as they were, but the lock and colour 4 are still written.
            QCOMPARE(g.plan.rowText(g.whole),
                     row("Room 1", "2026-03-10|2026-03-20", "Tours_1||2||0|C|5|51"));
            QCOMPARE(g.plan.rowText(g.part1),
                     row("Room 2", "2026-03-10|2026-03-14", "Split||2||1|C|5|52"));
            QCOMPARE(g.plan.rowText(g.part2),
                     row("Room 3", "2026-03-14|2026-03-20", "Split||2||2|C|5|52"));
            QCOMPARE(g.plan.rowText(short2),
                     row("Room 5", "2026-03-11|2026-03-20", "Short||2||2|C|5|<null>"));
        }
        // The identities followed: modified again, and the head's period is the group's.
        QCOMPARE(members.at(0).first.Row_L.original, g.plan.read(g.whole).Row_L.original);
        head.Color_L = 2;
        QVERIFY(ModifyGroup(g.plan.station, head, members, false).outcome.ok());
        // Cell 4 is the colour, so "2" shows the second write reached part 2.
        QCOMPARE(g.plan.rowText(g.part2).section('|', 4, 4), QStringLiteral("2"));
        Current_Booking read;
        bool found = false;
        // Group 5's head, read back from the table, holds the period the first modify wrote: 12 to
        // 22.
        QVERIFY(readGroupHead(g.plan.station, 5, &read, &found).ok());
        QVERIFY(found);
        QCOMPARE(read.DD_L, QDate(2026, 3, 12));
        QCOMPARE(read.DF_L, QDate(2026, 3, 22));
    }

    // Members that fit the period: no question; the colour and the lock still go to all.
    void membersThatFitAreNotAsked() {
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        QList<GroupMember> members = g.members();
        // The period 10 to 20 is the span the members already cover, so no member lies outside it
        // and checkModifyGroup does not ask.
        Current_Booking head = edited(g, QDate(2026, 3, 10), QDate(2026, 3, 20));
        QVERIFY(!checkModifyGroup(head, members).askDates);
        QVERIFY(ModifyGroup(g.plan.station, head, members, true).outcome.ok());
        // The dates are unchanged; only the lock and colour 4 differ from the members as set up.
        QCOMPARE(g.plan.rowText(g.whole),
                 QStringLiteral("Room 1|2026-03-10|2026-03-20|true|4|Tours_1||2||0|C|5|51"));
        QCOMPARE(g.plan.rowText(g.part2),
                 QStringLiteral("Room 3|2026-03-14|2026-03-20|true|4|Split||2||2|C|5|52"));
    }

    void refusedBeforeAnythingIsWritten_data() {
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("refusal");
        // A start equal to the end gives a stay of no day and is refused like an end before the
        // start or a null end. Only the empty name gives EmptyName.
        QTest::newRow("no day") << QDate(2026, 3, 10) << "Tours" << int(GroupMessage::BadDates);
        QTest::newRow("end before the start")
            << QDate(2026, 3, 8) << "Tours" << int(GroupMessage::BadDates);
        QTest::newRow("no end") << QDate() << "Tours" << int(GroupMessage::BadDates);
        QTest::newRow("empty name") << QDate(2026, 3, 20) << "" << int(GroupMessage::EmptyName);
    }

    void refusedBeforeAnythingIsWritten() {
        QFETCH(QDate, to);
        QFETCH(QString, name);
        QFETCH(int, refusal);
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        // Snapshot of every row, to show that a refusal writes nothing at all.
        const QStringList before = g.plan.rows();
        QList<GroupMember> members = g.members();
        Current_Booking head = edited(g, QDate(2026, 3, 10), to);
        head.Nom_L = name;
        QCOMPARE(checkModifyGroup(head, members).refusal, refusal);
        const GroupModify m = ModifyGroup(g.plan.station, head, members, true);
        // ModifyGroup repeats the check itself and returns the same message id as
        // checkModifyGroup, even with takeDates true.
        QCOMPARE(m.outcome.result, BookingResult::Refused);
        QCOMPARE(m.outcome.messageId, refusal);
        QCOMPARE(g.plan.rows(), before);
    }

    void splitTakesTheGroupsInvoiceOnlyWhenNobodyCarriesIt_data() {
        QTest::addColumn<int>("headInvoice");
        QTest::addColumn<int>("linesLeft");
        // No member row carries invoice 50, so splitting removes its lines. Invoice 51 is carried
        // by the whole member, so setting the head to it leaves its two lines in place.
        QTest::newRow("the group's own invoice") << 50 << 0;
        QTest::newRow("the number of a member's invoice") << 51 << 2;
    }

    // The members leave the group and keep everything else; the head goes.
    void splitTakesTheGroupsInvoiceOnlyWhenNobodyCarriesIt() {
        QFETCH(int, headInvoice);
        QFETCH(int, linesLeft);
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        // Puts the chosen invoice number on the head before the split, so each data row tests
        // whether that invoice is still carried by a member.
        g.plan.exec(QStringLiteral("UPDATE Reservation SET InvNb = ? WHERE rowid = ?"),
                    {headInvoice, g.head});
        // The expected rows are every row but the head's, with the group number cell turned from 5
        // to 0 while group id C and all other cells stay. rows() prefixes each row with its rowid,
        // which is how the head is skipped.
        QStringList expected;
        for (QString row : g.plan.rows()) {
            if (row.startsWith(QString::number(g.head) + '|'))
                continue;
            row.replace(QStringLiteral("|C|5|"), QStringLiteral("|C|0|"));
            expected << row;
        }
        QVERIFY(SplitGroup(g.plan.station, g.headRow(), g.members()).ok());
        QCOMPARE(g.plan.rows(), expected);
        // Part 1 and part 2 both carry invoice 52. They leave the group with that invoice
        // untouched.
        QCOMPARE(g.lines(headInvoice), linesLeft);
        QCOMPARE(g.lines(52), 2);
    }

    void deleteTakesTheMembersAndTheirInvoices_data() {
        QTest::addColumn<bool>("carriedOutside"); // a booking of no group carries invoice 52
        QTest::newRow("invoices of the group alone") << false;
        QTest::newRow("an invoice carried outside the group") << true;
    }

    void deleteTakesTheMembersAndTheirInvoices() {
        QFETCH(bool, carriedOutside);
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        QStringList expected;
        if (carriedOutside) {
            // This booking belongs to no group yet carries invoice 52, the split member's invoice.
            // It is expected to be the only row left, in the form rows() gives.
            const qint64 outside = g.plan.addRow("Room 9", "2026-03-01", "2026-03-03", "Split", 52);
            expected << QString::number(outside) + '|' + g.plan.rowText(outside);
        }
        QVERIFY(DeleteGroup(g.plan.station, g.headRow(), g.members()).ok());
        QCOMPARE(g.plan.rows(), expected);
        // Invoices 50 and 51 lose every line. Invoice 52 keeps its two lines only when a row
        // outside the group still carries it.
        QCOMPARE(g.lines(50), 0);
        QCOMPARE(g.lines(51), 0);
        QCOMPARE(g.lines(52), carriedOutside ? 2 : 0);
    }

    void leavingAsks_data() {
        QTest::addColumn<bool>("newGroup");
        QTest::addColumn<bool>("usersChanged");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("steps");
        using L = QStringList;
        // On a new group, No to 740 drops the group at once without asking 492. Cancel to either
        // question keeps the editor open.
        QTest::newRow("new group dropped: no 492 after")
            << true << false << true << "N" << L{"740", "drop"};
        QTest::newRow("new group kept, then modified")
            << true << false << true << "YY" << L{"740", "492", "modify"};
        QTest::newRow("new group kept, not changed")
            << true << false << false << "Y" << L{"740", "close"};
        QTest::newRow("new group, Cancel") << true << false << true << "C" << L{"740", "stay"};
        QTest::newRow("new group kept, Cancel to 492")
            << true << false << true << "YC" << L{"740", "492", "stay"};
        // A new group to which a member was added closes without any question.
        QTest::newRow("new group with a member added") << true << true << false << "" << L{"close"};
        QTest::newRow("changed, No") << false << false << true << "N" << L{"492", "close"};
        QTest::newRow("changed, Yes") << false << true << true << "Y" << L{"492", "modify"};
        QTest::newRow("nothing changed") << false << false << false << "" << L{"close"};
    }

    void leavingAsks() {
        QFETCH(bool, newGroup);
        QFETCH(bool, usersChanged);
        QFETCH(bool, changed);
        QFETCH(QString, answers);
        QFETCH(QStringList, steps);
        GroupLeave leave;
        leave.newGroup = newGroup;
        leave.usersChanged = usersChanged;
        leave.changed = changed;
        QCOMPARE(leaveSteps(leave, answers), steps);
    }

    // A group created at this opening, left with No to 740 after a date was chosen: the group is
    // dissolved and nothing is modified. The number stays used; the invoice the head took over
    // stays with the booking that carries it.
    void leavingANewGroupWithNo() {
        BookingsPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        // A plain booking of invoice 7, around which openGroup makes a new group.
        const qint64 id = plan.addRow("Room 1", "2026-03-10", "2026-03-14", "Durand", 7);
        plan.addInvoice(7, QStringLiteral("0"));
        const QString original = plan.rowText(id);
        Current_Booking booking = plan.read(id);
        // o.created marks the group as made at this opening, which is what makes 740 the first
        // question.
        const GroupOpening o = openGroup(plan.station, booking);
        QVERIFY(o.outcome.ok());
        QList<GroupMember> members;
        QVERIFY(Load_Users(plan.station, booking.GroupNb_L, &members).ok());

        GroupLeave leave;
        leave.newGroup = o.created;
        leave.changed = true; // a date was chosen
        QCOMPARE(nextLeaveStep(leave), GroupLeaveStep::AskKeep);
        leave.keepAnswer = MsgAnswer::No;
        QCOMPARE(nextLeaveStep(leave), GroupLeaveStep::DropGroup);
        // Dropping the new group is done with SplitGroup: the head goes and the member leaves the
        // group.
        QVERIFY(SplitGroup(plan.station, o.head, members).ok());
        // The booking row comes back exactly as it was before the opening, rowid and every cell
        // included.
        QCOMPARE(plan.rows(), QStringList{QString::number(id) + '|' + original});
        // The group number taken by the opening stays counted in MaxGroupNb after the drop.
        QCOMPARE(plan.scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo")).toInt(), 1);
        QCOMPARE(plan.scalar(QStringLiteral("SELECT count(*) FROM Invoice")).toInt(), 1);
    }

    void aRowChangedMeanwhileIsNotWritten_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("changed");
        // Six rows cross each action with a change to the head or to part 2, plus one where part 2
        // was deleted, which only delete is run against.
        for (const char *action : {"modify", "split", "delete"})
            for (const char *changed : {"head", "part 2"})
                QTest::addRow("%s, %s changed", action, changed) << action << changed;
        QTest::newRow("delete, part 2 removed") << "delete"
                                                << "removed";
    }

    void aRowChangedMeanwhileIsNotWritten() {
        QFETCH(QString, action);
        QFETCH(QString, changed);
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        QList<GroupMember> members = g.members();
        Current_Booking head = edited(g, QDate(2026, 3, 12), QDate(2026, 3, 22));
        // Copies are taken before the outside change, to show afterwards that the editor's
        // identities did not advance.
        const QList<GroupMember> opened = members;
        const Current_Booking openedHead = head;
        // Removes or rewrites a row after the editor read it, so the original the editor holds no
        // longer matches the table. The head itself was edited in memory only.
        if (changed == QLatin1String("removed"))
            g.plan.exec(QStringLiteral("DELETE FROM Reservation WHERE rowid = ?"), {g.part2});
        else
            g.plan.exec(QStringLiteral("UPDATE Reservation SET HowMany = 9 WHERE rowid = ?"),
                        {changed == QLatin1String("head") ? g.head : g.part2});
        const QStringList before = g.plan.rows();
        // For every action the held originals are checked before anything is written.
        const BookingOutcome outcome = endGroup(g, action, head, members);
        QCOMPARE(outcome.result, BookingResult::RowChanged);
        QCOMPARE(outcome.messageId, BookingMessage::RowChanged);
        QCOMPARE(g.plan.rows(), before);
        // Split and delete remove invoices when they succeed, so each invoice keeping its two
        // lines shows that none went.
        for (int number : {50, 51, 52})
            QCOMPARE(g.lines(number), 2);
        // The identities stay the ones read at opening, since nothing was written.
        QCOMPARE(head.Row_L.original, openedHead.Row_L.original);
        QCOMPARE(members.at(0).first.Row_L.original, opened.at(0).first.Row_L.original);
    }

    void aFailureHalfWayChangesNothing_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("modify: the last member refused") << "modify";
        QTest::newRow("split: the group's invoice cannot go") << "split";
        QTest::newRow("delete: the invoices cannot go") << "delete";
    }

    void aFailureHalfWayChangesNothing() {
        QFETCH(QString, action);
        // For modify the plan gets a condition that rejects a locked part 2 row, so the write
        // fails on that member once others are done. The other actions get no condition.
        GroupPlan g(action == QLatin1String("modify")
                        ? QStringLiteral("NOT (Split = '2' AND Blocage = 1)")
                        : QString());
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        // Split and delete both remove invoices, so dropping the Invoice table makes that step
        // fail.
        if (action != QLatin1String("modify"))
            g.plan.exec(QStringLiteral("DROP TABLE Invoice"));
        QList<GroupMember> members = g.members();
        Current_Booking head = edited(g, QDate(2026, 3, 12), QDate(2026, 3, 22));
        const Current_Booking openedHead = head;
        const QStringList before = g.plan.rows();
        const BookingOutcome outcome = endGroup(g, action, head, members);
        QCOMPARE(outcome.result, BookingResult::Failed);
        QCOMPARE(outcome.messageId, BookingMessage::WriteFailed);
        // Every row written before the failure is back as it was.
        QCOMPARE(g.plan.rows(), before);
        QCOMPARE(head.Row_L.original, openedHead.Row_L.original);
        // The editor's head keeps the user's new start and the first member its old start. A
        // failed modify neither loses the edit nor moves the members in memory.
        QCOMPARE(head.DD_L, QDate(2026, 3, 12));
        QCOMPARE(members.at(0).first.DD_L, QDate(2026, 3, 10));
    }

    // Every message of the editor in both languages; the boxes that only inform offer OK alone.
    void everyMessageInBothLanguagesAndItsBox() {
        using namespace GroupMessage;
        // Each id has its text at id and, for the other language, at id + 1000.
        for (int id : {Forgotten, BadDates, EmptyName, KeepGroup, ModifyOnLeave, ConfirmDelete,
                       MemberDates, DatesKept, ConfirmSplit})
            QVERIFY2(hasResText(id) && hasResText(id + 1000), qPrintable(QString::number(id)));
        // Numbers the editor uses beyond the GroupMessage names, checked the same way.
        for (int id : {489, 496, 497, 718, 735, 736, 737, 738})
            QVERIFY2(hasResText(id) && hasResText(id + 1000), qPrintable(QString::number(id)));
        for (int id : {Forgotten, DatesKept}) {
            QCOMPARE(groupMessageBox(id).buttons, MsgButtons::Ok);
            QCOMPARE(groupMessageBox(id).icon, MsgIcon::Critical);
        }
        // Cancel is KeepGroup's default answer, and leavingAsks shows that Cancel keeps the editor
        // open.
        QCOMPARE(groupMessageBox(KeepGroup).buttons, MsgButtons::YesNoCancel);
        QCOMPARE(groupMessageBox(KeepGroup).defaultAnswer, MsgAnswer::Cancel);
        QCOMPARE(groupMessageBox(MemberDates).defaultAnswer, MsgAnswer::No);
        QCOMPARE(groupMessageBox(ConfirmSplit).icon, MsgIcon::Critical);
        QCOMPARE(Res_Text(KeepGroup),
                 QStringLiteral("A group has been created,\n\nDo you want to keep it ?"));
    }
};

QDL_TEST(GroupChangesTest)
#include "tst_GroupChanges.moc"
