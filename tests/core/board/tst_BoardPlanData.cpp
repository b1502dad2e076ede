// What the board reads from and writes to a real plan: its model filled for a window without a
// widget, the figures of a day, the day colour marks, and the proposed origin date.
#include "TestMain.h"

#include "PlanHeld.h"
#include "StationFixture.h"
#include "core/board/BoardDrawing.h"
#include "core/board/DayColors.h"
#include "core/board/DayStatistics.h"
#include "core/board/OriginDate.h"
#include "core/platform/db/Db.h"
#include "core/platform/ini/Ini_File.h"

#include <QTemporaryDir>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Day(2026, 3, 10);

// A plan of tables and views that the test fills.
struct Plan : StationFixture {
    Plan() { withPlan(QStringLiteral("board.qdl"), Make::TablesAndViews); }
};

void addStay(Plan &plan, const QString &resource, int from, int to, int persons,
             const QString &groupId = QStringLiteral("C")) {
    plan.exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                             "Couleur, Nom, HowMany, Split, GroupId, GroupNb) "
                             "VALUES (?, ?, ?, 0, 0, 'Guest', ?, '0', ?, 0)"),
              {resource, Day.addDays(from), Day.addDays(to), persons, groupId});
}

// Another station with the plan open as the board opens it.
struct OpenPlan {
    Global_State g;
    explicit OpenPlan(const Plan &plan, ConnectMode mode = ConnectMode::Update,
                      const QString &update = QStringLiteral("O")) {
        g.Param_Update = update;
        plan.openPlanFor(g, mode);
    }
};

QList<DayMark> marks(Plan &plan) {
    const DbRead<QList<DayMark>> read =
        dayMarks(plan.connection(), QDate(2000, 1, 1), QDate(2100, 1, 1));
    return read.ok() ? read.value : QList<DayMark>{{}};
}

} // namespace

