#pragma once
// The other part of a split booking. The two parts share no key: they belong together by their
// values alone (the split link): Split "1" and "2", the same Nom, Couleur and GroupId (texts
// compared with their case), part 1 ending on the day part 2 begins. Their resources may differ.
#include "core/bookings/BookingOutcome.h"
#include "core/platform/db/Connection.h"
#include "core/state/GlobalState.h"

#include <QList>
#include <optional>

namespace qdl {

struct SplitPartner {
    enum class Result {
        Found,     // `other` is the other part
        Forgotten, // no row matches: the clicked part was written back as a single booking
        NotRead, // the plan refused the search: nothing found and nothing written; `read` says why
        Failed,  // nothing found and nothing written: `outcome` says why
    };
    Result result = Result::Failed;
    Current_Booking other;  // Found: the other part's values and its row (other.Row_L)
    int matches = 0;        // rows that match the link; more than one when another split
                            // booking of the same name, colour and kind is split on the same day
    BookingOutcome outcome; // Failed: why (RowChanged, NotOpen, Refused, Failed)
    DbStatus read;          // NotRead: the plan's refusal of the search

    bool found() const { return result == Result::Found; }
    // Another split booking matches the link as well as `other`: the part taken may be
    // another booking's, so the windows ask (AmbiguousPartner) before they merge or delete.
    bool ambiguous() const { return matches > 1; }
};

namespace SplitMessage {
constexpr int Forgotten = 350;        // the other part cannot be found; we forget it (OK only)
constexpr int AmbiguousPartner = 985; // "|": the other part's resource and dates; Yes / No
} // namespace SplitMessage

// Finds the other part of the split booking `clicked` (a part as read, with its row, Split_L "1"
// or "2"), reading the whole table Reservation in its own order. Of the rows that match the link,
// the first in table order on the clicked part's resource is taken, and otherwise the first in
// table order.
// When no row matches, the clicked part becomes a single booking: its row is rewritten with
// Split "0" and every other value as read (in one transaction with a last look for the other
// part), `clicked` then holds the row as written, and the caller tells the user
// (SplitMessage::Forgotten, OK alone, since the change is made whatever is pressed). A clicked
// row that another station changed meanwhile is not written (RowChanged). A search the plan
// refuses finds nothing and writes nothing (NotRead): a refused read, not a refused write.
SplitPartner Found_Other_SplitPart(const ConnectionPtr &plan, Current_Booking &clicked);

// The search alone, which writes nothing: the rows of the whole table that match the link of
// `part` (a part as read, Split_L "1" or "2"), each with its identity, in table order ...
DbStatus splitLinkedRows(const ConnectionPtr &plan, const Current_Booking &part,
                         QList<Current_Booking> *rows);
// ... and the one of them taken as its other part: the first on the part's resource, else the
// first (Found); none of them (Failed, with a successful outcome) when `rows` is empty.
SplitPartner splitPartnerAmong(const Current_Booking &part, const QList<Current_Booking> &rows);

// The other part of `part` as the group editor takes it, writing nothing: of the rows that match
// the link, those of the part's own group (the same GroupNb: none for a booking of no group)
// first, then as splitPartnerAmong takes them; nothing in `other` when no row matches.
DbStatus otherSplitPart(const ConnectionPtr &plan, const Current_Booking &part,
                        std::optional<Current_Booking> *other);

} // namespace qdl
