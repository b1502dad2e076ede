/*
 * Sets up a booking plan with its counter row and a station connection, and writes and reads
 * Reservation rows for the tests. It also opens the booking editor on a row, with the test's
 * actions queued for its window. Rows read back as text joined by '|', rowid first, so that tests
 * compare them as strings.
 */
#include "BookingsPlan.h"

#include "gui/bookings/BookingDialog.h"
#include "gui/bookings/BookingEditors.h"

#include "core/bookings/BookingRecord.h"
#include "core/plandb/Schema.h"
#include "core/platform/db/Recordset.h"
#include "core/strings/ResText.h"

#include <QComboBox>

namespace qdltest {

using namespace qdl;

BookingsPlan::BookingsPlan(QDate today) : StationFixture(today) {
    withPlan(QStringLiteral("board.qdl"), Make::TablesAndViews);
    // The DataBaseInfo row starts its three counters at 0.
    exec(QStringLiteral("INSERT INTO DataBaseInfo (Version, MaxInvNb, MaxWaitNb, MaxGroupNb) "
                        "VALUES ('5.20', 0, 0, 0)"));
    station = openConnection();
}

BookingsOnRooms::BookingsOnRooms(QDate today) : BookingsPlan(today) {
    // Rooms get color 0 and their number as order. Suite and Broken follow with colors 1 and 2 and
    // orders 11 and 12.
    for (int i = 1; i <= 10; ++i)
        addResource(QStringLiteral("Room %1").arg(i), 0, i);
    addResource(QStringLiteral("Suite"), 1, 11);
    addResource(QStringLiteral("Broken"), 2, 12);
}

qint64 BookingsPlan::addRow(const QString &resource, const QString &from, const QString &to,
                            const QString &name, const QVariant &invNb, const QString &split,
                            const QString &groupId, int groupNb) {
    // Columns the caller does not give are fixed: not blocked, color 1, two people, and an empty
    // email and remark. invNb defaults to an invalid QVariant.
    return insertRow(
        QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, "
                       "Nom, Email, HowMany, Remarque, Split, GroupId, GroupNb, InvNb) "
                       "VALUES (?, ?, ?, 0, 1, ?, '', 2, '', ?, ?, ?, ?)"),
        {resource, from, to, name, split, groupId, groupNb, invNb});
}

QStringList BookingsPlan::rows(const QString &table) {
    QStringList out;
    DbStatus status;
    const RecordsetPtr rs = Recordset::openSql(
        connection(),
        QStringLiteral("SELECT rowid AS Id, * FROM %1 ORDER BY rowid").arg(quoted(table)), {},
        &status);
    if (!rs)
        return {QStringLiteral("ERROR: ") + status.message};
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            // An invalid value stands for Null. Dates are written as yyyy-MM-dd, so rows compare
            // as text.
            cells << (!v.isValid()                     ? QStringLiteral("<null>")
                      : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                       : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString BookingsPlan::rowText(qint64 rowId) {
    // Section 0 is the rowid column. Section 1 on is the rest of the row, with its separators
    // kept.
    for (const QString &row : rows())
        if (row.section(QLatin1Char('|'), 0, 0) == QString::number(rowId))
            return row.section(QLatin1Char('|'), 1);
    return QStringLiteral("<gone>");
}

Current_Booking BookingsPlan::read(qint64 rowId) {
    Current_Booking b;
    // A row that cannot be read only gives a warning, and the booking comes back
    // default-constructed.
    if (!Read_Booking(station, rowId, b).ok())
        qWarning("row %lld cannot be read", rowId);
    return b;
}

int BookingsPlan::count(const QString &table) const {
    return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table))).toInt();
}

void BookingsPlan::refuseResource(const QString &resource) {
    refuseRows(QStringLiteral("Resource <> '%1'").arg(resource));
}

void BookingsPlan::refuseRows(const QString &check) {
    QString sql = createTableSql(*planTable(QStringLiteral("Reservation")));
    // The check goes in before the last closing parenthesis of the table's CREATE statement. For
    // example, "CREATE TABLE Reservation (a, b)" becomes "CREATE TABLE Reservation (a, b, CHECK
    // (Resource <> 'Suite'))". Dropping and recreating the table loses its rows.
    sql.insert(sql.lastIndexOf(QLatin1Char(')')), QStringLiteral(", CHECK (%1)").arg(check));
    exec(QStringLiteral("DROP TABLE Reservation"));
    exec(sql);
}

Current_Booking sampleBooking(const QString &resource) {
    Current_Booking b;
    b.Res_L = resource;
    b.DD_L = QDate(2026, 3, 10);
    b.DF_L = QDate(2026, 3, 12);
    b.Nom_L = QStringLiteral("Durand");
    b.Email_L = QStringLiteral("durand@example.org");
    b.HowMany_L = 2;
    b.Rem_L = QStringLiteral("late arrival");
    b.Split_L = QStringLiteral("0");
    b.Bloc_L = false;
    b.Color_L = 3;
    b.GroupId_L = QStringLiteral("C");
    b.GroupNb_L = 0;
    return b;
}

bool openBookingRow(BookingsPlan &s, qint64 row, std::function<void(QDialog &)> drive) {
    // Only the Current_Booking part of the station's state is overwritten with the row. drive is
    // queued before the editor opens, so it is in place when the window shows.
    static_cast<qdl::Current_Booking &>(s.g) = s.read(row);
    s.windows.then(std::move(drive));
    return qdl::openBookingEditor(s.g, nullptr);
}

void checkNothingChosen(const qdl::BookingDialog &w, int part) {
    const auto p = std::size_t(part);
    // Index -1 is the combo box's state with no current item.
    QCOMPARE(w.Category[p]->currentIndex(), -1);
    QCOMPARE(w.Resource[p]->count(), 0);
    QCOMPARE(w.focusWidget(), w.Category[p]);
}

void checkChosenResourceGoneSaid(const StationFixture &s, int lg, const QString &resource) {
    QVERIFY(!s.messages.shown.isEmpty());
    QCOMPARE(s.messages.shown.last().id, 893);
    QCOMPARE(s.messages.shown.last().text,
             qdl::Res_Text(893 + lg).replace(QLatin1Char('|'), resource));
}

} // namespace qdltest
