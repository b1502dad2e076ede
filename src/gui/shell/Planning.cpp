#include "gui/shell/Planning.h"

#include "core/board/BookingErrorReport.h"
#include "core/plandb/Creation.h"
#include "core/plandb/ExamplePlan.h"
#include "core/planfile/PlanPaths.h"
#include "core/platform/BusyPointer.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Mail.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/DamagedOptions.h"
#include "core/settings/DefaultIni.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/OptionValues.h"
#include "core/settings/OptionsCopy.h"
#include "core/shell/PlanFiles.h"
#include "core/shell/ResultsReset.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/board/BoardPrinting.h"
#include "gui/board/BoardScrolling.h"
#include "gui/board/BookingMouse.h"
#include "gui/board/DayHeader.h"
#include "gui/board/ResourceRowActions.h"
#include "gui/bookings/Trous.h"
#include "gui/customers/CustomerWindows.h"
#include "gui/finance/FinanceWindows.h"
#include "gui/platform/CommonDialogs.h"
#include "gui/platform/Launcher.h"
#include "gui/platform/PlanWindows.h"
#include "gui/platform/PopupRunner.h"
#include "gui/platform/PrintDialogue.h"
#include "gui/platform/QtTranslations.h"
#include "gui/reports/AvailabilityView.h"
#include "gui/settings/OptionsLoading.h"
#include "gui/settings/PassWord.h"
#include "gui/settings/StartupSettings.h"
#include "gui/shell/ProgramWindows.h"
#include "gui/shell/UsersList.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

