#pragma once
// What a number zone takes while a number is typed into it. The texts a number passes through
// on its way (the empty text, a sign, a lone or trailing decimal symbol, a group symbol that
// waits for the digits of its group, an exponent's letter) are unfinished numbers and stay as
// typed; so does a text that starts with a group symbol (after its sign), as a grouped amount
// whose first digit was deleted, or with a group of zeros ("0,500" where "," groups), which a
// digit typed in front of it makes a number. A keystroke or a paste that makes a text no digits can
// complete into a number is refused. Each zone reads numbers in its own way: the rule asks the
// zone's own reading.
#include "core/platform/RegionalNumber.h"

#include <QString>
#include <functional>

namespace qdl {

enum class NumberEntry {
    Number,     // the text is a number
    Unfinished, // not a number (yet): some number starts with it
    Refused,    // no number starts with it
};

// How `text` stands, read by `isNumber` with the group symbol `group` (null: none).
NumberEntry numberEntryOf(const QString &text, const std::function<bool(const QString &)> &isNumber,
                          QChar group);

} // namespace qdl
