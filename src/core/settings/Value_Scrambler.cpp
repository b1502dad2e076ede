/*
 * Builds the scrambler in layers. Crypt_Xor combines a text with a cycling key, and Crypt_Encode
 * runs it and writes each result as two hexadecimal digits. Crypt_Decode reads the pairs back and
 * applies the same exclusive-or, which undoes itself. The role helpers fetch the key through
 * Registry::scramblerKey on every call, so stored values decode correctly only while the same key
 * text is in force.
 */
#include "core/settings/Value_Scrambler.h"

#include "core/strings/ResText.h"

namespace qdl {

namespace {

// The value of a hexadecimal digit, -1 for any other character.
int hexDigit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Reads one pair (or the last single character) as a hexadecimal number: blanks are skipped,
// reading stops at the first other character, no digit at all gives 0.
int readPair(QStringView pair) {
    int value = 0;
    for (const QChar c : pair) {
        if (c == QLatin1Char(' '))
            continue;
        const int d = hexDigit(c);
        // Reading stops at the first non-digit, so "G1" gives 0 and " A" gives 10.
        if (d < 0)
            break;
        value = value * 16 + d;
    }
    return value;
}

} // namespace

bool isLatin1Text(const QString &text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

bool Crypt_Xor(const QString &Key, QString &Text) {
    // All checks come before any change, so a refusal leaves Text untouched.
    if (Key.isEmpty() || !isLatin1Text(Key) || !isLatin1Text(Text))
        return false;
    const qsizetype n = Text.size();
    qsizetype j = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const ushort k = Key[j].unicode();
        // The key index wraps: with a three-character key, text positions 0, 1, 2 and 3 use key
        // characters 0, 1, 2 and 0.
        if (++j >= Key.size())
            j = 0;
        // Both codes are at most 0xFF, so the result stays in Latin-1 and fits two hexadecimal
        // digits.
        Text[i] = QChar(ushort(Text[i].unicode() ^ k));
    }
    return true;
}

bool Crypt_Encode(const QString &Key, QString &Text) {
    // Working on a copy means a refused text leaves Text as it was.
    QString work = Text;
    if (!Crypt_Xor(Key, work))
        return false;
    QString result;
    result.reserve(work.size() * 2);
    for (const QChar c : std::as_const(work))
        result += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    Text = result;
    return true;
}

void Crypt_Decode(const QString &Key, QString &Text) {
    QString result;
    result.reserve(Text.size() / 2 + 1);
    // An odd length leaves a final single character, which is read alone, so a trailing "4" gives
    // code 4.
    for (qsizetype i = 0; i < Text.size(); i += 2)
        result += QChar(ushort(readPair(QStringView(Text).mid(i, 2)) & 0xFF));
    // The return value is ignored; with an empty or non-Latin-1 key, the hex-decoded text is kept
    // without the exclusive-or.
    Crypt_Xor(Key, result);
    Text = result;
}

QString scrambleValue(ScramblerRole role, const QString &clear, bool *ok) {
    QString text = clear;
    const bool done = Crypt_Encode(Registry::scramblerKey(role), text);
    if (ok)
        *ok = done;
    // A refusal gives an empty string, also reported through ok when it is given.
    return done ? text : QString();
}

QString unscrambleValue(ScramblerRole role, const QString &stored) {
    QString text = stored;
    Crypt_Decode(Registry::scramblerKey(role), text);
    return text;
}

QString scrambledNoCode(ScramblerRole role) {
    return scrambleValue(role, noCodeMarker());
}

QString scramblerRefusalText(int Id_Lg) {
    return Res_Text(885 + Id_Lg);
}

} // namespace qdl
