#pragma once
// What every writer of the plan may store, judged in one place: the booking, split, group,
// resource, customer, black-list, account, account group, alarm remark, invoice, renumbering and
// page header writers each run their values through a StoredValues before they write anything,
// and refuse the whole write at the first value that fails.
//   dates     a valid day of the years 1 to 9999, the range a plan's "YYYY-MM-DD" texts hold
//             and the windows show;
//   names     no character below 32 (a NUL would hide the rest of the text from every length
//             check and carry into the export files) and, where one is required, not blank;
//   remarks   the same characters, their line breaks (CR, LF) and tabs kept;
//   categories 0 to 5;
//   invoice numbers the empty text or a whole number of 32 bits ("12abc" and "1e12" are not);
//             the number of an invoice itself is never 0, which no invoice is given;
//   pictures  at most 4,000 by 4,000 pixels (the page header's picture).
#include "core/platform/db/DbStatus.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <optional>

namespace qdl {

// Message ids of the refusals (without the language offset); the "|" takes the value.
namespace StoredMessage {
constexpr int BadDate = 900;           // a date out of the range the plan stores
constexpr int ControlCharacter = 901;  // "|": a text with a control character
constexpr int BlankName = 902;         // a required name that is blank
constexpr int BadCategory = 903;       // a category out of 0 to 5
constexpr int BadInvoiceNumber = 904;  // "|": an invoice number that is not a whole number
constexpr int InvoiceNumberZero = 924; // an invoice's own number 0
constexpr int PictureTooLarge = 925;   // "|": a picture larger than MaxPictureSide
} // namespace StoredMessage

// Why a value cannot be stored: the message and the value for its "|".
struct StoredRefusal {
    int messageId = 0;
    QString insert;
    QString column; // the column the value was meant for

    // The message in language offset `lg`.
    QString text(int lg) const;
    // The refusal as a writer's failure (Constraint), its text in English, its message id and
    // value kept for the window that says it.
    DbStatus status() const;
};

// The largest width and height of a picture the plan keeps beside it, in pixels.
constexpr int MaxPictureSide = 4000;

// The earliest and latest day a plan stores.
QDate firstStorableDay();
QDate lastStorableDay();

bool isStorableDate(const QDate &day);
// Whether `text` holds no character below 32 and no Unicode line break (U+0085, U+2028, U+2029),
// the text of one line; `lineBreaks` lets CR, LF, tab and the Unicode line breaks through.
bool hasNoControlCharacter(const QString &text, bool lineBreaks = false);
// Whether `text` is the empty text or a whole number of 32 bits, blanks around it allowed.
bool isInvoiceNumberText(const QString &text);

// The values of one write, checked in the order given; the first refusal is kept.
class StoredValues {
public:
    StoredValues &date(const QString &column, const QDate &day);
    // A name the row needs: not blank, one line.
    StoredValues &name(const QString &column, const QString &text);
    // A text of one line that may be empty (e-mail, a group head's resource).
    StoredValues &line(const QString &column, const QString &text);
    // A remark: its line breaks kept.
    StoredValues &remark(const QString &column, const QString &text);
    StoredValues &category(const QString &column, int value);
    StoredValues &invoiceNumber(const QString &column, const QString &text);
    // The number of an invoice itself, as the invoice sequences store it or act on it: as
    // invoiceNumber, and not 0.
    StoredValues &givenInvoiceNumber(const QString &column, const QString &text);
    StoredValues &picture(const QString &column, const QSize &size);

    const std::optional<StoredRefusal> &refusal() const { return refusal_; }
    bool ok() const { return !refusal_; }

private:
    StoredValues &refuse(int id, const QString &column, const QString &insert = QString());
    std::optional<StoredRefusal> refusal_;
};

} // namespace qdl
