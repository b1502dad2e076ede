#pragma once
// A plan for the booking tests: a new plan file with its counter row, the test's own connection
// to write rows and read them back, and a second connection in update mode, the station's,
// through which the code under test writes.
#include "BoardPlan.h"

#include "core/platform/db/Db.h"
#include "core/state/GlobalState.h"

namespace qdltest {

class BookingsPlan : public BoardPlan {
public:
    BookingsPlan();
    qdl::ConnectionPtr station; // the station's connection

    // Adds a booking row with every column; returns its rowid (-1 on failure).
    qint64 addRow(const QString &resource, const QString &from, const QString &to,
                  const QString &name, const QVariant &invNb = QVariant(),
                  const QString &split = QStringLiteral("0"),
                  const QString &groupId = QStringLiteral("C"), int groupNb = 0);
    void addInvoiceLine(int number);

    // Every row of `table` in rowid order, each as "rowid|col|col...", Null as "<null>".
    QStringList rows(const QString &table = QStringLiteral("Reservation")) const;
    QVariant value(const QString &sql, const QVariantList &params = {}) const;
    int count(const QString &table) const;

    // Replaces table Reservation by one that refuses rows on the resource "Broken", so that a
    // write fails half-way.
    void refuseResource(const QString &resource);
};

// A booking as a dialog fills it: one customer, two nights on `resource`.
qdl::Current_Booking sampleBooking(const QString &resource = QStringLiteral("Room 1"));

} // namespace qdltest
