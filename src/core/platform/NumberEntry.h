#pragma once
// What a number zone takes while a number is typed into it. The texts a number passes through
// on its way (the empty text, a sign, a lone or trailing decimal symbol, a trailing group symbol,
// an exponent's letter) are unfinished numbers and stay as typed; a keystroke or a paste that
// makes a text no number starts with is refused. Each zone reads numbers in its own way: the
// rule asks the zone's own reading.
#include <QString>
#include <functional>

namespace qdl {

enum class NumberEntry {
    Number,     // the text is a number
    Unfinished, // not a number (yet): some number starts with it
    Refused,    // no number starts with it
};

// How `text` stands, read by `isNumber`.
NumberEntry numberEntryOf(const QString &text,
                          const std::function<bool(const QString &)> &isNumber);

} // namespace qdl
