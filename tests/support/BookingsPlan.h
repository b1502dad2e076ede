#pragma once
// A station for the booking tests: a plan of tables and views with its counter row, rows that
// the test writes and reads back through its own connection, and a second connection in update
// mode, the station's, through which the code under test writes.
#include "StationFixture.h"

#include <QDialog>
#include <QtTest>
#include <functional>

namespace qdl {
class BookingDialog;
}

namespace qdltest {

class BookingsPlan : public StationFixture {
public:
    explicit BookingsPlan(QDate today = QDate(2026, 12, 11));
    qdl::ConnectionPtr station; // the station's connection

    // Adds a booking row with every column; returns its rowid (-1 on failure).
    qint64 addRow(const QString &resource, const QString &from, const QString &to,
                  const QString &name, const QVariant &invNb = QVariant(),
                  const QString &split = QStringLiteral("0"),
                  const QString &groupId = QStringLiteral("C"), int groupNb = 0);

    // Every row of `table` in rowid order, each as "rowid|col|col...", Null as "<null>".
    QStringList rows(const QString &table = QStringLiteral("Reservation"));
    // Row `rowId` of Reservation as "col|col|..." without its rowid; "<gone>" when there is none.
    QString rowText(qint64 rowId);
    // Row `rowId` of Reservation as a window reads it through the station: values and identity.
    qdl::Current_Booking read(qint64 rowId);
    int count(const QString &table) const;

    // Replaces table Reservation, emptied, by one that refuses rows on `resource`, so that a
    // write fails half-way.
    void refuseResource(const QString &resource);
    // The same with a check of the test's own (an SQL condition that a row must meet).
    void refuseRows(const QString &check);
};

// Whether the lists of `part` of `w` show nothing chosen, as after a resource the plan no longer
// has: no category, no resource, the focus on the categories. Fails the test where they do not.
void checkNothingChosen(const qdl::BookingDialog &w, int part);
// Whether the last message shown is 893 in language `lg`, naming `resource`.
void checkChosenResourceGoneSaid(const StationFixture &s, int lg, const QString &resource);

// A booking plan with the resources the booking tests put their rows on, so that a writer
// finds them: Room 1 to Room 10 (category 0), Suite (1) and Broken (2).
class BookingsOnRooms : public BookingsPlan {
public:
    explicit BookingsOnRooms(QDate today = QDate(2026, 12, 11));
};

// The board's opening of row `row`: the row read into Current_Booking, the booking or
// split-booking editor opened, and `drive` acting in the window shown (of type `Window`). What
// the opening answered.
bool openBookingRow(BookingsPlan &s, qint64 row, std::function<void(QDialog &)> drive);
template <typename Window>
bool edit(BookingsPlan &s, qint64 row, std::function<void(Window &)> drive) {
    return openBookingRow(s, row, [drive](QDialog &d) {
        auto *w = qobject_cast<Window *>(&d);
        QVERIFY2(w, qPrintable(d.objectName()));
        drive(*w);
    });
}

// A booking as a dialog fills it: one customer, two nights on `resource`.
qdl::Current_Booking sampleBooking(const QString &resource = QStringLiteral("Room 1"));

} // namespace qdltest
