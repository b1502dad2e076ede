// The plan's tables as a new plan file holds them, read back through the catalogue, and the
// values a row gets when it leaves columns unset.
#include "Fixtures.h"
#include "TestMain.h"

#include "core/plandb/Creation.h"
#include "core/plandb/Schema.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/db/Db.h"
#include "core/state/GlobalState.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace qdl;

// Registers ColumnType with the meta-type system so QTest::addColumn<ColumnType> and QFETCH can
// carry it through the rows of columnsThroughTheCatalogue.
Q_DECLARE_METATYPE(qdl::ColumnType)

namespace {

// A new plan made as the conversion makes it: tables and views, no rows.
QString emptyPlan(const QTemporaryDir &dir) {
    // A fresh Global_State is passed to Create_DB, so the plan is built from that state alone with
    // the conversion flag set.
    Global_State g;
    g.Flg_FromConvert = true;
    const QString path = dir.filePath(QStringLiteral("schema.qdl"));
    // Failure is reported as an empty path rather than a separate flag, which is why initTestCase
    // checks isEmpty before opening.
    return Create_DB(g, path) ? path : QString();
}

} // namespace

// Every slot shares the one plan that initTestCase creates and opens into plan_, so slots that add
// rows must leave it as they found it; rowsLeavingColumnsUnset rolls its rows back for that
// reason.
class PlanSchema : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Opened once in Update mode and used by every later slot; if initTestCase fails it stays null
    // and the remaining slots are not meaningful.
    ConnectionPtr plan_;

