// The printed alarm list and the printed history as lines: the remark cutting of each as tables
// of remarks, the sections and their order, the selection, "*" rows, and the other part of a
// split booking.
#include "TestMain.h"

#include "ReportsPlan.h"
#include "core/reports/AlarmPrintout.h"
#include "core/reports/HistoryLists.h"
#include "core/reports/HistoryPrintout.h"

using namespace qdl;
using namespace qdltest;

namespace {

// A line as "column:text" for each cell, joined by "|".
QString flat(const PrintedLine &line) {
    QStringList cells;
    // Each column and text pair becomes "column:text", which gives the expected lines their
    // "10:...|24:..." form.
    for (const auto &[column, text] : line.cells)
        cells << QStringLiteral("%1:%2").arg(column).arg(text);
    return cells.join(QLatin1Char('|'));
}

QStringList flat(const QList<PrintedLine> &lines) {
    QStringList out;
    for (const PrintedLine &l : lines)
        out << flat(l);
    return out;
}

// The headings of the sections: the line after each rule that follows an empty line.
QStringList headings(const QStringList &lines) {
    QStringList out;
    // The loop starts at 6 to skip the title block (three empty lines, a rule, the title and a
    // rule), whose first rule also follows an empty line. mid(3) then drops a two-digit column and
    // its colon.
    for (int i = 6; i + 1 < lines.size(); ++i)
        if (lines.at(i - 1).isEmpty() && lines.at(i).startsWith(QLatin1String("10:---")))
            out << lines.at(i + 1).mid(3);
    return out;
}

Current_Booking part(const QString &resource, QDate from, QDate to, const QString &split,
                     const QString &name = QStringLiteral("Lee")) {
    // All parts share group C and colour 2, and their name defaults to Lee, so only resource,
    // dates, split and name tell them apart.
    Current_Booking b;
    b.Res_L = resource;
    b.DD_L = from;
    b.DF_L = to;
    b.Nom_L = name;
    b.Split_L = split;
    b.GroupId_L = QStringLiteral("C");
    b.Color_L = 2;
    return b;
}

} // namespace

class ReportPrintouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void alarmRemarkLines_data() {
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QStringList>("lines");
        const QString a51(51, QLatin1Char('a'));
        QTest::newRow("empty") << QString() << QStringList();
        // Alarm remarks are cut into pieces of 51 characters, each led by " > ": 120 is 51 + 51 +
        // 18, and 250 is four times 51 plus 46.
        QTest::newRow("120 characters")
            << QString(120, QLatin1Char('a'))
            << QStringList{" > " + a51, " > " + a51, " > " + QString(18, QLatin1Char('a'))};
        QTest::newRow("250 characters")
            << QString(250, QLatin1Char('a'))
            << QStringList{" > " + a51, " > " + a51, " > " + a51, " > " + a51,
                           " > " + QString(46, QLatin1Char('a'))};
        // CRLF and a lone CR both start a new line, and a lone LF is dropped. A trailing break
        // adds no empty line. A remark of line feeds alone still prints one empty " > " line,
        // while an empty remark prints none.
        QTest::newRow("two words") << "one\r\ntwo" << QStringList{" > one", " > two"};
        QTest::newRow("ending with a break") << "one\r\n" << QStringList{" > one"};
        QTest::newRow("line feeds only") << "\n\n\n" << QStringList{" > "};
        QTest::newRow("tab kept") << "a\tb" << QStringList{" > a\tb"};
        QTest::newRow("lone line feed") << "x\ny" << QStringList{" > xy"};
        QTest::newRow("lone carriage return") << "lone\rCR" << QStringList{" > lone", " > CR"};
    }
    void alarmRemarkLines() {
        QFETCH(QString, remark);
        QTEST(Split_Print_Remark(remark), "lines");
    }

    void historyRemarkLines_data() {
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QStringList>("lines");
        const QString a60(60, QLatin1Char('a'));
        QTest::newRow("empty") << QString() << QStringList();
        // History remarks are cut at 60 characters with no prefix, so 130 is 60 + 60 + 10. Unlike
        // alarm remarks, they keep the empty line between paragraphs and drop tabs.
        QTest::newRow("130 characters") << QString(130, QLatin1Char('a'))
                                        << QStringList{a60, a60, QString(10, QLatin1Char('a'))};
        QTest::newRow("blank line between paragraphs")
            << "first\r\n\r\nsecond" << QStringList{"first", "", "second"};
        QTest::newRow("ending with a break") << "end\r\n" << QStringList{"end"};
        QTest::newRow("tabs dropped") << "a\tb\tc" << QStringList{"abc"};
        QTest::newRow("lone line feed") << "x\ny" << QStringList{"xy"};
        QTest::newRow("lone carriage return") << "lone\rCR" << QStringList{"lone", "CR"};
    }
    void historyRemarkLines() {
        QFETCH(QString, remark);
        QTEST(Historique_Print_Remarque(remark), "lines");
    }

    // Sections in their order, each with its heading, its rows and their remarks; "*" rows left
    // out everywhere; an event without a count keeps its heading only.
    void alarmSections_data() {
        QTest::addColumn<bool>("overStay");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QStringList>("sections");
        // The headings are listed in print order. Each number comes from the day counts passed to
        // alarmStateOn, and EVENT 1 with a count of 0 reads "Not set".
        const QStringList all{"EXTENSION ?", "LEAVING : in the 1 days", "ARRIVAL : the very day",
                              "EVENT 1 : Not set", "EVENT 2 : in 2 days"};
        QTest::newRow("all") << true << false << all;
        QTest::newRow("overstays hidden") << false << false << all.mid(1);
        // The ticks run leaving, arrival, event 1, event 2, overstay. Boxes 1 and 3 therefore keep
        // ARRIVAL and EVENT 2, and the unticked last box hides overstays.
        QTest::newRow("selection")
            << true << true << QStringList{"ARRIVAL : the very day", "EVENT 2 : in 2 days"};
    }
    void alarmSections() {
        QFETCH(bool, overStay);
        QFETCH(bool, selection);
        ReportsPlan p;
        // Today is 10 March 2026. Lee leaves tomorrow, Ann arrives today, Bo arrives in two days,
        // and Over's stay ended yesterday. The Star* rows fall on the same days but must never
        // print.
        ReportRow leaving;
        leaving.resource = QStringLiteral("Room 1");
        leaving.from = p.day(-2);
        leaving.to = p.day(1);
        leaving.name = QStringLiteral("Lee");
        leaving.email = QStringLiteral("lee@x.org");
        leaving.remark = QStringLiteral("Late\r\narrival");
        p.book(leaving);
        p.book(QStringLiteral("Room 2"), 0, 3, QStringLiteral("Ann"));
        p.book(QStringLiteral("Room 3"), 2, 3, QStringLiteral("Bo"));
        p.book(QStringLiteral("Star*"), 0, 1, QStringLiteral("Hidden"));
        p.book(QStringLiteral("Star*"), -3, 1, QStringLiteral("HiddenOver"));
        p.book(QStringLiteral("Room 4"), -3, 2, QStringLiteral("Over"));
        // The day counts run leaving, arrival, event 1, event 2, and the last flag turns the
        // overstay section on.
        AlarmState s = alarmStateOn(p.today, {"1", "0", "0", "2"}, overStay);
        QVERIFY(readAlarms(*p.g.Cat_DB, s).ok());
        AlarmPrintChoice choice;
        choice.ticked = {false, true, false, true, false};
        choice.selectionOnly = selection;
        for (int k = 0; k < DatedAlarmKinds; ++k)
            choice.dayLabels[k] = alarmDayLabel(k, s.Alarm_NbDays[k], 0);
        const QStringList lines = flat(alarmPrintout(s, choice));
        // The title block is three empty lines, a 150-dash rule at column 10, the title at column
        // 8 with today's date, and a second rule.
        QCOMPARE(lines.mid(0, 6),
                 (QStringList{"", "", "", "10:" + QString(150, '-'), "8:ALARMS : 10/03/2026",
                              "10:" + QString(150, '-')}));
        QTEST(headings(lines), "sections");
        QVERIFY(!lines.join('\n').contains("Hidden"));
        if (!selection) {
            // A row prints the section's date (for Lee, the departure), the resource, the name and
            // the e-mail at columns 10, 30, 50 and 80. Its remark lines follow directly under it
            // at column 50.
            QVERIFY(lines.contains("10:11/03/2026|30:Room 1|50:Lee|80:lee@x.org"));
            QCOMPARE(lines.at(lines.indexOf("10:11/03/2026|30:Room 1|50:Lee|80:lee@x.org") + 1),
                     "50: > Late");
            QVERIFY(lines.contains("50: > arrival"));
        }
        QCOMPARE(lines.contains("10:12/03/2026|30:Room 3|50:Bo|80:"), true);
        // Over's line appears only when overstays are on and the print is not a selection.
        QCOMPARE(lines.contains("10:09/03/2026|30:Room 4|50:Over|80:"), overStay && !selection);
    }

    void nothingToPrint() {
        AlarmState s = alarmStateOn(QDate(2026, 3, 10), {"0", "0", "0", "0"}, false);
        // With every count at 0 and overstays off, nothing prints, even with a row in the overstay
        // list. Turning overStay on makes that row count.
        QVERIFY(!alarmsToPrint(s));
        s.RS_OverStay << Current_Booking();
        QVERIFY(!alarmsToPrint(s));
        s.overStay = true;
        QVERIFY(alarmsToPrint(s));
        // A "*" row counts although no section prints it.
        s.RS_OverStay.clear();
        Current_Booking star;
        star.Res_L = QStringLiteral("Star*");
        s.RS_Alarm << star;
        QVERIFY(alarmsToPrint(s));
        // Here only the last box, the overstay box, offers a selection, and it stops doing so once
        // overStay is off.
        QVERIFY(!alarmSelectionOffered(s, {false, false, false, false, false}));
        QVERIFY(alarmSelectionOffered(s, {false, false, false, false, true}));
        s.overStay = false;
        QVERIFY(!alarmSelectionOffered(s, {false, false, false, false, true}));
    }

    // Each split part prints the other part's line; a missing other part is told; "*" rows are
    // left out whole; a group member not split looks for nothing.
    void historyBlocks() {
        const FakeSystem system;
        const QDate d(2026, 3, 1);
        // Rows 0 and 1 are the two parts of Lee's split booking, meeting on 4 March. Row 3 is a
        // second part with no first part anywhere, and row 4 is not split.
        QList<Current_Booking> rows{part("Room 1", d, d.addDays(3), "1"),
                                    part("Room 2", d.addDays(3), d.addDays(5), "2"),
                                    part("Star*", d, d.addDays(1), "0", "Hidden"),
                                    part("Room 5", d, d.addDays(2), "2", "Alone"),
                                    part("Room 6", d, d.addDays(2), "0", "Member")};
        rows[0].Email_L = QStringLiteral("lee@x.org");
        // 61 characters cut at 60 give a full line and a one-character line.
        rows[0].Rem_L = QString(61, QLatin1Char('r'));
        SplitPartIndex parts;
        for (const Current_Booking &b : rows)
            parts.add(b);
        // 298 is the heading id of the future period, printed as "FUTURE USE : ".
        const HistoryPrintout printout = historyPrintout(rows, parts, 298, 0, QDate(2026, 3, 10));
        const QStringList lines = flat(printout.lines);
        const QString shortRule = "10:" + QString(140, '-');
        // The title at column 9 is followed by its rule, an empty line, a rule and the period
        // heading. The first three lines are not checked.
        QCOMPARE(lines.mid(3, 6), (QStringList{"10:" + QString(150, '-'), "9:HISTORIC : 10/03/2026",
                                               "10:" + QString(150, '-'), "",
                                               "10:" + QString(150, '-'), "10:FUTURE USE : "}));
        // Each booking opens with a 140-dash rule. Its line holds arrival, departure, resource,
        // name and e-mail at columns 10, 24, 38, 58 and 88. Next comes the other part's line with
        // "......" for the name, then the remark, so Room 1 and Room 2 each show the other.
        QCOMPARE(lines.mid(9),
                 (QStringList{
                     shortRule, "10:01/03/2026|24:04/03/2026|38:Room 1|58:Lee|88:lee@x.org",
                     "10:04/03/2026|24:06/03/2026|38:Room 2|58:......", "58:" + QString(60, 'r'),
                     "58:r", shortRule, "10:04/03/2026|24:06/03/2026|38:Room 2|58:Lee|88:",
                     "10:01/03/2026|24:04/03/2026|38:Room 1|58:......", shortRule,
                     "10:01/03/2026|24:03/03/2026|38:Room 5|58:Alone|88:", shortRule,
                     "10:01/03/2026|24:03/03/2026|38:Room 6|58:Member|88:"}));
        // partnerMissing holds the index in rows (3 for Alone), not a printed line number.
        QCOMPARE(printout.partnerMissing, QList<int>{3});
    }

    // Of two rows that match the split link, the one on the part's resource; else the first.
    void splitIndexTakesTheEditorsChoice() {
        const QDate d(2026, 3, 1);
        SplitPartIndex parts;
        // Both rows start on the day Room 1's part ends and carry split 2, so either could be its
        // other part.
        parts.add(part("Room 7", d.addDays(3), d.addDays(5), "2"));
        parts.add(part("Room 1", d.addDays(3), d.addDays(6), "2"));
        // Asked from Room 1, the candidate on Room 1 wins: the one ending on the 7th.
        QCOMPARE(parts.otherPart(part("Room 1", d, d.addDays(3), "1"))->DF_L, d.addDays(6));
        // From Room 3, neither candidate is on the same resource, so the first one added, Room 7,
        // is returned.
        QCOMPARE(parts.otherPart(part("Room 3", d, d.addDays(3), "1"))->Res_L, "Room 7");
        // Names match case for case, so "lee" finds no part. A split of "0" looks for none.
        QVERIFY(!parts.otherPart(part("Room 1", d, d.addDays(3), "1", "lee")));
        QVERIFY(!parts.otherPart(part("Room 1", d, d.addDays(3), "0")));
    }

    // The index read from a plan sees every split part, and nothing else.
    void splitIndexFromPlan() {
        ReportsPlan p;
        ReportRow first;
        first.from = p.day(-2);
        first.to = p.day(1);
        first.split = QStringLiteral("1");
        p.book(first);
        // The copy keeps the name, the group and the rest, so only resource, dates and split
        // differ from the first part.
        ReportRow second = first;
        second.resource = QStringLiteral("Room 2");
        second.from = p.day(1);
        second.to = p.day(3);
        second.split = QStringLiteral("2");
        p.book(second);
        SplitPartIndex parts;
        QVERIFY(parts.read(p.g.Cnt_DB).ok());
        Current_Booking shown;
        shown.Res_L = QStringLiteral("Room 1");
        shown.Nom_L = QStringLiteral("Guest");
        shown.GroupId_L = QStringLiteral("C");
        shown.DD_L = p.day(-2);
        shown.DF_L = p.day(1);
        shown.Split_L = QStringLiteral("1");
        const auto other = parts.otherPart(shown);
        QVERIFY(other);
        QCOMPARE(other->Res_L, "Room 2");
        // The part found from the plan carries its database row.
        QVERIFY(other->Row_L.isSet());
    }
};

QDL_TEST(ReportPrintouts)
#include "tst_ReportPrintouts.moc"
