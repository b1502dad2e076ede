#pragma once
// The three kinds of account that invoice lines are drawn from, each a table of the plan whose
// name column carries the table's name: services (`Designation`, with a unit price), modifiers
// (`Modification`, with a fixed amount, a rate and three flags) and payments (`Payment`). The
// name is an account's identity for the invoices and the groups; within the program a listed
// account also carries its row's identity, so that a window writes back the very row the user
// chose.
#include "core/platform/Currency.h"
#include "core/platform/db/Connection.h"
#include "core/state/RowIdentity.h"

#include <QList>
#include <QString>
#include <optional>

namespace qdl {

enum class AccountKind { Service, Modifier, Payment };

// "Designation", "Modification" or "Payment": the table and its name column.
QString accountTable(AccountKind kind);
// "S", "M" or "P", the kind letter of the look-up.
QString accountKindLetter(AccountKind kind);
// The kind an invoice line of type `Typ` draws from: "1" service, "2" modifier, "3" payment;
// nothing for any other type.
std::optional<AccountKind> accountKindOfLine(const QString &Typ);

// One account as the lists show it. `row` holds its rowid and the values of the columns the
// editors write (the name, then the kind's own fields, as stored) when it was read.
struct AccountEntry {
    RowIdentity row;
    QString name;
    Currency UnitPrice; // services
    Currency Fixed;     // modifiers
    Currency Rate;      // modifiers, in percent
    bool Included = false;
    bool AddUp = false;
    bool Printed = false;
};

// The columns an editor writes in rows of `kind`, name first.
QStringList accountColumns(AccountKind kind);

// The accounts of `kind` as the plan holds them now, in name order without regard to letter
// case (rows of one name in table order). A Null number or flag reads as 0 or no.
[[nodiscard]] DbStatus readAccounts(const ConnectionPtr &connection, AccountKind kind,
                                    QList<AccountEntry> &accounts);

// The general conversion of a number for the lists: no thousands separator, no fixed number of
// decimals, trailing zeros dropped, `decimalSeparator` between the whole part and the decimals.
QString generalNumberText(Currency value, QChar decimalSeparator);

} // namespace qdl
