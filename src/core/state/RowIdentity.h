#pragma once
// Which row of the plan a window has open: the row's identity in its table (its rowid) and the
// values it held when it was read. A writer changes or deletes that row only while it still
// holds those values, so that nothing is written over a row that another station changed or
// removed meanwhile, and nothing goes to a row that merely lies at the same place in a list.
#include <QVariantList>
#include <QtGlobal>

namespace qdl {

struct RowIdentity {
    qint64 rowId = -1;     // rowid of the row; -1 when there is no row (not written yet)
    QVariantList original; // its values when read, in the order its reader gives them

    bool isSet() const { return rowId >= 0; }
    void clear() {
        rowId = -1;
        original.clear();
    }
};

} // namespace qdl
