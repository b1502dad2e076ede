// The board drawn from a real plan: header rows and bands, resource rows, booking labels with
// their captions, clipping and overlaps, the booking error reports, the refresh of a consulting
// station and the scroll bars.
#include "TestMain.h"

#include "BoardStation.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "core/board/BookingLabels.h"
#include "core/platform/Folders.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/platform/PictureBox.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScrollBar>
#include <QTimer>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Origin(2026, 1, 1);
const QDate Today(2026, 3, 10); // a Tuesday; index 68

// A station with the first layout (40 days of 200 twips, 22 rows of 240 twips), and a plan
// of the board's tables that the test fills before it opens it.
struct Station : BoardStation {
    Station() : BoardStation(Origin, Today) {}
    const BoardLabel *label(const QString &toolTip) const {
        for (int i = 0; i < g.Nb_Lab; ++i)
            if (board->model.Lab[i].ToolTipText == toolTip)
                return &board->model.Lab[i];
        return nullptr;
    }
    int dayCol(QDate d) const { return int(g.DD.daysTo(d)); }
};

// A consulting station refreshing its board, shown as the active window, on a plan of rooms
// "R1" to "R<rooms>" with a booking of R1 on 11 to 13 March ("First", the window's first row),
// one of R2 later on, and Thursday 12 March marked red (day column 2); the board is drawn.
void consultingBoard(Station &s, int rooms) {
    for (int i = 1; i <= rooms; ++i)
        s.addResource(QStringLiteral("R%1").arg(i), 0, i);
    s.addBooking("R1", QDate(2026, 3, 11), QDate(2026, 3, 13), "First");
    s.addBooking("R2", QDate(2026, 3, 15), QDate(2026, 3, 18), "Second");
    s.addDayColor(QDate(2026, 3, 12), 1);
    QVERIFY2(s.planOk(), qPrintable(s.planError()));
    s.g.Param_Update = "N";
    s.g.Param_RefreshScreen = "O";
    s.board->resize(s.board->sizeHint());
    s.board->show();
    s.board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.board.get()));
    s.open(ConnectMode::Consult);
    QCOMPARE(s.g.Nb_Lab, 2);
    QCOMPARE(s.board->model.Jour[2].BackColor, 255);
    QVERIFY(s.messages.shown.isEmpty());
}

// Whether some booking label is shown.
bool anyBookingShown(const BoardModel &m) {
    for (const BoardLabel &l : m.Lab)
        if (l.Visible)
            return true;
    return false;
}

QString captions(const QList<BoardLabel> &labels, int from, int to) {
    QString s;
    for (int i = from; i <= to; ++i)
        s += labels[i].Caption.isEmpty() ? QStringLiteral("_") : labels[i].Caption;
    return s;
}

} // namespace

class BoardDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The empty board at start-up: headers and bands without a plan.
    void headersWithoutAPlan() {
        Station s;
        s.board->Dessin_JourMoisGrid();
        Board &b = *s.board;
        QCOMPARE(b.model.Jour[0].Caption, QString("T\r\n10"));
        // "MARCH" on the 12th to the 16th, an empty column, the year.
        QCOMPARE(captions(b.model.Mois, 0, 12), QString("__MARCH_2026_"));
        QCOMPARE(b.model.Mois[0].BackColor, 16761087);
        QCOMPARE(b.model.Mois[21].BackColor, 16761087); // 31 March
        QCOMPARE(b.model.Mois[22].BackColor, 16744703); // 1 April: the other pair
        QCOMPARE(b.model.Jour[22].Caption, QString("W\r\n1"));
        // Week-ends from Saturday 14 March: 14/15, 21/22, 28/29 March, 4/5, 11/12, 18 April.
        QCOMPARE(b.model.Nb_WkEnd, 11);
        QCOMPARE(b.model.WkEnd[0].Left, b.model.Jour[4].Left);
        QCOMPARE(b.model.WkEnd[10].Left, b.model.Jour[39].Left);
        QCOMPARE(b.model.WkEnd[0].Top, b.model.Grid_Top);
        QCOMPARE(b.model.WkEnd[0].Height, b.model.Grid_Bottom - b.model.Grid_Top);
        QVERIFY(!b.model.HachPast.Visible); // the window begins today
        QVERIFY(!b.model.Event1.Visible && !b.model.Event2.Visible);

        // Nine days earlier, with an event three days ahead and a period over the month end.
        s.g.D -= 9;
        s.g.Alarm_NbDays[2] = QStringLiteral("3");
        s.g.Schedule_Period[2] = QDate(2025, 3, 30);
        s.g.Schedule_Period[3] = QDate(2025, 4, 2);
        b.Dessin_JourMoisGrid();
        QVERIFY(b.model.HachPast.Visible);
        QCOMPARE(b.model.HachPast.Width, 9 * 200);
        QVERIFY(b.model.Event1.Visible);
        QCOMPARE(b.model.Event1.Left, b.model.Jour[12].Left);
        QVERIFY(!b.model.Event2.Visible);
        QVERIFY(b.model.Period[1].Visible);
        QCOMPARE(b.model.Period[1].Left, b.model.Jour[29].Left); // 30 March of this year
        QCOMPARE(b.model.Period[1].Width, 4 * 200);
        QCOMPARE(b.model.Period[1].BackColor, 8454143);
        QVERIFY(!b.model.Period[0].Visible);
        // A count the options window stored as typed: the event lies on the alarm's day, the
        // fraction dropped (2 days ahead, never a rounded 3).
        s.g.Alarm_NbDays[3] = QStringLiteral("2.7");
        b.Dessin_JourMoisGrid();
        QVERIFY(b.model.Event2.Visible);
        QCOMPARE(b.model.Event2.Left, b.model.Jour[11].Left);

        // Without week-end bands and past hatching.
        s.g.Param_WkEnd = s.g.Param_RayePast = QStringLiteral("N");
        b.Dessin_JourMoisGrid();
        QCOMPARE(b.model.Nb_WkEnd, 0);
        QVERIFY(!b.model.WkEnd[0].Visible);
        QVERIFY(!b.model.HachPast.Visible);
    }

    // Bands stack in the order they were placed, each under the ones before: where periods 1
    // and 3 overlap, period 1 shows; a week-end day lies on both.
    void periodOneLiesOnTop() {
        Station s;
        s.g.Schedule_Period[0] = QDate(2026, 3, 11); // period 1: columns 1 to 3
        s.g.Schedule_Period[1] = QDate(2026, 3, 13);
        s.g.Schedule_Period[4] = QDate(2026, 3, 12); // period 3: columns 2 to 7
        s.g.Schedule_Period[5] = QDate(2026, 3, 17);
        Board &b = *s.board;
        b.Dessin_JourMoisGrid();
        b.resize(b.sizeHint());
        const QImage image = b.grab().toImage();
        const auto band = [&](int column) {
            return image.pixelColor(qRound((b.model.Jour[column].Left + s.g.PasH / 2) / 15.0),
                                    qRound((b.model.Grid_Top + s.g.PasV / 2) / 15.0));
        };
        const QColor period1 = windowsColor(s.g.Day_BackColor[2]);
        const QColor period3 = windowsColor(s.g.Day_BackColor[4]);
        QVERIFY(period1 != period3);
        QCOMPARE(band(1), period1);
        QCOMPARE(band(2), period1); // both periods
        QCOMPARE(band(3), period1);
        QCOMPARE(band(6), period3);                                 // Monday 16 March
        QCOMPARE(band(4), windowsColor(b.model.Jour[4].BackColor)); // Saturday 14 March
    }

    void dayColoursFromThePlan() {
        Station s;
        s.addDayColor(QDate(2026, 3, 12), 1);
        s.addDayColor(QDate(2026, 3, 13), 7);
        s.addDayColor(QDate(2026, 3, 14), 4);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        Board &b = *s.board;
        QCOMPARE(b.model.Jour[2].BackColor, 255);
        QCOMPARE(b.model.Jour[2].ForeColor, WinWhite);
        QCOMPARE(b.model.Jour[3].BackColor, 16744703); // an unknown code keeps the standard colours
        QCOMPARE(b.model.Jour[4].BackColor, 65535);
        QCOMPARE(b.model.Jour[0].BackColor, 16761087);
        QCOMPARE(b.model.WkEnd[0].Left, b.model.Jour[4].Left);
        // Saturday 14 March: its mark stays on the label.
        QCOMPARE(b.model.WkEnd[0].BackColor, 16761087);

        // Two days later Saturday 14 March is column 2, which showed red Thursday 12 March: the
        // week-end band there keeps the column's standard colour.
        s.g.D += 2;
        b.Redraw_Screen(QStringLiteral("D"));
        QCOMPARE(b.model.Jour[2].BackColor, 65535);
        QCOMPARE(b.model.WkEnd[0].Left, b.model.Jour[2].Left);
        QCOMPARE(b.model.WkEnd[0].BackColor, 16761087);
        QCOMPARE(b.model.WkEnd[1].Left, b.model.Jour[3].Left);
        QCOMPARE(b.model.WkEnd[1].BackColor, 16744703);
        b.RestoreDayColor();
        QCOMPARE(b.model.Jour[2].BackColor, 16761087);
        QCOMPARE(b.model.Jour[2].ForeColor, 0);
    }

    void resourceRows() {
        Station s;
        s.addResource("Blue", 3, 1);
        s.addResource("Green", 0, 2);
        s.addResource("Red", 5, 3);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        Board &b = *s.board;
        QCOMPARE(s.g.Nb_Res, 3);
        QCOMPARE(b.model.Res_Lib[0].Caption, QString("Blue"));
        QCOMPARE(b.model.Res_Lib[0].BackColor, 10485760);
        QCOMPARE(b.model.Res_Lib[0].ForeColor, WinWhite);
        QCOMPARE(b.model.Res_Lib[1].Caption, QString("Green"));
        QCOMPARE(b.model.Res_Lib[1].ForeColor, WinBlack); // letter "N"
        QCOMPARE(b.model.Res_Lib[2].BackColor, 202);
        QCOMPARE(b.model.Res_Lib[3].Caption, QString());
        QCOMPARE(b.model.Res_Lib[21].BackColor, 0xFFC0C0);
        QCOMPARE(b.VScroll->maximum(), 0);

        for (int i = 4; i <= 30; ++i)
            s.addResource(QStringLiteral("Room %1").arg(i), 1, 10 + i);
        s.g.R_Old = -1;
        b.Dessiner_Ecran();
        QCOMPARE(s.g.Nb_Res, 30);
        QCOMPARE(b.VScroll->maximum(), 8);
        b.VScroll->setValue(8); // runs the change handler like the user's scroll
        QCOMPARE(s.g.r, 8);
        QCOMPARE(s.g.R_Old, 8);
        QCOMPARE(b.model.Res_Lib[21].Caption, QString("Room 30"));
        QCOMPARE(b.model.Res_Lib[0].Caption, QString("Room 9"));

        b.EraseResource();
        QCOMPARE(b.model.Res_Lib[0].Caption, QString());
        QCOMPARE(b.model.Res_Lib[0].BackColor, 0xFFC0C0);
        QCOMPARE(b.model.Res_Lib[0].ForeColor, WinWhite); // the text colour stays
    }

    // A category outside the six stops the redraw with the drawing messages.
    void resourceWithAnUnknownCategory() {
        Station s;
        s.addResource("Room", 6, 1);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        QCOMPARE(s.messages.ids(), (QList<int>{241, 351}));
        QVERIFY(s.g.Flg_Dessin);
    }

    // Without the booking border option the labels are flat and borderless; with the grid
    // option "F" the day lines are painted over the labels (the label's colour gives way to the
    // line at a day boundary).
    void bookingBorderAndGridPlane() {
        Station s;
        s.addResource("Room", 0, 1);
        s.addBooking("Room", Today.addDays(1), Today.addDays(6), "Guest", 3);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.g.Param_BookingBorder = "N";
        s.open();
        QCOMPARE(s.board->model.Lab[0].BorderStyle, 0);
        QCOMPARE(s.board->model.Lab[0].Appearance, 0);
        s.board->resize(s.board->sizeHint());
        const BoardLine &line = s.board->model.Line_V[2]; // between the 3rd and 4th days
        const int y = s.board->model.Lab[0].Top + s.board->model.Lab[0].Height - 30;
        const auto pixel = [&] {
            const QImage image = s.board->grab().toImage();
            return image.pixelColor(int(line.X1 / 15.0 * image.devicePixelRatio()),
                                    int(y / 15.0 * image.devicePixelRatio()));
        };
        QCOMPARE(pixel(), windowsColor(s.g.Booking_Color[3]));
        s.g.Grid_Plane = "F";
        s.board->Dessiner_Ecran();
        QCOMPARE(pixel(), QColor(Qt::black));
    }

    void planWithoutResources() {
        Station s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        QCOMPARE(s.g.Nb_Res, 0);
        QCOMPARE(s.g.Nb_Lab, 0);
        QCOMPARE(s.g.I_L, -1);
        QVERIFY(!s.board->model.Lab[0].Visible);
        QCOMPARE(s.board->model.Res_Lib[0].BackColor, 0xFFC0C0);
        QVERIFY(!s.g.Flg_Dessin);
    }

    void bookingLabels() {
        Station s;
        for (int i = 1; i <= 5; ++i)
            s.addResource(QStringLiteral("R%1").arg(i), 0, i);
        const QDate DD = Today;
        s.addBooking("R1", DD.addDays(-2), DD.addDays(2), "Left", 1);
        s.addBooking("R2", DD.addDays(2), DD.addDays(4), "Inside", 2);
        s.addBooking("R3", DD.addDays(37), DD.addDays(45), "Right", 3);
        s.addBooking("R4", DD.addDays(-10), DD.addDays(60), "Span", 4);
        s.addBooking("R5", DD.addDays(5), DD.addDays(7), "Split", 0, "1", 4);
        s.addBooking("R5", DD.addDays(7), DD.addDays(9), "Member", 0, "0", 9);
        s.addBooking("R1", DD.addDays(-30), DD.addDays(-5), "Gone", 0); // outside the window
        s.addBooking("R1", DD.addDays(3), DD.addDays(6), "Elsewhere");  // resource not shown
        s.exec("UPDATE Reservation SET Resource = 'R9' WHERE Nom = 'Elsewhere'");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        Board &b = *s.board;
        QCOMPARE(s.g.DD, DD);
        QCOMPARE(s.g.DF, DD.addDays(39));
        QCOMPARE(s.g.Nb_Lab, 6);
        QCOMPARE(s.g.I_L, 5);
        QVERIFY(!s.g.Flg_Dessin);
        QVERIFY(s.messages.shown.isEmpty());

        const BoardLabel *l = s.label("Left");
        QVERIFY(l);
        QCOMPARE(l->Left, 1340 - 100);
        QCOMPARE(l->Width, 600);
        QCOMPARE(l->Top, 720 + 240 - 250);
        QCOMPARE(l->Height, 250);
        QCOMPARE(l->BackColor, 16576);
        QCOMPARE(l->ForeColor, WinWhite);
        QCOMPARE(l->TagStart, DD.addDays(-2));
        QCOMPARE(l->Tag, QString("08/03/2026*12/03/2026*"));
        QCOMPARE(l->Alignment, 1);
        QCOMPARE(l->BorderStyle, 1);
        l = s.label("Inside");
        QCOMPARE(l->Left, 1340 + 2 * 200 + 100);
        QCOMPARE(l->Width, 400);
        QCOMPARE(l->Top, 720 + 1 * 240 - 10);
        QCOMPARE(l->ForeColor, WinWhite);
        l = s.label("Right");
        QCOMPARE(l->Left, 1340 + 37 * 200 + 100);
        QCOMPARE(l->Width, 2 * 200 + 200);
        QCOMPARE(l->ForeColor, WinWhite);
        l = s.label("Span");
        QCOMPARE(l->Left, 1240);
        QCOMPARE(l->Width, 41 * 200);
        QCOMPARE(l->ForeColor, WinBlack); // letter "N" of the fifth colour
        QCOMPARE(s.label("Split#\u00A4")->Caption, QString("Split#\u00A4"));
        QCOMPARE(s.label("Member\u00A4")->Caption, QString("Member\u00A4"));
        QVERIFY(!s.label("Gone"));
        QVERIFY(!s.label("Elsewhere"));
        // The query's order: by start date.
        QCOMPARE(b.model.Lab[0].ToolTipText, QString("Span"));
        // The work fields hold the last label's dates clipped to the window.
        QCOMPARE(s.g.DD_L, DD.addDays(37));
        QCOMPARE(s.g.DF_L, DD.addDays(39));

        // A redraw for the same window renews only the labels.
        b.model.Res_Lib[0].Caption = QStringLiteral("R1"); // unchanged
        b.Dessiner_Ecran();
        QCOMPARE(s.g.Nb_Lab, 6);
        QCOMPARE(b.model.Lab.size(), 6);

        // No booking in the window: no label.
        s.g.D += 200;
        b.Dessiner_Ecran();
        QCOMPARE(s.g.Nb_Lab, 0);
        QCOMPARE(s.g.I_L, -1);
        QVERIFY(!b.model.Lab[0].Visible);
    }

    void overlappingStays() {
        Station s;
        s.addResource("R1", 0, 1);
        s.addResource("R2", 0, 2);
        const QDate DD = Today;
        s.addBooking("R1", DD.addDays(1), DD.addDays(5), "Four");
        s.addBooking("R1", DD.addDays(2), DD.addDays(4), "Two");
        s.addBooking("R1", DD.addDays(5), DD.addDays(8), "Next"); // arrives as Four leaves
        s.addBooking("R2", DD.addDays(-50), DD.addDays(2), "Old");
        s.addBooking("R2", DD.addDays(1), DD.addDays(6), "New");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        const QString marked = overlapCaption();
        QCOMPARE(s.label("Four")->Caption, QString("Four"));
        QCOMPARE(s.label("Two")->Caption, marked);
        QVERIFY(s.label("Two")->ZOrder > s.label("Four")->ZOrder);
        QCOMPARE(s.label("Next")->Caption, QString("Next"));
        QCOMPARE(s.label("Old")->Caption, marked); // shows only two days of the window
        QCOMPARE(s.label("New")->Caption, QString("New"));
    }

    // A row that cannot be drawn as stored is drawn corrected, reported and written in the
    // notes; the plan keeps the row as it is.
    void bookingErrorReports() {
        Station s;
        s.addResource("Room", 0, 1);
        s.addBooking("room", QDate(2026, 3, 12), QDate(2026, 3, 12), "Smith", 2);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        QCOMPARE(s.g.Nb_Lab, 1);
        QVERIFY(!s.g.Flg_Dessin);
        const BoardLabel &l = s.board->model.Lab[0];
        QCOMPARE(l.Top, 720 - 10);  // the first row
        QCOMPARE(l.Width, 7 * 200); // seven days long
        QCOMPARE(l.Tag, QString("12/03/2026*19/03/2026*"));
        QCOMPARE(s.messages.shown.size(), 2);
        const QString head = "In the following booking :\r\n - Resource : room\r\n"
                             " - From : 12/03/2026\r\n - To : 12/03/2026\r\n"
                             " - Customer : Smith\r\n";
        const QString kind1 = head + "the resource (that didn't exist) has been replaced by :Room";
        const QString kind2 = head + "the \"From\" date (smaller than the \"To\" date) has been "
                                     "replaced by :19/03/2026";
        QCOMPARE(s.messages.shown[0].text,
                 kind1 + "\r\n\r\n[This error has been writen in the Notes]");
        QCOMPARE(s.messages.shown[0].icon, MsgIcon::Critical);
        QCOMPARE(s.messages.shown[1].text,
                 kind2 + "\r\n\r\n[This error has been writen in the Notes]");
        const QString sep(31, '-');
        const QString block1 = "\r\n10/03/2026 " + sep + "\r\n" + kind1 + "\r\n\r" + sep + "\r\n";
        const QString block2 = "\r\n10/03/2026 " + sep + "\r\n" + kind2 + "\r\n\r" + sep + "\r\n";
        QCOMPARE(QString::fromUtf8(s.folder.read("Qdl_Notes.txt")), block1 + block2);
        // The stored row is unchanged, and the next redraw reports it again.
        QCOMPARE(s.connection()->scalar("SELECT Resource || '|' || Date_Fin FROM Reservation", {},
                                        nullptr),
                 QVariant("room|2026-03-12"));
        s.board->Dessiner_Ecran();
        QCOMPARE(s.messages.shown.size(), 4);
        QCOMPARE(QString::fromUtf8(s.folder.read("Qdl_Notes.txt")), (block1 + block2).repeated(2));
    }

    // A notes file that cannot be written is reported once; the board is drawn all the same.
    void notesFileThatCannotBeWritten() {
        Station s;
        s.addResource("Room", 0, 1);
        s.addBooking("Room", QDate(2026, 3, 12), QDate(2026, 3, 11), "Smith");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        QVERIFY(QDir(s.folder.path()).mkdir("Qdl_Notes.txt")); // a folder where the file should be
        s.open();
        QCOMPARE(s.messages.ids(), (QList<int>{0, 880}));
        QVERIFY(s.messages.shown[1].text.contains("Qdl_Notes.txt"));
        QVERIFY(!s.g.Flg_Dessin);
        QCOMPARE(s.g.Nb_Lab, 1);
        s.board->Dessiner_Ecran();
        QCOMPARE(s.messages.ids(), (QList<int>{0, 880, 0})); // not again
        QVERIFY(!s.messages.ids().contains(241));
    }

    // A damaged row stops the redraw with the two drawing messages; the timer stays off until
    // a redraw completes, which starts from an empty set of labels.
    void damagedRowStopsTheRedraw() {
        Station s;
        s.addResource("Room", 0, 1);
        s.addBooking("Room", QDate(2026, 3, 11), QDate(2026, 3, 13), "Good");
        s.addBooking("Room", QDate(2026, 3, 15), QDate(2026, 3, 17), "Bad", 6);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.g.Param_Update = "N";
        s.g.Param_RefreshScreen = "O";
        s.open();
        QCOMPARE(s.messages.ids(), (QList<int>{241, 351}));
        QVERIFY(s.g.Flg_Dessin);
        QVERIFY(!s.board->RefreshScreen->isActive());
        s.board->RefreshScreen_Timer(); // skipped while a drawing is marked as running
        QCOMPARE(s.messages.ids().size(), 2);

        s.exec("UPDATE Reservation SET Couleur = 1 WHERE Nom = 'Bad'");
        s.board->Dessiner_Ecran();
        QVERIFY(!s.g.Flg_Dessin);
        QCOMPARE(s.g.Nb_Lab, 2);
        QCOMPARE(s.board->model.Lab.size(), 2);
        QVERIFY(s.board->RefreshScreen->isActive());
        QCOMPARE(s.board->RefreshScreen->interval(), 30000);
    }

    // A consulting station's timer shows what another station changed.
    void refreshAtAConsultingStation() {
        Station s;
        s.addResource("Room", 0, 1);
        s.addBooking("Room", QDate(2026, 3, 11), QDate(2026, 3, 13), "First");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.g.Param_Update = "N";
        s.g.Param_RefreshScreen = "O";
        s.board->show();
        s.board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.board.get()));
        s.open(ConnectMode::Consult);
        QCOMPARE(s.g.Nb_Lab, 1);
        QVERIFY(s.board->RefreshScreen->isActive());

        // Another process, the sqlite3 shell here, writes the plan while this station consults.
        QProcess other;
        other.start("sqlite3", {s.plan, "INSERT INTO Reservation (Resource, Date_Deb, "
                                        "Date_Fin, Nom, Couleur, Split, GroupId, GroupNb) "
                                        "VALUES ('Room', '2026-03-20', '2026-03-22', "
                                        "'Second', 0, '0', 'C', 0)"});
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);
        s.board->RefreshScreen_Timer();
        QCOMPARE(s.g.Nb_Lab, 2);
        QVERIFY(s.label("Second"));

        // Not while another window of the program is the active one.
        s.addBooking("Room", QDate(2026, 3, 25), QDate(2026, 3, 27), "Third");
        QDialog dialog;
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        s.board->RefreshScreen_Timer();
        QCOMPARE(s.g.Nb_Lab, 2);
        dialog.close();
        s.board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.board.get()));
        // With the availability view shown, the timer draws that view instead.
        int available = 0;
        s.board->availabilityShown = [] { return true; };
        s.board->drawAvailable = [&] { ++available; };
        s.board->RefreshScreen_Timer();
        QCOMPARE(available, 1);
        QCOMPARE(s.g.Nb_Lab, 2);
        s.board->availabilityShown = nullptr;
        // Never at an updating station, nor with the refresh option off.
        s.g.Param_Update = "O";
        s.board->RefreshScreen_Timer();
        QCOMPARE(s.g.Nb_Lab, 2);
        s.g.Param_Update = "N";
        s.g.Param_RefreshScreen = "N";
        s.board->RefreshScreen_Timer();
        QCOMPARE(s.g.Nb_Lab, 2);
        s.g.Param_RefreshScreen = "O";
        s.board->RefreshScreen_Timer();
        QCOMPARE(s.g.Nb_Lab, 3);
    }

    // A drawing nobody asked for that meets the plan held by another station keeps the board
    // as it was and says nothing; the refresh goes on, and shows what the other station changed
    // once the plan is free.
    void aDrawingNobodyAskedForKeepsTheBoard_data() {
        QTest::addColumn<bool>("timer");
        QTest::newRow("the refresh timer") << true;
        QTest::newRow("the days and rows again after another window closed") << false;
    }
    void aDrawingNobodyAskedForKeepsTheBoard() {
        QFETCH(bool, timer);
        Station s;
        consultingBoard(s, 3);
        Board &b = *s.board;
        const auto drawAgain = [&] {
            if (timer)
                b.RefreshScreen_Timer();
            else
                b.Redraw_Screen(QStringLiteral("DR"), DrawingFor::Nobody);
        };
        const QImage before = b.grab().toImage();
        // The other station renames the booking in its long write.
        s.exec("UPDATE Reservation SET Nom = 'Renamed' WHERE Nom = 'First'");
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            drawAgain();
            QVERIFY(s.messages.shown.isEmpty());
            QVERIFY(!s.g.Flg_Dessin);
            QVERIFY(b.RefreshScreen->isActive());
            QCOMPARE(s.g.Nb_Lab, 2);
            QVERIFY(s.label("First"));
            QCOMPARE(b.model.Jour[2].BackColor, 255);
            QCOMPARE(b.model.Res_Lib[2].Caption, QString("R3"));
            QCOMPARE(b.grab().toImage(), before);
        }
        b.RefreshScreen_Timer();
        QVERIFY(s.messages.shown.isEmpty());
        QVERIFY(s.label("Renamed"));
        QVERIFY(!s.label("First"));
        QCOMPARE(b.model.Jour[2].BackColor, 255);
        QVERIFY(b.RefreshScreen->isActive());
    }

    // A drawing the user asked for that meets the plan held says once, in the station's
    // language, that it is busy (never that it is damaged): the days and rows it could not read
    // are drawn without marks, names or bookings, never with those of other days or rows, and the
    // refresh that follows the hold reads them.
    void aDrawingTheUserAskedForSaysTheBusyPlanOnce_data() {
        QTest::addColumn<QString>("scroll");
        QTest::addColumn<int>("lg");
        QTest::newRow("a day later, English") << "day" << 0;
        QTest::newRow("a day later, French") << "day" << 1000;
        QTest::newRow("a row lower, English") << "row" << 0;
        QTest::newRow("a row lower, French") << "row" << 1000;
    }
    void aDrawingTheUserAskedForSaysTheBusyPlanOnce() {
        QFETCH(QString, scroll);
        QFETCH(int, lg);
        Station s;
        consultingBoard(s, 30);
        s.g.Id_Lg = lg;
        Board &b = *s.board;
        b.HScroll->setRange(0, 500);
        {
            const QSignalBlocker quiet(b.HScroll);
            b.HScroll->setValue(s.g.D);
        }
        const int standard[] = {b.model.Jour[0].BackColor, b.model.Jour[1].BackColor};
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            if (scroll == "day")
                b.HScroll->setValue(s.g.D + 1); // the red day moves to column 1
            else
                b.VScroll->setValue(1);
            QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead});
            QCOMPARE(s.messages.shown[0].text, Res_Text(PlanBusyRead + lg));
            QVERIFY(!s.g.Flg_Dessin);
            QVERIFY(b.RefreshScreen->isActive());
            QCOMPARE(s.g.Nb_Lab, 0);
            QVERIFY(!anyBookingShown(b.model));
            if (scroll == "day") {
                // The days of the new window, unread, in their standard colours.
                QCOMPARE(b.model.Jour[0].Caption, QString("W\r\n11"));
                QCOMPARE(b.model.Jour[1].BackColor, standard[1]);
                QCOMPARE(b.model.Jour[2].BackColor, standard[0]);
                QCOMPARE(b.model.Res_Lib[0].Caption, QString("R1")); // the same rows
            } else {
                QCOMPARE(b.model.Jour[2].BackColor, 255); // the same days
                QCOMPARE(b.model.Res_Lib[0].Caption, QString());
                QCOMPARE(b.model.Res_Lib[21].Caption, QString());
            }
        }
        b.RefreshScreen_Timer();
        QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead}); // not again
        if (scroll == "day") {
            QCOMPARE(b.model.Jour[1].BackColor, 255);
            QVERIFY(s.label("First"));
        } else {
            QCOMPARE(b.model.Res_Lib[0].Caption, QString("R2"));
            QVERIFY(s.label("Second"));
            QCOMPARE(s.label("Second")->Top, 720 + 240 - 250); // on the first row now
        }
    }

    // A plan that is really damaged still stops the drawing with the two drawing messages,
    // whoever asked for it; the refresh timer reads the rooms too.
    void aDamagedPlanStillStopsTheDrawing_data() {
        QTest::addColumn<bool>("timer");
        QTest::addColumn<QString>("table");
        QTest::newRow("the refresh timer") << true << "Reservation";
        QTest::newRow("a scroll") << false << "Reservation";
        QTest::newRow("the refresh timer, the rooms damaged") << true << "Resource";
    }
    void aDamagedPlanStillStopsTheDrawing() {
        QFETCH(bool, timer);
        QFETCH(QString, table);
        Station s;
        consultingBoard(s, 3);
        const RefusingPlan damaged(s, PlanRefusal::Damaged, table);
        QVERIFY2(damaged.problem().isEmpty(), qPrintable(damaged.problem()));
        if (timer) {
            s.board->RefreshScreen_Timer();
        } else {
            s.board->HScroll->setRange(0, 500);
            s.board->HScroll->setValue(s.g.D + 1);
        }
        QCOMPARE(s.messages.ids(), (QList<int>{241, 351}));
        QVERIFY(s.g.Flg_Dessin);
        QVERIFY(!s.board->RefreshScreen->isActive());
    }

    void scrollBars() {
        Station s;
        s.addResource("Room", 0, 1);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.board->HScroll->setRange(0, 500);
        {
            const QSignalBlocker block(s.board->HScroll);
            s.board->HScroll->setValue(s.g.D);
        }
        // Without a plan the horizontal bar redraws the headers; the vertical one does nothing.
        s.board->HScroll->setValue(s.g.D + 5);
        QCOMPARE(s.g.D, 73);
        QCOMPARE(s.board->model.Jour[0].Caption, QString("S\r\n15"));
        s.board->VScroll->setRange(0, 10);
        s.board->VScroll->setValue(3);
        QCOMPARE(s.g.r, 0);

        s.open();
        s.board->HScroll->setValue(s.g.D + 1);
        QCOMPARE(s.g.D, 69); // opening the plan showed today first
        QCOMPARE(s.g.D_Old, 69);
        QCOMPARE(s.g.DD, Origin.addDays(69));
        QCOMPARE(s.board->model.Jour[0].Caption, QString("W\r\n11"));
        // With the availability view shown the vertical bar does nothing either.
        s.board->availabilityShown = [] { return true; };
        s.board->VScroll->setRange(0, 10);
        s.board->VScroll->setValue(2);
        QCOMPARE(s.g.r, 0);
    }
};

QDL_TEST(BoardDrawing)
#include "tst_BoardDrawing.moc"
