#pragma once
// The writes of the account editors: add, change (with the renaming of the lines of waiting
// invoices) and delete one account of a kind. Each checks for itself that the plan is open for
// changes, runs in one transaction (a failure leaves the plan as it was) and finds its row by
// identity: a change or a delete acts only on the row the list showed, while it still holds the
// values it was read with; when another station changed or removed it meanwhile nothing is
// written and the status is RowChanged.
#include "core/accounts/AccountKinds.h"
#include "core/platform/db/Connection.h"

#include <QString>
#include <optional>

namespace qdl {

// The longest name and the longest invoice line label the plan holds, in characters.
constexpr int AccountNameLength = 50;
constexpr int LineLabelLength = 50;

// Characters as the plan counts them (one for a character outside the basic plane).
int accountTextLength(const QString &text);

// The label that a line of a waiting invoice takes when the account `oldName` of `kind` is
// renamed `newName`; nothing when the line does not name that account. The names compare
// exactly (letter case and blanks count):
// - a service line (Typ "1") or a payment line (Typ "3"): the label up to its first " [" is the
//   name, the rest (from that blank on) is kept after the new name;
// - a modifier line (Typ "2"): the label less its first four characters is the name, and the
//   new label is "  # " and the new name; a label shorter than four characters names nothing.
std::optional<QString> renamedLineLabel(AccountKind kind, const QString &Typ, const QString &Lib,
                                        const QString &oldName, const QString &newName);

// Why `name` cannot name an account of `kind`, as the account editors and the writers refuse it,
// each refusal with the editors' message (the status's message id): no name (910), longer than
// AccountNameLength (911, TextTooLong), a control character or blanks only (StoredValues), a
// bracket, which would end the name inside an invoice line's label (813), or another account of
// the kind carrying it, compared as verifyAccountName compares (590). `AccountRow` is the rowid
// of the account being changed, -1 while adding. Success when it can.
[[nodiscard]] DbStatus checkAccountName(const ConnectionPtr &connection, AccountKind kind,
                                        const QString &name, qint64 AccountRow);

// Appends an account with the name and the fields of `values` for its kind, its posted totals 0
// (the not-posted totals take their default 0). A name checkAccountName refuses is refused, the
// other accounts compared inside the transaction; nothing is written then.
[[nodiscard]] DbStatus addAccount(const ConnectionPtr &connection, AccountKind kind,
                                  const AccountEntry &values);

// Gives the account `chosen` (as read by readAccounts) the name and fields of `values` and, in
// the same transaction, renames it in the lines of the waiting invoices (renamedLineLabel);
// totals are never touched. Refused before anything is written: a name checkAccountName refuses
// (the other accounts compared inside the transaction), and a new label longer than
// LineLabelLength (TextTooLong; `*tooLongInvoice` then names the first invoice concerned).
[[nodiscard]] DbStatus modifyAccount(const ConnectionPtr &connection, AccountKind kind,
                                     const AccountEntry &chosen, const AccountEntry &values,
                                     int *tooLongInvoice = nullptr);

// Deletes the account `chosen`. Invoice lines and group rows that name it stay as they are.
[[nodiscard]] DbStatus deleteAccount(const ConnectionPtr &connection, AccountKind kind,
                                     const AccountEntry &chosen);

} // namespace qdl
