// The windows that show a list of the plan, opened as the user opens them on the example plan
// while the plan refuses their first read: another station holding it is said once as busy,
// never as an empty list, whichever window it is and however many lists it reads; a plan that
// cannot be read for another reason is still said as an empty list, with the plan's reason.
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "StationFixture.h"
#include "TestMain.h"

#include "gui/board/Board.h"
#include "gui/shell/Planning.h"

#include <QDialog>
#include <optional>

using namespace qdltest;

namespace {

// Where the user opens the window: a menu entry of the main window, or "right press" for the
// new-booking dialog of an empty cell of the board.
struct Opening {
    const char *window; // its name
    const char *how;
    const char *table; // a table the window reads as it opens
};
const Opening Openings[] = {
    {"Customer", "M_CustomerList", "Reservation"},
    {"BlackList", "M_BlackList", "T_BlackList"},
    {"Alarm", "M_Alarm", "Reservation"},
    {"Historique", "M_BookingHistory", "Reservation"},
    {"Finance", "M_InvoiceResult", "Designation"},
    {"Accounts", "M_Accounts", "Designation"},
    {"AccountingGroups", "M_AccountingGroups", "Designation"},
    {"InvoicingGroups", "M_InvoicingGroups", "Designation"},
    {"ReservationCreer", "right press", "Resource"},
};

// The middle of the first cell of the board, row by row, that shows a resource and no booking,
// in the board's pixels.
std::optional<QPoint> emptyCell(const qdl::Board &b) {
    const qdl::BoardModel &m = b.model;
    for (int row = 0; row < m.Frame.Nam_Nb && row < m.Res_Lib.size(); ++row) {
        if (m.Res_Lib[row].Caption.isEmpty())
            continue;
        for (int day = 0; day < m.Frame.Jour_Nb; ++day) {
            const QPoint at((m.Grid_Left + day * m.Frame.PasH + m.Frame.PasH / 2) / 15,
                            (m.Grid_Top + row * m.Frame.PasV + m.Frame.PasV / 2) / 15);
            if (m.controlAt({at.x() * 15, at.y() * 15}).kind == qdl::BoardControl::Form)
                return at;
        }
    }
    return std::nullopt;
}

} // namespace

class ListsThePlanRefused : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saidOnceAsTheRefusalIs_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("table");
        QTest::addColumn<PlanRefusal>("refusal");
        QTest::addColumn<int>("lg");
        for (const Opening &o : Openings)
            for (const PlanRefusal refusal : {PlanRefusal::Busy, PlanRefusal::Damaged})
                for (const int lg : {0, 1000})
                    QTest::addRow("%s, %s, %s", o.window,
                                  refusal == PlanRefusal::Busy ? "busy" : "damaged",
                                  lg ? "French" : "English")
                        << QString(o.window) << QString(o.how) << QString(o.table) << refusal << lg;
    }
    void saidOnceAsTheRefusalIs() {
        QFETCH(QString, window);
        QFETCH(QString, how);
        QFETCH(QString, table);
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        ExamplePlanStation s;
        s.plan = s.g.DF_nom; // the plan the other station holds
        s.g.Id_Lg = lg;
        qdl::Planning &w = *s.main;
        w.resize(w.size() + w.board()->sizeHint() - w.board()->size()); // the rows in the window
        const std::optional<QPoint> cell = emptyCell(*w.board());
        QVERIFY(cell);
        QVERIFY(s.messages.shown.isEmpty());

        std::optional<PlanHeld> held;
        std::optional<RefusingPlan> refusing;
        if (refusal == PlanRefusal::Busy) {
            QVERIFY(held.emplace(s).held());
        } else {
            refusing.emplace(s, refusal, table);
            QVERIFY2(refusing->problem().isEmpty(), qPrintable(refusing->problem()));
        }
        QList<qdl::MessageRecord> said;
        QString opened;
        s.windows.then([&](QDialog &d) {
            opened = d.objectName();
            d.show(); // some windows read their lists as they are shown
            said = s.messages.shown;
            held.reset();
            refusing.reset();
            d.reject();
        });
        if (how == "right press") {
            QTest::mousePress(w.board(), Qt::RightButton, {}, *cell);
            QTest::mouseRelease(w.board(), Qt::RightButton, {}, *cell);
        } else {
            entry(&w, qPrintable(how))->trigger();
        }
        QCOMPARE(opened, window);
        QCOMPARE(said.size(), 1);
        QCOMPARE(idAndText(said.first()), refusedList(lg, refusal));
    }
};

QDL_TEST(ListsThePlanRefused)
#include "tst_ListsThePlanRefused.moc"
