// The board model without a window: the frame it builds, which control lies under a point,
// the cell of a press, where a dropped booking goes, the marks of the day header, the manual
// drag and the automatic scrolling of the rows.
#include "TestMain.h"

#include "core/board/AutoScroll.h"
#include "core/board/BoardModel.h"
#include "core/board/ManualDrag.h"
#include "core/strings/ResText.h"

using namespace qdl;

namespace {

// The first layout: 40 days of 200 twips from x 1340, 22 rows of 240 twips from y 720.
BoardModel model115() {
    // The frame comes from layout resource 115, and the window is set to 10000 by 7000 twips
    // afterwards. That is larger than everything the frame places: the vertical bar ends at 9540
    // and the Today strip at 6240.
    ScreenFrame f;
    readScreenFrame(Res_Text(115), f);
    BoardModel m;
    m.buildFrame(f);
    m.windowWidth = 10000;
    m.windowHeight = 7000;
    return m;
}

// A booking label on row `row` from day column `from` to column `to` (middle to middle).
void addLabel(BoardModel &m, int row, int from, int to, int z) {
    // Each new label starts as a copy of Lab[0], the hidden label that buildFrame leaves behind.
    // Top is Grid_Top + row·PasV + PasV − Lab_E, so a label Lab_E high ends exactly at the bottom
    // of its row. Example: row 1, columns 4 to 8 gives Left 1340+800+100 = 2240 and Width 800.
    BoardLabel l = m.Lab[0];
    l.Left = m.Grid_Left + from * m.Frame.PasH + m.Frame.PasH / 2;
    l.Width = (to - from) * m.Frame.PasH;
    l.Top = m.Grid_Top + row * m.Frame.PasV + (m.Frame.PasV - m.Frame.Lab_E);
    l.Visible = true;
    l.ZOrder = z;
    // While Nb_Lab is 0, the hidden template in slot 0 is overwritten instead of appended to, so
    // the first label is always Lab[0] and later labels follow in call order.
    if (m.Nb_Lab == 0)
        m.Lab[0] = l;
    else
        m.Lab.append(l);
    ++m.Nb_Lab;
}

void nameRows(BoardModel &m, int count) {
    // The loop also stops at the number of row labels, so count may be larger than the frame's 22
    // rows.
    for (int i = 0; i < count && i < m.Res_Lib.size(); ++i)
        m.Res_Lib[i].Caption = QStringLiteral("Room %1").arg(i + 1);
}

} // namespace

class BoardModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frameOfTheFirstLayout() {
        const BoardModel m = model115();
        // There is one month label and one day label per column. There are 40 columns, which gives
        // 39 inner vertical lines, and 22 rows, which gives 21 horizontal lines; the outer border
        // is not among them.
        QCOMPARE(m.Mois.size(), 40);
        QCOMPARE(m.Jour.size(), 40);
        QCOMPARE(m.Res_Lib.size(), 22);
        QCOMPARE(m.Line_V.size(), 39);
        QCOMPARE(m.Line_H.size(), 21);
        // Day column 3 spans 1940 to 2140, row 2 spans 1200 to 1440.
        QCOMPARE(m.Jour[3].Left, 1940);
        QCOMPARE(m.Jour[3].Left + m.Jour[3].Width, 2140);
        // Row 2 starts at 720 + 2·240 = 1200.
        QCOMPARE(m.Res_Lib[2].Top, 1200);
        QCOMPARE(m.Res_Lib[2].Top + m.Res_Lib[2].Height, 1440);
        QCOMPARE(m.Mois[3].Top, 0);
        QCOMPARE(m.Jour[3].Top, 260);
        // Line_V[0] is the line after column 0, at 1340 + 200, and Line_V[38] is at 1340 + 39·200.
        QCOMPARE(m.Line_V[0].X1, 1540);
        QCOMPARE(m.Line_V[38].X1, 9140); // the outline closes the last column at 9340
        // 720 + 21·240 = 5760 is the top of the last row.
        QCOMPARE(m.Line_H[20].Y1, 5760);
        // The grid ends at 720 + 22·240 = 6000, where the Today button and the horizontal bar
        // begin. The bar is 40·200 = 8000 wide and the vertical bar is 22·240 = 5280 tall.
        QCOMPARE(m.Today, (TwipRect{40, 6000, 1300, 240}));
        QCOMPARE(m.HScroll, (TwipRect{1340, 6000, 8000, 220}));
        QCOMPARE(m.VScroll, (TwipRect{9340, 720, 200, 5280}));
        QCOMPARE(m.Lab[0].Height, 250);
        QVERIFY(!m.Lab[0].Visible);
    }

    void rebuildingChangesTheCounts() {
        BoardModel m = model115();
        addLabel(m, 0, 1, 3, 1);
        addLabel(m, 1, 1, 3, 2);
        ScreenFrame f = m.Frame;
        f.Jour_Nb = 30;
        m.buildFrame(f);
        QCOMPARE(m.Mois.size(), 30);
        QCOMPARE(m.Jour.size(), 30);
        QCOMPARE(m.Line_V.size(), 29);
        // Rebuilding keeps only the hidden template label and resets the count, so labels added
        // before a rebuild are gone.
        QCOMPARE(m.Lab.size(), 1);
        QCOMPARE(m.Nb_Lab, 0);
        // Growing back to 40 days shows that the arrays are resized in both directions, not just
        // truncated.
        f.Jour_Nb = 40;
        m.buildFrame(f);
        QCOMPARE(m.Jour.size(), 40);
        QCOMPARE(m.Line_V.size(), 39);
    }

    void controlUnderAPoint_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        // An index of -1 is the default for controls that exist only once.
        const auto row = [](const char *name, QPoint p, BoardControl kind, int index = -1) {
            QTest::newRow(name) << p << int(kind) << index;
        };
        row("month label 0", {1350, 10}, BoardControl::Mois, 0);
        // x 2440 falls in column 5, which spans 2340 to 2540.
        row("day label 5", {1340 + 5 * 200 + 100, 300}, BoardControl::Jour, 5);
        row("resource row 2", {100, 1300}, BoardControl::Res_Lib, 2);
        // x 5340 is column 20 and y 3000 is row 9. No label lies there, so the hit goes to the
        // form itself.
        row("empty cell", {1340 + 20 * 200, 3000}, BoardControl::Form);
        // Label 0 runs from 1640 to 2240 and from 710 to 960, so (1740, 920) lies inside it.
        row("booking label", {1340 + 2 * 200, 720 + 200}, BoardControl::Lab, 0);
        // Two labels over one point: the one in front.
        row("front label", {1340 + 6 * 200, 720 + 240 + 200}, BoardControl::Lab, 2);
        // A label reaching left of the grid lies under the resource names.
        row("name over label", {1300, 720 + 480 + 200}, BoardControl::Res_Lib, 2);
        // A label 250 high on row 0 covers the bottom of the day row.
        row("label over day row", {1340 + 2 * 200, 715}, BoardControl::Lab, 0);
        row("horizontal bar", {5000, 6100}, BoardControl::HScroll);
        row("vertical bar", {9400, 1000}, BoardControl::VScroll);
        row("Today", {100, 6100}, BoardControl::Today);
        // x 10000 equals windowWidth, so the right edge of the window is already outside.
        row("right of the window", {10000, 1000}, BoardControl::None);
        row("above the window", {1000, -1}, BoardControl::None);
    }
    void controlUnderAPoint() {
        QFETCH(QPoint, point);
        QFETCH(int, kind);
        QFETCH(int, index);
        BoardModel m = model115();
        addLabel(m, 0, 1, 4, 1); // label 0 on row 0, columns 1.5 to 4.5
        addLabel(m, 1, 4, 8, 2); // labels 1 and 2 overlap on row 1
        addLabel(m, 1, 5, 7, 3);
        // The z orders given by addLabel are raised afterwards, and only their relative order
        // matters to the hit test.
        m.Lab[1].ZOrder = 4;
        m.Lab[2].ZOrder = 5;
        addLabel(m, 2, -1, 3, 6); // begins before the window
        QCOMPARE(m.controlAt({point.x(), point.y()}), (ControlRef{BoardControl(kind), index}));
    }

    void pressInTheGrid_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("row"); // -1: outside
        QTest::addColumn<int>("day");
        // (1340 + 410 − 1340)/200 = 2.05 gives day 2, and 250/240 gives row 1.
        QTest::newRow("inside") << 1340.0 + 410 << 720.0 + 250 << 1 << 2;
        // The four grid edges all count as outside: the left and top edges as well as the right
        // and bottom ones.
        QTest::newRow("left edge") << 1340.0 << 1000.0 << -1 << 0;
        QTest::newRow("right edge") << 9340.0 << 1000.0 << -1 << 0;
        QTest::newRow("top edge") << 2000.0 << 720.0 << -1 << 0;
        QTest::newRow("bottom edge") << 2000.0 << 6000.0 << -1 << 0;
        QTest::newRow("last cell") << 9339.0 << 5999.0 << 21 << 39;
        // A fraction short of the far edge still lands in the last cell, so the coordinates are
        // not rounded up onto the excluded edge.
        QTest::newRow("a fraction from the far edge") << 9339.8 << 5999.8 << 21 << 39;
    }
    void pressInTheGrid() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, row);
        QFETCH(int, day);
        const std::optional<GridCell> cell = model115().cellAt(x, y);
        if (row < 0)
            QVERIFY(!cell);
        else
            QCOMPARE(cell, std::optional<GridCell>(GridCell{row, day}));
    }

    void dropPoints() {
        BoardModel m = model115();
        addLabel(m, 3, 2, 5, 1);
        const BoardLabel &l = m.Lab[0];
        // On the empty board the point is taken as it is, with the fractions dropped: 1500.5 gives
        // 1500.
        QCOMPARE(m.dropPoint({BoardControl::Form, -1}, 2000.4, 1500.5), (TwipPoint{2000, 1500}));
        // On a label the point is relative to it, so the label's Left and Top are added.
        QCOMPARE(m.dropPoint({BoardControl::Lab, 0}, 10.5, 20),
                 (TwipPoint{l.Left + 10, l.Top + 20}));
        // A day or month label drops at the middle of its column just under itself.
        QCOMPARE(m.dropPoint({BoardControl::Jour, 4}, 3, 3), (TwipPoint{1340 + 800 + 100, 720}));
        QCOMPARE(m.dropPoint({BoardControl::Mois, 4}, 3, 3), (TwipPoint{1340 + 800 + 100, 260}));
        // The horizontal scroll bar drops one row higher.
        QCOMPARE(m.dropPoint({BoardControl::HScroll, -1}, 100, 0), (TwipPoint{1440, 6000 - 240}));
    }

    void dropMoves_data() {
        QTest::addColumn<int>("dx"); // drop x minus grip x
        QTest::addColumn<int>("y");  // drop y
        QTest::addColumn<QString>("split");
        QTest::addColumn<bool>("lockDate");
        QTest::addColumn<int>("nbRes");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("shift"); // days
        // Layout 115 with PasH 250 for the day shifts.
        QTest::newRow("460 right: one day") << 460 << 1000 << "0" << false << 22 << 1 << 1;
        QTest::newRow("240 right: none") << 240 << 1000 << "0" << false << 22 << 1 << 0;
        QTest::newRow("260 left: one day back") << -260 << 1000 << "0" << false << 22 << 1 << -1;
        QTest::newRow("240 left: none") << -240 << 1000 << "0" << false << 22 << 1 << 0;
        // When the dates are locked, and for split parts "1" and "2", only the row may change; the
        // dates stay put.
        QTest::newRow("dates locked") << 800 << 1000 << "0" << true << 22 << 1 << 0;
        QTest::newRow("first split part") << 800 << 1000 << "1" << false << 22 << 1 << 0;
        QTest::newRow("second split part") << 800 << 1000 << "2" << false << 22 << 1 << 0;
        QTest::newRow("group member moves") << 800 << 1000 << "0" << false << 22 << 1 << 3;
        // The row is clamped. A drop above the grid goes to row 0. A drop below the grid goes to
        // the last visible row (21), or to the last resource (4) when there are fewer than 22.
        QTest::newRow("above the first row") << 0 << 100 << "0" << false << 22 << 0 << 0;
        QTest::newRow("below the last resource") << 0 << 5000 << "0" << false << 5 << 4 << 0;
        QTest::newRow("below the last row") << 0 << 6500 << "0" << false << 40 << 21 << 0;
        // y 960 is the line between rows 0 and 1 and belongs to the upper row; 961 is already row
        // 1.
        QTest::newRow("on a boundary: the upper row")
            << 0 << 720 + 240 << "0" << false << 22 << 0 << 0;
        QTest::newRow("one twip below it") << 0 << 720 + 241 << "0" << false << 22 << 1 << 0;
    }
    void dropMoves() {
        QFETCH(int, dx);
        QFETCH(int, y);
        QFETCH(QString, split);
        QFETCH(bool, lockDate);
        QFETCH(int, nbRes);
        QFETCH(int, row);
        QFETCH(int, shift);
        BoardModel m = model115();
        ScreenFrame f = m.Frame;
        f.PasH = 250;
        // Rebuilding with PasH 250 changes the column width used for the day shift, while the rows
        // keep 240.
        m.buildFrame(f);
        // Only 22 row labels exist, so at most that many can be named.
        nameRows(m, std::min(nbRes, 22));
        const DraggedBooking b{QDate(2026, 5, 10), QDate(2026, 5, 13), split};
        const int gripX = 3000;
        const std::optional<DropMove> move =
            m.dropMove(gripX, TwipPoint{gripX + dx, y}, b, lockDate, nbRes, 0);
        QVERIFY(move);
        QCOMPARE(move->row, row);
        QCOMPARE(move->Res_L, QStringLiteral("Room %1").arg(row + 1));
        QCOMPARE(move->DD_L, b.DD_S.addDays(shift));
        // Both dates move by the same shift, so the stay keeps its length.
        QCOMPARE(move->DF_L, b.DF_S.addDays(shift)); // the length stays
    }

    void dropWithoutResourcesGoesNowhere() {
        const BoardModel m = model115();
        // With no resources, dropMove returns nothing, wherever the drop is.
        QVERIFY(!m.dropMove(0, {2000, 1000}, {QDate(2026, 5, 10), QDate(2026, 5, 13), "0"}, false,
                            0, 0));
        // The rows shown from the third resource of five: at most the fifth.
        BoardModel n = model115();
        nameRows(n, 3);
        // y 3000 is row 9, but with the display starting at resource index 2 of 5, only 3
        // resources remain, so the row is held to 2.
        QCOMPARE(n.dropRow(3000, 5, 2), 2);
    }

    void dayInformationBeside_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("left");
        // Column 19 puts the box at its right edge, 5340. From column 20 on, the box's Left is the
        // column's left edge minus 2055.
        QTest::newRow("19: right of the column") << 19 << 1340 + 20 * 200;
        QTest::newRow("20: left of the label") << 20 << 1340 + 20 * 200 - 2055;
        QTest::newRow("39: left of the label") << 39 << 1340 + 39 * 200 - 2055;
    }
    void dayInformationBeside() {
        QFETCH(int, index);
        QFETCH(int, left);
        BoardModel m = model115();
        m.showDayInfo(index, QStringLiteral("figures"), true);
        QVERIFY(m.InfoJour.Visible);
        QCOMPARE(m.InfoJour.Left, left);
        // The box sits at 500, that is 260 + 240, whatever the column.
        QCOMPARE(m.InfoJour.Top, 260 + 240);
        QCOMPARE(m.InfoJour.Caption, QString("figures"));
        QVERIFY(m.DayLine.Visible);
        // The line runs through the column's middle, from the grid top to the grid bottom.
        QCOMPARE(m.DayLine.X1, 1340 + index * 200 + 100);
        QCOMPARE(m.DayLine.Y1, 720);
        QCOMPARE(m.DayLine.Y2, 6000);
        m.hideDayInfo();
        QVERIFY(!m.DayLine.Visible && !m.InfoJour.Visible);
        // The line alone.
        m.showDayInfo(3, QString(), false);
        QVERIFY(m.DayLine.Visible && !m.InfoJour.Visible);
    }

    void fewerDaysStillOpenToTheRight() {
        BoardModel m = model115();
        ScreenFrame f = m.Frame;
        f.Jour_Nb = 15;
        m.buildFrame(f);
        m.showDayInfo(14, QString(), true);
        // With 15 days, the last column, 14, still opens to the right, so the side is not chosen
        // from the last column.
        QCOMPARE(m.InfoJour.Left, 1340 + 15 * 200);
    }

    void gapLabel() {
        BoardModel m = model115();
        m.showGap({2, 5}, QStringLiteral("5  days"));
        // 1190 is the top a booking label gets on row 2 (1200 + 240 − 250). The x values are
        // offsets within column 5.
        QCOMPARE(m.Trou.Top, 720 + 480 - 10);
        QCOMPARE(m.Trou.Height, 250);
        QCOMPARE(m.Trou.Left, 1340 + 1000 + 105);
        QCOMPARE(m.Trou.Width, 705);
        QVERIFY(m.Trou.Visible);
    }

    // The manual drag: the carrier follows, the controls hear of enter, over and leave (the
    // one left first), and the release drops on the control under the pointer with the point
    // relative to it.
    void manualDrag() {
        BoardModel m = model115();
        addLabel(m, 3, 2, 5, 1);
        // takeCarrier copies the label's place into LabDragDrop, which is 270 high, taller than
        // the label's 250.
        m.takeCarrier(0);
        QCOMPARE(m.LabDragDrop.Left, m.Lab[0].Left);
        QCOMPARE(m.LabDragDrop.Width, m.Lab[0].Width);
        QCOMPARE(m.LabDragDrop.Height, 270);

        QStringList heard;
        const auto name = [](ControlRef c) {
            // Both arrays are indexed by the enum values, so their order has to follow
            // BoardControl and DragState.
            static const char *names[] = {"None", "Form",    "Mois",    "Jour", "Res_Lib",
                                          "Lab",  "HScroll", "VScroll", "Today"};
            return QString::fromLatin1(names[int(c.kind)]) +
                   (c.index >= 0 ? QString::number(c.index) : QString());
        };
        ManualDrag drag(m);
        drag.dragOver = [&](ControlRef c, TwipPoint p, DragState s) {
            static const char *states[] = {"enter", "leave", "over"};
            heard << QStringLiteral("%1 %2 %3,%4").arg(name(c), states[int(s)]).arg(p.x).arg(p.y);
        };
        drag.dragDrop = [&](ControlRef c, TwipPoint p) {
            heard << QStringLiteral("drop %1 %2,%3").arg(name(c)).arg(p.x).arg(p.y);
        };
        // The grip is 30 and 10 twips inside label 0, so begin reports "enter 30,10" on that
        // label.
        const TwipPoint grip{m.Lab[0].Left + 30, m.Lab[0].Top + 10};
        drag.begin(grip);
        QVERIFY(drag.active());
        // Leaving, the label hears the new point relative to itself (430,250) before the form
        // hears its enter. The form's points are absolute.
        drag.move({grip.x + 400, grip.y + 240}); // onto the empty board, one row lower
        QCOMPARE(m.LabDragDrop.Left, m.Lab[0].Left + 400);
        QCOMPARE(m.LabDragDrop.Top, m.Lab[0].Top + 240);
        // A second move over the same control is reported as "over", not as another enter.
        drag.move({grip.x + 420, grip.y + 240});
        // x 2000 is in column 3 (1940–2140), so relative x is 60. The day row starts at 260, so y
        // 300 becomes 40 there.
        drag.move({2000, 10});  // the month row
        drag.move({2000, 300}); // the day row
        // The release hit-tests on its own. x 2210 is column 4, and the drop goes to Jour4 at
        // 70,40 without a leave from Jour3 or an enter on Jour4.
        drag.release({2210, 300});
        QVERIFY(!drag.active());
        QCOMPARE(heard, (QStringList{
                            "Lab0 enter 30,10",
                            "Lab0 leave 430,250",
                            QStringLiteral("Form enter %1,%2").arg(grip.x + 400).arg(grip.y + 240),
                            QStringLiteral("Form over %1,%2").arg(grip.x + 420).arg(grip.y + 240),
                            "Form leave 2000,10",
                            "Mois3 enter 60,10",
                            "Mois3 leave 60,300",
                            "Jour3 enter 60,40",
                            "drop Jour4 70,40",
                        }));

        // A release over a control that takes no drop ends the drag without one.
        heard.clear();
        m.takeCarrier(0);
        drag.begin(grip);
        // x 100, y 1000 is resource row 1. Nothing is heard after the enter: no leave and no drop.
        drag.release({100, 1000}); // a resource name
        QVERIFY(!drag.active());
        QCOMPARE(heard, (QStringList{"Lab0 enter 30,10"}));
        // Released over its own label, the booking is dropped there.
        heard.clear();
        m.takeCarrier(0);
        drag.begin(grip);
        drag.release({grip.x + 5, grip.y});
        QCOMPARE(heard.last(), QString("drop Lab0 35,10"));
    }

    void automaticScrollingStartsAndStops_data() {
        QTest::addColumn<int>("control"); // BoardControl
        QTest::addColumn<int>("state");   // DragState
        // RowScroll is built as {first visible row, 0, 8}. At 8 there is nothing below to scroll
        // to, and at 0 nothing above.
        QTest::addColumn<int>("value");   // first visible row of 0..8
        QTest::addColumn<bool>("plus");
        QTest::addColumn<bool>("minus");
        const auto row = [](const char *name, BoardControl c, DragState s, int v, bool plus,
                            bool minus) {
            QTest::newRow(name) << int(c) << int(s) << v << plus << minus;
        };
        // Only an enter starts a timer. The bar starts the downward timer, the month and day rows
        // start the upward one, and a label starts neither.
        row("enter the bar", BoardControl::HScroll, DragState::Enter, 3, true, false);
        row("enter the bar at the last row", BoardControl::HScroll, DragState::Enter, 8, false,
            false);
        row("over the bar", BoardControl::HScroll, DragState::Over, 3, false, false);
        row("enter a month", BoardControl::Mois, DragState::Enter, 3, false, true);
        row("enter a day", BoardControl::Jour, DragState::Enter, 3, false, true);
        row("enter a day at the first row", BoardControl::Jour, DragState::Enter, 0, false, false);
        row("over a label", BoardControl::Lab, DragState::Enter, 3, false, false);
    }
    void automaticScrollingStartsAndStops() {
        QFETCH(int, control);
        QFETCH(int, state);
        QFETCH(int, value);
        QFETCH(bool, plus);
        QFETCH(bool, minus);
        AutoScroll a;
        a.dragOver({BoardControl(control), 0}, {}, DragState(state), {value, 0, 8}, 0, 6000);
        QCOMPARE(a.TimerVPlus, plus);
        QCOMPARE(a.TimerVMoins, minus);
    }

    void automaticScrollingEndsAtBothEnds() {
        AutoScroll a;
        // Starting at row 5, three ticks reach 8. The timer then clears itself, and the later
        // ticks return nothing.
        RowScroll rows{5, 0, 8};
        a.HScroll_DragOver(DragState::Enter, rows);
        QList<int> seen;
        for (int tick = 0; tick < 10; ++tick) {
            if (const std::optional<int> v = a.TimerVPlus_Timer(false, rows)) {
                rows.value = *v;
                seen << *v;
            }
        }
        QCOMPARE(seen, (QList<int>{6, 7, 8}));
        QVERIFY(!a.TimerVPlus); // it stopped itself at the last row

        a.Header_DragOver(DragState::Enter, rows);
        QVERIFY(a.TimerVMoins);
        // With true passed in, a tick changes nothing, and the timer keeps running for the next
        // tick.
        QVERIFY(!a.TimerVMoins_Timer(true, rows)); // a drawing is under way: nothing
        QVERIFY(a.TimerVMoins);
        int ticks = 0;
        // From 8 down to 0 takes 8 ticks. The tick at 0 returns nothing and stops the timer, which
        // ends the loop.
        while (const std::optional<int> v = a.TimerVMoins_Timer(false, rows)) {
            rows.value = *v;
            ++ticks;
        }
        QCOMPARE(ticks, 8);
        QCOMPARE(rows.value, 0);
        QVERIFY(!a.TimerVMoins);

        // Leaving the header stops the upward timer; the drops stop theirs.
        rows.value = 4;
        a.Header_DragOver(DragState::Enter, rows);
        a.Header_DragOver(DragState::Leave, rows);
        QVERIFY(!a.TimerVMoins);
        a.TimerVPlus = a.TimerVMoins = true;
        // A drop on the bar stops only the downward timer, a drop on a day label stops the upward
        // one, and a drop on a booking label stops both.
        a.dragDrop({BoardControl::HScroll, -1});
        QVERIFY(!a.TimerVPlus && a.TimerVMoins);
        a.dragDrop({BoardControl::Jour, 3});
        QVERIFY(!a.TimerVMoins);
        a.TimerVPlus = a.TimerVMoins = true;
        a.dragDrop({BoardControl::Lab, 0});
        QVERIFY(!a.TimerVPlus && !a.TimerVMoins);
        // Below the top of the horizontal bar on the board itself.
        a.Form_DragOver(6001, 0, 6000);
        QVERIFY(a.TimerVPlus);
    }

    void jumpIsHeldToTheScrollRange_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("index");
        // The index is the day count from the origin, clamped to 0..900. A date 31 days in gives
        // 31, earlier dates give 0, and 930 days in gives 900.
        QTest::newRow("inside") << QDate(2026, 2, 1) << 31;
        QTest::newRow("the origin") << QDate(2026, 1, 1) << 0;
        QTest::newRow("before the origin") << QDate(2025, 12, 1) << 0;
        QTest::newRow("the last first day") << QDate(2026, 1, 1).addDays(900) << 900;
        QTest::newRow("past it") << QDate(2026, 1, 1).addDays(930) << 900;
    }
    void jumpIsHeldToTheScrollRange() {
        QFETCH(QDate, date);
        QFETCH(int, index);
        QCOMPARE(jumpDayIndex(QDate(2026, 1, 1), date, 900), index);
    }
};

QDL_TEST(BoardModelTest)
#include "tst_BoardModel.moc"
