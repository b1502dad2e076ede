// A dragged booking written back from the board's model without a window: the drop on another
// row and day (grip and drop around half a column, locked dates, split parts, below the last
// resource, on a header, on the scroll bar, on a row boundary), only the row read at the press
// written, a row changed meanwhile moved as the plan holds it or left alone, a consulting station
// writing nothing, and the free days around a pressed cell.
#include "TestMain.h"

#include "PlanDump.h"
#include "StationFixture.h"
#include "core/board/BoardDrawing.h"
#include "core/board/BookingMoves.h"
#include "core/bookings/BookingWriters.h"
#include "core/platform/db/Db.h"

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Day(2026, 3, 10); // the first visible day

// Resources A, B and C in a plan of tables and views that the test fills.
struct Plan : StationFixture {
    Plan() : StationFixture(Day) {
        withPlan(QStringLiteral("moves.qdl"), Make::TablesAndViews);
        addResource("A", 0, 1);
        addResource("B", 0, 2);
        addResource("C", 0, 3);
    }
    QVariantList row(qint64 rowId) {
        return {scalar("SELECT Resource FROM Reservation WHERE rowid = ?", {rowId}),
                scalar("SELECT Date_Deb FROM Reservation WHERE rowid = ?", {rowId}).toDate(),
                scalar("SELECT Date_Fin FROM Reservation WHERE rowid = ?", {rowId}).toDate()};
    }
};

// A station with the plan open and the board's model filled for the window from Day on (40
// days of 200 twips from x 1340, 22 rows of 240 twips from y 720).
struct Board {
    Global_State g;
    BoardModel m;
    explicit Board(const Plan &plan, const QString &update = QStringLiteral("O")) {
        g.Param_Update = update;
        plan.openPlanFor(g);
        setDefaultOptions(g, Day.addDays(-68));
        g.Param_Update = update;
        g.D = 68;
        ScreenFrame frame;
        if (!readScreenLayout("L", 800, frame))
            qFatal("The first layout is missing.");
        m.buildFrame(frame);
        g.Jour_Nb = frame.Jour_Nb;
        g.Nam_Nb = frame.Nam_Nb;
        draw();
    }
    void draw() {
        const BoardOptions opt = boardOptions(g);
        const DbStatus headers = drawHeaderRows(g, m, opt, Day);
        QVERIFY2(headers.ok(), qPrintable(headers.message));
        bool said = false;
        const DbStatus rows = fillResourceRows(g, m, opt, RowsFor::Board);
        QVERIFY2(rows.ok(), qPrintable(rows.message));
        const DbStatus labels = fillBookingLabels(g, m, opt, said);
        QVERIFY2(labels.ok(), qPrintable(labels.message));
    }
};

} // namespace

