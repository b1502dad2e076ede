// Every entry of the main window, walked by name on an open plan, at an updating and at a
// consulting station: the entries of the two menu bars and of the board's popup menus, and every
// entry of the openers' table. Each entry a user can reach must lead somewhere: a window (modal
// or not), a message, a file, colour or printer box, a link or a program, a change of the plan,
// the options file or the main window. An entry that does nothing fails the walk, unless it is
// listed below with its reason.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/state/GlobalState.h"
#include "gui/board/Board.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/shell/Planning.h"
#include "gui/shell/PlanningMenus.h"
#include "gui/shell/ProgramWindows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QPointer>

using namespace qdltest;

namespace {

// What the user does before an entry can show what it does, each with its reason.
void prepare(const QString &name, qdl::Planning &w) {
    // Back to the bookings view: from the availability view.
    if (name == QLatin1String("M_Bookings"))
        w.menus().M_Availability->setChecked(true);
}

// Entries that lead nowhere on purpose, each with its reason.
const QMap<QString, QString> &withoutWindow() {
    static const QMap<QString, QString> reasons = {
        // (none at present)
    };
    return reasons;
}

// Every entry name: the menus' entries, then the openers' table.
QStringList everyEntry() {
    QMainWindow host;
    qdl::PlanningMenus menus(&host);
    QStringList names;
    for (const QAction *a : menus.entries())
        if (!names.contains(a->objectName()))
            names << a->objectName();
    qdl::WindowOpeners openers;
    qdl::registerProgramWindows(openers);
    QStringList table = openers.entries();
    table.sort();
    for (const QString &name : std::as_const(table))
        if (!names.contains(name))
            names << name;
    return names;
}

// What a user could see or find changed after an entry: one line per probe.
struct Station : MainWindowStation {
    QStringList modals;
    const qdl::ScopedOverride<qdl::ModalRunner> closesEveryWindow{
        [this](QDialog &d) { modals << d.objectName(); }};
    qdl::Planning *w = nullptr;
    QSet<QWidget *> before;

