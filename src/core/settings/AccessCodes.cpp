/*
 * Stores the two access codes of the options file as salted PBKDF2-SHA256 strings and checks typed
 * codes against them. A stored value is classed by stateOf() into empty, hash, no-code marker or
 * scrambled, and each class has its own rule for matches(). setCode() always writes a hash or the
 * marker. check() adds one side effect: a scrambled code that matches is rewritten as a hash in
 * the same options file. Hashes carry their own iteration count and salt, so a hash made with
 * another count still verifies.
 */
#include "core/settings/AccessCodes.h"

#include "core/platform/ini/IniFile.h"
#include "core/settings/Value_Scrambler.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace qdl {

namespace {

const QString kPrefix = QStringLiteral("pbkdf2-sha256");

// Every byte difference is ORed in rather than returning at the first mismatch, so the loop runs
// the full length whatever the content.
bool sameBytes(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parseHash(const QString &stored, ParsedHash &out) {
    // A well-formed value splits into exactly four parts: the prefix, the count, the salt and the
    // hash. One more "$" anywhere gives five parts and is refused.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kPrefix)
        return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    // A count far above ours is no value this program wrote (and would freeze the check).
    if (!ok || out.iterations < 1 || out.iterations > 10000000)
        return false;
    // AbortOnBase64DecodingErrors makes a malformed field fail the parse instead of decoding to
    // partial bytes.
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.isEmpty())
        return false;
    out.salt = salt.decoded;
    out.hash = hash.decoded;
    return true;
}

} // namespace

OptionId AccessCodes::optionId(AccessCodeKind kind) {
    return kind == AccessCodeKind::Planning ? OptionId::Security_AccesPlanning
                                            : OptionId::Security_AccesOptions;
}

QString AccessCodes::iniSection() {
    return optionKey(OptionId::Security_AccesPlanning).sectionName();
}

QString AccessCodes::iniKey(AccessCodeKind kind) {
    return optionKey(optionId(kind)).keyName();
}

ScramblerRole AccessCodes::role(AccessCodeKind kind) {
    return optionKey(optionId(kind)).role;
}

QByteArray AccessCodes::pbkdf2Sha256(const QByteArray &password, const QByteArray &salt,
                                     int iterations, int length) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt,
                                              iterations, quint64(length));
}

bool AccessCodes::isHash(const QString &stored) {
    ParsedHash p;
    return parseHash(stored, p);
}

QString AccessCodes::hashCode(const QString &code, int iterations) {
    // 16 zero bytes are filled as four 32-bit words from the system generator; the size is a
    // multiple of 4, so the word range covers it exactly.
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(salt.data()),
                                         reinterpret_cast<quint32 *>(salt.data() + salt.size()));
    // A 32-byte key is derived, and its base64 length then fixes the hash field that verifyHash()
    // reads back.
    const QByteArray hash = pbkdf2Sha256(code.toUtf8(), salt, iterations, 32);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kPrefix)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool AccessCodes::verifyHash(const QString &stored, const QString &code) {
    ParsedHash p;
    if (!parseHash(stored, p))
        return false;
    // The key is derived to the stored hash's own length with its stored salt and count, so the
    // comparison is between equal-sized arrays.
    return sameBytes(pbkdf2Sha256(code.toUtf8(), p.salt, p.iterations, int(p.hash.size())), p.hash);
}

AccessCodeState AccessCodes::stateOf(AccessCodeKind kind, const QString &stored) {
    // The order matters: a hash is recognised before any unscrambling, and only a value that is
    // neither a hash nor the marker counts as scrambled.
    if (stored.isEmpty())
        return AccessCodeState::Empty;
    if (isHash(stored))
        return AccessCodeState::Hashed;
    if (unscrambleValue(role(kind), stored) == noCodeMarker())
        return AccessCodeState::NoCode;
    return AccessCodeState::Scrambled;
}

AccessCodeState AccessCodes::state(const QString &iniPath, AccessCodeKind kind) {
    const IniFile ini(iniPath);
    if (ini.status() == IniStatus::Unreadable)
        return AccessCodeState::Unreadable;
    return stateOf(kind, ini.value(iniSection(), iniKey(kind)));
}

QString AccessCodes::storedValueFor(AccessCodeKind kind, const QString &code) {
    if (code.isEmpty() || code == noCodeMarker())
        return scrambledNoCode(role(kind));
    return hashCode(code);
}

bool AccessCodes::setCode(const QString &iniPath, AccessCodeKind kind, const QString &code) {
    IniFile ini(iniPath);
    if (ini.status() == IniStatus::Unreadable)
        return false;
    ini.setValue(iniSection(), iniKey(kind), storedValueFor(kind, code));
    return ini.save();
}

bool AccessCodes::matches(AccessCodeKind kind, const QString &stored, const QString &typed) {
    switch (stateOf(kind, stored)) {
    case AccessCodeState::Unreadable:
        return false;
    case AccessCodeState::Empty:
        // With no stored value, only an empty typed code opens.
        return typed.isEmpty();
    case AccessCodeState::NoCode:
        return true;
    case AccessCodeState::Hashed:
        return verifyHash(stored, typed);
    case AccessCodeState::Scrambled:
        return unscrambleValue(role(kind), stored) == typed;
    }
    return false;
}

bool AccessCodes::check(const QString &iniPath, AccessCodeKind kind, const QString &typed) {
    IniFile ini(iniPath);
    if (ini.status() == IniStatus::Unreadable)
        return false;
    const QString stored = ini.value(iniSection(), iniKey(kind));
    if (!matches(kind, stored, typed))
        return false;
    // stateOf() is asked again because matches() returns only a bool; the result of the save is
    // not looked at, so the check still succeeds.
    if (stateOf(kind, stored) == AccessCodeState::Scrambled) {
        // The code was accepted in its old form once; from now on only its hash is kept.
        ini.setValue(iniSection(), iniKey(kind), hashCode(typed));
        ini.save();
    }
    return true;
}

} // namespace qdl
