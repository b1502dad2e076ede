// The resource rows from the main window: a new plan, the popup of the resource column and the
// navigation window of the Tools menu, which goes when the plan is closed.
#include "StationFixture.h"
#include "TestMain.h"

#include "ResourceStation.h"
#include "core/platform/db/Connection.h"
#include "gui/board/Board.h"
#include "gui/board/ResourceControl.h"
#include "gui/board/ResourceRowActions.h"
#include "gui/shell/Planning.h"

#include <QPushButton>

using namespace qdltest;

class ResourceRowsOnBoard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newPlanGetsItsRooms() {
        MainWindowStation s;
        s.setIni("Reservation", "Updating", "O");
        s.setIni("Remember", "Manual", "O");
        ModalScript modals;
        PopupScript popups;
        qdl::Planning w(s.g);
        QVERIFY(w.Form_Load());
        w.Today_GotFocus();
        s.dialogs.files.enqueue(s.folder.file("Hotel"));
        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        entry(&w, "M_New")->trigger();
        s.messages.answers.clear();
        QVERIFY(s.g.DB_Open);
        w.show();
        qdl::Board &board = *w.board();
        w.resize(w.size() + board.sizeHint() - board.size()); // the rows in the window
        const auto rightClick = [&](int row) {
            const qdl::BoardLabel &l = board.model.Res_Lib[row];
            const QPoint at(qRound((l.Left + 50) / 15.0), qRound((l.Top + 50) / 15.0));
            QTest::mousePress(&board, Qt::RightButton, {}, at);
            QTest::mouseRelease(&board, Qt::RightButton, {}, at);
        };
        for (const char *name : {"Room1", "Room2", "Room3"}) {
            popups.choices << "R_Add";
            modals.then(ResourceStation::editorTyping(name, 1));
            rightClick(5); // an empty row: the new room goes last
        }
        QCOMPARE(board.model.Res_Lib[2].Caption, QString("Room3"));
        QCOMPARE(popups.enabled.first(), (QStringList{"R_Add", "R_Up", "R_Down"}));
        {
            const qdl::ConnectionPtr c =
                qdl::Connection::open(s.g.DF_nom, qdl::ConnectMode::Consult);
            QCOMPARE(c->scalar("SELECT group_concat(Resource || ':' || \"Order\", ' ') FROM "
                               "(SELECT * FROM Resource ORDER BY \"Order\")",
                               {}, nullptr)
                         .toString(),
                     QString("Room1:1 Room2:3 Room3:5"));
        }

        // The navigation window, from the Tools menu; closing the plan closes it.
        QVERIFY(qdl::PlanningMenus::reachable(entry(&w, "M_MnlResource")));
        entry(&w, "M_MnlResource")->trigger();
        QPointer<qdl::ResourceControl> control = w.resources().control();
        QVERIFY(control);
        QVERIFY(board.model.Repere.Visible);
        entry(&w, "M_Close")->trigger();
        QTRY_VERIFY(!control);
        QVERIFY(!board.model.Repere.Visible);
    }
};

QDL_TEST(ResourceRowsOnBoard)
#include "tst_ResourceRowsOnBoard.moc"
