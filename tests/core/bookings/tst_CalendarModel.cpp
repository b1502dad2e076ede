// The month calendar without a window: its sizes on each screen, what lies under a point, the
// months and the moves of its navigation cells, the days a click may select, the texts, the
// colour schemes and the day collection.
#include "TestMain.h"

#include "core/bookings/CalendarModel.h"
#include "core/bookings/clsDayInfoCol.h"

using namespace qdl;

namespace {

// The geometry of an 800-pixel screen with large fonts: W 375, H 285, G 105 twips.
const CalendarGeometry G800 = calendarGeometry(800, QStringLiteral("L"));

// The middle of a box.
QPointF middle(const CalendarBox &b) {
    // Halves are taken in floating point, so a 375-twip-wide box at x 105 has its middle at 292.5
    // rather than a truncated 292.
    return QPointF(b.x + b.w / 2.0, b.y + b.h / 2.0);
}

// Builds a day collection with one entry for every day of the month holding the given date. The
// day-of-month of that date is not used, and only the day equal to the selected date is marked
// selected.
clsDayInfoCol monthDays(const QDate &month, const QDate &selected) {
    clsDayInfoCol days;
    // The loop runs to the month's real length, so March gives 31 entries and February 2024 gives
    // 29.
    for (int d = 1; d <= month.daysInMonth(); ++d) {
        const QDate day(month.year(), month.month(), d);
        days.Add(day, day == selected);
    }
    return days;
}

} // namespace