class BookingMoves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dropOnAnotherRowAndDay_data() {
        QTest::addColumn<int>("target"); // a BoardControl taking the drop
        QTest::addColumn<int>("x");      // relative to the grip for the board, else local
        QTest::addColumn<int>("y");      // in the window for the board, else local
        QTest::addColumn<bool>("lockDate");
        QTest::addColumn<QString>("split");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("shift");
        const int form = int(BoardControl::Form);
        const int rowB = 720 + 240 + 120;
        QTest::newRow("two columns right, next row") << form << 400 << rowB << false << "0"
                                                     << "B" << 2;
        QTest::newRow("under half a column") << form << 99 << rowB << false << "0"
                                             << "B" << 0;
        QTest::newRow("half a column") << form << 100 << rowB << false << "0"
                                       << "B" << 0;
        QTest::newRow("a twip short of a column") << form << 199 << rowB << false << "0"
                                                  << "B" << 0;
        QTest::newRow("a column") << form << 200 << rowB << false << "0"
                                  << "B" << 1;
        QTest::newRow("left, short of a column") << form << -199 << rowB << false << "0"
                                                 << "B" << 0;
        QTest::newRow("left, a column") << form << -200 << rowB << false << "0"
                                        << "B" << -1;
        QTest::newRow("left, nearly two") << form << -399 << rowB << false << "0"
                                          << "B" << -1;
        QTest::newRow("dates locked") << form << 400 << rowB << true << "0"
                                      << "B" << 0;
        QTest::newRow("first split part") << form << 400 << rowB << false << "1"
                                          << "B" << 0;
        QTest::newRow("second split part") << form << 400 << rowB << false << "2"
                                           << "B" << 0;
        QTest::newRow("below the last resource") << form << 0 << 720 + 240 * 10 << false << "0"
                                                 << "C" << 0;
        QTest::newRow("above the first row") << form << 0 << 100 << false << "0"
                                             << "A" << 0;
        QTest::newRow("on the boundary: upper row") << form << 0 << 960 << false << "0"
                                                    << "A" << 0;
        QTest::newRow("a twip below it") << form << 0 << 961 << false << "0"
                                         << "B" << 0;
        // A header label drops at the middle of its column on the first row.
        QTest::newRow("day header 6") << int(BoardControl::Jour) << 6 << 5 << false << "0"
                                      << "A" << 3;
        QTest::newRow("month header 6") << int(BoardControl::Mois) << 6 << 5 << false << "0"
                                        << "A" << 3;
        // The scroll bar drops one row higher: the last visible row, held to the last resource.
        QTest::newRow("scroll bar") << int(BoardControl::HScroll) << 0 << 0 << false << "0"
                                    << "C" << 0;
    }
    void dropOnAnotherRowAndDay() {
        QFETCH(int, target);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, lockDate);
        QFETCH(QString, split);
        QFETCH(QString, resource);
        QFETCH(int, shift);
        Plan plan;
        plan.addBooking("A", Day.addDays(2), Day.addDays(5), "Moved", 1, split);
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        Board s(plan);
        QCOMPARE(s.g.Nb_Lab, 1);

        // The press: the booking of label 0, gripped 50 twips into the label.
        Current_Booking b;
        QVERIFY(readLabelBooking(s.g, 0, b));
        QCOMPARE(b.Nom_L, QString("Moved"));
        const int gripX = s.m.Lab[0].Left + 50;
        const BoardControl kind = BoardControl(target);
        ControlRef on{kind, -1};
        TwipPoint local{gripX + x, y};
        if (kind == BoardControl::Jour || kind == BoardControl::Mois)
            on.index = x;
        if (kind == BoardControl::HScroll)
            local = {gripX - s.m.HScroll.Left, 0};
        const TwipPoint F = s.m.dropPoint(on, local.x, local.y);
        const std::optional<DropMove> move =
            s.m.dropMove(gripX, F, {b.DD_L, b.DF_L, b.Split_L}, lockDate, s.g.Nb_Res, s.g.r);
        QVERIFY(move);

        const qint64 rowId = b.Row_L.rowId;
        QVERIFY(moveBooking(s.g, b, *move));
        QCOMPARE(plan.row(rowId),
                 (QVariantList{resource, Day.addDays(2 + shift), Day.addDays(5 + shift)}));
        QCOMPARE(plan.scalar("SELECT COUNT(*) FROM Reservation").toInt(), 1);
        QCOMPARE(plan.scalar("SELECT Nom || Split || Couleur FROM Reservation").toString(),
                 "Moved" + split + "1");
    }

    // Two bookings alike in resource, dates, name and kind: the one pressed is moved, the other
    // stays, however the rows lie in the table.
    void onlyTheRowReadAtThePressIsWritten() {
        Plan plan;
        plan.addBooking("A", Day.addDays(2), Day.addDays(5), "Twin", 0);
        plan.addBooking("A", Day.addDays(2), Day.addDays(5), "Twin", 3);
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        Board s(plan);
        QCOMPARE(s.g.Nb_Lab, 2);
        for (int pressed : {1, 0}) {
            Current_Booking b;
            QVERIFY(readLabelBooking(s.g, pressed, b));
            const int colour = b.Color_L;
            QVERIFY(moveBooking(s.g, b, {1, "B", b.DD_L, b.DF_L}));
            QCOMPARE(plan.scalar("SELECT Resource FROM Reservation WHERE Couleur = ?", {colour})
                         .toString(),
                     QString("B"));
            QCOMPARE(plan.scalar("SELECT Resource FROM Reservation WHERE Couleur <> ?", {colour})
                         .toString(),
                     QString(pressed == 1 ? "A" : "B"));
        }
    }

    // The row pressed, changed at this station or another before the drop. A remark or an
    // invoice number written behind the board, or the booking's resource renamed with its
    // bookings, leave it the booking dragged: it is moved as the plan holds it now. Another
    // booking on its row number, the booking deleted, or the booking changed otherwise (its
    // name, dates, persons, colour, resource) is not: the drop writes nothing and says 266.
    void aRowChangedMeanwhile_data() {
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("kept"); // remark|invoice number of the row moved
        const auto row = [](const char *name, const QStringList &change, bool moved,
                            const char *kept = "|") {
            QTest::newRow(name) << change << moved << QString::fromLatin1(kept);
        };
        row("nothing", {}, true);
        row("remark written", {"UPDATE Reservation SET Remarque = 'late'"}, true, "late|");
        row("invoice number given", {"UPDATE Reservation SET InvNb = 7"}, true, "|7");
        row("remark and invoice number", {"UPDATE Reservation SET Remarque = 'late', InvNb = 12"},
            true, "late|12");
        row("resource renamed with its bookings",
            {"UPDATE Resource SET Resource = 'AX' WHERE Resource = 'A'",
             "UPDATE Reservation SET Resource = 'AX'"},
            true);
        row("renamed", {"UPDATE Reservation SET Nom = 'Other'"}, false);
        row("dates changed", {"UPDATE Reservation SET Date_Fin = date(Date_Fin, '+1 day')"}, false);
        row("persons changed", {"UPDATE Reservation SET HowMany = 4"}, false);
        row("colour changed", {"UPDATE Reservation SET Couleur = 3"}, false);
        row("moved to another resource", {"UPDATE Reservation SET Resource = 'C'"}, false);
        row("moved, a remark written", {"UPDATE Reservation SET Resource = 'C', Remarque = 'x'"},
            false);
        row("deleted", {"DELETE FROM Reservation"}, false);
        row("another booking on its row number",
            {"DELETE FROM Reservation",
             "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, "
             "HowMany, Split, GroupId, GroupNb) SELECT 'A', '2026-03-12', '2026-03-15', 0, 0, "
             "'Newer', 1, '0', 'C', 0"},
            false);
    }
    void aRowChangedMeanwhile() {
        QFETCH(QStringList, change);
        QFETCH(bool, moved);
        QFETCH(QString, kept);
        Plan plan;
        plan.addBooking("A", Day.addDays(2), Day.addDays(5), "Moved");
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        Board s(plan);
        Current_Booking b;
        QVERIFY(readLabelBooking(s.g, 0, b));
        const qint64 rowId = b.Row_L.rowId;
        for (const QString &sql : change)
            QVERIFY2(plan.exec(sql), qPrintable(plan.planError()));
        if (QTest::currentDataTag() == QLatin1String("another booking on its row number"))
            QCOMPARE(plan.scalar("SELECT rowid FROM Reservation WHERE Nom = 'Newer'").toLongLong(),
                     rowId);
        const QString before = planDump(s.g.Cnt_DB);
        const BookingOutcome outcome =
            moveBooking(s.g, b, {1, "B", Day.addDays(3), Day.addDays(6)});
        if (!moved) {
            QCOMPARE(outcome.result, BookingResult::RowChanged);
            QCOMPARE(outcome.messageId, MovedBookingLost);
            QCOMPARE(planDump(s.g.Cnt_DB), before);
            return;
        }
        QVERIFY2(outcome.ok(), qPrintable(QString::number(outcome.messageId)));
        QCOMPARE(plan.row(rowId), (QVariantList{"B", Day.addDays(3), Day.addDays(6)}));
        QCOMPARE(plan.scalar("SELECT Nom || '/' || HowMany || '/' || Couleur || '|' || "
                             "ifnull(Remarque, '') || '|' || ifnull(InvNb, '') FROM "
                             "Reservation WHERE rowid = ?",
                             {rowId})
                     .toString(),
                 "Moved/1/0|" + kept);
        // What the caller holds is the row as written, for the next write.
        QCOMPARE(b.Row_L.rowId, rowId);
        QCOMPARE(b.Res_L, QString("B"));
        QCOMPARE(b.Rem_L + "|" + b.InvNb_L, kept);
        QVERIFY(moveBooking(s.g, b, {1, "C", Day.addDays(3), Day.addDays(6)}));
    }

    void aConsultingStationWritesNothing() {
        Plan plan;
        plan.addBooking("A", Day.addDays(2), Day.addDays(5), "Moved");
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        Board s(plan, QStringLiteral("N"));
        Current_Booking b;
        QVERIFY(readLabelBooking(s.g, 0, b));
        QCOMPARE(moveBooking(s.g, b, {1, "B", b.DD_L, b.DF_L}).result, BookingResult::NotOpen);
        QCOMPARE(plan.scalar("SELECT Resource FROM Reservation").toString(), QString("A"));
        // No label behind an index out of the board's recordset.
        QVERIFY(!readLabelBooking(s.g, 1, b));
        QVERIFY(!readLabelBooking(s.g, -1, b));
    }

    void freeDaysAroundACell_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("days");
        // On A: a stay to day 10, the next from day 15; on C one stay over days 5 to 20.
        QTest::newRow("between two stays: 2 + 3") << "A" << 12 << 5;
        QTest::newRow("on a departure day: 0 + 5") << "A" << 10 << 5;
        QTest::newRow("on an arrival day: 5 + 0") << "A" << 15 << 5;
        QTest::newRow("before the first: from the window's start") << "A" << 1 << 2;
        QTest::newRow("after the last: to the window's end") << "A" << 30 << 30 - 18 + 39 - 30;
        QTest::newRow("no stay: the whole window") << "B" << 12 << 39;
        QTest::newRow("inside a stay: no side limited") << "C" << 12 << 39;
    }
    void freeDaysAroundACell() {
        QFETCH(QString, resource);
        QFETCH(int, day);
        QFETCH(int, days);
        Plan plan;
        plan.addBooking("A", Day.addDays(2), Day.addDays(10), "First");
        plan.addBooking("A", Day.addDays(15), Day.addDays(18), "Next");
        plan.addBooking("C", Day.addDays(5), Day.addDays(20), "Long");
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        Board s(plan);
        QCOMPARE(freeGapDays(*s.g.RS, resource, Day.addDays(day), s.g.DD, s.g.DF), days);
    }

    void gapCaptionHasTwoBlanks() {
        QCOMPARE(gapCaption(5, 0), QString("5  days"));
        QCOMPARE(gapCaption(12, 1000), QString("12  jours"));
    }
};

QDL_TEST(BookingMoves)
#include "tst_BookingMoves.moc"
