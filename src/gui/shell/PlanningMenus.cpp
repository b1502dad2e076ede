/*
 * Builds the main window's menu bar and the two popup menus the board opens, then sets their texts
 * in the chosen language. The entries of the update-mode bar and the consult-mode bar all live in
 * one bar; hiding or showing whole top menus with setShown switches between them. Every menu, its
 * menuAction and every entry gets its member's name as object name, and each entry made by entry
 * is also kept in entries_. A top menu's full title is kept in a property, so a hidden menu keeps
 * the title it will show again. reachable tells whether an entry can really be used, looking at
 * every menu above it.
 */
#include "gui/shell/PlanningMenus.h"

#include "core/strings/ResText.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace qdl {

// The window is the QObject parent, so this object is deleted with the window; every top menu is
// added to the window's own menu bar, and the popups are parented to the window.
PlanningMenus::PlanningMenus(QMainWindow *window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("PlanningMenus"));

    // Top-level menus in display order; each bar shows its own subset.
    M_Consulting = topMenu("M_Consulting");
    M_OpenConsult = entry(M_Consulting, "M_OpenConsult");
    M_CloseConsult = entry(M_Consulting, "M_CloseConsult");
    // Separators are not stored and have no object name, except InternetBar below.
    M_Consulting->addSeparator();
    M_Consult_Open_Main = entry(M_Consulting, "M_Consult_Open_Main");
    M_Consult_Remember_Main = entry(M_Consulting, "M_Consult_Remember_Main");
    M_Consulting->addSeparator();
    M_ConsultToUpdate = entry(M_Consulting, "M_ConsultToUpdate");
    M_Consulting->addSeparator();
    M_ExitConsult = entry(M_Consulting, "M_ExitConsult");

    M_File = topMenu("M_File");
    M_New = entry(M_File, "M_New");
    M_File->addSeparator();
    M_OPen = entry(M_File, "M_OPen");
    M_Close = entry(M_File, "M_Close");
    M_File->addSeparator();
    M_OPen_Main = entry(M_File, "M_OPen_Main");
    M_Remember_Main = entry(M_File, "M_Remember_Main");
    M_File->addSeparator();
    M_Save = entry(M_File, "M_Save", "Ctrl+B");
    M_Extract = entry(M_File, "M_Extract");
    M_File->addSeparator();
    M_Print = entry(M_File, "M_Print", "Ctrl+P");
    // The separator's action is kept so it can be hidden or shown together with the publishing
    // entries that follow it.
    InternetBar = M_File->addSeparator();
    InternetBar->setObjectName(QStringLiteral("InternetBar"));
    M_Ombrelastica = entry(M_File, "M_Ombrelastica");
    M_AvailabilityOnline = entry(M_File, "M_AvailabilityOnline");
    M_File->addSeparator();
    M_UpdateToConsult = entry(M_File, "M_UpdateToConsult");
    M_File->addSeparator();
    M_Exit = entry(M_File, "M_Exit", "Ctrl+E");

    M_View = topMenu("M_View");
    M_Bookings = entry(M_View, "M_Bookings", "Ctrl+V");
    M_Availability = entry(M_View, "M_Availability", "Ctrl+A");
    M_View->addSeparator();
    // The submenu's menuAction sits inside M_View, so reachable climbs from M_Memorize through
    // M_Position to M_View.
    M_Position = subMenu(M_View, "M_Position");
    M_Memorize = entry(M_Position, "M_Memorize");
    M_Restore = entry(M_Position, "M_Restore");

    M_Booking = topMenu("M_Booking");
    M_Book = entry(M_Booking, "M_Book", "Ctrl+K");
    M_Booking->addSeparator();
    M_Alarm = entry(M_Booking, "M_Alarm", "Ctrl+Q");
    M_Booking->addSeparator();
    M_BookingResult = entry(M_Booking, "M_BookingResult", "Ctrl+R");
    M_BookingHistory = entry(M_Booking, "M_BookingHistory");
    M_Booking->addSeparator();
    M_BookingDefinition = entry(M_Booking, "M_BookingDefinition");

    M_Invoicing = topMenu("M_Invoicing");
    M_CashSale = entry(M_Invoicing, "M_CashSale", "Ctrl+C");
    M_Invoicing->addSeparator();
    M_InvoicePeriod = entry(M_Invoicing, "M_InvoicePeriod");
    M_Invoicing->addSeparator();
    M_Paid = entry(M_Invoicing, "M_Paid");
    M_Unpaid = entry(M_Invoicing, "M_Unpaid");
    M_Invoicing->addSeparator();
    M_InvoiceResult = entry(M_Invoicing, "M_InvoiceResult", "Ctrl+T");
    M_Invoicing->addSeparator();
    M_Accounts = entry(M_Invoicing, "M_Accounts");
    M_InvoicingGroups = entry(M_Invoicing, "M_InvoicingGroups");
    M_AccountingGroups = entry(M_Invoicing, "M_AccountingGroups");

    M_Customers = topMenu("M_Customers");
    M_CustomerList = entry(M_Customers, "M_CustomerList");
    M_AgentList = entry(M_Customers, "M_AgentList");
    M_Customers->addSeparator();
    M_BlackList = entry(M_Customers, "M_BlackList");

    M_Tools = topMenu("M_Tools");
    M_BlocNotes = entry(M_Tools, "M_BlocNotes", "Ctrl+N");
    M_Tools->addSeparator();
    M_Trous = entry(M_Tools, "M_Trous");
    M_Taxes = entry(M_Tools, "M_Taxes");
    M_CreditCard = entry(M_Tools, "M_CreditCard");
    M_Tools->addSeparator();
    M_CompactRepair = entry(M_Tools, "M_CompactRepair");
    M_Purge = entry(M_Tools, "M_Purge");
    M_Tools->addSeparator();
    M_KeyControl = subMenu(M_Tools, "M_KeyControl");
    M_MnlResource = entry(M_KeyControl, "M_MnlResource");
    M_MnlBooking = entry(M_KeyControl, "M_MnlBooking");
    M_Tools->addSeparator();
    M_Users = entry(M_Tools, "M_Users");
    M_Tools->addSeparator();
    M_DefineOption = entry(M_Tools, "M_DefineOption", "Ctrl+O");

    M_Tools_C = topMenu("M_Tools_C");
    M_BlocNotes_C = entry(M_Tools_C, "M_BlocNotes_C");
    M_DefineOption_C = entry(M_Tools_C, "M_DefineOption_C");

    M_Aide = topMenu("M_Aide");
    M_AideMemoire = entry(M_Aide, "M_AideMemoire", "F1");
    M_Example = entry(M_Aide, "M_Example");
    M_Aide->addSeparator();
    M_WebSite = entry(M_Aide, "M_WebSite", "Ctrl+W");
    M_SendEmail = entry(M_Aide, "M_SendEmail", "Ctrl+S");

    // The popup menus never appear in the bar; the board opens them.
    R_Resource = new QMenu(window_);
    // The popups are never added to a bar; their menuAction still gets the name, so both the menu
    // and its action can be found by it like the top menus.
    R_Resource->setObjectName(QStringLiteral("R_Resource"));
    R_Resource->menuAction()->setObjectName(QStringLiteral("R_Resource"));
    R_Add = entry(R_Resource, "R_Add");
    R_Modify = entry(R_Resource, "R_Modify");
    R_Delete = entry(R_Resource, "R_Delete");
    R_Resource->addSeparator();
    R_Up = entry(R_Resource, "R_Up");
    R_Down = entry(R_Resource, "R_Down");

    D_Day = new QMenu(window_);
    D_Day->setObjectName(QStringLiteral("D_Day"));
    D_Day->menuAction()->setObjectName(QStringLiteral("D_Day"));
    D_Standard = entry(D_Day, "D_Standard");
    D_Red = entry(D_Day, "D_Red");
    D_Blue = entry(D_Day, "D_Blue");
    D_Green = entry(D_Day, "D_Green");
    D_Yellow = entry(D_Day, "D_Yellow");

    // States of the window's design.
    setShown(M_Consulting, false);
    // The File entries below all work on an open plan, so the window starts in the state without
    // one.
    M_Close->setEnabled(false);
    M_Save->setEnabled(false);
    M_Extract->setEnabled(false);
    M_Print->setEnabled(false);
    InternetBar->setVisible(false);
    M_Ombrelastica->setEnabled(false);
    // Only these two View entries are checkable; Bookings starts checked.
    M_Bookings->setCheckable(true);
    M_Bookings->setChecked(true);
    M_Availability->setCheckable(true);
    // Disabling the menuAction disables the whole menu: reachable then answers false for every
    // entry in it.
    setMenuEnabled(M_Booking, false);
    setMenuEnabled(M_Invoicing, false);
    setMenuEnabled(M_Customers, false);
    M_Trous->setEnabled(false);
    M_Purge->setEnabled(false);
    setMenuEnabled(M_KeyControl, false);
    // Although the menu is already visible, this call still stores its title in the property that
    // setShown and setMenuTitle keep.
    setShown(M_Tools_C, true);
}