// Each private slot runs as one test. A slot with a _data twin runs once per row added there, and
// QFETCH reads that row's columns by name.
class CalendarModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizesFollowTheScreen_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("fontClass");
        // Sizes are written in pixels and compared in twips at 15 twips per pixel.
        QTest::addColumn<QList<int>>("whg"); // pixels
        // 25, 19 and 7 pixels give the 375, 285 and 105 twips that G800 is built from.
        QTest::newRow("800 L") << 800 << "L" << QList<int>{25, 19, 7};
        QTest::newRow("800 S") << 800 << "S" << QList<int>{21, 16, 5};
        QTest::newRow("1024 L") << 1024 << "L" << QList<int>{27, 20, 6};
        QTest::newRow("1024 S") << 1024 << "S" << QList<int>{22, 16, 5};
        QTest::newRow("1280 L") << 1280 << "L" << QList<int>{22, 16, 5};
    }
    void sizesFollowTheScreen() {
        QFETCH(int, width);
        QFETCH(QString, fontClass);
        QFETCH(QList<int>, whg);
        const CalendarGeometry g = calendarGeometry(width, fontClass);
        // The brace lists are wrapped in parentheses, because their commas would otherwise split
        // the macro's arguments.
        QCOMPARE((QList<int>{g.W, g.H, g.G}), (QList<int>{whg[0] * 15, whg[1] * 15, whg[2] * 15}));
        QCOMPARE(g.L, g.G);
        // The grid's top is three gaps and two rows above the first day row. For 800 L that is 3 x
        // 105 + 2 x 285 = 885, the y of dayCell(0).
        QCOMPARE(g.T, 3 * g.G + 2 * g.H);
    }

    void pictureOfAnEightHundredPixelScreen() {
        // 7 x 25 + 9 x 7 = 238 pixels wide, 8 x 19 + 10 x 7 = 222 high.
        QCOMPARE(G800.width(), 238 * 15);
        // 3330 twips is 8 x 285 + 10 x 105, and the width of 3570 is 7 x 375 + 9 x 105.
        QCOMPARE(G800.height(), 222 * 15);
        QCOMPARE(G800.dayCell(0), (CalendarBox{105, 885, 375, 285}));
        // Cell 41 is row 5, column 6 (41 = 5 x 7 + 6). The horizontal pitch is W + G = 480 and the
        // vertical pitch is H + G = 390.
        QCOMPARE(G800.dayCell(41), (CalendarBox{105 + 6 * 480, 885 + 5 * 390, 375, 285}));
        // The weekday row sits one row and one gap above the grid: 885 - 285 - 105 = 495.
        QCOMPARE(G800.dayNameCell(0), (CalendarBox{105, 495, 375, 285}));
        // The title box touches the "<" and ">" boxes.
        const CalendarBox back = G800.titleCell(CalendarTitleCell::BackOne);
        const CalendarBox title = G800.titleCell(CalendarTitleCell::Title);
        const CalendarBox forward = G800.titleCell(CalendarTitleCell::ForwardOne);
        // The title box touches its neighbours, with no gap between them, on both sides.
        QCOMPARE(back.x + back.w, title.x);
        QCOMPARE(title.x + title.w, forward.x);
    }

    // Points are given in twips. The kind travels as an int column and is turned back into
    // CalendarHitKind when compared.
    void whatLiesUnderAPoint_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("cell");
        // Rows that hit no day cell keep the default cell of -1.
        const auto row = [](const char *name, double x, double y, CalendarHitKind kind,
                            int cell = -1) { QTest::newRow(name) << x << y << int(kind) << cell; };
        const CalendarGeometry &g = G800;
        const QPointF first = middle(g.dayCell(0));
        const QPointF last = middle(g.dayCell(41));
        row("first cell", first.x(), first.y(), CalendarHitKind::Day, 0);
        row("last cell", last.x(), last.y(), CalendarHitKind::Day, 41);
        // The gap right of and below a cell counts for that cell.
        row("gap right of cell 0", g.L + g.W + 50, first.y(), CalendarHitKind::Day, 0);
        // 885 + 285 + 50 = 1220 is below the cell but before row 1 starts at 1275.
        row("gap below cell 0", first.x(), g.T + g.H + 50, CalendarHitKind::Day, 0);
        // Past 105 + 7 x 480 = 3465, where the seventh column's gap ends, nothing is hit.
        row("right margin", g.L + 7 * (g.W + g.G) + 10, first.y(), CalendarHitKind::Nothing);
        row("below the grid", first.x(), g.T + 6 * (g.H + g.G) + 10, CalendarHitKind::Nothing);
        row("left margin", g.L - 10, first.y(), CalendarHitKind::Nothing);
        // The weekday-name row is not clickable, and a point exactly on the grid's top edge is
        // expected to hit nothing either.
        row("weekday row", first.x(), g.T - g.H / 2.0, CalendarHitKind::Nothing);
        row("grid top", first.x(), g.T, CalendarHitKind::Nothing);
        // The title row is hit at y 205, that is G + 100.
        row("<<", middle(g.titleCell(CalendarTitleCell::BackSix)).x(), g.G + 100,
            CalendarHitKind::BackSix);
        // The corner margin above and left of "<<" also counts as "<<".
        row("<< from the left margin", 10, 10, CalendarHitKind::BackSix);
        row("<", middle(g.titleCell(CalendarTitleCell::BackOne)).x(), g.G + 100,
            CalendarHitKind::BackOne);
        row(">", middle(g.titleCell(CalendarTitleCell::ForwardOne)).x(), g.G + 100,
            CalendarHitKind::ForwardOne);
        row(">>", middle(g.titleCell(CalendarTitleCell::ForwardSix)).x(), g.G + 100,
            CalendarHitKind::ForwardSix);
        row("title box", middle(g.titleCell(CalendarTitleCell::Title)).x(), g.G + 100,
            CalendarHitKind::Nothing);
        // Unlike the day grid, a gap between title-row boxes belongs to no box: x 532.5 hits
        // nothing.
        row("gap between << and <", g.L + g.W + g.G / 2.0, g.G + 100, CalendarHitKind::Nothing);
        // A press half a twip before a column's start is taken to the whole twip of its start.
        row("half a twip before", g.L + (g.W + g.G) - 0.5, first.y(), CalendarHitKind::Day, 1);
        row("a third of a twip before", g.L + (g.W + g.G) - 0.3, first.y(), CalendarHitKind::Day,
            1);
        row("a twip and a half before", g.L + (g.W + g.G) - 1.5, first.y(), CalendarHitKind::Day,
            0);
    }
    void whatLiesUnderAPoint() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, kind);
        QFETCH(int, cell);
        // The kind and the cell index are compared together.
        QCOMPARE(calendarHit(G800, x, y), (CalendarHit{CalendarHitKind(kind), cell}));
    }

    // Weeks start on Sunday, so the offset is the weekday index of the 1st, and cells outside the
    // month give a null date.
    void monthsTakeSixRows() {
        // March 2025 begins on a Saturday: 6 empty cells, 31 days, 5 empty cells.
        const CalendarMonth march = calendarMonth(QDate(2025, 3, 17));
        QCOMPARE(march.offset, 6);
        QCOMPARE(march.days, 31);
        QCOMPARE(calendarCellDate(QDate(2025, 3, 17), 5), QDate());
        QCOMPARE(calendarCellDate(QDate(2025, 3, 17), 6), QDate(2025, 3, 1));
        // The last day falls in cell offset + days - 1 = 6 + 31 - 1 = 36.
        QCOMPARE(calendarCellDate(QDate(2025, 3, 17), 36), QDate(2025, 3, 31));
        QCOMPARE(calendarCellDate(QDate(2025, 3, 17), 37), QDate());
        // February 2015 begins on a Sunday and fills exactly four rows.
        const CalendarMonth february = calendarMonth(QDate(2015, 2, 1));
        QCOMPARE(february.offset, 0);
        // A 28-day month starting at offset 0 uses cells 0 to 27 only.
        QCOMPARE(calendarCellDate(QDate(2015, 2, 1), 27), QDate(2015, 2, 28));
        QCOMPARE(calendarCellDate(QDate(2015, 2, 1), 28), QDate());
    }

    // Moves within the default limits, 1 January 2000 to 1 January 2050.
    void navigationCellsStayWithinTheLimits_data() {
        QTest::addColumn<QDate>("selected");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("expected");
        // The day is clamped to the end of the target month, and 2025 is not a leap year.
        QTest::newRow("> on 31 January") << QDate(2025, 1, 31) << 1 << QDate(2025, 2, 28);
        // Six months back is 15 September 1999, before the lower limit, so the result is the limit
        // itself.
        QTest::newRow("<< on 15 March 2000") << QDate(2000, 3, 15) << -6 << QDate(2000, 1, 1);
        QTest::newRow("< at the first date") << QDate(2000, 1, 1) << -1 << QDate(2000, 1, 1);
        // 5 April 2050 is past the upper limit and falls back to 1 January 2050.
        QTest::newRow(">> past the last date") << QDate(2049, 10, 5) << 6 << QDate(2050, 1, 1);
        // 31 August plus six months lands in February and is cut to its 28th.
        QTest::newRow(">> within") << QDate(2024, 8, 31) << 6 << QDate(2025, 2, 28);
    }
    void navigationCellsStayWithinTheLimits() {
        QFETCH(QDate, selected);
        QFETCH(int, months);
        QFETCH(QDate, expected);
        QCOMPARE(calendarMove(selected, months, QDate(2000, 1, 1), QDate(2050, 1, 1)), expected);
    }

    void clicksOnDaysKeepToTheLimits_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QDate>("expected"); // null: no effect
        // March 2025 (first cell of the 1st: 6), limits 3 to 20 March.
        QTest::newRow("the first selectable day") << 8 << QDate(2025, 3, 3);
        QTest::newRow("the day before it") << 7 << QDate();
        QTest::newRow("the last selectable day") << 25 << QDate(2025, 3, 20);
        QTest::newRow("the day after it") << 26 << QDate();
        QTest::newRow("an empty cell") << 40 << QDate();
    }
    void clicksOnDaysKeepToTheLimits() {
        QFETCH(int, cell);
        QFETCH(QDate, expected);
        const QPointF at = middle(G800.dayCell(cell));
        const std::optional<QDate> chosen = calendarClick(
            G800, QDate(2025, 3, 10), QDate(2025, 3, 3), QDate(2025, 3, 20), at.x(), at.y());
        // No effect is returned as an empty optional, so it is compared as a null date.
        QCOMPARE(chosen.value_or(QDate()), expected);
    }

    void aNavigationCellAlwaysAnswers() {
        // At its limit "<" still selects (the same date), so that the calendar redraws and says
        // so.
        const QPointF back = middle(G800.titleCell(CalendarTitleCell::BackOne));
        const std::optional<QDate> chosen = calendarClick(
            G800, QDate(2025, 3, 3), QDate(2025, 3, 3), QDate(2025, 3, 20), back.x(), back.y());
        QCOMPARE(chosen, std::optional<QDate>(QDate(2025, 3, 3)));
    }

    void textsInBothLanguages() {
        // The two language codes give the same Sunday-first layout in two languages.
        QCOMPARE(calendarDayInitials(0), QString("SMTWTFS"));
        QCOMPARE(calendarDayInitials(1000), QString("DLMMJVS"));
        QCOMPARE(calendarMonthNames(0).size(), 12);
        QCOMPARE(calendarTitle(QDate(2007, 3, 9), calendarMonthNames(0)), QString("March 2007"));
        QCOMPARE(calendarTitle(QDate(2007, 3, 9), calendarMonthNames(1000)), QString("Mars 2007"));
        // The accented month name must come through intact.
        QCOMPARE(calendarTitle(QDate(2007, 8, 9), calendarMonthNames(1000)), QString("Août 2007"));
    }

    void cellsOfAMonthInTheirColours() {
        const CalendarScheme scheme = *calendarScheme(1);
        clsDayInfoCol days = monthDays(QDate(2025, 3, 1), QDate(2025, 3, 10));
        // The day's key is looked up from its date, and the bold mark then shows in cell 12 + 6 +
        // 13 below.
        days.Item(days.FormatKey(QDate(2025, 3, 14)))->setBold(true);
        const QList<CalendarCell> cells = calendarCells(
            G800, scheme, calendarDayInitials(0), calendarMonthNames(0), days, QDate(2025, 3, 10));
        // Cells come as 5 title boxes, then 7 weekday names, then 42 day cells, so day cell k is
        // at index 12 + k.
        QCOMPARE(cells.size(), 5 + 7 + 42);
        // Title row: "<<", "<", the title in white on grey, ">", ">>" in bold.
        QCOMPARE(cells[0].text, QString("<<"));
        QVERIFY(cells[0].bold);
        QCOMPARE(cells[2].text, QString("March 2025"));
        QCOMPARE(cells[2].fill, 0x5F5F5F);
        QCOMPARE(cells[2].textColor, 0xFFFFFF);
        QVERIFY(!cells[2].bold);
        QCOMPARE(cells[5].text, QString("S"));
        QCOMPARE(cells[5].fill, 0xFFD8CC);
        QCOMPARE(cells[5].outline, 0xA00000);
        // Six empty cells, the days, five empty cells.
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(cells[12 + k].text, QString());
            // In scheme 1, empty cells are outlined in the weekday fill colour.
            QCOMPARE(cells[12 + k].outline, 0xFFD8CC);
        }
        QCOMPARE(cells[12 + 6].text, QString("1"));
        QCOMPARE(cells[12 + 6].fill, 0xFFFFFF);
        QCOMPARE(cells[12 + 36].text, QString("31"));
        QCOMPARE(cells[12 + 37].text, QString());
        // The selected day in white on black with the red outline; a bold day in bold.
        const CalendarCell &tenth = cells[12 + 6 + 9];
        QCOMPARE(tenth.text, QString("10"));
        QCOMPARE(tenth.fill, 0x000000);
        QCOMPARE(tenth.outline, 0x0000FF);
        QCOMPARE(tenth.textColor, 0xFFFFFF);
        QVERIFY(cells[12 + 6 + 13].bold);

        // Without a type everything is black and no navigation text is bold.
        const QList<CalendarCell> plain = calendarCells(
            G800, CalendarScheme(), "SMTWTFS", calendarMonthNames(0), days, QDate(2025, 3, 10));
        // A default-constructed scheme leaves every colour at zero.
        QVERIFY(!plain[0].bold);
        QCOMPARE(plain[2].fill, 0);
        QCOMPARE(plain[12 + 6].fill, 0);
    }

    void schemes() {
        // Schemes 1 to 3 exist; 0 and 4 give a null result.
        QCOMPARE(calendarScheme(2)->background, 0xC0E0FF);
        QCOMPARE(calendarScheme(2)->selection, 0xFF0000);
        QCOMPARE(calendarScheme(3)->dark, 0x0000C1);
        QVERIFY(!calendarScheme(0));
        QVERIFY(!calendarScheme(4));
    }

    void dayCollection() {
        clsDayInfoCol days;
        // The numbers after the selection flag are the back, fore and outline colours, followed by
        // the bold flag. The Add at the next line relies on the defaults.
        days.Add(QDate(2007, 3, 5), false, 1, 2, 3, true);
        days.Add(QDate(2007, 3, 6));
        QCOMPARE(days.Count(), 2);
        // The key is the two-digit day, the system locale's short month name and the year. The
        // expected text is built with the same locale so the test passes under any locale.
        QCOMPARE(
            clsDayInfoCol::FormatKey(QDate(2007, 3, 5)),
            QStringLiteral("05 %1 2007").arg(QLocale::system().monthName(3, QLocale::ShortFormat)));
        const clsDayInfo *fifth = days.Item(days.FormatKey(QDate(2007, 3, 5)));
        QVERIFY(fifth);
        // Lookups by key and by position give the same item, and positions start at 1.
        QCOMPARE(fifth, days.Item(1));
        QCOMPARE(fifth->BackColor(), 1);
        QCOMPARE(fifth->ForeColor(), 2);
        QCOMPARE(fifth->RectColor(), 3);
        QVERIFY(fifth->Bold());
        // A second day of the same date takes the place of the first: keys stay unique.
        days.Add(QDate(2007, 3, 5), true);
        QCOMPARE(days.Count(), 2);
        // The replacement keeps position 1 and carries the new selected flag.
        QVERIFY(days.Item(1)->Selected());
        days.Remove(days.FormatKey(QDate(2007, 3, 5)));
        QCOMPARE(days.Count(), 1);
        // After the removal the 6th moves up to position 1, and position 2 gives null.
        QCOMPARE(days.Item(1)->DateTime(), QDate(2007, 3, 6));
        QVERIFY(!days.Item(2));
        QVERIFY(!days.Item(QStringLiteral("no such key")));
        days.Clear();
        QCOMPARE(days.Count(), 0);
    }
};

QDL_TEST(CalendarModel)
#include "tst_CalendarModel.moc"
