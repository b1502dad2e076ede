#pragma once
// The customer and agent lists. A plan keeps no customer table: an entry is one distinct
// combination of name, e-mail, remark and group code found in the booking rows of its list.
// The agents are the names on the head rows of groups booked through an agent (GroupId "A"),
// the customers every other booking row. Texts compare as the plan compares them (without case)
// when rows are grouped into entries and when an entry's rows are looked for.
#include "core/platform/db/Connection.h"
#include "core/platform/db/DbStatus.h"

#include <QList>
#include <QString>

namespace qdl {

enum class ListKind { Customers, Agents };

// The list named by `CustomOrAgent`: "RQ_Customer" the customers, any other text the agents.
ListKind listKindOf(const QString &customOrAgent);
// "RQ_Customer" or "RQ_Agent".
QString listQueryName(ListKind kind);

struct CustomerEntry {
    QString Nom;
    QString Email;    // empty when Null
    QString Remarque; // empty when Null
    QString GroupId;
    bool emailNull = false;
    bool remarkNull = false;
    qint64 firstRow = 0; // identity of the first booking row that carries the entry
};

// The entries of a list, by name; entries of one name in the order they first appear in the
// bookings, so that every reading gives the same order.
[[nodiscard]] DbStatus readCustomerList(const ConnectionPtr &connection, ListKind kind,
                                        QList<CustomerEntry> &entries);

// Whether some booking row, of either list, carries `name`: the whole text compared without
// letter case, blanks counting. Reads the plan as it is now.
[[nodiscard]] DbStatus Customer_Search(const ConnectionPtr &connection, const QString &name,
                                       bool &found);

struct CustomerValues {
    QString Nom;
    QString Email;
    QString Remarque; // as stored (CR LF line breaks)
};

// Writes `now` into one booking row of `entry` within its own list (never a row of the other
// list): the entry's own first row when it still carries the entry, else the first row that
// does. `found` false when no booking row carries the entry any more (another station changed
// or removed it): nothing is written. Texts longer than their columns, or an empty name, are
// refused (TextTooLong, Constraint).
[[nodiscard]] DbStatus Customer_Modify(const ConnectionPtr &connection, ListKind kind,
                                       const CustomerEntry &entry, const CustomerValues &now,
                                       bool &found);

// Refusal of texts that do not fit their booking columns, or of an empty name.
[[nodiscard]] DbStatus checkCustomerTexts(const CustomerValues &values);

// The condition that keeps the booking rows of a list ("GroupId <> 'A'" or "GroupId = 'A'").
QString listCondition(ListKind kind);

} // namespace qdl
