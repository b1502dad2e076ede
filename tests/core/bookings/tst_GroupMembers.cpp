// The group editor's members on real plans: the member list with the second parts of split
// members, the candidates of the period, and adding, removing, renaming, the remark, the colour
// and the kind, each written in one transaction by row identity.
#include "GroupPlan.h"
#include "TestMain.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/GroupMembers.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Returns the position of the first member whose listed row has that name, or -1. Several tests
// pass the result straight to the handlers as an index.
int indexOf(const QList<GroupMember> &members, const QString &name) {
    for (int i = 0; i < members.size(); ++i)
        if (members.at(i).first.Nom_L == name)
            return i;
    return -1;
}

// Names in the order the candidate list returned them, for checking the sort.
QStringList namesOf(const QList<Current_Booking> &rows) {
    QStringList names;
    for (const Current_Booking &b : rows)
        names << b.Nom_L;
    return names;
}

QString groupOf(BookingsPlan &plan, qint64 rowId) {
    // rowText has no rowid, so cells 9 to 11 are split, group id and group number. rows() puts the
    // rowid first, which shifts these cells to 10 to 12.
    return plan.rowText(rowId).section('|', 9, 11); // Split|GroupId|GroupNb
}

} // namespace

class GroupMembersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One entry per member, by its listed row's identity; a split member by its first part with
    // its second part; a part whose other part the group does not hold has its own entry.
    void membersAreListedOnceInTableOrder() {
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        // After addStrayParts the group also holds g.lone and g.half, which gives the four entries
        // checked below.
        g.addStrayParts();
        const QList<GroupMember> members = g.members();
        // Four entries come from five member rows, because part 2 is folded into the split
        // member's entry.
        QCOMPARE(members.size(), 4);
        QCOMPARE(members.at(0).first.Row_L.rowId, g.whole);
        QVERIFY(!members.at(0).second);
        QVERIFY(!members.at(0).otherPartMissing());
        QCOMPARE(members.at(1).first.Row_L.rowId, g.part1);
        QCOMPARE(members.at(1).second->Row_L.rowId, g.part2);
        QVERIFY(!members.at(1).otherPartMissing());
        QCOMPARE(members.at(2).first.Row_L.rowId, g.lone);
        QVERIFY(members.at(2).otherPartMissing());
        QCOMPARE(members.at(3).first.Row_L.rowId, g.half);
        QVERIFY(members.at(3).otherPartMissing());

        QList<GroupMember> none;
        // A group with no rows loads as an empty list and still reports success.
        QVERIFY(Load_Users(g.plan.station, 9, &none).ok());
        QVERIFY(none.isEmpty());
    }

    // Only bookings of no group lying wholly inside the period; by name as people read it, names
    // alike but for case by their exact text, the same name in table order.
    void candidatesLieInThePeriodByName() {
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        // The period runs 10 to 20. Early starts on the 9th and Late ends on the 21st, so neither
        // lies wholly inside, and Grouped belongs to group 7; the other five are candidates.
        g.plan.addRow("Room 5", "2026-03-11", "2026-03-13", "Zed");
        g.plan.addRow("Room 6", "2026-03-12", "2026-03-14", "alpha");
        g.plan.addRow("Room 7", "2026-03-10", "2026-03-12", "Alpha");
        g.plan.addRow("Room 8", "2026-03-09", "2026-03-12", "Early");
        g.plan.addRow("Room 8", "2026-03-15", "2026-03-21", "Late");
        g.plan.addRow("Room 9", "2026-03-11", "2026-03-12", "Grouped", {}, "0", "C", 7);
        g.plan.addRow("Room 10", "2026-03-18", "2026-03-20", "ABCDEFGHIJKLMNOPQRSTUVWXY");
        g.plan.addRow("Room 11", "2026-03-12", "2026-03-13", "Zed");
        QList<Current_Booking> candidates = g.candidates();
        // Alpha comes before alpha, and the two Zed rows stay in table order, Room 5 before Room
        // 11.
        QCOMPARE(namesOf(candidates),
                 QStringList({"ABCDEFGHIJKLMNOPQRSTUVWXY", "Alpha", "alpha", "Zed", "Zed"}));
        // The name is padded to 25 columns, then the resource to 12. The 25-letter name fills its
        // column with no gap; Zed gets 22 spaces.
        QCOMPARE(possibleUserText(candidates.at(0)),
                 QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYRoom 10     "));
        QCOMPARE(possibleUserText(candidates.at(3)),
                 QStringLiteral("Zed                      Room 5      "));
        QVERIFY(candidates.at(1).Row_L.rowId > candidates.at(2).Row_L.rowId); // by text, not row
    }

    void addingACandidate_data() {
        QTest::addColumn<QString>("picked");    // "whole", "part 1" or "part 2"
        QTest::addColumn<QString>("otherPart"); // "", "another colour" or "gone"
        QTest::addColumn<bool>("forgotten");
        QTest::newRow("a whole booking") << "whole"
                                         << "" << false;
        QTest::newRow("part 1 of a split booking") << "part 1"
                                                   << "" << false;
        QTest::newRow("part 2 of a split booking") << "part 2"
                                                   << "" << false;
        QTest::newRow("part 1, part 2 of another colour") << "part 1"
                                                          << "another colour" << true;
        QTest::newRow("part 2, part 1 gone") << "part 2"
                                             << "gone" << true;
    }

    // A split candidate brings its other part; without it, it joins as a whole booking.
    void addingACandidate() {
        QFETCH(QString, picked);
        QFETCH(QString, otherPart);
        QFETCH(bool, forgotten);
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        // A whole candidate and a split candidate whose parts meet on the 14th, all inside the
        // period and of no group.
        const qint64 whole = g.plan.addRow("Room 5", "2026-03-11", "2026-03-13", "Zed");
        const qint64 p1 = g.plan.addRow("Room 6", "2026-03-12", "2026-03-14", "Cand", {}, "1");
        const qint64 p2 = g.plan.addRow("Room 7", "2026-03-14", "2026-03-18", "Cand", {}, "2");
        // The other part is the one the picked part would bring. For a whole pick it is p2, and
        // the test only checks that the split candidate stays out of the group.
        const qint64 other = picked == QLatin1String("part 2") ? p1 : p2;
        // Colour 2 on the other part is enough for the add to treat the picked part as having no
        // partner.
        if (otherPart == QLatin1String("another colour"))
            g.plan.exec(QStringLiteral("UPDATE Reservation SET Couleur = 2 WHERE rowid = ?"),
                        {other});
        if (otherPart == QLatin1String("gone")) // no longer ending where part 2 starts
            g.plan.exec(QStringLiteral("UPDATE Reservation SET Date_Fin = '2026-03-13' "
                                       "WHERE rowid = ?"),
                        {other});
        QList<Current_Booking> candidates = g.candidates();
        const qint64 pickedRow = picked == QLatin1String("whole")    ? whole
                                 : picked == QLatin1String("part 1") ? p1
                                                                     : p2;
        // Looks the picked row up by identity, since the candidate list is ordered by name.
        int index = -1;
        for (int i = 0; i < candidates.size(); ++i)
            if (candidates.at(i).Row_L.rowId == pickedRow)
                index = i;
        QVERIFY(index >= 0);
        const QString otherBefore = g.plan.rowText(other);

        // Joins group 5. otherPartForgotten is true when the picked part had to join alone.
        const MemberChange change = addMember(g.plan.station, 5, candidates, index);
        QVERIFY(change.outcome.ok());
        QCOMPARE(change.otherPartForgotten, forgotten);
        if (picked == QLatin1String("whole")) {
            // Only the whole booking joins, keeping split 0, while p1 of the split candidate stays
            // in group 0.
            QCOMPARE(groupOf(g.plan, whole), QStringLiteral("0|C|5"));
            QCOMPARE(g.plan.rowText(p1).section('|', 11, 11), QStringLiteral("0"));
        } else if (forgotten) {
            // Without its partner the picked part joins as a whole booking with split 0, and the
            // other row is untouched.
            QCOMPARE(groupOf(g.plan, pickedRow), QStringLiteral("0|C|5"));
            QCOMPARE(g.plan.rowText(other), otherBefore);
        } else {
            // Both parts join, keeping split cells 1 and 2, and the member list shows them as one
            // entry with p1 first.
            QCOMPARE(groupOf(g.plan, p1), QStringLiteral("1|C|5"));
            QCOMPARE(groupOf(g.plan, p2), QStringLiteral("2|C|5"));
            const QList<GroupMember> members = g.members();
            const int cand = indexOf(members, QStringLiteral("Cand"));
            QCOMPARE(members.at(cand).first.Row_L.rowId, p1);
            QCOMPARE(members.at(cand).second->Row_L.rowId, p2);
        }
    }

    void removingAMember_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("forgotten");
        QTest::newRow("a whole booking") << "Tours_1" << false;
        QTest::newRow("a split member") << "Split" << false;
        QTest::newRow("part 1, its part 2 outside the group") << "Half" << false;
        QTest::newRow("part 2, its part 1 nowhere") << "Lone" << true;
    }

    // The member leaves with its second part; a part whose other part is nowhere leaves as a
    // whole booking, and the window says so. Every other row stays as it was.
    void removingAMember() {
        QFETCH(QString, name);
        QFETCH(bool, forgotten);
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        g.addStrayParts();
        QList<GroupMember> members = g.members();
        QStringList expected = g.plan.rows();
        // Marks the expected row of a booking leaving the group: cell 10 (split) gets the given
        // value and cell 12 (group number) 0. The group id cell stays.
        const auto leaves = [&](qint64 rowId, const QString &split) {
            for (QString &row : expected)
                if (row.section('|', 0, 0) == QString::number(rowId)) {
                    QStringList cells = row.split('|');
                    cells[10] = split;
                    cells[12] = QStringLiteral("0");
                    row = cells.join('|');
                }
        };
        if (name == QLatin1String("Tours_1"))
            leaves(g.whole, QStringLiteral("0"));
        if (name == QLatin1String("Split")) {
            leaves(g.part1, QStringLiteral("1"));
            leaves(g.part2, QStringLiteral("2"));
        }
        // Half keeps split 1 because its part 2 still exists outside the group. Only Lone, whose
        // part 1 is nowhere, becomes split 0.
        if (name == QLatin1String("Half"))
            leaves(g.half, QStringLiteral("1"));
        if (name == QLatin1String("Lone"))
            leaves(g.lone, QStringLiteral("0"));

        // Entries are found by name, and each name here belongs to a single member.
        const MemberChange change = removeMember(g.plan.station, members, indexOf(members, name));
        QVERIFY(change.outcome.ok());
        QCOMPARE(change.otherPartForgotten, forgotten);
        QCOMPARE(g.plan.rows(), expected);
        // The list has one entry fewer whichever member left, a split member's two rows included.
        QCOMPARE(g.members().size(), members.size() - 1);

        // A removed booking that lies in the period is a candidate again.
        QList<Current_Booking> candidates = g.candidates();
        QVERIFY(namesOf(candidates).contains(name));
    }

    // Renaming and the remark go to both parts of a split member, to the listed row alone when
    // the group holds no second part, and never to the part of a member shown before.
    void renameAndRemarkFollowTheMember() {
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        g.addStrayParts();
        QList<GroupMember> members = g.members();
        const int split = indexOf(members, QStringLiteral("Split"));
        const int whole = indexOf(members, QStringLiteral("Tours_1"));

        // Cell 5 is the name, and both parts of the split member get it.
        QVERIFY(renameMember(g.plan.station, members, split, QStringLiteral("Moreau")).ok());
        QCOMPARE(g.plan.rowText(g.part1).section('|', 5, 5), QStringLiteral("Moreau"));
        QCOMPARE(g.plan.rowText(g.part2).section('|', 5, 5), QStringLiteral("Moreau"));
        // The entry in memory takes the new name, and the second part's original is brought to the
        // row as written, so the next write is not refused as changed.
        QCOMPARE(members.at(split).first.Nom_L, QStringLiteral("Moreau"));
        QCOMPARE(members.at(split).second->Row_L.original, g.plan.read(g.part2).Row_L.original);
        // The renamed member keeps its position in the reloaded list.
        QCOMPARE(indexOf(g.members(), QStringLiteral("Moreau")), split); // the same entry

        bool clear = false;
        QVERIFY(
            changeMemberRemark(g.plan.station, members, split, QStringLiteral("cot"), &clear).ok());
        // clear comes back true for the split member. For the whole member and for the empty text
        // below it stays false.
        QVERIFY(clear);
        // Cell 8 is the remark.
        QCOMPARE(g.plan.rowText(g.part1).section('|', 8, 8), QStringLiteral("cot"));
        QCOMPARE(g.plan.rowText(g.part2).section('|', 8, 8), QStringLiteral("cot"));
        // Written again from the identities that followed the first write.
        QVERIFY(renameMember(g.plan.station, members, split, QStringLiteral("Moreau B")).ok());

        // The whole member next: its own row alone.
        const QString part1Row = g.plan.rowText(g.part1);
        const QString part2Row = g.plan.rowText(g.part2);
        QVERIFY(renameMember(g.plan.station, members, whole, QStringLiteral("Petit")).ok());
        QVERIFY(
            changeMemberRemark(g.plan.station, members, whole, QStringLiteral("sea"), &clear).ok());
        QVERIFY(!clear);
        // Cells 5 to 8 are the name, the empty email, count 2 and the remark.
        QCOMPARE(g.plan.rowText(g.whole).section('|', 5, 8), QStringLiteral("Petit||2|sea"));
        QCOMPARE(g.plan.rowText(g.part1), part1Row);
        QCOMPARE(g.plan.rowText(g.part2), part2Row);

        // A first part whose second part is outside the group: the first part alone.
        const QString outside = g.plan.rowText(g.halfOutside);
        // Half's part 2 lies outside the group, so its entry holds no second part and only g.half
        // is renamed.
        QVERIFY(renameMember(g.plan.station, members, indexOf(members, QStringLiteral("Half")),
                             QStringLiteral("Demi"))
                    .ok());
        QCOMPARE(g.plan.rowText(g.half).section('|', 5, 5), QStringLiteral("Demi"));
        QCOMPARE(g.plan.rowText(g.halfOutside), outside);

        // An empty text writes nothing; a name too long for its column is refused.
        const QStringList expected = g.plan.rows();
        // An empty name or remark returns success without writing.
        QVERIFY(renameMember(g.plan.station, members, split, QString()).ok());
        QVERIFY(changeMemberRemark(g.plan.station, members, split, QString(), &clear).ok());
        QVERIFY(!clear);
        // A 26-character name is refused with NameTooLong, and every row stays as it was.
        const BookingOutcome tooLong =
            renameMember(g.plan.station, members, split, QString(26, QLatin1Char('x')));
        QCOMPARE(tooLong.result, BookingResult::Refused);
        QCOMPARE(tooLong.messageId, BookingMessage::NameTooLong);
        QCOMPARE(g.plan.rows(), expected);
    }

    // With no member listed (or no candidate chosen) the handlers write nothing.
    void nothingIsWrittenWithoutAnEntry() {
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        const QStringList before = g.plan.rows();
        QList<GroupMember> none;
        QList<GroupMember> members = g.members();
        QList<Current_Booking> candidates;
        // On an empty member list every handler returns success and writes nothing.
        QVERIFY(renameMember(g.plan.station, none, 0, QStringLiteral("X")).ok());
        QVERIFY(changeMemberRemark(g.plan.station, none, 0, QStringLiteral("X")).ok());
        QVERIFY(recolourMembers(g.plan.station, none, 2).ok());
        QVERIFY(removeMember(g.plan.station, none, 0).outcome.ok());
        // Indexes just below and just past the end of the list write nothing either.
        QVERIFY(removeMember(g.plan.station, members, -1).outcome.ok());
        QVERIFY(removeMember(g.plan.station, members, int(members.size())).outcome.ok());
        // With no candidates there is nothing to add.
        QVERIFY(addMember(g.plan.station, 5, candidates, 0).outcome.ok());
        QCOMPARE(g.plan.rows(), before);
        g.plan.addRow("Room 5", "2026-03-11", "2026-03-13", "Zed");
        candidates = g.candidates();
        const QStringList withCandidate = g.plan.rows();
        // With a candidate present, index -1 still adds nothing.
        QVERIFY(addMember(g.plan.station, 5, candidates, -1).outcome.ok());
        QCOMPARE(g.plan.rows(), withCandidate);
    }

    // The kind goes into the head at once; a colour goes into every member row, not the head.
    void kindAndColour() {
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        Current_Booking head = g.headRow();
        // The kind is held in the head's group id cell: true writes A and false writes L.
        QVERIFY(setGroupKind(g.plan.station, head, true).ok());
        QCOMPARE(groupOf(g.plan, g.head), QStringLiteral("3|A|5"));
        QVERIFY(setGroupKind(g.plan.station, head, false).ok()); // its identity followed
        QCOMPARE(groupOf(g.plan, g.head), QStringLiteral("3|L|5"));

        QList<GroupMember> members = g.members();
        // Recolouring writes cell 4 of every member row, while the head keeps colour 1.
        QVERIFY(recolourMembers(g.plan.station, members, 3).ok());
        for (qint64 row : {g.whole, g.part1, g.part2})
            QCOMPARE(g.plan.rowText(row).section('|', 4, 4), QStringLiteral("3"));
        QCOMPARE(g.plan.rowText(g.head).section('|', 4, 4), QStringLiteral("1"));
        // Colour 0 is written, while colour 6 below is refused.
        QVERIFY(recolourMembers(g.plan.station, members, 0).ok());
        QCOMPARE(g.plan.rowText(g.part2).section('|', 4, 4), QStringLiteral("0"));
        QCOMPARE(recolourMembers(g.plan.station, members, 6).result, BookingResult::Refused);
    }

    void aRowChangedMeanwhileIsNotWritten_data() {
        QTest::addColumn<QString>("action");
        for (const char *action : {"rename", "remark", "colour", "remove", "add", "kind"})
            QTest::newRow(action) << action;
    }

    // Another station changed a row the editor holds (the second part of the split member, the
    // candidate, the head): nothing is written.
    void aRowChangedMeanwhileIsNotWritten() {
        QFETCH(QString, action);
        GroupPlan g;
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        // Zed gives the add action a candidate whose row can be changed.
        g.plan.addRow("Room 5", "2026-03-11", "2026-03-13", "Zed");
        QList<GroupMember> members = g.members();
        Current_Booking head = g.headRow();
        QList<Current_Booking> candidates = g.candidates();
        const QList<GroupMember> opened = members;
        // The changed row is one the action holds: the first candidate for add, the head for kind,
        // and otherwise part 2, reached only through the split member's entry.
        const qint64 changed = action == QLatin1String("add")    ? candidates.first().Row_L.rowId
                               : action == QLatin1String("kind") ? g.head
                                                                 : g.part2;
        // Writing HowMany = 9 makes the stored row differ from the original the editor holds.
        g.plan.exec(QStringLiteral("UPDATE Reservation SET HowMany = 9 WHERE rowid = ?"),
                    {changed});
        const QStringList before = g.plan.rows();
        const int split = indexOf(members, QStringLiteral("Split"));
        BookingOutcome outcome;
        if (action == QLatin1String("rename"))
            outcome = renameMember(g.plan.station, members, split, QStringLiteral("Moreau"));
        else if (action == QLatin1String("remark"))
            outcome = changeMemberRemark(g.plan.station, members, split, QStringLiteral("x"));
        else if (action == QLatin1String("colour"))
            outcome = recolourMembers(g.plan.station, members, 4);
        else if (action == QLatin1String("remove"))
            outcome = removeMember(g.plan.station, members, split).outcome;
        else if (action == QLatin1String("add"))
            outcome = addMember(g.plan.station, 5, candidates, 0).outcome;
        else
            outcome = setGroupKind(g.plan.station, head, true);
        QCOMPARE(outcome.result, BookingResult::RowChanged);
        QCOMPARE(outcome.messageId, BookingMessage::RowChanged);
        QCOMPARE(g.plan.rows(), before);
        // After the refusal the held identity and the name are the ones read at opening.
        QCOMPARE(members.at(split).second->Row_L.original, opened.at(split).second->Row_L.original);
        QCOMPARE(members.at(split).first.Nom_L, QStringLiteral("Split"));
    }

    void aFailureHalfWayChangesNothing_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("refused");
        // Each condition rejects one row the action writes: part 2 named Moreau, part 2 in colour
        // 3, Room 3 with group 0, or Room 7 in group 5.
        QTest::newRow("rename") << "rename"
                                << "NOT (Split = '2' AND Nom = 'Moreau')";
        QTest::newRow("colour") << "colour"
                                << "NOT (Split = '2' AND Couleur = 3)";
        QTest::newRow("remove") << "remove"
                                << "NOT (Resource = 'Room 3' AND GroupNb = 0)";
        QTest::newRow("add") << "add"
                             << "NOT (Resource = 'Room 7' AND GroupNb = 5)";
    }

    // The first row is written, the second refused: the first goes back too.
    void aFailureHalfWayChangesNothing() {
        QFETCH(QString, action);
        QFETCH(QString, refused);
        GroupPlan g(refused);
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        // A split candidate, Cand, with parts in Rooms 6 and 7. The add condition refuses its part
        // 2 joining group 5.
        g.plan.addRow("Room 6", "2026-03-12", "2026-03-14", "Cand", {}, "1");
        g.plan.addRow("Room 7", "2026-03-14", "2026-03-18", "Cand", {}, "2");
        // Checked again because the plan's condition must also accept these two added rows.
        QVERIFY2(g.plan.planOk(), qPrintable(g.plan.planError()));
        QList<GroupMember> members = g.members();
        const QList<GroupMember> opened = members;
        QList<Current_Booking> candidates = g.candidates();
        const QStringList before = g.plan.rows();
        const int split = indexOf(members, QStringLiteral("Split"));
        BookingOutcome outcome;
        if (action == QLatin1String("rename"))
            outcome = renameMember(g.plan.station, members, split, QStringLiteral("Moreau"));
        else if (action == QLatin1String("colour"))
            outcome = recolourMembers(g.plan.station, members, 3);
        else if (action == QLatin1String("remove"))
            outcome = removeMember(g.plan.station, members, split).outcome;
        else
            outcome = addMember(g.plan.station, 5, candidates, 0).outcome;
        QCOMPARE(outcome.result, BookingResult::Failed);
        QCOMPARE(outcome.messageId, BookingMessage::WriteFailed);
        // Every row written before the refused one is back as it was.
        QCOMPARE(g.plan.rows(), before);
        // Neither the split member's held identity nor the first member's moved.
        QCOMPARE(members.at(split).first.Row_L.original, opened.at(split).first.Row_L.original);
        QCOMPARE(members.at(0).first.Row_L.original, opened.at(0).first.Row_L.original);
    }
};

QDL_TEST(GroupMembersTest)
#include "tst_GroupMembers.moc"
