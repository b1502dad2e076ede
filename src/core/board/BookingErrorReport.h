#pragma once
// The report of a booking row that the board cannot draw as stored: its message, and the block
// appended to the notes file of the program folder. The plan itself is never changed.
#include "core/board/BookingLabels.h"
#include "core/platform/FileReason.h"

#include <QDate>
#include <QString>

namespace qdl {

enum class BookingErrorKind {
    ResourceNotShown = 1, // drawn on the first visible row instead
    EndNotAfterStart = 2, // drawn seven days long instead
};

// The message (lines separated by CR LF). `replacement`: the caption of the first visible row
// (kind 1) or the replacement end date (kind 2), as shown. `dateFormat`: the short date format.
QString bookingErrorMessage(const BookingRow &row, BookingErrorKind kind,
                            const QString &replacement, int Id_Lg, const QString &dateFormat);

// The text shown in the message box: the message followed by the note that it was written to
// the notes file.
QString bookingErrorBoxText(const QString &message, int Id_Lg);

// The block appended to the notes file for one report: an empty line, a dated separator line,
// the message, and a closing separator line.
QByteArray notesBlock(const QString &message, const QDate &today, const QString &dateFormat);

// The notes file of the program folder.
QString notesFilePath();

// Makes the notes file at `path` empty where there is none; a file already there is left as it
// is. Why it cannot: a folder in its place, a folder that this user cannot write into (said as
// read-only), or the system's refusal.
FileReason makeNotesFile(const QString &path);

// Appends `block` to the file at `path` (created when missing); false when it cannot.
bool appendToFile(const QString &path, const QByteArray &block);

// Reports `row` as the board draws it: the message in a box, and its block appended to the notes
// file. A notes file that cannot be written is said once, when `notesFailureSaid` is still false
// (it is then set): the plan is sound, only the notes cannot be kept.
void Report_Booking_Error(const BookingRow &row, BookingErrorKind kind, const QString &replacement,
                          int Id_Lg, bool &notesFailureSaid);

} // namespace qdl
