// The mouse on the bookings and the empty cells of the board, through the widget: a booking
// dragged to another room and day, a drop onto a row changed meanwhile, the free days shown
// while an empty cell is held, the new booking of a right press on an empty cell, a press on a
// window whose bookings a refused drawing left unread, the selection of a right press on a
// label, a consulting station that does nothing, and the booking navigation window.
#include "TestMain.h"

#include "BoardStation.h"
#include "PlanDump.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "UserPress.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/board/BoardScrolling.h"
#include "gui/board/BookingControl.h"
#include "gui/board/BookingMouse.h"
#include "gui/board/DayHeader.h"
#include "gui/bookings/EditorDialog.h"
#include "gui/bookings/ReservationCreer.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Origin(2026, 1, 1);
const QDate Today(2026, 3, 10); // the first visible day

// A station with the first layout (40 days of 200 twips, 22 rows of 240 twips), five rooms R1
// to R5, its board shown with the mouse on the bookings, the day header and the scrolling.
struct Station : BoardStation {
    BookingMouse *mouse = nullptr;

    Station() : BoardStation(Origin, Today) {
        new DayHeader(g, *board);
        new BoardScrolling(g, *board);
        mouse = new BookingMouse(g, *board);
        showWithDaysTo(QDate(2028, 8, 31));
        for (int i = 1; i <= 5; ++i)
            addResource(QStringLiteral("R%1").arg(i), 0, i);
    }
    void open(ConnectMode mode = ConnectMode::Update) {
        openStation(mode);
        g.Param_LockDate = QStringLiteral("N");
        board->Dessiner_Ecran();
    }
    QPoint middleOf(const BoardLabel &l) const {
        return QPoint((l.Left + l.Width / 2) / 15, (l.Top + l.Height / 2) / 15);
    }
    // The middle of the cell of visible row `row` and day `day`.
    QPoint cell(int row, int day) const {
        const BoardModel &m = board->model;
        return QPoint((m.Grid_Left + day * 200 + 100) / 15, (m.Grid_Top + row * 240 + 120) / 15);
    }
    // The booking `name` on `room`, member of group `groupNb`, with the group's head row.
    void addGroupMember(const QString &room, QDate from, QDate to, const QString &name,
                        int groupNb) {
        addBooking(room, from, to, name, 0, "0", groupNb);
        exec("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, "
             "HowMany, Split, GroupId, GroupNb) VALUES ('', ?, ?, 0, 0, ?, 1, '3', 'L', ?)",
             {from, to, name, groupNb});
    }
    QVariantList stored() {
        return {scalar("SELECT Resource FROM Reservation"),
                scalar("SELECT Date_Deb FROM Reservation").toDate(),
                scalar("SELECT Date_Fin FROM Reservation").toDate()};
    }
    // A drag with the left button from `from` to `to` in small steps.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(board.get(), Qt::LeftButton, {}, from);
        for (int k = 1; k <= 8; ++k)
            QTest::mouseMove(board.get(), from + (to - from) * k / 8);
        QTest::mouseRelease(board.get(), Qt::LeftButton, {}, to);
    }
};

} // namespace

class BookingMouseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Gripped by its middle and dropped two columns right and one row down: the booking is on
    // the next room two days later, as long as before, and drawn there.
    void dragToAnotherRoomTwoDaysLater() {
        Station s;
        s.addBooking("R1", Today.addDays(2), Today.addDays(5), "Dragged");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        Board &b = *s.board;
        const BoardLabel before = b.model.Lab[0];
        const QPoint grip = s.middleOf(before);
        QTest::mousePress(&b, Qt::LeftButton, {}, grip);
        QVERIFY(b.dragging());
        QVERIFY(!b.RefreshScreen->isActive());
        QTest::mouseRelease(&b, Qt::LeftButton, {}, grip); // dropped where it was: no change
        QCOMPARE(s.stored(), (QVariantList{"R1", Today.addDays(2), Today.addDays(5)}));

        s.drag(grip, grip + QPoint(27, 16)); // 405 twips right, 240 down
        QVERIFY(!b.dragging());
        QCOMPARE(s.stored(), (QVariantList{"R2", Today.addDays(4), Today.addDays(7)}));
        QCOMPARE(b.model.Nb_Lab, 1);
        QCOMPARE(b.model.Lab[0].Top, before.Top + 240);
        QCOMPARE(b.model.Lab[0].Left, before.Left + 400);
        QCOMPARE(s.g.Res_L, QString("R2"));
        QVERIFY(s.messages.shown.isEmpty());

        // Dates locked: only the room changes. Dropped on the day header: the first row.
        s.g.Param_LockDate = QStringLiteral("O");
        s.drag(s.middleOf(b.model.Lab[0]), s.middleOf(b.model.Jour[10]));
        QCOMPARE(s.stored(), (QVariantList{"R1", Today.addDays(4), Today.addDays(7)}));

        // A blocked booking is not dragged.
        QVERIFY(s.exec("UPDATE Reservation SET Blocage = 1"));
        b.Dessiner_Ecran();
        QTest::mousePress(&b, Qt::LeftButton, {}, s.middleOf(b.model.Lab[0]));
        QVERIFY(!b.dragging());
        QTest::mouseRelease(&b, Qt::LeftButton, {}, s.middleOf(b.model.Lab[0]));
    }

    // Another station wrote the booking while it was dragged. Its remark or its invoice number,
    // written behind the board, leave it the booking dragged: it moves, keeping them as the plan
    // holds them. Its name, persons, dates or colour changed, the booking deleted, or another
    // booking made on its row number: the drop says 266 and writes nothing, and the board shows
    // what the file holds.
    void dropOntoARowChangedMeanwhile_data() {
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("drawn"); // the captions drawn afterwards
        QTest::addColumn<int>("lg");
        QTest::newRow("remark written, English")
            << QStringList{"UPDATE Reservation SET Remarque = 'Late'"} << true << "Dragged" << 0;
        QTest::newRow("invoice posted, French")
            << QStringList{"UPDATE Reservation SET InvNb = 12"} << true << "Dragged" << 1000;
        QTest::newRow("renamed, English")
            << QStringList{"UPDATE Reservation SET Nom = 'Renamed'"} << false << "Renamed" << 0;
        QTest::newRow("persons changed, French")
            << QStringList{"UPDATE Reservation SET HowMany = 3"} << false << "Dragged" << 1000;
        QTest::newRow("dates changed, English")
            << QStringList{"UPDATE Reservation SET Date_Fin = date(Date_Fin, '+1 day')"} << false
            << "Dragged" << 0;
        QTest::newRow("colour changed, French")
            << QStringList{"UPDATE Reservation SET Couleur = 4"} << false << "Dragged" << 1000;
        QTest::newRow("deleted, English")
            << QStringList{"DELETE FROM Reservation"} << false << "" << 0;
        QTest::newRow("another booking on its row number, French")
            << QStringList{"DELETE FROM Reservation",
                           "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                           "Couleur, Nom, HowMany, Split, GroupId, GroupNb) VALUES ('R1', "
                           "'2026-03-12', '2026-03-15', 0, 0, 'Other', 1, '0', 'C', 0)"}
            << false << "Other" << 1000;
    }
    void dropOntoARowChangedMeanwhile() {
        QFETCH(QStringList, meanwhile);
        QFETCH(bool, moved);
        QFETCH(QString, drawn);
        QFETCH(int, lg);
        Station s;
        s.g.Id_Lg = lg;
        s.addBooking("R1", Today.addDays(2), Today.addDays(5), "Dragged");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        Board &b = *s.board;
        const qint64 rowId = s.scalar("SELECT rowid FROM Reservation").toLongLong();
        const int top = b.model.Lab[0].Top;
        const QPoint grip = s.middleOf(b.model.Lab[0]);
        QTest::mousePress(&b, Qt::LeftButton, {}, grip);
        for (const QString &sql : meanwhile) // another station
            QVERIFY2(s.exec(sql), qPrintable(s.planError()));
        if (meanwhile.size() > 1) // the number of the row deleted goes to the next one made
            QCOMPARE(s.scalar("SELECT rowid FROM Reservation WHERE Nom = 'Other'").toLongLong(),
                     rowId);
        const QString before = planDump(s.g.Cnt_DB);
        QTest::mouseMove(&b, grip + QPoint(0, 32));
        QTest::mouseRelease(&b, Qt::LeftButton, {}, grip + QPoint(0, 32)); // two rows down
        QStringList captions;
        for (int i = 0; i < b.model.Nb_Lab; ++i)
            captions << b.model.Lab[i].Caption;
        QCOMPARE(captions.join(','), drawn);
        if (!moved) {
            QCOMPARE(s.messages.ids(), QList<int>{266});
            QCOMPARE(s.messages.shown.first().text, Res_Text(266 + lg));
            QCOMPARE(planDump(s.g.Cnt_DB), before);
            return;
        }
        QCOMPARE(s.messages.ids(), QList<int>{});
        QCOMPARE(s.scalar("SELECT Resource || '|' || ifnull(Remarque, '') || '|' || "
                          "ifnull(InvNb, '') FROM Reservation WHERE rowid = ?",
                          {rowId})
                     .toString(),
                 lg ? QString("R3||12") : QString("R3|Late|"));
        QCOMPARE(b.model.Lab[0].Top, top + 480);
    }

    // A label dropped on the row of a resource that another station renamed (its bookings with
    // it) or deleted since the board was drawn: the booking is not written on a name the plan
    // no longer has. That is said naming it (899), and the board shows what the file holds.
    void aDropOnARowWhoseResourceWentMeanwhile_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("stored");   // the booking's resource at the end
        QTest::addColumn<QString>("thirdRow"); // the caption of the board's third row then
        QTest::newRow("nothing changed") << QString() << 0 << "R3"
                                         << "R3";
        QTest::newRow("renamed, English")
            << "UPDATE Resource SET Resource = 'R3X' WHERE Resource = 'R3'" << 0 << "R1"
            << "R3X";
        QTest::newRow("deleted, French")
            << "DELETE FROM Resource WHERE Resource = 'R3'" << 1000 << "R1"
            << "R4";
    }
    void aDropOnARowWhoseResourceWentMeanwhile() {
        QFETCH(QString, meanwhile);
        QFETCH(int, lg);
        QFETCH(QString, stored);
        QFETCH(QString, thirdRow);
        Station s;
        s.g.Id_Lg = lg;
        s.addBooking("R1", Today.addDays(2), Today.addDays(5), "Dragged");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        Board &b = *s.board;
        if (!meanwhile.isEmpty())
            QVERIFY2(s.exec(meanwhile), qPrintable(s.planError())); // another station
        const int top = b.model.Lab[0].Top;
        const QPoint grip = s.middleOf(b.model.Lab[0]);
        s.drag(grip, grip + QPoint(0, 32)); // two rows down: R3 as the board shows it
        if (meanwhile.isEmpty()) {
            QCOMPARE(s.messages.ids(), QList<int>{});
        } else {
            QCOMPARE(s.messages.ids(), QList<int>{899});
            QCOMPARE(s.messages.shown.first().text,
                     Res_Text(899 + lg).replace(QLatin1Char('|'), QStringLiteral("R3")));
        }
        QCOMPARE(s.stored(), (QVariantList{stored, Today.addDays(2), Today.addDays(5)}));
        QCOMPARE(b.model.Res_Lib[2].Caption, thirdRow);
        QCOMPARE(b.model.Lab[0].Top, top + (stored == QLatin1String("R3") ? 480 : 0));
    }

    // A left press on an empty cell shows the free days around it until the release; nothing
    // on a row without a resource.
    void freeDaysWhileTheCellIsHeld() {
        Station s;
        s.addBooking("R1", Today, Today.addDays(10), "First");
        s.addBooking("R1", Today.addDays(15), Today.addDays(18), "Next");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        Board &b = *s.board;
        const BoardLabel &gap = b.model.Trou;
        QTest::mousePress(&b, Qt::LeftButton, {}, s.cell(0, 12));
        QVERIFY(gap.Visible);
        QCOMPARE(gap.Caption, QString("5  days"));
        QCOMPARE(gap.Left, b.model.Grid_Left + 12 * 200 + 105);
        QCOMPARE(gap.Top, b.model.Grid_Top + 240 - s.g.Lab_E);
        QCOMPARE(s.g.Res_L, QString("R1"));
        QCOMPARE(s.g.DD_L, Today.addDays(12));
        QCOMPARE(s.g.I_L, -1);
        QVERIFY(b.RefreshScreen->isActive());
        QTest::mouseRelease(&b, Qt::LeftButton, {}, s.cell(0, 12));
        QVERIFY(!gap.Visible);

        QTest::mousePress(&b, Qt::LeftButton, {}, s.cell(1, 12));
        QCOMPARE(gap.Caption, QString("39  days"));
        QTest::mouseRelease(&b, Qt::LeftButton, {}, s.cell(1, 12));
        QTest::mousePress(&b, Qt::LeftButton, {}, s.cell(6, 12));
        QVERIFY(!gap.Visible);
        QTest::mouseRelease(&b, Qt::LeftButton, {}, s.cell(6, 12));
        QVERIFY(s.windows.shownNames.isEmpty());
    }

    // A right press on an empty cell opens the new-booking dialog on that room and day.
    void rightPressOnAnEmptyCellOpensTheNewBooking() {
        Station s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        QString resource;
        QDate day;
        s.windows.then([&](QDialog &d) {
            resource = s.g.Res_L;
            day = s.g.DD_L;
            d.reject();
        });
        QTest::mousePress(s.board.get(), Qt::RightButton, {}, s.cell(2, 3));
        QTest::mouseRelease(s.board.get(), Qt::RightButton, {}, s.cell(2, 3));
        QCOMPARE(s.windows.shownNames, QStringList{"ReservationCreer"});
        QCOMPARE(resource, QString("R3"));
        QCOMPARE(day, Today.addDays(3));
        QVERIFY(!s.board->model.Trou.Visible);
        // Below the last room nothing opens.
        QTest::mousePress(s.board.get(), Qt::RightButton, {}, s.cell(7, 3));
        QCOMPARE(s.windows.shownNames.size(), 1);
    }

    // A new booking opened by a right press on a row whose resource another station renames
    // before Create: 899, and the dialog's lists read again. Whether the user then books on the
    // resource under its new name or leaves, the board draws its rows again as the plan has
    // them, the booking on its row.
    void aNewBookingThatMetARenamedRowDrawsTheRowsAgain_data() {
        QTest::addColumn<bool>("booked");
        QTest::addColumn<int>("lg");
        QTest::newRow("booked on the new name, English") << true << 0;
        QTest::newRow("left, French") << false << 1000;
    }
    void aNewBookingThatMetARenamedRowDrawsTheRowsAgain() {
        QFETCH(bool, booked);
        QFETCH(int, lg);
        Station s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        s.messages.answers << MsgAnswer::Ok << MsgAnswer::No; // 899; 284: leave without saving
        s.windows.then([&](QDialog &d) {
            auto &w = static_cast<ReservationCreer &>(d);
            // The right button let go over the board, as the dialog opens on its press.
            QTest::mouseRelease(s.board.get(), Qt::RightButton, {}, s.cell(2, 3));
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("R3"));
            QVERIFY(s.exec("UPDATE Resource SET Resource = 'R3X' WHERE Resource = 'R3'"));
            w.Nom->setText(QStringLiteral("Durand"));
            pressAsTheUser(*w.Create, Press::Mouse);
            QCOMPARE(s.messages.ids(), QList<int>{899});
            QCOMPARE(w.Category[0]->currentIndex(), -1);
            if (!booked) {
                pressAsTheUser(*w.CdExit, Press::Mouse);
                return;
            }
            w.Category[0]->setCurrentIndex(1); // category 0, after "All categories"
            w.Resource[0]->setCurrentIndex(w.Resource[0]->findText(QStringLiteral("R3X")));
            pressAsTheUser(*w.Create, Press::Mouse);
        });
        QTest::mousePress(s.board.get(), Qt::RightButton, {}, s.cell(2, 3));
        QCOMPARE(s.windows.shownNames, QStringList{"ReservationCreer"});
        const BoardModel &m = s.board->model;
        QCOMPARE(m.Res_Lib[2].Caption, QStringLiteral("R3X"));
        QCOMPARE(m.Nb_Lab, booked ? 1 : 0);
        if (booked) {
            QCOMPARE(s.stored().first(), QVariant("R3X"));
            QCOMPARE(m.Lab[0].Caption, QStringLiteral("Durand"));
        }
    }

    // A scroll whose drawing met the plan held by another station leaves the new window's
    // bookings unread and none shown. A press on a cell that looks empty reads them first: still
    // held, that is said once more and the press shows no gap and opens nothing, even on a cell
    // a booking takes; free again, on an empty cell the gap counts from the bookings read and
    // the new booking opens on the cell, and on a cell of the booking the read draws the press
    // shows no gap and opens nothing.
    void aPressOnAWindowNotReadReadsItFirst_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("lg");
        QTest::addColumn<bool>("onTheBooking");
        for (const bool onTheBooking : {false, true})
            for (const auto &[side, button] :
                 {std::pair{"left", Qt::LeftButton}, std::pair{"right", Qt::RightButton}})
                for (const auto &[language, lg] :
                     {std::pair{"English", 0}, std::pair{"French", 1000}})
                    QTest::addRow("%s, %s%s", side, language,
                                  onTheBooking ? ", on the booking the read draws" : "")
                        << button << lg << onTheBooking;
    }
    void aPressOnAWindowNotReadReadsItFirst() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, lg);
        QFETCH(bool, onTheBooking);
        Station s;
        s.addBooking("R1", Today.addDays(2), Today.addDays(5), "First");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        s.g.Id_Lg = lg;
        Board &b = *s.board;
        const BoardLabel &gap = b.model.Trou;
        const QList<int> busyTwice{PlanBusyRead, PlanBusyRead};
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            b.HScroll->setValue(s.g.D + 1); // the window begins a day later
            QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead});
            QCOMPARE(b.model.Nb_Lab, 0);
            // Day 1 of the window lies under the booking, which is not drawn.
            QTest::mousePress(&b, button, {}, s.cell(0, 1));
            QVERIFY(!gap.Visible);
            QTest::mouseRelease(&b, button, {}, s.cell(0, 1));
            QCOMPARE(s.messages.ids(), busyTwice);
            QCOMPARE(s.messages.shown.last().text, Res_Text(PlanBusyRead + lg));
            QVERIFY(s.windows.shownNames.isEmpty());
        }
        if (onTheBooking) {
            // Day 2 of the window: in the middle of the booking's label once it is drawn.
            QTest::mousePress(&b, button, {}, s.cell(0, 2));
            QCOMPARE(b.model.Nb_Lab, 1);
            QVERIFY(!gap.Visible);
            QTest::mouseRelease(&b, button, {}, s.cell(0, 2));
            QVERIFY(s.windows.shownNames.isEmpty());
            QCOMPARE(s.messages.ids(), busyTwice);
            return;
        }
        QDate day;
        if (button == Qt::RightButton)
            s.windows.then([&](QDialog &d) {
                day = s.g.DD_L;
                d.reject();
            });
        QTest::mousePress(&b, button, {}, s.cell(0, 10));
        QCOMPARE(b.model.Nb_Lab, 1);
        if (button == Qt::LeftButton) {
            // Six free days back to the booking's end, 29 on to the window's last day.
            QVERIFY(gap.Visible);
            QCOMPARE(gap.Caption, QString("35 ") + Res_Text(281 + lg));
        } else {
            QCOMPARE(s.windows.shownNames, QStringList{"ReservationCreer"});
            QCOMPARE(day, Today.addDays(11));
        }
        QTest::mouseRelease(&b, button, {}, s.cell(0, 10));
        QCOMPARE(s.messages.ids(), busyTwice);
    }

    // A left press on an empty cell of a window whose bookings a refused drawing left unread
    // reads them first; the release of that press may be handled while it reads. The gap label
    // is gone once the button is up, whatever the order: the press shows no gap.
    void theGapGoesWithAReleaseHandledWhileThePressReads_data() { addLanguageRows(); }
    void theGapGoesWithAReleaseHandledWhileThePressReads() {
        QFETCH(int, lg);
        Station s;
        s.addBooking("R1", Today.addDays(2), Today.addDays(5), "First");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        s.g.Id_Lg = lg;
        Board &b = *s.board;
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            b.HScroll->setValue(s.g.D + 1);
            QCOMPARE(b.model.Nb_Lab, 0);
        }
        // The release waits in the queue, so that the reading inside the press delivers it.
        const QPoint at = s.cell(0, 10);
        QCoreApplication::postEvent(&b, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                        b.mapToGlobal(at), Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
        QTest::mousePress(&b, Qt::LeftButton, {}, at);
        QCOMPARE(b.model.Nb_Lab, 1);
        QVERIFY(!b.model.Trou.Visible);
        QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead});
        QVERIFY(s.windows.shownNames.isEmpty());

        // On the board drawn, an ordinary press and release: the gap while the button is down.
        QTest::mouseRelease(&b, Qt::LeftButton, {}, at);
        QTest::mousePress(&b, Qt::LeftButton, {}, s.cell(1, 10));
        QVERIFY(b.model.Trou.Visible);
        QTest::mouseRelease(&b, Qt::LeftButton, {}, s.cell(1, 10));
        QVERIFY(!b.model.Trou.Visible);
    }

    // A right press on a label reads its booking with its row and opens its editor, then the
    // group editor when it was asked for there; a split part whose other part is gone opens
    // nothing and becomes a single booking; a change draws the board again.
    void rightPressOnALabelOpensItsEditors() {
        Station s;
        s.addBooking("R2", Today.addDays(1), Today.addDays(3), "First", 0, "1");
        s.addGroupMember("R3", Today.addDays(2), Today.addDays(6), "Second", 7);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        Board &b = *s.board;
        b.RefreshScreen->start();
        bool timerStopped = false;
        s.windows.then([&](QDialog &d) {
            QCOMPARE(s.g.I_L, 1);
            QCOMPARE(s.g.B_L, 2);
            QCOMPARE(s.g.Nom_L, QString("Second"));
            QVERIFY(s.g.Row_L.isSet());
            timerStopped = !b.RefreshScreen->isActive();
            s.g.OpenGroup = true; // the group button
            d.reject();
        });
        s.windows.then([&](QDialog &d) {
            QCOMPARE(s.g.GroupNb_L, 7);
            d.reject();
        });
        QTest::mousePress(&b, Qt::RightButton, {}, s.middleOf(b.model.Lab[1]));
        QTest::mouseRelease(&b, Qt::RightButton, {}, s.middleOf(b.model.Lab[1]));
        QCOMPARE(s.windows.shownNames, (QStringList{"Reservation", "ReservationGrp"}));
        QVERIFY(timerStopped);
        QVERIFY(b.RefreshScreen->isActive());
        QVERIFY(!b.dragging());

        QVERIFY(b.model.Lab[0].Caption.contains(QLatin1Char('#')));
        QTest::mousePress(&b, Qt::RightButton, {}, s.middleOf(b.model.Lab[0]));
        QCOMPARE(s.messages.ids(), QList<int>{350});
        QCOMPARE(s.windows.shownNames.size(), 2);
        QCOMPARE(s.scalar("SELECT Split FROM Reservation WHERE Nom = 'First'").toString(),
                 QString("0"));
        QCOMPARE(b.model.Lab[0].Caption, QString("First")); // drawn again

        QStringList opened;
        s.mouse->openBooking = [&](QWidget *) {
            opened << s.g.Nom_L;
            return s.exec("DELETE FROM Reservation WHERE Nom = 'First'");
        };
        QTest::mousePress(&b, Qt::MiddleButton, {}, s.middleOf(b.model.Lab[0]));
        QCOMPARE(opened, QStringList{"First"});
        QCOMPARE(b.model.Nb_Lab, 1); // drawn again
        QVERIFY(b.RefreshScreen->isActive());
        // A blocked booking opens with the right button.
        QVERIFY(s.exec("UPDATE Reservation SET Blocage = 1"));
        b.Dessiner_Ecran();
        QTest::mousePress(&b, Qt::RightButton, {}, s.middleOf(b.model.Lab[0]));
        QCOMPARE(opened, (QStringList{"First", "Second"}));
    }

    // A label whose booking another station changed since the board was drawn, pressed on the
    // board or opened from the navigation window. The booking is opened only while the plan's row
    // at its number is still that booking: its resource renamed (its bookings with it) or its
    // remark written opens it as the plan holds it now, and a save writes it there (not "changed
    // meanwhile"); left without a save, the board draws its rows again as the plan has them. A
    // booking gone is said (888); a row that holds another booking now (the plan gives the number
    // of a deleted last row to the next booking made) or the same one changed otherwise (its
    // dates, another resource) is said (887): nothing opens, nothing is written, and the board
    // shows the plan as it is.
    void aLabelChangedElsewhereOpensOnlyThatBooking_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("saved");          // the editor's Modify, else its leave button
        QTest::addColumn<bool>("fromNavigation"); // the navigation window's Open
        QTest::addColumn<int>("said");            // 0: the editor opens
        QTest::addColumn<int>("lg");
        const auto row = [](const char *meanwhile, bool split, bool saved, bool fromNavigation,
                            int said, int lg) {
            QTest::addRow("%s%s%s%s, %s", meanwhile, split ? ", a split part" : "",
                          said == 0 && !saved ? ", left unsaved" : "",
                          fromNavigation ? ", from the navigation window" : "",
                          lg ? "French" : "English")
                << QString::fromLatin1(meanwhile) << split << saved << fromNavigation << said << lg;
        };
        row("resource renamed", false, true, false, 0, 0);
        row("resource renamed", true, true, false, 0, 1000);
        row("resource renamed", false, false, false, 0, 0);
        row("remark written", false, true, true, 0, 1000);
        row("invoice posted", false, true, false, 0, 0);
        row("invoice posted", true, true, false, 0, 1000);
        row("invoice posted", false, false, true, 0, 1000);
        row("booking deleted", false, false, false, 888, 1000);
        row("booking deleted", true, false, false, 888, 0);
        row("another booking on its row", false, false, false, 887, 0);
        row("another booking on its row", false, false, true, 887, 1000);
        row("another booking on its row, its resource renamed", false, false, false, 887, 1000);
        row("its dates changed", false, false, false, 887, 1000);
        row("moved to another resource", false, false, true, 887, 0);
    }
    void aLabelChangedElsewhereOpensOnlyThatBooking() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, split);
        QFETCH(bool, saved);
        QFETCH(bool, fromNavigation);
        QFETCH(int, said);
        QFETCH(int, lg);
        Station s;
        s.addBooking("R4", Today.addDays(8), Today.addDays(9), "Early");
        s.addBooking("R2", Today.addDays(1), Today.addDays(3), "First", 0, split ? "1" : "0");
        if (split)
            s.addBooking("R3", Today.addDays(3), Today.addDays(6), "First", 0, "2");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        s.g.Id_Lg = lg;
        Board &b = *s.board;
        QCOMPARE(b.model.Nb_Lab, split ? 3 : 2);
        // The first part: the label that starts first.
        int label = 0;
        for (int i = 1; i < b.model.Nb_Lab; ++i)
            if (b.model.Lab[i].Left < b.model.Lab[label].Left)
                label = i;
        QVERIFY(b.model.Lab[label].Caption.startsWith(QStringLiteral("First")));
        const QPoint pressed = s.middleOf(b.model.Lab[label]);
        BookingControl *c = nullptr;
        if (fromNavigation) {
            s.mouse->M_MnlBooking_Click();
            c = s.mouse->control();
            QVERIFY(c);
            while (b.model.Repere.Caption != QStringLiteral("First"))
                pressAsTheUser(*c->Avant, Press::Mouse);
        }
        // The other station. First is the last booking made: a booking made after its deletion
        // takes its row number.
        const qint64 firstRow = s.scalar("SELECT rowid FROM Reservation WHERE Nom = 'First' "
                                         "AND Split <> '2'")
                                    .toLongLong();
        const auto renameR2 = [&] {
            QVERIFY(s.exec("UPDATE Resource SET Resource = 'R2X' WHERE Resource = 'R2'"));
            QVERIFY(s.exec("UPDATE Reservation SET Resource = 'R2X' WHERE Resource = 'R2'"));
        };
        if (meanwhile == "booking deleted") {
            QVERIFY(s.exec("DELETE FROM Reservation WHERE Resource = 'R2'"));
        } else if (meanwhile.startsWith("another booking on its row")) {
            QVERIFY(s.exec("DELETE FROM Reservation WHERE Nom = 'First'"));
            if (meanwhile.endsWith("renamed"))
                renameR2();
            s.addBooking(meanwhile.endsWith("renamed") ? "R2X" : "R2", Today.addDays(1),
                         Today.addDays(3), "Other");
            QCOMPARE(s.scalar("SELECT rowid FROM Reservation WHERE Nom = 'Other'").toLongLong(),
                     firstRow);
        } else if (meanwhile == "its dates changed") {
            QVERIFY(s.exec("UPDATE Reservation SET Date_Fin = ? WHERE Nom = 'First'",
                           {Today.addDays(4)}));
        } else if (meanwhile == "moved to another resource") {
            QVERIFY(s.exec("UPDATE Reservation SET Resource = 'R5' WHERE Nom = 'First'"));
        } else if (meanwhile == "remark written") {
            QVERIFY(s.exec("UPDATE Reservation SET Remarque = 'Late' WHERE Nom = 'First'"));
        } else if (meanwhile == "invoice posted") {
            QVERIFY(s.exec("UPDATE Reservation SET InvNb = 12 WHERE Nom = 'First'"));
        } else {
            renameR2();
        }
        const QString before = planDump(s.g.Cnt_DB);
        const QString room = meanwhile.endsWith("renamed") ? "R2X" : "R2";
        if (said == 0)
            s.windows.then([&](QDialog &d) {
                auto &w = static_cast<EditorDialog &>(d);
                QCOMPARE(w.Nom->text(), QStringLiteral("First"));
                QCOMPARE(w.Category[0]->currentIndex(), 0);
                QCOMPARE(w.Resource[0]->currentText(), room);
                if (split)
                    QCOMPARE(w.Resource[1]->currentText(), QStringLiteral("R3"));
                if (meanwhile == "remark written")
                    QCOMPARE(w.Remarque->toPlainText(), QStringLiteral("Late"));
                if (meanwhile == "invoice posted")
                    QCOMPARE(w.InvNb->text(), QStringLiteral("12"));
                // Inside the press, which still holds the mouse and the keyboard.
                if (!saved) {
                    w.Annuler->click(); // nothing typed: nothing asked
                    return;
                }
                w.Nom->setText(QStringLiteral("Firstly"));
                w.Modify->click();
            });
        if (fromNavigation) {
            c->OpenB_Click();
        } else {
            QTest::mousePress(&b, Qt::RightButton, {}, pressed);
            QTest::mouseRelease(&b, Qt::RightButton, {}, pressed);
        }
        const QStringList captions = [&] {
            QStringList out;
            for (int i = 0; i < b.model.Nb_Lab; ++i)
                out << QString(b.model.Lab[i].Caption).remove(QLatin1Char('#')); // a split part
            out.sort();
            return out;
        }();
        if (said != 0) {
            QCOMPARE(s.messages.ids(), QList<int>{said});
            QCOMPARE(s.messages.shown.first().text, Res_Text(said + lg));
            QVERIFY(s.windows.shownNames.isEmpty());
            QCOMPARE(planDump(s.g.Cnt_DB), before);
            // Drawn again, as the plan has its bookings.
            QStringList now{"Early"};
            if (meanwhile.startsWith("another booking"))
                now << "Other";
            else if (meanwhile != "booking deleted")
                now << "First";
            if (split)
                now << "First";
            now.sort();
            QCOMPARE(captions, now);
            QCOMPARE(b.model.Res_Lib[1].Caption, room);
        } else {
            QCOMPARE(s.messages.ids(), QList<int>{});
            QCOMPARE(s.windows.shownNames.size(), 1);
            const QString name = saved ? "Firstly" : "First";
            QCOMPARE(s.scalar("SELECT group_concat(Resource || '/' || Nom, ',') FROM "
                              "(SELECT * FROM Reservation WHERE Nom <> 'Early' ORDER BY "
                              "Date_Deb)")
                         .toString(),
                     split ? room + "/" + name + ",R3/" + name : room + "/" + name);
            QCOMPARE(b.model.Res_Lib[1].Caption, room); // drawn again
        }
        QVERIFY(b.RefreshScreen->isActive());
    }

    // A right press on a part of a split booking looks for its other part first. Where the plan
    // refuses that search, held by another station or damaged, the press says it as a refused
    // read (busy, or with the reason), opens nothing and writes nothing: the part stays split.
    // The plan answering again, the next press finds the other part and opens the split editor.
    void aSplitPartWhoseOtherPartIsNotReadOpensNothing_data() {
        addRefusalRows({PlanRefusal::Busy, PlanRefusal::Damaged});
    }
    void aSplitPartWhoseOtherPartIsNotReadOpensNothing() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        Station s;
        s.addBooking("R2", Today.addDays(1), Today.addDays(3), "Halves", 0, "1");
        s.addBooking("R2", Today.addDays(3), Today.addDays(6), "Halves", 0, "2");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        s.g.Id_Lg = lg;
        Board &b = *s.board;
        QCOMPARE(b.model.Nb_Lab, 2);
        const QPoint part1 = s.middleOf(b.model.Lab[0]);
        const QString before = planDump(s.g.Cnt_DB);
        {
            const PlanRefusedAs refused(s, refusal, QStringLiteral("Reservation"));
            QVERIFY2(refused.problem().isEmpty(), qPrintable(refused.problem()));
            QTest::mousePress(&b, Qt::RightButton, {}, part1);
            QTest::mouseRelease(&b, Qt::RightButton, {}, part1);
        }
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), refusedReadSaid(lg, refusal));
        QVERIFY(s.windows.shownNames.isEmpty());
        QCOMPARE(planDump(s.g.Cnt_DB), before);
        QVERIFY(b.RefreshScreen->isActive());

        s.windows.then([&](QDialog &d) { d.reject(); });
        QTest::mousePress(&b, Qt::RightButton, {}, part1);
        QTest::mouseRelease(&b, Qt::RightButton, {}, part1);
        QCOMPARE(s.windows.shownNames, QStringList{"ReservationSplit"});
        QCOMPARE(s.messages.shown.size(), 1);
    }

    // At a consulting station neither labels nor empty cells react.
    void aConsultingStationDoesNothing() {
        Station s;
        s.addBooking("R1", Today.addDays(2), Today.addDays(5), "Dragged");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open(ConnectMode::Consult);
        Board &b = *s.board;
        bool opened = false;
        s.mouse->openBooking = [&](QWidget *) { return opened = true; };
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mousePress(&b, button, {}, s.middleOf(b.model.Lab[0]));
            QVERIFY(!b.dragging());
            QTest::mouseRelease(&b, button, {}, s.middleOf(b.model.Lab[0]));
            QTest::mousePress(&b, button, {}, s.cell(1, 1));
            QVERIFY(!b.model.Trou.Visible);
            QTest::mouseRelease(&b, button, {}, s.cell(1, 1));
        }
        QVERIFY(!opened);
        QVERIFY(s.windows.shownNames.isEmpty());
        // A drop handed to a label is ignored there as well.
        s.mouse->dragArmed = true;
        s.mouse->Lab_DragDrop(0, 10, 10);
        QCOMPARE(s.stored(), (QVariantList{"R1", Today.addDays(2), Today.addDays(5)}));
    }

    // The navigation window: its buttons act only with a plan open for changes and the bookings
    // shown, stepping and opening only with labels, New only with a room on the first row; its
    // index comes back within the labels after a drawing with fewer; it closes when the plan
    // goes to consultation.
    void bookingNavigationWindow() {
        Station s;
        s.addBooking("R1", Today.addDays(-3), Today.addDays(3), "One");
        s.addBooking("R2", Today.addDays(2), Today.addDays(4), "Two");
        s.addBooking("R3", Today.addDays(3), Today.addDays(5), "Three");
        QVERIFY2(s.planOk(), qPrintable(s.planError()));

        // Without a plan only Exit acts.
        s.mouse->M_MnlBooking_Click();
        QPointer<BookingControl> c = s.mouse->control();
        QVERIFY(c && c->isVisible());
        QCOMPARE(c->windowTitle(), QString("Quendalimbar [Booking control]"));
        const auto enabled = [&] {
            QString flags;
            for (QPushButton *button : {c->Arriere, c->Avant, c->OpenB, c->NewB, c->Sortir})
                flags += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return flags;
        };
        QCOMPARE(enabled(), QString("00001"));
        QVERIFY(!s.board->model.Repere.Visible);

        s.open();
        s.mouse->planChanged();
        QCOMPARE(enabled(), QString("11111"));
        const BoardModel &m = s.board->model;
        QCOMPARE(m.Repere.Caption, m.Lab[0].Caption);
        QVERIFY(m.Repere.Visible);
        // The first stay began before the first visible day: the marker keeps to the days.
        QVERIFY(m.Lab[0].Left < m.Grid_Left);
        QCOMPARE(m.Repere.Left, m.Grid_Left);
        QCOMPARE(m.Repere.Left + m.Repere.Width, m.Lab[0].Left + m.Lab[0].Width);
        c->Arriere_Click();
        QCOMPARE(c->Cur_Index, 2);
        QCOMPARE(m.Repere.Left, m.Lab[2].Left);
        c->Avant_Click();
        QCOMPARE(c->Cur_Index, 0);

        // Drawn again with one label: the index comes back within it.
        c->Arriere_Click();
        QVERIFY(s.exec("DELETE FROM Reservation WHERE Nom <> 'Two'"));
        s.board->Dessiner_Ecran();
        c->Avant_Click();
        QCOMPARE(c->Cur_Index, 0);
        QCOMPARE(m.Repere.Caption, QString("Two"));
        int openedIndex = -1;
        s.mouse->openBooking = [&](QWidget *) {
            openedIndex = s.g.I_L;
            return false;
        };
        c->OpenB_Click();
        QCOMPARE(openedIndex, 0);
        QCOMPARE(s.g.Nom_L, QString("Two"));

        // New books the first row shown, today.
        s.windows.then([&](QDialog &d) {
            QCOMPARE(s.g.Res_L, QString("R1"));
            QCOMPARE(s.g.DD_L, Today);
            d.reject();
        });
        c->NewB_Click();
        QCOMPARE(s.windows.shownNames, QStringList{"ReservationCreer"});

        // Escape closes the window and its marker; the menu entry opens it again.
        QVERIFY(m.Repere.Visible);
        QTest::keyClick(c, Qt::Key_Escape);
        QTRY_VERIFY(!c);
        QVERIFY(!m.Repere.Visible);
        s.mouse->M_MnlBooking_Click();
        c = s.mouse->control();
        QVERIFY(c && c->isVisible());

        // The availability view shown: nothing acts but Exit.
        s.board->availabilityShown = [] { return true; };
        c->Refresh_BookingButtons();
        QCOMPARE(enabled(), QString("00001"));
        s.board->availabilityShown = nullptr;
        // No label, no room on the first row: New is refused too.
        QVERIFY(s.exec("DELETE FROM Reservation"));
        QVERIFY(s.exec("DELETE FROM Resource"));
        s.board->Redraw_Screen(QStringLiteral("R"));
        c->Refresh_BookingButtons();
        QCOMPARE(enabled(), QString("00001"));
        c->NewB_Click();
        QCOMPARE(s.windows.shownNames.size(), 1);

        // The station switched to consultation: the window closes with its marker.
        s.g.Param_Update = QStringLiteral("N");
        s.mouse->planChanged();
        QTRY_VERIFY(!c);
        QVERIFY(!m.Repere.Visible);
    }

    // The editors of the window's Open and New, and of a right press on the label, give the
    // keyboard back to the window the press was made in, however they close (Escape, the close
    // box, the group editor after the booking's): the navigation window for its buttons, pressed
    // by their access keys, where the next Right leaves the board as it is; the board's window
    // for the press on the label (the navigation window open beside), where it scrolls the
    // board. The navigation window marks its first label again.
    void theKeyboardGoesBackWhereThePressWasMade_data() {
        QTest::addColumn<bool>("fromBoard");
        QTest::addColumn<QString>("booking"); // the name of the booking pressed, or "New"
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("editors");
        const auto row = [](bool fromBoard, const char *booking, const char *way,
                            const QStringList &editors) {
            QTest::addRow("%s, %s, from the %s", booking, way,
                          fromBoard ? "board" : "navigation window")
                << fromBoard << QString::fromLatin1(booking) << QString::fromLatin1(way) << editors;
        };
        row(false, "Single", "Escape", {"Reservation"});
        row(false, "Single", "close box", {"Reservation"});
        row(false, "Halves", "Escape", {"ReservationSplit"});
        row(false, "Halves", "close box", {"ReservationSplit"});
        row(false, "Member", "group", {"Reservation", "ReservationGrp"});
        row(false, "New", "Escape", {"ReservationCreer"});
        row(true, "Single", "Escape", {"Reservation"});
        row(true, "Member", "group", {"Reservation", "ReservationGrp"});
    }
    void theKeyboardGoesBackWhereThePressWasMade() {
        QFETCH(bool, fromBoard);
        QFETCH(QString, booking);
        QFETCH(QString, way);
        QFETCH(QStringList, editors);
        Station s;
        s.addBooking("R1", Today.addDays(1), Today.addDays(3), "Single");
        s.addBooking("R2", Today.addDays(1), Today.addDays(3), "Halves", 0, "1");
        s.addBooking("R2", Today.addDays(3), Today.addDays(6), "Halves", 0, "2");
        s.addGroupMember("R3", Today.addDays(2), Today.addDays(6), "Member", 7);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.open();
        Board &b = *s.board;
        s.mouse->M_MnlBooking_Click();
        BookingControl *c = s.mouse->control();
        QVERIFY(c);
        int label = 0;
        while (label < b.model.Nb_Lab && !b.model.Lab[label].Caption.contains(booking))
            ++label;
        QVERIFY(booking == "New" || label < b.model.Nb_Lab);

        for (const QString &editor : editors)
            s.windows.then([&s, editor, way](QDialog &d) {
                QCOMPARE(d.objectName(), editor);
                QVERIFY(QTest::qWaitFor([&] { return d.isActiveWindow(); }));
                if (way == "group" && editor == "Reservation") {
                    pressAsTheUser(*d.findChild<QPushButton *>("cmdGroup"), Press::AccessKey);
                    QTRY_VERIFY(!d.isVisible()); // the button acts once back in the loop
                } else if (way == "close box") {
                    d.close();
                } else {
                    keyAsTheUser(Qt::Key_Escape);
                }
            });
        QWidget *back = fromBoard ? static_cast<QWidget *>(&b) : c;
        if (fromBoard) {
            b.activateWindow();
            QTRY_VERIFY(b.isActiveWindow());
            b.HScroll->setFocus(); // where the board's keys went before
            QTest::mousePress(&b, Qt::RightButton, {}, s.middleOf(b.model.Lab[label]));
            QTest::mouseRelease(&b, Qt::RightButton, {}, s.middleOf(b.model.Lab[label]));
        } else {
            c->activateWindow();
            QTRY_VERIFY(c->isActiveWindow());
            if (booking == "New") {
                pressAsTheUser(*c->NewB, Press::AccessKey);
            } else {
                for (int i = 0; i < label; ++i)
                    pressAsTheUser(*c->Avant, Press::Mouse);
                // Open shares its access key with Exit: the key moves the focus between the
                // two, and Space presses the one it is on.
                for (int i = 0; i < 2 && QApplication::focusWidget() != c->OpenB; ++i)
                    pressAsTheUser(*c->OpenB, Press::AccessKey);
                QCOMPARE(QApplication::focusWidget(), c->OpenB);
                keyAsTheUser(Qt::Key_Space);
            }
        }
        QTRY_VERIFY(s.windows.handlers.isEmpty()); // the press has run its course
        QTRY_COMPARE(QApplication::activeWindow(), back);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == back);
        QCOMPARE(s.windows.shownNames, editors);
        QVERIFY(s.messages.shown.isEmpty());
        QCOMPARE(c->Cur_Index, 0);
        QCOMPARE(b.model.Repere.Caption, b.model.Lab[0].Caption);

        const int day = b.HScroll->value();
        keyAsTheUser(Qt::Key_Right);
        QCOMPARE(b.HScroll->value(), fromBoard ? day + 1 : day);
    }
};

QDL_TEST(BookingMouseTest)
#include "tst_BookingMouse.moc"
