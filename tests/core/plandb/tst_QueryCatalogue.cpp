// The catalogue of stored queries: its order, names and parameters, and that every text is
// accepted by the engine on a plan with exactly the placeholders its parameters need.
#include "QueryPlan.h"
#include "TestMain.h"

#include "core/plandb/StoredQueries.h"
#include "core/platform/Clock.h"

#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <sqlite3.h>

using namespace qdl;
using namespace qdltest;

// The first slots check the in-memory list of stored queries; the later ones build plans with
// QueryPlan and check each text against the engine through raw sqlite3 handles, through the
// program's own commands, and through the sqlite3 shell.
class QueryCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // number must equal position + 1, and names must be unique ignoring case, since
    // findStoredQuery matches "rq_invoiceptcs" to number 50.
    void sixtyNineQueriesInCreationOrder() {
        const QList<StoredQuery> &all = storedQueries();
        QCOMPARE(all.size(), 69);
        QSet<QString> names;
        for (int i = 0; i < all.size(); ++i) {
            QCOMPARE(all[i].number, i + 1);
            QVERIFY2(!names.contains(all[i].name.toLower()), qPrintable(all[i].name));
            names.insert(all[i].name.toLower());
        }
        QCOMPARE(all.first().name, QStringLiteral("RQ_Reservation"));
        // Index 38 is the 39th entry, so this query's number is 39.
        QCOMPARE(all[38].name, QStringLiteral("RQ_InvoicePdCS"));
        QCOMPARE(all.last().name, QStringLiteral("RQ_Report"));
        QCOMPARE(findStoredQuery(QStringLiteral("rq_invoiceptcs"))->number, 50);
        QCOMPARE(findStoredQuery(QStringLiteral("OverStayUnion"))->number, 67);
        // Lookup ignores case but adds no prefix, so a table name such as Reservation finds no
        // query.
        QVERIFY(findStoredQuery(QStringLiteral("Reservation")) == nullptr);
    }

    // Views: the parameterless plain SELECTs; the history and overstay views read today.
    void viewsProceduresAndActions() {
        QList<int> views, actions, today;
        for (const StoredQuery &q : storedQueries()) {
            if (q.isView)
                views << q.number;
            if (q.isAction)
                actions << q.number;
            if (q.usesToday)
                today << q.number;
            // viewSql is filled for exactly the views and is empty for every other query.
            QCOMPARE(q.viewSql.isEmpty(), !q.isView);
            QVERIFY2(!q.isView || q.params.isEmpty(), qPrintable(q.name));
            QVERIFY2(!q.viewSql.contains(QLatin1Char('?')), qPrintable(q.name));
        }
        QList<int> expected;
        for (int n : {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 23, 24, 28, 34,
                      35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 65, 66, 69})
            expected << n;
        // 37 of the 69 queries are views, which leaves the 32 that the catalogue lists as
        // procedures.
        QCOMPARE(views.size(), 37);
        QCOMPARE(views, expected);
        QCOMPARE(actions, (QList<int>{29, 30, 31, 32, 33}));
        // 67 reads today but is not a view, so it is the one query that uses today without being
        // in the view list.
        QCOMPARE(today, (QList<int>{11, 12, 13, 14, 15, 16, 65, 66, 67}));
    }

    void parameters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("params");
        // RQ_Reservation takes P_DD and P_DF followed by R1 to R40, 42 parameters in all.
        QStringList reservation{"P_DD", "P_DF"};
        for (int i = 1; i <= 40; ++i)
            reservation << QStringLiteral("R%1").arg(i);
        QTest::newRow("RQ_Reservation") << "RQ_Reservation" << reservation;
        QTest::newRow("RQ_PossibleUsers") << "RQ_PossibleUsers" << QStringList{"PU_DD", "PU_DF"};
        QTest::newRow("RQ_GroupResponsible") << "RQ_GroupResponsible" << QStringList{"P_GNb"};
        QTest::newRow("RQ_GroupUsers") << "RQ_GroupUsers" << QStringList{"P_GNb"};
        QTest::newRow("RQ_Free") << "RQ_Free" << QStringList{"P_DD", "P_DF"};
        QTest::newRow("RQ_Result") << "RQ_Result" << QStringList{"R_DD", "R_DF"};
        QTest::newRow("RQ_Alarm") << "RQ_Alarm"
                                  << QStringList{"P_Date", "P_DA0", "P_DA1", "P_DA2", "P_DA3"};
        QTest::newRow("InvoiceAccountSort") << "InvoiceAccountSort" << QStringList{"Grp"};
        QTest::newRow("ResultAccountSort") << "ResultAccountSort" << QStringList{"Grp"};
        QTest::newRow("RQ_Invoice") << "RQ_Invoice" << QStringList{"InvNb"};
        QTest::newRow("RQ_ReservationInvNb") << "RQ_ReservationInvNb" << QStringList{"InvNb"};
        // These 16 queries each take the single parameter DP.
        for (const char *n :
             {"RQ_InvoiceAllPtCsPd", "RQ_InvoiceAllPtIvPd", "RQ_InvoicePtCS", "RQ_InvoicePtCsNb",
              "RQ_InvoicePtCsDt", "RQ_InvoicePtCsNm", "RQ_InvoicePtCsTt", "RQ_InvoicePtIv",
              "RQ_InvoicePtIvNb", "RQ_InvoicePtIvRm", "RQ_InvoicePtIvNm", "RQ_InvoicePtIvDt",
              "RQ_InvoicePtIvTt", "RQ_InvoicePtDt", "RQ_InvoicePtNb", "InvoiceCsToPurge"})
            QTest::newRow(n) << QString::fromLatin1(n) << QStringList{"DP"};
        QTest::newRow("RQ_DayColor") << "RQ_DayColor" << QStringList{"B_Dy", "E_Dy"};
    }

    void parameters() {
        QFETCH(QString, name);
        QFETCH(QStringList, params);
        const StoredQuery *q = findStoredQuery(name);
        QVERIFY(q);
        QCOMPARE(q->params, params);
    }

    void everyOtherQueryHasNoParameter() {
        int withParams = 0;
        for (const StoredQuery &q : storedQueries())
            withParams += q.params.isEmpty() ? 0 : 1;
        // 11 named rows + 16 loop rows + RQ_DayColor = 28; with parameters_data checking those
        // names, an equal count means no other query has a parameter.
        QCOMPARE(withParams, 28); // the rows of parameters_data
    }

    // Callers take a query from the collection where the plan's catalogue lists it: the
    // views or the procedures, never both.
    void takenFromItsCollection() {
        QueryPlan plan;
        QVERIFY2(plan.ok(), qPrintable(plan.error()));
        const Catalog catalog(plan.connection(), &planSchema());
        // 37 views and 32 procedures together cover all 69 queries.
        QCOMPARE(catalog.viewQueries().size(), 37);
        QCOMPARE(catalog.procedures().size(), 32);
        for (const StoredQuery &q : storedQueries()) {
            QVERIFY2(bool(catalog.view(q.name)) == q.isView, qPrintable(q.name));
            QVERIFY2(bool(catalog.procedure(q.name)) == !q.isView, qPrintable(q.name));
        }
    }

    // Every text prepares on a plan's tables, with one numbered placeholder per parameter
    // (and one more for today), each of them used; every view text prepares too, as a plain
    // SQLite tool reads it (without the program's order of names).
    void everyTextPrepares() {
        QueryPlan plan;
        QVERIFY2(plan.ok(), qPrintable(plan.error()));
        // The program's connection is closed so that only the two raw read-only handles below use
        // the file.
        plan.connection()->close();
        sqlite3 *db = nullptr;
        sqlite3 *tool = nullptr;
        // db will get the NAMES collation; tool gets none, as an outside tool would read the file.
        for (sqlite3 **handle : {&db, &tool})
            QCOMPARE(sqlite3_open_v2(plan.path().toUtf8().constData(), handle, SQLITE_OPEN_READONLY,
                                     nullptr),
                     SQLITE_OK);
        // The program's connections order names with the collation NAMES; this one prepares
        // the program's texts with a stand-in of that name.
        QCOMPARE(sqlite3_create_collation(
                     db, "NAMES", SQLITE_UTF8, nullptr,
                     [](void *, int aSize, const void *a, int bSize, const void *b) {
                         // Compares bytes over the shorter length and breaks ties by length, e.g.
                         // "Ann" against "Anna": memcmp over 3 bytes gives 0, then 3 - 4 = -1.
                         const int c = memcmp(a, b, size_t(qMin(aSize, bSize)));
                         return c != 0 ? c : aSize - bSize;
                     }),
                 SQLITE_OK);
        // Returns an error text, empty on success, and writes the number of placeholders into
        // count; if prepare fails, count keeps the caller's -1.
        const auto prepare = [](sqlite3 *on, const QString &sql, int *count) {
            sqlite3_stmt *stmt = nullptr;
            const QByteArray text = sql.toUtf8();
            const char *tail = nullptr;
            if (sqlite3_prepare_v2(on, text.constData(), int(text.size()), &stmt, &tail) !=
                SQLITE_OK)
                return QString::fromUtf8(sqlite3_errmsg(on));
            QString error;
            // sqlite3_prepare_v2 compiles only the first statement, so anything but whitespace
            // left in tail means a second statement.
            if (tail && QByteArray(tail).trimmed().size() > 0)
                error = QStringLiteral("more than one statement");
            *count = sqlite3_bind_parameter_count(stmt);
            for (int i = 1; i <= *count && error.isEmpty(); ++i)
                if (QByteArray(sqlite3_bind_parameter_name(stmt, i)) != "?" + QByteArray::number(i))
                    error = QStringLiteral("placeholder %1 unused").arg(i);
            sqlite3_finalize(stmt);
            return error;
        };
        for (const StoredQuery &q : storedQueries()) {
            int count = -1;
            const QString error = prepare(db, q.sql, &count);
            QVERIFY2(error.isEmpty(), qPrintable(q.name + QStringLiteral(": ") + error));
            // For example, a query with two parameters that also reads today must have exactly ?1
            // to ?3.
            QVERIFY2(count == q.params.size() + (q.usesToday ? 1 : 0), qPrintable(q.name));
            if (q.isView) {
                // The view text is prepared on tool, which has no NAMES collation, so a view that
                // depends on it fails here.
                const QString viewError = prepare(tool, q.viewSql, &count);
                QVERIFY2(viewError.isEmpty(),
                         qPrintable(q.name + QStringLiteral(": ") + viewError));
                QVERIFY2(count == 0, qPrintable(q.name));
            }
        }
        sqlite3_close(db);
        sqlite3_close(tool);
    }

    // The lists whose rows are not single rows of one table are read only: the DISTINCT lists,
    // the union of overstays and the invoices joined with their bookings. Every other list can
    // be written back.
    void listsThatCanBeWrittenBack() {
        // Opens every query that is not an action with all parameters set to NULL and collects, in
        // catalogue order, those whose recordset cannot be written back.
        QueryPlan plan;
        QVERIFY2(plan.ok(), qPrintable(plan.error()));
        QStringList readOnly;
        for (const StoredQuery &q : storedQueries()) {
            if (q.isAction)
                continue;
            CommandPtr cmd = planQuery(plan.connection(), q.name);
            // NULL parameters are enough here because only whether the recordset can be written
            // back is checked, not its rows.
            for (int i = 0; i < cmd->parameterCount(); ++i)
                cmd->setParameter(i, QVariant());
            DbStatus st;
            const RecordsetPtr rows = cmd->open(&st);
            QVERIFY2(rows, qPrintable(q.name + QStringLiteral(": ") + st.message));
            if (!rows->updatable())
                readOnly << q.name;
        }
        QCOMPARE(readOnly,
                 (QStringList{"RQ_Customer", "RQ_Agent", "InvoiceGroupSort", "ResultGroupSort",
                              "RQ_InvoicePdIv", "RQ_InvoicePdIvNb", "RQ_InvoicePdIvNm",
                              "RQ_InvoicePdIvLv", "RQ_InvoicePdIvTt", "RQ_InvoicePdIvRm",
                              "RQ_InvoicePtIv", "RQ_InvoicePtIvNb", "RQ_InvoicePtIvRm",
                              "RQ_InvoicePtIvNm", "RQ_InvoicePtIvDt", "RQ_InvoicePtIvTt",
                              "OverStayInvNbNull", "OverStayFromNull", "OverStayUnion"}));
    }

    // A new plan holds every view for outside tools: each answers in the sqlite3 shell, with
    // as many rows as the program's own query on the same day.
    void viewsAnswerInTheShell() {
        // Unlike the plan schema test, this slot skips instead of failing when no sqlite3 shell is
        // found.
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (shell.isEmpty())
            QSKIP("no sqlite3 shell");
        // TablesAndViews makes the file hold the view objects the shell reads, and fillFixture
        // gives them rows to count.
        QueryPlan plan(QueryPlan::Make::TablesAndViews);
        QVERIFY2(plan.ok(), qPrintable(plan.error()));
        plan.fillFixture();
        // Bookings that end yesterday, today and tomorrow, so that the views of today differ.
        const QDate today = qdl::today();
        // Each booking lasts one day, from d - 1 to d; e.g. d = 0 runs from yesterday to today.
        for (int d : {-1, 0, 1})
            plan.exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Nom, "
                                     "GroupId, GroupNb) VALUES ('Room 1', ?, ?, 'Now', 'C', 0)"),
                      {today.addDays(d - 1), today.addDays(d)});
        // plan.ok is checked after the inserts, so a failed exec is reported here.
        QVERIFY2(plan.ok(), qPrintable(plan.error()));

        int views = 0;
        for (const StoredQuery &q : storedQueries()) {
            if (!q.isView)
                continue;
            ++views;
            QProcess p;
            // -bail stops the shell at the first error, so a broken view gives a non-zero exit
            // code; the name is quoted as an identifier.
            p.start(shell, {QStringLiteral("-bail"), QStringLiteral("-readonly"), plan.path(),
                            QStringLiteral("SELECT count(*) FROM \"%1\";").arg(q.name)});
            QVERIFY(p.waitForFinished(30000));
            QVERIFY2(p.exitCode() == 0, qPrintable(q.name + p.readAllStandardError()));
            // A non-numeric answer parses as 0 and then fails the comparison unless the program's
            // own query also returns no rows.
            const int shellRows = p.readAllStandardOutput().trimmed().toInt();
            const int ownRows = int(plan.rows(q.name, {}, {}).size());
            QVERIFY2(
                shellRows == ownRows,
                qPrintable(QStringLiteral("%1: %2 / %3").arg(q.name).arg(shellRows).arg(ownRows)));
        }
        // Confirms that the loop reached all 37 views and none was skipped.
        QCOMPARE(views, 37);
    }
};

QDL_TEST(QueryCatalogue)
#include "tst_QueryCatalogue.moc"
