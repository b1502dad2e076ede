// The resource rows of the board at work: the guide line, the popup of a row label and its five
// operations through the resource editor, the questions before a rename or a deletion, and the
// message and redraw when the plan refuses a write.
#include "TestMain.h"

#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "ResourceStation.h"
#include "core/plandb/PlanWrites.h"
#include "core/state/GlobalState.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/platform/PictureBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

// Three rooms, with bookings of Room2 and the invoices that go with a deletion of Room2.
void threeRooms(ResourceStation &s) {
    s.addResource("Room1", 0, 1);
    s.addResource("Room2", 1, 3);
    s.addResource("Room3", 2, 5);
}

void bookingOn(ResourceStation &s, const QString &resource, const QString &name,
               const QVariant &invNb = {}) {
    s.exec("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, "
           "HowMany, Split, GroupId, GroupNb, InvNb) VALUES (?, '2026-03-11', '2026-03-14', "
           "0, 0, ?, 1, '0', 'C', 0, ?)",
           {resource, name, invNb});
}

QString bookings(ResourceStation &s) {
    return s.connection()
        ->scalar("SELECT group_concat(Resource || '/' || Nom, ' ') FROM (SELECT Resource, Nom "
                 "FROM Reservation ORDER BY rowid)",
                 {}, nullptr)
        .toString();
}

} // namespace

