// The board's computations without a window: layouts and their overrides, header texts and
// bands for a window of days, and booking label geometry, captions and overlaps.
#include "TestMain.h"

#include "core/board/BookingErrorReport.h"
#include "core/board/BookingLabels.h"
#include "core/board/HeaderRows.h"
#include "core/board/ScreenFrame.h"
#include "core/strings/ResText.h"

using namespace qdl;

namespace {

// Parses the numbers of resource text id into a default ScreenFrame; fields the text gives no
// number for keep their defaults, as layoutTextRules shows.
ScreenFrame layout(int id) {
    ScreenFrame f;
    readScreenFrame(Res_Text(id), f);
    return f;
}

// Month and weekday names for the header columns, split on backslashes; the header tests pass them
// unchanged.
const QStringList months = Res_Text(110).split(QLatin1Char('\\'));
const QStringList days = Res_Text(111).split(QLatin1Char('\\'));

} // namespace

// No window is created: every slot calls the board's computations directly on plain values.
class BoardGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Font class L takes the odd ids and S the even ones; widths up to 800 pick the first, 801 to
    // 1024 the second, larger widths the third, and any other class gives 0.
    void layoutChoice_data() {
        QTest::addColumn<QString>("fontClass");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("id");
        QTest::newRow("L800") << "L" << 800 << 115;
        QTest::newRow("L801") << "L" << 801 << 117;
        QTest::newRow("L1024") << "L" << 1024 << 117;
        QTest::newRow("L1025") << "L" << 1025 << 119;
        QTest::newRow("S800") << "S" << 800 << 116;
        QTest::newRow("S801") << "S" << 801 << 118;
        QTest::newRow("S1024") << "S" << 1024 << 118;
        QTest::newRow("S1025") << "S" << 1025 << 120;
        QTest::newRow("other class") << "X" << 1280 << 0;
    }
    void layoutChoice() {
        QFETCH(QString, fontClass);
        QFETCH(int, width);
        QFETCH(int, id);
        QCOMPARE(screenLayoutId(fontClass, width), id);
    }

    // Grid_Left, Grid_Top, Grid_Right and Grid_Bottom in twips, as frameGeometry derives them from
    // each layout's numbers.
    void derivedGeometryOfEveryLayout_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QList<int>>("grid");
        QTest::newRow("115") << 115 << QList<int>{1340, 720, 9340, 6000};
        QTest::newRow("116") << 116 << QList<int>{1290, 720, 11706, 7720};
        QTest::newRow("117") << 117 << QList<int>{1250, 720, 12000, 7970};
        QTest::newRow("118") << 118 << QList<int>{1310, 720, 15060, 10144};
        QTest::newRow("119") << 119 << QList<int>{1550, 800, 15070, 10940};
        QTest::newRow("120") << 120 << QList<int>{1550, 950, 18710, 13950};
    }
    void derivedGeometryOfEveryLayout() {
        QFETCH(int, id);
        QFETCH(QList<int>, grid);
        const FrameGeometry g = frameGeometry(layout(id));
        QCOMPARE((QList<int>{g.Grid_Left, g.Grid_Top, g.Grid_Right, g.Grid_Bottom}), grid);
    }

    void layout115Controls() {
        const ScreenFrame f = layout(115);
        QCOMPARE(f.Jour_Nb, 40);
        QCOMPARE(f.Lab_E, 250);
        QCOMPARE(f.Lab_FontSize, 8);
        const FrameGeometry g = frameGeometry(f);
        // Columns start at Grid_Left plus index times PasH: 1340 + 3 * 200 = 1940, and 200 more
        // for column 4.
        QCOMPARE(g.colLeft(3, f.PasH), 1940);
        QCOMPARE(g.colLeft(4, f.PasH), 2140);
        // Row tops step by PasV from Grid_Top: 720 + 2 * 240 = 1200.
        QCOMPARE(g.Grid_Top + 2 * f.PasV, 1200);
        // TwipRect is left, top, width, height; the today box sits under the grid at Grid_Bottom
        // 6000.
        QCOMPARE(g.today, (TwipRect{40, 6000, 1300, 240}));
        // The horizontal bar starts at Grid_Left under the grid and is 40 days of 200 twips wide,
        // reaching Grid_Right 9340.
        QCOMPARE(g.hScroll, (TwipRect{1340, 6000, 8000, 220}));
        // The vertical bar stands at Grid_Right and runs from Grid_Top to Grid_Bottom, 6000 - 720
        // = 5280 high.
        QCOMPARE(g.vScroll, (TwipRect{9340, 720, 200, 5280}));
    }

    void layoutTextRules() {
        ScreenFrame f;
        f.Lab_FontSize = 99;
        // Numbers fill the fields in order: the leading blank is skipped, x reads as 0, and halves
        // round to the even neighbour, so 12.5 gives 12 and 13.5 gives 14.
        readScreenFrame(QStringLiteral(" 7\\x\\12.5\\13.5\\"), f);
        QCOMPARE(f.Frame_Left, 7);
        QCOMPARE(f.Frame_Top, 0);
        QCOMPARE(f.PasH, 12);
        QCOMPARE(f.PasV, 14);
        QCOMPARE(f.Lab_FontSize, 99); // no number for it: unchanged
    }

    // Screen-drawing values replace their layout numbers, brought into the options window's ranges.
    void screenDrawingOverrides_data() {
        // Ranges shown by the rows: DayNb 30 to 65, PasH 150 to 350, ResNb 10 to 40, PasV at most
        // 700, ResW at least 800, LabE at least 100; text without a number reads 0 and is raised
        // to the minimum, while an empty value keeps the layout's number.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("DayNb 45") << "DayNb"
                                  << "45" << 45;
        // Only the leading number of the text is used.
        QTest::newRow("DayNb 45 and text") << "DayNb"
                                           << "45 days" << 45;
        QTest::newRow("DayNb text") << "DayNb"
                                    << "many" << 30;
        QTest::newRow("DayNb 0") << "DayNb"
                                 << "0" << 30;
        QTest::newRow("DayNb 500") << "DayNb"
                                   << "500" << 65;
        QTest::newRow("DayNb empty") << "DayNb"
                                     << "" << 40;
        // 212.5 and 213.5 round half to even, as in the layout text.
        QTest::newRow("PasH 212.5") << "PasH"
                                    << "212.5" << 212;
        QTest::newRow("PasH 213.5") << "PasH"
                                    << "213.5" << 214;
        QTest::newRow("PasH 12.5") << "PasH"
                                   << "12.5" << 150;
        QTest::newRow("PasH 99999") << "PasH"
                                    << "99999" << 350;
        QTest::newRow("ResNb 41") << "ResNb"
                                  << "41" << 40;
        QTest::newRow("ResNb -3") << "ResNb"
                                  << "-3" << 10;
        QTest::newRow("PasV 800") << "PasV"
                                  << "800" << 700;
        QTest::newRow("ResW 100") << "ResW"
                                  << "100" << 800;
        QTest::newRow("LabE 300") << "LabE"
                                  << "300" << 300;
        QTest::newRow("LabE 50") << "LabE"
                                 << "50" << 100;
    }
    void screenDrawingOverrides() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, expected);
        ScreenFrame f = layout(115);
        ScreenDrawing d;
        // Only the chosen field is filled; the others stay empty, so their layout numbers are
        // kept.
        QString *slot = key == "DayNb"   ? &d.DayNb
                        : key == "PasH"  ? &d.PasH
                        : key == "ResNb" ? &d.ResNb
                        : key == "PasV"  ? &d.PasV
                        : key == "ResW"  ? &d.ResW
                                         : &d.LabE;
        *slot = value;
        applyScreenDrawing(d, f);
        // Each key maps to its frame field: DayNb to Jour_Nb, ResNb to Nam_Nb, ResW to Nam_W, LabE
        // to Lab_E.
        const int got = key == "DayNb"   ? f.Jour_Nb
                        : key == "PasH"  ? f.PasH
                        : key == "ResNb" ? f.Nam_Nb
                        : key == "PasV"  ? f.PasV
                        : key == "ResW"  ? f.Nam_W
                                         : f.Lab_E;
        QCOMPARE(got, expected);
    }

    // The largest values still give a grid within 16-bit twips.
    void largestOverridesStayInRange() {
        ScreenFrame f = layout(120);
        // The values follow the ScreenDrawing order DayNb, PasH, ResNb, PasV, ResW, LabE, all
        // above their maxima, so every field is clamped.
        applyScreenDrawing({"999", "999", "999", "999", "99999", "999"}, f);
        const FrameGeometry g = frameGeometry(f);
        // Adding one more step must still fit in a signed 16-bit value, 32767.
        QVERIFY(g.Grid_Right + f.PasH <= 32767);
        QVERIFY(g.Grid_Bottom + f.PasV <= 32767);
        // ResNb 999 is clamped to its maximum of 40 rows.
        QCOMPARE(f.Nam_Nb, 40);
    }

    // A frame chosen for a larger screen gives way to the room it has: fewer days and rows
    // first, then narrower days and lower rows, then the name column, then fewer still. The
    // layout of a 1024-pixel screen with the sizes saved on a 1280-pixel one (52 days of 330
    // twips, 40 rows of 325, names 1500, labels 320).
    void aFrameFitsItsRoom_data() {
        QTest::addColumn<bool>("chosenOnALargerScreen");
        // Room is given in twips at 15 per pixel, so 1023 pixels are 15345 twips.
        QTest::addColumn<int>("width");           // twips
        QTest::addColumn<int>("height");          // twips
        QTest::addColumn<QList<int>>("expected"); // Jour_Nb, PasH, Nam_W, Nam_Nb, PasV, Lab_E
        // Layout 118's own numbers already fit 1023 by 710 pixels and are left alone.
        QTest::newRow("the screen's own layout")
            << false << 1023 * 15 << 710 * 15 << QList<int>{55, 250, 1280, 38, 248, 250};
        QTest::newRow("a screen that holds them")
            << true << 1279 * 15 << 990 * 15 << QList<int>{52, 330, 1500, 40, 325, 320};
        // Here only the counts fall, 52 days to 40 and 40 rows to 29, and every size is kept.
        QTest::newRow("1024 x 768")
            << true << 1023 * 15 << 710 * 15 << QList<int>{40, 330, 1500, 29, 325, 320};
        // Counts fall to 30 days and 10 rows, the override minimums, then day width, row height
        // and label size shrink to 289, 275 and 270.
        QTest::newRow("narrower days, lower rows")
            << true << 700 * 15 << 250 * 15 << QList<int>{30, 289, 1500, 10, 275, 270};
        // Day width and row height are at 150 and the names at 800, their override minimums, so
        // only the counts fall further, here below their own minimums to 13 days and 4 rows.
        QTest::newRow("names too")
            << true << 200 * 15 << 100 * 15 << QList<int>{13, 150, 800, 4, 150, 145};
    }
    void aFrameFitsItsRoom() {
        QFETCH(bool, chosenOnALargerScreen);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QList<int>, expected);
        ScreenFrame f = layout(118);
        if (chosenOnALargerScreen)
            applyScreenDrawing({"52", "330", "40", "325", "1500", "320"}, f);
        // fitScreenFrame changes f in place to fit a room of width by height twips.
        fitScreenFrame(f, width, height);
        QCOMPARE((QList<int>{f.Jour_Nb, f.PasH, f.Nam_W, f.Nam_Nb, f.PasV, f.Lab_E}), expected);
        const FrameExtent extent = frameExtent(f);
        // Whatever it changed, the result must fit the room it was given.
        QVERIFY(extent.Width <= width && extent.Height <= height);
        const FrameGeometry g = frameGeometry(f);
        // The extent ends at the right edge of the vertical bar and the bottom of the today box,
        // the outermost parts of the frame.
        QCOMPARE(extent.Width, g.vScroll.Left + g.vScroll.Width);
        QCOMPARE(extent.Height, g.today.Top + g.today.Height);
    }

    // A window from Monday 12 January 2026 over the month end.
    void headerTextsOverAMonthEnd() {
        const QDate origin(2026, 1, 1);
        const QList<HeaderColumn> cols =
            headerColumns(origin, 11, 40, months, days, "16761087", "16744703");
        QCOMPARE(cols.size(), 40);
        QCOMPARE(cols[0].dayText, QString("M\r\n12"));
        QCOMPARE(cols[5].dayText, QString("S\r\n17"));
        // "JANUARY" stands on days 11 to 17: the window shows its rest, an empty column, the year.
        QString jan;
        // Each column carries at most one character of the month band; empty columns are shown as
        // _ so the gap before the year is checked by position.
        for (int i = 0; i < 11; ++i)
            jan += cols[i].monthText.isEmpty() ? QStringLiteral("_") : cols[i].monthText;
        QCOMPARE(jan, QString("ANUARY_2026"));
        // "FEBRUARY" on days 11 to 18 of February (columns 30 to 37), then the year.
        QString feb;
        // Columns 30 to 39 hold the eight letters of FEBRUARY, the gap, then only the first digit
        // of the year before the window ends.
        for (int i = 30; i < 40; ++i)
            feb += cols[i].monthText.isEmpty() ? QStringLiteral("_") : cols[i].monthText;
        QCOMPARE(feb, QString("FEBRUARY_2"));
        // Column 19 is the last day of the month and keeps pair 0; column 20, the first of the
        // next month, switches to pair 1.
        QCOMPARE(cols[19].dayText, QString("S\r\n31"));
        QCOMPARE(cols[19].monthPair, 0);
        QCOMPARE(cols[20].dayText, QString("S\r\n1"));
        QCOMPARE(cols[20].monthPair, 1);
        // Column 0 is a Monday, so Saturdays and Sundays fall at 5 and 6 and every seventh column
        // after.
        QCOMPARE(weekendColumns(cols), (QList<int>{5, 6, 12, 13, 19, 20, 26, 27, 33, 34}));
    }

    void headerPairsOnAFirstOfMonth() {
        const QDate origin(2026, 1, 1);
        const QList<HeaderColumn> cols =
            headerColumns(origin, 31, 40, months, days, "16761087", "16744703");
        QCOMPARE(cols[0].monthPair, 1);  // the window begins on 1 February
        QCOMPARE(cols[28].monthPair, 0); // 1 March
        // The same text in both pairs: every first of a month selects pair 1.
        const QList<HeaderColumn> same = headerColumns(origin, 31, 40, months, days, "5", "5");
        QCOMPARE(same[0].monthPair, 1);
        QCOMPARE(same[28].monthPair, 1);
    }

    // Initials come from the weekday names passed in, but weekend columns come from the dates, so
    // a window starting on a Sunday marks columns 0 and 6 whatever the language.
    void frenchDayInitials() {
        const QStringList fr = Res_Text(1111).split(QLatin1Char('\\'));
        // 4 January 2026 is a Sunday.
        const QList<HeaderColumn> cols =
            headerColumns(QDate(2026, 1, 4), 0, 7, months, fr, "1", "2");
        QString initials;
        for (const HeaderColumn &c : cols)
            initials += c.dayText.left(1);
        QCOMPARE(initials, QString("DLMMJVS"));
        QCOMPARE(weekendColumns(cols), (QList<int>{0, 6}));
    }

    // Today is origin + 19 days; an event n days after today lands in column 19 + n - 11, so 3
    // gives 11; an n of 0 gives no column although today lies in the window, and 300 falls beyond
    // its 40 columns.
    void eventAndPastBands() {
        const QDate origin(2026, 1, 1);
        const QDate today(2026, 1, 20);
        QCOMPARE(eventColumn(today, 0, origin, 11, 40), std::nullopt);
        QCOMPARE(eventColumn(today, 3, origin, 11, 40), std::optional<int>(11));
        QCOMPARE(eventColumn(today, 300, origin, 11, 40), std::nullopt);
        QCOMPARE(pastColumns(today, origin, 19), 0); // the window begins today
        QCOMPARE(pastColumns(today, origin, 10), 9); // today is the tenth column
        // 100 days past the window's first day give 40 columns, the window's full width.
        QCOMPARE(pastColumns(today.addDays(100), origin, 19), 40);
    }

    void periodBands() {
        const QDate origin(2025, 1, 1);
        const QDate start(2025, 12, 20), end(2026, 1, 10);
        // Turns a window's first date into its day offset from origin, the form periodColumns
        // takes.
        const auto at = [&](QDate first) { return int(origin.daysTo(first)); };
        // Recurs in later years, over the year end.
        QCOMPARE(periodColumns(start, end, origin, at(QDate(2026, 12, 10)), 40),
                 std::optional<ColumnSpan>(ColumnSpan{10, 31}));
        // Spans are inclusive columns: a window opening ten days before the stored start's day
        // puts the start at 10 and the end at 31; a window opening on the first of the year shows
        // only the tail, 0 to 9.
        QCOMPARE(periodColumns(start, end, origin, at(QDate(2027, 1, 1)), 40),
                 std::optional<ColumnSpan>(ColumnSpan{0, 9}));
        // Never before its stored start.
        QCOMPARE(periodColumns(start, end, origin, at(QDate(2025, 6, 1)), 40), std::nullopt);
        // Inside the window; a start only is one day.
        QCOMPARE(
            periodColumns(QDate(2025, 3, 5), QDate(2025, 3, 8), origin, at(QDate(2025, 3, 1)), 40),
            std::optional<ColumnSpan>(ColumnSpan{4, 7}));
        // With no end the span is the start's column alone; with no start there is no band.
        QCOMPARE(periodColumns(QDate(2025, 3, 5), QDate(), origin, at(QDate(2025, 3, 1)), 40),
                 std::optional<ColumnSpan>(ColumnSpan{4, 4}));
        QCOMPARE(periodColumns(QDate(), QDate(), origin, 0, 40), std::nullopt);
        // Dates stored in the wrong order are read the other way round.
        QCOMPARE(
            periodColumns(QDate(2025, 3, 8), QDate(2025, 3, 5), origin, at(QDate(2025, 3, 1)), 40),
            std::optional<ColumnSpan>(ColumnSpan{4, 7}));
    }

    // from and to are the booking's start and end as day offsets from DD; the expected left and
    // width follow from Grid_Left 1340 and PasH 200 in the window below.
    void labelGeometry_data() {
        QTest::addColumn<int>("from"); // days after DD
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        // Labels run from the middle of the start day to the middle of the end day: 1340 + 2 * 200
        // + 100 = 1840, and two days are 400 wide.
        QTest::newRow("inside") << 2 << 4 << 1840 << 400;
        // Clipping stops half a column outside the grid on each side: at 1240, the middle of day
        // -1, and at 9440, the middle of day 40, one past DF.
        QTest::newRow("clipped left") << -2 << 2 << 1240 << 600;
        QTest::newRow("ends on DD") << -3 << 0 << 1240 << 200;
        QTest::newRow("spans the window") << -10 << 60 << 1240 << 8200;
        QTest::newRow("starts on DF") << 39 << 42 << 9240 << 200;
        QTest::newRow("clipped right") << 37 << 45 << 8840 << 600;
    }
    void labelGeometry() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, left);
        QFETCH(int, width);
        const QDate DD(2026, 3, 1);
        const BoardWindow w{DD, DD.addDays(39), 1340, 720, 200, 240, 250};
        // Room 2 is index 1 of the resource list passed below, which gives p.row.
        BookingRow row{"Room 2", 1, "Smith", "0", 0, DD.addDays(from), DD.addDays(to)};
        const LabelPlacement p = placeBooking(row, {"Room 1", "Room 2"}, w);
        QCOMPARE(p.Left, left);
        QCOMPARE(p.Width, width);
        QCOMPARE(p.row, 1);
        // For row 1 the label top is Grid_Top plus one PasV, less 10 twips.
        QCOMPARE(p.Top, 720 + 240 - 10);
        QCOMPARE(p.tagStart, row.Date_deb); // the Tag keeps the stored dates
        QCOMPARE(p.tagEnd, row.Date_fin);
        QVERIFY(!p.resourceMissing && !p.endCorrected);
    }

    void labelCorrections() {
        const QDate DD(2026, 3, 1);
        const BoardWindow w{DD, DD.addDays(39), 1340, 720, 200, 240, 250};
        // Letter case differs from the row's caption: drawn on the first row, reported.
        BookingRow row{"room 2", 0, "Smith", "0", 0, DD.addDays(3), DD.addDays(3)};
        const LabelPlacement p = placeBooking(row, {"Room 1", "Room 2"}, w);
        QVERIFY(p.resourceMissing);
        QCOMPARE(p.row, 0);
        QVERIFY(p.endCorrected);
        // The end is moved to seven days after the start, so the label is 7 * 200 = 1400 twips
        // wide.
        QCOMPARE(p.tagEnd, DD.addDays(10));
        QCOMPARE(p.Width, 7 * 200);
    }

    void captions() {
        // A fourth field other than 0, here 1 or 2, appends #; a non-zero fifth field appends
        // U+00A4 after it.
        QCOMPARE(bookingText({"R", 0, "Smith", "1", 4, {}, {}}), QString("Smith#\u00A4"));
        QCOMPARE(bookingText({"R", 0, "Smith", "2", 0, {}, {}}), QString("Smith#"));
        QCOMPARE(bookingText({"R", 0, "Smith", "0", 7, {}, {}}), QString("Smith\u00A4"));
        QCOMPARE(bookingText({"R", 0, "Smith", "0", 0, {}, {}}), QString("Smith"));
    }

    void overlapMarking() {
        const QDate DD(2026, 3, 1), DF = DD.addDays(39);
        // Builds a label on the row at top, with its stored start and end as day offsets from DD
        // and the name as both caption and tooltip.
        const auto lab = [&](int top, int from, int to, const char *name) {
            BoardLabel l;
            l.Top = top;
            l.TagStart = DD.addDays(from);
            l.TagEnd = DD.addDays(to);
            l.Caption = l.ToolTipText = QString::fromLatin1(name);
            return l;
        };
        // z is passed into markOverlaps, which gives the marked label the next value: 11 after 10.
        int z = 10;
        // 4 nights and 2 nights on one row: the shorter one is marked and comes to the front.
        QList<BoardLabel> labels{lab(100, 2, 6, "Long"), lab(100, 3, 5, "Short")};
        markOverlaps(labels, 1, DD, DF, z);
        QCOMPARE(labels[0].Caption, QString("Long"));
        // The marked label's caption is replaced by overlapCaption while its tooltip keeps the
        // name.
        QCOMPARE(labels[1].Caption, overlapCaption());
        QCOMPARE(labels[1].ToolTipText, QString("Short"));
        QCOMPARE(labels[1].ZOrder, 11);
        QCOMPARE(overlapCaption().size(), 50);
        // Equal shown lengths: the earlier label is marked.
        labels = {lab(100, 2, 4, "First"), lab(100, 3, 5, "Second")};
        markOverlaps(labels, 1, DD, DF, z);
        QCOMPARE(labels[0].Caption, overlapCaption());
        QCOMPARE(labels[1].Caption, QString("Second"));
        // A departure and an arrival on one day do not overlap; other rows never do.
        labels = {lab(100, 2, 4, "A"), lab(100, 4, 8, "B"), lab(340, 2, 8, "C")};
        markOverlaps(labels, 1, DD, DF, z);
        markOverlaps(labels, 2, DD, DF, z);
        QCOMPARE(labels[0].Caption, QString("A"));
        QCOMPARE(labels[1].Caption, QString("B"));
        QCOMPARE(labels[2].Caption, QString("C"));
        // Decided on the stored dates, chosen on the shown lengths: a long stay begun long
        // before the window shows 2 days and is marked.
        labels = {lab(100, -100, 2, "Old"), lab(100, 1, 5, "New")};
        markOverlaps(labels, 1, DD, DF, z);
        QCOMPARE(labels[0].Caption, overlapCaption());
        QCOMPARE(labels[1].Caption, QString("New"));
    }

    void errorReportTexts() {
        const BookingRow row{"Room 9", 0, "Smith", "0", 0, QDate(2026, 3, 3), QDate(2026, 3, 3)};
        // The message lists resource, dates in the given format and customer, then a sentence for
        // the error kind with the replacement text right after the colon.
        const QString m = bookingErrorMessage(row, BookingErrorKind::EndNotAfterStart, "10/03/2026",
                                              0, "dd/MM/yyyy");
        QCOMPARE(m, QString("In the following booking :\r\n - Resource : Room 9\r\n"
                            " - From : 03/03/2026\r\n - To : 03/03/2026\r\n - Customer : Smith\r\n"
                            "the \"From\" date (smaller than the \"To\" date) has been replaced by "
                            ":10/03/2026"));
        const QString k1 =
            bookingErrorMessage(row, BookingErrorKind::ResourceNotShown, "Room 1", 0, "dd/MM/yyyy");
        QVERIFY(k1.endsWith("the resource (that didn't exist) has been replaced by :Room 1"));
        // notesBlock returns bytes: a line with the date and dashes, the note lines, then a
        // closing line of dashes.
        QCOMPARE(QString::fromUtf8(notesBlock("L1\r\nL2", QDate(2026, 3, 4), "dd/MM/yyyy")),
                 QString("\r\n04/03/2026 -------------------------------\r\nL1\r\nL2\r\n"
                         "\r-------------------------------\r\n"));
        QVERIFY(bookingErrorBoxText(m, 0).endsWith("[This error has been writen in the Notes]"));
    }
};

QDL_TEST(BoardGeometry)
#include "tst_BoardGeometry.moc"
