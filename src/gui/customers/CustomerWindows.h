#pragma once
// How the rest of the program reaches the customers, agents and black list: the openers of the
// list windows (menu entries and the booking dialogs' buttons), the pick of an entry for a new
// booking, and the black-list add with its confirmation. The name checks that a new booking
// makes need no window: Customer_Search (core/customers/CustomerEntries.h) and Search_BlackList
// (core/customers/BlackListStore.h).
#include <QString>
#include <optional>

class QWidget;

namespace qdl {

struct Global_State;

// The customer list ("RQ_Customer") or the agent list ("RQ_Agent"), modally: the menu entries
// M_CustomerList and M_AgentList, and the search buttons of the booking dialogs.
void openCustomerWindow(Global_State &g, QWidget *parent, const QString &customOrAgent);

// The black-list window, modally: the menu entry M_BlackList and the booking dialogs' buttons.
void openBlackListWindow(Global_State &g, QWidget *parent);

// The entry picked for a new booking.
struct CustomerPick {
    QString Nom;
    QString Email;
    QString Remarque; // as stored: lines ended by CR LF
};

// Opens the list `customOrAgent` in pick mode, on the row whose name is `typedName` exactly
// (else on the first row). The entry the user copied, or nothing when the list was left by
// Exit. `bookingsWritten`, when given, tells whether an entry edited there wrote its bookings,
// which the board then shows as they were drawn until it is drawn again.
std::optional<CustomerPick> Customer_From_Reservation(Global_State &g, QWidget *parent,
                                                      const QString &customOrAgent,
                                                      const QString &typedName,
                                                      bool *bookingsWritten = nullptr);

// Puts `name` with `remark` on the black list after asking (string 282): refused with a message
// when the pair stands there already (363), when a text does not fit its column, when the name
// is empty (347), or when this station may not write. True when the entry was added.
bool BlackList_Add_Commun(Global_State &g, const QString &name, const QString &remark);

// Opens a new message to `address` in the user's mail program: the percent-encoded "mailto:"
// link (customerMailLink) handed to the launcher, never to a shell; an empty address opens a
// message without addressee. Says so (968) when no mail program took the link.
void Send_Mail(const Global_State &g, const QString &address);

class WindowOpeners;
// The customer list, the agent list and the black list in the main window's menus.
void registerCustomerWindows(WindowOpeners &openers);

} // namespace qdl
