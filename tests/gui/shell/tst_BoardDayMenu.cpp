// The day colour menu of the main window on its board: a right press on a day label opens the
// popup menu, its entry marks the day in the plan, and the mark is there again when the plan
// is opened again.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/board/DayColors.h"
#include "gui/board/Board.h"
#include "gui/board/DayHeader.h"
#include "gui/shell/Planning.h"

using namespace qdltest;

class BoardDayMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void redDayStaysAfterReopening() {
        MainWindowStation s;
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        w.show();
        s.dialogs.files.enqueue(s.folder.file("Days"));
        s.messages.answers.enqueue(qdl::MsgAnswer::No);
        w.Today_GotFocus();
        entry(&w, "M_New")->trigger();
        QVERIFY(g.DB_Open);
        const QString plan = g.DF_nom;
        qdl::Board &b = *w.board();
        auto *days = b.findChild<qdl::DayHeader *>();
        QVERIFY(days);

        // The menu shows at the pointer; its "Red" entry is chosen.
        s.popups.choices << "D_Red";
        const qdl::BoardLabel day = b.model.Jour[4];
        QTest::mousePress(&b, Qt::RightButton, {},
                          QPoint((day.Left + 50) / 15, (day.Top + 50) / 15));
        QCOMPARE(s.popups.enabled.size(), 1);
        QCOMPARE(s.popups.enabled[0],
                 (QStringList{"D_Standard", "D_Red", "D_Blue", "D_Green", "D_Yellow"}));
        QCOMPARE(b.model.Jour[4].BackColor, 255);
        const QDate marked = g.FirstDate.addDays(g.D + 4);
        const qdl::DbRead<QList<qdl::DayMark>> marks = qdl::dayMarks(g.Cnt_DB, marked, marked);
        QVERIFY(marks.ok());
        QCOMPARE(marks.value, (QList<qdl::DayMark>{{marked, qdl::DayRed}}));

        entry(&w, "M_Close")->trigger();
        QVERIFY(!g.DB_Open);
        QCOMPARE(b.model.Jour[4].BackColor, g.Day_BackColor[0]);
        s.dialogs.files.enqueue(plan);
        entry(&w, "M_OPen")->trigger();
        QVERIFY(g.DB_Open);
        QCOMPARE(b.model.Jour[4].BackColor, 255);
        QCOMPARE(b.model.Jour[4].ForeColor, 16777215);
        w.M_Exit_Click();
    }
};

QDL_TEST(BoardDayMenu)
#include "tst_BoardDayMenu.moc"
