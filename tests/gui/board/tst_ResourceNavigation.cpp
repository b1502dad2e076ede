// The resource navigation window driven through its buttons: the marker over the filled visible
// rows, new, modify and delete on the marked row, and the window following the plan.
#include "TestMain.h"

#include "AnsweredBoxes.h"
#include "PlanHeld.h"
#include "ResourceStation.h"
#include "UserPress.h"
#include "core/state/GlobalState.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"

#include "gui/board/BoardScrolling.h"
#include "gui/board/Resource.h"
#include "gui/board/ResourceControl.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

struct Navigation : ResourceStation {
    ResourceControl *window = nullptr;

    explicit Navigation(int rooms) {
        for (int i = 1; i <= rooms; ++i)
            addResource(QStringLiteral("Room%1").arg(i), i % 6, 2 * i - 1);
        open();
        actions->M_MnlResource_Click();
        window = actions->control();
    }
    QPushButton *button(const char *name) const {
        return window->findChild<QPushButton *>(QLatin1String(name));
    }
    void press(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QStringList enabledButtons() const {
        QStringList names;
        for (const char *n : {"Arriere", "Avant", "Modify", "Delete", "NewR", "Sortir"})
            if (button(n)->isEnabled())
                names << QLatin1String(n);
        return names;
    }
    QString marked() const {
        return board->model.Repere.Visible ? board->model.Repere.Caption
                                           : QStringLiteral("<hidden>");
    }
};

// Closes the resource editor `d` once it has the keyboard, as `way` says: "OK" (with `name`
// typed over the one shown, unless null) or "Cancel", each by its access key, "Escape" or
// "close box".
void closeEditor(QDialog &d, const QString &way, const QString &name = QString()) {
    QVERIFY(QTest::qWaitFor([&] { return d.isActiveWindow(); }));
    auto &editor = static_cast<Resource &>(d);
    if (way == "OK" || way == "Cancel") {
        if (way == "OK" && !name.isNull())
            typeAsTheUser(name); // over the name, selected as the editor opens
        pressAsTheUser(way == "OK" ? *editor.OK : *editor.Cancel, Press::AccessKey);
        // The button acts as it is seen pressed, once back in the event loop.
        QTRY_VERIFY(!editor.isVisible());
    } else if (way == "Escape") {
        keyAsTheUser(Qt::Key_Escape);
    } else {
        QCOMPARE(way, QString("close box"));
        editor.close();
    }
}

} // namespace

class ResourceNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnceWithItsCaptions() {
        Navigation s(2);
        QVERIFY(s.window);
        QCOMPARE(s.window->objectName(), QString("ResourceControl"));
        QCOMPARE(s.window->windowTitle(), QString("Quendalimbar [Resource control]"));
        QVERIFY(!s.window->isModal());
        QCOMPARE(s.button("NewR")->text(), QString("&New"));
        QCOMPARE(s.button("Sortir")->text(), QString("&Exit"));
        s.actions->M_MnlResource_Click();
        QCOMPARE(s.actions->control(), s.window); // the same window, brought forward
        QCOMPARE(s.marked(), QString("Room1"));
        QCOMPARE(s.board->model.Repere.Top, s.board->model.Res_Lib[0].Top);
        QCOMPARE(s.board->model.Repere.Height, 270);
    }

    void stepsOverTheFilledRows_data() {
        QTest::addColumn<int>("rooms");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("left"); // the rooms another station then leaves (0: all)
        QTest::addColumn<QString>("forward");
        QTest::addColumn<QString>("back");
        QTest::newRow("three") << 3 << 0 << 0 << "Room2 Room3 Room1 Room2"
                               << "Room1 Room3 Room2 Room1";
        QTest::newRow("one stays on it") << 1 << 0 << 0 << "Room1 Room1 Room1 Room1"
                                         << "Room1 Room1 Room1 Room1";
        QTest::newRow("more than the board shows") << 25 << 0 << 0 << "Room2 Room3 Room4 Room5"
                                                   << "Room4 Room3 Room2 Room1";
        // Scrolled to the last row, then all but four deleted at another station: the board
        // comes back to the first row, and the marker steps over the four.
        QTest::newRow("scrolled, then four left") << 24 << 2 << 4 << "Room2 Room3 Room4 Room1"
                                                  << "Room4 Room3 Room2 Room1";
    }
    void stepsOverTheFilledRows() {
        QFETCH(int, rooms);
        QFETCH(int, firstRow);
        QFETCH(int, left);
        QFETCH(QString, forward);
        QFETCH(QString, back);
        Navigation s(rooms);
        if (firstRow > 0) {
            s.board->VScroll->setValue(firstRow); // as the user's scroll
            QCOMPARE(s.g.r, firstRow);
        }
        if (left > 0) {
            for (int i = left + 1; i <= rooms; ++i)
                QVERIFY(s.exec(QStringLiteral("DELETE FROM Resource WHERE Resource = ?"),
                               {QStringLiteral("Room%1").arg(i)}));
            s.board->Redraw_Screen("R");
            s.window->Refresh_ResourceButtons();
        }
        QStringList seen;
        for (int i = 0; i < 4; ++i) {
            s.press("Avant");
            seen << s.marked();
        }
        QCOMPARE(seen.join(' '), forward);
        seen.clear();
        for (int i = 0; i < 4; ++i) {
            s.press("Arriere");
            seen << s.marked();
        }
        QCOMPARE(seen.join(' '), back);
        // The last resource shown is reachable, and no step lands on an empty row.
        QVERIFY(s.window->Cur_Row < s.window->filledRows());
    }

    void emptyPlanThenNew() {
        Navigation s(0);
        QCOMPARE(s.enabledButtons(), (QStringList{"NewR", "Sortir"}));
        QCOMPARE(s.marked(), QString("<hidden>"));
        s.windows.then(ResourceStation::editorTyping("Room1", 2));
        s.press("NewR");
        QCOMPARE(s.rows(), QString("Room1:2:1"));
        QCOMPARE(s.marked(), QString("Room1"));
        QCOMPARE(s.enabledButtons().size(), 6);
    }

    void modifyAndDeleteTheMarkedRow() {
        Navigation s(3);
        s.exec("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, "
               "Nom, HowMany, Split, GroupId) VALUES ('Room3', '2026-03-11', '2026-03-12', "
               "0, 0, 'Anna', 1, '0', 'C')");
        s.press("Avant");
        s.press("Avant");
        s.windows.then(ResourceStation::editorTyping("Suite 3"));
        s.messages.answers << MsgAnswer::Yes;
        s.press("Modify");
        QCOMPARE(s.rows(), QString("Room1:1:1 Room2:2:3 Suite 3:3:5"));
        QCOMPARE(s.marked(), QString("Suite 3")); // the same row, its new name
        QCOMPARE(s.window->Cur_Row, 2);

        s.press("Arriere");
        s.windows.then(ResourceStation::editorTyping(QString()));
        s.messages.answers << MsgAnswer::Yes;
        s.press("Delete");
        QCOMPARE(s.rows(), QString("Room1:1:1 Suite 3:3:5"));
        QCOMPARE(s.marked(), QString("Room1")); // back on the top row
    }

    // Modify and Delete while another station holds the plan: each press says so once and
    // opens no editor on a row it could not read.
    void modifyAndDeleteInAHoldOpenNoEditor() {
        Navigation s(3);
        s.press("Avant");
        const QString before = planDump(s.connection());
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            s.press("Modify");
            s.press("Delete");
        }
        QCOMPARE(s.messages.ids(), (QList<int>{PlanBusyRead, PlanBusyRead}));
        QVERIFY(s.windows.shownNames.isEmpty());
        QCOMPARE(planDump(s.connection()), before);
        QCOMPARE(s.marked(), QString("Room2"));
    }

    // The board scrolled while another station held the plan: the rows in view were not drawn
    // and look empty. A press of the window reads them first. Refused again, said once more and
    // nothing marked or opened. Read, a step goes on over the rows as drawn; Modify and Delete
    // stop with the marker on its row as drawn, and the next press acts on that resource.
    void aPressOnRowsThePlanDidNotDrawReadsThemFirst_data() {
        addHeldAgainRows({{"Modify", "Modify"}, {"Delete", "Delete"}, {"step", "Avant"}});
    }
    void aPressOnRowsThePlanDidNotDrawReadsThemFirst() {
        QFETCH(QString, button);
        QFETCH(bool, heldAgain);
        QFETCH(int, lg);
        Navigation s(25);
        s.g.Id_Lg = lg;
        QCOMPARE(s.marked(), QString("Room1"));
        const QString before = planDump(s.connection());
        std::optional<PlanHeld> other(std::in_place, s);
        QVERIFY(other->held());
        s.g.r = 3;
        s.board->Redraw_Screen("R");
        QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead});
        QCOMPARE(s.caption(0), QString());
        if (!heldAgain)
            other.reset();
        s.press(qPrintable(button));
        QCOMPARE(s.messages.ids(),
                 heldAgain ? QList<int>({PlanBusyRead, PlanBusyRead}) : QList<int>{PlanBusyRead});
        QCOMPARE(s.messages.shown.last().text, Res_Text(PlanBusyRead + lg));
        QVERIFY(s.windows.shownNames.isEmpty());
        other.reset();
        QCOMPARE(planDump(s.connection()), before);
        if (heldAgain) {
            QCOMPARE(s.caption(0), QString());
            QCOMPARE(s.marked(), QString("Room1"));
            QCOMPARE(s.window->Cur_Row, 0);
            return;
        }
        QCOMPARE(s.caption(0), QString("Room4"));
        QCOMPARE(s.marked(), QString(button == "Avant" ? "Room5" : "Room4"));
        if (button == "Avant")
            return;
        s.windows.then(ResourceStation::editorCancel());
        s.press(qPrintable(button));
        QCOMPARE(s.windows.shownNames, QStringList{"Resource"});
        QCOMPARE(s.g.Res_L, QString("Room4"));
    }

    void markedNameIsCheckedBeforeAWrite() {
        // The board scrolled under the marker: the row now shows another resource.
        Navigation s(23);
        QCOMPARE(s.g.Nam_Nb, 22); // one row to scroll
        s.press("Avant");
        s.board->VScroll->setValue(1); // as the user's scroll
        const QString before = planDump(s.connection());
        s.press("Delete"); // no editor opens
        QCOMPARE(planDump(s.connection()), before);
        QCOMPARE(s.marked(), QString("Room3")); // marked again as the row shows it now
        s.windows.then(ResourceStation::editorCancel());
        s.press("Delete"); // now it acts on Room3
        QVERIFY(s.windows.shownNames.size() == 1);
    }

    // The editor of Modify, New or Delete gives the keyboard back to the window the press was
    // made in, however it closes (its buttons, Escape, the close box, a refusal after it): the
    // navigation window for its buttons, pressed by their access keys, where the next Right
    // leaves the board as it is; the board's window for the row's popup (the navigation window
    // open beside), where it scrolls the board. The questions and refusals that follow the
    // editor come from that window, and the navigation window marks its row again.
    void theKeyboardGoesBackWhereThePressWasMade_data() {
        QTest::addColumn<bool>("fromBoard");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("way");       // how the editor closes; "refused": OK on a name
                                                // taken, or on the deletion of posted invoices
        QTest::addColumn<QStringList>("boxes"); // "window id answer" of each message, in order
        QTest::addColumn<QString>("rows");      // the plan's rows after
        QTest::addColumn<QString>("marked");
        const QString three("Room1:1:1 Room2:2:3 Room3:3:5");
        const auto row = [](bool fromBoard, const char *operation, const char *way,
                            const QStringList &boxes, const QString &rows, const char *marked) {
            QTest::addRow("%s, %s from the %s", operation, way,
                          fromBoard ? "row's popup" : "navigation window")
                << fromBoard << QString::fromLatin1(operation) << QString::fromLatin1(way) << boxes
                << rows << QString::fromLatin1(marked);
        };
        row(false, "Modify", "OK", {"ResourceControl 260 Yes"}, "Room1:1:1 Suite 2:2:3 Room3:3:5",
            "Suite 2");
        row(false, "New", "OK", {}, "Room9:5:1 Room1:1:3 Room2:2:5 Room3:3:7", "Room9");
        row(false, "Delete", "OK", {"Resource 259 Yes", "ResourceControl 942 Yes"},
            "Room1:1:1 Room3:3:5", "Room1");
        for (const char *way : {"Cancel", "Escape", "close box"}) {
            row(false, "Modify", way, {}, three, "Room2");
            row(false, "New", way, {}, three, "Room1");
            row(false, "Delete", way, {}, three, "Room1");
        }
        row(false, "Modify", "refused", {"ResourceControl 366 OK"}, three, "Room2");
        row(false, "New", "refused", {"ResourceControl 366 OK"}, three, "Room1");
        row(false, "Delete", "refused", {"Resource 259 Yes", "ResourceControl 942 No"}, three,
            "Room1");
        row(true, "Modify", "OK", {"Board 260 Yes"}, "Room1:1:1 Suite 2:2:3 Room3:3:5", "Room1");
        row(true, "New", "Escape", {}, three, "Room1");
        row(true, "Delete", "refused", {"Resource 259 Yes", "Board 942 No"}, three, "Room1");
    }
    void theKeyboardGoesBackWhereThePressWasMade() {
        QFETCH(bool, fromBoard);
        QFETCH(QString, operation);
        QFETCH(QString, way);
        QFETCH(QStringList, boxes);
        QFETCH(QString, rows);
        QFETCH(QString, marked);
        Navigation s(3);
        new BoardScrolling(s.g, *s.board);
        QVERIFY(s.addBooking("Room2", "2026-03-11", "2026-03-12", 5));
        QVERIFY(s.addInvoice(5, "I"));
        const bool refused = way == "refused";
        const QString typed = operation == "Delete" ? QString()
                              : refused             ? QStringLiteral("Room1")
                              : operation == "New"  ? QStringLiteral("Room9")
                                                    : QStringLiteral("Suite 2");
        s.windows.then([&](QDialog &d) { closeEditor(d, refused ? "OK" : way, typed); });
        if (refused && operation != "Delete") // the editor again, on the name refused
            s.windows.then([&](QDialog &d) { closeEditor(d, "Escape"); });
        AnsweredBoxes answered;
        for (const QString &box : boxes) {
            const QString answer = box.section(' ', 2);
            answered.answers << (answer == "Yes"  ? MsgAnswer::Yes
                                 : answer == "No" ? MsgAnswer::No
                                                  : MsgAnswer::Ok);
        }

        QWidget *back = fromBoard ? static_cast<QWidget *>(s.board.get()) : s.window;
        if (fromBoard) {
            s.board->activateWindow();
            QTRY_VERIFY(s.board->isActiveWindow());
            s.board->HScroll->setFocus(); // where the board's keys went before
            const QString entry =
                operation == "New" ? QStringLiteral("R_Add") : QStringLiteral("R_") + operation;
            s.popups.choices << entry;
            s.click(1);
        } else {
            s.window->activateWindow();
            QTRY_VERIFY(s.window->isActiveWindow());
            s.press("Avant");
            QPushButton *button = s.button(operation == "New" ? "NewR" : qPrintable(operation));
            pressAsTheUser(*button, Press::AccessKey);
        }
        QTRY_VERIFY(s.windows.handlers.isEmpty()); // the press has run its course
        const auto idOf = [](const QString &text) {
            for (int id : {259, 260, 366, 942})
                if (text == withValue(Res_Text(id), QStringLiteral("1")))
                    return id;
            return 0;
        };
        QStringList seen;
        for (qsizetype i = 0; i < answered.boxes.size(); ++i) {
            const AnsweredBoxes::Box &box = answered.boxes[i];
            seen << QStringLiteral("%1 %2 %3")
                        .arg(box.fromName)
                        .arg(idOf(box.text))
                        .arg(i < boxes.size() ? boxes[i].section(' ', 2) : QString());
            QVERIFY(box.hadTheKeyboard);
        }
        QCOMPARE(seen, boxes);
        QTRY_COMPARE(QApplication::activeWindow(), back);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == back);
        QCOMPARE(s.rows(), rows);
        QCOMPARE(s.marked(), marked);

        const int day = s.board->HScroll->value();
        keyAsTheUser(Qt::Key_Right);
        QCOMPARE(s.board->HScroll->value(), fromBoard ? day + 1 : day);
    }

    void followsThePlan() {
        Navigation s(2);
        s.availability = true;
        s.window->Refresh_ResourceButtons();
        QCOMPARE(s.enabledButtons(), QStringList{"Sortir"});
        s.availability = false;
        s.window->Refresh_ResourceButtons();
        QCOMPARE(s.enabledButtons().size(), 6);

        // The station switched to consult mode: the window goes, and the marker with it.
        QPointer<ResourceControl> window = s.window;
        s.g.Param_Update = QStringLiteral("N");
        s.actions->planChanged();
        QTRY_VERIFY(!window);
        QCOMPARE(s.marked(), QString("<hidden>"));
    }

    void exitHidesTheMarker() {
        Navigation s(2);
        QPointer<ResourceControl> window = s.window;
        s.press("Sortir");
        QCOMPARE(s.marked(), QString("<hidden>"));
        QTRY_VERIFY(!window);
        QVERIFY(!s.actions->control());
    }
};

QDL_TEST(ResourceNavigation)
#include "tst_ResourceNavigation.moc"