private Q_SLOTS:
    void initTestCase() {
        // The check on messages.ids() requires that creating the plan records no message ids while
        // this object is alive.
        qdltest::ScriptedMessages messages;
        const QString path = emptyPlan(dir_);
        QVERIFY(!path.isEmpty());
        QVERIFY(messages.ids().isEmpty());
        plan_ = Connection::open(path, ConnectMode::Update);
        QVERIFY(plan_);
    }

    // Walks the catalogue's table list in order, then for each table compares its column count and
    // each column's name, position by position, with planTable's description of the same table.
    void tablesInTheirOrderWithTheirColumnCounts() {
        const Catalog catalog(plan_, &planSchema());
        const QStringList expected = {"DataBaseInfo", "Reservation",  "Resource",   "T_BlackList",
                                      "Designation",  "Modification", "Payment",    "AccountGroup",
                                      "Header",       "Invoice",      "InvoiceAll", "Report",
                                      "Option",       "DayColor"};
        // QStringList comparison is order-sensitive, so a plan whose tables were created in a
        // different order fails here even with the same names.
        QCOMPARE(catalog.tables(nullptr), expected);
        // counts[i] belongs to expected[i], e.g. Reservation has 13 columns and Option has 1.
        const QList<int> counts = {4, 13, 3, 2, 8, 12, 7, 3, 10, 12, 15, 7, 1, 2};
        int total = 0;
        for (int i = 0; i < expected.size(); ++i) {
            const auto t = catalog.table(expected[i], nullptr);
            QVERIFY(t);
            QCOMPARE(t->columns.size(), counts[i]);
            total += int(t->columns.size());
            // Every column as described, in the described order.
            const TableInfo *d = planTable(expected[i]);
            for (int k = 0; k < counts[i]; ++k)
                QCOMPARE(t->columns[k].name, d->columns[k].name);
        }
        // The per-table counts must add up: 4+13+3+2+8+12+7+3+10+12+15+7+1+2 = 99, which guards
        // against an edit to counts that drops or shifts an entry.
        QCOMPARE(total, 99);
        // No key or relation; the index of the board's window of days and those of the invoice
        // numbers.
        QCOMPARE(plan_
                     ->scalar(QStringLiteral("SELECT group_concat(name) FROM sqlite_schema "
                                             "WHERE type='index'"),
                              {}, nullptr)
                     .toString(),
                 QStringLiteral(
                     "Reservation_LastDay,Invoice_InvoiceNb,Reservation_InvNb,Invoice_Header"));
        // A plain text search over each table's CREATE statement; because SQLite's LIKE ignores
        // ASCII case, a lowercase "unique" or "references" also counts, and any match makes the
        // count non-zero.
        QCOMPARE(
            plan_
                ->scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type='table' "
                                        "AND (sql LIKE '%PRIMARY%' OR sql LIKE '%REFERENCES%' "
                                        "OR sql LIKE '%UNIQUE%')"),
                         {}, nullptr)
                .toInt(),
            0);
    }

    // An outside tool, the sqlite3 shell, reads the plan whole: its check, its views, and the
    // board's query written out in full, through the index.
    void readByTheSqliteShell() {
        // The shell must be on the PATH; unlike the catalogue test's shell check, nothing here
        // skips when it is missing, so the test fails instead.
        QProcess shell;
        // -readonly keeps the shell from changing the plan that the other slots share; each later
        // argument runs as its own command, and each command prints its result on its own line.
        shell.start(QStringLiteral("sqlite3"),
                    {QStringLiteral("-readonly"), plan_->path(),
                     QStringLiteral("PRAGMA integrity_check"),
                     QStringLiteral("SELECT count(*) FROM RQ_Resource"),
                     QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM Reservation WHERE ") +
                         bookingLastDay(QStringLiteral("Reservation")) +
                         QStringLiteral(" >= '2026-01-01'")});
        // waitForFinished returns false both when sqlite3 could not be started and when it ran
        // past the default timeout.
        QVERIFY2(shell.waitForFinished(), "the sqlite3 shell did not run");
        QCOMPARE(shell.exitCode(), 0);
        const QString out = QString::fromUtf8(shell.readAllStandardOutput());
        // "ok" is integrity_check's answer and "0" is the row count of RQ_Resource on a plan
        // without rows.
        QVERIFY2(out.startsWith(QStringLiteral("ok\n0\n")), qPrintable(out));
        // The WHERE clause uses the exact expression bookingLastDay produces for Reservation; the
        // query plan names Reservation_LastDay only if SQLite can match that expression to the
        // index.
        QVERIFY2(out.contains(QStringLiteral("USING INDEX Reservation_LastDay")), qPrintable(out));
        // Even with exit code 0, any output on stderr fails the slot.
        QVERIFY2(shell.readAllStandardError().isEmpty(), "the shell complained");
    }

    // Each row names one column and what the catalogue must report for it; size is 0 for non-text
    // types, none (an invalid QVariant) means no default, and empty is a valid QVariant holding an
    // empty string.
    void columnsThroughTheCatalogue_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<ColumnType>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("nullable");
        QTest::addColumn<bool>("allowEmpty");
        QTest::addColumn<QVariant>("def");
        using T = ColumnType;
        const QVariant none;
        // empty differs from none both in validity and in type id, so a default of "" and a
        // missing default cannot be mistaken for each other.
        const QVariant empty(QString(QLatin1String("")));
        QTest::newRow("Version") << "DataBaseInfo"
                                 << "Version" << T::Text << 6 << false << false << none;
        QTest::newRow("MaxWaitNb") << "DataBaseInfo"
                                   << "MaxWaitNb" << T::Long << 0 << false << false << none;
        QTest::newRow("Reservation.Resource")
            << "Reservation"
            << "Resource" << T::Text << 12 << false << false << none;
        // Spelled Date_deb here while the inserts and setValue calls use Date_Deb, so the row
        // passes only if the catalogue's column lookup resolves this spelling.
        QTest::newRow("Date_Deb") << "Reservation"
                                  << "Date_deb" << T::Date << 0 << false << false << none;
        QTest::newRow("Blocage") << "Reservation"
                                 << "Blocage" << T::YesNo << 0 << false << false << QVariant(false);
        QTest::newRow("Couleur") << "Reservation"
                                 << "Couleur" << T::Integer << 0 << false << false << QVariant(5);
        QTest::newRow("Nom") << "Reservation"
                             << "Nom" << T::Text << 25 << false << false << none;
        QTest::newRow("Email") << "Reservation"
                               << "Email" << T::Text << 40 << true << true << empty;
        QTest::newRow("HowMany") << "Reservation"
                                 << "HowMany" << T::Integer << 0 << false << false << QVariant(1);
        QTest::newRow("Remarque") << "Reservation"
                                  << "Remarque" << T::Text << 250 << true << true << empty;
        // The default is the one-character string "0", not the integer 0; the type-id comparison
        // in columnsThroughTheCatalogue tells the two apart.
        QTest::newRow("Split") << "Reservation"
                               << "Split" << T::Text << 1 << true << false << QVariant("0");
        QTest::newRow("GroupId") << "Reservation"
                                 << "GroupId" << T::Text << 1 << true << false << none;
        QTest::newRow("InvNb") << "Reservation"
                               << "InvNb" << T::Long << 0 << true << false << none;
        QTest::newRow("Resource.Color")
            << "Resource"
            << "Color" << T::Integer << 0 << true << false << QVariant(5);
        QTest::newRow("Order") << "Resource"
                               << "Order" << T::Integer << 0 << true << false << QVariant(1);
        QTest::newRow("Remark") << "T_BlackList"
                                << "Remark" << T::Text << 250 << true << true << empty;
        QTest::newRow("Designation") << "Designation"
                                     << "Designation" << T::Text << 50 << false << false << none;
        // QVariant(0.0) holds a double, so the Single column's default must also come back as a
        // double for the type-id comparison to pass.
        QTest::newRow("UnitPrice")
            << "Designation"
            << "UnitPrice" << T::Single << 0 << false << false << QVariant(0.0);
        QTest::newRow("Year_NC") << "Payment"
                                 << "Year_NC" << T::Double << 0 << true << false << QVariant(0.0);
        QTest::newRow("Included") << "Modification"
                                  << "Included" << T::YesNo << 0 << false << false
                                  << QVariant(true);
        QTest::newRow("AddUp") << "Modification"
                               << "AddUp" << T::YesNo << 0 << false << false << QVariant(false);
        // Nullable and allowed to be empty but without a default, unlike Email, whose default is
        // the empty string.
        QTest::newRow("Account") << "AccountGroup"
                                 << "Account" << T::Text << 50 << true << true << none;
        QTest::newRow("Sign") << "AccountGroup"
                              << "Sign" << T::Text << 1 << true << true << none;
        QTest::newRow("IdWidth") << "Header"
                                 << "IdWidth" << T::Integer << 0 << false << false
                                 << QVariant(8000);
        QTest::newRow("LgPath") << "Header"
                                << "LgPath" << T::Text << 150 << true << true << empty;
        // No default is reported here, yet a Header row inserted without Border reads false in
        // rowsLeavingColumnsUnset, so that value is not carried by the catalogue's defaultValue.
        QTest::newRow("Border") << "Header"
                                << "Border" << T::YesNo << 0 << false << false << none;
        QTest::newRow("Invoice.From") << "Invoice"
                                      << "From" << T::Date << 0 << true << false << none;
        QTest::newRow("Invoice.AddUp")
            << "Invoice"
            << "AddUp" << T::Text << 1 << false << false << QVariant("N");
        QTest::newRow("Invoice.Printed")
            << "Invoice"
            << "Printed" << T::Text << 1 << false << false << QVariant("Y");
        QTest::newRow("InvoiceAll.UPrice")
            << "InvoiceAll"
            << "UPriceIncluded" << T::Double << 0 << true << false << none;
        QTest::newRow("InvoiceAll.GroupId")
            << "InvoiceAll"
            << "GroupId" << T::Text << 1 << true << false << QVariant("C");
        // The default is an int 0, whereas the Long column MaxWaitNb has no default at all.
        QTest::newRow("InvoiceAll.GroupNb")
            << "InvoiceAll"
            << "GroupNb" << T::Long << 0 << true << false << QVariant(0);
        QTest::newRow("Report.Group") << "Report"
                                      << "Group" << T::Integer << 0 << false << false << none;
        QTest::newRow("Report.ToRate") << "Report"
                                       << "ToRate" << T::Text << 10 << true << true << empty;
        QTest::newRow("Option") << "Option"
                                << "Option" << T::Memo << 0 << true << true << empty;
        QTest::newRow("IdDay") << "DayColor"
                               << "IdDay" << T::Date << 0 << false << false << none;
        QTest::newRow("DayColor.Color")
            << "DayColor"
            << "Color" << T::Integer << 0 << true << false << QVariant(0);
    }
    // Builds a fresh Catalog for each row, finds the table and column, and compares every
    // attribute; the default is compared first by validity and only then by type id and value, so
    // 0, 0.0 and "0" all count as different.
    void columnsThroughTheCatalogue() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(ColumnType, type);
        QFETCH(int, size);
        QFETCH(bool, nullable);
        QFETCH(bool, allowEmpty);
        QFETCH(QVariant, def);
        const auto t = Catalog(plan_, &planSchema()).table(table, nullptr);
        QVERIFY(t);
        const ColumnInfo *c = t->column(column);
        QVERIFY(c);
        QCOMPARE(c->type, type);
        QCOMPARE(c->size, size);
        QCOMPARE(c->nullable, nullable);
        QCOMPARE(c->allowEmpty, allowEmpty);
        QCOMPARE(c->defaultValue.isValid(), def.isValid());
        if (def.isValid()) {
            QCOMPARE(c->defaultValue.typeId(), def.typeId());
            QCOMPARE(c->defaultValue, def);
        }
    }

    // Adds a Reservation row through a Recordset, setting only resource, dates and name, and reads
    // back what the file filled in; raw inserts then probe Invoice, InvoiceAll and Header, and
    // everything runs inside one transaction that is rolled back at the end.
    void rowsLeavingColumnsUnset() {
        Transaction tx(plan_);
        RecordsetPtr r = Recordset::openTable(plan_, QStringLiteral("Reservation"), nullptr);
        QVERIFY(r->addNew().ok());
        QVERIFY(r->setValue(QStringLiteral("Resource"), QStringLiteral("Room 1")).ok());
        QVERIFY(r->setValue(QStringLiteral("Date_Deb"), QDate(2026, 3, 1)).ok());
        QVERIFY(r->setValue(QStringLiteral("Date_Fin"), QDate(2026, 3, 4)).ok());
        QVERIFY(r->setValue(QStringLiteral("Nom"), QStringLiteral("Martin")).ok());
        // The values read after update reflect what the file supplied for the columns left unset.
        QVERIFY(r->update().ok());
        QCOMPARE(r->value(QStringLiteral("Blocage")), QVariant(false));
        QCOMPARE(r->value(QStringLiteral("Couleur")), QVariant(5));
        QCOMPARE(r->value(QStringLiteral("HowMany")), QVariant(1));
        QCOMPARE(r->value(QStringLiteral("Split")), QVariant(QStringLiteral("0")));
        // Email reads as an empty string and, as the next check requires, not as a null value,
        // because its default is "" rather than NULL.
        QCOMPARE(r->value(QStringLiteral("Email")), QVariant(QString()));
        QVERIFY(!r->value(QStringLiteral("Email")).isNull());
        QCOMPARE(r->value(QStringLiteral("Remarque")).toString(), QString());
        // GroupId, GroupNb and InvNb have no default in this table, so a row that leaves them
        // unset holds NULL.
        QVERIFY(r->isNull(QStringLiteral("GroupId")));
        QVERIFY(r->isNull(QStringLiteral("GroupNb")));
        QVERIFY(r->isNull(QStringLiteral("InvNb")));
        // A group head keeps the empty resource.
        QVERIFY(plan_
                    ->execute(
                        QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                       "Nom, Split, GroupId) VALUES ('', ?, ?, 'Agent', '3', 'A')"),
                        {QDate(2026, 3, 1), QDate(2026, 3, 2)})
                    .ok());

        // Only InvoiceNb and Typ are given, so AddUp, Printed and Fixed must come from the file's
        // defaults.
        QVERIFY(
            plan_->execute(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ) VALUES (-1, '0')"))
                .ok());
        // The transaction has added exactly one Invoice row to a new plan, so the recordset's
        // current row is the one just inserted.
        RecordsetPtr inv = Recordset::openTable(plan_, QStringLiteral("Invoice"), nullptr);
        QCOMPARE(inv->value(QStringLiteral("AddUp")).toString(), QStringLiteral("N"));
        QCOMPARE(inv->value(QStringLiteral("Printed")).toString(), QStringLiteral("Y"));
        // Fixed is not in the data table; its default must read as a double 0.
        QCOMPARE(inv->value(QStringLiteral("Fixed")), QVariant(0.0));

        QVERIFY(plan_
                    ->execute(
                        QStringLiteral("INSERT INTO InvoiceAll (InvoiceNb, AddUp) VALUES (3, 'Y')"))
                    .ok());
        RecordsetPtr all = Recordset::openTable(plan_, QStringLiteral("InvoiceAll"), nullptr);
        QCOMPARE(all->value(QStringLiteral("GroupId")).toString(), QStringLiteral("C"));
        QCOMPARE(all->value(QStringLiteral("GroupNb")), QVariant(0));
        // Resource has no default in InvoiceAll, so it stays NULL.
        QVERIFY(all->isNull(QStringLiteral("Resource")));

        // All eight position values are given; Border and LgPath are left for the file to fill.
        QVERIFY(plan_
                    ->execute(QStringLiteral(
                        "INSERT INTO Header (IdLeft, IdTop, IdHeight, IdWidth, LgLeft, "
                        "LgTop, LgHeight, LgWidth) VALUES (1,2,3,4,5,6,7,8)"))
                    .ok());
        RecordsetPtr h = Recordset::openTable(plan_, QStringLiteral("Header"), nullptr);
        QCOMPARE(h->value(QStringLiteral("Border")), QVariant(false));
        QCOMPARE(h->value(QStringLiteral("LgPath")).toString(), QString());
        // Required columns stay required.
        QCOMPARE(plan_->execute(QStringLiteral("INSERT INTO Invoice (InvoiceNb) VALUES (1)")).error,
                 DbError::Constraint);
        // Rolling back removes every row added above, so later slots again see a plan without
        // rows.
        QVERIFY(tx.rollback().ok());
    }

    // Each row is a text column with its declared size; textSizes checks that size characters are
    // accepted and size + 1 are refused.
    void textSizes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("size");
        QTest::newRow("booking resource") << "Reservation"
                                          << "Resource" << 12;
        QTest::newRow("resource") << "Resource"
                                  << "Resource" << 12;
        QTest::newRow("name") << "Reservation"
                              << "Nom" << 25;
        QTest::newRow("e-mail") << "Reservation"
                                << "Email" << 40;
        QTest::newRow("remark") << "Reservation"
                                << "Remarque" << 250;
        QTest::newRow("black-list remark") << "T_BlackList"
                                           << "Remark" << 250;
        QTest::newRow("account") << "Designation"
                                 << "Designation" << 50;
        QTest::newRow("group") << "AccountGroup"
                               << "Group" << 50;
        QTest::newRow("logo") << "Header"
                              << "LgPath" << 150;
        QTest::newRow("version") << "DataBaseInfo"
                                 << "Version" << 6;
    }
    void textSizes() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, size);
        Transaction tx(plan_);
        RecordsetPtr r = Recordset::openTable(plan_, table, nullptr);
        QVERIFY(r);
        QVERIFY(r->addNew().ok());
        // For Version, with size 6, a string of seven 'x' characters is refused by setValue
        // itself, before anything reaches the file.
        QCOMPARE(r->setValue(column, QString(size + 1, QLatin1Char('x'))).error,
                 DbError::TextTooLong);
        // The limit is inclusive: exactly size characters are accepted.
        QVERIFY(r->setValue(column, QString(size, QLatin1Char('x'))).ok());
        // The file refuses the longer text as well.
        const TableInfo *t = planTable(table);
        QStringList cols, marks;
        QVariantList values;
        for (const ColumnInfo &c : t->columns) {
            // Skips the columns the file can fill itself: nullable ones, those with a default, and
            // YesNo columns, which read false when left unset.
            if (c.nullable || c.defaultValue.isValid() || c.type == ColumnType::YesNo)
                continue;
            cols << QLatin1Char('"') + c.name + QLatin1Char('"');
            marks << QStringLiteral("?");
            // The tested column gets size + 1 characters, Date columns a date, other Text columns
            // "x", and every other type 1.
            values << (c.name == column             ? QVariant(QString(size + 1, QLatin1Char('x')))
                       : c.type == ColumnType::Date ? QVariant(QDate(2026, 1, 1))
                       : c.type == ColumnType::Text ? QVariant(QStringLiteral("x"))
                                                    : QVariant(1));
        }
        // A tested column that was skipped above, such as the nullable Email, is appended so the
        // insert still carries the long text.
        if (!cols.contains(QLatin1Char('"') + column + QLatin1Char('"'))) {
            cols << QLatin1Char('"') + column + QLatin1Char('"');
            marks << QStringLiteral("?");
            values << QString(size + 1, QLatin1Char('x'));
        }
        // Table and column names are quoted because some of them, such as Order and Group, are SQL
        // keywords.
        QCOMPARE(plan_
                     ->execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                   .arg(table, cols.join(','), marks.join(',')),
                               values)
                     .error,
                 DbError::TextTooLong);
    }

    // Runs both checks on the new plan, then shows that a file with one column missing and an
    // empty database are each refused as NotADatabase, and that checking leaves the file's bytes
    // unchanged.
    void planChecks() {
        QVERIFY(checkPlanStructure(plan_).ok());
        QVERIFY(quickCheckPlan(plan_).ok());
        // The check leaves the connection refusing texts longer than their columns.
        QCOMPARE(plan_
                     ->execute(QStringLiteral("INSERT INTO DataBaseInfo (Version, MaxInvNb, "
                                              "MaxWaitNb, MaxGroupNb) VALUES (?, 0, 0, 0)"),
                               {QStringLiteral("1234567")})
                     .error,
                 DbError::TextTooLong);
        QTemporaryDir dir;
        // A plan whose table lacks a column is not a plan of ours.
        const QString path = dir.filePath(QStringLiteral("short.qdl"));
        {
            // The inner scope ends the connection before the file is read and checked on its own.
            ConnectionPtr c = Connection::create(path);
            QVERIFY(c);
            for (const TableInfo &t : planTables()) {
                TableInfo shorter = t;
                // Only Invoice loses its last column; the later message check shows that column is
                // Printed.
                if (t.name == QLatin1String("Invoice"))
                    shorter.columns.removeLast();
                QVERIFY(c->execute(createTableSql(shorter)).ok());
            }
        }
        // The file's bytes are captured before the check and compared afterwards, proving that
        // quickCheckPlanFile writes nothing, even to a file it refuses.
        const QByteArray before = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        const DbStatus st = quickCheckPlanFile(path);
        QCOMPARE(st.error, DbError::NotADatabase);
        // The refusal names the missing column, not just the error code.
        QVERIFY(st.message.contains(QStringLiteral("Printed")));
        const QByteArray after = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QCOMPARE(after, before);
        // An empty database is not a plan either.
        const QString other = dir.filePath(QStringLiteral("other.qdl"));
        { QVERIFY(Connection::create(other)); }
        QCOMPARE(quickCheckPlanFile(other).error, DbError::NotADatabase);
    }
};

// The moc output is included after this macro because the Q_OBJECT class is defined in this source
// file.
QDL_TEST(PlanSchema)
#include "tst_PlanSchema.moc"
