#pragma once
// The two access codes of the options file (`AccesPlanning` and `AccesOptions` of section
// `Security`). A code is stored as a salted hash, "pbkdf2-sha256$<iterations>$<salt>$<hash>"
// (PBKDF2-HMAC-SHA256, salt and hash in base64), and never shown again. "No code set" is the
// scrambled no-code marker. A code still stored scrambled, as older versions did, is accepted
// once when it matches and then rewritten as a hash.
#include "core/settings/OptionKeys.h"
#include "core/settings/Registry.h"

#include <QByteArray>
#include <QString>

namespace qdl {

enum class AccessCodeKind { Planning, Options };

enum class AccessCodeState {
    Unreadable, // the options file is there but cannot be read
    Empty,      // no stored value (missing key or empty value)
    NoCode,     // the scrambled no-code marker: nothing to ask
    Hashed,     // a salted hash
    Scrambled,  // a code stored scrambled by an older version
};

class AccessCodes {
public:
    static constexpr int Iterations = 100000;

    static OptionId optionId(AccessCodeKind kind);
    static QString iniSection();
    static QString iniKey(AccessCodeKind kind);
    static ScramblerRole role(AccessCodeKind kind);

    // What a stored value is.
    static AccessCodeState stateOf(AccessCodeKind kind, const QString &stored);
    // What the options file at `iniPath` holds for the code.
    static AccessCodeState state(const QString &iniPath, AccessCodeKind kind);

    // The value to store for a new code: the scrambled no-code marker for an empty code (and for
    // a code equal to the marker, which means no code), else a fresh salted hash.
    static QString storedValueFor(AccessCodeKind kind, const QString &code);
    // Stores a new code in the options file; false when the file cannot be read or written.
    static bool setCode(const QString &iniPath, AccessCodeKind kind, const QString &code);

    // Whether the typed code opens what the stored value guards (exact, case-sensitive): the
    // no-code marker opens without a code, an empty stored value only with an empty typed code,
    // an unreadable file never. A matching code still stored scrambled is rewritten as a hash.
    static bool check(const QString &iniPath, AccessCodeKind kind, const QString &typed);
    // The same against a stored value, without touching any file.
    static bool matches(AccessCodeKind kind, const QString &stored, const QString &typed);

    static bool isHash(const QString &stored);
    static QString hashCode(const QString &code, int iterations = Iterations);
    static bool verifyHash(const QString &stored, const QString &code);
    static QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt,
                                   int iterations, int length);
};

} // namespace qdl
