// The availability view in the main window on a real plan: the View menu's entry, the rows of
// the categories and the total, the colour sets, a scroll that redraws it, and the way back to
// the bookings.
#include "TestMain.h"

#include "StationFixture.h"
#include "core/platform/db/Db.h"
#include "gui/board/Board.h"
#include "gui/shell/Planning.h"

#include <QScrollBar>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Today(2026, 3, 10);

// Four rooms of category 0, one of category 3, one left out; two bookings from today.
struct ViewStation : MainWindowStation {
    ViewStation() {
        clock.set(QDateTime(Today, QTime(12, 0)));
        setIni(QStringLiteral("Reservation"), QStringLiteral("Updating"), QStringLiteral("O"));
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
    QStringList names(int count) {
        QStringList n;
        for (int i = 0; i < count; ++i)
            n << model().Res_Lib[i].Caption;
        return n;
    }
};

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
};

QDL_TEST(AvailabilityView)
#include "tst_AvailabilityView.moc"
