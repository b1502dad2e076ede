#pragma once
// The plan's resources as its resource list gives them (RQ_Resource, read through the shared
// recordset RR): what the board's resource rows are drawn from, and what the reports count.
#include <QList>
#include <QString>

namespace qdl {

class Recordset;

// A resource of the list, in board order: its name and its category.
struct RowResource {
    QString Resource;
    int Color = 0;
    bool operator==(const RowResource &) const = default;
};

// Every resource of `RR` from its first row, in its order. The recordset is left after its end.
QList<RowResource> resourcesOf(Recordset &RR);

} // namespace qdl
