/*
 * Copies the name and category of each row of RR into a list, looking up both fields by name once,
 * before the walk.
 */
#include "core/board/ResourceList.h"

#include "core/platform/db/Recordset.h"

namespace qdl {

QList<RowResource> resourcesOf(Recordset &RR) {
    const int nameField = RR.fieldIndex(QStringLiteral("Resource"));
    const int colorField = RR.fieldIndex(QStringLiteral("Color"));
    QList<RowResource> listed;
    listed.reserve(RR.recordCount());
    for (RR.moveFirst(); !RR.eof(); RR.moveNext())
        listed.append({RR.value(nameField).toString(), RR.value(colorField).toInt()});
    return listed;
}

} // namespace qdl
