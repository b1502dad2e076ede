#pragma once
// The five booking writers: the only code that adds, rewrites and deletes booking rows.
//
// Each takes the plan's connection and the booking's values (a Current_Booking, filled by a
// dialog or read from a row), checks them before writing anything (checkBooking), and returns
// what it did. A row is addressed by its identity (RowIdentity: rowid and the values it was read
// with), never by a position in a list: when that row was changed or removed meanwhile nothing is
// written and the outcome is RowChanged. Every writer runs in one transaction of its own, or
// inside the caller's when one is open (a savepoint), so that a caller writing several rows (a
// split, a merge, a group) commits them together or not at all. Only a connection open for
// update writes. None of them redraws the board.
//
// Written columns: Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, Email, HowMany,
// Remarque, Split, GroupId and GroupNb from the booking's variables; InvNb only when InvNb_L is
// not empty (a rewrite never clears it, a new row without one has none).
#include "core/bookings/BookingOutcome.h"
#include "core/platform/db/Connection.h"
#include "core/state/GlobalState.h"

#include <QStringList>

namespace qdl {

// Adds a new row with the values of `b`. `b.Row_L` then identifies the new row.
BookingOutcome Creer_Reservation(const ConnectionPtr &plan, Current_Booking &b);

// Rewrites the row `b` was read from (`b.Row_L`) with the values of `b`. `b.Row_L` then holds
// the row as written, so that the same booking can be written again.
BookingOutcome MAJ_Reservation(const ConnectionPtr &plan, Current_Booking &b);

// Rewrites another row, `row` (the other part of a split booking, or the row the board moved),
// with the values of `b`. `row` then holds the row as written.
BookingOutcome MAJ_ReservationSplit(const ConnectionPtr &plan, const Current_Booking &b,
                                    RowIdentity &row);

// Deletes the row `b` was read from; its invoice goes too when no booking that remains carries
// its number. `b.Row_L` is cleared.
BookingOutcome Supprimer_Reservation(const ConnectionPtr &plan, Current_Booking &b);

// Deletes the row `row` (the other part of a split booking) in the same way; `row` is cleared.
BookingOutcome Delete_Split(const ConnectionPtr &plan, RowIdentity &row);

// Hands out the next group number: MaxGroupNb of DataBaseInfo read, increased and written back
// in one transaction (or inside the caller's), from the file itself. Numbers are 32-bit; at the
// last one the outcome is Refused (NoGroupNumber).
BookingOutcome takeGroupNumber(const ConnectionPtr &plan, int *groupNb);

// A group as the new-booking dialog makes it, in one transaction: a new group number, the head
// and one member per entry of `memberResources`, in order. `typed` holds the dialog's values:
// the name, dates, colour, e-mail, persons, remark and lock, and the kind in GroupId_L ("A"
// booked by an agent, "L" several resources). The head has no resource and Split "3"; member i
// (from 1) is named after the typed name followed by "_" and i, with Split "0" and GroupId "C".
// Every row is checked before anything is written (a member name must fit its column); on any
// failure no counter is consumed and no row written; a member's resource the plan no longer has
// is ResourceGone with the group's message (892). `groupNb` receives the group's number.
BookingOutcome createGroup(const ConnectionPtr &plan, const Current_Booking &typed,
                           const QStringList &memberResources, int *groupNb = nullptr);

// The name of member `number` (from 1) of a group booked under `name`.
QString groupMemberName(const QString &name, int number);

} // namespace qdl
