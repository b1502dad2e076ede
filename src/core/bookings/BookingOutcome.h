#pragma once
// What a booking writer did: written, or why nothing was written, with the message to show.
// A writer never shows anything itself; its caller shows the outcome (showBookingOutcome) or a
// message of its own, keeps its window open on a failure and reads the plan again.
#include "core/platform/Messages.h"
#include "core/platform/db/DbStatus.h"

#include <QString>

namespace qdl {

enum class BookingResult {
    Done,       // written
    NotOpen,    // no plan open, or open for consultation only: nothing written
    Refused,    // a value out of its range or longer than its column: nothing written
    RowChanged, // the row was changed or removed at another station meanwhile: nothing written
    // the resource to put on the booking was renamed or deleted at another station meanwhile:
    // nothing written (the outcome's insert names it)
    ResourceGone,
    Failed, // the plan refused the write (busy, read-only file, damaged ...): nothing written
};

struct BookingOutcome {
    BookingResult result = BookingResult::Done;
    int messageId = 0; // string id (without the language offset) of the message; 0: none
    QString insert;    // the value for the "|" of that message, for a value the writer refused
    // The plan's own answer when it refused the write (Failed, RowChanged, NotOpen from the
    // plan): its reason is said in the station's language when the outcome is shown.
    DbStatus status;

    bool ok() const { return result == BookingResult::Done; }
    explicit operator bool() const { return ok(); }
    // The plan was held by another station past its wait: the same write may pass in a moment.
    bool busy() const { return status.error == DbError::Busy; }

    static BookingOutcome done() { return {}; }
    static BookingOutcome refused(int id, const QString &insert = QString()) {
        return {BookingResult::Refused, id, insert, {}};
    }
    // A failure of the plan, which the outcome keeps: a row that changed meanwhile or no plan
    // open for update are told as such, any other refusal with the plan's reason.
    static BookingOutcome fromStatus(const DbStatus &status);
};

// Message ids of the booking writers.
namespace BookingMessage {
constexpr int BadDates = 279;      // the date [From] must be smaller than the date [To]
constexpr int RowChanged = 930;    // the booking changed or went at another station
constexpr int Persons = 931;       // persons: a whole number from 0 to 32767
constexpr int Requested = 932;     // requested number: a whole number from 1 to 32767
constexpr int NameTooLong = 933;   // "|": the name, at most 25 characters
constexpr int EmailTooLong = 934;  // at most 40 characters
constexpr int RemarkTooLong = 935; // at most 250 characters
constexpr int ResourceTooLong = 936;
constexpr int NoResource = 937;         // a booking needs a resource
constexpr int BadValue = 938;           // "|": a value that cannot be stored
constexpr int NotUpdating = 939;        // no plan open for update
constexpr int WriteFailed = 945;        // "|": the plan's reason (reasonText)
constexpr int NoGroupNumber = 946;      // the group counter is at its end
constexpr int ResourceGone = 899;       // "|": the resource the plan no longer has
constexpr int GroupResourceGone = 892;  // "|": the same for a group's member, counted again
constexpr int ChosenResourceGone = 893; // "|": a resource chosen, gone before it was taken
constexpr int OpenedBookingGone = 888;  // a booking the board showed, deleted before it opened
// a booking shown, whose row holds another booking or the same one changed at another station
constexpr int ShownBookingChanged = 887;
constexpr int ChooseCategory = 894; // a press that needs the booking's category, none chosen
} // namespace BookingMessage

// Shows the outcome's message in language `lg` (nothing for a success): a plan busy at another
// station in the program's words for it (963, whatever the writer was doing), any other refusal
// of the plan with its reason in that language; the dates message carries the information icon,
// the others the critical one.
void showBookingOutcome(const BookingOutcome &outcome, int lg);

} // namespace qdl
