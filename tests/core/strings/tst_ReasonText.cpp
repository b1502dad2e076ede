// The reasons a plan gives for a refused read or write, in the station's language.
#include "TestMain.h"

#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"

using namespace qdl;

class ReasonText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void knownReasonsInTheStationsLanguage_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("id");
        QTest::newRow("busy") << int(DbError::Busy) << "the plan is in use" << 906;
        QTest::newRow("read-only") << int(DbError::ReadOnly) << "open for reading only" << 907;
        QTest::newRow("full disk") << int(DbError::Sql) << "database or disk is full" << 908;
        QTest::newRow("damaged") << int(DbError::NotADatabase) << "malformed" << 909;
        QTest::newRow("constraint") << int(DbError::Constraint) << "NOT NULL failed" << 916;
        QTest::newRow("too long") << int(DbError::TextTooLong) << "CHECK failed" << 917;
        QTest::newRow("unknown") << int(DbError::Sql) << "near \"x\": syntax error" << 0;
    }
    void knownReasonsInTheStationsLanguage() {
        QFETCH(int, error);
        QFETCH(QString, engine);
        QFETCH(int, id);
        const DbStatus status = DbStatus::failure(DbError(error), engine);
        for (int lg : {0, 1000}) {
            const QString reason = reasonText(status, lg);
            if (id == 0) {
                QCOMPARE(reason, engine);
            } else {
                QVERIFY(!Res_Text(id + lg).isEmpty());
                QCOMPARE(reason, Res_Text(id + lg));
            }
        }
        if (id)
            QVERIFY(reasonText(status, 0) != reasonText(status, 1000));
    }
};

QDL_TEST(ReasonText)
#include "tst_ReasonText.moc"
