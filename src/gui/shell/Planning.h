#pragma once
// The main window: the planning board with its two menu bars. It brings the program up
// (settings, access code, board frame, options), opens and closes plans, and hands the menu
// entries of the other windows to their openers (gui/platform/WindowOpeners.h).
#include "gui/platform/PrinterOrientation.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/shell/PlanningMenus.h"

#include <QLockFile>
#include <QMainWindow>
#include <QSet>
#include <memory>

class QAbstractButton;
class QScrollBar;
class QUrl;

namespace qdl {

struct Global_State;
class Board;
class BookingMouse;
class PlanFiles;
class ResourceRowActions;

class Planning : public QMainWindow {
    Q_OBJECT
public:
    explicit Planning(Global_State &g, QWidget *parent = nullptr);
    ~Planning() override;

    Global_State &state() { return g; }
    PlanningMenus &menus() { return *m; }
    Board *board() const { return board_; }
    ResourceRowActions &resources() { return *resources_; }
    BookingMouse &bookings() { return *bookings_; }
    PlanFiles &planFiles() { return *files_; }
    // The openers of the entries that open other windows, and what they are lent.
    WindowOpeners &openers() { return openers_; }
    OpenerContext &openerContext() { return openerContext_; }

    // Start-up and shutdown
    // Brings the program from nothing to the empty board. False when the program ends here: a
    // second instance or a refused regional check (the window is unloaded), or a refused access
    // code (the process ends without unloading).
    bool Form_Load();
    void Today_GotFocus();
    void Today_Click();
    void M_Exit_Click();
    void M_ExitConsult_Click();
    void Form_Unload();
    // Unloads the window once: runs Form_Unload, closes the window and leaves the event loop.
    void Unload();
    bool isUnloaded() const { return unloaded_; }

    // Open and close sequence, caption and menu bars
    void Open_Planning();
    void Close_DB();
    void M_Close_Click();
    void M_CloseConsult_Click();
    void Redraw_Screen(const QString &mode);
    void Set_Caption();
    void Set_UpdateMenus();
    void Set_ConsultMenus();
    void Set_NoPlanning();

    // Plan-file menus
    void M_New_Click();
    void M_Open_Click();
    void M_OpenConsult_Click();
    void M_OPen_Main_Click();
    void M_Consult_Open_Main_Click();
    void M_Remember_Main_Click();
    void M_Consult_Remember_Main_Click();
    void Demander_NomFichier();

    // Shared use, copies, compaction, extraction, purge, users
    void M_UpdateToConsult_Click();
    void M_ConsultToUpdate_Click();
    void M_Save_Click();
    void M_CompactRepair_Click();
    void M_Extract_Click();
    void M_Purge_Click();
    void M_Print_Click();

    // View, notes, help and window placement
    void M_Bookings_Click();
    void M_BookingDefinition_Click();
    void M_BlocNotes_Click();
    void M_BlocNotes_C_Click();
    void M_AideMemoire_Click();
    void M_SendEmail_Click();
    void M_WebSite_Click();
    void M_Memorize_Click();
    void M_Restore_Click();
    void M_Example_Click();

    // Options
    void M_SaveOption();
    // False when the plan refused the read of its copy (said once): the options file is as it
    // was, and there is nothing to load again.
    bool M_RestoreOption();

    // Loading of the options: reads every option, sets the texts and the board's looks.
    void Charger_Param();
    // The texts of the window and its menus in the current language, and the publishing entries.
    void setWindowTexts();
    // The board (Board::applyOptions) and the menus that follow the options just read.
    void applyOptions();

    // The address of the product's web page.
    static QString webSiteAddress();

    // The lock that keeps a second instance out; the name of its file in the program folder.
    static QString instanceLockName();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectMenus();
    void dispatch(QAction *action, void (Planning::*handler)());
    void dispatchToOpener(QAction *action);
    bool startupAccessCode(); // steps of the start-up code; false ends the program
    void setNoPlanMenus();
    // The plan just opened drawn in the view the View menu checks: the bookings, or the
    // availability view (every opening, the one that follows a change of the station's type in
    // the options included).
    void showCheckedView();
    // The window without a plan (Set_NoPlanning without forgetting the plan's names).
    void showNoPlan();
    void setPrincipalEntries(QAction *openMain, QAction *rememberMain, bool planOpen);
    // Hands `url` to the desktop; says so, naming it as `shownAs`, when nothing can open it.
    void openWithDesktop(const QUrl &url, const QString &shownAs);
    void setHScroll(int value);
    void setVScroll(int value);
    QAbstractButton *todayButton() const;
    void attachBoard();

    Global_State &g;
    PlanningMenus *m = nullptr;
    Board *board_ = nullptr;
    ResourceRowActions *resources_ = nullptr; // the resource rows' popup and navigation window
    BookingMouse *bookings_ = nullptr;        // the mouse on the bookings and the empty board
    std::unique_ptr<PlanFiles> files_;
    std::unique_ptr<QLockFile> instanceLock_;
    std::unique_ptr<PrinterOrientation> Orientation; // the one instance, from start-up on
    WindowOpeners openers_;
    OpenerContext openerContext_;
    QSet<QAction *> ownEntries_; // the entries this window handles itself
    bool unloaded_ = false;
    bool shown_ = false;
};

// The program's life once its folder and message boxes are set: the one global state, the main
// window's start-up, the window shown, and the event loop until the window is unloaded.
int runPlanning();

} // namespace qdl
