#pragma once
// The text page header as its editor shows and stores it: seven lines (six for the page header,
// the seventh for the page footer), each with a size and a bold flag, one alignment and a border
// flag, kept in section Company of the options file (Id1 to Id7, IdSize, IdBold, IdAlign,
// IdBord).
#include "core/platform/ini/IniFile.h"

#include <QString>
#include <array>
#include <optional>

namespace qdl {

struct TextHeaderForm {
    std::array<QString, 7> lines;
    std::array<QString, 7> sizes; // as the size boxes show them, "12", "09" ...
    std::array<bool, 7> bold{};
    bool left = false;  // IdAlign "L"; centred otherwise
    bool border = true; // IdBord "O"
};

// The form as the editor opens it from `ini`: an empty IdSize, IdBold or IdAlign counts as
// "12121212121209", "ONONNNN" and "C"; an empty IdBord as "O". A size of a line that an IdSize
// shorter than fourteen characters does not reach is empty.
TextHeaderForm textHeaderFormOf(const IniFile &ini);

// What a size box holds after an edit: nothing to do for an empty box; "12" for a text whose
// number is 0 ("0", "-", "x"); the last two characters of a longer text; otherwise the text.
std::optional<QString> editedSize(const QString &text);

// The point size a size box's text gives a line's preview (at least 1).
int previewSize(const QString &size);

// The eleven values Save writes, in the order the editor writes them: Id1 to Id7, IdSize (an
// empty size "12", one character with a leading "0"), IdBold, IdAlign, IdBord.
QList<std::pair<QString, QString>> textHeaderValuesOf(const TextHeaderForm &form);

// Writes the eleven values into the options file at `iniPath` at once (the whole file rewritten
// atomically); false when the file could not be read or written, and the file is then as it was.
bool saveTextHeader(const QString &iniPath, const TextHeaderForm &form);

} // namespace qdl
