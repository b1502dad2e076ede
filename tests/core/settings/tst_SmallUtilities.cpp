// The file test and the mail link.
#include "Fixtures.h"
#include "TestMain.h"

#include "core/platform/Mail.h"
#include "core/platform/NetworkDirExist.h"

using namespace qdl;

// Checks the small platform helpers on real temporary files and plain strings.
class SmallUtilitiesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only an existing regular file counts: a missing file, a missing folder, the folder itself
    // and an empty path all give false.
    void fileExistsOnlyForAFile() {
        qdltest::TempProgramFolder folder;
        folder.write("plan.qdl", "x");
        QVERIFY(File_Exists(folder.file("plan.qdl")));
        QVERIFY(!File_Exists(folder.file("none.qdl")));
        QVERIFY(!File_Exists(folder.file("nofolder/plan.qdl")));
        QVERIFY(!File_Exists(folder.path()));
        QVERIFY(!File_Exists(QString()));
    }

    void mailLink_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("link"); // empty: refused
        // Blanks around the address are dropped, and a blank inside it is percent-encoded. A
        // query, an ampersand, a line break or an empty text is refused.
        QTest::newRow("plain") << "anna@example.org"
                               << "mailto:anna@example.org";
        QTest::newRow("blanks around") << " anna@example.org "
                                       << "mailto:anna@example.org";
        QTest::newRow("encoded") << "j d@ex.org"
                                 << "mailto:j%20d@ex.org";
        QTest::newRow("query") << "a@ex.org?bcc=b@ex.org"
                               << "";
        QTest::newRow("ampersand") << "a@ex.org&body=x"
                                   << "";
        QTest::newRow("line break") << "a@ex.org\r\nbcc: b@ex.org"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void mailLink() {
        QFETCH(QString, address);
        QFETCH(QString, link);
        const QUrl url = qdl::mailLink(address);
        // An invalid URL is mapped to an empty string, which is what the refused rows expect.
        QCOMPARE(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString(), link);
    }
};

QDL_TEST(SmallUtilitiesTest)
#include "tst_SmallUtilities.moc"
