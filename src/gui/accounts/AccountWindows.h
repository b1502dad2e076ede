#pragma once
// How the rest of the program reaches the accounts: the account catalogue, the two group
// windows and the tax calculator, modally, and their entries in the main window's menus.
#include "core/accounts/AccountGroups.h"

#include <optional>

class QWidget;

namespace qdl {

struct Global_State;
class WindowOpeners;

// The account catalogue (menu entry M_Accounts); nothing without an open plan.
void openAccountsWindow(Global_State &g, QWidget *parent);

// The accounting groups (M_AccountingGroups) or the invoicing groups (M_InvoicingGroups); what
// the plan last answered the window (see GroupWindow::planAnswer()).
std::optional<DbStatus> openGroupWindow(Global_State &g, QWidget *parent, GroupKind kind);

// The tax calculator (M_Taxes, and the service editor's Price and Tax button).
void openComputeTax(Global_State &g, QWidget *parent);

// The account entries of the main window's menus.
void registerAccountWindows(WindowOpeners &openers);

} // namespace qdl
