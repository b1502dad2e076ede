#pragma once
// A station under test, made of pieces that a test adds as it needs them:
//   seams          every seam has its stand-in in force (clock, system facts, message boxes,
//                  common boxes, modal windows, popup menus, launcher, busy pointer) while the
//                  fixture lives;
//   program folder a temporary folder, in force as the program folder;
//   options file   withOptionsFile(): "Quendalimbar.ini" in the program folder, named by the
//                  state (PathIni), the personal folder being the program folder;
//   plan file      withPlan(): a plan file in the program folder, rows written by the test
//                  through connections of its own;
//   state          `g`, pointing at the plan (pointAt) and, for the board, holding the plan's
//                  connection and queries as the opening leaves them (openPlan, openStation);
//                  the state of a second station on the same plan (openPlanFor);
//   main window    startMainWindow(): the program's main window on the state, loaded as at
//                  start-up and ended with the fixture.
// A stand-in made by the test while the fixture lives overrides the fixture's own until it ends.
// The fixtures of an area (rows of its own tables, its windows) derive from this one.
#include "Fixtures.h"

#include "core/platform/Folders.h"
#include "core/platform/db/Db.h"
#include "core/state/GlobalState.h"

#include <QAction>
#include <QDate>
#include <functional>
#include <memory>

namespace qdl {
class Planning;
}

namespace qdltest {

class StationFixture {
public:
    explicit StationFixture(QDate today = QDate(2026, 12, 11));
    ~StationFixture();
    StationFixture(const StationFixture &) = delete;
    StationFixture &operator=(const StationFixture &) = delete;

    // ---- Seams and program folder
    FixedToday clock;
    FakeSystem system;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    ModalScript windows;
    PopupScript popups;
    ScriptedLauncher launcher;
    BusyRecorder busy;
    TempProgramFolder folder;

    // ---- The station's state, which the pieces below fill in
    qdl::Global_State g;

    // ---- Options file
    // A new options file as the program writes it, in English and of the running version, and a
    // Registry.ini naming the program folder as the personal folder.
    StationFixture &withOptionsFile();
    // An options file of that text.
    StationFixture &withOptionsFile(const QByteArray &text);
    QString ini(const QString &section, const QString &key) const; // "<none>" when missing
    void setIni(const QString &section, const QString &key, const QString &value) const;

    // ---- Plan file
    enum class Make {
        NewPlan,        // as the program creates a plan: tables, views and the first rows
        TablesAndViews, // as the conversion makes one: tables and views, no rows
        TablesOnly,     // the plan's tables alone
    };
    // Makes the plan file `name` in the program folder and points the state at it.
    StationFixture &withPlan(const QString &name = QStringLiteral("Hotel.qdl"),
                             Make make = Make::NewPlan);
    QString plan; // the plan file's path

    // Statements on the plan (or on the file `path`) through a connection of their own; the
    // first failure is kept in planError().
    bool exec(const QString &sql, const QVariantList &params = {}, const QString &path = {});
    // An INSERT through the kept connection (connection()); the new row's rowid, -1 on failure.
    qint64 insertRow(const QString &sql, const QVariantList &params = {});
    QVariant scalar(const QString &sql, const QVariantList &params = {},
                    const QString &path = {}) const;
    // A connection in update mode that the fixture keeps open (made on first use).
    qdl::ConnectionPtr connection();
    // A new connection to the plan in `mode`, such as another station's; a failure is kept in
    // planError().
    qdl::ConnectionPtr openConnection(qdl::ConnectMode mode = qdl::ConnectMode::Update);
    bool planOk() const { return !plan.isEmpty() && planError_.isEmpty(); }
    QString planError() const { return planError_; }

    // Rows of the plan. A booking of the guest "Guest" (colour 1) carrying invoice `invNb`:
    bool addBooking(const QString &resource, const QString &from, const QString &to,
                    const QVariant &invNb = QVariant(), const QString &split = QStringLiteral("0"),
                    const QString &path = {});
    // A booking as the board shows it:
    bool addBooking(const QString &resource, QDate from, QDate to, const QString &name,
                    int couleur = 0, const QString &split = QStringLiteral("0"), int groupNb = 0);
    bool addResource(const QString &name, int color, int order);
    bool addDayColor(QDate day, int color);
    bool addInvoice(int number, const QString &typ, const QString &from = {},
                    const QString &addUp = QStringLiteral("N"));
    // The stored lines of invoice `number`.
    int invoiceLines(int number) const;
    // `count` bookings in one statement, on resources `prefix`0 to `prefix`11.
    bool addBookings(int count, const QString &prefix, const QString &remark = QString());
    // Many rows written then removed, so that a compaction has something to give back.
    bool makeSlack();
    int freePages(const QString &path = {}) const;

    static QByteArray digest(const QString &path);
    static QByteArray bytes(const QString &path);

    // ---- State
    // DF_nom, D_nom and F_nom name `path`.
    void pointAt(const QString &path);
    // Opens the plan as the opening does for the board: the connection, the booking and
    // resource queries, the first row and today's day index.
    void openPlan(qdl::ConnectMode mode = qdl::ConnectMode::Update);
    // The same, and the station's mode set to go with `mode`: consulting ("N") or updating
    // ("O").
    void openStation(qdl::ConnectMode mode = qdl::ConnectMode::Update);
    // Opens the plan as openPlan() does for the state `station` of another station.
    void openPlanFor(qdl::Global_State &station,
                     qdl::ConnectMode mode = qdl::ConnectMode::Update) const;

    // ---- Main window
    // The main window on the state, loaded (false from Form_Load ends the test) and given the
    // focus of its date as at start-up.
    qdl::Planning &startMainWindow();
    qdl::Planning &window() const;

private:
    QString planError_;
    qdl::ConnectionPtr connection_;
    std::unique_ptr<QObject> window_;
    std::function<void()> endWindow_; // ends a window still loaded
};

// A station whose state points at a new plan "Hotel.qdl" in its program folder, beside a small
// options file of an updating station (the plan-file tests).
struct PlanFixture : StationFixture {
    explicit PlanFixture(QDate today = QDate(2026, 12, 11));
};

// A station with a new options file (the main window's tests).
struct MainWindowStation : StationFixture {
    MainWindowStation() { withOptionsFile(); }
};

// A station with a new options file whose main window, started and shown, has the example plan
// open as the program installs it (the plan is closed with the fixture). `beforeStart` sets what
// the test wants in the options file before the main window reads it.
struct ExamplePlanStation : MainWindowStation {
    explicit ExamplePlanStation(const std::function<void(StationFixture &)> &beforeStart = {});
    ~ExamplePlanStation();

    const qdl::ScopedOverride<qdl::InstallationFolder> installed;
    qdl::Planning *main = nullptr;
};

// The options of a station as the options loader sets them from a new options file, and the
// board's day 0 at `origin`.
void setDefaultOptions(qdl::Global_State &g, QDate origin);

// An entry of a window by name: an action, or a menu's action.
inline QAction *entry(QObject *window, const char *name) {
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace qdltest
