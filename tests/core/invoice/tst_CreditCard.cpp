// The credit-card check as a table: numbers of each issuer whose check digit was worked out by
// hand (the digits weighted 1, 2, 1, 2 ... from the right, the digit sums of the products adding
// up to a multiple of ten), the same with a wrong last digit, and texts that give no number.
#include "TestMain.h"

#include "core/invoice/CreditCard.h"

using namespace qdl;

// Each row is checked twice: once for the issuer name and once for the plain yes or no of
// validity, so the two functions must agree on every text.
class CreditCardCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void issuers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("issuer"); // empty: invalid
        // Worked check: from the right the 2 has weight 1 and the leading 4, sixteenth from the
        // right, weight 2, so 2 + 8 = 10, a multiple of ten; a last digit of 3 gives 11, hence the
        // invalid row below.
        QTest::newRow("visa 16") << "4000000000000002"
                                 << "Visa";
        QTest::newRow("visa in groups of four") << "4000 0000 0000 0002"
                                                << "Visa";
        // Letters and dashes are dropped before the check, leaving the same sixteen digits as the
        // first row.
        QTest::newRow("visa with dashes and letters") << "x4000-0000-0000-0002y"
                                                      << "Visa";
        QTest::newRow("visa, last digit changed") << "4000000000000003"
                                                  << "";
        QTest::newRow("visa 13") << "4000000000006"
                                 << "Visa";
        // Here a product passes nine: the 5 has weight 2, giving 10, whose digit sum is 1, so 8 +
        // 1 + 1 = 10.
        QTest::newRow("mastercard 51") << "5100000000000008"
                                       << "MasterCard";
        QTest::newRow("mastercard 55") << "5500000000000004"
                                       << "MasterCard";
        // A passing check whose prefix matches no named issuer is still valid, under Other bank.
        QTest::newRow("56 is another bank") << "5600000000000003"
                                            << "Other bank";
        QTest::newRow("american express 34") << "340000000000009"
                                             << "American Express";
        QTest::newRow("american express 37") << "370000000000002"
                                             << "American Express";
        QTest::newRow("diners 36") << "36000000000008"
                                   << "Diners Club";
        QTest::newRow("diners 38") << "38000000000006"
                                   << "Diners Club";
        QTest::newRow("diners 300") << "30000000000004"
                                    << "Diners Club";
        QTest::newRow("diners 305") << "30500000000003"
                                    << "Diners Club";
        QTest::newRow("306 is another bank") << "30600000000001"
                                             << "Other bank";
        QTest::newRow("discover") << "6011000000000004"
                                  << "Discover";
        QTest::newRow("6012 is another bank") << "6012000000000003"
                                              << "Other bank";
        // Both length rows pass the check (2 + 8 and 6 + 4), so only their length refuses them,
        // while the rows above accept 13 and 16 digits.
        QTest::newRow("twelve digits") << "400000000002"
                                       << "";
        QTest::newRow("seventeen digits") << "40000000000000006"
                                          << "";
        // All zeros sum to 0, a multiple of ten, yet give no issuer, so the check alone does not
        // make a number valid.
        QTest::newRow("thirteen zeros") << "0000000000000"
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters only") << "card number"
                                      << "";
        QTest::newRow("very long") << QString(100000, '4') << "";
    }
    void issuers() {
        QFETCH(QString, typed);
        QFETCH(QString, issuer);
        QCOMPARE(CreditCard::CardType(typed), issuer);
        QCOMPARE(CreditCard::CardIsValid(typed), !issuer.isEmpty());
    }

    void pieces() {
        QCOMPARE(CreditCard::DigitsOnly("12-3a 4"), QString("1234"));
        // Positions count from 1 at the left; position 0 or one past the end reads as 0.
        QCOMPARE(CreditCard::DigitAt("1234", 4), 4);
        QCOMPARE(CreditCard::DigitAt("1234", 5), 0);
        QCOMPARE(CreditCard::DigitAt("1234", 0), 0);
        // 18 gives 1 + 8 = 9, and a negative value gives 0.
        QCOMPARE(CreditCard::DigitSum(18), 9);
        QCOMPARE(CreditCard::DigitSum(0), 0);
        QCOMPARE(CreditCard::DigitSum(-5), 0);
    }
};

QDL_TEST(CreditCardCheck)
#include "tst_CreditCard.moc"
