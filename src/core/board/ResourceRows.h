#pragma once
// The resource rows of the plan (table Resource) and the writes of the board's resource
// operations: add, rename or recategorise, delete with its bookings and their invoices, move up
// or down, and the renumbering of the row order. Each operation reads the rows again from the
// file, checks that the row it acts on is still the one the caller saw (its position on the
// board and its name), and writes everything in one transaction: on any failure the plan stays
// as it was.
//
// Row order: after every renumbering the rows carry the odd numbers 1, 3, 5 ... in board order,
// so that a new row (selected row's order - 1) and a moved row (order -3 or +3) fall between
// two neighbours; deleting leaves the other numbers as they are.
#include "core/plandb/StoredValues.h"
#include "core/platform/db/Connection.h"

#include <QList>
#include <QString>
#include <optional>

namespace qdl {

struct Global_State;

// The width of the name column: a resource name holds at most this many characters.
constexpr int ResourceNameMax = 12;

struct ResourceRow {
    qint64 rowid = -1;
    QString Resource; // the name
    int Color = 0;    // category 0 to 5
    int Order = 0;    // place on the board
};

enum class ResourceChange {
    Done,
    NotWritable, // no plan open for changes
    EmptyName,   // string 354
    NameTooLong, // more than ResourceNameMax characters
    Duplicate,   // string 366: another resource has that name, letter case aside
    Refused,     // a name or a category that no row may hold (see `refusal`)
    RowMoved,    // the row at that place no longer carries the expected name
    Failed,      // the plan refused a read or a write; nothing was changed
};

struct ResourceOutcome {
    ResourceChange change = ResourceChange::Done;
    DbStatus status;                      // why, for NotWritable, Refused, RowMoved and Failed
    std::optional<StoredRefusal> refusal; // for Refused
    bool ok() const { return change == ResourceChange::Done; }
};

// Whether the station may write the open plan: a plan is open, on a connection for changes,
// and the station updates.
bool planOpenForChanges(const Global_State &g);

// Whether `name` fits the name column (counted in characters).
bool resourceNameFits(const QString &name);

// The rows in board order (the order of RQ_Resource; rows of equal order in table order).
DbRead<QList<ResourceRow>> readResources(const ConnectionPtr &connection);

// Whether `name` may become the name of the row at board position `position` (-1 for a new
// row): Done, or EmptyName, NameTooLong, Duplicate (another row has it, letter case aside; the
// row's own name in other letters is allowed) or Failed.
[[nodiscard]] ResourceOutcome checkNewResourceName(const ConnectionPtr &connection,
                                                   const QString &name, int position = -1);

// Renumbers the order of every row 1, 3, 5 ... in board order.
[[nodiscard]] DbStatus Re_Order_RR(const ConnectionPtr &connection);

// Adds `name` in category `color`: directly above the row whose order is `Order_L`, or as the
// last row when `Order_L` is -1 or the plan has no resource; then renumbers.
[[nodiscard]] ResourceOutcome addResource(const ConnectionPtr &connection, const QString &name,
                                          int color, int Order_L);

// Moves the row at board position `position`, named `name`, by `step` (-3 up, +3 down); then
// renumbers. The first row up and the last row down stay where they are.
[[nodiscard]] ResourceOutcome moveResource(const ConnectionPtr &connection, int position,
                                           const QString &name, int step);

// Gives the row at `position`, named `oldName`, the name `newName` and, unless `newColor` is
// -1, the category `newColor`. A new name goes to the bookings of the old name too (exact
// name); another resource of the same name, letter case aside, refuses it (the row's own name
// in other letters is allowed).
[[nodiscard]] ResourceOutcome modifyResource(const ConnectionPtr &connection, int position,
                                             const QString &oldName, const QString &newName,
                                             int newColor);

// The invoice numbers that go with the bookings of resource `name` (exact name): the numbers
// those bookings carry that no other booking carries, and under which rows are stored.
DbRead<QList<int>> invoicesGoingWith(const ConnectionPtr &connection, const QString &name);

// Deletes the row at `position`, named `name`, with its bookings (exact name) and the invoices
// that go with them (with their account totals).
[[nodiscard]] ResourceOutcome deleteResource(const ConnectionPtr &connection, int position,
                                             const QString &name);

// Whether the plan holds any booking at all.
DbRead<bool> planHasBookings(const ConnectionPtr &connection);

} // namespace qdl
