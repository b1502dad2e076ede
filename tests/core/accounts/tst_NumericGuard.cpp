// The guard of the account editors' number boxes, as a table of typed sequences.
#include "TestMain.h"

#include "core/accounts/NumericGuard.h"

using namespace qdl;

class NumericGuardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each sequence: the text on entry, then texts as the user makes them, each followed by
    // what the box shows after the guard; the focus leaves at the end.
    void typedSequences_data() {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("left"); // the text once the focus left
        QTest::addColumn<QString>("value");
        QTest::newRow("digits") << "."
                                << "12" << QStringList{"125"} << QStringList{"125"} << "125"
                                << "125";
        QTest::newRow("a letter restores the entry")
            << "."
            << "12" << QStringList{"125", "125x"} << QStringList{"125", "12"} << "12"
            << "12";
        QTest::newRow("emptied then left") << "."
                                           << "12.5" << QStringList{""} << QStringList{""} << "12.5"
                                           << "12.5";
        // The texts a number passes through stay while the box has the focus; one that is still
        // no number when the focus leaves gives the value back.
        QTest::newRow("minus alone stays, left restores")
            << "."
            << "0" << QStringList{"-"} << QStringList{"-"} << "0"
            << "0";
        QTest::newRow("separator alone stays, left restores")
            << "."
            << "3" << QStringList{"."} << QStringList{"."} << "3"
            << "3";
        QTest::newRow("minus then digits") << "."
                                           << "1.5" << QStringList{"", "-", "-1", "-10"}
                                           << QStringList{"", "-", "-1", "-10"} << "-10"
                                           << "-10";
        QTest::newRow("minus and separator")
            << ","
            << "2" << QStringList{"-", "-,", "-,5"} << QStringList{"-", "-,", "-,5"} << "-,5"
            << "-0.5";
        QTest::newRow("a letter in a started number restores the entry")
            << "."
            << "4" << QStringList{"8", "8x"} << QStringList{"8", "4"} << "4"
            << "4";
        QTest::newRow("sign typed in front")
            << "."
            << "0" << QStringList{"5", "-5"} << QStringList{"5", "-5"} << "-5"
            << "-5";
        QTest::newRow("regional comma")
            << ","
            << "1,5" << QStringList{"1,25", "1,25x"} << QStringList{"1,25", "1,5"} << "1,5"
            << "1.5";
        // Where "," is the decimal symbol and "." no group symbol, "." is read as the decimal one.
        QTest::newRow("point as the regional comma")
            << ","
            << "1,5" << QStringList{"1.25"} << QStringList{"1.25"} << "1.25"
            << "1.25";
        QTest::newRow("decimals beyond four rounded")
            << "."
            << "0" << QStringList{"0.12345"} << QStringList{"0.12345"} << "0.12345"
            << "0.1235";
        QTest::newRow("exponent is a number")
            << "."
            << "7" << QStringList{"1e3"} << QStringList{"1e3"} << "1e3"
            << "1000";
        QTest::newRow("beyond the range keeps the value")
            << "."
            << "7" << QStringList{"1e300"} << QStringList{"1e300"} << "1e300"
            << "7";
        QTest::newRow("entry beyond the range keeps 0")
            << "."
            << "1e300" << QStringList{"x"} << QStringList{"0"} << "0"
            << "0";
    }
    void typedSequences() {
        QFETCH(QString, decimal);
        QFETCH(QString, entry);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, left);
        QFETCH(QString, value);
        NumericGuard guard(decimal.front());
        guard.gotFocus(entry);
        QString text = entry;
        for (int i = 0; i < typed.size(); ++i) {
            text = guard.changed(typed[i]).value_or(typed[i]);
            QCOMPARE(text, shown[i]);
        }
        text = guard.lostFocus(text).value_or(text);
        QCOMPARE(text, left);
        QCOMPARE(guard.value(text).toShortString(), value);
    }
};

QDL_TEST(NumericGuardTest)
#include "tst_NumericGuard.moc"
