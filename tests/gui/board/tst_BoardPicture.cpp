// The board as the user sees it: a plan of a few resources and bookings painted into a picture.
#include "TestMain.h"

#include "StationFixture.h"
#include "gui/board/Board.h"
#include "gui/platform/PictureBox.h"

#include <QImage>

using namespace qdl;
using namespace qdltest;

// Builds a plan of six resources and nine bookings on a wide station with large fonts, draws the
// board, and checks the painted picture. The board is grabbed into an image and saved next to the
// plan. Three pixels are then read at positions taken from the board's model: a booking label, a
// resource name and a day header must each show the colour the options give them.
class BoardPicture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paintsRowsDaysAndLabels() {
        StationFixture s(QDate(2026, 3, 10));
        s.system.screenFacts.width = 1024;
        s.system.screenFacts.largeFonts = true; // 43 days, 29 rows
        s.withPlan(QStringLiteral("board.qdl"), StationFixture::Make::TablesAndViews);
        const QStringList rooms{"Suite 1",  "Suite 2",  "Double 3",
                                "Double 4", "Single 5", "Single 6"};
        for (int i = 0; i < rooms.size(); ++i)
            s.addResource(rooms[i], i % 6, i + 1);
        const QDate t(2026, 3, 10);
        s.addBooking("Suite 1", t.addDays(-3), t.addDays(4), "Martin", 0);
        s.addBooking("Suite 1", t.addDays(6), t.addDays(12), "Dupont", 1, "1", 3);
        s.addBooking("Suite 1", t.addDays(12), t.addDays(15), "Dupont", 1, "2", 3);
        s.addBooking("Suite 2", t.addDays(1), t.addDays(9), "Garcia", 2);
        s.addBooking("Double 3", t.addDays(2), t.addDays(5), "Nguyen", 3);
        s.addBooking("Double 3", t.addDays(3), t.addDays(4), "Keller", 4);
        s.addBooking("Double 4", t.addDays(20), t.addDays(60), "Long stay", 5);
        s.addBooking("Single 5", t.addDays(8), t.addDays(11), "Tour group", 2, "0", 8);
        s.addBooking("Single 6", t.addDays(8), t.addDays(11), "Tour group", 2, "0", 8);
        s.addDayColor(t.addDays(5), 3);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));

        Global_State &g = s.g;
        g.PathIni = s.folder.file("Quendalimbar.ini");
        setDefaultOptions(g, QDate(2026, 1, 1));
        g.Schedule_Period[0] = QDate(2026, 3, 28);
        g.Schedule_Period[1] = QDate(2026, 4, 6);
        g.WanNi = 68;
        Board board(g);
        board.Draw_Planning_Frame();
        s.openPlan();
        g.D = g.WanNi - 4;
        board.Dessiner_Ecran();
        // One label for each of the nine bookings added above.
        QCOMPARE(g.Nb_Lab, 9);
        board.resize(board.sizeHint());

        const QImage image = board.grab().toImage();
        QVERIFY(image.save(s.folder.file("board.png")));
        // Model positions are in twips, 15 to a pixel: a point 300 twips in lands on pixel 20 at
        // ratio 1, or 40 at ratio 2.
        const auto at = [&](int x, int y) {
            return image.pixelColor(qRound(x / 15.0 * image.devicePixelRatio()),
                                    qRound(y / 15.0 * image.devicePixelRatio()));
        };
        // A booking label in its colour (left part, below its text), a resource name in its
        // category colour, and a day header.
        const BoardLabel *garcia = nullptr;
        // Garcia is the only booking with that caption, so at most one label matches.
        for (const BoardLabel &l : board.model.Lab)
            if (l.Caption == "Garcia")
                garcia = &l;
        QVERIFY(garcia);
        // 40 twips in from the left and 30 up from the bottom lies inside the label, below its
        // text.
        QCOMPARE(at(garcia->Left + 40, garcia->Top + garcia->Height - 30),
                 windowsColor(g.Booking_Color[2]));
        const BoardLabel &row2 = board.model.Res_Lib[1];
        QCOMPARE(at(row2.Left + row2.Width - 40, row2.Top + row2.Height - 30),
                 windowsColor(g.Category_Color[1]));
        // The middle height of the second day header, 45 twips from its left edge.
        QCOMPARE(at(board.model.Jour[1].Left + 45,
                    board.model.Jour[1].Top + board.model.Jour[1].Height / 2),
                 windowsColor(g.Day_BackColor[1]));
    }
};

QDL_TEST(BoardPicture)
#include "tst_BoardPicture.moc"
