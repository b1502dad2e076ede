#pragma once
// Storing an invoice of the editor in table Invoice, and the editor's sequences that change a
// stored invoice and its number. Each sequence is one function and one transaction: the deletion
// of the rows stored under the current number (with their amounts leaving the account totals),
// the counters read and written from the file, the number carried into the bookings, and the
// rows stored again (with their amounts added to the totals). A failure anywhere leaves the plan
// as it was and tells why; the caller keeps its window as it was.
#include "core/invoice/HeaderAsShown.h"
#include "core/invoice/InvoiceLine.h"
#include "core/platform/db/Connection.h"

#include <QDate>
#include <functional>
#include <optional>

namespace qdl {

// The invoice as the editor holds it.
struct InvoiceDocument {
    QString Nom;            // the customer's name (the header's label)
    InvoiceLines lines;     // in invoice order
    bool cashSale = false;  // the booking frame is hidden
    QDate leavingDate;      // the booking's leaving date (the later part's); null: none
    bool unpaid = false;    // posted as unpaid
    QDate postingDate;      // the date a posted invoice carries
    InvoiceFormats formats; // how the cells read
};

// The leaving date of an invoice of bookings: the last day of its booking, or of the later part
// of a split booking (`secondTo`, when the second part is shown); null when neither has one.
QDate leavingDateOf(const std::optional<QDate> &firstTo, const std::optional<QDate> &secondTo);

// The header row the editor's save stores for `invoice` under `number`: InvoiceNb, then the
// values of lineRowColumns(). The customer; for a number above 0 the posting date in From, the
// unpaid flag in Fixed and the payments made positive in UPriceIncluded; else the leaving date in
// To (a cash sale's: today) and no payments; the invoice total in PriceNotIncluded; "Y" in AddUp
// for a cash sale, "N" otherwise; Printed "N".
QVariantList invoiceHeaderRow(const InvoiceDocument &invoice, int number);

// A booking that a register line names: its part (`Split`), its days and its resource, as the
// line shows them (no resource on a group head's line, which shows the group word).
struct NamedBooking {
    QString Split;
    QDate Date_Deb;
    QDate Date_Fin;
    QString Resource;
    bool operator==(const NamedBooking &) const = default;
};

// What a register line says of the invoice under its number, which the editor opened from it
// shows: a cash sale, or an invoice of bookings (the line's booking, and the other part's line of
// a split booking), and its customer (the header's Lib). A list shown earlier may say it of an
// invoice that has since taken another number (a renumbering, here or at another station).
// `carriers` are the booking rows that carried the number, as the line names them, when the
// editor first read the invoice (readStoredInvoice). A cash sale, which no booking tells apart
// from the customer's other cash sales, is also named by what its line shows of its header
// (`header`: posted or not, its date and its amount as the list read them).
struct NamedInvoice {
    bool cashSale = false;
    QString Lib;
    QList<NamedBooking> bookings;
    QList<qint64> carriers;
    HeaderAsShown header; // a cash sale's only
    bool operator==(const NamedInvoice &) const = default;
};

// What a station read of a stored invoice: every row stored under its number, each as its rowid
// and its values, in rowid order. Every sequence deletes an invoice's rows and stores them anew,
// and another station's write changes them (rows gone, added, or changed in place by a
// renumbering or an account renamed); a rowid alone could be given again to a row stored anew.
// Empty when nothing is stored under the number (or the number is empty); `nothingStored` tells
// the first from the second: the station was given a number that held no row when it read it.
// `named`: the invoice was opened from a register line, which named it so (the sequences then
// also check that the plan still holds what the line named).
struct InvoiceIdentity {
    QList<QVariantList> rows;
    bool nothingStored = false;
    std::optional<NamedInvoice> named;
    // The same rows stored (what a line named aside).
    bool sameRows(const InvoiceIdentity &other) const {
        return rows == other.rows && nothingStored == other.nothingStored;
    }
    bool operator==(const InvoiceIdentity &) const = default;
};

// What a sequence did. On failure `messageId` (without the language offset) and `insert` say
// why and nothing was written; where the plan refused the write, `status` keeps its answer, whose
// reason the message says in the station's language (showInvoiceOutcome).
struct InvoiceOutcome {
    bool ok = true;
    int messageId = 0;
    QString insert;
    DbStatus status;
    QString number;    // the invoice's number text after the sequence
    QString oldNumber; // the number text before it
    // What is stored under `number` once the sequence wrote: the identity the station holds for
    // its next sequence.
    InvoiceIdentity identity;

