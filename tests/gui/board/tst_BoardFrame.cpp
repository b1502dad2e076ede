// The board's frame on a window: every screen layout, the screen-drawing overrides of the
// options file and the rebuild after they change.
#include "TestMain.h"

#include "StationFixture.h"
#include "core/platform/ini/Ini_File.h"
#include "gui/board/Board.h"

#include <QImage>
#include <QPushButton>
#include <QScrollBar>

using namespace qdl;
using namespace qdltest;

namespace {

// A station on a screen of that width and font class, its options file in a temporary folder.
struct Station : StationFixture {
    Station(int width, bool largeFonts) {
        system.screenFacts.width = width;
        system.screenFacts.largeFonts = largeFonts;
        g.PathIni = folder.file("Quendalimbar.ini");
    }
};

} // namespace

class BoardFrame : public QObject {
    Q_OBJECT

    static QRect pxRect(int l, int t, int w, int h) {
        return QRect(qRound(l / 15.0), qRound(t / 15.0), qRound(w / 15.0), qRound(h / 15.0));
    }

private Q_SLOTS:
    void everyLayout_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>(
            "expected"); // Jour_Nb, Nam_Nb, Grid_Left, Grid_Top, Grid_Right, Grid_Bottom
        QTest::newRow("115") << true << 800 << QList<int>{40, 22, 1340, 720, 9340, 6000};
        QTest::newRow("116") << false << 800 << QList<int>{42, 28, 1290, 720, 11706, 7720};
        QTest::newRow("117") << true << 1024 << QList<int>{43, 29, 1250, 720, 12000, 7970};
        QTest::newRow("118") << false << 1024 << QList<int>{55, 38, 1310, 720, 15060, 10144};
        QTest::newRow("119") << true << 1920 << QList<int>{52, 39, 1550, 800, 15070, 10940};
        QTest::newRow("120") << false << 1920 << QList<int>{52, 40, 1550, 950, 18710, 13950};
    }
    void everyLayout() {
        QFETCH(bool, large);
        QFETCH(int, width);
        QFETCH(QList<int>, expected);
        Station station(width, large);
        Global_State &g = station.g;
        Board b(g);
        b.Draw_Planning_Frame();
        QCOMPARE(g.Ecran_H, width);
        QCOMPARE(g.Ecran_F, QString(large ? "L" : "S"));
        QCOMPARE((QList<int>{g.Jour_Nb, g.Nam_Nb, b.model.Grid_Left, b.model.Grid_Top,
                             b.model.Grid_Right, b.model.Grid_Bottom}),
                 expected);
        QCOMPARE(b.model.Mois.size(), g.Jour_Nb);
        QCOMPARE(b.model.Jour.size(), g.Jour_Nb);
        QCOMPARE(b.model.Line_V.size(), g.Jour_Nb - 1);
        QCOMPARE(b.model.Res_Lib.size(), g.Nam_Nb);
        QCOMPARE(b.model.Line_H.size(), g.Nam_Nb - 1);
        QCOMPARE(b.model.Lab.size(), 1);
        QVERIFY(!b.model.Lab[0].Visible);
        QCOMPARE(b.model.Lab[0].Height, g.Lab_E);
        const int last = g.Jour_Nb - 1;
        QCOMPARE(b.model.Jour[last].Left, b.model.Grid_Left + last * g.PasH);
        QCOMPARE(b.model.Mois[last].Left, b.model.Jour[last].Left);
        QCOMPARE(b.model.Jour[0].Top, b.model.Mois[0].Height);
        QCOMPARE(b.model.Line_V[last - 1].X1, b.model.Grid_Right - g.PasH);
        QCOMPARE(b.model.Line_V[0].Y2, b.model.Grid_Bottom);
        QCOMPARE(b.model.Res_Lib[g.Nam_Nb - 1].Top, b.model.Grid_Bottom - g.PasV);
        QCOMPARE(b.model.Line_H[0].X2, b.model.Grid_Right);
        QCOMPARE(b.model.Rectangle.Width, b.model.Grid_Right - b.model.Grid_Left);
        QCOMPARE(b.HScroll->geometry(),
                 pxRect(b.model.Grid_Left, b.model.Grid_Bottom, g.PasH * g.Jour_Nb, g.PasV - 20));
        QCOMPARE(b.VScroll->geometry(),
                 pxRect(b.model.Grid_Right, b.model.Grid_Top, g.PasH, g.PasV * g.Nam_Nb));
        QCOMPARE(b.model.Lbl_PrintDate.Left, b.model.Frame.Frame_Left);
        QCOMPARE(b.model.Lbl_PrintDate.Top + b.model.Lbl_PrintDate.Height, b.model.Grid_Top);
        QVERIFY(!b.model.Lbl_PrintDate.Visible);
    }

    // The grid's outline closes the last day column and the last row inside the grid, clear of
    // the scroll bars placed against it.
    void outlineClosesTheGrid_data() { everyLayout_data(); }
    void outlineClosesTheGrid() {
        QFETCH(bool, large);
        QFETCH(int, width);
        Station station(width, large);
        Board b(station.g);
        b.Draw_Planning_Frame();
        b.resize(b.sizeHint());
        const QImage image = b.grab().toImage();
        const QColor black(Qt::black);
        // The right edge, halfway down the first row, and the bottom edge, halfway across the
        // first day column: the pixels just before the scroll bars.
        const int rowMiddle = qRound((b.model.Grid_Top + b.model.Frame.PasV / 2) / 15.0);
        const int columnMiddle = qRound((b.model.Grid_Left + b.model.Frame.PasH / 2) / 15.0);
        QCOMPARE(image.pixelColor(b.VScroll->x() - 1, rowMiddle), black);
        QCOMPARE(image.pixelColor(columnMiddle, b.HScroll->y() - 1), black);
        // The left and top edges as before.
        QCOMPARE(image.pixelColor(qRound(b.model.Grid_Left / 15.0), rowMiddle), black);
        QCOMPARE(image.pixelColor(columnMiddle, qRound(b.model.Grid_Top / 15.0)), black);
    }

    void layout115Example() {
        Station station(800, true);
        Global_State &g = station.g;
        Board b(g);
        b.Draw_Planning_Frame();
        QCOMPARE(b.model.Jour[3].Left, 1940);
        QCOMPARE(b.model.Jour[3].Width, 200);
        QCOMPARE(b.model.Res_Lib[2].Top, 1200);
        QCOMPARE(b.model.Res_Lib[2].Height, 240);
        QCOMPARE(b.findChild<QPushButton *>("Today")->geometry(), pxRect(40, 6000, 1300, 240));
        QCOMPARE(b.findChild<QScrollBar *>("HScroll")->geometry(), pxRect(1340, 6000, 8000, 220));
        QCOMPARE(b.findChild<QScrollBar *>("VScroll")->geometry(), pxRect(9340, 720, 200, 5280));
        QCOMPARE(b.model.Mois[0].FontSize, 8.0);
        QCOMPARE(b.model.Mois[0].BackColor, 0xC000C0);
        QCOMPARE(b.model.Res_Lib[5].BackColor, 0xFFC0C0);
    }

    // The options file's values replace their layout numbers, kept within the options window's
    // ranges; a rebuild follows them and removes every booking label.
    void overridesAndRebuild() {
        Station station(800, true);
        Global_State &g = station.g;
        const QString s = QStringLiteral("ScreenDrawing");
        Ini_Write(s, "DayNb", "45 columns", g.PathIni);
        Ini_Write(s, "PasH", "212.5", g.PathIni);
        Ini_Write(s, "ResNb", "0", g.PathIni);
        Ini_Write(s, "PasV", "abc", g.PathIni);
        Ini_Write(s, "ResW", "", g.PathIni);
        Ini_Write(s, "LabE", "300", g.PathIni);
        Board b(g);
        b.Draw_Planning_Frame();
        QCOMPARE(g.Jour_Nb, 45);
        QCOMPARE(b.model.Mois.size(), 45);
        QCOMPARE(b.model.Jour.size(), 45);
        QCOMPARE(b.model.Line_V.size(), 44);
        QCOMPARE(g.PasH, 212);
        QCOMPARE(g.Nam_Nb, 10);  // 0 is below the range: the smallest number of rows
        QCOMPARE(g.PasV, 150);   // not a number: the smallest row height
        QCOMPARE(g.Nam_W, 1300); // empty: the layout's number
        QCOMPARE(g.Lab_E, 300);
        QCOMPARE(b.model.Grid_Right, 1340 + 212 * 45);

        // A label on the board, then a rebuild with 30 columns and again with 40.
        b.model.Lab[0].Visible = true;
        b.model.Lab.append(b.model.Lab[0]);
        g.Nb_Lab = 2;
        Ini_Write(s, "DayNb", "30", g.PathIni);
        g.RedrawFrame = true;
        b.Draw_Planning_Frame();
        QCOMPARE(b.model.Mois.size(), 30);
        QCOMPARE(b.model.Jour.size(), 30);
        QCOMPARE(b.model.Line_V.size(), 29);
        QCOMPARE(b.model.Lab.size(), 1);
        QVERIFY(!b.model.Lab[0].Visible);
        QCOMPARE(g.Nb_Lab, 0);
        Ini_Write(s, "DayNb", "40", g.PathIni);
        Ini_Write(s, "ResNb", "25", g.PathIni);
        b.Draw_Planning_Frame();
        QCOMPARE(b.model.Mois.size(), 40);
        QCOMPARE(b.model.Jour.size(), 40);
        QCOMPARE(b.model.Line_V.size(), 39);
        QCOMPARE(b.model.Res_Lib.size(), 25);
        QCOMPARE(b.model.Line_H.size(), 24);
        QCOMPARE(b.model.Line_V[38].X1, b.model.Grid_Right - g.PasH);
    }

    // An unknown font class keeps the geometry of the last build.
    void unknownFontClassKeepsTheGeometry() {
        Station station(800, true);
        Global_State &g = station.g;
        Board b(g);
        b.Draw_Planning_Frame();
        g.Ecran_F = QStringLiteral("X");
        b.ReadScreenFrame();
        QCOMPARE(b.model.Frame.Jour_Nb, 40);
        QCOMPARE(b.model.Frame.PasH, 200);
    }
};

QDL_TEST(BoardFrame)
#include "tst_BoardFrame.moc"
