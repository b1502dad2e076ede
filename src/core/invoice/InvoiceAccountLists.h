#pragma once
// What the invoice editor offers for choosing its lines: the invoicing groups of its group box
// with the caption above it, and the entries of its service, modifier and payment lists, either
// every account or the accounts of one invoicing group. Entry texts start with the account's
// name, which the line entry takes back from before " [".
#include "core/platform/db/Connection.h"

#include <QStringList>
#include <QVariant>

namespace qdl {

// A refused read (`status`) offers nothing: the rest stands for nothing the plan holds.
struct [[nodiscard]] InvoiceGroupChoice {
    QStringList groups;       // what the group box offers, in order; the first is chosen
    int captionId = 748;      // the caption's string (without the language offset)
    bool captionRed = false;  // red (groups off or none), else black
    bool enabled = true;      // the group box can be used
    bool allAccounts = false; // the lists hold every account, not a group's
    DbStatus status;          // a failing plan: nothing offered
};

// The group box: with `UseGroups` "N", no group and every account (string 758, red, disabled);
// with no invoicing group in the plan the same with string 759; otherwise every invoicing group
// in name order, or, when `LockGroups` is not "N", only the group named `LockedGroup` exactly
// (none when no group carries that name).
InvoiceGroupChoice invoiceGroupChoice(const ConnectionPtr &plan, const QString &UseGroups,
                                      const QString &LockGroups, const QString &LockedGroup);

// A refused read (`status`) lists nothing: the lists then stand for nothing the plan holds.
struct [[nodiscard]] InvoiceAccountLists {
    QStringList Designation;  // "name [unit price]"
    QStringList Modification; // "name [fixed\rate\Y\N\Y]": Included, AddUp, Printed
    QStringList Payment;      // "name"
    DbStatus status;
};

// The entry texts; a Null number shows nothing, a Null flag "N". Numbers in their shortest
// form with `decimalSymbol`.
QString serviceEntryText(const QString &name, const QVariant &UnitPrice, QChar decimalSymbol);
QString modifierEntryText(const QString &name, const QVariant &Fixed, const QVariant &Rate,
                          const QVariant &Included, const QVariant &AddUp, const QVariant &Printed,
                          QChar decimalSymbol);

// Every account of each kind in name order.
InvoiceAccountLists allAccountLists(const ConnectionPtr &plan, QChar decimalSymbol);
// The accounts of invoicing group `group`, in the order of their names in the group, each in the
// list of the kind the account look-up finds it in (services first), written as the account
// table writes it; a name no account carries is left out.
InvoiceAccountLists groupAccountLists(const ConnectionPtr &plan, const QString &group,
                                      QChar decimalSymbol);

} // namespace qdl
