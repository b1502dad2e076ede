#pragma once
// The value scrambler that keeps stored passwords and the no-code marker out of plain sight in
// the options file: each character is combined with a key text by exclusive-or and written as
// two upper-case hexadecimal digits. It is no cipher: anyone with the key text can undo it.
// Characters are taken by their Latin-1 code (0 to 255); a text holding any other character is
// refused and left as it was.
#include "core/settings/Registry.h"

#include <QString>

namespace qdl {

// The value that stands for "no code or password set", stored scrambled with its role's key.
inline QString noCodeMarker() {
    return QStringLiteral("KelMup");
}

// Whether every character of `text` has a Latin-1 code.
bool isLatin1Text(const QString &text);

// Replaces each character of `Text` by its exclusive-or with the cycling key text. False (and
// `Text` unchanged) when `Text` or `Key` holds a character outside Latin-1, or `Key` is empty.
bool Crypt_Xor(const QString &Key, QString &Text);

// Replaces the clear `Text` by its scrambled form; false (and `Text` unchanged) when it holds a
// character outside Latin-1.
bool Crypt_Encode(const QString &Key, QString &Text);

// Replaces the scrambled `Text` by its clear form. Never fails: a pair that is no hexadecimal
// number reads as far as its digits go (0 when none), blanks are skipped.
void Crypt_Decode(const QString &Key, QString &Text);

// The same operations with the key text of a role (Registry::scramblerKey).
QString scrambleValue(ScramblerRole role, const QString &clear, bool *ok = nullptr);
QString unscrambleValue(ScramblerRole role, const QString &stored);
// The no-code marker scrambled with the role's key.
QString scrambledNoCode(ScramblerRole role);

// The message for a code or password that holds characters the scrambler cannot store.
QString scramblerRefusalText(int Id_Lg);

} // namespace qdl
