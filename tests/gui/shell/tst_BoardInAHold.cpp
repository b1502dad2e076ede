// The board of the main window while another station holds the plan: a change of view the user
// asked for says so once and shows nothing of the rows it could not read; the board drawn again
// after another window closed keeps what it shows and says nothing.
#include "StationFixture.h"
#include "TestMain.h"

#include "PlanHeld.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/shell/Planning.h"

#include <QDialog>
#include <memory>

using namespace qdltest;

namespace {

// What the board shows: each visible booking label with its place, each name, each day's colours.
QStringList shown(const qdl::BoardModel &m) {
    QStringList what;
    for (const qdl::BoardLabel &l : m.Lab)
        if (l.Visible)
            what << QStringLiteral("%1@%2,%3").arg(l.Caption).arg(l.Left).arg(l.Top);
    for (const qdl::BoardLabel &l : m.Res_Lib)
        what << l.Caption;
    for (const qdl::BoardLabel &l : m.Jour)
        what << QStringLiteral("%1/%2").arg(l.BackColor).arg(l.ForeColor);
    return what;
}

bool anyBookingShown(const qdl::BoardModel &m) {
    for (const qdl::BoardLabel &l : m.Lab)
        if (l.Visible)
            return true;
    return false;
}

} // namespace

class BoardInAHold : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backToTheBookingsSaysTheBusyPlanOnce() {
        ExamplePlanStation s;
        s.plan = s.g.DF_nom; // the plan the other station holds
        qdl::Planning &w = *s.main;
        qdl::Board &b = *w.board();
        QVERIFY(s.g.Nb_Lab > 0);
        entry(&w, "M_Availability")->trigger();
        QVERIFY(entry(&w, "M_Availability")->isChecked());
        QVERIFY(s.messages.shown.isEmpty());
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            entry(&w, "M_Bookings")->trigger();
            QCOMPARE(s.messages.ids(), QList<int>{qdl::PlanBusyRead});
            QCOMPARE(s.messages.shown[0].text, qdl::Res_Text(qdl::PlanBusyRead));
            // Neither the availability figures nor names or bookings it did not read.
            QCOMPARE(s.g.Nb_Lab, 0);
            QVERIFY(!anyBookingShown(b.model));
            QCOMPARE(b.model.Res_Lib[0].Caption, QString());
            QVERIFY(!s.g.Flg_Dessin);
        }
        entry(&w, "M_Bookings")->trigger();
        QVERIFY(s.g.Nb_Lab > 0);
        QVERIFY(!b.model.Res_Lib[0].Caption.isEmpty());
        QCOMPARE(s.messages.ids(), QList<int>{qdl::PlanBusyRead});
    }

    void aWindowThatClosedInAHoldLeavesTheBoardAsItWas() {
        ExamplePlanStation s;
        s.plan = s.g.DF_nom;
        qdl::Planning &w = *s.main;
        qdl::Board &b = *w.board();
        const int labels = s.g.Nb_Lab;
        QVERIFY(labels > 0);
        const QStringList before = shown(b.model);
        std::unique_ptr<PlanHeld> other;
        // The other station takes the plan while the customer list is open.
        s.windows.then([&](QDialog &list) {
            other = std::make_unique<PlanHeld>(s);
            list.reject();
        });
        entry(&w, "M_CustomerList")->trigger();
        QVERIFY(other && other->held());
        QVERIFY(s.messages.shown.isEmpty());
        QCOMPARE(s.g.Nb_Lab, labels);
        QVERIFY(!s.g.Flg_Dessin);
        QCOMPARE(shown(b.model), before);
    }
};

QDL_TEST(BoardInAHold)
#include "tst_BoardInAHold.moc"