class BoardPlanData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The model filled from the plan for the window that begins on Day, without a widget: the
    // day colours stored, the resource rows, the booking labels; the hit test then finds the
    // label and a drop on the next row two columns further moves it there.
    void boardFilledWithoutAWindow() {
        Plan plan;
        plan.addResource("A", 1, 1);
        plan.addResource("B", 2, 3);
        addStay(plan, "A", 1, 3, 2);
        plan.addDayColor(Day.addDays(2), DayRed);
        plan.addDayColor(Day.addDays(4), 9); // a code the program does not know
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        OpenPlan s(plan);
        Global_State &g = s.g;
        setDefaultOptions(g, Day.addDays(-68));
        g.D = 68;
        BoardModel m;
        ScreenFrame frame;
        QVERIFY(readScreenLayout("L", 800, frame)); // 40 days of 200 twips, 22 rows of 240
        m.buildFrame(frame);
        g.Jour_Nb = frame.Jour_Nb;
        g.Nam_Nb = frame.Nam_Nb;
        const BoardOptions opt = boardOptions(g);

        const DbStatus headers = drawHeaderRows(g, m, opt, Day);
        QVERIFY2(headers.ok(), qPrintable(headers.message));
        QCOMPARE(g.DD, Day);
        QCOMPARE(g.DF, Day.addDays(39));
        QCOMPARE(m.Jour[2].BackColor, 255);
        QCOMPARE(m.Jour[2].ForeColor, WinWhite);
        QCOMPARE(m.Jour[3].BackColor, g.Day_BackColor[1]);
        QCOMPARE(m.Jour[4].BackColor, g.Day_BackColor[0]);
        // The standard colours follow the column.
        colourDay(m, 2, DayStandard, opt);
        QCOMPARE(m.Jour[2].BackColor, g.Day_BackColor[0]);
        colourDay(m, 2, 9, opt);
        QCOMPARE(m.Jour[2].BackColor, g.Day_BackColor[0]);

        const DbStatus rows = fillResourceRows(g, m, opt, RowsFor::Board);
        QVERIFY2(rows.ok(), qPrintable(rows.message));
        QCOMPARE(g.Nb_Res, 2);
        QCOMPARE(m.Res_Lib[1].Caption, QString("B"));
        QCOMPARE(m.Res_Lib[1].BackColor, g.Category_Color[2]);
        QCOMPARE(m.Res_Lib[2].Caption, QString());
        QCOMPARE(m.Res_Lib[2].BackColor, 0xFFC0C0);

        bool notesFailureSaid = false;
        const DbStatus labels = fillBookingLabels(g, m, opt, notesFailureSaid);
        QVERIFY2(labels.ok(), qPrintable(labels.message));
        QCOMPARE(g.Nb_Lab, 1);
        QCOMPARE(m.Nb_Lab, 1);
        const BoardLabel &l = m.Lab[0];
        QCOMPARE(l.Caption, QString("Guest"));
        QCOMPARE(l.Left, 1340 + 200 + 100);
        QCOMPARE(l.Width, 2 * 200);
        QCOMPARE(l.Top, 720 + 240 - 250);
        QVERIFY(g.RS && g.RS->recordCount() == 1);

        const TwipPoint grip{l.Left + 50, l.Top + 200};
        QCOMPARE(m.controlAt(grip), (ControlRef{BoardControl::Lab, 0}));
        const std::optional<DropMove> move =
            m.dropMove(grip.x, {grip.x + 400, grip.y + 240}, {Day.addDays(1), Day.addDays(3), "0"},
                       false, g.Nb_Res, g.r);
        QVERIFY(move);
        QCOMPARE(move->Res_L, QString("B"));
        QCOMPARE(move->DD_L, Day.addDays(3));
        QCOMPARE(move->DF_L, Day.addDays(5));
    }

    void figuresOfADay() {
        // Five rooms, a parking place that is no room, and a room the window does not show.
        Plan plan;
        for (const char *name : {"A", "B", "C", "D", "E", "Parking*"})
            plan.addResource(name, 0, 0);
        addStay(plan, "A", -1, 1, 2);  // runs through the day
        addStay(plan, "B", 0, 2, 3);   // arrives
        addStay(plan, "C", -2, 0, 1);  // leaves
        addStay(plan, "D", 0, 0, 4);   // a stay of that day alone counts as leaving
        addStay(plan, "A", -9, -5, 7); // does not touch the day
        addStay(plan, "Parking*", -1, 1, 5);
        addStay(plan, "Parking*", 5, 7, 5); // lowers the free rooms whatever its dates
        addStay(plan, "E", -1, 1, 6);       // on a row that is not visible
        addStay(plan, "B", -3, 3, 9, "A");  // a group head is not on the board
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        OpenPlan s(plan);
        const QStringList visible{"A", "B", "C", "D", "Parking*", QString()};
        const DbRead<DayStatistics> read =
            dayStatistics(s.g.Cnt_DB, Day, Day.addDays(-10), Day.addDays(29), visible);
        QVERIFY2(read.ok(), qPrintable(read.status.message));
        const DayStatistics *figures = &read.value;
        DayStatistics expected;
        expected.free = 5 - 1 - 2;
        expected.occupied = 1;
        expected.released = 2;
        expected.allotted = 1;
        expected.present = 2;
        expected.leaving = 1 + 4;
        expected.arriving = 3;
        expected.anyBooking = true;
        QCOMPARE(*figures, expected);

        QCOMPARE(dayStatisticsText(*figures, 0),
                 QString("Free rooms = 2\r\nOccupied rooms = 1\r\n%1\r\nReleased rooms = 2\r\n"
                         "Alloted rooms = 1\r\n%1\r\nCustomers present = 2\r\n"
                         "Customers leaving = 5\r\nCustomers arriving = 3")
                     .arg(QString(40, QLatin1Char('-'))));
        QVERIFY(dayStatisticsText(*figures, 1000).startsWith("Chambres libres = 2\r\n"));
        QVERIFY(dayStatisticsText(*figures, 1000).endsWith("Clients arrivant = 3"));
    }

    void aWindowWithoutBookings() {
        Plan plan;
        plan.addResource("A", 0, 0);
        addStay(plan, "A", 60, 62, 2); // outside the window
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        OpenPlan s(plan);
        const DbRead<DayStatistics> figures =
            dayStatistics(s.g.Cnt_DB, Day, Day, Day.addDays(39), {"A"});
        QVERIFY(figures.ok());
        QVERIFY(!figures.value.anyBooking);
        QCOMPARE(figures.value.free, 1);
        // Without a plan there are no figures.
        QCOMPARE(dayStatistics(nullptr, Day, Day, Day.addDays(39), {"A"}).status.error,
                 DbError::NotOpen);
    }

    void dayColourRows() {
        Plan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        OpenPlan s(plan);
        QVERIFY(storeDayColor(s.g, Day, DayRed));
        QCOMPARE(marks(plan), (QList<DayMark>{{Day, 1}}));
        QVERIFY(storeDayColor(s.g, Day, DayBlue));
        QCOMPARE(marks(plan), (QList<DayMark>{{Day, 2}}));
        QVERIFY(storeDayColor(s.g, Day.addDays(1), DayYellow));
        QCOMPARE(marks(plan), (QList<DayMark>{{Day, 2}, {Day.addDays(1), 4}}));
        QVERIFY(storeDayColor(s.g, Day, DayStandard));
        QCOMPARE(marks(plan), (QList<DayMark>{{Day.addDays(1), 4}}));
        // Standard on an unmarked day changes nothing.
        QVERIFY(storeDayColor(s.g, Day, DayStandard));
        QCOMPARE(marks(plan), (QList<DayMark>{{Day.addDays(1), 4}}));
        // Two rows of one day: the change goes to the first.
        plan.addDayColor(Day.addDays(1), 3);
        QVERIFY(storeDayColor(s.g, Day.addDays(1), DayRed));
        QCOMPARE(marks(plan), (QList<DayMark>{{Day.addDays(1), 1}, {Day.addDays(1), 3}}));

        QCOMPARE(dayColorPair(DayRed), (std::optional<DayColorPair>{{255, 16777215}}));
        QCOMPARE(dayColorPair(DayBlue), (std::optional<DayColorPair>{{16711680, 16777215}}));
        QCOMPARE(dayColorPair(DayGreen), (std::optional<DayColorPair>{{65280, 0}}));
        QCOMPARE(dayColorPair(DayYellow), (std::optional<DayColorPair>{{65535, 0}}));
        QVERIFY(!dayColorPair(DayStandard));
        QVERIFY(!dayColorPair(7));
    }

    void noDayColourWithoutAnUpdatingStation() {
        Plan plan;
        plan.addDayColor(Day, 2);
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        {
            OpenPlan consulting(plan, ConnectMode::Consult, QStringLiteral("N"));
            QCOMPARE(storeDayColor(consulting.g, Day, DayRed).error, DbError::ReadOnly);
            QCOMPARE(storeDayColor(consulting.g, Day, DayStandard).error, DbError::ReadOnly);
        }
        {
            // A station whose mode says update on a plan that was opened read-only.
            OpenPlan readOnly(plan, ConnectMode::Consult, QStringLiteral("O"));
            QCOMPARE(storeDayColor(readOnly.g, Day, DayRed).error, DbError::ReadOnly);
        }
        {
            // A window left open after the plan was closed.
            OpenPlan closed(plan);
            closed.g.DB_Open = false;
            QCOMPARE(storeDayColor(closed.g, Day, DayRed).error, DbError::NotOpen);
        }
        QCOMPARE(marks(plan), (QList<DayMark>{{Day, 2}}));
    }

    void aFailedWriteLeavesTheMarks() {
        Plan plan;
        plan.addDayColor(Day, 2);
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        OpenPlan s(plan);
        // Another station holds the plan's write lock past the wait.
        QVERIFY(plan.connection()->execute(QStringLiteral("BEGIN IMMEDIATE")));
        const DbStatus st = storeDayColor(s.g, Day, DayRed);
        QVERIFY(plan.connection()->execute(QStringLiteral("ROLLBACK")));
        QVERIFY(!st);
        QCOMPARE(st.error, DbError::Busy);
        QCOMPARE(marks(plan), (QList<DayMark>{{Day, 2}}));
        // The plan is usable again afterwards.
        QVERIFY(storeDayColor(s.g, Day, DayRed));
        QCOMPARE(marks(plan), (QList<DayMark>{{Day, 1}}));
    }

    void proposedOriginDate() {
        const QDate today(2026, 6, 15);
        Plan empty;
        QVERIFY2(empty.planOk(), qPrintable(empty.planError()));
        QCOMPARE(SearchFirstDate(empty.connection(), today).value, today);

        Plan later;
        later.addBooking("A", today.addDays(3), today.addDays(5), "Later");
        QCOMPARE(SearchFirstDate(later.connection(), today).value, today);

        Plan plan;
        plan.addBooking("A", QDate(2025, 2, 1), QDate(2025, 2, 4), "Member");
        plan.addBooking("A", QDate(2025, 1, 3), QDate(2025, 1, 5), "Earliest");
        plan.addBooking("A", today.addDays(-2), today.addDays(5), "Now");
        QCOMPARE(SearchFirstDate(plan.connection(), today).value, QDate(2025, 1, 3));
        // A group head counts like any other row.
        plan.exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                                 "Couleur, Nom, HowMany, Split, GroupId, GroupNb) VALUES ('', "
                                 "'2024-11-30', '2025-02-04', 0, 0, 'Head', 1, '3', 'L', 4)"));
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const DbRead<QDate> earliest = SearchFirstDate(plan.connection(), today);
        QVERIFY(earliest.ok());
        QCOMPARE(earliest.value, QDate(2024, 11, 30));

        // A plan that does not answer proposes no date, today no more than another.
        const DbRead<QDate> none = SearchFirstDate(nullptr, today);
        QCOMPARE(none.status.error, DbError::NotOpen);
        QVERIFY(!none.value.isValid());
        PlanHeld other(plan);
        QVERIFY(other.held());
        const DbRead<QDate> busy = SearchFirstDate(plan.connection(), today);
        QVERIFY(busy.busy());
        QVERIFY(!busy.value.isValid());
    }

    void storingTheOriginDate() {
        QTemporaryDir dir;
        Global_State g;
        g.PathIni = dir.filePath(QStringLiteral("Quendalimbar.ini"));
        const QDate today(2026, 6, 15);
        QVERIFY(storeOriginDate(g, QDate(2025, 1, 3), today));
        QCOMPARE(Ini_Read("Remember", "FirstUse", QString(), g.PathIni), QString("250103"));
        QCOMPARE(g.FirstUse, QDate(2025, 1, 3));
        QCOMPARE(g.WanNi, int(QDate(2025, 1, 3).daysTo(today)));
        // An origin in the future: the board opens on it, today's index is 0.
        QVERIFY(storeOriginDate(g, QDate(2026, 7, 1), today));
        QCOMPARE(g.FirstUse, QDate(2026, 7, 1));
        QCOMPARE(g.WanNi, 0);
        // A year that two digits cannot name around today does not read back the same.
        QVERIFY(!storeOriginDate(g, QDate(1950, 1, 1), today));
    }
};

QDL_TEST(BoardPlanData)
#include "tst_BoardPlanData.moc"