namespace qdl {

namespace {
const QString Remember = QStringLiteral("Remember");

bool fileExists(const QString &path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString planFilter() {
    return QStringLiteral("Planning (*.qdl)");
}

// A drive letter A: names a diskette, where a plan cannot live.
bool onDiskette(const QString &path) {
    return path.startsWith(QLatin1String("A:"), Qt::CaseInsensitive);
}

void splitPlanPath(Global_State &g) {
    QString extension;
    Split_Db_Name(g.DF_nom, g.D_nom, g.F_nom, extension);
}
} // namespace

Planning::Planning(Global_State &state, QWidget *parent)
    : QMainWindow(parent), g(state), openerContext_{state} {
    setObjectName(QStringLiteral("Planning"));
    setWindowTitle(productName());
    m = new PlanningMenus(this);
    files_ = std::make_unique<PlanFiles>(g);
    UsersList::installAsUsersWindow(this);
    attachBoard();
    registerProgramWindows(openers_);
    openerContext_.window = this;
    openerContext_.board = board_;
    // The board drawn again after another window's work: nobody asked for this drawing.
    openerContext_.Redraw_Screen = [this](const QString &mode) {
        board_->Redraw_Screen(mode, DrawingFor::Nobody);
    };
    openerContext_.Open_Planning = [this] { Open_Planning(); };
    openerContext_.Charger_Param = [this] { Charger_Param(); };
    openerContext_.M_RestoreOption = [this] { return M_RestoreOption(); };
    openerContext_.Form_Unload = [this] { M_Exit_Click(); };
    openerContext_.Demander_NomFichier = [this] { Demander_NomFichier(); };
    openerContext_.open = [this](const QString &entry) {
        return openers_.open(entry, openerContext_);
    };
    connectMenus();
}

Planning::~Planning() {
    // A window destroyed without its unload still gives the plan back to the other stations.
    if (g.DB_Open)
        Close_DB();
}

QString Planning::instanceLockName() {
    return QStringLiteral("Quendalimbar.lock");
}

QString Planning::webSiteAddress() {
    return QStringLiteral("https://www.quendalimbar.example/");
}

// ---------------------------------------------------------------------------------------------
// Menu wiring

void Planning::dispatch(QAction *action, void (Planning::*handler)()) {
    ownEntries_.insert(action);
    connect(action, &QAction::triggered, this, [this, action, handler] {
        // A shortcut of an entry whose menu is hidden or disabled does nothing.
        if (PlanningMenus::reachable(action))
            (this->*handler)();
    });
}

void Planning::dispatchToOpener(QAction *action) {
    connect(action, &QAction::triggered, this, [this, action] {
        // The opener is looked up when the entry is chosen; an entry without one does nothing.
        if (PlanningMenus::reachable(action))
            openers_.open(action->objectName(), openerContext_);
    });
}

void Planning::connectMenus() {
    dispatch(m->M_OpenConsult, &Planning::M_OpenConsult_Click);
    dispatch(m->M_CloseConsult, &Planning::M_CloseConsult_Click);
    dispatch(m->M_Consult_Open_Main, &Planning::M_Consult_Open_Main_Click);
    dispatch(m->M_Consult_Remember_Main, &Planning::M_Consult_Remember_Main_Click);
    dispatch(m->M_ConsultToUpdate, &Planning::M_ConsultToUpdate_Click);
    dispatch(m->M_ExitConsult, &Planning::M_ExitConsult_Click);

    dispatch(m->M_New, &Planning::M_New_Click);
    dispatch(m->M_OPen, &Planning::M_Open_Click);
    dispatch(m->M_Close, &Planning::M_Close_Click);
    dispatch(m->M_OPen_Main, &Planning::M_OPen_Main_Click);
    dispatch(m->M_Remember_Main, &Planning::M_Remember_Main_Click);
    dispatch(m->M_Save, &Planning::M_Save_Click);
    dispatch(m->M_Extract, &Planning::M_Extract_Click);
    dispatch(m->M_Print, &Planning::M_Print_Click);
    dispatch(m->M_UpdateToConsult, &Planning::M_UpdateToConsult_Click);
    dispatch(m->M_Exit, &Planning::M_Exit_Click);

    dispatch(m->M_Bookings, &Planning::M_Bookings_Click);
    dispatch(m->M_Memorize, &Planning::M_Memorize_Click);
    dispatch(m->M_Restore, &Planning::M_Restore_Click);

    dispatch(m->M_BookingDefinition, &Planning::M_BookingDefinition_Click);

    dispatch(m->M_BlocNotes, &Planning::M_BlocNotes_Click);
    dispatch(m->M_CompactRepair, &Planning::M_CompactRepair_Click);
    dispatch(m->M_Purge, &Planning::M_Purge_Click);

    dispatch(m->M_BlocNotes_C, &Planning::M_BlocNotes_C_Click);

    dispatch(m->M_AideMemoire, &Planning::M_AideMemoire_Click);
    dispatch(m->M_Example, &Planning::M_Example_Click);
    dispatch(m->M_WebSite, &Planning::M_WebSite_Click);
    dispatch(m->M_SendEmail, &Planning::M_SendEmail_Click);

    // Every other entry, of the bars and of the board's popup menus, opens its window through
    // the table of openers.
    for (QAction *action : m->entries())
        if (!ownEntries_.contains(action))
            dispatchToOpener(action);
}

void Planning::attachBoard() {
    board_ = new Board(g, this);
    setCentralWidget(board_);
    board_->availabilityShown = [this] { return m->M_Availability->isChecked(); };
    board_->drawAvailable = [this] { Draw_Available(g, *board_); };
    board_->Today->installEventFilter(this);
    connect(board_->Today, &QPushButton::clicked, this, [this] { Today_Click(); });

    // The day header's presses and colour menu, the jump to a date and the automatic scroll.
    auto *days = new DayHeader(g, *board_);
    days->showDayMenu = [this] { runPopup(*m->D_Day, QCursor::pos()); };
    connect(m->D_Standard, &QAction::triggered, days, &DayHeader::D_Standard_Click);
    connect(m->D_Red, &QAction::triggered, days, &DayHeader::D_Red_Click);
    connect(m->D_Blue, &QAction::triggered, days, &DayHeader::D_Blue_Click);
    connect(m->D_Green, &QAction::triggered, days, &DayHeader::D_Green_Click);
    connect(m->D_Yellow, &QAction::triggered, days, &DayHeader::D_Yellow_Click);
    new BoardScrolling(g, *board_);
    resources_ = new ResourceRowActions(
        g, *board_, {m->R_Resource, m->R_Add, m->R_Modify, m->R_Delete, m->R_Up, m->R_Down}, this);
    board_->resourceRows = resources_;
    bookings_ = new BookingMouse(g, *board_);
    bookings_->dayMenuShown = [days] { return days->Flg_DayMenu; };
    board_->bookingMouse = bookings_;
}

QAbstractButton *Planning::todayButton() const {
    return board_->Today;
}

void Planning::setHScroll(int value) {
    board_->HScroll->setValue(value);
}

void Planning::setVScroll(int value) {
    board_->VScroll->setValue(value);
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

bool Planning::Form_Load() {
    // 1. One instance at a time: the lock lives in the program folder while the program runs.
    instanceLock_ = std::make_unique<QLockFile>(joinPath(programFolder(), instanceLockName()));
    instanceLock_->setStaleLockTime(0);
    if (!instanceLock_->tryLock(0) && instanceLock_->error() == QLockFile::LockFailedError) {
        instanceLock_.reset();
        msgBox(264, 0, MsgIcon::Critical);
        Unload();
        return false;
    }

    // 2. Personal folder, options file, language, screen, origin day.
    if (!Load_StartupSettings(g))
        return false;

    // 3. The start-up access code.
    if (!startupAccessCode())
        return false;

    // 4. The invoice page-header files.
    g.RtfPath = joinPath(programFolder(), QStringLiteral("QuendalimbarHead.rtf"));
    g.LogoPath = joinPath(programFolder(), QStringLiteral("QuendalimbarHead.bmp"));

    // 5. The printer-orientation instance that every print dialogue turns the printer with.
    if (!Orientation)
        Orientation = std::make_unique<PrinterOrientation>();

    // 6. The window placement remembered.
    M_Restore_Click();

    // 7. The board's frame.
    board_->Draw_Planning_Frame();

    // 8. Every option; a refused regional check ends the program here.
    Charger_Param();
    if (unloaded_)
        return false;

    // 9, 10. The empty board.
    board_->Dessin_JourMoisGrid();
    board_->EraseResource();
    return true;
}

bool Planning::startupAccessCode() {
    // A damaged or missing code resets the options (the file kept beside first, the codes and
    // passwords that can still be read kept) and reads again; a file that cannot be kept, whose
    // reset cannot be written (both said), or that stays unreadable, ends the program.
    for (int attempt = 0;; ++attempt) {
        const AccessCodeState state = AccessCodes::state(g.PathIni, AccessCodeKind::Planning);
        if (state == AccessCodeState::NoCode)
            return true;
        if (state == AccessCodeState::Hashed || state == AccessCodeState::Scrambled)
            return PassWord::ask(g, AccessCodeKind::Planning, this);
        if (attempt >= 1)
            return false;
        if (resetDamagedOptions(g, SecretsOnReset::Kept) != DamagedReset::Done)
            return false;
    }
}

void Planning::Today_GotFocus() {
    if (g.Flg_FirstOpen)
        return;
    g.Flg_FirstOpen = true;
    if (SystemInfo::current().capsLockOn() &&
        msgBox(387, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) == MsgAnswer::Yes)
        return;
    if (g.Flg_FirstTime && msgBox(290, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo,
                                  MsgAnswer::Yes) == MsgAnswer::Yes) {
        M_Example_Click();
        return;
    }
    g.DF_nom = Ini_Read(Remember, QStringLiteral("LastFile"), QString(), g.PathIni);
    splitPlanPath(g);
    Open_Planning();
}

void Planning::Today_Click() {
    g.D = g.WanNi;
    setHScroll(g.D);
}

void Planning::M_Exit_Click() {
    Unload();
}

void Planning::M_ExitConsult_Click() {
    M_Exit_Click();
}

void Planning::Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    Form_Unload();
    if (isVisible())
        close();
    QCoreApplication::exit(0);
}

void Planning::Form_Unload() {
    if (!g.PathIni.isEmpty() && !g.optionsFileLeftAlone)
        Ini_Write(Remember, QStringLiteral("LastFile"), g.DF_nom, g.PathIni);
    Close_DB();
    if (instanceLock_)
        instanceLock_->unlock();
    instanceLock_.reset();
}

void Planning::closeEvent(QCloseEvent *event) {
    Unload();
    event->accept();
}

void Planning::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // The Today button takes the focus when the window first shows; its first focus goes on
    // with the start-up.
    if (!shown_) {
        shown_ = true;
        board_->Today->setFocus();
        // A window that the desktop does not activate (no window manager) gets no focus event:
        // the start-up goes on all the same, once.
        QMetaObject::invokeMethod(
            this, [this] { Today_GotFocus(); }, Qt::QueuedConnection);
    }
}

bool Planning::eventFilter(QObject *watched, QEvent *event) {
    if (watched == todayButton() && event->type() == QEvent::FocusIn && !g.Flg_FirstOpen)
        QMetaObject::invokeMethod(
            this, [this] { Today_GotFocus(); }, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

int runPlanning() {
    Global_State g;
    Planning planning(g);
    if (!planning.Form_Load())
        return 0;
    if (planning.isUnloaded())
        return 0;
    planning.show();
    return QApplication::exec();
}

// ---------------------------------------------------------------------------------------------
// Open and close sequence, caption and menu bars

void Planning::Open_Planning() {
    if (g.DB_Open)
        Close_DB();
    bool busy = false;
    if (fileExists(g.DF_nom))
        busy = files_->Open_DB(g.DF_nom).busy();
    Set_Caption();
    if (!g.DB_Open) {
        // A plan busy at another station is not forgotten: it is still the one named, opened
        // again at the next start.
        if (busy)
            showNoPlan();
        else
            Set_NoPlanning();
        return;
    }
    g.r = 0;
    g.D = g.WanNi;
    setHScroll(g.D);
    setVScroll(0);
    g.R_Old = -1;
    g.D_Old = -1;
    showCheckedView();
    if (g.Flg_FirstTime)
        g.Flg_FirstTime = false;
    if (flagOn(OptionId::Reservation_Updating, g.Param_Update)) {
        const ResultsResetAction action = resultsResetDue(
            Ini_Read(Remember, QStringLiteral("Reset"), QString(), g.PathIni), today());
        resultsAtPlanOpening(g, this, action);
    }
}

void Planning::showCheckedView() {
    // The board is drawn first with the bookings, the View menu marking them while it shows
    // them: the plan's rooms counted, the rows and the refresh timer set for this plan and
    // station.
    const bool availability = m->M_Availability->isChecked();
    markTheViewShown(this, false);
    board_->Dessiner_Ecran(availability ? DrawingFor::Nobody : DrawingFor::User);
    // Then the availability view, when its entry was checked, is shown as the entry shows it
    // (the new booking disabled, the rows' names and scroll bar given to the categories). A
    // plan that does not answer is said there, and the board stays on the bookings.
    if (availability)
        openers_.open(QStringLiteral("M_Availability"), openerContext_);
}

void Planning::Close_DB() {
    closePlanWindows();
    files_->Close_DB();
}

void Planning::M_Close_Click() {
    board_->RefreshScreen->stop();
    Close_DB();
    board_->RestoreDayColor();
    Set_NoPlanning();
}

void Planning::M_CloseConsult_Click() {
    M_Close_Click();
}

void Planning::Redraw_Screen(const QString &mode) {
    board_->Redraw_Screen(mode);
}

void Planning::Set_Caption() {
    QString caption = productName();
    if (g.DB_Open)
        caption += QStringLiteral(" [") + g.DF_nom + QLatin1Char(']');
    setWindowTitle(caption);
    if (flagOn(OptionId::Reservation_Updating, g.Param_Update))
        Set_UpdateMenus();
    else
        Set_ConsultMenus();
    resources_->planChanged();
    bookings_->planChanged();
}

void Planning::setPrincipalEntries(QAction *openMain, QAction *rememberMain, bool planOpen) {
    g.MyPlanning = Ini_Read(Remember, QStringLiteral("MyPlanning"), QString(), g.PathIni);
    const bool principalThere = fileExists(g.MyPlanning);
    // However the two paths are spelled, the principal plan open is the principal plan.
    const bool principalOpen = !g.MyPlanning.isEmpty() && !g.DF_nom.isEmpty() &&
                               (g.MyPlanning == g.DF_nom || samePlanFile(g.MyPlanning, g.DF_nom));
    if (planOpen) {
        openMain->setEnabled(principalThere && !principalOpen);
        rememberMain->setEnabled(!principalOpen);
    } else {
        openMain->setEnabled(principalThere);
        rememberMain->setEnabled(false);
    }
}

void Planning::Set_UpdateMenus() {
    PlanningMenus::setShown(m->M_Consulting, false);
    PlanningMenus::setShown(m->M_Tools_C, false);
    for (QMenu *menu : {m->M_File, m->M_View, m->M_Booking, m->M_Invoicing, m->M_Customers,
                        m->M_Tools, m->M_Aide})
        PlanningMenus::setShown(menu, true);
    for (QAction *a : {m->M_Close, m->M_Print, m->M_Save, m->M_Extract, m->M_Ombrelastica,
                       m->M_AvailabilityOnline, m->M_Trous, m->M_Taxes, m->M_CompactRepair,
                       m->M_Purge, m->M_Example})
        a->setEnabled(true);
    for (QMenu *menu : {m->M_View, m->M_Booking, m->M_Invoicing, m->M_Customers, m->M_KeyControl})
        PlanningMenus::setMenuEnabled(menu, true);
    // The keyboard navigation entry also needs its option.
    PlanningMenus::setMenuEnabled(m->M_KeyControl,
                                  flagOn(OptionId::Remember_Manual, g.Param_Manual));
    setPrincipalEntries(m->M_OPen_Main, m->M_Remember_Main, true);
    // The timer redraws only when the refresh option is on, never at an updating station.
    board_->RefreshScreen->start();
}

void Planning::Set_ConsultMenus() {
    for (QMenu *menu : {m->M_Consulting, m->M_View, m->M_Tools_C, m->M_Aide})
        PlanningMenus::setShown(menu, true);
    for (QMenu *menu : {m->M_File, m->M_Booking, m->M_Invoicing, m->M_Customers, m->M_Tools})
        PlanningMenus::setShown(menu, false);
    m->M_CloseConsult->setEnabled(true);
    m->M_Example->setEnabled(false);
    // The view menu may have been left disabled by an update station without a plan.
    if (g.DB_Open)
        PlanningMenus::setMenuEnabled(m->M_View, true);
    setPrincipalEntries(m->M_Consult_Open_Main, m->M_Consult_Remember_Main, true);
}

void Planning::Set_NoPlanning() {
    g.DF_nom.clear();
    Ini_Write(Remember, QStringLiteral("LastFile"), QString(), g.PathIni);
    showNoPlan();
}

void Planning::showNoPlan() {
    setWindowTitle(productName());
    setNoPlanMenus();
    board_->EraseReservation();
    board_->EraseResource();
    setVScroll(0);
    g.D = g.WanNi;
    setHScroll(g.D);
    resources_->planChanged();
    bookings_->planChanged();
}

void Planning::setNoPlanMenus() {
    if (flagOn(OptionId::Reservation_Updating, g.Param_Update)) {
        for (QAction *a :
             {m->M_Close, m->M_Remember_Main, m->M_Save, m->M_Extract, m->M_Ombrelastica,
              m->M_AvailabilityOnline, m->M_Print, m->M_Purge, m->M_Trous})
            a->setEnabled(false);
        for (QMenu *menu :
             {m->M_View, m->M_Booking, m->M_Invoicing, m->M_Customers, m->M_KeyControl})
            PlanningMenus::setMenuEnabled(menu, false);
        m->M_Taxes->setEnabled(true);
        m->M_CompactRepair->setEnabled(true);
        setPrincipalEntries(m->M_OPen_Main, m->M_Remember_Main, false);
    } else {
        m->M_CloseConsult->setEnabled(false);
        setPrincipalEntries(m->M_Consult_Open_Main, m->M_Consult_Remember_Main, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Plan-file menus

void Planning::Demander_NomFichier() {
    const QString folder = fileBoxFolder(g.D_nom, g.PathPerso);
    const QString path =
        CommonDialogs::current().openFile(this, productName(), folder, planFilter());
    g.DF_nom = path;
    if (path.isEmpty())
        return;
    if (onDiskette(path)) {
        msgBox(763, g.Id_Lg, MsgIcon::Critical);
        g.DF_nom.clear();
        return;
    }
    splitPlanPath(g);
    if (g.F_nom.isEmpty()) {
        msgBox(220, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        g.DF_nom.clear();
    } else if (!g.DF_nom_Old.isEmpty() && samePlanFile(path, g.DF_nom_Old)) {
        g.DF_nom.clear(); // the plan already open is not opened again
    } else if (!fileExists(path)) {
        msgBox(221, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        g.DF_nom.clear();
    }
}

void Planning::M_New_Click() {
    const QString folder = fileBoxFolder(g.D_nom, g.PathPerso);
    QString path = CommonDialogs::current().saveFile(this, productName(), folder, planFilter());
    if (path.isEmpty())
        return;
    if (onDiskette(path)) {
        msgBox(763, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    // A name typed without its extension gets it before the test below, so that an existing
    // plan is never taken for a new one.
    if (!path.endsWith(QLatin1String(".qdl"), Qt::CaseInsensitive))
        path += QStringLiteral(".qdl");
    if (QFileInfo::exists(path)) {
        msgBox(222, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        return;
    }
    // The open plan stays the one named until the new plan is made.
    const QString before[3] = {g.DF_nom, g.D_nom, g.F_nom};
    g.DF_nom = path;
    splitPlanPath(g);
    g.Flg_FromConvert = false;
    if (!Create_DB(g, g.DF_nom)) {
        g.DF_nom = before[0];
        g.D_nom = before[1];
        g.F_nom = before[2];
        return;
    }
    Open_Planning();
    // Only a plan that opened becomes the principal plan.
    if (g.DB_Open)
        M_Remember_Main_Click();
}

void Planning::M_Open_Click() {
    const QString before[3] = {g.DF_nom, g.D_nom, g.F_nom};
    Demander_NomFichier();
    if (fileExists(g.DF_nom)) {
        Open_Planning();
    } else if (g.DB_Open) {
        // Nothing chosen: the names go on naming the plan that stays open, so that its copies
        // and the next start still find it.
        g.DF_nom = before[0];
        g.D_nom = before[1];
        g.F_nom = before[2];
    }
}
void Planning::M_OpenConsult_Click() {
    M_Open_Click();
}

void Planning::M_OPen_Main_Click() {
    g.DF_nom = Ini_Read(Remember, QStringLiteral("MyPlanning"), QString(), g.PathIni);
    splitPlanPath(g);
    Open_Planning();
}

void Planning::M_Consult_Open_Main_Click() {
    M_OPen_Main_Click();
}

void Planning::M_Remember_Main_Click() {
    if (msgBox(524, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) !=
        MsgAnswer::Yes)
        return;
    Ini_Write(Remember, QStringLiteral("MyPlanning"), g.DF_nom, g.PathIni);
    g.MyPlanning = g.DF_nom;
    m->M_OPen_Main->setEnabled(false);
    m->M_Remember_Main->setEnabled(false);
}

void Planning::M_Consult_Remember_Main_Click() {
    if (msgBox(524, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) !=
        MsgAnswer::Yes)
        return;
    Ini_Write(Remember, QStringLiteral("MyPlanning"), g.DF_nom, g.PathIni);
    g.MyPlanning = g.DF_nom;
    m->M_Consult_Open_Main->setEnabled(false);
    m->M_Consult_Remember_Main->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Shared use, copies, compaction, extraction, purge, users

void Planning::M_UpdateToConsult_Click() {
    if (!askAccessCode(g, AccessCodeKind::Options, this))
        return;
    const BusyScope busy;
    files_->setStationMode(QStringLiteral("N"));
    Open_Planning();
}

void Planning::M_ConsultToUpdate_Click() {
    if (!askAccessCode(g, AccessCodeKind::Options, this))
        return;
    const BusyScope busy;
    files_->setStationMode(QStringLiteral("O"));
    Open_Planning();
}

void Planning::M_Save_Click() {
    if (!g.DB_Open)
        return;
    files_->saveBackup(CommonDialogs::current().saveFile(
        this, productName(), files_->proposedBackupPath(), planFilter()));
}

void Planning::M_CompactRepair_Click() {
    const bool reopen = g.DB_Open;
    if (reopen) {
        board_->RefreshScreen->stop();
        Close_DB();
    } else {
        Demander_NomFichier();
        if (g.DF_nom.isEmpty())
            return;
    }
    files_->compactFromMenu(g.DF_nom);
    if (reopen)
        Open_Planning();
}

void Planning::M_Extract_Click() {
    if (!g.DB_Open)
        return;
    files_->extractTo(CommonDialogs::current().saveFile(
        this, productName(), files_->proposedExtractionPath(), planFilter()));
}

void Planning::M_Print_Click() {
    if (g.DB_Open)
        printBoard(g, *board_);
}

void Planning::M_Purge_Click() {
    // The bookings purged no longer have labels: a press on one would find its row gone.
    if (g.DB_Open && files_->purge())
        Redraw_Screen(QString());
}

// ---------------------------------------------------------------------------------------------
// View, example, notes, help and window placement

void Planning::M_Example_Click() {
    const BusyScope busy;
    board_->RefreshScreen->stop();
    // The plan open now, by the path it was opened from.
    const QString wasOpen = g.DB_Open ? g.DF_nom_Old : QString();
    Close_DB();
    // The closed plan's bookings are no longer shown while the example is installed, nor
    // behind what the installation says.
    showNoPlan();
    if (!Install_Example(g)) {
        // Nothing was installed, and the plan that was open (the example copy itself, maybe)
        // is as it was: it is opened again, as this station had it, and stays the plan opened
        // last. Without one, the window stays without a plan, and a plan named (one busy at
        // the start) stays named.
        if (!wasOpen.isEmpty()) {
            g.DF_nom = wasOpen;
            splitPlanPath(g);
            Open_Planning();
        }
        return;
    }
    g.DF_nom = joinPath(g.PathPerso, exampleFileName());
    splitPlanPath(g);
    g.BgAcPeriod = today();
    files_->setStationMode(QStringLiteral("O"));
    Open_Planning();
}

void Planning::M_Bookings_Click() {
    // Without a plan nothing changes, the check mark the entry moved included.
    if (!g.DB_Open) {
        markTheViewShown(this, m->M_Availability->isChecked());
        return;
    }
    markTheViewShown(this, false);
    // The availability view left the rows' scroll bar at 0; it shows the board's first row
    // again, and one drawing follows for the change of view, the rows with it.
    board_->barShowsFirstRow();
    Redraw_Screen(QStringLiteral("DR"));
}

void Planning::M_BookingDefinition_Click() {
    msgBox(601, g.Id_Lg, MsgIcon::Information);
}

void Planning::M_BlocNotes_Click() {
    const QString path = notesFilePath();
    // A notes file that cannot be made is said with why, in the station's language.
    const FileReason why = makeNotesFile(path);
    if (why.isSet()) {
        msgText(reasonText(why, g.Id_Lg), MsgIcon::Critical);
        return;
    }
    openWithDesktop(QUrl::fromLocalFile(path), path);
}

void Planning::M_BlocNotes_C_Click() {
    M_BlocNotes_Click();
}

void Planning::M_AideMemoire_Click() {
    const QString name = g.Id_Lg == 1000 ? QStringLiteral("QuendalimbarHelpFr.html")
                                         : QStringLiteral("QuendalimbarHelpEn.html");
    const QString path = shippedFile(name);
    if (!QFileInfo::exists(path)) {
        msgText(path, MsgIcon::Critical);
        return;
    }
    openWithDesktop(QUrl::fromLocalFile(path), path);
}

void Planning::M_SendEmail_Click() {
    // The address is refused when it would add headers or a body to the message.
    const QUrl link = mailLink(Res_Text(761 + g.Id_Lg));
    if (link.isValid())
        openWithDesktop(link, link.toString());
}

void Planning::M_WebSite_Click() {
    openWithDesktop(QUrl(webSiteAddress()), webSiteAddress());
}

void Planning::openWithDesktop(const QUrl &url, const QString &shownAs) {
    // Without a program for it the desktop opens nothing: the user is told so.
    if (!Launcher::current().openUrl(url))
        msgBox(890, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, shownAs);
}

void Planning::M_Memorize_Click() {
    QString text;
    if (!isMaximized()) {
        // Twips, 15 to a pixel: height, width, top and left of the window's own area, the one
        // that the restore places (the desktop draws its frame around it).
        const QRect r = geometry();
        text = QString::number(r.height() * 15) + QLatin1Char('\\') +
               QString::number(r.width() * 15) + QLatin1Char('\\') + QString::number(r.top() * 15) +
               QLatin1Char('\\') + QString::number(r.left() * 15) + QLatin1Char('\\');
    }
    Ini_Write(Remember, QStringLiteral("WindowSize"), text, g.PathIni);
}

void Planning::M_Restore_Click() {
    const QString text = Ini_Read(Remember, QStringLiteral("WindowSize"), QString(), g.PathIni);
    // Four numbers each followed by "\" that fit in 16 bits; anything else opens maximised.
    const std::optional<QStringList> items = splitIniList(text, 4);
    int values[4] = {0, 0, 0, 0};
    bool usable = !text.isEmpty() && items.has_value();
    for (int k = 0; usable && k < 4; ++k) {
        const std::optional<int> v = roundedInt(leadingNumber(items->at(k)), -32768, 32767);
        if (!v)
            usable = false;
        else
            values[k] = *v;
    }
    if (!usable) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    QRect placed(values[3] / 15, values[2] / 15, qMax(1, values[1] / 15), qMax(1, values[0] / 15));
    // A window larger than the free area of its screen is reduced to it; it stays where it was.
    const QScreen *screen = QGuiApplication::screenAt(placed.topLeft());
    if (!screen)
        screen = this->screen();
    if (screen)
        placed.setSize(placed.size().boundedTo(screen->availableGeometry().size()));
    // The window's own area, as the memorising reads it back.
    setGeometry(placed);
}

// ---------------------------------------------------------------------------------------------
// Options

void Planning::M_SaveOption() {
    // The copy never holds an access code or a password.
    if (!g.DB_Open || !saveOptionsCopy(g.Cnt_DB, g.PathIni))
        msgBox(711, g.Id_Lg, MsgIcon::Critical);
}

bool Planning::M_RestoreOption() {
    if (msgBox(523, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return true;
    board_->RefreshScreen->stop();
    if (!g.DB_Open) {
        msgBox(713, g.Id_Lg, MsgIcon::Critical);
        return true;
    }
    // One write puts the copy in place with the station's own codes, passwords, version, last
    // plan and update mode; an empty copy leaves the options as they are. A plan that does not
    // give its copy (busy at another station, above all) is said as such: nothing was restored,
    // nor did anything fail.
    const DbRead<OptionsCopyRestore> restore =
        restoreOptionsCopy(g.Cnt_DB, g.PathIni, g.Param_Update);
    if (!restore.ok()) {
        msgBoxRefusedRead(g.Id_Lg, restore.status);
        return false;
    }
    switch (restore.value) {
    case OptionsCopyRestore::Restored:
        msgBox(712, g.Id_Lg, MsgIcon::Information);
        break;
    case OptionsCopyRestore::NoCopy:
        break;
    case OptionsCopyRestore::Failed:
        msgBox(713, g.Id_Lg, MsgIcon::Critical);
        break;
    }
    return true;
}

void Planning::Charger_Param() {
    OptionsHooks hooks;
    hooks.setTexts = [this] { setWindowTexts(); };
    hooks.applyOptions = [this] { applyOptions(); };
    hooks.exitProgram = [this] { M_Exit_Click(); };
    loadOptions(g, hooks);
}

void Planning::applyOptions() {
    board_->applyOptions();
    PlanningMenus::setMenuEnabled(m->M_KeyControl,
                                  flagOn(OptionId::Remember_Manual, g.Param_Manual) && g.DB_Open);
    m->M_InvoicingGroups->setVisible(flagOn(OptionId::Company_UseGroups, g.Param_UseGroups) &&
                                     !flagOn(OptionId::Company_LockGroups, g.Param_LockGroups));
    if (flagOn(OptionId::Reservation_Updating, g.Param_Update))
        Set_UpdateMenus();
    else
        Set_ConsultMenus();
    // A station without a plan keeps the entries that need one disabled.
    if (!g.DB_Open)
        setNoPlanMenus();
}

void Planning::setWindowTexts() {
    QString caption = productName();
    if (g.DB_Open)
        caption += QStringLiteral(" [") + g.DF_nom + QLatin1Char(']');
    setWindowTitle(caption);
    if (QAbstractButton *today = todayButton())
        today->setText(Res_Text(214 + g.Id_Lg));
    m->setTexts(g.Id_Lg);
    setQtLanguage(g.Id_Lg);
    const IniFile options(g.PathIni);
    const bool ombrelastica = !readOption(options, OptionId::Ombrelastica_UserNameF).isEmpty();
    const bool online = !readOption(options, OptionId::AvailabilityOnline_UserNameF).isEmpty();
    m->M_Ombrelastica->setVisible(ombrelastica);
    m->M_AvailabilityOnline->setVisible(online);
    m->InternetBar->setVisible(ombrelastica || online);
}

} // namespace qdl
