// Moving around the board and its day header, through the board widget: the day statistics
// while a day label is held, the day colour menu, the jump to a date through a month label and
// the calendar, the automatic scrolling of the rows, the drag of a booking label, the keyboard
// on the scroll bars, and a period stored the wrong way round.
#include "TestMain.h"

#include "BoardStation.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "core/board/DayColors.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/board/BoardScrolling.h"
#include "gui/board/DayHeader.h"
#include "gui/bookings/Calendrier.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/platform/PictureBox.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Origin(2026, 1, 1);
const QDate Today(2026, 3, 10); // index 68

// A station with the first layout (40 days of 200 twips, 22 rows of 240 twips), its board with
// the day header and the scrolling, shown.
struct Station : BoardStation {
    DayHeader *days = nullptr;
    BoardScrolling *scrolling = nullptr;

    Station() : BoardStation(Origin, Today) {
        days = new DayHeader(g, *board);
        scrolling = new BoardScrolling(g, *board);
        showWithDaysTo(QDate(2028, 8, 31));
    }
    // Opens the plan, the station's mode going with `mode`, and draws the board.
    void open(ConnectMode mode = ConnectMode::Update) {
        openStation(mode);
        board->Dessiner_Ecran();
    }
    QPoint middleOf(const BoardLabel &l) const {
        return QPoint((l.Left + l.Width / 2) / 15, (l.Top + l.Height / 2) / 15);
    }
    void pressDay(int index, Qt::MouseButton button) {
        QTest::mousePress(board.get(), button, {}, middleOf(board->model.Jour[index]));
    }
    void releaseDay(int index, Qt::MouseButton button) {
        QTest::mouseRelease(board.get(), button, {}, middleOf(board->model.Jour[index]));
    }
};

// `count` resources "R1", "R2" ... in this order.
void rooms(Station &s, int count) {
    for (int i = 1; i <= count; ++i)
        s.addResource(QStringLiteral("R%1").arg(i), 0, i);
}

// A plan of five rooms with a stay through today's column, one arriving and one leaving.
void roomsWithStays(Station &s) {
    rooms(s, 5);
    s.addBooking("R1", Today.addDays(1), Today.addDays(4), "Through");
    s.addBooking("R2", Today.addDays(2), Today.addDays(5), "Arriving");
    s.addBooking("R3", Today.addDays(-1), Today.addDays(2), "Leaving");
}

} // namespace

