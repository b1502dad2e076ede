#pragma once
// The one rule for a text that is kept on one line (a value of the options file, a field of the
// options): a line break (codes 10 to 13, and the Unicode line and paragraph separators) or a
// tab stands between words and becomes one blank (a CR LF pair counts as one break); every other
// code below 32, which no line of a text file holds, is dropped.
#include <QString>

namespace qdl {

// `text` on one line, without codes below 32. `position` (when given), a place in `text`,
// is moved to the same place in the result.
QString oneLineText(const QString &text, int *position = nullptr);

// Whether `text` holds a character that oneLineText() changes.
bool holdsLineBreakOrControl(const QString &text);

} // namespace qdl
