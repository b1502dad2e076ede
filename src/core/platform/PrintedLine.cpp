/*
 * Places right-aligned text in a field, never starting before the field's first column.
 */
#include "core/platform/PrintedLine.h"

namespace qdl {

int rightAlignedColumn(int lastColumn, int width, const QString &text) {
    const int first = lastColumn - width + 1;
    // Field ending at column 20, width 8: "abc" starts at 18; a ten-letter text starts at 13.
    const int start = lastColumn - int(text.size()) + 1;
    return start < first ? first : start;
}

} // namespace qdl
