// The stored queries that list names (customers, agents, the history, the black list, accounts,
// groups, rooms, the registers' names) on a plan read by stations of an English and a French
// region: names with accents among their letters, case set aside, as people read them.
#include "AccentedNames.h"
#include "QueryPlan.h"
#include "TestMain.h"

#include "core/plandb/StoredQueries.h"
#include "core/platform/db/Db.h"

using namespace qdl;
using namespace qdltest;

namespace {

// A booking of 10 to 12 March 2026 on a room, of a name, with a group code.
QString booking(const char *resource, const char *name, const char *groupId) {
    // Resource and name go into the SQL text as given, so callers pass either a quoted literal or
    // ? for the bound name; the group code is quoted here and GroupNb is always 0.
    return QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Nom, GroupId, "
                          "GroupNb) VALUES (%1, '2026-03-10', '2026-03-12', %2, '%3', 0)")
        .arg(QLatin1String(resource), QLatin1String(name), QLatin1String(groupId));
}

} // namespace

// Each row fills a fresh plan with the accented names, sets the sort locale, runs one stored query
// and requires the names back in the order of accentedNamesInOrder.
class NameQueries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesAsPeopleReadThem_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("insert"); // one row of each name, bound as its parameter
        QTest::addColumn<QString>("column");
        const QDate day(2026, 3, 10);
        const QVariantList none;
        // %3 fills the Sign column: the Invoice cases pass a blank and the Result cases pass '+'.
        const QString group = QStringLiteral(
            "INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (%1, %2, '%3')");
        // Each case binds every accented name, one at a time, as the ? of its insert, then reads
        // the names back from column.
        const struct {
            const char *query;
            QVariantList params;
            QString insert;
            const char *column;
        } cases[] = {
            {"RQ_Customer", none, booking("'Room 1'", "?", "C"), "Nom"},
            {"RQ_Agent", none, booking("'Room 1'", "?", "A"), "Nom"},
            {"RQ_PossibleUsers", {day, day.addDays(5)}, booking("'Room 1'", "?", "C"), "Nom"},
            {"RQ_Review_N_All", none, booking("'Room 1'", "?", "C"), "Nom"},
            {"RQ_Review_D_All", none, booking("'Room 1'", "?", "C"), "Nom"},
            {"RQ_Alarm", {day, day, day, day, day}, booking("?", "'Guest'", "C"), "Resource"},
            {"BlackList", none, QStringLiteral("INSERT INTO T_BlackList (Nom) VALUES (?)"), "Nom"},
            {"DesignationSort", none,
             QStringLiteral("INSERT INTO Designation (Designation) VALUES (?)"), "Designation"},
            {"ModificationSort", none,
             QStringLiteral("INSERT INTO Modification (Modification) VALUES (?)"), "Modification"},
            {"PaymentSort", none, QStringLiteral("INSERT INTO Payment (Payment) VALUES (?)"),
             "Payment"},
            {"InvoiceGroupSort", none, group.arg("?", "'Room'", " "), "Group"},
            {"ResultGroupSort", none, group.arg("?", "'Room'", "+"), "Group"},
            {"InvoiceAccountSort", {"G"}, group.arg("'G'", "?", " "), "Account"},
            {"ResultAccountSort", {"G"}, group.arg("'G'", "?", "+"), "Account"},
            {"InvoiceAllNm", none,
             QStringLiteral("INSERT INTO InvoiceAll (InvoiceNb, Lib, AddUp) VALUES (1, ?, 'N')"),
             "Lib"},
            {"InvoiceAllRm", none,
             QStringLiteral(
                 "INSERT INTO InvoiceAll (InvoiceNb, Resource, AddUp) VALUES (1, ?, 'N')"),
             "Resource"},
            {"RQ_InvoicePdCsNm", none,
             QStringLiteral(
                 "INSERT INTO Invoice (InvoiceNb, Typ, Lib, AddUp) VALUES (-1, '0', ?, 'Y')"),
             "Lib"},
            {"RQ_InvoicePtCsNm",
             {day.addDays(-9)},
             QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, AddUp, \"From\") "
                            "VALUES (1, '0', ?, 'Y', '2026-03-10')"),
             "Lib"},
        };
        // Every case runs under both locales and is held to the same expected order.
        for (const char *locale : {"en_US", "fr_FR"})
            for (const auto &c : cases)
                QTest::addRow("%s %s", locale, c.query)
                    << locale << c.query << c.params << c.insert << c.column;
    }
    void namesAsPeopleReadThem() {
        QFETCH(QString, locale);
        QFETCH(QString, query);
        QFETCH(QVariantList, params);
        QFETCH(QString, insert);
        QFETCH(QString, column);
        // A new QueryPlan for each row keeps one case's names out of another's.
        QueryPlan plan;
        for (const QString &name : accentedNames())
            plan.exec(insert, {name});
        QVERIFY2(plan.ok(), qPrintable(plan.error()));
        // The locale is set after the inserts and before the station connection is opened.
        plan.system.regionalFacts.sortLocale = locale;
        const ConnectionPtr station = plan.openConnection();
        QVERIFY2(station, qPrintable(plan.error()));
        DbStatus st;
        const CommandPtr command = planQuery(station, query, &st);
        QVERIFY2(command, qPrintable(st.message));
        // Parameters bind by position. RQ_PossibleUsers gets 10 and 15 March, which span the 10 to
        // 12 March booking. RQ_InvoicePtCsNm gets 1 March, which comes before the invoice posted
        // on 10 March.
        for (int i = 0; i < params.size(); ++i)
            command->setParameter(i, params.at(i));
        const RecordsetPtr rows = command->open(&st);
        QVERIFY2(rows, qPrintable(st.message));
        QStringList names;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            names << rows->value(column).toString();
        // en_US and fr_FR must both give the one order from accentedNamesInOrder.
        QCOMPARE(names, accentedNamesInOrder());
    }
};

QDL_TEST(NameQueries)
#include "tst_NameQueries.moc"
