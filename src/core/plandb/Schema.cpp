/*
 * Describes the plan's tables once in code and derives from that description the CREATE TABLE
 * texts, the index texts and the structure checks. makeTables builds the list through small column
 * helpers; planTables caches it, and the lookups return pointers into that cache. createTableSql
 * maps each column to a declared type, nullability, collation, default and length check. The
 * checks run in layers: checkPlanStructure compares the file's catalogue with the description,
 * quickCheckPages runs the engine's page check, and textsTooLong looks separately for over-long
 * texts.
 */
#include "core/plandb/Schema.h"

#include "core/plandb/StoredQueries.h"

#include "core/platform/db/Catalog.h"
#include "core/platform/db/Recordset.h"
#include "core/platform/db/Transaction.h"

#include <utility>

namespace qdl {

namespace {

// An invalid QVariant means "no default": defaultLiteral then writes no DEFAULT clause, except for
// YesNo columns.
const QVariant none;

// `size` is the most characters the column holds: createTableSql turns it into VARCHAR(size) and a
// CHECK on length.
ColumnInfo text(const QString &name, int size, bool nullable, bool allowEmpty,
                const QVariant &def = none) {
    return {name, ColumnType::Text, size, nullable, allowEmpty, def};
}

// A memo has no size, so its column gets neither a length in its type nor a length CHECK.
ColumnInfo memo(const QString &name, bool nullable, bool allowEmpty, const QVariant &def = none) {
    return {name, ColumnType::Memo, 0, nullable, allowEmpty, def};
}

// For non-text columns `allowEmpty` is always false.
ColumnInfo col(const QString &name, ColumnType type, bool nullable, const QVariant &def = none) {
    return {name, type, 0, nullable, false, def};
}

// The six running totals, nullable with 0.0 as default, appended after the own columns of
// Designation, Modification and Payment.
QList<ColumnInfo> totals() {
    QList<ColumnInfo> list;
    for (const char *n : {"Day", "Month", "Year", "Day_NC", "Month_NC", "Year_NC"})
        list << col(QString::fromLatin1(n), ColumnType::Double, true, 0.0);
    return list;
}

QList<TableInfo> makeTables() {
    using T = ColumnType;
    // A valid but empty QString default still yields a DEFAULT clause, since defaultLiteral quotes
    // every string; `none` yields no clause.
    const QString empty = QString(QLatin1String(""));
    QList<TableInfo> t;
    // The list's order is the creation order that planTables promises and that textsTooLong
    // reports in.
    t << TableInfo{QStringLiteral("DataBaseInfo"),
                   {text(QStringLiteral("Version"), 6, false, false),
                    col(QStringLiteral("MaxInvNb"), T::Long, false),
                    col(QStringLiteral("MaxWaitNb"), T::Long, false),
                    col(QStringLiteral("MaxGroupNb"), T::Long, false)}};
    t << TableInfo{QStringLiteral("Reservation"),
                   {text(QStringLiteral("Resource"), 12, false, false),
                    col(QStringLiteral("Date_Deb"), T::Date, false),
                    col(QStringLiteral("Date_Fin"), T::Date, false),
                    col(QStringLiteral("Blocage"), T::YesNo, false, false),
                    col(QStringLiteral("Couleur"), T::Integer, false, 5),
                    text(QStringLiteral("Nom"), 25, false, false),
                    text(QStringLiteral("Email"), 40, true, true, empty),
                    col(QStringLiteral("HowMany"), T::Integer, false, 1),
                    text(QStringLiteral("Remarque"), 250, true, true, empty),
                    text(QStringLiteral("Split"), 1, true, false, QStringLiteral("0")),
                    text(QStringLiteral("GroupId"), 1, true, false),
                    col(QStringLiteral("GroupNb"), T::Long, true),
                    col(QStringLiteral("InvNb"), T::Long, true)}};
    t << TableInfo{QStringLiteral("Resource"),
                   {text(QStringLiteral("Resource"), 12, false, false),
                    col(QStringLiteral("Color"), T::Integer, true, 5),
                    col(QStringLiteral("Order"), T::Integer, true, 1)}};
    t << TableInfo{QStringLiteral("T_BlackList"),
                   {text(QStringLiteral("Nom"), 25, false, false),
                    text(QStringLiteral("Remark"), 250, true, true, empty)}};
    t << TableInfo{QStringLiteral("Designation"),
                   QList<ColumnInfo>{text(QStringLiteral("Designation"), 50, false, false),
                                     col(QStringLiteral("UnitPrice"), T::Single, false, 0.0)} +
                       totals()};
    t << TableInfo{QStringLiteral("Modification"),
                   QList<ColumnInfo>{text(QStringLiteral("Modification"), 50, false, false),
                                     col(QStringLiteral("Fixed"), T::Single, false, 0.0),
                                     col(QStringLiteral("Rate"), T::Single, false, 0.0),
                                     col(QStringLiteral("Included"), T::YesNo, false, true),
                                     col(QStringLiteral("AddUp"), T::YesNo, false, false),
                                     col(QStringLiteral("Printed"), T::YesNo, false, true)} +
                       totals()};
    t << TableInfo{QStringLiteral("Payment"),
                   QList<ColumnInfo>{text(QStringLiteral("Payment"), 50, false, false)} + totals()};
    t << TableInfo{QStringLiteral("AccountGroup"),
                   {text(QStringLiteral("Group"), 50, false, false),
                    text(QStringLiteral("Account"), 50, true, true),
                    text(QStringLiteral("Sign"), 1, true, true)}};
    t << TableInfo{QStringLiteral("Header"),
                   {col(QStringLiteral("IdLeft"), T::Integer, false, 200),
                    col(QStringLiteral("IdTop"), T::Integer, false, 200),
                    col(QStringLiteral("IdHeight"), T::Integer, false, 2000),
                    col(QStringLiteral("IdWidth"), T::Integer, false, 8000),
                    text(QStringLiteral("LgPath"), 150, true, true, empty),
                    col(QStringLiteral("LgLeft"), T::Integer, false, 0),
                    col(QStringLiteral("LgTop"), T::Integer, false, 0),
                    col(QStringLiteral("LgHeight"), T::Integer, false, 0),
                    col(QStringLiteral("LgWidth"), T::Integer, false, 0),
                    col(QStringLiteral("Border"), T::YesNo, false)}};
    // Unlike Modification, whose AddUp and Printed are YesNo columns, here they are one-letter
    // texts with "N" and "Y" as defaults, and the stored queries compare them with 'Y' and 'N'.
    t << TableInfo{
        QStringLiteral("Invoice"),
        {col(QStringLiteral("InvoiceNb"), T::Long, false),
         text(QStringLiteral("Typ"), 1, false, false), text(QStringLiteral("Lib"), 50, true, false),
         col(QStringLiteral("From"), T::Date, true), col(QStringLiteral("To"), T::Date, true),
         col(QStringLiteral("Fixed"), T::Double, false, 0.0),
         col(QStringLiteral("Rate"), T::Double, false, 0.0),
         col(QStringLiteral("QuantityAmount"), T::Double, false, 0.0),
         col(QStringLiteral("UPriceIncluded"), T::Double, false, 0.0),
         col(QStringLiteral("PriceNotIncluded"), T::Double, false, 0.0),
         text(QStringLiteral("AddUp"), 1, false, false, QStringLiteral("N")),
         text(QStringLiteral("Printed"), 1, false, false, QStringLiteral("Y"))}};
    t << TableInfo{QStringLiteral("InvoiceAll"),
                   {col(QStringLiteral("InvoiceNb"), T::Long, false),
                    text(QStringLiteral("Lib"), 50, true, false),
                    col(QStringLiteral("From"), T::Date, true),
                    col(QStringLiteral("To"), T::Date, true),
                    col(QStringLiteral("UPriceIncluded"), T::Double, true),
                    col(QStringLiteral("PriceNotIncluded"), T::Double, true),
                    text(QStringLiteral("AddUp"), 1, false, false),
                    text(QStringLiteral("Resource"), 12, true, false),
                    col(QStringLiteral("Date_Deb"), T::Date, true),
                    col(QStringLiteral("Date_Fin"), T::Date, true),
                    text(QStringLiteral("Remarque"), 250, true, false),
                    text(QStringLiteral("Split"), 1, true, false),
                    text(QStringLiteral("GroupId"), 1, true, false, QStringLiteral("C")),
                    col(QStringLiteral("GroupNb"), T::Long, true, 0),
                    col(QStringLiteral("Fixed"), T::Double, false, 0.0)}};
    t << TableInfo{QStringLiteral("Report"),
                   {col(QStringLiteral("Group"), T::Integer, false),
                    text(QStringLiteral("Lib"), 50, true, true, empty),
                    text(QStringLiteral("FromFixed"), 10, true, true, empty),
                    text(QStringLiteral("ToRate"), 10, true, true, empty),
                    text(QStringLiteral("QuantityAmount"), 20, true, true, empty),
                    text(QStringLiteral("UPriceIncluded"), 20, true, true, empty),
                    text(QStringLiteral("PriceNotIncluded"), 20, true, true, empty)}};
    t << TableInfo{QStringLiteral("Option"), {memo(QStringLiteral("Option"), true, true, empty)}};
    t << TableInfo{QStringLiteral("DayColor"),
                   {col(QStringLiteral("IdDay"), T::Date, false),
                    col(QStringLiteral("Color"), T::Integer, true, 0)}};
    return t;
}

// The engine derives each column's affinity from these names: SMALLINT and INTEGER give integers,
// FLOAT and DOUBLE reals, and DATETEXT contains TEXT, so dates keep text affinity and compare as
// 'YYYY-MM-DD' texts.
QString declType(const ColumnInfo &c) {
    switch (c.type) {
    case ColumnType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(c.size);
    case ColumnType::Memo:
        return QStringLiteral("TEXT");
    case ColumnType::Long:
        return QStringLiteral("INTEGER");
    case ColumnType::Integer:
        return QStringLiteral("SMALLINT");
    case ColumnType::Single:
        return QStringLiteral("FLOAT");
    case ColumnType::Double:
        return QStringLiteral("DOUBLE");
    case ColumnType::Date:
        return QStringLiteral("DATETEXT");
    case ColumnType::YesNo:
        return QStringLiteral("BOOLEAN");
    }
    // Reached only for a ColumnType value outside the cases above.
    return QStringLiteral("TEXT");
}

// Builds the SQL text of a column's default from the type the QVariant holds: true gives 1, a
// string has its single quotes doubled and is wrapped in quotes, and an int such as Couleur's 5
// falls through to toString, giving 5.
QString defaultLiteral(const ColumnInfo &c) {
    const QVariant &d = c.defaultValue;
    // A YesNo column without a default still gets DEFAULT 0 (Header.Border); any other column
    // without one gets no DEFAULT.
    if (!d.isValid())
        return c.type == ColumnType::YesNo ? QStringLiteral("0") : QString();
    if (d.typeId() == QMetaType::Bool)
        return d.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (d.typeId() == QMetaType::QString) {
        QString t = d.toString();
        t.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    if (d.typeId() == QMetaType::Double) {
        const double v = d.toDouble();
        // Whole doubles are written without a fraction: 0.0 gives "0", while 2.5 falls to 'g' with
        // 17 digits and gives "2.5".
        if (v == double(qint64(v)))
            return QString::number(qint64(v));
        return QString::number(v, 'g', 17);
    }
    return d.toString();
}

} // namespace

// Built on the first call only; the list lives until the program ends, so the pointers from
// planTable and planColumn stay valid.
const QList<TableInfo> &planTables() {
    static const QList<TableInfo> tables = makeTables();
    return tables;
}

// Linear search without case; the first table whose name matches is returned.
const TableInfo *planTable(const QString &name) {
    for (const TableInfo &t : planTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const ColumnInfo *planColumn(const QString &table, const QString &column) {
    const TableInfo *t = planTable(table);
    return t ? t->column(column) : nullptr;
}

// Example: text("Nom", 25, false, false) gives the quoted name, then VARCHAR(25) NOT NULL COLLATE
// NOCASE and CHECK(length(quoted name) <= 25); a memo gets TEXT with NOCASE and no CHECK.
QString createTableSql(const TableInfo &table) {
    QStringList cols;
    for (const ColumnInfo &c : table.columns) {
        QString s = quoted(c.name) + QLatin1Char(' ') + declType(c);
        if (!c.nullable)
            s += QStringLiteral(" NOT NULL");
        if (c.type == ColumnType::Text || c.type == ColumnType::Memo)
            s += QStringLiteral(" COLLATE NOCASE");
        // An empty literal means no default, so the clause is left out.
        if (const QString d = defaultLiteral(c); !d.isEmpty())
            s += QStringLiteral(" DEFAULT ") + d;
        if (c.type == ColumnType::Text)
            s += QStringLiteral(" CHECK(length(%1) <= %2)").arg(quoted(c.name)).arg(c.size);
        cols << s;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quoted(table.name), cols.join(QStringLiteral(", ")));
}

// The texts have no IF NOT EXISTS, so a table that already exists fails the step, and the commit
// is skipped.
DbStatus createPlanTables(const ConnectionPtr &connection) {
    Transaction tx(connection);
    if (!tx.status())
        return tx.status();
    for (const TableInfo &t : planTables()) {
        const DbStatus st = connection->execute(createTableSql(t));
        if (!st)
            return st;
    }
    return tx.commit();
}

// Example: "Reservation" gives max(ifnull(Reservation.Date_Deb, ''), ifnull(Reservation.Date_Fin,
// '')); the empty text sorts before every date, so a missing date never wins over a present one.
QString bookingLastDay(const QString &table) {
    const QString prefix = table.isEmpty() ? QString() : table + QLatin1Char('.');
    return QStringLiteral("max(ifnull(%1Date_Deb, ''), ifnull(%1Date_Fin, ''))").arg(prefix);
}

// Built on the first call only, with the index expression taken from bookingLastDay() unqualified.
const QStringList &planIndexes() {
    static const QStringList indexes{
        // With the two dates, a booking outside the window is passed over in the index itself.
        QStringLiteral("CREATE INDEX IF NOT EXISTS Reservation_LastDay ON Reservation "
                       "(%1, Date_Deb, Date_Fin)")
            .arg(bookingLastDay()),
        // An invoice's lines and the bookings that carry its number, found by the number.
        QStringLiteral("CREATE INDEX IF NOT EXISTS Invoice_InvoiceNb ON Invoice (InvoiceNb)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Reservation_InvNb ON Reservation (InvNb)"),
        // The invoices' headers in number order with their posting dates: the free number
        // searched when posting.
        QStringLiteral("CREATE INDEX IF NOT EXISTS Invoice_Header ON Invoice (InvoiceNb, \"From\") "
                       "WHERE Typ = '0'")};
    return indexes;
}

// Each text carries IF NOT EXISTS, so running this on a plan that already has some indexes adds
// only the missing ones; the first failure returns before the commit.
DbStatus createPlanIndexes(const ConnectionPtr &connection) {
    Transaction tx(connection);
    if (!tx.status())
        return tx.status();
    for (const QString &index : planIndexes())
        if (const DbStatus st = connection->execute(index); !st)
            return st;
    return tx.commit();
}

// Only the presence of names is compared: extra tables or columns in the file pass, and declared
// types are not checked.
DbStatus checkPlanStructure(const ConnectionPtr &connection) {
    if (!connection || !connection->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    const Catalog catalog(connection, &planSchema());
    for (const TableInfo &t : planTables()) {
        DbStatus st;
        const std::optional<TableInfo> found = catalog.table(t.name, &st);
        if (!found) {
            // UnknownQuery from the catalogue means the table is absent; an Sql error is turned
            // into NotADatabase with the engine's text; any other error, such as Busy, is returned
            // as it came.
            if (st.error == DbError::UnknownQuery)
                return DbStatus::failure(DbError::NotADatabase,
                                         QStringLiteral("The file is not a plan: it has no table "
                                                        "%1.")
                                             .arg(t.name));
            return st.error == DbError::Sql ? DbStatus::failure(DbError::NotADatabase, st.message)
                                            : st;
        }
        for (const ColumnInfo &c : t.columns)
            if (!found->column(c.name))
                return DbStatus::failure(DbError::NotADatabase,
                                         QStringLiteral("The file is not a plan: table %1 has no "
                                                        "column %2.")
                                             .arg(t.name, c.name));
    }
    return DbStatus::success();
}

// The structure check runs first, so the page check only runs on a file shaped like a plan.
DbStatus quickCheckPlan(const ConnectionPtr &connection) {
    if (const DbStatus st = checkPlanStructure(connection); !st)
        return st;
    return quickCheckPages(connection);
}

DbStatus quickCheckPages(const ConnectionPtr &connection) {
    DbStatus st;
    // The engine checks the length of texts only on a connection that may write: a text longer
    // than its column is judged apart (textsTooLong), the same in every mode, so the quick check
    // leaves the column checks out and reads the file's structure only.
    if (!(st = connection->execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"))))
        return st;
    RecordsetPtr r =
        Recordset::openSql(connection, QStringLiteral("SELECT * FROM pragma_quick_check"), {}, &st);
    QStringList problems;
    // The check's rows are collected only when the open returned a recordset.
    if (r)
        for (r->moveFirst(); !r->eof(); r->moveNext())
            problems << r->value(0).toString();
    r.reset();
    // Failing to switch the constraint checks back on wins over whatever the check found.
    if (const DbStatus checked =
            connection->execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
        !checked)
        return checked;
    if (st.error == DbError::Busy) // the plan was not checked: nothing is known of it
        return st;
    if (!st)
        return DbStatus::failure(DbError::NotADatabase,
                                 QStringLiteral("The plan file is damaged (%1).").arg(st.message));
    // The engine answers a clean file with the single row "ok"; otherwise the first three
    // problems, joined by "; ", go into the message, and no row at all also counts as damage.
    if (problems.size() != 1 || problems.first() != QLatin1String("ok"))
        return DbStatus::failure(DbError::NotADatabase,
                                 QStringLiteral("The plan file is damaged (%1).")
                                     .arg(problems.mid(0, 3).join(QStringLiteral("; "))));
    return DbStatus::success();
}

// One EXISTS query per table ORs the length tests of all its text columns, e.g. for T_BlackList
// length(Nom) > 25 OR length(Remark) > 250; Option and DayColor have no text column and are
// skipped.
DbRead<QStringList> textsTooLong(const ConnectionPtr &connection) {
    QStringList tables;
    DbStatus st;
    for (const TableInfo &t : planTables()) {
        QStringList tests;
        for (const ColumnInfo &c : t.columns)
            if (c.type == ColumnType::Text)
                tests << QStringLiteral("length(%1) > %2").arg(quoted(c.name)).arg(c.size);
        if (tests.isEmpty())
            continue;
        const QVariant found =
            connection->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)")
                                   .arg(quoted(t.name), tests.join(QStringLiteral(" OR "))),
                               {}, &st);
        // The first refused read stops the scan, and the list is cleared below, so a partial list
        // never goes out with a failure.
        if (!st)
            break;
        if (found.toInt() != 0)
            tables << t.name;
    }
    if (!st)
        tables.clear();
    return {std::move(tables), st};
}

// Opens in Consult mode, so the file is only read; the connection is closed whatever the check
// returned.
DbStatus quickCheckPlanFile(const QString &path) {
    DbStatus st;
    const ConnectionPtr c = Connection::open(path, ConnectMode::Consult, &st);
    if (!c)
        return st;
    st = quickCheckPlan(c);
    c->close();
    return st;
}

} // namespace qdl