class ResourcePopup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void guideLineWhileTheLeftButtonIsDown() {
        ResourceStation s;
        threeRooms(s);
        s.open();
        const BoardLabel &row = s.board->model.Res_Lib[2];
        const QPoint at(qRound((row.Left + 100) / 15.0), qRound((row.Top + 100) / 15.0));
        QTest::mousePress(s.board.get(), Qt::LeftButton, {}, at);
        const BoardLine &line = s.board->model.ResourceLine;
        QVERIFY(line.Visible);
        QCOMPARE(line.Y1, row.Top + s.g.PasV / 2);
        QCOMPARE(line.Y2, line.Y1);
        QCOMPARE(line.X1, s.board->model.Jour[0].Left);
        QCOMPARE(line.X2, line.X1 + s.g.PasH * s.g.Jour_Nb);
        QTest::mouseRelease(s.board.get(), Qt::LeftButton, {}, at + QPoint(300, 0));
        QVERIFY(!s.board->model.ResourceLine.Visible);
        QVERIFY(s.popups.enabled.isEmpty());
    }

    void noPopupWhereRowsCannotChange_data() {
        QTest::addColumn<QString>("station");
        QTest::newRow("no plan") << "no plan";
        QTest::newRow("consulting station") << "consult";
        QTest::newRow("availability view") << "availability";
    }
    void noPopupWhereRowsCannotChange() {
        QFETCH(QString, station);
        ResourceStation s;
        threeRooms(s);
        if (station == "consult")
            s.open(ConnectMode::Consult);
        else if (station == "availability")
            s.open();
        s.availability = station == "availability";
        QTest::mousePress(s.board.get(), Qt::RightButton, {},
                          QPoint(5, qRound((s.board->model.Res_Lib[1].Top + 50) / 15.0)));
        QVERIFY(s.popups.enabled.isEmpty());
        // Without a plan any button shows the guide line; otherwise only the left one does.
        QCOMPARE(s.board->model.ResourceLine.Visible, station == "no plan");
    }

    void addAboveAFilledRowOrAfterTheLast() {
        ResourceStation s;
        threeRooms(s);
        s.open();
        s.popups.choices = {"R_Add", "R_Add"};
        s.windows.then([](QDialog &d) {
            // A new resource: an empty box in the colours of category 5.
            auto *box = d.findChild<QLineEdit *>("Res_Modif");
            QCOMPARE(box->text(), QString());
            QCOMPARE(box->palette().color(QPalette::Base), windowsColor(202));
            ResourceStation::editorTyping("Suite A", 3)(d);
        });
        s.click(1);
        QCOMPARE(s.popups.enabled.last(),
                 (QStringList{"R_Add", "R_Modify", "R_Delete", "R_Up", "R_Down"}));
        QCOMPARE(s.rows(), QString("Room1:0:1 Suite A:3:3 Room2:1:5 Room3:2:7"));
        QCOMPARE(s.caption(1), QString("Suite A"));

        s.windows.then(ResourceStation::editorTyping("Annex")); // no category chosen: 5
        s.click(6);
        QCOMPARE(s.popups.enabled.last(), (QStringList{"R_Add", "R_Up", "R_Down"}));
        QCOMPARE(s.rows(), QString("Room1:0:1 Suite A:3:3 Room2:1:5 Room3:2:7 Annex:5:9"));
        QCOMPARE(s.caption(4), QString("Annex"));
        QCOMPARE(s.g.Nb_Res, 5);
        QVERIFY(s.messages.shown.isEmpty());
    }

    void duplicateNameOpensTheEditorAgain() {
        ResourceStation s;
        threeRooms(s);
        s.open();
        s.popups.choices = {"R_Add"};
        s.windows.then(ResourceStation::editorTyping("ROOM3", 2));
        s.windows.then([](QDialog &d) {
            // The refused name again, and the category chosen before kept.
            QCOMPARE(d.findChild<QLineEdit *>("Res_Modif")->text(), QString("ROOM3"));
            ResourceStation::editorTyping("Room4")(d);
        });
        s.click(5);
        QCOMPARE(s.messages.ids(), QList<int>{366});
        QCOMPARE(s.rows(), QString("Room1:0:1 Room2:1:3 Room3:2:5 Room4:2:7"));
    }

    void renameAsksAboutTheBookings() {
        ResourceStation s;
        threeRooms(s);
        bookingOn(s, "Room2", "Anna");
        bookingOn(s, "Room3", "Bert");
        s.open();
        const QString before = planDump(s.connection());

        // Answered No: nothing written.
        s.popups.choices = {"R_Modify"};
        s.windows.then([](QDialog &d) {
            auto *box = d.findChild<QLineEdit *>("Res_Modif");
            QCOMPARE(box->text(), QString("Room2"));
            QCOMPARE(box->palette().color(QPalette::Base), windowsColor(128));
            QCOMPARE(d.findChild<QPushButton *>("OK")->text(), QString("&Modify"));
            ResourceStation::editorTyping("Suite 2")(d);
        });
        s.messages.answers << MsgAnswer::No;
        s.click(1);
        QCOMPARE(s.messages.ids(), QList<int>{260});
        QCOMPARE(s.messages.shown[0].defaultAnswer, MsgAnswer::No);
        QCOMPARE(planDump(s.connection()), before);

        // Yes: the resource and its bookings.
        s.popups.choices = {"R_Modify"};
        s.windows.then(ResourceStation::editorTyping("Suite 2", 4));
        s.messages.answers << MsgAnswer::Yes;
        s.click(1);
        QCOMPARE(s.rows(), QString("Room1:0:1 Suite 2:4:3 Room3:2:5"));
        QCOMPARE(bookings(s), QString("Suite 2/Anna Room3/Bert"));
        QCOMPARE(s.caption(1), QString("Suite 2"));

        // The category alone asks nothing; no change at all writes nothing.
        s.messages.shown.clear();
        s.popups.choices = {"R_Modify", "R_Modify"};
        s.windows.then(ResourceStation::editorTyping(QString(), 0));
        s.windows.then(ResourceStation::editorTyping(QString()));
        s.click(1);
        s.click(1);
        QVERIFY(s.messages.shown.isEmpty());
        QCOMPARE(s.rows(), QString("Room1:0:1 Suite 2:0:3 Room3:2:5"));
    }

    void renameRefusesAnotherResourcesNameInOtherLetters() {
        ResourceStation s;
        threeRooms(s);
        bookingOn(s, "Room2", "Anna");
        s.open();
        s.popups.choices = {"R_Modify", "R_Modify"};
        s.windows.then(ResourceStation::editorTyping("ROOM1"));
        s.windows.then(ResourceStation::editorCancel());
        s.click(1);
        QCOMPARE(s.messages.ids(), QList<int>{366}); // and no question about the bookings
        QCOMPARE(bookings(s), QString("Room2/Anna"));
        // Its own name in capitals is a rename.
        s.windows.then(ResourceStation::editorTyping("ROOM2"));
        s.messages.answers << MsgAnswer::Yes;
        s.click(1);
        QCOMPARE(s.rows(), QString("Room1:0:1 ROOM2:1:3 Room3:2:5"));
        QCOMPARE(bookings(s), QString("ROOM2/Anna"));
    }

    void deleteNamesThePostedInvoicesGoing() {
        ResourceStation s;
        threeRooms(s);
        bookingOn(s, "Room2", "Anna", 17);
        bookingOn(s, "Room2", "Bert", -4);
        bookingOn(s, "Room2", "Carl", 18); // shares its invoice with a booking that stays
        bookingOn(s, "Room3", "Carl", 18);
        for (int n : {17, -4, 18})
            s.line(n, "0", "Guest", 0, 0);
        s.open();
        const QString before = planDump(s.connection());

        s.popups.choices = {"R_Delete"};
        s.windows.then([](QDialog &d) {
            QVERIFY(d.findChild<QLineEdit *>("Res_Modif")->isReadOnly());
            ResourceStation::editorTyping(QString())(d);
        });
        s.messages.answers << MsgAnswer::Yes << MsgAnswer::No;
        s.click(1);
        QCOMPARE(s.messages.ids(), (QList<int>{259, 942}));
        QVERIFY(s.messages.shown[1].text.startsWith("1 posted"));
        QCOMPARE(planDump(s.connection()), before);

        s.popups.choices = {"R_Delete"};
        s.windows.then(ResourceStation::editorTyping(QString()));
        s.messages.answers << MsgAnswer::Yes << MsgAnswer::Yes;
        s.click(1);
        QCOMPARE(s.rows(), QString("Room1:0:1 Room3:2:5"));
        QCOMPARE(bookings(s), QString("Room3/Carl"));
        QCOMPARE(s.rowsOf(17) + s.rowsOf(-4), 0);
        QCOMPARE(s.rowsOf(18), 1);
        QCOMPARE(s.caption(1), QString("Room3"));
        QCOMPARE(s.caption(2), QString());
    }

    void upDownAndTheEmptyRow() {
        ResourceStation s;
        threeRooms(s);
        s.open();
        s.popups.choices = {"R_Up", "R_Down", "R_Down", "R_Up"};
        s.click(1);
        QCOMPARE(s.rows(), QString("Room2:1:1 Room1:0:3 Room3:2:5"));
        QCOMPARE(s.caption(0), QString("Room2"));
        s.click(2); // the last row down: it stays
        QCOMPARE(s.rows(), QString("Room2:1:1 Room1:0:3 Room3:2:5"));
        const QString before = planDump(s.connection());
        // An empty row: its menu without Modify and Delete, and its Down and Up change nothing.
        s.click(7);
        s.click(8);
        QCOMPARE(s.popups.enabled.size(), 4);
        for (const QStringList &entries : s.popups.enabled.mid(2))
            QVERIFY(!entries.contains("R_Modify") && !entries.contains("R_Delete"));
        QCOMPARE(planDump(s.connection()), before);
        QVERIFY(s.messages.shown.isEmpty());
    }

    void refusedWriteSaysSoAndShowsThePlan() {
        ResourceStation s;
        threeRooms(s);
        bookingOn(s, "Room2", "Anna");
        s.open();
        const QString before = planDump(s.connection());
        // The plan went read-only under the open connection.
        QVERIFY(s.g.Cnt_DB->execute("PRAGMA query_only = ON").ok());
        s.popups.choices = {"R_Modify"};
        s.windows.then(ResourceStation::editorTyping("Suite 2"));
        s.messages.answers << MsgAnswer::Yes;
        s.click(1);
        QCOMPARE(s.messages.ids(), (QList<int>{260, 941}));
        QCOMPARE(planDump(s.connection()), before);
        QCOMPARE(s.caption(1), QString("Room2"));

        // Another station changed the rows meanwhile: the row is checked before the write.
        QVERIFY(s.g.Cnt_DB->execute("PRAGMA query_only = OFF").ok());
        s.exec("UPDATE Resource SET \"Order\" = 2 WHERE Resource = 'Room3'");
        s.messages.shown.clear();
        s.popups.choices = {"R_Up"};
        s.click(1); // the board still shows Room2 there
        QCOMPARE(s.messages.ids(), QList<int>{944});
        QCOMPARE(s.caption(1), QString("Room3")); // drawn again from the file
    }

    // A resource the plan refuses to add is said with the plan's reason in the station's
    // language, a plan busy at another station in the program's own words for it; nothing was
    // written. The refusal begins once the popup read the row.
    void refusalsSayThePlansReason_data() { addRefusalRows(EveryRefusal); }
    void refusalsSayThePlansReason() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        ResourceStation s;
        threeRooms(s);
        s.open();
        s.g.Id_Lg = lg;
        {
            std::unique_ptr<RefusingPlan> refusing;
            s.popups.choices = {"R_Add"};
            s.windows.then([&](QDialog &d) {
                refusing = std::make_unique<RefusingPlan>(s, refusal, "Resource");
                QVERIFY2(refusing->problem().isEmpty(), qPrintable(refusing->problem()));
                ResourceStation::editorTyping("Annex")(d);
            });
            s.click(1);
        }
        QVERIFY(!s.messages.shown.isEmpty());
        QCOMPARE(idAndText(s.messages.shown.first()), refusedWrite(941, lg, refusal));
        QCOMPARE(s.rows(), QString("Room1:0:1 Room2:1:3 Room3:2:5"));
    }

    // A right press on a filled row while another station holds the plan says so once, in the
    // station's language, and opens no popup: nothing is chosen from rows it could not read, so
    // neither Add nor Modify acts on them, and the selection of the last press stays.
    void rightPressInAHoldChoosesNothing_data() {
        QTest::addColumn<int>("lg");
        QTest::newRow("English") << 0;
        QTest::newRow("French") << 1000;
    }
    void rightPressInAHoldChoosesNothing() {
        QFETCH(int, lg);
        ResourceStation s;
        threeRooms(s);
        s.open();
        s.g.Id_Lg = lg;
        s.click(2); // Room3, its popup dismissed
        QCOMPARE(s.popups.enabled.size(), 1);
        const QString before = planDump(s.connection());
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            s.popups.choices = {"R_Add"};
            s.windows.then(ResourceStation::editorTyping("Annex"));
            s.click(1);
        }
        QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead});
        QCOMPARE(s.messages.shown[0].text, Res_Text(PlanBusyRead + lg));
        QCOMPARE(s.popups.enabled.size(), 1); // no popup
        QVERIFY(s.windows.shownNames.isEmpty());
        QCOMPARE(s.g.Res_I, 2);
        QCOMPARE(s.g.Res_L, QString("Room3"));
        QCOMPARE(s.g.Color_L, 2);
        QCOMPARE(s.g.Order_L, 5);
        QCOMPARE(planDump(s.connection()), before);

        // The plan free again: the same press reads the row, and Add puts the new resource
        // above it.
        s.click(1);
        QCOMPARE(s.popups.enabled.size(), 2);
        QCOMPARE(s.rows(), QString("Room1:0:1 Annex:5:3 Room2:1:5 Room3:2:7"));
        QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead});
    }

    // Rows the plan refused to draw (another station held it as the board was drawn) are no
    // empty rows: a right press on a row label reads them first, as a drawing the user asked for.
    // Refused again, said once more and no popup. Read, a row that now shows a resource opens no
    // popup (the user pressed on a row that looked empty); one that is still empty opens its
    // popup, whose Add puts the resource after the last row. A press then on the row as drawn
    // adds above it.
    void aPressOnRowsThePlanDidNotDrawReadsThemFirst_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("heldAgain");
        QTest::addColumn<int>("lg");
        QTest::newRow("a filled row, plan free, English") << 1 << false << 0;
        QTest::newRow("a filled row, plan free, French") << 1 << false << 1000;
        QTest::newRow("an empty row, plan free, French") << 6 << false << 1000;
        QTest::newRow("a filled row, held again, English") << 1 << true << 0;
        QTest::newRow("a filled row, held again, French") << 1 << true << 1000;
    }
    void aPressOnRowsThePlanDidNotDrawReadsThemFirst() {
        QFETCH(int, row);
        QFETCH(bool, heldAgain);
        QFETCH(int, lg);
        ResourceStation s;
        threeRooms(s);
        s.openStation();
        s.g.Id_Lg = lg;
        std::optional<PlanHeld> other(std::in_place, s);
        QVERIFY(other->held());
        s.board->Dessiner_Ecran();
        QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead});
        QCOMPARE(s.caption(1), QString());
        if (!heldAgain)
            other.reset();
        s.popups.choices = {"R_Add"};
        s.windows.then(ResourceStation::editorTyping("Annex"));
        s.click(row);
        QCOMPARE(s.messages.ids(),
                 heldAgain ? QList<int>({PlanBusyRead, PlanBusyRead}) : QList<int>{PlanBusyRead});
        QCOMPARE(s.messages.shown.last().text, Res_Text(PlanBusyRead + lg));
        if (heldAgain) {
            QVERIFY(s.popups.enabled.isEmpty());
            QCOMPARE(s.caption(1), QString());
            other.reset();
            s.popups.choices.clear();
            s.windows.handlers.clear();
            QCOMPARE(s.rows(), QString("Room1:0:1 Room2:1:3 Room3:2:5"));
            return;
        }
        QCOMPARE(s.caption(1), QString("Room2"));
        if (row == 6) {
            QCOMPARE(s.popups.enabled.last(), (QStringList{"R_Add", "R_Up", "R_Down"}));
            QCOMPARE(s.rows(), QString("Room1:0:1 Room2:1:3 Room3:2:5 Annex:5:7"));
            return;
        }
        QVERIFY(s.popups.enabled.isEmpty());
        QCOMPARE(s.rows(), QString("Room1:0:1 Room2:1:3 Room3:2:5"));
        s.click(row);
        QCOMPARE(s.rows(), QString("Room1:0:1 Annex:5:3 Room2:1:5 Room3:2:7"));
    }

    void operationsCheckThePlanThemselves() {
        // A call that reaches an operation after the station switched to consult mode.
        ResourceStation s;
        threeRooms(s);
        s.open();
        QVERIFY(s.actions->selectRow(1));
        s.g.Param_Update = QStringLiteral("N");
        const QString before = planDump(s.connection());
        s.actions->R_Add_Click(s.board.get());
        s.actions->R_Modify_Click(s.board.get());
        s.actions->R_Delete_Click(s.board.get());
        s.actions->R_Up_Click();
        QCOMPARE(s.messages.ids(), (QList<int>{943, 943, 943, 943}));
        QCOMPARE(planDump(s.connection()), before);
    }
};

QDL_TEST(ResourcePopup)
#include "tst_ResourcePopup.moc"
