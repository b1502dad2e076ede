// The group editor on real plans, driven through its named controls: a group made around a
// single and a split booking and left with either answer to keeping it, members added and
// removed with their second parts (a part whose other part is nowhere said so), a member renamed
// through the keys to any name, the group modified with either answer to the members' dates,
// split and deleted with the invoices, and a write that fails half-way.
#include "AnsweredBoxes.h"
#include "CalendarClicks.h"
#include "FocusAway.h"
#include "GroupPlan.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "TestMain.h"
#include "UserPress.h"

#include "core/bookings/GroupMessages.h"
#include "core/settings/OptionsReader.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/bookings/ReservationGrp.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/platform/PictureBox.h"
#include "gui/platform/QtMessages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWindow>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

// Group 5 of GroupPlan at a station that updates the plan, with the options of a new options
// file and the resources its bookings use.
struct GroupStation : GroupPlan {
    explicit GroupStation(const QString &refused = QString()) : GroupPlan(refused) {
        plan.withOptionsFile();
        plan.g.FirstUse = QDate(2026, 1, 1);
        if (readOptions(plan.g) != OptionsRead::Ok)
            qFatal("options not read");
        for (int i = 1; i <= 6; ++i)
            plan.addResource(QStringLiteral("Room %1").arg(i), i % 2, i);
        plan.g.Cnt_DB = plan.station;
        plan.g.DB_Open = true;
        plan.g.Param_Update = QStringLiteral("O");
    }
    Global_State &g() { return plan.g; }
    int maxGroupNb() {
        return plan.scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo")).toInt();
    }
    QVariant column(qint64 rowId, const char *name) {
        return plan.scalar(QStringLiteral("SELECT %1 FROM Reservation WHERE rowid = ?")
                               .arg(QString::fromLatin1(name)),
                           {rowId});
    }
    // Opens the editor on booking `rowId` and lets `drive` act in it; what openGroupEditor said.
    bool open(qint64 rowId, std::function<void(ReservationGrp &)> drive) {
        static_cast<Current_Booking &>(plan.g) = plan.read(rowId);
        plan.windows.then([drive](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("ReservationGrp"));
            drive(static_cast<ReservationGrp &>(d));
        });
        return openGroupEditor(plan.g, nullptr);
    }
};

// The messages as ScriptedMessages takes them; as message `id` is first shown, another station
// takes hold of the plan (while the user reads it), until the test lets it go.
class HeldFromMessage : public ScriptedMessages {
public:
    HeldFromMessage(StationFixture &plan, int id) : plan_(plan), id_(id) {}
    MsgAnswer show(const MessageRecord &message) override {
        if (message.id == id_ && !taken_)
            taken_ = held.emplace(plan_).held();
        return ScriptedMessages::show(message);
    }
    std::optional<PlanHeld> held;

private:
    StationFixture &plan_;
    int id_;
    bool taken_ = false;
};

template <typename T> T *control(QWidget &d, const char *name) {
    T *w = d.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

int entryOf(QComboBox *list, const QString &text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(text))
            return i;
    return -1;
}

// The editor in front, `text` typed through the keys over the text of the box clicked at
// `where` (the keys go where the click put the focus), member `member` shown first when given;
// the editor's window, or none when it did not come to the front.
QWindow *typeOver(ReservationGrp &w, QWidget *where, const QString &text,
                  const QString &member = QString()) {
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        return nullptr;
    QWindow *window = w.windowHandle();
    if (!member.isEmpty())
        w.Customer->setCurrentIndex(entryOf(w.Customer, member));
    QTest::mouseClick(where, Qt::LeftButton);
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    typeAsTheUser(text);
    return window;
}

// "Ma" typed over the name of member `member`.
QWindow *typeOverMember(ReservationGrp &w, const QString &member) {
    return typeOver(w, w.Customer->lineEdit(), QStringLiteral("Ma"), member);
}

// A text typed into zone `zone` of the editor: "Ma" over the name ("name") or "Tard" over the
// remark ("remark") of member `member`, or "Tard" over the group's own remark ("group remark").
QWindow *typeInto(ReservationGrp &w, const QString &zone, const QString &member) {
    if (zone == QLatin1String("name"))
        return typeOverMember(w, member);
    if (zone == QLatin1String("remark"))
        return typeOver(w, w.Remark->viewport(), QStringLiteral("Tard"), member);
    return typeOver(w, w.Remarque->viewport(), QStringLiteral("Tard"));
}

// A press and release of the left button at `at` in `control`, through its window.
void pressThroughTheWindow(QWidget *control, QPoint at) {
    QWindow *window = control->window()->windowHandle();
    const QPoint where = control->mapTo(control->window(), at);
    QTest::mousePress(window, Qt::LeftButton, {}, where);
    QTest::mouseRelease(window, Qt::LeftButton, {}, where);
}

// The middle of the arrow that opens `list`.
QPoint arrowOf(QComboBox *list) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.subControls = QStyle::SC_All;
    return list->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list)
        .center();
}

} // namespace

class GroupEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewGroupAroundABooking_data() {
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("keep");
        QTest::newRow("single, kept") << false << true;
        QTest::newRow("single, dropped") << false << false;
        QTest::newRow("split part 2, kept") << true << true;
        QTest::newRow("split part 2, dropped") << true << false;
    }
    // A booking of no group gets a new group with a head; leaving without a member change asks
    // whether to keep it, and No dissolves it again (the number stays used).
    void aNewGroupAroundABooking() {
        QFETCH(bool, split);
        QFETCH(bool, keep);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        const qint64 first =
            s.plan.addRow("Room 1", "2026-04-01", "2026-04-04", "Solo", 77, split ? "1" : "0");
        const qint64 second =
            split ? s.plan.addRow("Room 2", "2026-04-04", "2026-04-09", "Solo", 77, "2") : -1;
        const int before = s.maxGroupNb();
        const QStringList rowsBefore = s.plan.rows();
        s.plan.messages.answers << (keep ? MsgAnswer::Yes : MsgAnswer::No);
        const bool changed = s.open(split ? second : first, [&](ReservationGrp &w) {
            QVERIFY(w.Flg_NewGroup);
            QVERIFY(!w.Flg_Changed);
            QCOMPARE(w.Customer->count(), 1);
            QCOMPARE(w.Customer->currentText(), QStringLiteral("Solo"));
            QCOMPARE(w.NbRequested->text(), QStringLiteral("1"));
            QCOMPARE(w.DtFromS->isVisibleTo(&w), split);
            QCOMPARE(w.Nom->text(), QStringLiteral("Solo"));
            QCOMPARE(w.InvNb->text(), QStringLiteral("77"));
            // The head takes the dates of the booking opened: split, its second part.
            QCOMPARE(w.CalF->GetDate(), QDate(2026, 4, split ? 4 : 1));
            QCOMPARE(w.CalT->GetDate(), QDate(2026, 4, split ? 9 : 4));
            QCOMPARE(control<QLabel>(w, "lblNumber")->text(), QStringLiteral("Number"));
            QCOMPARE(w.lblGroup->text(), QStringLiteral("Group : %1").arg(before + 1));
            w.CmdExit->click();
            QVERIFY(!w.isVisible());
        });
        QVERIFY(changed);
        QCOMPARE(s.plan.messages.ids(), QList<int>{GroupMessage::KeepGroup});
        QCOMPARE(s.maxGroupNb(), before + 1);
        if (!keep) {
            QCOMPARE(s.plan.rows(), rowsBefore);
            return;
        }
        const int number = before + 1;
        QCOMPARE(s.column(first, "GroupNb").toInt(), number);
        if (split)
            QCOMPARE(s.column(second, "GroupNb").toInt(), number);
        QCOMPARE(s.plan
                     .scalar(QStringLiteral("SELECT Split || GroupId || Resource || Nom || "
                                            "Date_Deb || Date_Fin || InvNb FROM Reservation "
                                            "WHERE GroupNb = ? AND Split = '3'"),
                             {number})
                     .toString(),
                 split ? QStringLiteral("3LSolo2026-04-042026-04-0977")
                       : QStringLiteral("3LSolo2026-04-012026-04-0477"));
    }

    // Members join and leave with their second parts; a part whose other part is nowhere
    // leaves as a whole booking, said with 350 (OK alone).
    void membersComeAndGoWithTheirSecondParts() {
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.addStrayParts();
        const qint64 pair1 = s.plan.addRow("Room 4", "2026-03-11", "2026-03-13", "Pair", {}, "1");
        const qint64 pair2 = s.plan.addRow("Room 5", "2026-03-13", "2026-03-16", "Pair", {}, "2");
        const qint64 single = s.plan.addRow("Room 6", "2026-03-12", "2026-03-15", "Single");
        const bool changed = s.open(s.whole, [&](ReservationGrp &w) {
            QVERIFY(!w.Flg_NewGroup);
            QCOMPARE(w.NbRequested->text(), QStringLiteral("4")); // Split, Tours_1, Lone, Half
            // The candidates by name: Half's part outside the group, both parts of Pair, Single.
            QCOMPARE(w.cboPossible->count(), 4);
            QCOMPARE(w.cboPossible->itemText(3), QStringLiteral("Single").leftJustified(25) +
                                                     QStringLiteral("Room 6").leftJustified(12));
            QCOMPARE(w.possibleUsers.at(2).Row_L.rowId, pair2);
            // Pair's second part brings its first part; the list shows Pair once.
            w.cboPossible->setCurrentIndex(2);
            w.cmdAdd->click();
            QCOMPARE(w.NbRequested->text(), QStringLiteral("5"));
            QCOMPARE(w.cboPossible->count(), 2);
            const int pair = entryOf(w.Customer, QStringLiteral("Pair"));
            QVERIFY(pair >= 0);
            w.Customer->setCurrentIndex(pair);
            QCOMPARE(w.DtFromS->isVisibleTo(&w), true);
            QCOMPARE(w.ResourceS->text(), QStringLiteral("Room 5"));
            QCOMPARE(w.Resource->text(), QStringLiteral("Room 4"));
            // The split member of the group goes with both parts.
            w.Customer->setCurrentIndex(entryOf(w.Customer, QStringLiteral("Split")));
            QCOMPARE(w.ResourceS->text(), QStringLiteral("Room 3"));
            w.cmdRemove->click();
            // Lone: a second part with no first part anywhere.
            const int lone = entryOf(w.Customer, QStringLiteral("Lone"));
            w.Customer->setCurrentIndex(lone);
            QVERIFY(!w.DtFromS->isVisibleTo(&w));
            w.cmdRemove->click();
            QCOMPARE(w.NbRequested->text(), QStringLiteral("3"));
            // A name typed over a split member goes to both parts when the box is left.
            QWindow *window = typeOver(w, w.Customer->lineEdit(), QStringLiteral("Pairs"),
                                       QStringLiteral("Pair"));
            QVERIFY(window);
            QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(w.Customer->currentText(), QStringLiteral("Pairs"));
            QVERIFY(w.DtFromS->isVisibleTo(&w));
            w.CmdExit->click(); // no question: not a new group, no edit of the head
            QVERIFY(!w.isVisible());
        });
        QVERIFY(changed);
        QCOMPARE(s.plan.messages.ids(), QList<int>{GroupMessage::Forgotten});
        QCOMPARE(s.plan.messages.shown.at(0).buttons, MsgButtons::Ok);
        QCOMPARE(s.column(pair1, "GroupNb").toInt(), 5);
        QCOMPARE(s.column(pair1, "Nom").toString(), QStringLiteral("Pairs"));
        QCOMPARE(s.column(pair2, "Nom").toString(), QStringLiteral("Pairs"));
        QCOMPARE(s.column(pair2, "GroupNb").toInt(), 5);
        QCOMPARE(s.column(single, "GroupNb").toInt(), 0);
        QCOMPARE(s.column(s.part1, "GroupNb").toInt(), 0);
        QCOMPARE(s.column(s.part2, "GroupNb").toInt(), 0);
        QCOMPARE(s.column(s.lone, "GroupNb").toInt(), 0);
        QCOMPARE(s.column(s.lone, "Split").toString(), QStringLiteral("0"));
    }

    void renamedAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("the beginning of another member's name") << QStringLiteral("Tou");
        QTest::newRow("another member's name in small letters") << QStringLiteral("tours_1");
        QTest::newRow("another member's whole name") << QStringLiteral("Tours_1");
    }
    // A name typed over a member's, through the keys: nothing completes it, Enter chooses no
    // other member, and Enter or leaving the box gives the shown member (both parts of a split
    // one) the typed name; no other member is chosen or renamed. A member picked with the keys of
    // the opened list is still shown.
    void renamedAsTyped() {
        QFETCH(QString, typed);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.open(s.whole, [&](ReservationGrp &w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QWindow *window = w.windowHandle();
            const int split = entryOf(w.Customer, QStringLiteral("Split"));
            const int tours = entryOf(w.Customer, QStringLiteral("Tours_1"));
            QTest::mouseClick(w.Customer->lineEdit(), Qt::LeftButton);
            QTest::keyClick(window, Qt::Key_Down); // the next member: Split
            QCOMPARE(w.Cur_User, split);
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            for (const QChar key : typed)
                QTest::keyClick(window, key.toLatin1(),
                                key.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(w.Customer->currentText(), typed);
            QTest::keyClick(window, Qt::Key_Return);
            QVERIFY(w.isVisible());
            QVERIFY(w.Customer->hasFocus());
            QCOMPARE(w.Cur_User, split);
            QCOMPARE(w.Customer->currentText(), typed);
            QCOMPARE(s.column(s.part1, "Nom").toString(), typed);
            QTest::keyClick(window, Qt::Key_Tab);
            QVERIFY(!w.Customer->hasFocus());
            QCOMPARE(w.Cur_User, split);
            QCOMPARE(w.Customer->itemText(split), typed);
            QCOMPARE(w.Customer->currentText(), typed);
            QCOMPARE(w.Resource->text(), QStringLiteral("Room 2"));
            QCOMPARE(w.ResourceS->text(), QStringLiteral("Room 3"));

            // Picked in the opened list.
            QTest::mouseClick(w.Customer->lineEdit(), Qt::LeftButton);
            QTest::keyClick(window, Qt::Key_Down, Qt::AltModifier);
            QVERIFY(w.Customer->view()->isVisible());
            QTest::keyClick(w.Customer->view(), Qt::Key_Up);
            QCOMPARE(w.Customer->view()->currentIndex().row(), tours);
            QTest::keyClick(w.Customer->view(), Qt::Key_Return);
            QCOMPARE(w.Cur_User, tours);
            QCOMPARE(w.Resource->text(), QStringLiteral("Room 1"));
            w.CmdExit->click();
        });
        QCOMPARE(s.column(s.part1, "Nom").toString(), typed);
        QCOMPARE(s.column(s.part2, "Nom").toString(), typed);
        QCOMPARE(s.column(s.whole, "Nom").toString(), QStringLiteral("Tours_1"));
        QCOMPARE(s.column(s.head, "Nom").toString(), QStringLiteral("Tours"));
    }

    // A name typed over a member's and a remark typed for it wait in their boxes while the focus
    // is away in another program, another window or a popup, unwritten (other stations would
    // see a half-typed text); Tab, leaving each box, writes it.
    void typedTextsWaitForTheUserToLeave_data() { addFocusAwayRows(); }
    void typedTextsWaitForTheUserToLeave() {
        QFETCH(FocusAway, away);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        const QString remark = s.column(s.whole, "Remarque").toString();
        s.open(s.whole, [&](ReservationGrp &w) {
            QWindow *window = typeOverMember(w, QStringLiteral("Tours_1"));
            QVERIFY(window);
            focusAwayAndBack(w, away);
            QCOMPARE(w.Customer->currentText(), QStringLiteral("Ma"));
            QCOMPARE(s.column(s.whole, "Nom").toString(), QStringLiteral("Tours_1"));
            QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(s.column(s.whole, "Nom").toString(), QStringLiteral("Ma"));

            QTest::mouseClick(w.Remark->viewport(), Qt::LeftButton);
            w.Remark->moveCursor(QTextCursor::End);
            QTest::keyClicks(w.Remark, QStringLiteral("Late"));
            focusAwayAndBack(w, away);
            QCOMPARE(w.Remark->toPlainText(), remark + QStringLiteral("Late"));
            QCOMPARE(s.column(s.whole, "Remarque").toString(), remark);
            QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(s.column(s.whole, "Remarque").toString(), remark + QStringLiteral("Late"));
            w.CmdExit->click();
        });
        QCOMPARE(s.column(s.whole, "Nom").toString(), QStringLiteral("Ma"));
    }

    // A button pressed by its access key is left to as a click leaves: the name typed over a
    // member's is written before the group is modified.
    void anAccessKeyLeavesTheBox() {
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.open(s.whole, [&](ReservationGrp &w) {
            QWindow *window = typeOverMember(w, QStringLiteral("Tours_1"));
            QVERIFY(window);
            QTest::keyClick(window, Qt::Key_M, Qt::AltModifier); // "&Modify the group"
            QCOMPARE(QApplication::focusWidget(), w.ModifyGroup);
            QCOMPARE(s.column(s.whole, "Nom").toString(), QStringLiteral("Ma"));
            QTRY_VERIFY(!w.isVisible());
        });
        QCOMPARE(s.column(s.whole, "Nom").toString(), QStringLiteral("Ma"));
    }

    // A name the plan refuses, typed over a member's: the window says so and shows what the plan
    // holds, and the button pressed from the box, by the mouse or by its access key, does not
    // act on that press; a second press acts.
    void aRefusedNameHoldsTheButton_data() { addPressRows(); }
    void aRefusedNameHoldsTheButton() {
        QFETCH(Press, how);
        GroupStation s(QStringLiteral("Nom <> 'Ma'"));
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.open(s.whole, [&](ReservationGrp &w) {
            QVERIFY(typeOverMember(w, QStringLiteral("Tours_1")));
            QSignalSpy pressed(w.ModifyGroup, &QAbstractButton::pressed);
            QSignalSpy clicked(w.ModifyGroup, &QAbstractButton::clicked);
            pressAsTheUser(*w.ModifyGroup, how);
            QCOMPARE(s.plan.messages.ids(), QList<int>{BookingMessage::WriteFailed});
            QCOMPARE(w.Customer->currentText(), QStringLiteral("Tours_1"));
            QCOMPARE(pressed.size(), 0);
            QCOMPARE(clicked.size(), 0);
            QVERIFY(!w.ModifyGroup->isDown());
            QVERIFY(w.isVisible());
            QCOMPARE(QApplication::focusWidget(), w.ModifyGroup);
            pressAsTheUser(*w.ModifyGroup, how);
            QTRY_COMPARE(clicked.size(), 1);
            QTRY_VERIFY(!w.isVisible());
        });
        QCOMPARE(s.column(s.whole, "Nom").toString(), QStringLiteral("Tours_1"));
    }

    // The plan held by another station as a member's name or remark is left for the Modify
    // button, pressed by the mouse or by its access key, or as the group is modified after its
    // own remark was typed, in the French interface: one message, the program's own in French;
    // every zone keeps what was typed and nothing is read again. Once the plan is free, the next
    // action writes the text, once.
    void aTypedTextWaitsWhileThePlanIsBusy_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<Press>("how");
        QTest::addColumn<QString>("next");
        const auto row = [](const char *zone, Press how, const char *next) {
            QTest::addRow("%s, %s, then %s", zone, how == Press::Mouse ? "mouse" : "key", next)
                << QString::fromLatin1(zone) << how << QString::fromLatin1(next);
        };
        row("name", Press::Mouse, "modify");
        row("name", Press::AccessKey, "the member list");
        row("name", Press::Mouse, "a kind");
        row("name", Press::AccessKey, "remove");
        row("name", Press::Mouse, "escape");
        row("remark", Press::AccessKey, "modify");
        row("remark", Press::Mouse, "a colour");
        row("remark", Press::AccessKey, "add");
        row("remark", Press::Mouse, "a date");
        row("remark", Press::AccessKey, "split");
        row("remark", Press::Mouse, "exit");
        row("group remark", Press::Mouse, "modify");
        row("group remark", Press::AccessKey, "modify");
    }
    void aTypedTextWaitsWhileThePlanIsBusy() {
        QFETCH(QString, zone);
        QFETCH(Press, how);
        QFETCH(QString, next);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.g().Id_Lg = 1000;
        const QString typed = zone == "name" ? QStringLiteral("Ma") : QStringLiteral("Tard");
        s.open(s.whole, [&](ReservationGrp &w) {
            QWindow *window = typeInto(w, zone, QStringLiteral("Tours_1"));
            QVERIFY(window);
            PlanHeld other(s.plan);
            QVERIFY(other.held());
            pressAsTheUser(*w.ModifyGroup, how);
            QTRY_COMPARE(s.plan.messages.ids(), QList<int>{963});
            QCOMPARE(s.plan.messages.shown.first().text, Res_Text(1963));
            QVERIFY(w.isVisible());
            const QString shown = zone == "name"     ? w.Customer->currentText()
                                  : zone == "remark" ? w.Remark->toPlainText()
                                                     : w.Remarque->toPlainText();
            QCOMPARE(shown, typed);
            QCOMPARE(w.NbRequested->text(), QStringLiteral("2"));
            QVERIFY(!w.DtFrom->text().isEmpty());
            other.release();

            if (next == "modify") {
                pressAsTheUser(*w.ModifyGroup, how);
                QTRY_VERIFY(!w.isVisible());
            } else if (next == "the member list") {
                w.Customer->showPopup();
                QVERIFY(w.Customer->view()->isVisible());
                w.Customer->hidePopup();
            } else if (next == "a kind") {
                pressAsTheUser(*w.optAgent, how);
                QTRY_VERIFY(w.optAgent->isChecked());
            } else if (next == "remove") {
                pressAsTheUser(*w.cmdRemove, how);
                QTRY_COMPARE(w.NbRequested->text(), QStringLiteral("1"));
            } else if (next == "escape") {
                QTest::keyClick(window, Qt::Key_Escape);
                QVERIFY(!w.isVisible());
            } else if (next == "a colour") {
                QTest::mouseClick(w.Def_Cl[2], Qt::LeftButton);
            } else if (next == "add") {
                pressAsTheUser(*w.cmdAdd, how);
                QTRY_VERIFY(w.Flg_UsersChanged);
            } else if (next == "a date") {
                QVERIFY(pickDay(*w.CalF, QDate(2026, 3, 11)));
                QCOMPARE(w.NB_Jour->text(), QStringLiteral("9"));
            } else if (next == "split") {
                s.plan.messages.answers << MsgAnswer::Yes;
                pressAsTheUser(*w.SplitGroup, how);
                QTRY_VERIFY(!w.isVisible());
            } else if (next == "exit") {
                pressAsTheUser(*w.CmdExit, how);
                QTRY_VERIFY(!w.isVisible());
            }
        });
        const qint64 row = zone == "group remark" ? s.head : s.whole;
        if (next != "split")
            QCOMPARE(s.column(row, zone == "name" ? "Nom" : "Remarque").toString(), typed);
        else
            QCOMPARE(s.column(s.whole, "Remarque").toString(), typed);
        QCOMPARE(s.plan.messages.ids().first(), 963);
        QCOMPARE(s.plan.messages.ids().count(963), 1);
        if (next == "a colour")
            QCOMPARE(s.column(s.whole, "Couleur").toInt(), 2);
        if (next == "a kind")
            QCOMPARE(s.column(s.head, "GroupId").toString(), QStringLiteral("A"));
        if (next == "remove")
            QCOMPARE(s.column(s.whole, "GroupNb").toInt(), 0);
    }

    // The plan still held as the editor is left by Exit or Escape: the first press says that the
    // plan is busy and the editor stays with the text; the second says that the text is not
    // kept, and the editor closes. Its close box only closes it, the text going with it.
    void aTypedTextThePlanStillCannotTakeIsNotKept_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QList<int>>("messages");
        QTest::newRow("name, exit by the mouse") << "name"
                                                 << "mouse" << QList<int>{963, 918};
        QTest::newRow("remark, exit by its access key") << "remark"
                                                        << "key" << QList<int>{963, 918};
        QTest::newRow("name, escape") << "name"
                                      << "escape" << QList<int>{963, 918};
        QTest::newRow("remark, escape") << "remark"
                                        << "escape" << QList<int>{963, 918};
        QTest::newRow("name, close box") << "name"
                                         << "close" << QList<int>{};
    }
    void aTypedTextThePlanStillCannotTakeIsNotKept() {
        QFETCH(QString, zone);
        QFETCH(QString, how);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.g().Id_Lg = 1000;
        const QStringList before = s.plan.rows();
        s.open(s.whole, [&](ReservationGrp &w) {
            QWindow *window = typeInto(w, zone, QStringLiteral("Tours_1"));
            QVERIFY(window);
            PlanHeld other(s.plan);
            if (how == "mouse" || how == "key") {
                const Press press = how == "mouse" ? Press::Mouse : Press::AccessKey;
                pressAsTheUser(*w.CmdExit, press);
                QVERIFY(w.isVisible());
                pressAsTheUser(*w.CmdExit, press);
                QTRY_VERIFY(!w.isVisible());
            } else if (how == "escape") {
                QTest::keyClick(window, Qt::Key_Escape);
                QVERIFY(w.isVisible());
                QCOMPARE(zone == "name" ? w.Customer->currentText() : w.Remark->toPlainText(),
                         zone == "name" ? QStringLiteral("Ma") : QStringLiteral("Tard"));
                QTest::keyClick(window, Qt::Key_Escape);
            } else {
                w.close();
            }
            QVERIFY(!w.isVisible());
        });
        QTEST(s.plan.messages.ids(), "messages");
        if (!s.plan.messages.shown.isEmpty())
            QCOMPARE(s.plan.messages.shown.last().text, Res_Text(1918));
        QCOMPARE(s.plan.rows(), before);
    }

    // Escape with the plan held by another station, through the real boxes: the first says that
    // the plan is busy, and the editor comes back in front with the keyboard in the zone and the
    // text in it; a second Escape with the plan still held says that the text is not kept and
    // closes, while once the plan is free it writes the text and closes without a word.
    void escapeAtAFirstBusyRefusalKeepsTheText_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("held");
        QTest::newRow("name, still held") << "name" << true;
        QTest::newRow("name, free") << "name" << false;
        QTest::newRow("remark, still held") << "remark" << true;
        QTest::newRow("remark, free") << "remark" << false;
    }
    void escapeAtAFirstBusyRefusalKeepsTheText() {
        QFETCH(QString, zone);
        QFETCH(bool, held);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.g().Id_Lg = 1000;
        const QStringList before = s.plan.rows();
        const QString typed = zone == "name" ? QStringLiteral("Ma") : QStringLiteral("Tard");
        AnsweredBoxes boxes;
        s.open(s.whole, [&](ReservationGrp &w) {
            QWindow *window = typeInto(w, zone, QStringLiteral("Tours_1"));
            QVERIFY(window);
            QWidget *typedIn = QApplication::focusWidget();
            PlanHeld other(s.plan);
            QVERIFY(other.held());
            QTest::keyClick(window, Qt::Key_Escape);
            QTRY_COMPARE(boxes.texts(), QStringList{Res_Text(1963)});
            QVERIFY(w.isVisible());
            QTRY_COMPARE(QApplication::activeWindow(), &w);
            QCOMPARE(QApplication::focusWidget(), typedIn);
            QCOMPARE(zone == "name" ? w.Customer->currentText() : w.Remark->toPlainText(), typed);
            if (!held)
                other.release();
            QTest::keyClick(window, Qt::Key_Escape);
            QTRY_VERIFY(!w.isVisible());
        });
        if (held) {
            QCOMPARE(boxes.texts(), (QStringList{Res_Text(1963), Res_Text(1918)}));
            QCOMPARE(s.plan.rows(), before);
        } else {
            QCOMPARE(boxes.texts(), QStringList{Res_Text(1963)});
            QCOMPARE(s.column(s.whole, zone == "name" ? "Nom" : "Remarque").toString(), typed);
        }
    }

    // A name or remark the plan refuses, busy at another station or for good, then a press
    // through the window on a control that is no button: the member list's arrow pressed from
    // the remark, the candidates' arrow, a colour swatch or a day of the start calendar pressed
    // from the name. One message, through the real boxes, and the control does not act on that
    // press (no list opens, the colour and the period stay); the next press acts, the text
    // written first where the plan took it.
    void aControlPressedFromARefusedTextWaits_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("busy");
        const auto row = [](const char *target, const char *zone, bool busy) {
            QTest::addRow("%s from the %s, %s", target, zone, busy ? "plan busy" : "refused")
                << QString::fromLatin1(target) << QString::fromLatin1(zone) << busy;
        };
        for (const bool busy : {true, false}) {
            row("member list", "remark", busy);
            row("candidates", "name", busy);
            row("colour", "name", busy);
            row("day", "name", busy);
        }
    }
    void aControlPressedFromARefusedTextWaits() {
        QFETCH(QString, target);
        QFETCH(QString, zone);
        QFETCH(bool, busy);
        GroupStation s(busy ? QString() : QStringLiteral("Nom <> 'Ma' AND Remarque <> 'Tard'"));
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.g().Id_Lg = 1000;
        s.plan.addRow("Room 6", "2026-03-12", "2026-03-15", "Single"); // a candidate
        const char *column = zone == "name" ? "Nom" : "Remarque";
        const QString stored = s.column(s.whole, column).toString();
        const int colour = s.column(s.whole, "Couleur").toInt();
        const QString typed = zone == "name" ? QStringLiteral("Ma") : QStringLiteral("Tard");
        const QDate day(2026, 3, 12);
        AnsweredBoxes boxes;
        s.open(s.whole, [&](ReservationGrp &w) {
            QVERIFY(typeInto(w, zone, QStringLiteral("Tours_1")));
            QComboBox *list = target == "member list"  ? w.Customer
                              : target == "candidates" ? w.cboPossible
                                                       : nullptr;
            const auto press = [&] {
                if (list)
                    pressThroughTheWindow(list, arrowOf(list));
                else if (target == "colour")
                    pressThroughTheWindow(w.Def_Cl[2], w.Def_Cl[2]->rect().center());
                else
                    pressThroughTheWindow(w.CalF->CalendarContainer(), dayPoint(*w.CalF, day));
            };
            PlanHeld other(s.plan);
            QVERIFY(other.held());
            if (!busy)
                other.release();
            press();
            QTRY_COMPARE(QApplication::activeWindow(), &w);
            QCOMPARE(boxes.texts().size(), 1);
            if (busy)
                QCOMPARE(boxes.texts().first(), Res_Text(1963));
            else
                QVERIFY2(boxes.texts().first().endsWith(Res_Text(1916)),
                         qPrintable(boxes.texts().first()));
            const QString shown =
                zone == "name" ? w.Customer->currentText() : w.Remark->toPlainText();
            QCOMPARE(shown, busy ? typed : stored);
            if (list)
                QVERIFY(!list->view()->isVisible());
            QCOMPARE(w.CalF->GetDate(), QDate(2026, 3, 10));
            QCOMPARE(w.NB_Jour->text(), QStringLiteral("10"));
            other.release();
            QCOMPARE(s.column(s.whole, "Couleur").toInt(), colour);
            QCOMPARE(s.column(s.whole, column).toString(), stored);

            press();
            QCOMPARE(boxes.texts().size(), 1);
            if (list) {
                QTRY_VERIFY(list->view()->isVisible());
                list->hidePopup();
            } else if (target == "colour") {
                QCOMPARE(s.column(s.whole, "Couleur").toInt(), 2);
            } else {
                QCOMPARE(w.CalF->GetDate(), day);
                QCOMPARE(w.NB_Jour->text(), QStringLiteral("8"));
            }
            w.CmdExit->click();
        });
        QCOMPARE(s.column(s.whole, column).toString(), busy ? typed : stored);
    }

    // A name or remark the plan refuses for good (a rule of the plan), typed for the second
    // member: one message with the reason in French, and the zones give back what the plan
    // holds for that same member.
    void aRefusalForGoodGivesBackTheSameMember_data() {
        QTest::addColumn<QString>("zone");
        QTest::newRow("name") << "name";
        QTest::newRow("remark") << "remark";
    }
    void aRefusalForGoodGivesBackTheSameMember() {
        QFETCH(QString, zone);
        GroupStation s(QStringLiteral("Nom <> 'Ma' AND Remarque <> 'Tard'"));
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.g().Id_Lg = 1000;
        s.open(s.whole, [&](ReservationGrp &w) {
            QVERIFY(typeInto(w, zone, QStringLiteral("Split")));
            const int entry = entryOf(w.Customer, QStringLiteral("Split"));
            QVERIFY(entry > 0);
            pressAsTheUser(*w.ModifyGroup, Press::Mouse);
            QCOMPARE(s.plan.messages.ids(), QList<int>{BookingMessage::WriteFailed});
            QVERIFY2(s.plan.messages.shown.first().text.endsWith(Res_Text(1916)),
                     qPrintable(s.plan.messages.shown.first().text));
            QCOMPARE(w.Customer->currentIndex(), entry);
            QCOMPARE(w.Customer->currentText(), QStringLiteral("Split"));
            QCOMPARE(w.Remark->toPlainText(), QString());
            QCOMPARE(w.DtTo->text(), QStringLiteral("14/03/2026"));
            QVERIFY(w.isVisible());
        });
        QCOMPARE(s.column(s.part1, "Nom").toString(), QStringLiteral("Split"));
        QCOMPARE(s.column(s.part1, "Remarque").toString(), QString());
    }

    void modifyWithEitherAnswer_data() {
        QTest::addColumn<bool>("takeDates");
        QTest::newRow("Yes: the members take the dates") << true;
        QTest::newRow("No: the members keep their dates") << false;
    }
    // A day later from the start calendar: the head takes its fields, the period and the lock;
    // the members the colour and the lock, and the dates on Yes (the split day stays).
    void modifyWithEitherAnswer() {
        QFETCH(bool, takeDates);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.plan.messages.answers << (takeDates ? MsgAnswer::Yes : MsgAnswer::No);
        const bool changed = s.open(s.whole, [&](ReservationGrp &w) {
            QVERIFY(pickDay(*w.CalF, QDate(2026, 3, 11)));
            QVERIFY(w.Flg_Changed);
            QCOMPARE(w.NB_Jour->text(), QStringLiteral("9"));
            w.Nom->setText(QStringLiteral("Tours 2"));
            w.Bloc->setChecked(true);
            w.Def_Cl_Click(3);
            w.ModifyGroup->click();
            QVERIFY(!w.isVisible());
        });
        QVERIFY(changed);
        QCOMPARE(s.plan.messages.ids(), QList<int>{GroupMessage::MemberDates});
        QCOMPARE(s.column(s.head, "Nom").toString(), QStringLiteral("Tours 2"));
        QCOMPARE(s.column(s.head, "Date_Deb").toString(), QStringLiteral("2026-03-11"));
        QCOMPARE(s.column(s.head, "Blocage").toInt(), 1);
        const QString start =
            takeDates ? QStringLiteral("2026-03-11") : QStringLiteral("2026-03-10");
        QCOMPARE(s.column(s.whole, "Date_Deb").toString(), start);
        QCOMPARE(s.column(s.part1, "Date_Deb").toString(), start);
        QCOMPARE(s.column(s.part1, "Date_Fin").toString(), QStringLiteral("2026-03-14"));
        for (qint64 row : {s.whole, s.part1, s.part2}) {
            QCOMPARE(s.column(row, "Couleur").toInt(), 3);
            QCOMPARE(s.column(row, "Blocage").toInt(), 1);
            QCOMPARE(s.column(row, "Nom").toString() != QLatin1String("Tours 2"), true);
        }
    }

    void splitOrDelete_data() {
        QTest::addColumn<bool>("remove");
        QTest::newRow("split") << false;
        QTest::newRow("delete") << true;
    }
    // Splitting: the head and the group's invoice go, the members stay without a group with
    // their invoices. Deleting: every row and every invoice goes.
    void splitOrDelete() {
        QFETCH(bool, remove);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.plan.messages.answers << MsgAnswer::Yes;
        const bool changed = s.open(s.part1, [&](ReservationGrp &w) {
            (remove ? w.DeleteGroup : w.SplitGroup)->click();
            QVERIFY(!w.isVisible());
        });
        QVERIFY(changed);
        QCOMPARE(s.plan.messages.ids(),
                 QList<int>{remove ? GroupMessage::ConfirmDelete : GroupMessage::ConfirmSplit});
        QCOMPARE(s.plan.rowText(s.head), QStringLiteral("<gone>"));
        QCOMPARE(s.lines(50), 0);
        for (qint64 row : {s.whole, s.part1, s.part2}) {
            if (remove)
                QCOMPARE(s.plan.rowText(row), QStringLiteral("<gone>"));
            else
                QCOMPARE(s.column(row, "GroupNb").toInt(), 0);
        }
        QCOMPARE(s.lines(51), remove ? 0 : 2);
        QCOMPARE(s.lines(52), remove ? 0 : 2);
    }

    void aWriteOnTheWholeGroupReadsItsMembersAgain_data() {
        QTest::addColumn<bool>("added"); // a member added, else the group made at the opening
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("letGo"); // the plan given back before the action
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<int>("lg");
        using namespace GroupMessage;
        QTest::newRow("made at the opening, deleted, English")
            << false << "delete" << true << QList<int>{ConfirmDelete} << 0;
        QTest::newRow("made at the opening, dropped on leaving, French")
            << false << "exit" << true << QList<int>{KeepGroup} << 1000;
        QTest::newRow("made at the opening, split, plan still busy, French")
            << false << "split" << false << QList<int>{ConfirmSplit, PlanBusyRead} << 1000;
        QTest::newRow("a member added, deleted, French")
            << true << "delete" << true << QList<int>{ConfirmDelete} << 1000;
        QTest::newRow("a member added, split, English")
            << true << "split" << true << QList<int>{ConfirmSplit} << 0;
        QTest::newRow("a member added, modified, English")
            << true << "modify" << true << QList<int>{MemberDates} << 0;
        QTest::newRow("a member added, a colour, French")
            << true << "colour" << true << QList<int>{} << 1000;
        QTest::newRow("a member added, deleted, plan still busy, English")
            << true << "delete" << false << QList<int>{ConfirmDelete, PlanBusyRead} << 0;
    }

    // Another station takes the plan as the editor says that a part's other part is nowhere
    // (350): as the editor opens on a group it has just made, before it reads the members, or
    // after a member was added, before it reads the group again. The refusal is said once, and
    // the list kept is not the group the plan holds (no member at all, or none of the one
    // added). A write on the whole group reads the members again first: the plan given back,
    // the member is deleted, split off, modified or recoloured with the others; still busy,
    // that is said and nothing is written.
    void aWriteOnTheWholeGroupReadsItsMembersAgain() {
        QFETCH(bool, added);
        QFETCH(QString, action);
        QFETCH(bool, letGo);
        QFETCH(QList<int>, asked);
        QFETCH(int, lg);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.g().Id_Lg = lg;
        HeldFromMessage messages(s.plan, GroupMessage::Forgotten);
        // A second part whose first part is nowhere: it joins as a whole booking, said with 350.
        const qint64 stray = s.plan.addRow(added ? "Room 6" : "Room 4", "2026-03-12", "2026-03-15",
                                           "Stray", {}, "2");
        int group = 0;
        QStringList before;
        s.open(added ? s.whole : stray, [&](ReservationGrp &w) {
            if (added) {
                w.cboPossible->setCurrentIndex(entryOf(w.cboPossible, QStringLiteral("Stray")));
                w.cmdAdd->click();
            }
            QVERIFY(messages.held);
            group = w.head.GroupNb_L;
            QCOMPARE(messages.shown.size(), 2); // 350, then the refused read, once
            QCOMPARE(idAndText(messages.shown.at(1)), refusedList(lg, PlanRefusal::Busy));
            QCOMPARE(w.NbRequested->text(), QString::number(added ? 2 : 0));
            messages.shown.clear();
            if (letGo)
                messages.held.reset();
            if (action == "delete") {
                messages.answers << MsgAnswer::Yes;
                w.DeleteGroup->click();
            } else if (action == "split") {
                messages.answers << MsgAnswer::Yes;
                w.SplitGroup->click();
            } else if (action == "exit") {
                messages.answers << MsgAnswer::No; // the group made is not kept
                w.CmdExit->click();
            } else if (action == "modify") {
                // No to the members' dates: they take the lock all the same.
                messages.answers << MsgAnswer::No;
                w.Bloc->setChecked(true);
                w.ModifyGroup->click();
            } else {
                QTest::mouseClick(w.Def_Cl[3], Qt::LeftButton);
            }
            messages.held.reset();
            QCOMPARE(messages.ids(), asked);
            QCOMPARE(w.isVisible(), !letGo || action == "colour");
            if (!letGo) {
                // Said as the plan says a busy read (927), and the list kept.
                QCOMPARE(idAndText(messages.shown.last()), refusedList(lg, PlanRefusal::Busy));
                QCOMPARE(w.NbRequested->text(), QString::number(added ? 2 : 0));
            } else if (action == "colour") {
                QCOMPARE(w.NbRequested->text(), QStringLiteral("3")); // the list read again
            }
        });
        const auto inGroup = [&] {
            return s.plan
                .scalar(QStringLiteral("SELECT count(*) FROM Reservation WHERE GroupNb = ?"),
                        {group})
                .toInt();
        };
        QVERIFY(group > 0);
        if (!letGo) {
            QCOMPARE(s.column(stray, "GroupNb").toInt(), group);
            QCOMPARE(inGroup(), added ? 5 : 2); // the head and every member
        } else if (action == "delete") {
            QCOMPARE(s.plan.rowText(stray), QStringLiteral("<gone>"));
            QCOMPARE(inGroup(), 0);
        } else if (action == "split" || action == "exit") {
            QCOMPARE(s.column(stray, "GroupNb").toInt(), 0);
            QCOMPARE(inGroup(), 0);
        } else if (action == "modify") {
            QCOMPARE(s.column(stray, "Blocage").toInt(), 1);
            QCOMPARE(s.column(s.whole, "Blocage").toInt(), 1);
        } else {
            QCOMPARE(s.column(stray, "Couleur").toInt(), 3);
            QCOMPARE(s.column(s.whole, "Couleur").toInt(), 3);
        }
    }

    void aReloadThePlanRefusesIsSaidAsARead_data() {
        addRefusalRows({PlanRefusal::Busy, PlanRefusal::Damaged});
    }
    // A day chosen in the start calendar while the plan refuses the reload that follows: the
    // refusal of its reads is said as such, once (busy, or with the reason), never as a write
    // that changed nothing; the members stay as shown. The bookings that may join were not read
    // for the new period: once the plan answers again, opening their list reads them.
    void aReloadThePlanRefusesIsSaidAsARead() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.g().Id_Lg = lg;
        s.plan.addRow("Room 6", "2026-03-10", "2026-03-12", "Early");
        s.plan.addRow("Room 6", "2026-03-12", "2026-03-15", "Single");
        const QStringList before = s.plan.rows();
        s.open(s.whole, [&](ReservationGrp &w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QCOMPARE(w.cboPossible->count(), 2);
            {
                const PlanRefusedAs refused(s.plan, refusal, QStringLiteral("Reservation"));
                QVERIFY2(refused.problem().isEmpty(), qPrintable(refused.problem()));
                QVERIFY(pickDay(*w.CalF, QDate(2026, 3, 11)));
            }
            QCOMPARE(s.plan.messages.shown.size(), 1);
            QCOMPARE(idAndText(s.plan.messages.shown.first()), refusedReadSaid(lg, refusal));
            QVERIFY(w.isVisible());
            QCOMPARE(w.NbRequested->text(), QStringLiteral("2"));
            QCOMPARE(w.Customer->count(), 2);

            pressThroughTheWindow(w.cboPossible, arrowOf(w.cboPossible));
            QTRY_VERIFY(w.cboPossible->view()->isVisible());
            QCOMPARE(w.cboPossible->count(), 1);
            QVERIFY(w.cboPossible->itemText(0).startsWith(QStringLiteral("Single")));
            w.cboPossible->hidePopup();
            QCOMPARE(s.plan.messages.shown.size(), 1);
        });
        QCOMPARE(s.plan.rows(), before);
    }

    void aListTheOpeningDidNotGetIsReadAtThePress_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("letGo"); // the plan given back before the press
        QTest::addColumn<int>("lg");
        for (const char *press : {"add", "remove", "the member list", "the candidates"})
            for (const bool letGo : {true, false})
                QTest::addRow("%s, %s", press, letGo ? "plan let go" : "plan still busy")
                    << QString::fromLatin1(press) << letGo << (letGo ? 1000 : 0);
    }
    // Another station takes the plan as the editor says that the part it made a group around has
    // no other part (350): the members are not read (said once), nor the bookings that may join.
    // The press that needs one of those lists reads it first: still busy, that is said once more
    // and nothing is done; the plan given back, the list read is shown (a list pressed opens),
    // and Add or Remove then acts on nothing the user did not see: no member joins or leaves,
    // and the group made at this opening is still offered to be dropped on leaving. The next
    // press acts.
    void aListTheOpeningDidNotGetIsReadAtThePress() {
        QFETCH(QString, press);
        QFETCH(bool, letGo);
        QFETCH(int, lg);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.g().Id_Lg = lg;
        HeldFromMessage messages(s.plan, GroupMessage::Forgotten);
        const qint64 stray = s.plan.addRow("Room 4", "2026-03-12", "2026-03-15", "Stray", {}, "2");
        const qint64 guest = s.plan.addRow("Room 5", "2026-03-12", "2026-03-15", "Guest");
        const bool members = press == "remove" || press == "the member list";
        s.open(stray, [&](ReservationGrp &w) {
            QVERIFY(messages.held);
            QCOMPARE(messages.ids(), (QList<int>{GroupMessage::Forgotten, PlanBusyRead}));
            QCOMPARE(w.Customer->count(), 0);
            QCOMPARE(w.cboPossible->count(), 0);
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            messages.shown.clear();
            if (letGo)
                messages.held.reset();
            QComboBox *list = press == "the member list"  ? w.Customer
                              : press == "the candidates" ? w.cboPossible
                                                          : nullptr;
            if (list)
                pressThroughTheWindow(list, arrowOf(list));
            else
                (press == "add" ? w.cmdAdd : w.cmdRemove)->click();
            messages.held.reset();
            QVERIFY(!w.Flg_UsersChanged);
            QCOMPARE(s.column(stray, "GroupNb").toInt(), w.head.GroupNb_L);
            QCOMPARE(s.column(guest, "GroupNb").toInt(), 0);
            if (!letGo) {
                QCOMPARE(idAndText(messages.shown.value(0)), refusedList(lg, PlanRefusal::Busy));
                QCOMPARE(messages.shown.size(), 1);
                QCOMPARE(w.Customer->count(), 0);
                QCOMPARE(w.cboPossible->count(), 0);
                if (list)
                    QVERIFY(!list->view()->isVisible());
                return;
            }
            QCOMPARE(messages.ids(), QList<int>{});
            if (members) {
                QCOMPARE(w.Customer->count(), 1);
                QCOMPARE(w.Customer->currentText(), QStringLiteral("Stray"));
                QCOMPARE(w.NbRequested->text(), QStringLiteral("1"));
            } else {
                QCOMPARE(w.cboPossible->count(), 1);
                QVERIFY(w.cboPossible->currentText().startsWith(QStringLiteral("Guest")));
            }
            if (list) {
                QTRY_VERIFY(list->view()->isVisible());
                list->hidePopup();
                return;
            }
            // Nothing joined or left: the group made here is offered to be dropped (Cancel).
            messages.answers << MsgAnswer::Cancel;
            w.CmdExit->click();
            QCOMPARE(messages.ids(), QList<int>{GroupMessage::KeepGroup});
            QVERIFY(w.isVisible());
            (press == "add" ? w.cmdAdd : w.cmdRemove)->click();
            QVERIFY(w.Flg_UsersChanged);
            QCOMPARE(w.NbRequested->text(),
                     press == "add" ? QStringLiteral("2") : QStringLiteral("0"));
        });
        if (letGo && press == "add")
            QCOMPARE(s.column(guest, "GroupNb").toInt(), s.g().GroupNb_L);
        if (letGo && press == "remove")
            QCOMPARE(s.column(stray, "GroupNb").toInt(), 0);
    }

    // Remove refused (the plan damaged), and the members' read after it refused too: the member
    // shown stays shown, "Split". Meanwhile another station changes the group:
    // - it deletes that booking, the last one made, and adds "Newcomer" to the group, which takes
    //   its row number. The next Remove reads the members first and finds another booking at that
    //   number: it removes nobody and shows the list as the plan holds it, for the user to choose;
    //   the next press removes the member then shown;
    // - it posts Split's invoice, or renames the room of its first part with the room's bookings:
    //   still the member shown, which the next Remove removes at once.
    void removeActsOnlyOnTheMemberShown_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("lg");
        for (const char *meanwhile :
             {"another booking on its row", "its invoice posted", "its room renamed"}) {
            QTest::addRow("%s, English", meanwhile) << QString::fromLatin1(meanwhile) << 0;
            QTest::addRow("%s, French", meanwhile) << QString::fromLatin1(meanwhile) << 1000;
        }
    }
    void removeActsOnlyOnTheMemberShown() {
        QFETCH(QString, meanwhile);
        QFETCH(int, lg);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.g().Id_Lg = lg;
        s.open(s.whole, [&](ReservationGrp &w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            w.Customer->setCurrentIndex(entryOf(w.Customer, QStringLiteral("Split")));
            {
                const RefusingPlan damaged(s.plan, PlanRefusal::Damaged,
                                           QStringLiteral("Reservation"));
                QVERIFY2(damaged.problem().isEmpty(), qPrintable(damaged.problem()));
                pressAsTheUser(*w.cmdRemove, Press::Mouse);
            }
            QCOMPARE(s.plan.messages.shown.size(), 1);
            QCOMPARE(w.Customer->currentText(), QStringLiteral("Split"));
            s.plan.messages.shown.clear();
            // The other station.
            if (meanwhile == "its invoice posted") {
                QVERIFY(s.plan.exec("UPDATE Reservation SET InvNb = 60 WHERE Nom = 'Split'"));
            } else if (meanwhile == "its room renamed") {
                QVERIFY(s.plan.exec("UPDATE Resource SET Resource = 'Room 2X' WHERE Resource = "
                                    "'Room 2'"));
                QVERIFY(s.plan.exec("UPDATE Reservation SET Resource = 'Room 2X' WHERE Resource = "
                                    "'Room 2'"));
            } else {
                QVERIFY(s.plan.exec("DELETE FROM Reservation WHERE Nom = 'Split'"));
                QVERIFY(s.plan.exec(
                    "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, "
                    "Nom, HowMany, Split, GroupId, GroupNb) VALUES ('Room 6', '2026-03-12', "
                    "'2026-03-15', 0, 0, 'Newcomer', 1, '0', 'C', 5)"));
                const qint64 newcomer =
                    s.plan.scalar("SELECT rowid FROM Reservation WHERE Nom = 'Newcomer'")
                        .toLongLong();
                QCOMPARE(newcomer, s.part1);

                pressAsTheUser(*w.cmdRemove, Press::Mouse);
                QCOMPARE(s.plan.messages.ids(), QList<int>{});
                QCOMPARE(s.column(newcomer, "GroupNb").toInt(), 5);
                QCOMPARE(w.NbRequested->text(), QStringLiteral("2"));
                QCOMPARE(w.Customer->currentText(), QStringLiteral("Newcomer"));
            }

            pressAsTheUser(*w.cmdRemove, Press::Mouse);
            QCOMPARE(s.plan.messages.ids(), QList<int>{});
            QCOMPARE(s.column(s.part1, "GroupNb").toInt(), 0);
            QCOMPARE(s.column(s.whole, "GroupNb").toInt(), 5);
            QCOMPARE(w.NbRequested->text(), QStringLiteral("1"));
        });
    }

    // The resources the plan refuses as the editor opens (said once, as a read: it shows no list of
    // them): the member shown tells no category, its boxes white, rather than the colours of the
    // first category; once the plan gives them, the next member shown takes its resource's category
    // colours.
    void membersOnResourcesNotReadShowNoCategory_data() { addLanguageRows(); }
    void membersOnResourcesNotReadShowNoCategory() {
        QFETCH(int, lg);
        GroupStation s;
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        s.g().Id_Lg = lg;
        std::optional<RefusingPlan> refusing;
        refusing.emplace(s.plan, PlanRefusal::Damaged, QStringLiteral("Resource"));
        QVERIFY2(refusing->problem().isEmpty(), qPrintable(refusing->problem()));
        const auto backOf = [](QLineEdit *box) { return box->palette().color(QPalette::Base); };
        s.open(s.whole, [&](ReservationGrp &w) {
            QCOMPARE(s.plan.messages.shown.size(), 1);
            QCOMPARE(idAndText(s.plan.messages.shown.first()),
                     refusedReadSaid(lg, PlanRefusal::Damaged));
            QCOMPARE(w.Resource->text(), QStringLiteral("Room 1"));
            for (QLineEdit *box : {w.DtFrom, w.DtTo, w.Days, w.Resource})
                QCOMPARE(backOf(box), QColor(Qt::white));
            refusing.reset();
            w.Customer->setCurrentIndex(entryOf(w.Customer, QStringLiteral("Split")));
            QCOMPARE(w.Resource->text(), QStringLiteral("Room 2")); // category 0
            QCOMPARE(backOf(w.Resource), windowsColor(s.g().Category_Color[0]));
            QCOMPARE(backOf(w.ResourceS), windowsColor(s.g().Category_Color[1])); // Room 3
            w.Customer->setCurrentIndex(entryOf(w.Customer, QStringLiteral("Tours_1")));
            QCOMPARE(backOf(w.DtFrom), windowsColor(s.g().Category_Color[1]));
            QCOMPARE(s.plan.messages.shown.size(), 1);
        });
    }

    // A member row the plan refuses: nothing is written, the window says so and stays open on
    // what the plan holds; No to a confirmation writes nothing either.
    void aFailureHalfWayChangesNothing() {
        GroupStation s(QStringLiteral("NOT (Split = '2' AND Blocage = 1)"));
        QVERIFY2(s.plan.planOk(), qPrintable(s.plan.planError()));
        const QStringList before = s.plan.rows();
        s.plan.messages.answers << MsgAnswer::No << MsgAnswer::No;
        s.open(s.whole, [&](ReservationGrp &w) {
            w.SplitGroup->click();
            w.DeleteGroup->click();
            QVERIFY(w.isVisible());
            w.Bloc->setChecked(true);
            w.ModifyGroup->click();
            QVERIFY(w.isVisible());
            QCOMPARE(w.NbRequested->text(), QStringLiteral("2"));
        });
        QCOMPARE(s.plan.messages.ids(),
                 (QList<int>{GroupMessage::ConfirmSplit, GroupMessage::ConfirmDelete,
                             BookingMessage::WriteFailed}));
        QCOMPARE(s.plan.rows(), before);
    }
};

QDL_TEST(GroupEditor)
#include "tst_GroupEditor.moc"
