#pragma once
// Splitting a booking into two consecutive parts, and the writes of the split-booking editor:
// saving both parts, merging them into one booking again, deleting both. Each writes its rows in
// one transaction through the booking writers, addressing every row by its identity: a row that
// another station changed or removed meanwhile is not written, nor is any other (RowChanged),
// and a failure half-way leaves the plan as it was. None of them redraws the board.
#include "core/bookings/BookingOutcome.h"
#include "core/platform/db/Connection.h"
#include "core/state/GlobalState.h"

#include <array>

namespace qdl {

namespace SplitMessage {
constexpr int OneDay = 491;        // a booking of one day cannot be split
constexpr int BadDates = 279;      // saving: a part of less than one day
constexpr int MergeDates = 280;    // merging: a part of less than one day
constexpr int EmptyName = 347;     // saving: the customer name cannot be empty
constexpr int ConfirmMerge = 405;  // Yes / No, default No
constexpr int ConfirmDelete = 283; // Yes / No, default No
} // namespace SplitMessage

// ---- Splitting (the booking editor's "Split")

// The two rows a split makes of `edited` (the booking as the editor shows it, its dates after
// the group date check, with the row it was read from): part 1 is the first day, from the start
// to the next day, rewritten into that row; part 2 is a new row from the next day to the end.
// Both carry every value of `edited` (an empty name too), its group kind, group number and
// invoice number.
struct SplitRows {
    Current_Booking first;
    Current_Booking second;
};
SplitRows splitRowsOf(const Current_Booking &edited);

// Splits `edited` as splitRowsOf says, both rows in one transaction. Refused with OneDay when it
// holds less than two days (none at all or fewer). On success `edited` holds part 1 as written
// (with its row) and `second`, when given, part 2 with its new row.
BookingOutcome splitBooking(const ConnectionPtr &plan, Current_Booking &edited,
                            Current_Booking *second = nullptr);

// ---- The split-booking editor

// What the split-booking editor shows. Part 1 runs from `start` to `split`, part 2 from `split`
// to `end`; index 0 of `resource` and `locked` is part 1, index 1 part 2.
struct SplitBookingForm {
    // The clicked part: the values both parts share as the editor shows them (Nom_L, Email_L,
    // HowMany_L, Rem_L, InvNb_L, Color_L), and as read from its row Split_L ("1" or "2"),
    // GroupId_L, GroupNb_L and Row_L. Res_L, DD_L, DF_L and Bloc_L are not read: the fields
    // below hold them.
    Current_Booking clicked;
    RowIdentity otherRow; // the other part's row (Found_Other_SplitPart)
    std::array<QString, 2> resource;
    std::array<bool, 2> locked{};
    QDate start;
    QDate split;
    QDate end;

    int clickedPart() const; // 0 when the clicked part is part 1, 1 when part 2
    int days1() const;       // days of part 1 (split minus start); 0 or less: dates out of order
    int days2() const;       // days of part 2 (end minus split)
};

// The form as the editor loads it from the clicked part and the other part, both as read.
SplitBookingForm splitFormOf(const Current_Booking &clicked, const Current_Booking &other);

// The two rows saving writes: the clicked part, then the other part (with the other part's
// split code and row); both with the shared values and the clicked part's group kind and number.
struct SplitSaveRows {
    Current_Booking clicked;
    Current_Booking other;
};
SplitSaveRows splitSaveRowsOf(const SplitBookingForm &form);

// The booking merging writes into the clicked part's row: Split "0", from the start to the end,
// on part 1's resource with part 1's lock.
Current_Booking mergedBookingOf(const SplitBookingForm &form);

// Saving: refused with BadDates when a part holds less than one day, with EmptyName when the name
// is empty; otherwise both rows rewritten in one transaction. On success `form` holds the rows
// as written (clicked.Row_L, otherRow), so that it can be written again.
BookingOutcome saveSplitBooking(const ConnectionPtr &plan, SplitBookingForm &form);

// Merging (after the question ConfirmMerge and the group date check): refused with MergeDates
// when a part holds less than one day; an empty name is merged as it is. The clicked part's row
// becomes the whole booking and the other part's row is deleted, in one transaction; its invoice
// stays while the merged booking carries its number. On success `merged`, when given, is the
// booking as written, with its row, and `form.otherRow` is cleared.
BookingOutcome mergeSplitBooking(const ConnectionPtr &plan, SplitBookingForm &form,
                                 Current_Booking *merged = nullptr);

// Deleting (after the question ConfirmDelete): both rows, and the invoice they carried when no
// booking that remains carries its number, in one transaction. No date or name test. On success
// both identities of `form` are cleared.
BookingOutcome deleteSplitBooking(const ConnectionPtr &plan, SplitBookingForm &form);

} // namespace qdl
