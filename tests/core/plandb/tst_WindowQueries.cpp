// The bookings of a window of days, read through the plan's index on a booking's later date:
// the same rows in the same order as a reading of the whole table gives, stays that cover the
// window, rows stored with their dates the wrong way round and bookings that arrive on the same
// day included; and the engine does read them through the index.
#include "QueryPlan.h"
#include "TestMain.h"

#include "core/plandb/Schema.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/db/Db.h"

using namespace qdl;
using namespace qdltest;

namespace {

const QStringList columns{"Resource", "Date_Deb", "Date_Fin", "Nom"};

// The rows of the window as the whole table gives them: every booking whose stay touches the
// window, by arrival, those of one arrival day in the table's order.
QStringList wholeTable(QueryPlan &p, bool board, const QDate &first, const QDate &last) {
    const QString sql =
        QStringLiteral("SELECT Resource || '|' || Date_Deb || '|' || Date_Fin || '|' || Nom "
                       "FROM Reservation WHERE ((Date_Deb >= ?1 AND Date_Deb <= ?2) "
                       "OR (Date_Fin >= ?1 AND Date_Fin <= ?2) "
                       "OR (Date_Deb < ?1 AND Date_Fin > ?2)) ") +
        (board ? QStringLiteral("AND GroupId = 'C' AND Resource IN ('Room 1', 'Room 2') ")
               : QString()) +
        QStringLiteral("ORDER BY Date_Deb, rowid");
    RecordsetPtr rs = Recordset::openSql(p.connection(), sql, {first, last}, nullptr);
    QStringList out;
    for (; rs && !rs->eof(); rs->moveNext())
        out << rs->value(0).toString();
    return out;
}

QString queryPlan(QueryPlan &p, const QString &name) {
    const StoredQuery *q = findStoredQuery(name);
    DbStatus st;
    RecordsetPtr rs =
        Recordset::openSql(p.connection(), QStringLiteral("EXPLAIN QUERY PLAN ") + q->sql,
                           QVariantList(q->params.size()), &st);
    QStringList steps{st.message};
    for (; rs && !rs->eof(); rs->moveNext())
        steps << rs->value(QStringLiteral("detail")).toString();
    return steps.join(QLatin1Char('\n'));
}

} // namespace

class WindowQueries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameRowsThroughTheIndex_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("board window") << day("2026-03-01") << day("2026-03-31");
        QTest::newRow("one day") << day("2026-03-10") << day("2026-03-10");
        QTest::newRow("inside a long stay") << day("2026-05-01") << day("2026-05-20");
        QTest::newRow("after every booking") << day("2031-01-01") << day("2031-02-01");
        QTest::newRow("the wrong way round") << day("2026-03-20") << day("2026-03-01");
    }
    void sameRowsThroughTheIndex() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QueryPlan p;
        QVERIFY2(p.ok(), qPrintable(p.error()));
        const char *rows[][4] = {
            {"Room 1", "2026-03-05", "2026-03-08", "Inside"},
            {"Room 2", "2026-03-05", "2026-03-06", "Same arrival, shorter"},
            {"Room 1", "2026-02-20", "2026-03-01", "Leaves on the first day"},
            {"Room 2", "2026-03-31", "2026-04-02", "Arrives on the last day"},
            {"Room 1", "2025-12-01", "2026-12-01", "Covers the window"},
            {"Room 2", "2026-03-15", "2026-03-10", "Wrong way round"},
            {"Room 2", "2026-03-25", "2026-02-01", "Wrong way, left before"},
            {"Room 1", "2026-03-05", "2026-03-07", "Same arrival, added later"},
            {"Room 3", "2026-03-05", "2026-03-09", "Other room"},
            {"Room 1", "2025-01-01", "2025-01-05", "Long before"},
            {"Room 2", "2027-01-01", "2027-01-05", "Long after"},
        };
        for (const auto &r : rows)
            QVERIFY(
                p.exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                      "Nom, GroupId) VALUES (?, ?, ?, ?, 'C')"),
                       {QString::fromUtf8(r[0]), day(r[1]), day(r[2]), QString::fromUtf8(r[3])}));
        QVERIFY(p.exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Nom, "
                                      "GroupId) VALUES ('', '2026-03-01', '2026-03-09', 'Head', "
                                      "'A')")));

        const QVariantList board = reservationParams(first, last, {{1, "Room 1"}, {2, "Room 2"}});
        const QStringList boardWithout = p.rows(QStringLiteral("RQ_Reservation"), board, columns);
        const QStringList freeWithout = p.rows(QStringLiteral("RQ_Free"), {first, last}, columns);
        QVERIFY(createPlanIndexes(p.connection()).ok());
        QCOMPARE(p.rows(QStringLiteral("RQ_Reservation"), board, columns), boardWithout);
        QCOMPARE(p.rows(QStringLiteral("RQ_Free"), {first, last}, columns), freeWithout);
        QCOMPARE(boardWithout, wholeTable(p, true, first, last));
        QCOMPARE(freeWithout, wholeTable(p, false, first, last));
    }

    void theEngineReadsThroughTheIndex() {
        QueryPlan p;
        QVERIFY2(p.ok(), qPrintable(p.error()));
        QVERIFY(!queryPlan(p, QStringLiteral("RQ_Reservation")).contains("Reservation_LastDay"));
        QVERIFY(createPlanIndexes(p.connection()).ok());
        QVERIFY(createPlanIndexes(p.connection()).ok()); // a plan that has it is left as it is
        for (const char *name : {"RQ_Reservation", "RQ_Free"}) {
            const QString steps = queryPlan(p, QString::fromLatin1(name));
            QVERIFY2(steps.contains(QStringLiteral("USING INDEX Reservation_LastDay")),
                     qPrintable(steps));
        }
    }
};

QDL_TEST(WindowQueries)
#include "tst_WindowQueries.moc"
