// The availability view in the main window on a real plan: the View menu's entry, the rows of
// the categories and the total, the colour sets, a scroll that redraws it, the way back to the
// bookings, the plan held by another station as it is drawn, and the view drawn again after the
// options.
#include "TestMain.h"

#include "BoardHeaders.h"
#include "PlanHeld.h"
#include "StationFixture.h"
#include "UserPress.h"
#include "core/platform/db/Db.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/options/Parametrer.h"
#include "gui/shell/Planning.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Today(2026, 3, 10);

// Four rooms of category 0, one of category 3, one left out; two bookings from today.
struct ViewStation : MainWindowStation {
    explicit ViewStation(bool updating = true, const qdl::ScreenFacts &screen = {}) {
        clock.set(QDateTime(Today, QTime(12, 0)));
        system.screenFacts = screen;
        setIni(QStringLiteral("Reservation"), QStringLiteral("Updating"),
               updating ? QStringLiteral("O") : QStringLiteral("N"));
        setIni(QStringLiteral("Reservation"), QStringLiteral("RefreshScreen"), QStringLiteral("O"));
        withPlan(QStringLiteral("view.qdl"), Make::NewPlan);
        exec(QStringLiteral("DELETE FROM Resource"));
        exec(QStringLiteral("DELETE FROM Reservation"));
        for (int i = 0; i < 4; ++i)
            addResource(QStringLiteral("Room %1").arg(i + 1), 0, i + 1);
        addResource(QStringLiteral("Suite"), 3, 5);
        addResource(QStringLiteral("Store*"), 3, 6);
        addBooking(QStringLiteral("Room 1"), Today, Today.addDays(2), QStringLiteral("Guest"));
        addBooking(QStringLiteral("Suite"), Today.addDays(1), Today.addDays(2),
                   QStringLiteral("Guest"));
        addBooking(QStringLiteral("Store*"), Today, Today.addDays(9), QStringLiteral("Guest"));
        startMainWindow();
        pointAt(plan);
        window().Open_Planning();
    }
    BoardModel &model() { return window().board()->model; }
    // What the board shows: every visible label's caption and colours, the names of the rows.
    QStringList shown() {
        QStringList out;
        for (int i = 0; i < model().Nb_Lab; ++i) {
            const BoardLabel &l = model().Lab[i];
            if (l.Visible)
                out << QStringLiteral("%1 %2/%3").arg(l.Caption).arg(l.BackColor).arg(l.ForeColor);
        }
        return out << names(4);
    }
    QStringList names(int count) {
        QStringList n;
        for (int i = 0; i < count; ++i)
            n << model().Res_Lib[i].Caption;
        return n;
    }
    // What the options file says of the board's sizes and the language.
    QStringList boardOptions() const {
        QStringList values;
        for (const char *key : {"DayNb", "PasH", "ResNb", "PasV", "ResW", "LabE"})
            values << ini(QStringLiteral("ScreenDrawing"), QLatin1String(key));
        return values << ini(QStringLiteral("Remember"), QStringLiteral("Language"));
    }
};

// The button of the options window that `control` names: an option button, or the up (`up`
// true) or down arrow of the spinner of a size, named by its label.
QAbstractButton *optionsButton(QDialog &window, const QString &control, bool up) {
    if (auto *button = window.findChild<QAbstractButton *>(control))
        return button;
    const auto *label = window.findChild<QLabel *>(control);
    auto *arrow = label ? qobject_cast<QAbstractButton *>(label->buddy()) : nullptr;
    if (!arrow || up)
        return arrow;
    return arrow->parentWidget()->findChild<QToolButton *>(QStringLiteral("down"));
}

} // namespace

class AvailabilityView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownAndLeft() {
        ViewStation s;
        QVERIFY2(s.g.DB_Open, qPrintable(s.planError()));
        Planning &w = s.window();
        s.g.D = s.g.WanNi;
        entry(&w, "M_Availability")->trigger();
        QVERIFY(entry(&w, "M_Availability")->isChecked());
        QVERIFY(!entry(&w, "M_Bookings")->isChecked());
        QVERIFY(!entry(&w, "M_Book")->isEnabled());
        QCOMPARE(w.board()->VScroll->maximum(), 0);
        QCOMPARE(s.names(4), QStringList({s.g.Category_Name[0], s.g.Category_Name[3], QString(),
                                          QStringLiteral("Together")}));
        // Category 0: 3 free of 4 tonight and tomorrow, then 4; the suite's row; the total.
        const int days = s.g.Jour_Nb;
        QCOMPARE(s.model().Nb_Lab, 3 * days);
        QCOMPARE(s.model().Lab[0].Caption, QStringLiteral("3"));
        QCOMPARE(s.model().Lab[0].BackColor, 65535); // 3 of 4: yellow
        QCOMPARE(s.model().Lab[2].Caption, QStringLiteral("4"));
        QCOMPARE(s.model().Lab[2].BackColor, 16777215);
        QCOMPARE(s.model().Lab[days + 1].Caption, QStringLiteral("0"));
        QCOMPARE(s.model().Lab[days + 1].BackColor, 0);
        QCOMPARE(s.model().Lab[2 * days + 1].Caption, QStringLiteral("3"));
        QCOMPARE(s.model().Lab[2 * days].Top, s.model().Grid_Top + 3 * s.g.PasV);