class BoardMoves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dayStatisticsWhileTheDayIsHeld_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("boxLeft"); // twips
        QTest::newRow("19: right of the column") << 19 << 1340 + 20 * 200;
        QTest::newRow("20: left of the label") << 20 << 1340 + 20 * 200 - 2055;
    }
    void dayStatisticsWhileTheDayIsHeld() {
        QFETCH(int, index);
        QFETCH(int, boxLeft);
        Station s;
        roomsWithStays(s);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open(ConnectMode::Consult); // at every station
        s.pressDay(2, Qt::LeftButton);
        const BoardModel &m = s.board->model;
        QVERIFY(m.InfoJour.Visible);
        QCOMPARE(s.days->Jour_Date, Today.addDays(2));
        const QString text = m.InfoJour.Caption;
        QVERIFY2(text.startsWith("Free rooms = 4\r\nOccupied rooms = 1\r\n"), qPrintable(text));
        QVERIFY2(text.contains("Released rooms = 1\r\nAlloted rooms = 1\r\n"), qPrintable(text));
        QVERIFY(m.DayLine.Visible);
        QCOMPARE(m.DayLine.X1, 1340 + 2 * 200 + 100); // down the middle of the column
        // Painted in front of the bookings: the dark red line and the white box.
        const QImage image = s.board->grab().toImage();
        const int lineX = int(m.DayLine.X1 / 15.0);
        QCOMPARE(image.pixelColor(lineX, 3000 / 15), windowsColor(192));
        QVERIFY(image.pixelColor(lineX + 3, 3000 / 15) != windowsColor(192)); // two pixels wide
        const QRect box((m.InfoJour.Left + 14) / 15, (m.InfoJour.Top + 14) / 15,
                        m.InfoJour.Width / 15, m.InfoJour.Height / 15);
        QCOMPARE(box.size(), QSize(137, 127));
        QCOMPARE(image.pixelColor(box.right() - 2, box.bottom() - 2), QColor(Qt::white));
        s.releaseDay(2, Qt::LeftButton);
        QVERIFY(!m.InfoJour.Visible);
        QVERIFY(!m.DayLine.Visible);

        s.pressDay(index, Qt::LeftButton);
        QCOMPARE(m.InfoJour.Left, boxLeft);
        QCOMPARE(m.InfoJour.Top, 260 + 240);
        // A release anywhere ends the press.
        QTest::mouseRelease(s.board.get(), Qt::LeftButton, {}, QPoint(400, 300));
        QVERIFY(!m.InfoJour.Visible);
        QVERIFY(s.messages.shown.isEmpty());
    }

    // A day held down while another station holds the plan: said once, in the station's
    // language, and neither figures nor line are shown; the next press shows them.
    void dayFiguresInAHold_data() {
        QTest::addColumn<int>("lg");
        QTest::newRow("English") << 0;
        QTest::newRow("French") << 1000;
    }
    void dayFiguresInAHold() {
        QFETCH(int, lg);
        Station s;
        roomsWithStays(s);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open(ConnectMode::Consult);
        s.g.Id_Lg = lg;
        const BoardModel &m = s.board->model;
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            s.pressDay(2, Qt::LeftButton);
            QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead});
            QCOMPARE(s.messages.shown[0].text, Res_Text(PlanBusyRead + lg));
            QVERIFY(!m.InfoJour.Visible);
            QVERIFY(!m.DayLine.Visible);
            s.releaseDay(2, Qt::LeftButton);
        }
        s.pressDay(2, Qt::LeftButton);
        QVERIFY(m.InfoJour.Visible);
        QVERIFY(m.InfoJour.Caption.startsWith(Res_Text(820 + lg) + "4\r\n"));
        QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead});
    }

    void withoutBookingsOrPlanTheLineAlone() {
        {
            Station s;
            rooms(s, 1);
            QVERIFY2(s.planOk(), qPrintable(s.planError()));
            s.open();
            s.pressDay(4, Qt::LeftButton);
            QVERIFY(s.board->model.DayLine.Visible);
            QVERIFY(!s.board->model.InfoJour.Visible);
            s.releaseDay(4, Qt::LeftButton);
        }
        // No plan open: the line alone, and the other buttons do nothing.
        Station s;
        int menus = 0;
        s.days->showDayMenu = [&] { ++menus; };
        s.pressDay(4, Qt::LeftButton);
        QVERIFY(s.board->model.DayLine.Visible);
        QVERIFY(!s.board->model.InfoJour.Visible);
        s.releaseDay(4, Qt::LeftButton);
        s.pressDay(4, Qt::RightButton);
        s.releaseDay(4, Qt::RightButton);
        QCOMPARE(menus, 0);
        QVERIFY(!s.board->model.DayLine.Visible);
    }

    // Red, blue, then standard on a day: its row in the plan and its label.
    void dayColourMenu() {
        Station s;
        rooms(s, 1);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        QList<QString> choices{"red", "blue", "standard"};
        s.days->showDayMenu = [&] {
            QVERIFY(s.days->Flg_DayMenu);
            QVERIFY(!s.board->RefreshScreen->isActive());
            const QString choice = choices.takeFirst();
            if (choice == "red")
                s.days->D_Red_Click();
            else if (choice == "blue")
                s.days->D_Blue_Click();
            else
                s.days->D_Standard_Click();
        };
        const auto rows = [&] {
            const DbRead<QList<DayMark>> marks =
                dayMarks(s.connection(), Origin, Origin.addDays(900));
            return marks.ok() ? marks.value : QList<DayMark>{{}};
        };
        s.pressDay(5, Qt::RightButton);
        s.releaseDay(5, Qt::RightButton);
        QVERIFY(!s.days->Flg_DayMenu);
        QCOMPARE(s.days->Jour_Idx, 5);
        QCOMPARE(rows(), (QList<DayMark>{{Today.addDays(5), 1}}));
        QCOMPARE(s.board->model.Jour[5].BackColor, 255);
        QCOMPARE(s.board->model.Jour[5].ForeColor, WinWhite);
        s.pressDay(5, Qt::MiddleButton);
        QCOMPARE(rows(), (QList<DayMark>{{Today.addDays(5), 2}}));
        QCOMPARE(s.board->model.Jour[5].BackColor, 16711680);
        s.pressDay(5, Qt::RightButton);
        QVERIFY(rows().isEmpty());
        // The standard colours of an odd column: the second pair.
        QCOMPARE(s.board->model.Jour[5].BackColor, s.g.Day_BackColor[1]);
        QCOMPARE(s.board->model.Jour[5].ForeColor, s.g.Day_ForeColor[1]);
        QVERIFY(s.messages.shown.isEmpty());
    }

    void noColourMenuAtAConsultingStation() {
        Station s;
        rooms(s, 1);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open(ConnectMode::Consult);
        int menus = 0;
        s.days->showDayMenu = [&] { ++menus; };
        s.board->RefreshScreen->stop();
        s.pressDay(3, Qt::RightButton);
        QCOMPARE(menus, 0);
        QVERIFY(!s.board->RefreshScreen->isActive()); // left as it was
    }

    // A colour the plan refuses is said once, in the station's language, with the plan's reason
    // (a plan busy at another station in the program's own words for it), and the header shows
    // what the plan holds: a plan busy at another station keeps the colours of the days, a
    // damaged one shows the standard ones.
    void aFailedColourWriteIsReportedAndTheHeaderReadAgain_data() { addRefusalRows(EveryRefusal); }
    void aFailedColourWriteIsReportedAndTheHeaderReadAgain() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        Station s;
        rooms(s, 1);
        s.addDayColor(Today.addDays(3), 2);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        s.g.Id_Lg = lg;
        const int standard = s.board->model.Jour[4].BackColor;
        {
            const RefusingPlan refusing(s, refusal, "DayColor");
            QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
            s.days->showDayMenu = [&] { s.days->D_Red_Click(); };
            s.pressDay(4, Qt::RightButton);
        }
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), refusedWrite(951, lg, refusal));
        QCOMPARE(s.board->model.Jour[4].BackColor, standard);
        if (refusal != PlanRefusal::Damaged)
            QCOMPARE(s.board->model.Jour[3].BackColor, 16711680);
        QCOMPARE(dayMarks(s.connection(), Today, Today.addDays(39)).value,
                 (QList<DayMark>{{Today.addDays(3), 2}}));
    }

    // A click on a month label opens the calendar on the first visible day, limited to the
    // board's days; OK makes the date chosen the first visible day, Cancel and the close box
    // leave the board where it was, and a date past the scroll range shows the last days.
    void jumpToADate_data() {
        QTest::addColumn<QDate>("pick");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("D");
        const int last = int(Origin.daysTo(QDate(2028, 8, 31))) - 39;
        QTest::newRow("OK") << QDate(2026, 7, 14) << "OK" << int(Origin.daysTo(QDate(2026, 7, 14)));
        QTest::newRow("Cancel") << QDate(2026, 7, 14) << "Cancel" << 68;
        QTest::newRow("close box") << QDate(2026, 7, 14) << "close" << 68;
        QTest::newRow("the last day") << QDate(2028, 8, 30) << "OK" << last;
        QTest::newRow("the origin") << Origin << "OK" << 0;
    }
    void jumpToADate() {
        QFETCH(QDate, pick);
        QFETCH(QString, ending);
        QFETCH(int, D);
        Station s;
        rooms(s, 1);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        ModalScript script;
        script.then([&](QDialog &d) {
            auto &picker = static_cast<Calendrier &>(d);
            QCOMPARE(picker.CalF->GetDate(), Today);
            QCOMPARE(picker.CalF->dateFrom(), Origin);
            QCOMPARE(picker.CalF->dateTo(), QDate(2028, 8, 30));
            picker.CalF->SetDate(pick);
            if (ending == "OK")
                picker.OK->click();
            else if (ending == "Cancel")
                picker.Cancel->click();
            else
                picker.close();
        });
        const QPoint month = s.middleOf(s.board->model.Mois[6]);
        QTest::mouseClick(s.board.get(), Qt::LeftButton, {}, month);
        QCOMPARE(script.shownNames, QStringList{"Calendrier"});
        QCOMPARE(s.g.D, D);
        QCOMPARE(s.board->HScroll->value(), D);
        QCOMPARE(s.g.DD, Origin.addDays(D)); // drawn from there
        QCOMPARE(s.board->model.Jour[0].Caption.section("\r\n", 1),
                 QString::number(Origin.addDays(D).day()));
    }

    void jumpWithoutAPlan() {
        Station s;
        ModalScript script;
        script.then([&](QDialog &d) {
            auto &picker = static_cast<Calendrier &>(d);
            picker.CalF->SetDate(QDate(2026, 5, 1));
            picker.OK->click();
        });
        QTest::mouseClick(s.board.get(), Qt::LeftButton, {}, s.middleOf(s.board->model.Mois[0]));
        QCOMPARE(s.g.D, int(Origin.daysTo(QDate(2026, 5, 1))));
        QCOMPARE(s.board->model.Jour[0].Caption, QString("F\r\n1"));
        // A right click on a month label opens nothing.
        QTest::mouseClick(s.board.get(), Qt::RightButton, {}, s.middleOf(s.board->model.Mois[0]));
        QCOMPARE(script.shownNames.size(), 1);
    }

    // While a booking is dragged over the horizontal scroll bar the rows move down one by one
    // to the last; over a header they move up to the first; no tick works during a drawing.
    void automaticScrollingStopsAtBothEnds() {
        Station s;
        rooms(s, 30);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        QCOMPARE(s.board->VScroll->maximum(), 8);
        s.board->VScroll->setValue(5);
        QCOMPARE(s.g.r, 5);

        s.scrolling->HScroll_DragOver(DragState::Enter);
        QVERIFY(s.scrolling->TimerVPlus->isActive());
        QCOMPARE(s.scrolling->TimerVPlus->interval(), 100);
        QTRY_VERIFY(!s.scrolling->TimerVPlus->isActive());
        QCOMPARE(s.board->VScroll->value(), 8);
        QCOMPARE(s.g.r, 8);
        QCOMPARE(s.board->model.Res_Lib[21].Caption, QString("R30"));

        // At the last row the bar's enter starts nothing.
        s.scrolling->HScroll_DragOver(DragState::Enter);
        QVERIFY(!s.scrolling->TimerVPlus->isActive());

        s.scrolling->Jour_DragOver(3, DragState::Enter);
        QVERIFY(s.scrolling->TimerVMoins->isActive());
        s.g.Flg_Dessin = true;
        QTest::qWait(350);
        QCOMPARE(s.board->VScroll->value(), 8);
        s.g.Flg_Dessin = false;
        QTRY_VERIFY(!s.scrolling->TimerVMoins->isActive());
        QCOMPARE(s.board->VScroll->value(), 0);
        QCOMPARE(s.board->model.Res_Lib[0].Caption, QString("R1"));

        // Leaving the month row stops the timer; a drop on a day label too.
        s.board->VScroll->setValue(4);
        s.scrolling->Mois_DragOver(1, DragState::Enter);
        s.scrolling->Mois_DragOver(1, DragState::Leave);
        QVERIFY(!s.scrolling->TimerVMoins->isActive());
        s.scrolling->dragOver({BoardControl::Jour, 2}, {}, DragState::Enter);
        QVERIFY(s.scrolling->TimerVMoins->isActive());
        s.scrolling->dragDrop({BoardControl::Jour, 2});
        QVERIFY(!s.scrolling->TimerVMoins->isActive());
    }

    // A booking label dragged with the left button through the widget: the carrier's outline
    // follows the pointer, the rows scroll down over the horizontal scroll bar and up over the
    // day row, and the release drops on the control under the pointer with the point relative
    // to it; released where nothing takes a drop, the drag ends and the rows stop.
    void dragOfABooking() {
        Station s;
        rooms(s, 30);
        s.addBooking("R1", Today.addDays(2), Today.addDays(5), "Dragged");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        Board &b = *s.board;
        const BoardModel &m = b.model;
        // The left press on a label starts the drag, gripped where it is pressed.
        b.handlers.Lab_MouseDown = [&](int Index, int Button, double X, double Y) {
            if (Button == 1)
                b.beginDrag(Index,
                            {m.Lab[Index].Left + wholeTwips(X), m.Lab[Index].Top + wholeTwips(Y)});
        };
        QStringList drops;
        const auto heard = [&](const QString &control, int index, double x, double y) {
            drops << QStringLiteral("%1 %2 %3,%4").arg(control).arg(index).arg(x).arg(y);
        };
        b.handlers.Lab_DragDrop = [&](int i, double x, double y) { heard("Lab", i, x, y); };
        b.handlers.Jour_DragDrop = [&](int i, double x, double y) { heard("Jour", i, x, y); };
        b.handlers.Mois_DragDrop = [&](int i, double x, double y) { heard("Mois", i, x, y); };
        b.handlers.HScroll_DragDrop = [&](double x, double y) { heard("HScroll", -1, x, y); };
        b.handlers.Form_DragDrop = [&](double x, double y) { heard("Form", -1, x, y); };

        const BoardLabel label = m.Lab[0];
        const QPoint grip = s.middleOf(label);
        QTest::mousePress(&b, Qt::LeftButton, {}, grip);
        QVERIFY(b.dragging());
        QCOMPARE(m.LabDragDrop.Left, label.Left);
        QCOMPARE(m.LabDragDrop.Width, label.Width);

        // Onto the empty board, 30 pixels right and 40 down: the outline follows.
        QTest::mouseMove(&b, grip + QPoint(30, 40));
        QCOMPARE(m.LabDragDrop.Left, label.Left + 30 * 15);
        QCOMPARE(m.LabDragDrop.Top, label.Top + 40 * 15);
        const QImage image = b.grab().toImage();
        const QRect carrier(qRound(m.LabDragDrop.Left / 15.0), qRound(m.LabDragDrop.Top / 15.0),
                            qRound(m.LabDragDrop.Width / 15.0), qRound(270 / 15.0));
        QCOMPARE(image.pixelColor(carrier.left() + 1, carrier.center().y()),
                 windowsColor(16711680));
        QVERIFY(image.pixelColor(carrier.center()) != windowsColor(16711680)); // an outline

        // Over the horizontal scroll bar the rows move down to the last one by one; the outline
        // shows over the bar.
        const QPoint overBar = b.HScroll->geometry().center();
        QTest::mouseMove(&b, overBar);
        QVERIFY(s.scrolling->TimerVPlus->isActive());
        QCOMPARE(b.grab().toImage().pixelColor(qRound(m.LabDragDrop.Left / 15.0) + 1, overBar.y()),
                 windowsColor(16711680));
        QTRY_VERIFY(!s.scrolling->TimerVPlus->isActive());
        QCOMPARE(b.VScroll->value(), 8);
        QCOMPARE(s.g.r, 8);
        QCOMPARE(m.Res_Lib[21].Caption, QString("R30"));
        // Over the day row, up to the first.
        QTest::mouseMove(&b, s.middleOf(m.Jour[6]));
        QVERIFY(s.scrolling->TimerVMoins->isActive());
        QTRY_VERIFY(!s.scrolling->TimerVMoins->isActive());
        QCOMPARE(b.VScroll->value(), 0);
        QCOMPARE(m.Res_Lib[0].Caption, QString("R1"));

        // Dropped on the day label, with the point within it.
        const QPoint dayDrop = s.middleOf(m.Jour[6]);
        QTest::mouseRelease(&b, Qt::LeftButton, {}, dayDrop);
        QVERIFY(!b.dragging());
        QCOMPARE(drops, QStringList{QStringLiteral("Jour 6 %1,%2")
                                        .arg(dayDrop.x() * 15 - m.Jour[6].Left)
                                        .arg(dayDrop.y() * 15 - m.Jour[6].Top)});
        QVERIFY(!s.scrolling->TimerVMoins->isActive());
        // The outline is gone.
        QCOMPARE(b.grab().toImage().pixelColor(carrier.left() + 1, carrier.center().y()),
                 image.pixelColor(carrier.left() - 3, carrier.center().y()));

        // Dropped on the horizontal scroll bar, on the empty board and on a booking label.
        const auto dragTo = [&](QPoint release) {
            QTest::mousePress(&b, Qt::LeftButton, {}, s.middleOf(m.Lab[0]));
            QVERIFY(b.dragging());
            QTest::mouseMove(&b, release);
            QTest::mouseRelease(&b, Qt::LeftButton, {}, release);
            QVERIFY(!b.dragging());
        };
        drops.clear();
        s.board->VScroll->setValue(0);
        const QPoint bar = b.HScroll->geometry().topLeft() + QPoint(10, 2);
        dragTo(bar);
        s.board->VScroll->setValue(0);
        dragTo(QPoint(300, 200));
        dragTo(s.middleOf(m.Lab[0]) + QPoint(2, 0));
        QCOMPARE(drops, (QStringList{QStringLiteral("HScroll -1 %1,%2")
                                         .arg(bar.x() * 15 - m.HScroll.Left)
                                         .arg(bar.y() * 15 - m.HScroll.Top),
                                     QStringLiteral("Form -1 4500,3000"),
                                     QStringLiteral("Lab 0 %1,%2")
                                         .arg((s.middleOf(m.Lab[0]).x() + 2) * 15 - m.Lab[0].Left)
                                         .arg(s.middleOf(m.Lab[0]).y() * 15 - m.Lab[0].Top)}));

        // Below the top of the horizontal scroll bar on the board itself the rows start down;
        // released over the Today button, which takes no drop, the drag ends and they stop.
        drops.clear();
        s.board->VScroll->setValue(0);
        QTest::mousePress(&b, Qt::LeftButton, {}, s.middleOf(m.Lab[0]));
        const QPoint belowTheBar(1, b.HScroll->geometry().top() + 5);
        QCOMPARE(b.controlAt(belowTheBar).kind, BoardControl::Form);
        QTest::mouseMove(&b, belowTheBar);
        QVERIFY(s.scrolling->TimerVPlus->isActive());
        QTest::mouseMove(&b, b.Today->geometry().center());
        QVERIFY(s.scrolling->TimerVPlus->isActive());
        QTest::mouseRelease(&b, Qt::LeftButton, {}, b.Today->geometry().center());
        QVERIFY(!b.dragging());
        QVERIFY(!s.scrolling->TimerVPlus->isActive());
        QVERIFY(drops.isEmpty());
    }

    void scrollBarsTakeTheKeyboard() {
        Station s;
        rooms(s, 30);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        // The Today button, which has the focus at start-up, hands the keys that move the days
        // and the focus to the day scroll bar; its other keys stay with it.
        s.board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.board.get()));
        s.board->Today->setFocus();
        QTest::keyClick(s.board->Today, Qt::Key_Right);
        QCOMPARE(s.g.D, 69);
        QCOMPARE(QApplication::focusWidget(), s.board->HScroll);
        s.board->Today->setFocus();
        QTest::keyClick(s.board->Today, Qt::Key_PageUp);
        QCOMPARE(s.g.D, 39);
        s.board->Today->setFocus();
        QTest::keyClick(s.board->Today, Qt::Key_Tab);
        QCOMPARE(s.g.D, 39);
        s.board->HScroll->setValue(68);
        QTest::keyClick(s.board->HScroll, Qt::Key_Right);
        QCOMPARE(s.g.D, 69);
        QTest::keyClick(s.board->HScroll, Qt::Key_Left);
        QTest::keyClick(s.board->HScroll, Qt::Key_Left);
        QCOMPARE(s.g.D, 67);
        QTest::keyClick(s.board->HScroll, Qt::Key_Right);
        QTest::keyClick(s.board->HScroll, Qt::Key_Right);
        QTest::keyClick(s.board->HScroll, Qt::Key_PageDown);
        QCOMPARE(s.g.D, 99);
        QCOMPARE(s.g.DD, Origin.addDays(99));
        QTest::keyClick(s.board->VScroll, Qt::Key_Down);
        QCOMPARE(s.g.r, 1);
        QCOMPARE(s.board->model.Res_Lib[0].Caption, QString("R2"));
    }

    // A period stored with its start after its end is drawn the right way round and does not
    // stop the drawing.
    void aPeriodStoredTheWrongWayRound() {
        Station s;
        rooms(s, 1);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.g.Schedule_Period[0] = Today.addDays(8);
        s.g.Schedule_Period[1] = Today.addDays(5);
        s.open();
        QVERIFY(!s.g.Flg_Dessin);
        QVERIFY(s.messages.shown.isEmpty());
        QVERIFY(s.board->model.Period[0].Visible);
        QCOMPARE(s.board->model.Period[0].Left, s.board->model.Jour[5].Left);
        QCOMPARE(s.board->model.Period[0].Width, 4 * 200);
    }
};

QDL_TEST(BoardMoves)
#include "tst_BoardMoves.moc"
