// The alarm window on a plan with today fixed: its opening from the menu, the selection of lines
// in each list (twin lines included, by the user's press or key only), the remark written back
// (single bookings, both split parts, a missing other part, a booking changed or deleted at
// another station, the close box with an edit pending, not while the focus is away in another
// window, a plan busy at another station with the real message boxes), the print letters, the
// e-mail button and the printout read back from PDF.
#include "TestMain.h"

#include "FocusAway.h"
#include "NextModal.h"
#include "PlanHeld.h"
#include "ReportsPlan.h"
#include "RightAfterCommit.h"
#include "UserPress.h"
#include "core/platform/ScopedOverride.h"
#include "core/platform/ini/Ini_File.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/platform/PictureBox.h"
#include "gui/platform/QtMessages.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/reports/Alarm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <functional>

using namespace qdl;
using namespace qdltest;

namespace {

// A station with the overstays shown, Leaving 1 and Arrival 2 days, and these bookings:
//   Leaving  Room 1 (Lee, part 1 of a split booking), Room 1 (Ann, leaves tomorrow)
//   Arrival  Room 2 (Bo, part 2 of Lee's booking, arrives tomorrow)
//   Overstay Room 4 (Over, ended two days ago without invoice)
struct AlarmStation : ReportsPlan {
    qint64 lee1 = -1, ann = -1, lee2 = -1, over = -1;
    AlarmStation(ConnectMode mode = ConnectMode::Update) : ReportsPlan(mode) {
        setIni("Alarm", "Extension", "O");
        setIni("Alarm", "Printing", "OONNN");
        setAlarmDays("1", "2", "0", "0");
        ReportRow r;
        r.resource = "Room 1";
        r.from = day(-3);
        r.to = day(1);
        r.name = "Lee";
        r.email = "lee@x.org";
        r.remark = "First\r\nline";
        r.split = "1";
        r.couleur = 2;
        lee1 = book(r);
        ReportRow a;
        a.resource = "Room 1";
        a.from = day(-1);
        a.to = day(1);
        a.name = "Ann";
        a.howMany = 3;
        ann = book(a);
        r.resource = "Room 2";
        r.from = day(1);
        r.to = day(4);
        r.email = QVariant();
        r.remark = QVariant();
        r.split = "2";
        lee2 = book(r);
        ReportRow o;
        o.resource = "Room 4";
        o.from = day(-4);
        o.to = day(-2);
        o.name = "Over";
        over = book(o);
    }
};

QStringList lines(const QListWidget *list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Types `text` at the end of the remark box, then leaves the box as the user does.
void typeRemark(Alarm &w, const QString &text, bool leave = true) {
    w.Remarque_GotFocus();
    w.frame.Remarque->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.frame.Remarque, text);
    if (leave)
        w.Remarque_LostFocus();
}

// The window loaded as its menu entry loads it, shown and in front.
bool shownInFront(Alarm &w) {
    w.openAlarms();
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// The window in front on the booking of line `line` of list `kind`, "Tard" typed at the end of
// its remark box through the keys.
bool typedFor(Alarm &w, int kind, int line) {
    if (!shownInFront(w))
        return false;
    w.selectLine(kind, line);
    QTest::mouseClick(w.frame.Remarque->viewport(), Qt::LeftButton);
    w.frame.Remarque->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.frame.Remarque, "Tard");
    return true;
}

// The window in front on Ann's booking, "Tard" typed into its remark box.
bool typedForAnn(Alarm &w) {
    return typedFor(w, 0, 1);
}

// A click on line `line` of list `kind`, through the window as the user clicks.
void clickLine(Alarm &w, int kind, int line) {
    QListWidget *list = w.List_Alarm[kind];
    const QRect item = list->visualItemRect(list->item(line));
    const QPoint at = list->viewport()->mapTo(&w, item.center());
    QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, at);
}

// The line each list highlights and has current: {current row, selected row} per list, -1 for
// none.
QList<QPair<int, int>> highlights(const Alarm &w) {
    QList<QPair<int, int>> out;
    for (const QListWidget *list : w.List_Alarm) {
        const QList<QListWidgetItem *> selected = list->selectedItems();
        out << qMakePair(list->currentRow(), selected.isEmpty() ? -1 : list->row(selected.first()));
    }
    return out;
}

// The highlights of a window whose frame shows line `line` of list `kind`.
QList<QPair<int, int>> onlyLine(int kind, int line) {
    QList<QPair<int, int>> out(AlarmKindCount, qMakePair(-1, -1));
    out[kind] = qMakePair(line, line);
    return out;
}

// The rows the station has written into the plan since it opened it.
int rowsWritten(const ReportsPlan &s) {
    return s.g.Cnt_DB->scalar("SELECT total_changes()", {}, nullptr).toInt();
}

// The real message boxes, in force while it lives: each box is answered by Return once it is
// the active window, as the user answers it, and the window it came from gets the keyboard back
// by its own activation. The ids shown are kept in their order; `whileShown`, when set, runs as
// the user reads box n (counted from 1), before the answer.
class RealBoxes : public QtMessages {
public:
    MsgAnswer show(const MessageRecord &message) override {
        shown << message.id;
        const int n = int(shown.size());
        onNextModal([this, n](QWidget *box) {
            if (!box->isActiveWindow()) {
                box->activateWindow();
                static_cast<void>(QTest::qWaitForWindowActive(box));
            }
            if (whileShown)
                whileShown(n);
            QTest::keyClick(box, Qt::Key_Return);
        });
        return QtMessages::show(message);
    }
    QList<int> shown;
    std::function<void(int)> whileShown;

private:
    ScopedOverride<MessageService> inForce_{this};
};