        // The pastel set.
        s.g.Param_AvailableColor = QStringLiteral("N");
        entry(&w, "M_Availability")->trigger();
        QVERIFY(entry(&w, "M_Availability")->isChecked());
        QCOMPARE(s.model().Lab[0].BackColor, 12648447);

        // A scroll of the days draws the view again: the header follows, the counts stay.
        w.board()->HScroll->setValue(w.board()->HScroll->value() + 7);
        QCOMPARE(s.model().Nb_Lab, 3 * days);
        QCOMPARE(s.model().Lab[0].Caption, QStringLiteral("3"));
        // The rows' scroll bar does nothing here.
        w.board()->VScroll->setValue(1);
        QCOMPARE(s.g.r, 0);

        // Back to the bookings.
        entry(&w, "M_Bookings")->trigger();
        QVERIFY(entry(&w, "M_Bookings")->isChecked());
        QVERIFY(!entry(&w, "M_Availability")->isChecked());
        QVERIFY(entry(&w, "M_Book")->isEnabled());
        QCOMPARE(s.model().Res_Lib[0].Caption, QStringLiteral("Room 1"));
    }

    // Another station holds the plan as the view is drawn again. The board's own redraws (the
    // refresh timer, a scroll of the days) keep what the view shows and say nothing, and the
    // timer goes on; the View entry chosen again says it once, in the station's language, and
    // keeps the cells. The next drawing reads the plan again.
    void aBusyPlanKeepsTheView_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("refresh timer") << "timer" << 0 << QList<int>{};
        QTest::newRow("the View entry again") << "entry" << 0 << QList<int>{927};
        QTest::newRow("the View entry again, French") << "entry" << 1000 << QList<int>{927};
        QTest::newRow("a scroll of the days") << "scroll" << 0 << QList<int>{};
    }
    void aBusyPlanKeepsTheView() {
        QFETCH(QString, how);
        QFETCH(int, lg);
        QFETCH(QList<int>, ids);
        ViewStation s(false);
        QVERIFY2(s.g.DB_Open, qPrintable(s.planError()));
        s.g.Id_Lg = lg;
        Planning &w = s.window();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTimer *timer = w.board()->RefreshScreen;
        QVERIFY(timer->isActive());
        entry(&w, "M_Availability")->trigger();
        const QStringList before = s.shown();
        QCOMPARE(before.first(), QStringLiteral("3 65535/0"));
        // What a reading would show differently: the suite booked tonight too.
        QVERIFY(s.addBooking(QStringLiteral("Suite"), Today, Today.addDays(1),
                             QStringLiteral("Other")));

        PlanHeld other(s);
        QVERIFY(other.held());
        if (how == "timer")
            w.board()->RefreshScreen_Timer();
        else if (how == "entry")
            entry(&w, "M_Availability")->trigger();
        else
            w.board()->HScroll->setValue(w.board()->HScroll->value() + 7);
        QCOMPARE(s.messages.ids(), ids);
        if (!ids.isEmpty())
            QCOMPARE(s.messages.shown.first().text, Res_Text(927 + lg));
        QCOMPARE(s.shown(), before);
        QVERIFY(entry(&w, "M_Availability")->isChecked());
        QVERIFY(!entry(&w, "M_Bookings")->isChecked());
        if (how == "timer")
            QVERIFY(timer->isActive());

        // The next drawing reads again.
        other.release();
        w.board()->RefreshScreen_Timer();
        QCOMPARE(s.model().Lab[s.g.Jour_Nb].Caption, QStringLiteral("0"));
        QCOMPARE(s.messages.ids(), ids);
    }

    // The View entry from the bookings, the plan held by another station: said once, and the
    // board stays on the bookings as it showed them.
    void notShownFromABusyPlan() {
        ViewStation s;
        QVERIFY2(s.g.DB_Open, qPrintable(s.planError()));
        Planning &w = s.window();
        const QStringList bookings = s.shown();
        QCOMPARE(s.names(1), QStringList{QStringLiteral("Room 1")});
        PlanHeld other(s);
        QVERIFY(other.held());
        entry(&w, "M_Availability")->trigger();
        QCOMPARE(s.messages.ids(), QList<int>{927});
        QVERIFY(entry(&w, "M_Bookings")->isChecked());
        QVERIFY(!entry(&w, "M_Availability")->isChecked());
        QVERIFY(entry(&w, "M_Book")->isEnabled());
        QCOMPARE(s.shown(), bookings);
    }

    // The options saved while the view is shown, a value changed as the user changes it (the
    // arrows of a size's spinner, an option button) and Save pressed: the view is drawn whole
    // again as the board is now laid out, its day and month rows naming the days shown from
    // today and its week-end bands down the whole grid, with its cells and rows.
    void drawnWholeAfterTheOptions_data() {
        QTest::addColumn<QString>("control"); // a size's label (its spinner), or an option button
        QTest::addColumn<int>("presses");     // on the spinner's up arrow; below 0 its down arrow
        QTest::addColumn<int>("daysAhead");   // the board scrolled from today before
        QTest::newRow("resource height up") << "lblPasV" << 1 << 0;
        QTest::newRow("resource height up, the board a week ahead") << "lblPasV" << 1 << 7;
        QTest::newRow("day width up") << "lblPasH" << 1 << 0;
        QTest::newRow("fewer days") << "lblDay_Nb" << -5 << 0;
        QTest::newRow("fewer rows") << "lblRes_Nb" << -3 << 0;
        QTest::newRow("resource column wider") << "lblRes_W" << 2 << 0;
        QTest::newRow("booking labels higher") << "lblLab_Nb" << 1 << 0;
        QTest::newRow("in French") << "Francais" << 1 << 0;
    }
    void drawnWholeAfterTheOptions() {
        QFETCH(QString, control);
        QFETCH(int, presses);
        QFETCH(int, daysAhead);
        ViewStation s(true, {1024, 768, false}); // the board fits the screen, bars and all
        QVERIFY2(s.g.DB_Open, qPrintable(s.planError()));
        Planning &w = s.window();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        chooseFromTheMenu(w, "M_Availability");
        QVERIFY(entry(&w, "M_Availability")->isChecked());
        for (int day = 0; day < daysAhead; ++day)
            clickScrollArrow(*w.board()->HScroll, QStyle::SC_ScrollBarAddLine);
        QCOMPARE(s.g.D, s.g.WanNi + daysAhead);
        QCOMPARE(headerFaults(s.g, s.model()).join(QLatin1Char('\n')), QString());
        const QStringList before = s.boardOptions();

        s.windows.then([&](QDialog &d) {
            auto &options = static_cast<Parametrer &>(d);
            QCOMPARE(options.Tab_Options->currentWidget()->objectName(),
                     QStringLiteral("TabWorking"));
            QAbstractButton *button = optionsButton(d, control, presses > 0);
            QVERIFY2(button, qPrintable(control));
            for (int i = 0; i < qAbs(presses); ++i)
                pressAsTheUser(*button, Press::Mouse);
            pressAsTheUser(*options.OK, Press::Mouse);
            QVERIFY(!d.isVisible());
        });
        chooseFromTheMenu(w, "M_DefineOption");
        QVERIFY(s.windows.handlers.isEmpty());
        QCOMPARE(s.messages.ids(), QList<int>{});
        QVERIFY(s.boardOptions() != before);

        QVERIFY(entry(&w, "M_Availability")->isChecked());
        QCOMPARE(s.g.D, s.g.WanNi);
        QCOMPARE(headerFaults(s.g, s.model()).join(QLatin1Char('\n')), QString());
        QCOMPARE(s.model().Nb_Lab, 3 * s.g.Jour_Nb);
        QCOMPARE(s.model().Lab[s.g.Jour_Nb - 1].Left, s.model().Jour[s.g.Jour_Nb - 1].Left);
        QCOMPARE(s.model().Lab[0].Height, s.g.PasV);
        QCOMPARE(s.names(4), QStringList({s.g.Category_Name[0], s.g.Category_Name[3], QString(),
                                          Res_Text(530 + s.g.Id_Lg)}));
    }
};

QDL_TEST(AvailabilityView)
#include "tst_AvailabilityView.moc"
