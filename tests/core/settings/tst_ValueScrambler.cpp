// The value scrambler: round trips, the hexadecimal form, tolerant decoding, and characters
// outside Latin-1 refused.
#include "TestMain.h"

#include "core/settings/Value_Scrambler.h"

using namespace qdl;

// Tests the scrambler's in-place encoding and decoding functions and the role-based wrapper.
class ValueScramblerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows cover an empty text, texts shorter than, equal to and longer than the key, Latin-1
    // characters above 127, and control characters.
    void roundTrip_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("clear");
        QTest::newRow("empty") << "Key"
                               << "";
        QTest::newRow("marker") << "TirnalVoreq"
                                << "KelMup";
        QTest::newRow("equal to the key") << "abc"
                                          << "abc";
        QTest::newRow("longer than the key") << "ab"
                                             << "secret words 123";
        QTest::newRow("Latin-1") << "Xy" << QStringLiteral("caf\u00E9 \u00FF\u00A0x");
        QTest::newRow("control characters") << "Q" << QStringLiteral("a\tb\x01");
    }
    void roundTrip() {
        QFETCH(QString, key);
        QFETCH(QString, clear);
        QString text = clear;
        QVERIFY(Crypt_Encode(key, text));
        // Encoding works in place, giving two upper-case hexadecimal digits per character.
        QCOMPARE(text.size(), clear.size() * 2);
        QCOMPARE(text, text.toUpper());
        // Decoding also works in place and returns nothing to check.
        Crypt_Decode(key, text);
        QCOMPARE(text, clear);
    }

    void encodingFollowsTheCyclingKey() {
        QString text = QStringLiteral("abca");
        // Each character is XORed with the key character at the same position, the key cycling:
        // a^a, b^b, c^c, then a^a again all give 00.
        QVERIFY(Crypt_Encode(QStringLiteral("abc"), text));
        // Equal characters give "00"; the fourth character meets the key's first again.
        QCOMPARE(text, QStringLiteral("00000000"));
        text = QStringLiteral("A");
        // 'A' is 0x41 and 'k' is 0x6B; 0x41 XOR 0x6B is 0x2A.
        QVERIFY(Crypt_Encode(QStringLiteral("k"), text));
        QCOMPARE(text, QStringLiteral("2A"));
    }

    void decodingIsTolerant_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("codes"); // the character codes before unscrambling
        // "0A1" gives 0x0A, then the lone "1" as 0x01. Lower-case digits are read. "G1" gives 0
        // and "1G" gives 1, and a leading blank reads as " F" giving 0x0F.
        QTest::newRow("three digits") << "0A1" << QStringLiteral("\x0A\x01");
        QTest::newRow("lower case") << "2a" << QStringLiteral("\x2A");
        QTest::newRow("bad first") << "G1" << QString(QChar(0));
        QTest::newRow("bad second") << "1G" << QStringLiteral("\x01");
        QTest::newRow("blank") << " F" << QStringLiteral("\x0F");
        QTest::newRow("empty") << ""
                               << "";
    }
    void decodingIsTolerant() {
        QFETCH(QString, stored);
        QFETCH(QString, codes);
        // The expected text is the codes XORed with the same key, so the test checks only how the
        // hexadecimal text is read.
        const QString key = QStringLiteral("Kq");
        QString expected = codes;
        QVERIFY(Crypt_Xor(key, expected));
        Crypt_Decode(key, stored);
        QCOMPARE(stored, expected);
    }

    void textsOutsideLatin1AreRefusedAndLeftAsTheyWere() {
        // The euro sign lies outside Latin-1.
        QString text = QStringLiteral("caf\u00E9 \u20AC");
        // The refusal leaves the text exactly as it was.
        QVERIFY(!Crypt_Encode(QStringLiteral("Key"), text));
        QCOMPARE(text, QStringLiteral("caf\u00E9 \u20AC"));
        QVERIFY(!Crypt_Xor(QStringLiteral("Key"), text));
        // Crypt_Xor with an empty key also returns false here.
        QVERIFY(!Crypt_Xor(QString(), text));
        bool ok = true;
        // scrambleValue refuses with a null string and sets ok to false.
        QVERIFY(scrambleValue(ScramblerRole::FtpPassword, QStringLiteral("\u4E2D"), &ok).isNull());
        QVERIFY(!ok);
        // The refusal text exists and differs between the language offsets 0 and 1000.
        QVERIFY(!scramblerRefusalText(0).isEmpty());
        QVERIFY(scramblerRefusalText(0) != scramblerRefusalText(1000));
    }
};

QDL_TEST(ValueScramblerTest)
#include "tst_ValueScrambler.moc"
