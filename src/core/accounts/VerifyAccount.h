#pragma once
// The one place where the program asks about accounts by name. Each question reads the plan as
// it is now (so it sees what another station changed meanwhile), in the order of the lists
// (name order without regard to letter case), and writes nothing and shows nothing: it answers
// with a value, and a failing plan with its status.
//
// Name comparisons: the look-up and the duplicate checks compare upper-cased names (letter case
// ignored, blanks counting: "Breakfast " is not "Breakfast"); the totals compare exactly. A
// Null name (a null QString) never matches, and neither does a Null name in the plan.
#include "core/accounts/AccountKinds.h"
#include "core/platform/Currency.h"
#include "core/platform/db/Connection.h"

#include <QHash>
#include <QString>

namespace qdl {

// Where an account stands: its kind letter ("S" service, "M" modifier, "P" payment), its row in
// its kind's list counting from 1, and its row's identity.
struct AccountPlace {
    bool found = false;
    QString Acc_Kind;
    int Acc_Row = 0;
    qint64 rowId = -1;
    DbStatus status; // a failing plan: found is false and this says why
};

// Which running totals `Get_AccountTotals` gives.
enum class TotalsMode {
    NotPosted = 1, // Day_NC, Month_NC, Year_NC
    Posted = 2,    // Day, Month, Year
    Together = 3,  // the sums of both
};

struct AccountAmounts {
    bool found = false;
    Currency Tot_Day;
    Currency Tot_Month;
    Currency Tot_Year;
    DbStatus status; // a failing plan, or a total beyond the range of amounts
};

// The answer of a duplicate check: `unique` false when another account of the kind carries the
// name.
struct NameCheck {
    bool unique = true;
    DbStatus status; // a failing plan: unique is false and this says why
};

// The first account carrying `Acc_Name` with letter case ignored: services before modifiers
// before payments, and within a kind the first in the list's order.
[[nodiscard]] AccountPlace Find_Account(const ConnectionPtr &connection, const QString &Acc_Name);

// The duplicate checks of the account editors: whether an account of the kind other than the
// edited one (`AccountRow`, the rowid of the account being changed; -1 while adding) carries
// `Acc_Name` with letter case ignored. Keeping an account's own name, or changing only its
// letter case, passes; a name is compared only with accounts of the same kind.
[[nodiscard]] NameCheck Verify_Designation(const ConnectionPtr &connection, const QString &Acc_Name,
                                           qint64 AccountRow);
[[nodiscard]] NameCheck Verify_Modification(const ConnectionPtr &connection,
                                            const QString &Acc_Name, qint64 AccountRow);
[[nodiscard]] NameCheck Verify_Payment(const ConnectionPtr &connection, const QString &Acc_Name,
                                       qint64 AccountRow);
// The same for any kind.
[[nodiscard]] NameCheck verifyAccountName(const ConnectionPtr &connection, AccountKind kind,
                                          const QString &Acc_Name, qint64 AccountRow);

// The day, month and year totals of the first account (services, then modifiers, then
// payments, each in list order) whose name is `Acc_Name` exactly. A Null counter counts as 0.
[[nodiscard]] AccountAmounts Get_AccountTotals(const ConnectionPtr &connection,
                                               const QString &Acc_Name, TotalsMode Tot_Mode);

// The same two look-ups over one reading of the three kinds, for a window that looks up many
// names at once (a group's accounts): `read` takes the plan as it is now, and every answer
// afterwards is the one Find_Account or Get_AccountTotals would have given at that moment. A
// refused read gives an empty directory, which stands for nothing the plan holds.
class AccountDirectory {
public:
    static DbRead<AccountDirectory> read(const ConnectionPtr &connection);

    AccountPlace find(const QString &Acc_Name) const;
    AccountAmounts totals(const QString &Acc_Name, TotalsMode Tot_Mode) const;

private:
    struct Counters {
        QVariant Day, Month, Year, Day_NC, Month_NC, Year_NC;
    };
    QHash<QString, AccountPlace> places_; // upper-cased name: its first place
    QHash<QString, Counters> counters_;   // exact name: the first account's counters
};

} // namespace qdl
