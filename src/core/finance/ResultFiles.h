#pragma once
// The text files of the financial results, in the folder of the open plan, in Windows-1252 with
// CR LF line ends: the accounts export, the result groups export (fields separated by ";", a
// header line first), and the results notes file, to which every automatic reset adds a dated
// block of all the totals. Every figure is written by SetDecimal.
#include "core/finance/ResultAccounts.h"

#include <QDate>

namespace qdl {

// The file names for the interface language `Id_Lg` (0 English, else French).
QString accountsExportName(int Id_Lg);
QString groupsExportName(int Id_Lg);
QString resultsNoteName(int Id_Lg);

// The lines of the accounts export: string 829, then one line per service, modifier and payment:
// the name and the nine figures (not posted, posted, together; day, month, year each).
QStringList accountsExportLines(const ResultAccounts &accounts, int Id_Lg, int NbDec);

// The lines of the result groups export: string 832, then for each result group one line per
// member found ("group - account" and its nine figures, negated for the sign "-") and the
// group's total line ("group - TOTAL"). A group without members ends the export there.
QStringList groupsExportLines(const ResultsData &data, int Id_Lg, int NbDec);

// One block of the notes file, its first line empty: the date of `today` ("dd MMMM yyyy", the
// month named as the system names it), then the not-posted, posted and together sections, each
// with the result groups, the services, the modifiers and the payments. An empty list leaves out
// its own part only.
QStringList resultsNoteBlock(const ResultsData &data, int Id_Lg, int NbDec, QDate today);

// Makes the notes file at `path` with its first line (string 834) when it does not exist.
bool ensureResultsNote(const QString &path, int Id_Lg, QString *error);

// Adds `block` at the end of the notes file at `path` (made with its first line when missing),
// the whole new file written beside it and renamed into place: false with `error`, and the file
// as it was, when it cannot be written.
bool appendResultsNote(const QString &path, const QStringList &block, int Id_Lg, QString *error,
                       int *replaced = nullptr);

} // namespace qdl
