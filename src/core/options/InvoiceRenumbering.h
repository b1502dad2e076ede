#pragma once
// The last final invoice number of the accounting period and the renumbering of the period's
// posted invoices, as the options window runs them on the open plan.
//
// The invoices of the period are the header rows of `Invoice` (`Typ` "0") whose `From` (the
// posting date) is on or after the begin of the period; waiting invoices have no `From` and are
// never among them.
#include "core/platform/db/Connection.h"

#include <QDate>

namespace qdl {

struct PeriodInvoiceNumbers {
    bool found = false; // the period holds at least one posted invoice
    qint32 first = 0;   // its lowest number
    qint32 last = 0;    // its highest number
    int count = 0;      // how many invoices it holds
};

// The numbers of the period beginning on `begin`; a read only. A refused read found nothing: its
// numbers stand for none of the plan's.
DbRead<PeriodInvoiceNumbers> periodInvoiceNumbers(const ConnectionPtr &plan, QDate begin);

// The search: when the period holds invoices, `MaxInvNb` of `DataBaseInfo` becomes the highest
// number of the period (higher or lower than before), read in the transaction that writes it.
// Returns what was found; nothing is written when the period is empty. Fails, writing nothing,
// when the plan is not open for changes.
[[nodiscard]] DbStatus searchLastInvoiceNumber(const ConnectionPtr &plan, QDate begin,
                                               PeriodInvoiceNumbers *found);

enum class RenumberOutcome {
    Done,      // the period's invoices carry first .. first + count - 1 in date order
    Empty,     // no invoice in the period: nothing changed
    Overflow,  // the temporary numbers would not fit in 32 bits: nothing changed
    Collision, // an invoice dated before the period carries a number of the new range
    Failed,    // the plan refused a write or is not open for changes, or the begin date is out
               // of the years 1 to 9999 (StoredValues, its message): nothing changed
};

// What the renumbering did, with what it found.
struct [[nodiscard]] Renumbering {
    RenumberOutcome outcome = RenumberOutcome::Failed;
    // Done: the period's new numbers (`last` the new highest); Overflow and Collision: the
    // period's numbers as the check found them, so that the range it refused can be named without
    // reading the plan again; Empty and Failed: nothing found.
    PeriodInvoiceNumbers numbers;
    DbStatus status; // why, on Failed
};

// Gives the invoices of the period the numbers L, L + 1, ... L + n - 1 (L the lowest number the
// period had, n its count) in the order of their date, invoices of the same date in the order of
// their old numbers; every row of an invoice and every booking that carried an old number of the
// period take the new number of the same invoice; `MaxInvNb` ends on L + n - 1. The two passes
// (through temporary numbers from L + 1,000,000,000, so that no two invoices ever share a number)
// and the counter are one transaction, and the period's numbers are read and every refusal below
// checked in it: an invoice another station posts meanwhile is renumbered and checked with the
// others, or numbered after them.
Renumbering renumberPeriodInvoices(const ConnectionPtr &plan, QDate begin);

} // namespace qdl
