// The resource navigation window driven through its buttons: the marker over the filled visible
// rows, new, modify and delete on the marked row, and the window following the plan.
#include "TestMain.h"

#include "PlanHeld.h"
#include "ResourceStation.h"
#include "core/state/GlobalState.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"

#include "gui/board/ResourceControl.h"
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
