// Two stations on one plan: the updating one changes its rooms through the resource popup, and
// the consulting one's refresh timer shows, at its next tick, the rooms the plan then holds with
// their bookings, its scroll bar with them; a tick that finds nothing changed draws no resource
// row, and a tick while another station holds the plan keeps the board and says nothing.
#include "TestMain.h"

#include "BoardStation.h"
#include "PlanHeld.h"
#include "ResourceStation.h"
#include "core/state/GlobalState.h"

#include <QImage>
#include <QScrollBar>
#include <QTimer>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Origin(2026, 1, 1);

// The updating station `s` (its own board, popup and editor) on a plan of `rooms` rooms "Room
// 10", "Room 12" ... in categories going round, each booked from 11 to 14 March by "Guest" and
// its number; and a consulting station of its own state and board on the same plan, refreshing
// by its timer, shown as the active window. Both boards show today first, from row 0.
struct TwoStations {
    ResourceStation s;
    Global_State c;
    std::unique_ptr<Board> board;

    explicit TwoStations(int rooms) {
        for (int i = 0; i < rooms; ++i) {
            const QString room = QStringLiteral("Room %1").arg(10 + 2 * i);
            s.addResource(room, i % 6, 2 * i + 1);
            s.addBooking(room, QDate(2026, 3, 11), QDate(2026, 3, 14),
                         QStringLiteral("Guest %1").arg(10 + 2 * i), i % 6);
        }
        [&] { QVERIFY2(s.planOk(), qPrintable(s.planError())); }();
        s.open();

        board = firstLayoutBoard(s, c, Origin);
        s.openPlanFor(c, ConnectMode::Consult);
        c.Param_Update = QStringLiteral("N");
        c.Param_RefreshScreen = QStringLiteral("O");
        board->resize(board->sizeHint());
        board->show();
        board->Dessiner_Ecran();
    }

    // The consulting board's refresh timer ticks, its window active as the timer needs it.
    void tick() {
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board.get()));
        board->RefreshScreen_Timer();
    }
};

// What a board shows: its first row and scroll bar, the resources it counted, and each visible
// row's name, colours and booking labels (their names), in row order.
QString seen(const Global_State &g, const Board &b) {
    const BoardModel &m = b.model;
    QString text = QStringLiteral("r %1, bar %2 of 0-%3, %4 rooms;")
                       .arg(g.r)
                       .arg(b.VScroll->value())
                       .arg(b.VScroll->maximum())
                       .arg(g.Nb_Res);
    for (int row = 0; row < g.Nam_Nb; ++row) {
        const BoardLabel &name = m.Res_Lib[row];
        QStringList bookings;
        for (int i = 0; i < g.Nb_Lab; ++i) {
            const BoardLabel &l = m.Lab[i];
            if (l.Visible && l.Top == m.Grid_Top + row * g.PasV + (g.PasV - g.Lab_E))
                bookings << l.Caption;
        }
        if (name.Caption.isEmpty() && bookings.isEmpty())
            continue;
        text += QStringLiteral(" %1 (%2/%3) [%4];")
                    .arg(name.Caption)
                    .arg(name.BackColor)
                    .arg(name.ForeColor)
                    .arg(bookings.join(QLatin1Char(',')));
    }
    return text;
}

// One change at the updating station, through its popup and editor as the user makes it:
// "rename|row|name", "category|row|category", "add|row|name", "delete|row", "up|row",
// "down|row".
void change(ResourceStation &s, const QString &step) {
    const QStringList part = step.split(QLatin1Char('|'));
    const QString what = part[0];
    const int row = part[1].toInt();
    if (what == "rename") {
        s.popups.choices << "R_Modify";
        s.windows.then(ResourceStation::editorTyping(part[2]));
        s.messages.answers << MsgAnswer::Yes; // the bookings renamed with it
    } else if (what == "category") {
        s.popups.choices << "R_Modify";
        s.windows.then(ResourceStation::editorTyping(QString(), part[2].toInt()));
    } else if (what == "add") {
        s.popups.choices << "R_Add";
        s.windows.then(ResourceStation::editorTyping(part[2], 2));
    } else if (what == "delete") {
        s.popups.choices << "R_Delete";
        s.windows.then(ResourceStation::editorTyping(QString()));
        s.messages.answers << MsgAnswer::Yes;
    } else {
        s.popups.choices << (what == "up" ? "R_Up" : "R_Down");
    }
    s.click(row);
    QVERIFY(s.popups.choices.isEmpty());
    s.messages.answers.clear();
}

} // namespace

class ConsultingRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // After the changes at the updating station the consulting board still shows the rooms of
    // its last drawing; its next tick shows what the updating board shows from the same first
    // row, scroll bar included, and says nothing.
    void theNextTickShowsTheRoomsThePlanHolds_data() {
        QTest::addColumn<int>("rooms");
        QTest::addColumn<int>("first");      // the first row both boards show before
        QTest::addColumn<int>("updatingAt"); // the updating board's first row for the changes
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("renamed, its bookings with it")
            << 4 << 0 << 0 << QStringList{"rename|1|Room 11"};
        QTest::newRow("renamed in other letters") << 4 << 0 << 0 << QStringList{"rename|1|ROOM 12"};
        QTest::newRow("another category") << 4 << 0 << 0 << QStringList{"category|2|4"};
        QTest::newRow("added above a row") << 4 << 0 << 0 << QStringList{"add|1|Room 11"};
        QTest::newRow("added after the last") << 4 << 0 << 0 << QStringList{"add|6|Annex"};
        QTest::newRow("deleted with its bookings") << 4 << 0 << 0 << QStringList{"delete|1"};
        QTest::newRow("deleted, the last") << 4 << 0 << 0 << QStringList{"delete|3"};
        QTest::newRow("moved up") << 4 << 0 << 0 << QStringList{"up|2"};
        QTest::newRow("moved down") << 4 << 0 << 0 << QStringList{"down|0"};
        QTest::newRow("renamed, added, deleted and moved")
            << 4 << 0 << 0 << QStringList{"rename|0|Room 11", "add|2|Room 13", "delete|4", "up|3"};
        QTest::newRow("added past the rows in view")
            << 26 << 0 << 4 << QStringList{"add|21|Room 59"};
        QTest::newRow("deleted while the last rows are in view")
            << 26 << 4 << 4 << QStringList{"delete|6"};
        QTest::newRow("every room deleted") << 2 << 0 << 0 << QStringList{"delete|0", "delete|0"};
    }
    void theNextTickShowsTheRoomsThePlanHolds() {
        QFETCH(int, rooms);
        QFETCH(int, first);
        QFETCH(int, updatingAt);
        QFETCH(QStringList, steps);
        TwoStations two(rooms);
        if (QTest::currentTestFailed())
            return;
        Board &updating = *two.s.board;
        Board &consulting = *two.board;
        updating.VScroll->setValue(first);
        consulting.VScroll->setValue(first);
        QCOMPARE(two.c.r, first);
        const QString before = seen(two.c, consulting);
        QCOMPARE(before, seen(two.s.g, updating));

        updating.VScroll->setValue(updatingAt);
        for (const QString &step : steps) {
            change(two.s, step);
            if (QTest::currentTestFailed())
                return;
        }
        updating.VScroll->setValue(first); // the updating board where the consulting one is
        QVERIFY(seen(two.s.g, updating) != before);
        QCOMPARE(seen(two.c, consulting), before); // nothing drawn there between two ticks
        const int said = two.s.messages.shown.size();

        two.tick();
        QCOMPARE(seen(two.c, consulting), seen(two.s.g, updating));
        QCOMPARE(two.s.messages.shown.size(), said);
        QVERIFY(!two.c.Flg_Dessin);
        QVERIFY(consulting.RefreshScreen->isActive());
    }

    // A tick after which the plan holds the same rooms in the same order and categories draws
    // no resource row again, whatever else changed; the bookings are drawn again.
    void aTickWithTheSameRoomsDrawsNoRow_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<int>("bookings");
        QTest::newRow("nothing changed") << "" << 4;
        QTest::newRow("a booking added")
            << "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Nom, Couleur, Split, "
               "GroupId, GroupNb) VALUES ('Room 12', '2026-03-20', '2026-03-22', 'Late', 0, "
               "'0', 'C', 0)"
            << 5;
        QTest::newRow("the rooms numbered anew in the same order")
            << "UPDATE Resource SET \"Order\" = \"Order\" * 3 + 100" << 4;
    }
    void aTickWithTheSameRoomsDrawsNoRow() {
        QFETCH(QString, elsewhere);
        QFETCH(int, bookings);
        TwoStations two(4);
        if (QTest::currentTestFailed())
            return;
        Board &consulting = *two.board;
        if (!elsewhere.isEmpty())
            QVERIFY(two.s.exec(elsewhere));
        const int drawings = consulting.model.resourceDrawings;
        const QString before = seen(two.c, consulting);

        two.tick();
        two.tick();
        QCOMPARE(consulting.model.resourceDrawings, drawings);
        QCOMPARE(two.c.Nb_Lab, bookings);
        if (bookings == 4)
            QCOMPARE(seen(two.c, consulting), before);
        else
            QVERIFY(seen(two.c, consulting).contains("Room 12 (") &&
                    seen(two.c, consulting).contains("[Guest 12,Late]"));
        QVERIFY(two.s.messages.shown.isEmpty());
        QVERIFY(consulting.RefreshScreen->isActive());
    }

    // A room renamed at the updating station, then a tick while another station holds the plan:
    // the board stays as it was drawn, nothing is said and the timer goes on; the first tick
    // once the plan is free shows the renamed room with its booking.
    void aTickWhileThePlanIsHeldKeepsTheBoard() {
        TwoStations two(4);
        if (QTest::currentTestFailed())
            return;
        Board &consulting = *two.board;
        const QString before = seen(two.c, consulting);
        change(two.s, "rename|1|Room 11");
        const int said = two.s.messages.shown.size();
        consulting.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&consulting));
        const QImage image = consulting.grab().toImage();
        {
            PlanHeld other(two.s);
            QVERIFY(other.held());
            consulting.RefreshScreen_Timer();
            QCOMPARE(seen(two.c, consulting), before);
            QCOMPARE(consulting.grab().toImage(), image);
            QCOMPARE(two.s.messages.shown.size(), said);
            QVERIFY(!two.c.Flg_Dessin);
            QVERIFY(consulting.RefreshScreen->isActive());
        }
        two.tick();
        QCOMPARE(two.s.messages.shown.size(), said);
        QCOMPARE(seen(two.c, consulting), seen(two.s.g, *two.s.board));
        QVERIFY(seen(two.c, consulting).contains("Room 11 ("));
    }
};

QDL_TEST(ConsultingRows)
#include "tst_ConsultingRows.moc"
