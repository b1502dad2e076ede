#pragma once
// The table from a menu entry of the main window to the code that opens its window. The main
// window handles its own entries (plan files, shared use, view, notes and help) and hands every
// other entry to this table; an entry without an opener does nothing.
//
// Adding a window: the area that holds it (gui/customers, gui/bookings ...) has one registration
// function, `void register<Area>Windows(WindowOpeners &openers)`, called once from
// registerProgramWindows (gui/shell/ProgramWindows.cpp). Each window of the area is one line
// in that function, naming the entry and a function `void(OpenerContext &)` that opens it:
//
//     openers.add("M_CustomerList", &CustomerList::M_CustomerList_Click);
//
// The name is the entry's objectName (its name in the menus, popup menus included). A window
// that opens the window of another entry, as if that entry had been chosen, calls
// `c.open("M_InvoicePeriod")`.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qdl {

struct Global_State;
class Board;

// What the main window lends to the windows it opens. The procedures carry the names of the main
// window's own; each is set.
struct OpenerContext {
    explicit OpenerContext(Global_State &state) : g(state) {}

    Global_State &g;
    QWidget *window = nullptr; // the main window: the parent of the windows it opens
    Board *board = nullptr;    // the planning board (for the areas above gui/board)

    // Draws the board again: "D" the days, "R" the resource rows, "DR" both, "" the bookings.
    std::function<void(const QString &mode)> Redraw_Screen;
    // Opens the plan named by DF_nom again (after a window changed the plan file or its mode), in
    // the view the View menu checks.
    std::function<void()> Open_Planning;
    // Reads every option again and applies it to the board and the menus.
    std::function<void()> Charger_Param;
    // The plan file box: DF_nom holds the plan chosen, or is empty when none was.
    std::function<void()> Demander_NomFichier;
    // Asks, then puts the plan's copy of the options over the options file; false when the plan
    // refused the read of its copy (said once): the options file is as it was.
    std::function<bool()> M_RestoreOption;
    // Remembers and closes the open plan and ends the program.
    std::function<void()> Form_Unload;
    // Opens the window of another entry; false when that entry has no window.
    std::function<bool(const QString &entry)> open;
};

using Opener = std::function<void(OpenerContext &)>;

class WindowOpeners {
public:
    // Registers the opener of `entry`. An entry has one opener: a second one for the same entry
    // is a programming error (it asserts) and replaces the first.
    void add(const QString &entry, Opener opener);
    // Puts `opener` in the place of the one `entry` has (none: an empty one) and returns that
    // one, so that a test can stand in for a window and put the real one back.
    Opener replace(const QString &entry, Opener opener);
    bool has(const QString &entry) const { return openers_.contains(entry); }
    QStringList entries() const;

    // Runs the opener of `entry`; false (and nothing happens) when it has none.
    bool open(const QString &entry, OpenerContext &context) const;

private:
    QHash<QString, Opener> openers_;
};

} // namespace qdl
