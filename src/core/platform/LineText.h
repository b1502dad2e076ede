#pragma once
// The one rule for a text that is kept on one line (a value of the options file, a field of the
// options): a line break or a tab stands between words and becomes one blank (a CR LF pair
// counts as one break); every other control character, which no text file line can hold, is
// dropped.
#include <QString>

namespace qdl {

// `text` on one line, without control characters. `position` (when given), a place in `text`,
// is moved to the same place in the result.
QString oneLineText(const QString &text, int *position = nullptr);

// Whether `text` holds a character that oneLineText() changes.
bool holdsLineBreakOrControl(const QString &text);

} // namespace qdl
