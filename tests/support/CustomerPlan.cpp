/*
 * Builds a station with a plan of tables and views, and gives tests one-call inserts into
 * Reservation and T_BlackList plus readers that return those rows as strings. Null cells come back
 * as "<null>" so a test can tell them from empty text.
 */
#include "CustomerPlan.h"

#include "core/platform/db/Recordset.h"

namespace qdltest {

using namespace qdl;

namespace {
QString shown(const QVariant &v) {
    // Only an invalid QVariant becomes "<null>", so a valid empty string stays empty and is not
    // taken for Null.
    return v.isValid() ? v.toString() : QStringLiteral("<null>");
}
} // namespace

CustomerPlan::CustomerPlan(QDate today) : StationFixture(today) {
    withPlan(QStringLiteral("board.qdl"), Make::TablesAndViews);
}

qint64 CustomerPlan::addCustomer(const QString &nom, const QVariant &email, const QVariant &remark,
                                 const QString &groupId) {
    // The four placeholders are bound in order to name, e-mail, remark and group code. Every other
    // column gets a fixed value, so rows differ only in these four.
    return insertRow(
        QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, "
                       "Nom, Email, HowMany, Remarque, Split, GroupId, GroupNb) VALUES ('R1', "
                       "'2026-03-01', '2026-03-03', 0, 0, ?, ?, 1, ?, '0', ?, 0)"),
        {nom, email, remark, groupId});
}

void CustomerPlan::addBlackList(const QString &nom, const QVariant &remark) {
    exec(QStringLiteral("INSERT INTO T_BlackList (Nom, Remark) VALUES (?, ?)"), {nom, remark});
}

QStringList CustomerPlan::booking(qint64 rowid) {
    const RecordsetPtr rs = Recordset::openSql(
        connection(),
        QStringLiteral("SELECT Nom, Email, Remarque FROM Reservation WHERE rowid = ?"), {rowid},
        nullptr);
    // An empty list covers both a query that could not be opened and a row that no longer exists.
    if (!rs || rs->eof())
        return {};
    return {shown(rs->value(0)), shown(rs->value(1)), shown(rs->value(2))};
}

QList<QStringList> CustomerPlan::blackList() {
    QList<QStringList> rows;
    // Ordering by rowid returns the rows in insertion order, which tests can compare against the
    // order of their addBlackList calls.
    const RecordsetPtr rs = Recordset::openSql(
        connection(), QStringLiteral("SELECT Nom, Remark FROM T_BlackList ORDER BY rowid"), {},
        nullptr);
    if (!rs)
        return rows;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        rows.append({shown(rs->value(0)), shown(rs->value(1))});
    return rows;
}

} // namespace qdltest
