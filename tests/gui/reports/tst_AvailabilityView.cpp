// The availability view in the main window on a real plan: the View menu's entry, the rows of
// the categories and the total, the colour sets, a scroll that redraws it, the way back to the
// bookings, the plan held by another station as it is drawn, the view drawn again after the
// options, and a plan opened while it is checked, by every way of opening one and with the plan
// taken by another station as it opens.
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

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Today(2026, 3, 10);

// Four rooms of category 0, one of category 3, one left out; two bookings from today.
struct ViewStation : MainWindowStation {
    explicit ViewStation(bool updating = true, const qdl::ScreenFacts &screen = {},
                         const QString &language = QStringLiteral("En")) {
        clock.set(QDateTime(Today, QTime(12, 0)));
        system.screenFacts = screen;
        setIni(QStringLiteral("Remember"), QStringLiteral("Language"), language);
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
    // The main window shown and active, the availability view chosen in its View menu by the
    // mouse.
    Planning &shownInTheView() {
        Planning &w = window();
        w.show();
        w.activateWindow();
        [&w] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
        chooseFromTheMenu(w, "M_Availability");
        [&w] { QVERIFY(entry(&w, "M_Availability")->isChecked()); }();
        return w;
    }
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

// The names of the availability view's rows for the plan `path`: its categories that hold a
// resource counted (not ending with "*"), an empty row and the total's; none for a plan without
// such resources.
QStringList viewRowNames(const StationFixture &s, const QString &path) {
    const QString used =
        s.scalar(QStringLiteral("SELECT group_concat(Color) FROM (SELECT DISTINCT Color FROM "
                                "Resource WHERE Resource NOT LIKE '%*' ORDER BY Color)"),
                 {}, path)
            .toString();
    QStringList names;
    for (const QString &category : used.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << s.g.Category_Name[category.toInt()];
    if (!names.isEmpty())
        names << QString() << Res_Text(530 + s.g.Id_Lg);
    return names;
}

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

    // A plan opened while the View menu checks the availability view, by every way there is to
    // open one, is shown in the availability view: its check mark stays, New booking stays
    // disabled, the rows are the plan's categories and the total with their cells, the rows'
    // scroll bar is at rest, and a consulting station goes on refreshing it. The entries are
    // chosen by the mouse in the menus, as the user does.
    void aPlanOpenedUnderTheViewShowsIt_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("updating"); // the station's mode before
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("opened"); // the plan open afterwards: "same", "other", ...
        QTest::addColumn<QList<int>>("ids"); // the messages on the way
        const struct {
            const char *name, *way;
            bool updating;
            const char *language, *opened;
            QList<int> ids;
        } ways[] = {
            {"Open, another plan", "Open", true, "En", "other", {}},
            {"Close, then Open the same plan", "Close Open", true, "Fr", "same", {}},
            {"Close, then Open, consulting", "Close Open", false, "En", "same", {}},
            {"Close, then the principal plan", "Close Principal", true, "En", "other", {}},
            {"New", "New", true, "Fr", "new", {534, 535, 524}},
            {"Help > Example", "Example", true, "En", "example", {}},
            {"to consulting", "ToConsult", true, "Fr", "same", {}},
            {"to updating", "ToUpdate", false, "En", "same", {}},
            {"compaction", "Compact", true, "Fr", "same", {270}},
        };
        for (const auto &w : ways)
            QTest::newRow(w.name) << QString::fromLatin1(w.way) << w.updating
                                  << QString::fromLatin1(w.language)
                                  << QString::fromLatin1(w.opened) << w.ids;
    }
    void aPlanOpenedUnderTheViewShowsIt() {
        QFETCH(QString, way);
        QFETCH(bool, updating);
        QFETCH(QString, language);
        QFETCH(QString, opened);
        QFETCH(QList<int>, ids);
        const qdl::ScopedOverride<qdl::InstallationFolder> installed(
            QStringLiteral(QDL_BINARY_DIR)); // where the example plan is shipped
        ViewStation s(updating, {1024, 768, false}, language);
        QVERIFY2(s.g.DB_Open, qPrintable(s.planError()));
        QCOMPARE(s.g.Id_Lg, language == "Fr" ? 1000 : 0);
        const QString other = s.folder.file(QStringLiteral("other.qdl"));
        QVERIFY(QFile::copy(s.plan, other));
        QVERIFY(s.exec(QStringLiteral("DELETE FROM Resource WHERE Resource = 'Suite'"), {}, other));
        Planning &w = s.shownInTheView();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(s.messages.ids().isEmpty());

        if (way == "Open") {
            s.dialogs.files.enqueue(other);
            chooseFromTheMenu(w, "M_OPen");
        } else if (way == "Close Open") {
            chooseFromTheMenu(w, updating ? "M_Close" : "M_CloseConsult");
            QVERIFY(!s.g.DB_Open);
            s.dialogs.files.enqueue(s.plan);
            chooseFromTheMenu(w, updating ? "M_OPen" : "M_OpenConsult");
        } else if (way == "Close Principal") {
            s.setIni(QStringLiteral("Remember"), QStringLiteral("MyPlanning"), other);
            chooseFromTheMenu(w, "M_Close");
            chooseFromTheMenu(w, "M_OPen_Main");
        } else if (way == "New") {
            s.dialogs.files.enqueue(s.folder.file(QStringLiteral("New.qdl")));
            // Neither the black list nor the invoicing information copied; not the principal
            // plan.
            s.messages.answers.append({MsgAnswer::No, MsgAnswer::No, MsgAnswer::No});
            chooseFromTheMenu(w, "M_New");
        } else if (way == "Example") {
            chooseFromTheMenu(w, "M_Example");
        } else if (way == "ToConsult") {
            chooseFromTheMenu(w, "M_UpdateToConsult");
        } else if (way == "ToUpdate") {
            chooseFromTheMenu(w, "M_ConsultToUpdate");
        } else {
            chooseFromTheMenu(w, "M_CompactRepair");
        }
        QCOMPARE(s.messages.ids(), ids);
        QVERIFY(s.g.DB_Open);
        const QString plan = opened == "same"    ? s.plan
                             : opened == "other" ? other
                             : opened == "new"   ? s.folder.file(QStringLiteral("New.qdl"))
                                                 : s.g.DF_nom;
        QCOMPARE(QFileInfo(s.g.DF_nom), QFileInfo(plan));
        if (opened == "example")
            QVERIFY(s.g.DF_nom.endsWith(QStringLiteral(".qdl")) && s.g.DF_nom != s.plan);
        const bool consulting = way == "ToConsult" || (!updating && way != "ToUpdate");
        QCOMPARE(s.g.Param_Update, QString::fromLatin1(consulting ? "N" : "O"));

        // The view checked is the view shown.
        QVERIFY(entry(&w, "M_Availability")->isChecked());
        QVERIFY(!entry(&w, "M_Bookings")->isChecked());
        QVERIFY(!entry(&w, "M_Book")->isEnabled());
        QCOMPARE(w.board()->VScroll->maximum(), 0);
        QCOMPARE(headerFaults(s.g, s.model()).join(QLatin1Char('\n')), QString());
        const QStringList rows = viewRowNames(s, s.g.DF_nom);
        QCOMPARE(rows.isEmpty(), opened == "new");
        QCOMPARE(s.names(std::max(2, int(rows.size()))),
                 rows.isEmpty() ? QStringList({QString(), QString()}) : rows);
        const int cells = rows.isEmpty() ? 0 : int(rows.size() - 1) * s.g.Jour_Nb;
        QCOMPARE(s.model().Nb_Lab, cells);
        for (int i = 0; i < cells; ++i)
            QVERIFY(s.model().Lab[i].Visible && s.model().Lab[i].Tag.isEmpty());
        // A consulting station goes on refreshing the view by its timer: a room booked tonight
        // at another station shows at the next tick.
        if (consulting) {
            QVERIFY(w.board()->RefreshScreen->isActive());
            QCOMPARE(s.model().Lab[0].Caption, QStringLiteral("3"));
            QVERIFY(s.addBooking(QStringLiteral("Room 2"), Today, Today.addDays(1),
                                 QStringLiteral("Other")));
            // The timer refreshes the window the user is in (the tests' screen leaves the menu
            // that was closed as the active window).
            QApplication::setActiveWindow(&w);
            QCOMPARE(QApplication::activeWindow(), &w);
            w.board()->RefreshScreen_Timer();
            QCOMPARE(s.model().Lab[0].Caption, QStringLiteral("2"));
            QCOMPARE(s.model().Nb_Lab, cells);
            QCOMPARE(s.names(int(rows.size())), rows);
        }
        QCOMPARE(s.messages.ids(), ids);
    }

    // A plan opened while the View menu checks the availability view, another station taking
    // the plan between the board's drawing of the bookings and the view's read: the refusal is
    // said once, and the board stays on the bookings it drew, the View menu checking them and
    // New booking enabled. The board acts as the bookings view: at an updating station a right
    // press on a label opens its booking, at a consulting one the refresh timer draws a booking
    // made meanwhile. Then, the plan free, the View menu shows the availability view.
    void aViewRefusedAtAnOpeningLeavesTheBookings_data() {
        QTest::addColumn<bool>("updating");
        QTest::addColumn<QString>("language");
        QTest::newRow("updating, English") << true << "En";
        QTest::newRow("updating, French") << true << "Fr";
        QTest::newRow("consulting, English") << false << "En";
        QTest::newRow("consulting, French") << false << "Fr";
    }
    void aViewRefusedAtAnOpeningLeavesTheBookings() {
        QFETCH(bool, updating);
        QFETCH(QString, language);
        ViewStation s(updating, {1024, 768, false}, language);
        QVERIFY2(s.g.DB_Open, qPrintable(s.planError()));
        const int lg = s.g.Id_Lg;
        Planning &w = s.shownInTheView();
        QVERIFY(!QTest::currentTestFailed());
        chooseFromTheMenu(w, updating ? "M_Close" : "M_CloseConsult");
        QVERIFY(!s.g.DB_Open);

        std::optional<PlanHeld> other;
        {
            const WorkAtMoment meanwhile(PlanMoment::BookingLabelsRead, [&] {
                if (!other)
                    other.emplace(s);
            });
            s.dialogs.files.enqueue(s.plan);
            chooseFromTheMenu(w, updating ? "M_OPen" : "M_OpenConsult");
        }
        QVERIFY(s.g.DB_Open);
        QVERIFY(other && other->held());
        QCOMPARE(s.messages.ids(), QList<int>{927});
        QCOMPARE(s.messages.shown.first().text, Res_Text(927 + lg));
        QVERIFY(entry(&w, "M_Bookings")->isChecked());
        QVERIFY(!entry(&w, "M_Availability")->isChecked());
        QVERIFY(entry(&w, "M_Book")->isEnabled());
        QVERIFY(!w.board()->showsAvailability());
        QCOMPARE(s.names(2), QStringList({QStringLiteral("Room 1"), QStringLiteral("Room 2")}));
        QCOMPARE(s.model().Nb_Lab, 3);
        const BoardLabel &label = s.model().Lab[0];
        QVERIFY(label.Visible && !label.Tag.isEmpty());
        QCOMPARE(label.Caption, QStringLiteral("Guest"));
        other.reset();

        if (updating) {
            s.windows.then([&](QDialog &d) {
                QCOMPARE(s.g.Nom_L, QStringLiteral("Guest"));
                d.reject();
            });
            const QPoint middle = QRectF(Board::px(label.Left), Board::px(label.Top),
                                         Board::px(label.Width), Board::px(label.Height))
                                      .center()
                                      .toPoint();
            QTest::mousePress(w.board(), Qt::RightButton, {}, middle);
            QTest::mouseRelease(w.board(), Qt::RightButton, {}, middle);
            QCOMPARE(s.windows.shownNames, QStringList{"Reservation"});
        } else {
            QVERIFY(s.addBooking(QStringLiteral("Room 2"), Today, Today.addDays(1),
                                 QStringLiteral("Other")));
            QApplication::setActiveWindow(&w);
            w.board()->RefreshScreen_Timer();
            QCOMPARE(s.model().Nb_Lab, 4);
            QStringList captions;
            for (int i = 0; i < s.model().Nb_Lab; ++i)
                captions << s.model().Lab[i].Caption;
            QVERIFY2(captions.contains(QStringLiteral("Other")), qPrintable(captions.join(',')));
        }

        chooseFromTheMenu(w, "M_Availability");
        QVERIFY(entry(&w, "M_Availability")->isChecked());
        QVERIFY(!entry(&w, "M_Bookings")->isChecked());
        QVERIFY(!entry(&w, "M_Book")->isEnabled());
        QVERIFY(w.board()->showsAvailability());
        const QStringList rows = viewRowNames(s, s.plan);
        QCOMPARE(s.names(int(rows.size())), rows);
        QCOMPARE(s.model().Nb_Lab, int(rows.size() - 1) * s.g.Jour_Nb);
        QCOMPARE(s.model().Lab[0].Caption, QString::fromLatin1(updating ? "3" : "2"));
        QCOMPARE(s.messages.ids(), QList<int>{927});
    }

    // The View menu's entries chosen by the mouse while no plan is open (at a consulting
    // station the menu stays there) change nothing, their check marks included. The plan opened
    // next is shown in the view that was checked, and the same entry then shows the other view.
    void noViewChosenWithoutAPlan_data() {
        QTest::addColumn<bool>("availability"); // the view shown as the plan was closed
        QTest::newRow("the bookings") << false;
        QTest::newRow("the availability view") << true;
    }
    void noViewChosenWithoutAPlan() {
        QFETCH(bool, availability);
        ViewStation s(false, {1024, 768, false});
        QVERIFY2(s.g.DB_Open, qPrintable(s.planError()));
        Planning &w = availability ? s.shownInTheView() : s.window();
        if (!availability) {
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }
        QVERIFY(!QTest::currentTestFailed());
        chooseFromTheMenu(w, "M_CloseConsult");
        QVERIFY(!s.g.DB_Open);
        // The availability view's entry checked, the bookings' entry checked, New booking enabled.
        const auto marks = [&w] {
            return QList<bool>{entry(&w, "M_Availability")->isChecked(),
                               entry(&w, "M_Bookings")->isChecked(),
                               entry(&w, "M_Book")->isEnabled()};
        };
        const QList<bool> before{availability, !availability, !availability};
        QCOMPARE(marks(), before);
        for (const char *name : {"M_Availability", "M_Bookings"}) {
            chooseFromTheMenu(w, name);
            QCOMPARE(marks(), before);
        }

        s.dialogs.files.enqueue(s.plan);
        chooseFromTheMenu(w, "M_OpenConsult");
        QVERIFY(s.g.DB_Open);
        QCOMPARE(w.board()->showsAvailability(), availability);
        QCOMPARE(marks(), before);
        QCOMPARE(s.names(1),
                 QStringList{availability ? s.g.Category_Name[0] : QStringLiteral("Room 1")});
        chooseFromTheMenu(w, availability ? "M_Bookings" : "M_Availability");
        QCOMPARE(w.board()->showsAvailability(), !availability);
        QCOMPARE(marks(), QList<bool>({!availability, availability, availability}));
        QCOMPARE(s.messages.ids(), QList<int>{});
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
        Planning &w = s.shownInTheView();
        QVERIFY(!QTest::currentTestFailed());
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
