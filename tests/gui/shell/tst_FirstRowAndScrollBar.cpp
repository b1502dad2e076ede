// The board's first resource row and its vertical scroll bar go together, pressed as the user
// presses them: View > Bookings (Ctrl+V) while another station holds the plan leaves both as
// they were; a drawing that finds fewer resources than the rows it was scrolled to brings the
// first row back with the bar's range; every resource can always be brought into view with the
// bar's arrows.
#include "StationFixture.h"
#include "TestMain.h"

#include "PlanHeld.h"
#include "UserPress.h"
#include "core/board/ResourceRows.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

using namespace qdltest;

namespace {

// The resource names of the plan, in board order, as another station reads them.
QStringList planNames(StationFixture &s) {
    const qdl::DbRead<QList<qdl::ResourceRow>> rows = qdl::readResources(s.openConnection());
    QStringList names;
    for (const qdl::ResourceRow &row : rows.value)
        names << row.Resource;
    return names;
}

// The names on the board's visible rows, from the first, the empty rows left out.
QStringList shownNames(const qdl::Global_State &g, const qdl::Board &b) {
    QStringList names;
    for (int i = 0; i < g.Nam_Nb && i < b.model.Res_Lib.size(); ++i)
        if (!b.model.Res_Lib[i].Caption.isEmpty())
            names << b.model.Res_Lib[i].Caption;
    return names;
}

// A station on the example plan whose board fits the test program's screen, bars and all.
struct OnTheScreen : ExamplePlanStation {
    OnTheScreen()
        : ExamplePlanStation([](StationFixture &s) {
              s.system.screenFacts = {1024, 768, false};
          }) {
        plan = g.DF_nom; // the plan another station holds or changes
    }
};

// The main window active, the keyboard on its focus.
qdl::Board &shownBoard(qdl::Planning &w) {
    w.activateWindow();
    [&w] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
    return *w.board();
}

// Ctrl+V typed where the keyboard sends it.
void viewBookings() {
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
}

void scrollUp(qdl::Board &b) {
    clickScrollArrow(*b.VScroll, QStyle::SC_ScrollBarSubLine);
}

void scrollDown(qdl::Board &b) {
    clickScrollArrow(*b.VScroll, QStyle::SC_ScrollBarAddLine);
}

// Walks the rows with the bar's arrows, up to the first and down to the last: the first row
// shown is the bar's value all the way, and every resource of the plan shows on the way.
void everyResourceComesIntoView(StationFixture &s, qdl::Board &b) {
    const QStringList names = planNames(s);
    QStringList seen;
    const auto look = [&] {
        QCOMPARE(s.g.r, b.VScroll->value());
        const QStringList shown = shownNames(s.g, b);
        QCOMPARE(shown, names.mid(s.g.r, s.g.Nam_Nb));
        for (const QString &name : shown)
            if (!seen.contains(name))
                seen << name;
    };
    for (int guard = 0; b.VScroll->value() > 0 && guard <= names.size(); ++guard)
        scrollUp(b);
    QCOMPARE(b.VScroll->value(), 0);
    look();
    for (int guard = 0; b.VScroll->value() < b.VScroll->maximum() && guard <= names.size();
         ++guard) {
        scrollDown(b);
        look();
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(seen, names);
}

} // namespace

class FirstRowAndScrollBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The example plan's resources all fit on the board. View > Bookings in a hold says it once
    // and changes neither the first row nor its bar; once free, the down arrow has nowhere to
    // go, and View > Bookings draws every resource from the first.
    void aRefusedDrawingKeepsTheFirstRowWithItsBar_data() {
        QTest::addColumn<bool>("fromAvailability");
        QTest::addColumn<int>("lg");
        QTest::newRow("bookings view, English") << false << 0;
        QTest::newRow("bookings view, French") << false << 1000;
        QTest::newRow("availability view, English") << true << 0;
        QTest::newRow("availability view, French") << true << 1000;
    }
    void aRefusedDrawingKeepsTheFirstRowWithItsBar() {
        QFETCH(bool, fromAvailability);
        QFETCH(int, lg);
        OnTheScreen s;
        s.g.Id_Lg = lg;
        qdl::Planning &w = *s.main;
        qdl::Board &b = shownBoard(w);
        const QStringList names = planNames(s);
        QCOMPARE(names.size(), 12);
        QVERIFY(names.size() < s.g.Nam_Nb);
        QCOMPARE(shownNames(s.g, b), names);
        if (fromAvailability) {
            entry(&w, "M_Availability")->trigger();
            QVERIFY(entry(&w, "M_Availability")->isChecked());
        }

        {
            PlanHeld other(s);
            QVERIFY(other.held());
            viewBookings();
            QCOMPARE(s.messages.ids(), QList<int>{qdl::PlanBusyRead});
            QCOMPARE(s.messages.shown[0].text, qdl::Res_Text(qdl::PlanBusyRead + lg));
            QVERIFY(entry(&w, "M_Bookings")->isChecked());
        }
        QCOMPARE(s.g.r, 0);
        QCOMPARE(b.VScroll->value(), 0);
        QCOMPARE(b.VScroll->maximum(), 0);

        scrollDown(b);
        QCOMPARE(s.g.r, 0);
        QCOMPARE(b.VScroll->value(), 0);
        QCOMPARE(b.VScroll->maximum(), 0);
        viewBookings();
        QCOMPARE(shownNames(s.g, b), names);
        QCOMPARE(b.model.Res_Lib[0].Caption, QStringLiteral("Suite 1"));
        everyResourceComesIntoView(s, b);
        QCOMPARE(s.messages.ids(), QList<int>{qdl::PlanBusyRead});
    }

