#pragma once
// The black list of a plan (table T_BlackList): names the business does not want to book again,
// each with a remark. The same name may stand several times; an entry is designated by its pair
// of name and remark, compared exactly. Every function reads the plan as it is now, through the
// stored query BlackList (by name), and every write checks for itself that it may write.
#include "core/platform/db/Connection.h"
#include "core/platform/db/DbStatus.h"

#include <QList>
#include <QString>

namespace qdl {

struct BlackListEntry {
    QString Nom;
    QString Remark; // empty when Null
    bool remarkNull = false;
};

// The entries in the order of the stored query.
[[nodiscard]] DbStatus readBlackList(const ConnectionPtr &connection,
                                     QList<BlackListEntry> &entries);

// The name check of a new booking: the first entry whose name equals `name` without regard to
// letter case, blanks counting ("Smith " is not "Smith").
struct BlackListHit {
    bool found = false;
    QString remark; // the entry's remark, empty when Null
};
[[nodiscard]] DbStatus Search_BlackList(const ConnectionPtr &connection, const QString &name,
                                        BlackListHit &hit);

// Whether the pair stands on the list already (both texts exact; a Null remark never equals).
[[nodiscard]] DbStatus blackListHas(const ConnectionPtr &connection, const QString &name,
                                    const QString &remark, bool &duplicate);

enum class BlackListOutcome {
    Written,   // added, changed or deleted
    Duplicate, // add: the pair stands on the list already; nothing written
    NotFound,  // modify, delete: no entry carries the pair any more; nothing written
};

// Appends the pair unless it stands on the list already. An empty name (Constraint) or a text
// longer than its column (TextTooLong) is refused.
[[nodiscard]] DbStatus BlackList_Add(const ConnectionPtr &connection, const QString &name,
                                     const QString &remark, BlackListOutcome &outcome);

// Changes / deletes the first entry (in the list's order) that carries the pair `oldName`,
// `oldRemark` (a Null remark counting as empty), written back by its identity.
[[nodiscard]] DbStatus BlackList_Modify(const ConnectionPtr &connection, const QString &oldName,
                                        const QString &oldRemark, const QString &name,
                                        const QString &remark, BlackListOutcome &outcome);
[[nodiscard]] DbStatus BlackList_Delete(const ConnectionPtr &connection, const QString &oldName,
                                        const QString &oldRemark, BlackListOutcome &outcome);

} // namespace qdl
