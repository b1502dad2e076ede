/*
 * Builds the small plan database for the stored-query tests, loads the shared fixture into it, and
 * reads query results back as text rows. The constructor makes the plan file on the station and
 * opens the connection, and fillFixture then inserts every row through exec. rows() and run() look
 * up a stored query by name with planQuery, bind the parameters by position, and then either open
 * a recordset or execute the command. A failure comes back as one "ERROR: " row or as -1 rather
 * than stopping the test, so the comparison that follows shows it. The free helpers build the
 * parameter list for RQ_Reservation and compare result lists in order or as sets.
 */
#include "QueryPlan.h"

#include "core/plandb/StoredQueries.h"

#include <QTest>

namespace qdltest {

using namespace qdl;

// Today is the system date when the station is made, and cases that need a fixed today set it per
// case with FixedToday.
QueryPlan::QueryPlan(Make make) : StationFixture(QDate::currentDate()) {
    withPlan(QStringLiteral("queries.qdl"), make);
    // The returned connection is not kept here; ok() calls connection() again and tests it for
    // null.
    connection();
}

// Both an invalid and a Null value read "<null>". Dates are ISO, so they read like "2026-03-10"
// whatever the locale. Anything else goes through QVariant::toString, so the integer 3 reads "3"
// and a bool reads "true" or "false".
static QString text(const QVariant &v) {
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

QStringList QueryPlan::rows(const QString &name, const QVariantList &params,
                            const QStringList &columns) {
    DbStatus status;
    // The status is passed in so that its message can go into the error row; run() passes none and
    // can only return -1.
    CommandPtr command = planQuery(connection(), name, &status);
    if (!command)
        return {QStringLiteral("ERROR: ") + status.message};
    // Parameter i of the list binds to position i of the query, so callers must give them in the
    // query's declared order.
    for (int i = 0; i < params.size(); ++i)
        command->setParameter(i, params.at(i));
    RecordsetPtr rs = command->open(&status);
    if (!rs)
        return {QStringLiteral("ERROR: ") + status.message};
    QStringList out;
    // Rows are kept in the recordset's order; compareRows does the sorting when a query has no
    // order.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList values;
        for (const QString &c : columns) {
            // One missing column abandons the whole read, including rows already built, so a
            // misspelt column name shows up as an error row instead of empty values.
            if (!rs->hasField(c))
                return {QStringLiteral("ERROR: no field ") + c};
            values << text(rs->value(c));
        }
        // For example, columns {"Nom", "Split"} over the second part of the split booking give
        // "Split|2".
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

int QueryPlan::run(const QString &name, const QVariantList &params) {
    CommandPtr command = planQuery(connection(), name);
    if (!command)
        return -1;
    for (int i = 0; i < params.size(); ++i)
        command->setParameter(i, params.at(i));
    int written = 0;
    // A false return from execute gives -1 whatever `written` holds, so a write of zero rows still
    // returns 0.
    return command->execute(&written) ? written : -1;
}

// The lists are taken by value, so the sorting leaves the caller's lists alone. The sort is
// case-sensitive and keeps duplicates, so two "Split" rows must still appear twice.
void compareRows(QStringList got, QStringList expected, bool ordered) {
    if (!ordered) {
        got.sort();
        expected.sort();
    }
    // On a mismatch QCOMPARE records the failure for the running test function and returns from
    // this helper only.
    QCOMPARE(got, expected);
}

QVariantList reservationParams(const QDate &first, const QDate &last,
                               const QList<QPair<int, QString>> &slots) {
    // Indexes 0 and 1 are the window days, and slot n lands at index n + 1. Slot 1 goes to index 2
    // and slot 40 to index 41, which makes 42 parameters. Free slots are the empty text, not Null;
    // the Null case is built by hand in the tests.
    QVariantList p{first, last};
    for (int i = 1; i <= 40; ++i)
        p << QString(QLatin1String(""));
    // When the same slot is given twice, the later resource overwrites the earlier one.
    for (const auto &[slot, resource] : slots)
        p[slot + 1] = resource;
    return p;
}

// The resources are inserted out of their "Order" values, so a board-order result must come from
// that column and not from insertion order.
void QueryPlan::fillFixture() {
    exec(QStringLiteral("INSERT INTO Resource (Resource, Color, \"Order\") VALUES "
                        "('Room 2', 1, 2), ('Suite', 2, 3), ('Room 1', 0, 1)"));

    // Bookings of March 2026 around the window 10 to 12 March, and older ones.
    //   Resource  arrival  departure  name          split GroupId GroupNb InvNb HowMany remark
    const char *bookings[][10] = {
        {"Room 1", "2026-03-01", "2026-03-09", "EndsBefore", "0", "C", "0", nullptr, "1", ""},
        {"Room 1", "2026-03-05", "2026-03-10", "EndsOnFirst", "0", "C", "0", "-1", "2", ""},
        {"Room 1", "2026-03-12", "2026-03-15", "StartsOnLast", "0", "C", "0", nullptr, "1", ""},
        {"Room 1", "2026-03-13", "2026-03-20", "StartsAfter", "0", "C", "0", nullptr, "1", ""},
        {"Room 2", "2026-03-01", "2026-03-20", "Spans", "0", "C", "0", nullptr, "3", ""},
        {"Room 2", "2026-03-11", "2026-03-11", "Inside", "0", "C", "0", nullptr, "1", ""},
        {"Suite", "2026-03-10", "2026-03-12", "OtherRoom", "0", "C", "0", nullptr, "1", ""},
        // Group 7, booked by an agent, invoiced with number 8 (posted).
        {"", "2026-01-20", "2026-01-25", "Agency", "3", "A", "7", "8", "4", ""},
        {"Room 9", "2026-01-20", "2026-01-25", "Member", "0", "C", "7", "8", "2", ""},
        {"Room 1", "2026-01-20", "2026-01-25", "Member2", "0", "C", "7", "8", "2", ""},
        {"Room 2", "2026-03-02", "2026-03-04", "Posted", "0", "C", "0", "5", "1", ""},
        // A split booking with one waiting invoice.
        {"Room 2", "2026-03-20", "2026-03-22", "Split", "1", "C", "0", "-2", "1", ""},
        {"Room 1", "2026-03-22", "2026-03-25", "Split", "2", "C", "0", "-2", "1", ""},
        {"Room 2", "2026-03-07", "2026-03-07", "NullGroup", "0", "C", nullptr, nullptr, "1", ""},
        // One customer under three spellings, with two remarks.
        {"Suite", "2026-02-01", "2026-02-03", "dupont", "0", "C", "0", nullptr, "1", "rem A"},
        {"Suite", "2026-02-05", "2026-02-07", "Dupont", "0", "C", "0", nullptr, "1", "rem B"},
        {"Suite", "2026-02-09", "2026-02-10", "DUPONT", "0", "C", "0", nullptr, "1", "rem A"},
        // Group 9 over several resources, in the window.
        {"", "2026-03-08", "2026-03-12", "Tour", "3", "L", "9", nullptr, "1", ""},
        {"Room 9", "2026-03-09", "2026-03-12", "TourMember", "0", "C", "9", nullptr, "1", ""},
    };
    // A nullptr becomes a Null QVariant, which is how the table rows mark missing group or invoice
    // numbers. The empty text "" stays an empty string, which is how the group-head rows store
    // their resource.
    const auto value = [](const char *s) {
        return s ? QVariant(QString::fromUtf8(s)) : QVariant();
    };
    // Columns 6 and 7 (GroupNb, InvNb) are bound as integers or Null, and column 8 (HowMany) is
    // always an integer.
    for (const auto &b : bookings)
        exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Nom, Split, "
                            "GroupId, GroupNb, InvNb, HowMany, Remarque) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {value(b[0]), value(b[1]), value(b[2]), value(b[3]), value(b[4]), value(b[5]),
              b[6] ? QVariant(QByteArray(b[6]).toInt()) : QVariant(),
              b[7] ? QVariant(QByteArray(b[7]).toInt()) : QVariant(), QByteArray(b[8]).toInt(),
              value(b[9])});

    // The names are in mixed case and out of order, so the BlackList case checks sorting without
    // regard to case.
    exec(QStringLiteral("INSERT INTO T_BlackList (Nom, Remark) VALUES "
                        "('zed', 'z'), ('Alpha', 'a'), ('beta', 'b')"));
    exec(QStringLiteral("INSERT INTO Designation (Designation, UnitPrice) VALUES "
                        "('Room', 50), ('breakfast', 8), ('Tax', 1)"));
    exec(QStringLiteral("INSERT INTO Modification (Modification) VALUES ('VAT'), ('discount')"));
    exec(QStringLiteral("INSERT INTO Payment (Payment) VALUES ('Visa'), ('cash'), ('Cheque')"));
    // Invoicing groups (sign blank) G1, G2; accounting groups R1, R2.
    exec(QStringLiteral("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES "
                        "('G2', 'b', ' '), ('R1', 'x', '+'), ('G1', 'c', ' '), ('G1', 'a', ' '), "
                        "('R2', 'y', '+'), ('R1', 'w', '-')"));
    // The colours are inserted out of date order. The 9th and 13th lie just outside the 10 to 12
    // March window, so both bounds are tested.
    exec(QStringLiteral("INSERT INTO DayColor (IdDay, Color) VALUES ('2026-03-13', 1), "
                        "('2026-03-11', 2), ('2026-03-09', 3), ('2026-03-12', 4), "
                        "('2026-03-10', 1)"));

    // Invoice header rows (type 0): waiting ones negative, posted ones positive.
    //   number  customer  posted on  leaving  posted total  waiting total  AddUp  Fixed
    const char *headers[][8] = {
        {"-1", "EndsOnFirst", nullptr, "2026-03-10", "0", "100", "N", "0"},
        {"-2", "Split", nullptr, "2026-03-25", "0", "300", "N", "0"},
        {"-3", "Orphan", nullptr, "2026-03-01", "0", "50", "N", "0"}, // no booking carries it
        {"-4", "cash b", nullptr, "2026-03-05", "0", "20", "Y", "0"},
        {"-5", "Cash a", nullptr, "2026-03-02", "0", "70", "Y", "0"},
        {"5", "Posted", "2026-03-04", "2026-03-04", "80", "0", "N", "0"},
        {"6", "Cash old", "2025-12-31", "2025-12-31", "10", "0", "Y", "0"},
        {"7", "cash new", "2026-01-01", "2026-01-01", "30", "0", "Y", "1"},
        {"8", "Agency", "2026-02-01", "2026-01-25", "500", "0", "N", "0"},
        {"9", "Odd", "2026-02-02", "2026-02-02", "5", "0", "X", "0"}, // neither kind
    };
    // Every header is type '0' with Printed 'N'. A nullptr posted date binds as Null, and waiting
    // invoices are told apart by that Null date.
    for (const auto &h : headers)
        exec(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\", \"To\", "
                            "UPriceIncluded, PriceNotIncluded, AddUp, Fixed, Printed) "
                            "VALUES (?, '0', ?, ?, ?, ?, ?, ?, ?, 'N')"),
             {QByteArray(h[0]).toInt(), value(h[1]), value(h[2]), value(h[3]),
              QByteArray(h[4]).toDouble(), QByteArray(h[5]).toDouble(), value(h[6]),
              QByteArray(h[7]).toDouble()});
    // Detail rows exist only for invoice -1 (types 1 and 3) and invoice 5; the other headers have
    // none.
    exec(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, QuantityAmount, "
                        "PriceNotIncluded) VALUES (-1, '1', 'Night', 2, 100), "
                        "(-1, '3', 'Cash', 0, 100), (5, '1', 'Night', 1, 80)"));
}

} // namespace qdltest