    explicit Station(const QString &update) {
        withPlan(QStringLiteral("Hotel.qdl"));
        addResource(QStringLiteral("Room 1"), 0, 1);
        addResource(QStringLiteral("Room 2"), 0, 2);
        addBooking(QStringLiteral("Room 1"), clock.today().addDays(1), clock.today().addDays(3),
                   QStringLiteral("Guest"));
        // The plan opens at start as the last one; another is remembered as the principal plan;
        // the keyboard navigation is on.
        folder.write("Main.qdl", "x");
        setIni("Remember", "MyPlanning", folder.file("Main.qdl"));
        setIni("Remember", "LastFile", plan);
        setIni("Remember", "Manual", "O");
        setIni("Reservation", "Updating", update);
        // Both publishing services are set up (their entries show only then), on a local
        // server that answers nothing.
        for (const char *service : {"Ombrelastica", "AvailabilityOnline"}) {
            setIni(service, "UserNameF", "qdl");
            setIni(service, "Server", "127.0.0.1");
        }
        w = &startMainWindow();
        w->show();
        w->resize(w->size() + w->board()->sizeHint() - w->board()->size());
        for (QWidget *top : QApplication::topLevelWidgets())
            before.insert(top);
    }
    ~Station() {
        // Modeless windows the entry left open.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (!before.contains(top) && top != w && top->isWindow())
                top->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList evidence() {
        QStringList seen;
        seen << QStringLiteral("modal %1").arg(modals.join(','));
        seen << QStringLiteral("messages %1").arg(messages.shown.size());
        seen << QStringLiteral("prompts %1").arg(messages.promptLabels.size());
        seen << QStringLiteral("links %1 programs %2 panels %3")
                    .arg(launcher.urls.size())
                    .arg(launcher.programs.size())
                    .arg(launcher.regionalPanels);
        seen << QStringLiteral("file boxes %1 printer boxes %2")
                    .arg(dialogs.proposedPaths.size())
                    .arg(dialogs.printerOptions.size());
        QStringList shown;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (!before.contains(top) && top->isVisible())
                shown << top->objectName();
        shown.sort();
        seen << QStringLiteral("windows %1").arg(shown.join(','));
        seen << QStringLiteral("plan %1 %2")
                    .arg(QString::fromLatin1(digest(plan).toHex()))
                    .arg(g.DB_Open ? g.DF_nom : QString());
        seen << QStringLiteral("options %1").arg(QString::fromLatin1(digest(g.PathIni).toHex()));
        seen << QStringLiteral("mode %1 unloaded %2").arg(g.Param_Update).arg(w->isUnloaded());
        seen << QStringLiteral("view %1 %2")
                    .arg(w->menus().M_Availability->isChecked())
                    .arg(w->menus().M_Bookings->isChecked());
        const QRect frame = w->geometry();
        seen << QStringLiteral("place %1 %2 %3 %4 %5")
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(int(w->windowState()));
        return seen;
    }

    // Chooses the entry as a user would; false when the user cannot reach it now.
    bool choose(const QString &name) {
        QAction *action = nullptr;
        for (QAction *a : w->menus().entries())
            if (a->objectName() == name)
                action = a;
        if (!action) {
            // An entry of the table that no menu carries: opened as another window opens it.
            w->openerContext().open(name);
            return true;
        }
        qdl::PlanningMenus &m = w->menus();
        const bool onRow = m.R_Resource->actions().contains(action);
        if (onRow || m.D_Day->actions().contains(action)) {
            // A popup menu's entry: chosen in the menu that a right click on the second
            // resource's row, or on the fifth day, opens.
            qdl::Board &board = *w->board();
            const qdl::BoardLabel &l = onRow ? board.model.Res_Lib[1] : board.model.Jour[4];
            const QPoint at(qRound((l.Left + 50) / 15.0), qRound((l.Top + 50) / 15.0));
            const qsizetype shown = popups.enabled.size();
            popups.choices = QStringList{name};
            QTest::mousePress(&board, Qt::RightButton, {}, at);
            QTest::mouseRelease(&board, Qt::RightButton, {}, at);
            popups.choices.clear();
            return popups.enabled.size() > shown && popups.enabled.last().contains(name);
        }
        if (!qdl::PlanningMenus::reachable(action))
            return false;
        action->trigger();
        return true;
    }
};

} // namespace

class MenuWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyEntryLeadsSomewhere() {
        const QStringList names = everyEntry();
        QVERIFY(names.contains("M_New"));
        QVERIFY(names.contains("R_Add"));
        QVERIFY(names.contains("D_Red"));
        QStringList nothing, walked;
        for (const char *update : {"O", "N"}) {
            for (const QString &name : names) {
                Station s{QString::fromLatin1(update)};
                QVERIFY2(s.g.DB_Open, qPrintable(s.planError()));
                prepare(name, *s.w);
                const QStringList before = s.evidence();
                if (!s.choose(name))
                    continue;
                walked << name;
                QCoreApplication::processEvents();
                if (s.evidence() == before && !withoutWindow().contains(name))
                    nothing << QStringLiteral("%1 (%2)").arg(name, *update == 'O' ? "updating"
                                                                                  : "consulting");
            }
        }
        QVERIFY2(nothing.isEmpty(), qPrintable("did nothing: " + nothing.join(", ")));
        // Every entry is reachable at one kind of station at least, with a plan open.
        QStringList neverReached;
        for (const QString &name : names)
            if (!walked.contains(name) && !withoutWindow().contains(name))
                neverReached << name;
        QVERIFY2(neverReached.isEmpty(), qPrintable("never reached: " + neverReached.join(", ")));
    }
};

QDL_TEST(MenuWalk)
#include "tst_MenuWalk.moc"
