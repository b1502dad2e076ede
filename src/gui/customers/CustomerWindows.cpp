/*
 * Opens the customer, agent and black-list windows modally, runs the pick of an entry for a new
 * booking, adds a name to the black list after its checks and a question, and hands a mail link to
 * the launcher. Every opener and the pick return at once when no database is open. The customer
 * window is built first, then g.CustomOrAgent is set, and only then does Dessin_Customer fill the
 * grid from the list that value names. registerCustomerWindows ties three menu names to these
 * openers, redrawing the main window after either customer or agent list closes.
 */
#include "gui/customers/CustomerWindows.h"

#include "core/customers/BlackListStore.h"
#include "core/customers/CustomerMail.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "gui/customers/BlackList.h"
#include "gui/customers/Customer.h"
#include "gui/customers/EditorBoxes.h"
#include "gui/customers/WriteMessages.h"
#include "gui/platform/Launcher.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/WindowOpeners.h"

namespace qdl {

void openCustomerWindow(Global_State &g, QWidget *parent, const QString &customOrAgent) {
    if (!g.DB_Open)
        return;
    Customer window(g, parent);
    // Set before the filling, since Dessin_Customer reads the list this value names.
    g.CustomOrAgent = customOrAgent;
    window.Dessin_Customer();
    runModal(window);
}

void openBlackListWindow(Global_State &g, QWidget *parent) {
    if (!g.DB_Open)
        return;
    BlackList window(g, parent);
    window.Dessin_BlackList();
    runModal(window);
}

std::optional<CustomerPick> Customer_From_Reservation(Global_State &g, QWidget *parent,
                                                      const QString &customOrAgent,
                                                      const QString &typedName,
                                                      bool *bookingsWritten) {
    if (!g.DB_Open)
        return std::nullopt;
    Customer window(g, parent);
    window.setPickMode(typedName);
    g.CustomOrAgent = customOrAgent;
    window.Dessin_Customer();
    // Set after the filling and before the modal run: openingRow gives the first entry named
    // exactly as typed, or 0, which selects the first row.
    window.CU_Row_Modif = window.openingRow();
    runModal(window);
    // Passed back even when nothing was picked, since an edit made inside the list can have
    // written bookings.
    if (bookingsWritten)
        *bookingsWritten = window.bookingsWritten();
    // Empty when the list was left without Copy.
    if (!window.picked)
        return std::nullopt;
    return CustomerPick{window.picked->Nom, window.picked->Email, window.picked->Remarque};
}

bool BlackList_Add_Commun(Global_State &g, const QString &name, const QString &remark) {
    // The checks run cheapest first: station rights, empty name, column widths, then a lookup in
    // the plan, and only then the question.
    if (!checkStationWrites(g))
        return false;
    if (name.isEmpty()) {
        msgBox(347, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    if (!nameFits(g, name) || !remarkFits(g, remark))
        return false;
    bool duplicate = false;
    // Looked up before asking, so the user is never asked about a pair that is already listed.
    DbStatus st = blackListHas(g.Cnt_DB, name, remark, duplicate);
    if (!st) {
        reportWriteFailure(g, st);
        return false;
    }
    if (duplicate) {
        msgBox(363, g.Id_Lg, MsgIcon::Information);
        return false;
    }
    // The default answer is No, so Enter alone adds nothing.
    if (msgBox(282, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return false;
    BlackListOutcome outcome = BlackListOutcome::Duplicate;
    st = BlackList_Add(g.Cnt_DB, name, remark, outcome);
    if (!st) {
        reportWriteFailure(g, st);
        return false;
    }
    // BlackList_Add can still find the pair even though blackListHas did not, when another station
    // adds it between the two calls.
    if (outcome == BlackListOutcome::Duplicate) { // added at another station meanwhile
        msgBox(363, g.Id_Lg, MsgIcon::Information);
        return false;
    }
    return true;
}

void Send_Mail(const Global_State &g, const QString &address) {
    // When the launcher cannot open the link, the user sees string 968 and nothing else happens.
    if (!Launcher::current().openUrl(customerMailLink(address)))
        msgBox(968, g.Id_Lg, MsgIcon::Exclamation);
}

void registerCustomerWindows(WindowOpeners &openers) {
    openers.add(QStringLiteral("M_CustomerList"), [](OpenerContext &c) {
        openCustomerWindow(c.g, c.window, QStringLiteral("RQ_Customer"));
        c.Redraw_Screen(QString()); // the labels show the names as edited
    });
    openers.add(QStringLiteral("M_AgentList"), [](OpenerContext &c) {
        openCustomerWindow(c.g, c.window, QStringLiteral("RQ_Agent"));
        c.Redraw_Screen(QString());
    });
    openers.add(QStringLiteral("M_BlackList"),
                [](OpenerContext &c) { openBlackListWindow(c.g, c.window); });
}

} // namespace qdl
