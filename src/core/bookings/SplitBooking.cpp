/*
 * Builds and writes the rows of a split booking. splitRowsOf and splitBooking cut a booking after
 * its first day. SplitBookingForm holds the editor's view: part 1 runs from start to split and
 * part 2 from split to end. splitFormOf loads the form, partOf builds either part from it, and
 * splitSaveRowsOf and mergedBookingOf derive the rows that saving and merging write. Each writer
 * tests its inputs, writes inside inTransaction, and copies row identities back only when the
 * transaction succeeds.
 */
#include "core/bookings/SplitBooking.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingRows.h"
#include "core/bookings/BookingWriters.h"

namespace qdl {

SplitRows splitRowsOf(const Current_Booking &edited) {
    SplitRows rows;
    rows.first = edited;
    rows.first.Split_L = SplitCode::First;
    // Part 1 ends one day after the start. A booking from the 10th to the 15th gives part 1 from
    // the 10th to the 11th, and part 2 from the 11th to the 15th.
    rows.first.DF_L = edited.DD_L.addDays(1);
    rows.second = edited;
    rows.second.Split_L = SplitCode::Second;
    rows.second.DD_L = rows.first.DF_L;
    // With its row cleared, part 2 is written by Creer_Reservation as its own row instead of over
    // part 1's row.
    rows.second.Row_L.clear();
    return rows;
}

BookingOutcome splitBooking(const ConnectionPtr &plan, Current_Booking &edited,
                            Current_Booking *second) {
    if (!bookingsWritable(plan))
        return notUpdating();
    // From the 10th to the 11th is one day, so it is refused. Invalid dates are refused too.
    if (!edited.DD_L.isValid() || !edited.DF_L.isValid() || edited.DD_L.daysTo(edited.DF_L) < 2)
        return BookingOutcome::refused(SplitMessage::OneDay);
    SplitRows rows = splitRowsOf(edited);
    const BookingOutcome outcome = inTransaction(plan, [&] {
        const BookingOutcome first = MAJ_Reservation(plan, rows.first);
        if (!first)
            return first;
        return Creer_Reservation(plan, rows.second);
    });
    if (!outcome)
        return outcome;
    // `edited` is replaced only after commit, and then carries part 1's row as written.
    edited = rows.first;
    if (second)
        *second = rows.second;
    return outcome;
}

int SplitBookingForm::clickedPart() const {
    // Any split code other than Second counts as part 1.
    return clicked.Split_L == SplitCode::Second ? 1 : 0;
}

int SplitBookingForm::days1() const {
    return start.isValid() && split.isValid() ? int(start.daysTo(split)) : 0;
}

int SplitBookingForm::days2() const {
    return split.isValid() && end.isValid() ? int(split.daysTo(end)) : 0;
}

SplitBookingForm splitFormOf(const Current_Booking &clicked, const Current_Booking &other) {
    SplitBookingForm form;
    form.clicked = clicked;
    form.otherRow = other.Row_L;
    const bool clickedFirst = clicked.Split_L != SplitCode::Second;
    const Current_Booking &part1 = clickedFirst ? clicked : other;
    const Current_Booking &part2 = clickedFirst ? other : clicked;
    form.resource = {part1.Res_L, part2.Res_L};
    form.locked = {part1.Bloc_L, part2.Bloc_L};
    form.start = part1.DD_L;
    // The split date comes only from the clicked part: its end when it is part 1, its start when
    // it is part 2. The other part's own dates at that boundary are not read.
    form.split = clickedFirst ? clicked.DF_L : clicked.DD_L;
    form.end = part2.DF_L;
    return form;
}

namespace {

// Part `part` (0 or 1) of the form, with the shared values and the clicked part's group.
Current_Booking partOf(const SplitBookingForm &form, int part) {
    // Every part starts from the clicked part, so both carry its shared values, group kind, group
    // number and row. Callers replace the row where needed.
    Current_Booking b = form.clicked;
    b.Res_L = form.resource.at(part);
    b.Bloc_L = form.locked.at(part);
    b.DD_L = part == 0 ? form.start : form.split;
    b.DF_L = part == 0 ? form.split : form.end;
    b.Split_L = part == 0 ? SplitCode::First : SplitCode::Second;
    return b;
}

} // namespace

SplitSaveRows splitSaveRowsOf(const SplitBookingForm &form) {
    SplitSaveRows rows;
    rows.clicked = partOf(form, form.clickedPart());
    // partOf leaves the clicked row on both parts, so each part is given its own row here.
    rows.clicked.Row_L = form.clicked.Row_L;
    rows.other = partOf(form, 1 - form.clickedPart());
    rows.other.Row_L = form.otherRow;
    return rows;
}

Current_Booking mergedBookingOf(const SplitBookingForm &form) {
    Current_Booking b = partOf(form, 0);
    // The merged booking spans the whole form. For example, start 10, split 12 and end 15 give a
    // booking from the 10th to the 15th.
    b.DF_L = form.end;
    b.Split_L = SplitCode::Whole;
    b.Row_L = form.clicked.Row_L;
    return b;
}

BookingOutcome saveSplitBooking(const ConnectionPtr &plan, SplitBookingForm &form) {
    if (!bookingsWritable(plan))
        return notUpdating();
    // days1 and days2 return 0 when a date is invalid, so an unset date is refused here as well.
    if (form.days1() < 1 || form.days2() < 1)
        return BookingOutcome::refused(SplitMessage::BadDates);
    if (form.clicked.Nom_L.isEmpty())
        return BookingOutcome::refused(SplitMessage::EmptyName);
    if (!isSplitPart(form.clicked))
        return BookingOutcome::refused(BookingMessage::BadValue, QStringLiteral("Split"));
    SplitSaveRows rows = splitSaveRowsOf(form);
    // The other row is written through a copy, so `form.otherRow` advances only when both writes
    // commit.
    RowIdentity other = form.otherRow;
    const BookingOutcome outcome = inTransaction(plan, [&] {
        const BookingOutcome clicked = MAJ_Reservation(plan, rows.clicked);
        if (!clicked)
            return clicked;
        return MAJ_ReservationSplit(plan, rows.other, other);
    });
    if (!outcome)
        return outcome;
    form.clicked.Row_L = rows.clicked.Row_L;
    form.otherRow = other;
    return outcome;
}

BookingOutcome mergeSplitBooking(const ConnectionPtr &plan, SplitBookingForm &form,
                                 Current_Booking *merged) {
    if (!bookingsWritable(plan))
        return notUpdating();
    if (form.days1() < 1 || form.days2() < 1)
        return BookingOutcome::refused(SplitMessage::MergeDates);
    if (!isSplitPart(form.clicked))
        return BookingOutcome::refused(BookingMessage::BadValue, QStringLiteral("Split"));
    Current_Booking whole = mergedBookingOf(form);
    RowIdentity other = form.otherRow;
    const BookingOutcome outcome = inTransaction(plan, [&] {
        const BookingOutcome rewritten = MAJ_Reservation(plan, whole);
        if (!rewritten)
            return rewritten;
        return Delete_Split(plan, other);
    });
    if (!outcome)
        return outcome;
    form.clicked.Row_L = whole.Row_L;
    // The other part's row has been deleted, so its identity is cleared.
    form.otherRow.clear();
    if (merged)
        *merged = whole;
    return outcome;
}

BookingOutcome deleteSplitBooking(const ConnectionPtr &plan, SplitBookingForm &form) {
    Current_Booking clicked = form.clicked;
    RowIdentity other = form.otherRow;
    const BookingOutcome outcome = inTransaction(plan, [&] {
        // The clicked part, then the other part: their invoice goes with the second row, once
        // no booking that remains carries its number.
        const BookingOutcome first = Supprimer_Reservation(plan, clicked);
        if (!first)
            return first;
        return Delete_Split(plan, other);
    });
    if (!outcome)
        return outcome;
    // Both rows are gone, so neither identity may be written again.
    form.clicked.Row_L.clear();
    form.otherRow.clear();
    return outcome;
}

} // namespace qdl
