#pragma once
// The menus of the main window: the update-mode and the consult-mode menu bars (one Qt menu bar
// whose top-level menus are shown or hidden), and the two popup menus of the board (resource
// rows and day colours). Every entry is a QAction whose objectName is the entry's name; a
// top-level menu or a sub-menu is reached through its menuAction(), which carries the same name.
#include <QList>
#include <QObject>

class QAction;
class QMainWindow;
class QMenu;

namespace qdl {

class PlanningMenus : public QObject {
    Q_OBJECT
public:
    explicit PlanningMenus(QMainWindow *window);

    // Captions of every entry from the string table at offset `Id_Lg`.
    void setTexts(int Id_Lg);

    // Shows or hides, enables or disables a top-level menu or a sub-menu. A hidden menu takes no
    // access key for as long as it is hidden: the menu bar would otherwise hold its key beside
    // the key of the shown menu of the same title, and hand the presses to each in turn.
    static void setShown(QMenu *menu, bool shown);
    static void setMenuEnabled(QMenu *menu, bool enabled);
    static bool isShown(const QMenu *menu);
    static bool isMenuEnabled(const QMenu *menu);

    // Whether a user can reach `action` now: it and every menu above it are shown and enabled.
    static bool reachable(const QAction *action);

    // Every entry of the two bars and of the popup menus, in the order they were made (menus and
    // sub-menus themselves and separators left out).
    const QList<QAction *> &entries() const { return entries_; }

    // Consult-mode bar
    QMenu *M_Consulting = nullptr;
    QAction *M_OpenConsult = nullptr;
    QAction *M_CloseConsult = nullptr;
    QAction *M_Consult_Open_Main = nullptr;
    QAction *M_Consult_Remember_Main = nullptr;
    QAction *M_ConsultToUpdate = nullptr;
    QAction *M_ExitConsult = nullptr;

    // Update-mode bar: plan files
    QMenu *M_File = nullptr;
    QAction *M_New = nullptr;
    QAction *M_OPen = nullptr;
    QAction *M_Close = nullptr;
    QAction *M_OPen_Main = nullptr;
    QAction *M_Remember_Main = nullptr;
    QAction *M_Save = nullptr;
    QAction *M_Extract = nullptr;
    QAction *M_Print = nullptr;
    QAction *InternetBar = nullptr;
    QAction *M_Ombrelastica = nullptr;
    QAction *M_AvailabilityOnline = nullptr;
    QAction *M_UpdateToConsult = nullptr;
    QAction *M_Exit = nullptr;

    // View (both bars)
    QMenu *M_View = nullptr;
    QAction *M_Bookings = nullptr;
    QAction *M_Availability = nullptr;
    QMenu *M_Position = nullptr;
    QAction *M_Memorize = nullptr;
    QAction *M_Restore = nullptr;

    // Bookings
    QMenu *M_Booking = nullptr;
    QAction *M_Book = nullptr;
    QAction *M_Alarm = nullptr;
    QAction *M_BookingResult = nullptr;
    QAction *M_BookingHistory = nullptr;
    QAction *M_BookingDefinition = nullptr;

    // Invoicing
    QMenu *M_Invoicing = nullptr;
    QAction *M_CashSale = nullptr;
    QAction *M_InvoicePeriod = nullptr;
    QAction *M_Paid = nullptr;
    QAction *M_Unpaid = nullptr;
    QAction *M_InvoiceResult = nullptr;
    QAction *M_Accounts = nullptr;
    QAction *M_InvoicingGroups = nullptr;
    QAction *M_AccountingGroups = nullptr;

    // Customers
    QMenu *M_Customers = nullptr;
    QAction *M_CustomerList = nullptr;
    QAction *M_AgentList = nullptr;
    QAction *M_BlackList = nullptr;

    // Tools, update bar
    QMenu *M_Tools = nullptr;
    QAction *M_BlocNotes = nullptr;
    QAction *M_Trous = nullptr;
    QAction *M_Taxes = nullptr;
    QAction *M_CreditCard = nullptr;
    QAction *M_CompactRepair = nullptr;
    QAction *M_Purge = nullptr;
    QMenu *M_KeyControl = nullptr;
    QAction *M_MnlResource = nullptr;
    QAction *M_MnlBooking = nullptr;
    QAction *M_Users = nullptr;
    QAction *M_DefineOption = nullptr;

    // Tools, consult bar
    QMenu *M_Tools_C = nullptr;
    QAction *M_BlocNotes_C = nullptr;
    QAction *M_DefineOption_C = nullptr;

    // Help (both bars)
    QMenu *M_Aide = nullptr;
    QAction *M_AideMemoire = nullptr;
    QAction *M_Example = nullptr;
    QAction *M_WebSite = nullptr;
    QAction *M_SendEmail = nullptr;

    // Popup menu of a resource row
    QMenu *R_Resource = nullptr;
    QAction *R_Add = nullptr;
    QAction *R_Modify = nullptr;
    QAction *R_Delete = nullptr;
    QAction *R_Up = nullptr;
    QAction *R_Down = nullptr;

    // Popup menu of a day header
    QMenu *D_Day = nullptr;
    QAction *D_Standard = nullptr;
    QAction *D_Red = nullptr;
    QAction *D_Blue = nullptr;
    QAction *D_Green = nullptr;
    QAction *D_Yellow = nullptr;

private:
    // Sets the title of a menu: with its access key while it is shown, without it while hidden.
    static void setMenuTitle(QMenu *menu, const QString &title);

    QMenu *topMenu(const char *name);
    QMenu *subMenu(QMenu *parent, const char *name);
    QAction *entry(QMenu *menu, const char *name, const char *shortcut = nullptr);

    QMainWindow *window_;
    QList<QAction *> entries_;
};

} // namespace qdl
