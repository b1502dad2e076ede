#pragma once
// The one rule for a text that is kept on one line (a value of the options file, a field of the
// options): a line break (codes 10 to 13, and the Unicode line and paragraph separators) or a
// tab stands between words and becomes one blank (a CR LF pair counts as one break); every other
// code below 32, which no line of a text file holds, is dropped. What the user types or pastes
// follows the same rule, and there the next-line code U+0085 is a line break too; in a value of
// an older options file it stays, since it stands there for the Windows "…".
#include <QString>

namespace qdl {

// `text` on one line, without codes below 32. `position` (when given), a place in `text`,
// is moved to the same place in the result.
QString oneLineText(const QString &text, int *position = nullptr);

// Whether `text` holds a character that oneLineText() changes.
bool holdsLineBreakOrControl(const QString &text);

// `typed`, the text of a field after the user typed or pasted into `before`, on one line: the
// rule of oneLineText(), and a U+0085 in what was typed or pasted (the part of `typed` that is
// not in `before`) is a blank too. `position` as for oneLineText().
QString typedLineText(const QString &before, const QString &typed, int *position = nullptr);

} // namespace qdl