// The title starts as the name itself; setTexts replaces it once the language is known.
QMenu *PlanningMenus::topMenu(const char *name) {
    QMenu *menu = window_->menuBar()->addMenu(QString::fromLatin1(name));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu *PlanningMenus::subMenu(QMenu *parent, const char *name) {
    QMenu *menu = parent->addMenu(QString::fromLatin1(name));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// A null shortcut leaves the entry without one. Each entry is appended to entries_ in creation
// order, popup entries included, but submenus and separators are not.
QAction *PlanningMenus::entry(QMenu *menu, const char *name, const char *shortcut) {
    QAction *action = menu->addAction(QString::fromLatin1(name));
    action->setObjectName(QString::fromLatin1(name));
    if (shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    entries_.append(action);
    return action;
}

namespace {

// The title a menu shows while it is shown, kept with it while it is hidden.
constexpr char kShownTitle[] = "shownTitle";

} // namespace

// The full title is stored first, so setShown can recover it later even though a hidden menu
// displays a changed text. A shown menu displays the title as given.
void PlanningMenus::setMenuTitle(QMenu *menu, const QString &title) {
    menu->setProperty(kShownTitle, title);
    // A literal "&" stays one ("&&"); the access key's mark goes.
    menu->setTitle(isShown(menu)
                       ? title
                       : withoutMnemonic(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// The stored title is read before anything changes; on a menu's first call there is none yet and
// the current title is taken. Visibility is set before setMenuTitle because that method picks the
// text from isShown. Example: the constructor's setShown(M_Consulting, false) finds no property,
// hides the menu, stores "M_Consulting" and displays the changed text.
void PlanningMenus::setShown(QMenu *menu, bool shown) {
    const QVariant title = menu->property(kShownTitle);
    menu->menuAction()->setVisible(shown);
    setMenuTitle(menu, title.isValid() ? title.toString() : menu->title());
}

// Only the menuAction is touched; the entries inside keep their own enabled state.
void PlanningMenus::setMenuEnabled(QMenu *menu, bool enabled) {
    menu->menuAction()->setEnabled(enabled);
}

bool PlanningMenus::isShown(const QMenu *menu) {
    return menu->menuAction()->isVisible();
}

bool PlanningMenus::isMenuEnabled(const QMenu *menu) {
    return menu->menuAction()->isEnabled();
}

// Null, disabled or hidden entries fail at once.
bool PlanningMenus::reachable(const QAction *action) {
    if (!action || !action->isEnabled() || !action->isVisible())
        return false;
    // Climb through the menus that hold the entry: a hidden or disabled menu above it makes it
    // unreachable, its shortcut included.
    for (QObject *o = action->parent(); o; o = o->parent()) {
        // A top menu's parent is the menu bar, and a popup's parent is the window; neither is a
        // QMenu, so the climb ends there. Example: M_Memorize checks M_Position, then M_View, then
        // stops at the bar.
        auto *menu = qobject_cast<QMenu *>(o);
        if (!menu)
            break;
        if (!menu->menuAction()->isEnabled() || !menu->menuAction()->isVisible())
            return false;
    }
    return true;
}

// Every text is Res_Text(base + Id_Lg), with a fixed base for each entry. Example: with an offset
// of 0, the File title is Res_Text(194). Some bases are shared: 206 for both result entries, 158
// for the Booking title and M_MnlBooking, and 165 for the Customers title and M_CustomerList.
void PlanningMenus::setTexts(int Id_Lg) {
    const int lg = Id_Lg;
    // Update-mode bar, in display order.
    setMenuTitle(M_File, Res_Text(194 + lg));
    M_New->setText(Res_Text(188 + lg));
    M_OPen->setText(Res_Text(191 + lg));
    M_Close->setText(Res_Text(161 + lg));
    M_OPen_Main->setText(Res_Text(661 + lg));
    M_Remember_Main->setText(Res_Text(662 + lg));
    M_Save->setText(Res_Text(656 + lg));
    M_Extract->setText(Res_Text(424 + lg));
    M_Print->setText(Res_Text(195 + lg));
    M_Ombrelastica->setText(Res_Text(605 + lg));
    M_AvailabilityOnline->setText(Res_Text(794 + lg));
    // This entry uses base 707, while its consult-mode counterpart M_ConsultToUpdate uses 708.
    M_UpdateToConsult->setText(Res_Text(707 + lg));
    M_Exit->setText(Res_Text(171 + lg));
    setMenuTitle(M_View, Res_Text(728 + lg));
    M_Bookings->setText(Res_Text(410 + lg));
    M_Availability->setText(Res_Text(654 + lg));
    setMenuTitle(M_Position, Res_Text(773 + lg));
    M_Memorize->setText(Res_Text(774 + lg));
    M_Restore->setText(Res_Text(775 + lg));
    setMenuTitle(M_Booking, Res_Text(158 + lg));
    M_Book->setText(Res_Text(598 + lg));
    M_Alarm->setText(Res_Text(154 + lg));
    M_BookingResult->setText(Res_Text(206 + lg));
    M_BookingHistory->setText(Res_Text(179 + lg));
    M_BookingDefinition->setText(Res_Text(506 + lg));
    setMenuTitle(M_Invoicing, Res_Text(417 + lg));
    M_CashSale->setText(Res_Text(604 + lg));
    M_InvoicePeriod->setText(Res_Text(840 + lg));
    M_Paid->setText(Res_Text(841 + lg));
    M_Unpaid->setText(Res_Text(842 + lg));
    M_InvoiceResult->setText(Res_Text(206 + lg));
    M_Accounts->setText(Res_Text(745 + lg));
    M_InvoicingGroups->setText(Res_Text(746 + lg));
    M_AccountingGroups->setText(Res_Text(747 + lg));
    setMenuTitle(M_Customers, Res_Text(165 + lg));
    M_CustomerList->setText(Res_Text(165 + lg));
    M_AgentList->setText(Res_Text(726 + lg));
    M_BlackList->setText(Res_Text(157 + lg));
    setMenuTitle(M_Tools, Res_Text(215 + lg));
    M_BlocNotes->setText(Res_Text(189 + lg));
    M_Trous->setText(Res_Text(155 + lg));
    M_Taxes->setText(Res_Text(669 + lg));
    M_CreditCard->setText(Res_Text(811 + lg));
    M_CompactRepair->setText(Res_Text(162 + lg));
    M_Purge->setText(Res_Text(196 + lg));
    setMenuTitle(M_KeyControl, Res_Text(184 + lg));
    M_MnlResource->setText(Res_Text(203 + lg));
    M_MnlBooking->setText(Res_Text(158 + lg));
    M_Users->setText(Res_Text(719 + lg));
    M_DefineOption->setText(Res_Text(192 + lg));
    setMenuTitle(M_Aide, Res_Text(178 + lg));
    M_AideMemoire->setText(Res_Text(177 + lg));
    M_Example->setText(Res_Text(522 + lg));
    M_WebSite->setText(Res_Text(783 + lg));
    M_SendEmail->setText(Res_Text(784 + lg));

    // Consult-mode bar.
    setMenuTitle(M_Consulting, Res_Text(194 + lg));
    M_OpenConsult->setText(Res_Text(191 + lg));
    M_CloseConsult->setText(Res_Text(161 + lg));
    M_Consult_Open_Main->setText(Res_Text(661 + lg));
    M_Consult_Remember_Main->setText(Res_Text(662 + lg));
    M_ConsultToUpdate->setText(Res_Text(708 + lg));
    M_ExitConsult->setText(Res_Text(171 + lg));
    setMenuTitle(M_Tools_C, Res_Text(215 + lg));
    M_BlocNotes_C->setText(Res_Text(189 + lg));
    M_DefineOption_C->setText(Res_Text(192 + lg));

    // Popup menus.
    R_Add->setText(Res_Text(151 + lg));
    R_Modify->setText(Res_Text(391 + lg));
    R_Delete->setText(Res_Text(168 + lg));
    R_Up->setText(Res_Text(563 + lg));
    R_Down->setText(Res_Text(564 + lg));
    D_Standard->setText(Res_Text(720 + lg));
    D_Red->setText(Res_Text(721 + lg));
    D_Blue->setText(Res_Text(722 + lg));
    D_Green->setText(Res_Text(723 + lg));
    D_Yellow->setText(Res_Text(724 + lg));
}

} // namespace qdl
