/*
 * Sets up the report station and writes bookings for the report tests. The constructor's order
 * matters: the options file and the plan exist first, then the default options are set into the
 * state, and only then is the station opened and its catalogue taken. Bookings are plain inserts
 * whose dates are days counted from the fixed today. printAfterARefusal completes readWhileHeld
 * for a print button.
 */
#include "ReportsPlan.h"

#include "PlanHeld.h"
#include "core/plandb/StoredQueries.h"

#include <QAbstractButton>
#include <QFile>
#include <QtTest>

namespace qdltest {

ReportsPlan::ReportsPlan(qdl::ConnectMode mode) : StationFixture(QDate(2026, 3, 10)) {
    today = QDate(2026, 3, 10);
    withOptionsFile();
    withPlan();
    // Options start from 30 days before today: 8 February 2026.
    setDefaultOptions(g, today.addDays(-30));
    openStation(mode);
    g.Cat_DB = qdl::planCatalog(g.Cnt_DB);
}

// Binds every column of ReportRow in the order of the INSERT's column list; Null QVariants store
// Null.
qint64 ReportsPlan::book(const ReportRow &r) {
    return insertRow(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                    "Blocage, Couleur, Nom, Email, HowMany, Remarque, Split, "
                                    "GroupId, GroupNb, InvNb) "
                                    "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {r.resource, r.from, r.to, r.couleur, r.name, r.email, r.howMany, r.remark,
                      r.split, r.groupId, r.groupNb, r.invNb});
}

// For `from` 2 and `nights` 3, the booking runs from 12 to 15 March 2026.
qint64 ReportsPlan::book(const QString &resource, int from, int nights, const QString &name) {
    ReportRow r;
    r.resource = resource;
    r.from = day(from);
    r.to = day(from + nights);
    r.name = name;
    return book(r);
}

void ReportsPlan::setAlarmDays(const QString &leaving, const QString &arrival,
                               const QString &event1, const QString &event2) {
    g.Alarm_NbDays = {leaving, arrival, event1, event2};
}

QString ReportsPlan::remarkOf(qint64 rowId) const {
    // The row is counted first, so that a missing row is told apart from a stored Null remark.
    const QVariant n =
        scalar(QStringLiteral("SELECT count(*) FROM Reservation WHERE rowid = ?"), {rowId});
    if (n.toInt() == 0)
        return QStringLiteral("<gone>");
    const QVariant v =
        scalar(QStringLiteral("SELECT Remarque FROM Reservation WHERE rowid = ?"), {rowId});
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

void printAfterARefusal(StationFixture &station, bool heldAgain, int lg, QAbstractButton &print,
                        const QString &pdf) {
    station.dialogs.pdfPath = station.folder.file(pdf);
    // A printer box answer is queued only when the plan was let go, because held again no printer
    // box may show.
    if (!heldAgain)
        station.dialogs.printers.enqueue({true, false});
    print.click();
    refusalSaidAgainOnlyWhenHeld(station, heldAgain, lg);
    QCOMPARE(station.dialogs.printerOptions.size(), heldAgain ? 0 : 1);
    QCOMPARE(QFile::exists(station.dialogs.pdfPath), !heldAgain);
}

} // namespace qdltest