    // More resources than rows, scrolled to the last; another station deletes some. The next
    // drawing (View > Bookings) brings the first row back so that the last resource shows on
    // the last row, the bar's value with it at its new maximum; the up arrow then moves one row.
    void resourcesDeletedElsewhereAtTheBottom_data() {
        QTest::addColumn<QList<int>>("fromTheLast"); // the extra resources deleted
        QTest::newRow("the last") << QList<int>{0};
        QTest::newRow("one in view") << QList<int>{5};
        QTest::newRow("three") << QList<int>{0, 6, 12};
    }
    void resourcesDeletedElsewhereAtTheBottom() {
        QFETCH(QList<int>, fromTheLast);
        OnTheScreen s;
        qdl::Planning &w = *s.main;
        qdl::Board &b = shownBoard(w);
        const int extras = s.g.Nam_Nb - 12 + 4;
        QVERIFY(extras > 12);
        for (int i = 1; i <= extras; ++i)
            QVERIFY(s.addResource(QStringLiteral("Extra %1").arg(i), i % 6, 1000 + i));
        viewBookings();
        const QStringList before = planNames(s);
        QCOMPARE(b.VScroll->maximum(), 4);
        for (int guard = 0; b.VScroll->value() < b.VScroll->maximum() && guard < 4; ++guard)
            scrollDown(b);
        QCOMPARE(s.g.r, 4);
        QCOMPARE(shownNames(s.g, b).constLast(), before.constLast());

        for (const int k : fromTheLast)
            QVERIFY(s.exec(QStringLiteral("DELETE FROM Resource WHERE Resource = ?"),
                           {QStringLiteral("Extra %1").arg(extras - k)}));
        viewBookings();
        const QStringList after = planNames(s);
        const int last = after.size() - s.g.Nam_Nb;
        QCOMPARE(s.g.r, last);
        QCOMPARE(b.VScroll->maximum(), last);
        QCOMPARE(b.VScroll->value(), last);
        QCOMPARE(shownNames(s.g, b), after.mid(last));
        scrollUp(b);
        QCOMPARE(s.g.r, last - 1);
        QCOMPARE(b.VScroll->value(), last - 1);
        QCOMPARE(shownNames(s.g, b), after.mid(last - 1, s.g.Nam_Nb));
        everyResourceComesIntoView(s, b);
        QVERIFY(s.messages.shown.isEmpty());
    }
};

QDL_TEST(FirstRowAndScrollBar)
#include "tst_FirstRowAndScrollBar.moc"