    explicit operator bool() const { return ok; }
    static InvoiceOutcome failed(int id, const QString &insert = QString()) {
        InvoiceOutcome o;
        o.ok = false;
        o.messageId = id;
        o.insert = insert;
        return o;
    }
    // The plan refused the write: message `id` with the plan's reason for its "|".
    static InvoiceOutcome refusedByThePlan(int id, const DbStatus &status) {
        InvoiceOutcome o = failed(id);
        o.status = status;
        return o;
    }
    // The plan was held by another station past its wait: the same sequence may pass in a moment.
    bool busy() const { return status.error == DbError::Busy; }
};

// Shows the message of a failed sequence in language `lg`: a plan busy at another station in the
// program's words for it (963), any other refusal of the plan with its reason in that language.
void showInvoiceOutcome(const InvoiceOutcome &outcome, int lg);

// Message ids of the invoice sequences.
namespace InvoiceMessage {
constexpr int LabelTooLong = 986;     // "|": a line naming an account, at most 50 characters
constexpr int WriteFailed = 987;      // "|": the plan's own text; nothing was written
constexpr int NoNumberLeft = 988;     // the plan's invoice counter is at its end
constexpr int AlreadyOpen = 989;      // an invoice is being edited already
constexpr int ChangedMeanwhile = 923; // the invoice changed since it was read (elsewhere)
constexpr int AccountGone = 928;      // "|": a line picked from a list names no account any more
} // namespace InvoiceMessage

// Carries a number change into the bookings of the invoice (and the window that opened the
// editor), as a step of the sequence's transaction: `oldNumber` is the text before the change,
// `newNumber` after it (empty: the invoice has no number any more). A failure makes the whole
// sequence fail. An empty function writes nothing (a cash sale).
using NumberWriter =
    std::function<InvoiceOutcome(const QString &oldNumber, const QString &newNumber)>;

// The first label that cannot be stored: a line naming an account (types "1" to "3") or the
// customer's name longer than 50 characters (a refusal naming it), or the customer's name or the
// label of a line typed or picked in the editor holding a control character (StoredValues). A
// label kept as read is never refused for its characters: older plans may hold such labels. A
// refusal, or success.
InvoiceOutcome checkLabels(const InvoiceDocument &invoice);

// What a sequence refuses before it writes anything, each with its message: a label that cannot
// be stored (checkLabels), a number text `InvNb` that names no invoice (StoredValues: empty or a
// whole number of 32 bits other than 0), and the date the invoice is stored with out of the
// years 1 to 9999: the posting date when it is stored as posted (`posted`; a posted invoice
// always has one), else the leaving date when it has one.
InvoiceOutcome checkInvoice(const InvoiceDocument &invoice, const QString &InvNb, bool posted);

// The editor's SaveInvoice once the number is known: stores the invoice under `number` (no row
// may be stored under it): the header row (posted
// values for a number above 0), then one row per line in order, each money line's amount added
// to its account's posted totals (number 0 or more) or not-posted totals. A step of the caller's
// transaction.
[[nodiscard]] DbStatus SaveInvoice(const ConnectionPtr &plan, const InvoiceDocument &invoice,
                                   int number);

// Each sequence acts on the invoice `InvNb` as the station read it, `read` (its rows then; an
// empty identity for a new invoice): when the rows stored under `InvNb` are no longer those, as
// the first step of its transaction, it writes nothing and fails with ChangedMeanwhile. A number
// that held no row when it was read (its invoice moved or deleted at another station before the
// station read it, or a booking left with a number and no rows) is acted on only while a booking
// still carries it, and the writer still finds the bookings it holds as it read them (it is
// asked to write the number unchanged); else the sequence fails with ChangedMeanwhile or the
// writer's refusal, so that an invoice is never stored again under a number that moved. On
// success the outcome's identity is what it stored.
//
// An invoice opened from a register line (`read.named`) is acted on only while the plan holds
// what the line named, checked in the same transaction before anything is written: a cash
// sale's number carried by no booking, and its header posted or not, with the date and the
// amount, as the line showed it; an invoice of bookings' number carried by the booking rows
// found for the line when the editor read it (`carriers`, at least one); and the header's
// customer equal to the line's. Otherwise the sequence writes nothing and fails with
// ChangedMeanwhile. What the line named goes on in the outcome's identity as the sequence stored
// it: the customer, and a cash sale's header as a list would show it now (posted or not after a
// post or an un-post, its date and its amount), so that the editor's next sequence finds it.

// Save and post also refuse, inside their transaction, a line picked from an account list
// (`InvoiceLine::Label::Picked`) whose account is no longer there as the list named it (renamed
// or removed since the list was read, here or at another station): its amount would go to no
// account. The refusal (AccountGone) names the account; nothing is written. Lines kept as read
// and typed labels are stored as they are.

// Save (the save button, closing with Yes, printing): the rows of `InvNb` deleted; a waiting
// number taken (MaxWaitNb - 1, written back) and carried into the bookings when `InvNb` is
// empty; the invoice stored under its number.
InvoiceOutcome saveInvoiceSequence(const ConnectionPtr &plan, const InvoiceDocument &invoice,
                                   const QString &InvNb, const InvoiceIdentity &read,
                                   const NumberWriter &writer);

// Post (paid or unpaid, as `invoice.unpaid` says): the rows of `InvNb` deleted, the final
// number taken (ChangeWaitNbToInvNb), carried into the bookings, and the invoice stored under it.
InvoiceOutcome postInvoiceSequence(const ConnectionPtr &plan, const InvoiceDocument &invoice,
                                   const QString &InvNb, const InvoiceIdentity &read, bool stopgap,
                                   const QDate &BgAcPeriod, const NumberWriter &writer);

// Un-post: the rows of the final number deleted, a new waiting number taken, carried into the
// bookings, and the invoice stored under it as waiting and paid.
InvoiceOutcome unpostInvoiceSequence(const ConnectionPtr &plan, const InvoiceDocument &invoice,
                                     const QString &InvNb, const InvoiceIdentity &read,
                                     const NumberWriter &writer);

// Delete: the rows of `InvNb` deleted and the bookings left without a number.
InvoiceOutcome deleteInvoiceSequence(const ConnectionPtr &plan, const QString &InvNb,
                                     const InvoiceIdentity &read, const NumberWriter &writer);

// The invoice number that a booking's InvNb (as its dialog shows it) gives the editor: 0, which
// bookings of older plans carry and no invoice is given, is no invoice yet (the empty text), so
// that the first save takes a waiting number for the dialog's bookings; rows stored under 0 are
// left as they are. Any other text unchanged.
QString invoiceNumberOfBooking(const QString &InvNb);

// The rows stored under `InvNb` now (nothing for an empty text or one that names no invoice).
DbRead<InvoiceIdentity> readInvoiceIdentity(const ConnectionPtr &plan, const QString &InvNb);

// A number is in use when an invoice row or a booking row carries it (a booking may keep a
// number whose rows are gone, in an older plan); the counters never give one in use. Both
// counters are read as 64-bit numbers, whatever an edited plan holds.

// The final number (the editor's ChangeWaitNbToInvNb without its display), as a step of the
// caller's transaction: with `stopgap`, the first number missing from the posted numbers of the
// period (headers posted on or after `BgAcPeriod`, in number order), provided it is not in use;
// otherwise, or when there is none, MaxInvNb + 1 (a counter below 0 counting as 0: a final
// number is positive), written back. A counter set below the numbers in use (by the options, or
// by their search when the highest invoice is dated before the period) never gives a number in
// use: when MaxInvNb + 1 is in use, the number is one above the highest number in use (no old
// gap is filled), and the counter follows it. Nothing (and `status` set) when the plan fails or
// no number is left (the number would not fit in 32 bits).
std::optional<int> ChangeWaitNbToInvNb(const ConnectionPtr &plan, bool stopgap,
                                       const QDate &BgAcPeriod, DbStatus *status);
// The next waiting number MaxWaitNb - 1 (a counter above 0 counting as 0), written back; a step
// of the caller's transaction. A counter raised above the waiting numbers in use (an edited plan,
// or a converted one without it) never gives a number in use: when MaxWaitNb - 1 is in use, the
// number is one below the lowest number in use, and the counter follows it. A counter whose next
// number is no waiting number of 32 bits (below -2,147,483,647: an edited plan) starts again one
// below the lowest waiting number in use (-1 when none is). Nothing (and `status` set) when the
// plan fails or no number is left (that number too out of range).
std::optional<int> nextWaitingNumber(const ConnectionPtr &plan, DbStatus *status);

// A stored invoice read back. A refused read (`status`) found nothing: the rest stands for
// nothing the plan holds.
struct [[nodiscard]] StoredInvoice {
    bool found = false;       // some row is stored under the number
    bool hasHeader = false;   // one of them is the header
    QDate postingDate;        // the header's From: set for a posted invoice
    bool unpaid = false;      // the header's Fixed is not 0 (Null counts as unpaid)
    InvoiceLines lines;       // every other row, in the order stored
    bool DecExist = false;    // an amount was written with decimals
    InvoiceIdentity identity; // the rows these were read from
    // Read for a register line (`named`): the plan held what the line named, checked in the
    // same read as the rows (the check every write makes). False: the line is out of date.
    bool asNamed = true;
    DbStatus status;
};

// The rows stored under `InvNb` (nothing for an empty text), in the order they were stored, and
// their identity: both read in one read transaction, so from one state of the plan. For an
// invoice opened from a register line, `named` is what the line named: the identity carries it,
// with the booking rows that carry the number as the line names them (each named booking by its
// part, days and resource), found in the same read; none when one of them is not found. The same
// read then tells whether the plan holds what the line named (`asNamed`), as the writes check it.
StoredInvoice readStoredInvoice(const ConnectionPtr &plan, const QString &InvNb,
                                const InvoiceFormats &f, const NamedInvoice *named = nullptr);

} // namespace qdl
