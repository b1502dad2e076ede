// Back-up, extraction, compaction, purge and the connected users through the main window's
// entries, on a real plan.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/planfile/SharedUse.h"
#include "core/platform/db/Connection.h"
#include "gui/shell/Planning.h"

#include <QFile>

using namespace qdltest;

namespace {
// Fixture that starts the main window, makes Hotel.qdl through the New entry and fills it with
// three bookings, so each test begins with one open plan holding a known set of reservations.
struct OpenPlan : MainWindowStation {
    qdl::Global_State &state = g;
    OpenPlan() {
        startMainWindow();
        dialogs.files.enqueue(folder.file("Hotel.qdl"));
        // Declines the one question the New entry asks here, so the plan is made without changing
        // that choice.
        messages.answers.enqueue(qdl::MsgAnswer::No);
        entry(&window(), "M_New")->trigger();
        // Kept so tests can check that the same plan is still, or again, the open one.
        plan = state.DF_nom;
        QVERIFY(state.DB_Open);
        // The three bookings are placed around the fixture's today: long ended, ended earlier this
        // month, and still running; extraction and purge are told apart by which of them they
        // drop.
        booking("Room 1", QDate(2019, 3, 1), QDate(2019, 3, 5));     // long past
        booking("Room 1", QDate(2026, 12, 1), QDate(2026, 12, 9));   // ended this month
        booking("Room 2", QDate(2026, 12, 10), QDate(2026, 12, 20)); // running today
        // Cleared so each test sees only the messages, answers and busy indications its own
        // entries cause.
        messages.shown.clear();
        messages.answers.clear();
        busy.shown = 0;
    }
    void booking(const QString &resource, QDate from, QDate to) {
        QVERIFY(state.Cnt_DB
                    ->execute("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                              "Couleur, Nom, HowMany, Split, GroupId, GroupNb) VALUES "
                              "(?, ?, ?, 0, 0, 'Guest', 1, '0', 'C', 0)",
                              {resource, from, to})
                    .ok());
    }
    // Opens its own consult connection, so it counts what is on disk; -1 when the file cannot be
    // opened, which fails any count compared against it.
    static int bookings(const QString &path) {
        const auto c = qdl::Connection::open(path, qdl::ConnectMode::Consult);
        return c ? c->scalar("SELECT count(*) FROM Reservation", {}, nullptr).toInt() : -1;
    }
};
} // namespace

class PlanCopies : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backUpWritesACopyUnderAnotherName() {
        OpenPlan s;
        const QString target = s.folder.file("Copy.qdl");
        s.dialogs.files.enqueue(target);
        entry(&s.window(), "M_Save")->trigger();
        // The proposed name joins the plan's name, a back-up suffix and the day's date.
        QCOMPARE(s.dialogs.proposedPaths.last(), s.folder.file("Hotel_BackUp~11.12.2026.qdl"));
        QCOMPARE(s.dialogs.filters.last(), QStringLiteral("Planning (*.qdl)"));
        QCOMPARE(s.messages.ids(), QList<int>{321});
        QCOMPARE(s.busy.shown, 1); // while the copy was written
        QCOMPARE(OpenPlan::bookings(target), 3);
        QVERIFY(s.state.DB_Open);

        // Onto itself: refused.
        s.messages.shown.clear();
        // Choosing the open plan itself as the target.
        s.dialogs.files.enqueue(s.plan);
        entry(&s.window(), "M_Save")->trigger();
        QCOMPARE(s.messages.ids(), QList<int>{379});
    }

    void extractionLeavesTheEndedBookingsOut() {
        OpenPlan s;
        const QString target = s.folder.file("Light.qdl");
        s.dialogs.files.enqueue(target);
        entry(&s.window(), "M_Extract")->trigger();
        QCOMPARE(s.dialogs.proposedPaths.last(), s.folder.file("Hotel_Extraction~11.12.2026.qdl"));
        QCOMPARE(s.messages.ids(), QList<int>{431});
        // Only the running booking is copied (1 of 3), while the plan itself keeps all three.
        QCOMPARE(OpenPlan::bookings(target), 1);
        QCOMPARE(OpenPlan::bookings(s.plan), 3);
    }

    void compactionFromTheMenuReopensThePlan() {
        OpenPlan s;
        entry(&s.window(), "M_CompactRepair")->trigger();
        QCOMPARE(s.messages.ids(), QList<int>{270});
        QVERIFY(s.state.DB_Open);
        QCOMPARE(s.state.DF_nom, s.plan);
        // Same file, all bookings still there, and the reopened connection answers a query.
        QCOMPARE(OpenPlan::bookings(s.plan), 3);
        QVERIFY(s.state.Cnt_DB->execute("SELECT 1").ok());
    }

    void compactionIsRefusedWhileAnotherStationWorks() {
        OpenPlan s;
        qdl::Global_State other;
        // A second state takes a "C" hold on the plan, so compaction meets another station and
        // shows the users list instead.
        QVERIFY(qdl::RequestConnectMode(other, s.plan, "C"));
        ModalScript modal;
        modal.then([](QDialog &d) { QCOMPARE(d.objectName(), QStringLiteral("UsersList")); });
        entry(&s.window(), "M_CompactRepair")->trigger();
        QCOMPARE(modal.shownNames, QStringList{"UsersList"});
        QVERIFY(s.state.DB_Open); // opened again all the same
        // Released so the hold does not outlive the test.
        qdl::ReleaseConnectMode(s.plan, "C");
    }

    void purgeRemovesTheOldBookings() {
        OpenPlan s;
        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        entry(&s.window(), "M_Purge")->trigger();
        // Yes removes only the long-past booking (3 to 2); the one ended this month stays.
        QCOMPARE(s.messages.ids(), (QList<int>{287, 320}));
        QCOMPARE(s.state.Cnt_DB->scalar("SELECT count(*) FROM Reservation", {}, nullptr).toInt(),
                 2);
        // Declined: nothing removed.
        s.booking("Room 3", QDate(2018, 1, 1), QDate(2018, 1, 2));
        // A new old booking is added, then the purge is declined, so the count stays 3.
        s.messages.answers.enqueue(qdl::MsgAnswer::No);
        entry(&s.window(), "M_Purge")->trigger();
        QCOMPARE(s.state.Cnt_DB->scalar("SELECT count(*) FROM Reservation", {}, nullptr).toInt(),
                 3);
    }

    void usersEntryShowsTheConnectedStations() {
        OpenPlan s;
        ModalScript modal;
        modal.then([](QDialog &d) { QCOMPARE(d.objectName(), QStringLiteral("UsersList")); });
        entry(&s.window(), "M_Users")->trigger();
        QCOMPARE(modal.shownNames, QStringList{"UsersList"});
        // Showing the list by this entry leaves ShowUserMsg at 0.
        QCOMPARE(s.state.ShowUserMsg, 0);
    }
};

QDL_TEST(PlanCopies)
#include "tst_PlanCopies.moc"
