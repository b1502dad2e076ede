// The board's menu entry for free resources opens the search window for the board.
#include "BookingsPlan.h"
#include "TestMain.h"

#include "gui/bookings/Trous.h"
#include "gui/shell/Planning.h"

#include <QLineEdit>

using namespace qdltest;

class FreeResourceMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theEntryOpensTheSearchForTheBoard() {
        BookingsPlan s;
        s.withOptionsFile();
        s.addResource(QStringLiteral("Room 1"), 0, 1);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        qdl::Planning w(s.g);
        // Sets by hand the open-plan state, in update mode on the fixture's own connection, that
        // the menus are then set from, without loading the plan through the window.
        s.g.Param_Update = QStringLiteral("O");
        s.g.Cnt_DB = s.station;
        s.g.DB_Open = true;
        s.g.FirstDate = QDate(2026, 12, 1);
        s.g.LastDate = QDate(2029, 5, 31);
        w.Set_UpdateMenus();
        ModalScript modal;
        // Runs while the search window is shown modally: it checks From_Form is 0 and that one
        // resource, the plan's only room, is counted free, then rejects so that trigger() returns.
        modal.then([](QDialog &d) {
            auto &search = static_cast<qdl::Trous &>(d);
            QCOMPARE(search.From_Form, 0);
            QCOMPARE(search.Nb_Free->text(), QStringLiteral("1"));
            d.reject();
        });
        entry(&w, "M_Trous")->trigger();
        QCOMPARE(modal.shownNames, QStringList{QStringLiteral("Trous")});
        // Undoes the hand-set open state before the window and fixture are destroyed.
        s.g.DB_Open = false;
        s.g.Cnt_DB.reset();
    }
};

QDL_TEST(FreeResourceMenu)
#include "tst_FreeResourceMenu.moc"
