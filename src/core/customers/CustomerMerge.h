#pragma once
// Grouping a customer's entries: the entries of one name that follow one another in the list
// are joined into one, keeping one e-mail and joining the remarks line by line, and the joined
// values are written into the booking rows of the joined entries (of that list only, never the
// rows of another entry of the same name). A joined remark longer than the column is handled as
// the user chose beforehand.
#include "core/customers/CustomerEntries.h"

#include <QList>
#include <vector>

namespace qdl {

// The user's choice for a joined remark that would be too long, and its letter as remembered
// by the list window ("l", "s", "c").
enum class MergeChoice { DontGroup, Stop, CutEnd };
QString mergeChoiceLetter(MergeChoice choice);
MergeChoice mergeChoiceOf(const QString &letter); // "s", "c"; anything else: DontGroup

// The joined remark with the lines of `remark` added: leading CR LF pairs removed, a line ended
// by each CR, characters below code 12 left out, and each non-empty line appended (after CR LF)
// unless the joined remark already holds it, compared without letter case.
QString joinRemark(const QString &joined, const QString &remark);

struct MergeOutcome {
    int notGrouped = 0; // entries left apart because the remark would be too long (Don't group)
    int cut = 0;        // joined remarks cut to the column's width (Cut the end)
    int stopRow = 0;    // Stop: the row (1 the first entry) of the entry whose joining made the
                        // remark too long; 0 when the walk did not stop
};

// One group's values and the booking rows they go into.
struct MergeGroup {
    QString Nom;
    QString Email;
    QString Remarque;
    std::vector<qint64> rows; // identities of the booking rows
};

// Writes the group's e-mail and remark into its booking rows (the caller's transaction).
[[nodiscard]] DbStatus Customer_Merge_Update(const ConnectionPtr &connection,
                                             const MergeGroup &group);

// The walk over `entries` (the list as shown, in its order), all its writes in one transaction:
// a failure leaves the plan as it was. With Stop the walk starts at `selectedRow` (1 the first
// entry), runs to the end, and then once more from the first entry.
[[nodiscard]] DbStatus Customer_Merge(const ConnectionPtr &connection, ListKind kind,
                                      const QList<CustomerEntry> &entries, MergeChoice choice,
                                      int selectedRow, MergeOutcome &outcome);

} // namespace qdl