// The program's style, noting each focus mark it draws.
class FocusMarks : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element == PE_FrameFocusRect)
            drawn << option->rect;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // The marks drawn as `list` is painted.
    QList<QRect> on(QListWidget *list) {
        drawn.clear();
        static_cast<void>(list->grab());
        return drawn;
    }
    mutable QList<QRect> drawn;
};

// The window active again after a box, and the events that its coming back brings handled.
bool backInFront(Alarm &w) {
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }))
        return false;
    QTest::qWait(100);
    return QApplication::activeWindow() == &w;
}

} // namespace

class AlarmWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // From the menu entry: the lists, the labels, and the first overstay line shown.
    void opensOnTheFirstOverstay() {
        AlarmStation s;
        WindowOpeners openers;
        openers.add("M_Alarm", &Alarm::M_Alarm_Click);
        OpenerContext c(s.g);
        bool seen = false;
        s.windows.then([&](QDialog &d) {
            auto &w = static_cast<Alarm &>(d);
            seen = true;
            QCOMPARE(lines(w.List_Alarm[0]), (QStringList{"Room 1", "Room 1"}));
            QCOMPARE(lines(w.List_Alarm[1]), (QStringList{"Room 2"}));
            QCOMPARE(lines(w.List_Alarm[4]), (QStringList{"Room 4"}));
            QCOMPARE(w.Lib_Alarm[0]->text(), "in the 1 days");
            QCOMPARE(w.Lib_Alarm[2]->text(), "Not set");
            QVERIFY(w.lblOverStay->isVisible());
            QCOMPARE(w.ListNb, 4);
            QCOMPARE(w.List_Alarm[4]->currentRow(), 0);
            QCOMPARE(w.frame.Nom->text(), "Over");
            QCOMPARE(w.frame.NB_Jour->text(), "2");
            QVERIFY(w.frame.Remarque->isReadOnly());
            QVERIFY(w.Ck_Alarm[0]->isChecked() && w.Ck_Alarm[1]->isChecked());
            QVERIFY(!w.Ck_Alarm[2]->isChecked() && !w.Ck_Alarm[4]->isChecked());
            w.OK->click();
        });
        QVERIFY(openers.open("M_Alarm", c));
        QVERIFY(seen);
        QCOMPARE(s.windows.shownNames, QStringList{"Alarm"});
    }

    // Without the overstays (Extension missing): the column is hidden and the window opens on
    // the first Leaving line; an empty plan opens with nothing selected.
    void opensOnTheFirstLeavingLine() {
        AlarmStation s;
        QVERIFY(s.exec("DELETE FROM Reservation WHERE Nom = 'Over'"));
        Ini_Delete("Alarm", "Extension", s.g.PathIni);
        Alarm w(s.g);
        w.openAlarms();
        w.show();
        QVERIFY(!w.lblOverStay->isVisible() && !w.List_Alarm[4]->isVisible());
        QVERIFY(!w.Ck_Alarm[4]->isVisible());
        QCOMPARE(w.ListNb, 0);
        QCOMPARE(w.frame.Nom->text(), "Lee");
        QCOMPARE(w.frame.Email->text(), "lee@x.org");
        QCOMPARE(w.frame.Remarque->toPlainText(), "First\nline");
        QVERIFY(w.frame.Split->isVisible());
        QCOMPARE(w.frame.Split->text(), "1");

        QVERIFY(s.exec("DELETE FROM Reservation"));
        Alarm empty(s.g);
        empty.openAlarms();
        QCOMPARE(empty.ListNb, -1);
        QVERIFY(s.messages.shown.isEmpty());
    }

    // Selecting a line shows its own booking (the second of twin lines too) and clears the
    // other lists' selection.
    void twinLinesAndOtherLists() {
        AlarmStation s;
        Alarm w(s.g);
        w.openAlarms();
        w.show();
        w.selectLine(0, 1);
        QCOMPARE(w.frame.Nom->text(), "Ann");
        QCOMPARE(w.frame.HowMany->text(), "3");
        QVERIFY(!w.frame.Split->isVisible());
        QCOMPARE(w.frame.Email->text(), QString());
        QCOMPARE(w.List_Alarm[4]->currentRow(), -1);
        w.selectLine(1, 0);
        QCOMPARE(w.frame.Nom->text(), "Lee");
        QCOMPARE(w.frame.Resource->text(), "Room 2");
        QCOMPARE(w.frame.Dt_Deb->text(), "11/03/2026");
        QCOMPARE(w.List_Alarm[0]->currentRow(), -1);
        QVERIFY(!w.List_Alarm[0]->currentItem());
        w.selectLine(0, 0);
        QCOMPARE(w.frame.Resource->text(), "Room 1");
        QCOMPARE(w.frame.Dt_Fin->text(), "11/03/2026");
        QCOMPARE(w.frame.Nom->palette().color(QPalette::Base), windowsColor(s.g.Booking_Color[2]));
        QVERIFY(s.messages.shown.isEmpty());
    }

    // The remark goes to the plan when the box is left: to the shown row, to both parts of a
    // split booking, and to the shown part alone when the other one is missing (350, OK alone).
    void remarkWrittenBack_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("partnerGone");
        QTest::addColumn<QStringList>("remarks"); // lee1, ann, lee2
        QTest::addColumn<QList<int>>("messages");
        QTest::newRow("single") << 0 << 1 << false << QStringList{"First\r\nline", "X", "<null>"}
                                << QList<int>{};
        QTest::newRow("part 2 and part 1")
            << 1 << 0 << false << QStringList{"X", "<null>", "X"} << QList<int>{};
        QTest::newRow("part 1 and part 2")
            << 0 << 0 << false << QStringList{"First\r\nlineX", "<null>", "First\r\nlineX"}
            << QList<int>{};
        QTest::newRow("other part missing")
            << 1 << 0 << true << QStringList{"<gone>", "<null>", "X"} << QList<int>{350};
    }
    void remarkWrittenBack() {
        QFETCH(int, list);
        QFETCH(int, line);
        QFETCH(bool, partnerGone);
        AlarmStation s;
        Alarm w(s.g);
        w.openAlarms();
        w.show();
        if (partnerGone)
            QVERIFY(s.exec("DELETE FROM Reservation WHERE rowid = ?", {s.lee1}));
        w.selectLine(list, line);
        typeRemark(w, "X");
        QTEST((QStringList{s.remarkOf(s.lee1), s.remarkOf(s.ann), s.remarkOf(s.lee2)}), "remarks");
        QTEST(s.messages.ids(), "messages");
        if (!s.messages.shown.isEmpty())
            QCOMPARE(s.messages.shown.first().buttons, MsgButtons::Ok);
        // Written again: the window holds the rows as written.
        typeRemark(w, "Y");
        QVERIFY(s.remarkOf(partnerGone ? s.lee2 : s.lee1).endsWith("XY") ||
                s.remarkOf(s.ann) == "XY");
    }

    // Ann's booking changed or deleted at another station while a remark is typed for it, the
    // box left by Tab: one message (930), nothing written. Only her booking is shown again: its
    // remark written elsewhere, the frame shows it as the plan holds it now, so that a remark
    // typed next is written, once. A row that is no longer her booking as the frame showed it
    // (deleted; changed beyond its remark; another booking made on her row's number, as the plan
    // gives a deleted last row's number to the next booking made) counts as gone: the frame keeps
    // her booking, its remark box read-only, also when her line is chosen again, and nothing is
    // written to that row. The lists stay as they are.
    void rowChangedElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("remark"); // in the box after the message
        QTest::addColumn<QString>("stored"); // the row's remark at the end
        const QString gone = "DELETE FROM Reservation WHERE rowid = ?1";
        QTest::newRow("its remark") << "UPDATE Reservation SET Remarque = 'Theirs' WHERE rowid = ?1"
                                    << "Theirs"
                                    << "TheirsSeen";
        QTest::newRow("its persons") << "UPDATE Reservation SET HowMany = 9 WHERE rowid = ?1"
                                     << ""
                                     << "<null>";
        QTest::newRow("its dates, out of the list")
            << "UPDATE Reservation SET Date_Deb = '2026-03-20', Date_Fin = '2026-03-25' "
               "WHERE rowid = ?1"
            << ""
            << "<null>";
        QTest::newRow("deleted") << gone << ""
                                 << "<gone>";
        QTest::newRow("another booking on its row")
            << gone + ";INSERT INTO Reservation (rowid, Resource, Date_Deb, Date_Fin, Blocage, "
                      "Couleur, Nom, HowMany, Remarque, Split, GroupId, GroupNb) SELECT ?1, "
                      "'Room 1', Date_Deb, Date_Fin, 0, 0, 'Zoe', 3, 'Hers', '0', 'C', 0 "
                      "FROM Reservation WHERE Nom = 'Lee' AND Split = '1'"
            << ""
            << "Hers";
    }
    void rowChangedElsewhere() {
        QFETCH(QString, change);
        QFETCH(QString, remark);
        QFETCH(QString, stored);
        const bool gone = stored != "TheirsSeen";
        AlarmStation s;
        RealBoxes boxes;
        Alarm w(s.g);
        QVERIFY(typedForAnn(w));
        for (const QString &sql : change.split(QLatin1Char(';')))
            QVERIFY2(s.exec(sql, {s.ann}), qPrintable(s.planError()));
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        QVERIFY(backInFront(w));
        QCOMPARE(boxes.shown, QList<int>{930});
        QCOMPARE(w.frame.Nom->text(), "Ann");
        QCOMPARE(w.frame.HowMany->text(), "3");
        QCOMPARE(w.frame.Remarque->toPlainText(), remark);
        QCOMPARE(w.frame.Remarque->isReadOnly(), gone);
        QCOMPARE(lines(w.List_Alarm[0]), (QStringList{"Room 1", "Room 1"}));
        QCOMPARE(highlights(w), onlyLine(0, 1));

        if (!gone) {
            const int written = rowsWritten(s);
            QTest::mouseClick(w.frame.Remarque->viewport(), Qt::LeftButton);
            w.frame.Remarque->moveCursor(QTextCursor::End);
            QTest::keyClicks(w.frame.Remarque, "Seen");
            QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
            QCOMPARE(rowsWritten(s) - written, 1);
        }
        w.selectLine(1, 0);
        QVERIFY(!w.frame.Remarque->isReadOnly());
        w.selectLine(0, 1);
        QCOMPARE(w.frame.Nom->text(), "Ann");
        QCOMPARE(w.frame.Remarque->toPlainText(), gone ? "" : remark + "Seen");
        QCOMPARE(w.frame.Remarque->isReadOnly(), gone);
        if (gone) {
            QTest::mouseClick(w.frame.Remarque->viewport(), Qt::LeftButton);
            QTest::keyClicks(w.frame.Remarque, "Again");
            QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
            QCOMPARE(w.frame.Remarque->toPlainText(), "");
        }
        QCOMPARE(s.remarkOf(s.ann), stored);
        QCOMPARE(boxes.shown, QList<int>{930});
    }

    // Lee's remark written from her first part, which writes her other part too. Right after
    // that write, before the window does anything more, another station deletes her other part
    // and makes a booking on its row number ("Zoe"). The arrival list's line of the other part
    // keeps Lee's part as written, its new remark in the frame; the other booking never enters the
    // list, and a remark typed on that line then counts the part as gone (930): nothing is written
    // to Zoe's row.
    void theOtherPartIsTakenAsWritten() {
        RightAfterCommit meanwhile; // before the station opens its plan
        AlarmStation s;
        Alarm w(s.g);
        QVERIFY(shownInFront(w));
        meanwhile.then([&] {
            QVERIFY(s.exec("DELETE FROM Reservation WHERE rowid = ?1", {s.lee2}));
            QVERIFY(s.exec("INSERT INTO Reservation (rowid, Resource, Date_Deb, Date_Fin, "
                           "Blocage, Couleur, Nom, HowMany, Remarque, Split, GroupId, GroupNb) "
                           "VALUES (?1, 'Room 2', ?2, ?3, 0, 0, 'Zoe', 3, 'Hers', '0', 'C', 0)",
                           {s.lee2, s.day(1), s.day(4)}));
        });
        w.selectLine(0, 0);
        typeRemark(w, "X");
        QVERIFY(meanwhile.acted());
        QCOMPARE(s.remarkOf(s.lee1), "First\r\nlineX");
        QCOMPARE(s.remarkOf(s.lee2), "Hers");
        QVERIFY(s.messages.shown.isEmpty());

        clickLine(w, 1, 0);
        QCOMPARE(highlights(w), onlyLine(1, 0));
        QCOMPARE(w.frame.Nom->text(), "Lee");
        QCOMPARE(w.frame.HowMany->text(), "2");
        QCOMPARE(w.frame.Remarque->toPlainText(), "First\nlineX");
        typeRemark(w, "Y");
        QCOMPARE(s.messages.ids(), QList<int>{930});
        QCOMPARE(w.frame.Nom->text(), "Lee");
        QVERIFY(w.frame.Remarque->isReadOnly());
        QCOMPARE(s.remarkOf(s.lee2), "Hers");
        QCOMPARE(s.remarkOf(s.lee1), "First\r\nlineX");
    }

    // A remark the plan refuses (its booking changed at another station): the button pressed
    // from the box, by the mouse or by its access key, does not act on that press, so that the
    // user reads 930 with the box on the remark the plan now holds; a second press acts.
    void aRefusedRemarkHoldsTheButton_data() { addPressRows(); }
    void aRefusedRemarkHoldsTheButton() {
        QFETCH(Press, how);
        AlarmStation s;
        Alarm w(s.g);
        QVERIFY(shownInFront(w));
        w.selectLine(0, 1);
        QVERIFY(s.exec("UPDATE Reservation SET Remarque = 'Theirs' WHERE rowid = ?", {s.ann}));
        QTest::mouseClick(w.frame.Remarque->viewport(), Qt::LeftButton);
        QTest::keyClicks(w.frame.Remarque, "Lost?");
        QSignalSpy pressed(w.OK, &QAbstractButton::pressed);
        QSignalSpy clicked(w.OK, &QAbstractButton::clicked);
        pressAsTheUser(*w.OK, how);
        QCOMPARE(s.messages.ids(), QList<int>{930});
        QCOMPARE(w.frame.Remarque->toPlainText(), "Theirs");
        QCOMPARE(pressed.size(), 0);
        QCOMPARE(clicked.size(), 0);
        QVERIFY(!w.OK->isDown());
        QVERIFY(w.isVisible());
        QCOMPARE(QApplication::focusWidget(), w.OK);
        pressAsTheUser(*w.OK, how);
        QTRY_COMPARE(clicked.size(), 1);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(s.remarkOf(s.ann), "Theirs");
        QCOMPARE(s.messages.ids(), QList<int>{930});
    }

    // Tab into a list where no line is chosen chooses none: the lists keep the line the frame
    // shows, and nothing is written; the Down arrow then chooses the list's first line, which
    // Ctrl and a click on it leave chosen.
    void tabIntoAListChoosesNoLine() {
        AlarmStation s;
        Alarm w(s.g);
        QVERIFY(typedForAnn(w));
        w.List_Alarm[1]->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w.List_Alarm[1]);
        QCOMPARE(highlights(w), onlyLine(0, 1));
        QCOMPARE(w.frame.Nom->text(), "Ann");
        QCOMPARE(s.remarkOf(s.ann), "Tard");
        QTest::keyClick(w.windowHandle(), Qt::Key_Down);
        QCOMPARE(highlights(w), onlyLine(1, 0));
        QCOMPARE(w.frame.Resource->text(), "Room 2");
        QListWidget *list = w.List_Alarm[1];
        const QPoint at = list->viewport()->mapTo(&w, list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::ControlModifier, at);
        QCOMPARE(highlights(w), onlyLine(1, 0));
        QVERIFY(s.messages.shown.isEmpty());
    }

    // A list that gets the keyboard by Tab with no line chosen shows where the keyboard is: the
    // style's focus mark on the line a key would choose (no line chosen, none highlighted), or on
    // a list without lines its whole room; a list without the keyboard shows none.
    void tabIntoAListShowsTheKeyboard() {
        FocusMarks marks;
        AlarmStation s;
        Alarm w(s.g);
        QVERIFY(shownInFront(w));
        const QList<QPair<int, int>> chosen = highlights(w);
        QCOMPARE(chosen, onlyLine(Overstay, 0));
        QListWidget *arrival = w.List_Alarm[Arrival];
        QListWidget *event1 = w.List_Alarm[Event1];
        QCOMPARE(event1->count(), 0);
        for (QListWidget *list : {arrival, event1}) {
            list->setStyle(&marks);
            QCOMPARE(marks.on(list), QList<QRect>());
            list->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), list);
            QCOMPARE(marks.on(list),
                     QList<QRect>{list == arrival ? arrival->visualItemRect(arrival->item(0))
                                                  : event1->viewport()->rect()});
            QCOMPARE(highlights(w), chosen);
            list->setStyle(nullptr);
        }
        QVERIFY(s.messages.shown.isEmpty());
    }

    // The plan held by another station as the remark box is left for a button, pressed by the
    // mouse or by its access key, in the French interface: one message, the program's own in
    // French; the button does not act and the remark waits in the box. Once the plan is free,
    // the next action writes it, once.
    void aRemarkWaitsWhileThePlanIsBusy_data() {
        QTest::addColumn<Press>("how");
        QTest::addColumn<QString>("next");
        QTest::newRow("mouse, then another line") << Press::Mouse << "line";
        QTest::newRow("access key, then print") << Press::AccessKey << "print";
        QTest::newRow("mouse, then leaving the box") << Press::Mouse << "box";
        QTest::newRow("access key, then exit") << Press::AccessKey << "exit";
        QTest::newRow("mouse, then the close box") << Press::Mouse << "close";
        QTest::newRow("access key, then escape") << Press::AccessKey << "escape";
    }
    void aRemarkWaitsWhileThePlanIsBusy() {
        QFETCH(Press, how);
        QFETCH(QString, next);
        AlarmStation s;
        s.g.Id_Lg = 1000;
        Alarm w(s.g);
        QVERIFY(typedForAnn(w));
        PlanHeld other(s);
        QVERIFY(other.held());
        QSignalSpy clicked(w.Printer, &QAbstractButton::clicked);
        pressAsTheUser(*w.Printer, how);
        QCOMPARE(s.messages.ids(), QList<int>{963});
        QCOMPARE(s.messages.shown.first().text, Res_Text(1963));
        QCOMPARE(clicked.size(), 0);
        QCOMPARE(w.frame.Remarque->toPlainText(), "Tard");
        other.release();
        QCOMPARE(s.remarkOf(s.ann), "<null>");

        if (next == "line") {
            w.selectLine(1, 0);
            QCOMPARE(w.frame.Nom->text(), "Lee");
        } else if (next == "print") {
            pressAsTheUser(*w.Printer, how);
            QTRY_COMPARE(clicked.size(), 1);
            QCOMPARE(s.dialogs.printerOptions.size(), 1);
        } else if (next == "box") {
            QTest::mouseClick(w.frame.Remarque->viewport(), Qt::LeftButton);
            QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        } else if (next == "exit") {
            pressAsTheUser(*w.OK, how);
            QTRY_VERIFY(!w.isVisible());
        } else if (next == "close") {
            w.close();
        } else {
            QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
        }
        QCOMPARE(s.remarkOf(s.ann), "Tard");
        QCOMPARE(s.messages.ids(), QList<int>{963});
        QCOMPARE(w.isVisible(), next == "line" || next == "print" || next == "box");
    }

    // A remark typed for the booking shown waits for the plan, held by another station, as the
    // user clicks a line of another list: one message, for the click only (none as the window
    // comes back after it, nor at a later return); the click chooses nothing and the lists show
    // the line whose booking the frame shows. Once the plan is free, the next click shows the
    // line clicked, after the remark is written, once, to the booking it was typed for.
    void aLineOfAnotherListWhileThePlanIsBusy() {
        AlarmStation s;
        s.g.Id_Lg = 1000;
        RealBoxes boxes;
        Alarm w(s.g);
        QVERIFY(typedFor(w, 1, 0));
        PlanHeld other(s);
        QVERIFY(other.held());
        // A window that asked again and again would meet a plan free at the third message.
        boxes.whileShown = [&](int n) {
            if (n == 3)
                other.release();
        };
        clickLine(w, 0, 1);
        QVERIFY(backInFront(w));
        QCOMPARE(boxes.shown, QList<int>{963});
        focusAwayAndBack(w, FocusAway::AnotherWindow);
        QVERIFY(backInFront(w));
        QCOMPARE(boxes.shown, QList<int>{963});
        QCOMPARE(w.frame.Nom->text(), "Lee");
        QCOMPARE(w.frame.Resource->text(), "Room 2");
        QCOMPARE(highlights(w), onlyLine(1, 0));
        QCOMPARE(w.frame.Remarque->toPlainText(), "Tard");

        other.release();
        QCOMPARE(s.remarkOf(s.lee2), "<null>");
        const int written = rowsWritten(s);
        clickLine(w, 0, 1);
        QCOMPARE(w.frame.Nom->text(), "Ann");
        QCOMPARE(highlights(w), onlyLine(0, 1));
        // Both parts of Lee's booking, once.
        QCOMPARE(s.remarkOf(s.lee2), "Tard");
        QCOMPARE(s.remarkOf(s.lee1), "Tard");
        QCOMPARE(rowsWritten(s) - written, 2);
        QCOMPARE(s.remarkOf(s.ann), "<null>");
        QCOMPARE(boxes.shown, QList<int>{963});
    }

    // The press that took the focus from the remark box the plan refused reaches no line of a
    // list: here the plan lets go while the user reads the message, and the line clicked is
    // still not chosen; the next click chooses it.
    void thePressDroppedAfterARefusalOnAListLine() {
        AlarmStation s;
        RealBoxes boxes;
        Alarm w(s.g);
        QVERIFY(typedForAnn(w));
        PlanHeld other(s);
        boxes.whileShown = [&](int) { other.release(); };
        clickLine(w, 1, 0);
        QVERIFY(backInFront(w));
        QCOMPARE(boxes.shown, QList<int>{963});
        QCOMPARE(w.frame.Nom->text(), "Ann");
        QCOMPARE(highlights(w), onlyLine(0, 1));
        QCOMPARE(s.remarkOf(s.ann), "<null>");
        const int written = rowsWritten(s);
        clickLine(w, 1, 0);
        QCOMPARE(w.frame.Resource->text(), "Room 2");
        QCOMPARE(highlights(w), onlyLine(1, 0));
        QCOMPARE(s.remarkOf(s.ann), "Tard");
        QCOMPARE(rowsWritten(s) - written, 1);
        QCOMPARE(boxes.shown, QList<int>{963});
    }

    // The Down arrow in the list of the booking shown, with its remark waiting for the plan
    // held by another station: one message, and the list highlights the line the frame shows;
    // once the plan is free, Down writes the remark once and shows the next line.
    void theDownArrowWhileThePlanIsBusy() {
        AlarmStation s;
        RealBoxes boxes;
        Alarm w(s.g);
        QVERIFY(typedFor(w, 0, 0));
        PlanHeld other(s);
        clickLine(w, 0, 0); // leaves the remark box for the list: refused
        QVERIFY(backInFront(w));
        QCOMPARE(QApplication::focusWidget(), w.List_Alarm[0]);
        QCOMPARE(boxes.shown, QList<int>{963});
        QTest::keyClick(w.windowHandle(), Qt::Key_Down);
        QVERIFY(backInFront(w));
        QCOMPARE(boxes.shown, (QList<int>{963, 963}));
        QCOMPARE(w.frame.Nom->text(), "Lee");
        QCOMPARE(highlights(w), onlyLine(0, 0));
        QCOMPARE(w.frame.Remarque->toPlainText(), "First\nlineTard");

        other.release();
        QCOMPARE(s.remarkOf(s.lee1), "First\r\nline");
        const int written = rowsWritten(s);
        QTest::keyClick(w.windowHandle(), Qt::Key_Down);
        QCOMPARE(w.frame.Nom->text(), "Ann");
        QCOMPARE(highlights(w), onlyLine(0, 1));
        QCOMPARE(s.remarkOf(s.lee1), "First\r\nlineTard");
        QCOMPARE(s.remarkOf(s.lee2), "First\r\nlineTard");
        QCOMPARE(rowsWritten(s) - written, 2);
        QCOMPARE(boxes.shown, (QList<int>{963, 963}));
    }

    // Escape or the close box while the plan is held by another station, the remark box still
    // holding a remark typed: the plan busy (963), the window stays with the remark; closed the
    // same way again once the plan is free, it writes the remark, once, and closes.
    void aFirstBusyRefusalAsTheWindowClosesKeepsIt_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("escape") << true;
        QTest::newRow("close box") << false;
    }
    void aFirstBusyRefusalAsTheWindowClosesKeepsIt() {
        QFETCH(bool, escape);
        AlarmStation s;
        s.g.Id_Lg = 1000;
        RealBoxes boxes;
        Alarm w(s.g);
        QVERIFY(typedForAnn(w));
        const auto closeOnce = [&] {
            if (escape)
                QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
            else
                w.close();
        };
        PlanHeld other(s);
        closeOnce();
        QVERIFY(backInFront(w));
        QCOMPARE(boxes.shown, QList<int>{963});
        QCOMPARE(w.frame.Remarque->toPlainText(), "Tard");
        QCOMPARE(QApplication::focusWidget(), w.frame.Remarque);
        other.release();
        QCOMPARE(s.remarkOf(s.ann), "<null>");
        const int written = rowsWritten(s);
        closeOnce();
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(s.remarkOf(s.ann), "Tard");
        QCOMPARE(rowsWritten(s) - written, 1);
        QCOMPARE(boxes.shown, QList<int>{963});
        QCOMPARE(s.ini("Alarm", "Printing"), "OONNN");
    }

    // The plan still held as the window closes a second time, by Exit, Escape or the close box:
    // the first says the plan is busy and the window stays with the remark, the second says that
    // the remark is not kept, and the window closes.
    void aRemarkThePlanStillCannotTakeIsNotKept_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("exit by the mouse") << "mouse";
        QTest::newRow("exit by its access key") << "key";
        QTest::newRow("escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void aRemarkThePlanStillCannotTakeIsNotKept() {
        QFETCH(QString, how);
        AlarmStation s;
        s.g.Id_Lg = 1000;
        Alarm w(s.g);
        QVERIFY(typedForAnn(w));
        PlanHeld other(s);
        const auto closeOnce = [&] {
            if (how == "mouse" || how == "key")
                pressAsTheUser(*w.OK, how == "mouse" ? Press::Mouse : Press::AccessKey);
            else if (how == "escape")
                QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
            else
                w.close();
        };
        closeOnce();
        QVERIFY(w.isVisible());
        QCOMPARE(w.frame.Remarque->toPlainText(), "Tard");
        closeOnce();
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(s.messages.ids(), (QList<int>{963, 918}));
        QCOMPARE(s.messages.shown.last().text, Res_Text(1918));
        QVERIFY(!w.isVisible());
        other.release();
        QCOMPARE(s.remarkOf(s.ann), "<null>");
        QCOMPARE(s.ini("Alarm", "Printing"), "OONNN");
    }

    // An edit still in the box is written when the window is closed by its close box or Escape,
    // or when another line is selected.
    void pendingEditNeverLost_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << "close";
        QTest::newRow("escape") << "escape";
        QTest::newRow("other line") << "select";
        QTest::newRow("exit") << "exit";
    }
    void pendingEditNeverLost() {
        QFETCH(QString, how);
        AlarmStation s;
        Alarm w(s.g);
        w.openAlarms();
        w.show();
        w.selectLine(0, 1);
        typeRemark(w, "Kept", false);
        QCOMPARE(s.remarkOf(s.ann), "<null>");
        if (how == "close")
            w.close();
        else if (how == "escape")
            QTest::keyClick(&w, Qt::Key_Escape);
        else if (how == "select")
            w.selectLine(1, 0);
        else
            w.OK->click();
        QCOMPARE(s.remarkOf(s.ann), "Kept");
        if (how != "select") {
            QVERIFY(!w.isVisible());
            QCOMPARE(s.ini("Alarm", "Printing"), "OONNN");
        }
    }

    // A remark typed in the box waits there, unwritten, while the focus is away in another
    // program, another window or a popup; Tab, leaving the box, writes it.
    void remarkWaitsWhileTheFocusIsAway_data() { addFocusAwayRows(); }
    void remarkWaitsWhileTheFocusIsAway() {
        QFETCH(FocusAway, away);
        AlarmStation s;
        Alarm w(s.g);
        QVERIFY(shownInFront(w));
        w.selectLine(0, 1);
        QTest::mouseClick(w.frame.Remarque->viewport(), Qt::LeftButton);
        QTest::keyClicks(w.frame.Remarque, "Half");
        focusAwayAndBack(w, away);
        QCOMPARE(w.frame.Remarque->toPlainText(), "Half");
        QCOMPARE(s.remarkOf(s.ann), "<null>");
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        QCOMPARE(s.remarkOf(s.ann), "Half");
    }

    // The remark cannot be typed for an overstay, nor at a consulting station, nor beyond the
    // 250 characters of its column.
    void remarkReadOnlyOrFull() {
        {
            AlarmStation s;
            Alarm w(s.g);
            w.openAlarms();
            w.show();
            QCOMPARE(w.ListNb, 4);
            typeRemark(w, "No");
            QCOMPARE(w.frame.Remarque->toPlainText(), QString());
            QCOMPARE(s.remarkOf(s.over), "<null>");
            w.selectLine(0, 1);
            QVERIFY(!w.frame.Remarque->isReadOnly());
            typeRemark(w, QString(249, 'a') + "bcd");
            QCOMPARE(s.remarkOf(s.ann), QString(249, 'a') + "b");
        }
        {
            AlarmStation s(ConnectMode::Consult);
            Alarm w(s.g);
            w.openAlarms();
            w.show();
            w.selectLine(0, 1);
            QVERIFY(w.frame.Remarque->isReadOnly());
            typeRemark(w, "No");
            QCOMPARE(s.remarkOf(s.ann), "<null>");
        }
    }

    // Exit writes the five print letters; the hidden overstay box keeps the letter read; a
    // letter that cannot be written is told.
    void printLetters() {
        {
            AlarmStation s;
            Alarm w(s.g);
            w.openAlarms();
            w.Ck_Alarm[0]->setChecked(false);
            w.Ck_Alarm[4]->setChecked(true);
            w.OK->click();
            QCOMPARE(s.ini("Alarm", "Printing"), "NONNO");
        }
        {
            AlarmStation s;
            s.setIni("Alarm", "Extension", "N");
            s.setIni("Alarm", "Printing", "OONNO");
            Alarm w(s.g);
            w.openAlarms();
            w.OK->click();
            QCOMPARE(s.ini("Alarm", "Printing"), "OONNO");
        }
        {
            AlarmStation s;
            Alarm w(s.g);
            w.openAlarms();
            s.g.PathIni = s.folder.file("missing/folder/Quendalimbar.ini");
            w.OK->click();
            QCOMPARE(s.messages.ids(), QList<int>{995});
        }
    }

    void mailToTheShownAddress() {
        AlarmStation s;
        Alarm w(s.g);
        w.openAlarms();
        w.selectLine(0, 0);
        w.frame.cmdSendEmail->click();
        QCOMPARE(s.launcher.urls.size(), 1);
        QCOMPARE(s.launcher.urls.first().toString(), "mailto:lee@x.org");
    }

    // The printout read back from PDF: section order, Selection, "*" rows, the overstay column.
    void printout_data() {
        QTest::addColumn<bool>("overStay");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("all") << true << false
                             << QStringList{"EXTENSION ?", "LEAVING : in the 1 days",
                                            "ARRIVAL : in the 2 days", "EVENT 1 : Not set",
                                            "EVENT 2 : Not set"};
        QTest::newRow("overstays hidden")
            << false << false
            << QStringList{"LEAVING : in the 1 days", "ARRIVAL : in the 2 days",
                           "EVENT 1 : Not set", "EVENT 2 : Not set"};
        QTest::newRow("arrival selected") << true << true << QStringList{"ARRIVAL : in the 2 days"};
    }
    void printout() {
        QFETCH(bool, overStay);
        QFETCH(bool, selection);
        AlarmStation s;
        s.setIni("Alarm", "Extension", overStay ? "O" : "N");
        s.setIni("Alarm", "Printing", "NONNN");
        s.book("Star*", 1, 2, "Hidden");
        Alarm w(s.g);
        w.openAlarms();
        s.dialogs.pdfPath = s.folder.file("alarms.pdf");
        s.dialogs.printers.enqueue({true, selection});
        w.Printer->click();
        QVERIFY(s.dialogs.printerOptions.value(0).selectionEnabled);
        QVERIFY(s.g.Set_Portrait);
        QVERIFY(s.messages.shown.isEmpty());
        const QString text = pdfText(s.dialogs.pdfPath);
        QVERIFY2(text.contains("ALARMS : 10/03/2026"), qPrintable(text));
        QFETCH(QStringList, sections);
        qsizetype at = 0;
        for (const QString &section : sections) {
            const qsizetype next = text.indexOf(section, at);
            QVERIFY2(next > at, qPrintable(section));
            at = next;
        }
        for (const QString other : {"EXTENSION ?", "LEAVING", "EVENT 1"})
            if (!sections.join(' ').contains(other))
                QVERIFY2(!text.contains(other), qPrintable(other));
        QVERIFY(!text.contains("Hidden"));
        QVERIFY(text.contains("Room 2"));
        QCOMPARE(text.contains("lee@x.org"), !selection);
        QCOMPARE(text.contains("> First"), !selection);
        QCOMPARE(text.contains("Over"), overStay && !selection);
    }

    // Nothing to print: 355 and no printer box; no box ticked: no Selection; a printer that
    // fails is told; a cancelled box prints nothing.
    void printEdges() {
        {
            AlarmStation s;
            QVERIFY(s.exec("DELETE FROM Reservation"));
            Alarm w(s.g);
            w.openAlarms();
            w.Printer->click();
            QCOMPARE(s.messages.ids(), QList<int>{355});
            QCOMPARE(s.messages.shown.first().icon, MsgIcon::Information);
            QVERIFY(s.dialogs.printerOptions.isEmpty());
        }
        {
            AlarmStation s;
            s.setIni("Alarm", "Printing", "NNNNN");
            Alarm w(s.g);
            w.openAlarms();
            s.dialogs.pdfPath = s.folder.file("no/such/folder/alarms.pdf");
            s.dialogs.printers.enqueue({true, false});
            w.Printer->click();
            QVERIFY(!s.dialogs.printerOptions.value(0).selectionEnabled);
            QCOMPARE(s.messages.ids(), QList<int>{895});
            QVERIFY(!s.g.Flg_OkCl);
            s.dialogs.pdfPath = s.folder.file("cancelled.pdf");
            w.Printer->click();
            QVERIFY(!QFile::exists(s.dialogs.pdfPath));
        }
    }

    // Alarms the plan refused as the window opened (another station holding it) are no alarms:
    // the print reads them first, as the opening does, and never says that there is none (355).
    // Refused again, said once more and nothing printed; read, the lists show them with the first
    // overstay chosen, and the ticked lists print.
    void aPrintReadsTheAlarmsTheOpeningDidNotGet_data() { addHeldAgainRows(); }
    void aPrintReadsTheAlarmsTheOpeningDidNotGet() {
        QFETCH(bool, heldAgain);
        QFETCH(int, lg);
        AlarmStation s;
        s.g.Id_Lg = lg;
        Alarm w(s.g);
        std::optional<PlanHeld> other;
        readWhileHeld(s, other, heldAgain, [&] { w.openAlarms(); });
        printAfterARefusal(s, heldAgain, lg, *w.Printer, "alarms.pdf");
        if (heldAgain) {
            for (const QListWidget *list : w.List_Alarm)
                QCOMPARE(list->count(), 0);
            QCOMPARE(w.ListNb, -1);
            return;
        }
        QCOMPARE(lines(w.List_Alarm[0]), (QStringList{"Room 1", "Room 1"}));
        QCOMPARE(lines(w.List_Alarm[4]), (QStringList{"Room 4"}));
        QCOMPARE(w.ListNb, 4);
        QCOMPARE(w.frame.Nom->text(), "Over");
        const QString text = pdfText(s.dialogs.pdfPath);
        QVERIFY2(text.contains("Room 2") && text.contains("lee@x.org"), qPrintable(text));
    }

    // The window speaks French.
    void french() {
        AlarmStation s;
        s.g.Id_Lg = 1000;
        Alarm w(s.g);
        w.openAlarms();
        QCOMPARE(w.Leaving->text(), "Départ");
        QCOMPARE(w.Lib_Alarm[0]->text(), "dans les 1 jours");
        QCOMPARE(w.Lib_Alarm[3]->text(), "Non défini");
        QCOMPARE(w.lblOverStay->text(), "Prolongation ?");
    }
};

QDL_TEST(AlarmWindow)
#include "tst_AlarmWindow.moc"
