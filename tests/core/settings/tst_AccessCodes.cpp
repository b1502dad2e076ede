// The access codes: stored as salted hashes, checked exactly, "no code" and an empty or
// unreadable value told apart, and a code still stored scrambled accepted once and rewritten.
#include "IniFolderTest.h"
#include "TestMain.h"

#include "core/platform/ini/Ini_File.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/Value_Scrambler.h"

using namespace qdl;

// Each test inherits a fresh station and the path of its options file, so every test starts with
// no stored codes and with that file absent.
class AccessCodesTest : public qdltest::IniFolderTest {
    Q_OBJECT

private Q_SLOTS:
    // Pins the key derivation apart from storage. The arguments are the code, the salt, the
    // iteration count and the output length in bytes, so 64 bytes give 128 hex digits.
    void pbkdf2MatchesTheStandardVectors() {
        // RFC 7914, section 11 (PBKDF2-HMAC-SHA256).
        QCOMPARE(AccessCodes::pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
                 QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
        // A second vector with many iterations and a 32-byte output, so a fault in the iteration
        // loop or in the truncation shows up here.
        QCOMPARE(AccessCodes::pbkdf2Sha256("Password", "NaCl", 80000, 32).toHex(),
                 QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"));
    }

    void codeIsStoredAsASaltedHashAndCheckedExactly() {
        QVERIFY(AccessCodes::setCode(ini, AccessCodeKind::Planning, QStringLiteral("Abc 1")));
        const QString stored = Ini_Read("Security", "AccesPlanning", "", ini);
        // The stored value starts with the algorithm tag and the iteration count, followed by two
        // more '$'-separated fields, four in all.
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$100000$")));
        QCOMPARE(stored.split('$').size(), 4);
        // No fragment of the typed code may appear in the file.
        QVERIFY(!stored.contains(QStringLiteral("Abc")));
        QCOMPARE(AccessCodes::state(ini, AccessCodeKind::Planning), AccessCodeState::Hashed);
        QVERIFY(AccessCodes::check(ini, AccessCodeKind::Planning, QStringLiteral("Abc 1")));
        // Checking is exact: a case difference or a trailing blank fails. The code is neither
        // trimmed nor folded.
        QVERIFY(!AccessCodes::check(ini, AccessCodeKind::Planning, QStringLiteral("abc 1")));
        QVERIFY(!AccessCodes::check(ini, AccessCodeKind::Planning, QStringLiteral("Abc 1 ")));
        // The same code twice gives two different stored values (fresh salt).
        QVERIFY(AccessCodes::setCode(ini, AccessCodeKind::Planning, QStringLiteral("Abc 1")));
        QVERIFY(Ini_Read("Security", "AccesPlanning", "", ini) != stored);
    }

    void emptyCodeOrTheMarkerMeansNoCode() {
        // An empty code is not stored as an empty value but as the marker scrambled with the
        // options role's key, which keeps NoCode apart from Empty.
        QVERIFY(AccessCodes::setCode(ini, AccessCodeKind::Options, QString()));
        QCOMPARE(Ini_Read("Security", "AccesOptions", "", ini),
                 scrambledNoCode(ScramblerRole::OptionsCode));
        QCOMPARE(AccessCodes::state(ini, AccessCodeKind::Options), AccessCodeState::NoCode);
        // NoCode opens with any entry at all.
        QVERIFY(AccessCodes::check(ini, AccessCodeKind::Options, QStringLiteral("anything")));
        // Setting the marker text itself as a code is stored the same way as an empty code.
        QVERIFY(AccessCodes::setCode(ini, AccessCodeKind::Options, noCodeMarker()));
        QCOMPARE(AccessCodes::state(ini, AccessCodeKind::Options), AccessCodeState::NoCode);
        // The marker scrambled with the other role's key is a code, not the marker.
        Ini_Write("Security", "AccesOptions", scrambledNoCode(ScramblerRole::StartupCode), ini);
        QCOMPARE(AccessCodes::state(ini, AccessCodeKind::Options), AccessCodeState::Scrambled);
    }

    void emptyAndUnreadableAreToldApart() {
        // Nothing has been written yet, so an absent key reads as Empty.
        QCOMPARE(AccessCodes::state(ini, AccessCodeKind::Planning), AccessCodeState::Empty);
        // An explicitly empty value is Empty too, the same as an absent key.
        Ini_Write("Security", "AccesOptions", "", ini);
        QCOMPARE(AccessCodes::state(ini, AccessCodeKind::Options), AccessCodeState::Empty);
        // An empty options code opens only with an empty entry.
        QVERIFY(AccessCodes::check(ini, AccessCodeKind::Options, QString()));
        // Unlike NoCode, any non-empty entry fails here.
        QVERIFY(!AccessCodes::check(ini, AccessCodeKind::Options, QStringLiteral("x")));
        const QString dir = folder->file("dir.ini");
        // A folder under an options-file name makes the file unreadable. Its state is Unreadable
        // rather than Empty, so the codes are not treated as missing.
        QVERIFY(QDir().mkdir(dir));
        QCOMPARE(AccessCodes::state(dir, AccessCodeKind::Planning), AccessCodeState::Unreadable);
        // An unreadable file refuses every entry, even an empty one, and setCode writes nothing.
        QVERIFY(!AccessCodes::check(dir, AccessCodeKind::Planning, QString()));
        QVERIFY(!AccessCodes::setCode(dir, AccessCodeKind::Planning, QStringLiteral("x")));
    }

    void scrambledCodeIsAcceptedOnceAndRewrittenAsAHash() {
        // The planning code's older form is scrambled with the StartupCode role's key.
        const QString scrambled = scrambleValue(ScramblerRole::StartupCode, QStringLiteral("Old1"));
        Ini_Write("Security", "AccesPlanning", scrambled, ini);
        QCOMPARE(AccessCodes::state(ini, AccessCodeKind::Planning), AccessCodeState::Scrambled);
        // A wrong entry is refused and must not rewrite the stored value.
        QVERIFY(!AccessCodes::check(ini, AccessCodeKind::Planning, QStringLiteral("old1")));
        QCOMPARE(Ini_Read("Security", "AccesPlanning", "", ini), scrambled); // untouched
        // The right entry is accepted once against the scrambled text, after which the value is
        // replaced by a hash.
        QVERIFY(AccessCodes::check(ini, AccessCodeKind::Planning, QStringLiteral("Old1")));
        QCOMPARE(AccessCodes::state(ini, AccessCodeKind::Planning), AccessCodeState::Hashed);
        QVERIFY(AccessCodes::check(ini, AccessCodeKind::Planning, QStringLiteral("Old1")));
        // Typing the scrambled text itself does not open.
        QVERIFY(!AccessCodes::check(ini, AccessCodeKind::Planning, scrambled));
    }
};

QDL_TEST(AccessCodesTest)
#include "tst_AccessCodes.moc"
