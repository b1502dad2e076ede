#pragma once
// The example plan shipped in the program folder: a small house with a dozen rooms and a few
// weeks of bookings and invoices around its reference day. On request a copy goes into the
// personal folder with every date moved by the days from the reference day to today.
#include "core/platform/db/DbStatus.h"

#include <QDate>
#include <QString>

namespace qdl {

struct Global_State;

inline QDate exampleReferenceDay() {
    return QDate(2006, 10, 21);
}
inline QString exampleFileName() {
    return QStringLiteral("QuendalimbarTry.qdl");
}

// Writes the example plan at `path`, which must not exist yet.
DbStatus makeExamplePlan(const QString &path);

// Copies the example from the program folder into the personal folder (`PathPerso`) and moves
// its dates to today; true when the copy is ready to be opened (a failure has been shown). An
// earlier copy there is kept beside it under a name of the back-up copies' kind, never one that
// is taken, and the user is told that name (string 866); only an earlier copy that holds the
// fresh copy's very bytes goes without a word. Where it cannot be kept (string 867), or another
// station has it open, it stays as it is and the fresh copy is not installed.
[[nodiscard]] bool Install_Example(Global_State &g);

// Moves every booking and invoice date of the plan at `path` by the days from the reference day
// to today, in one transaction under update mode; true when they moved. No message.
[[nodiscard]] bool ShiftExampleDate(Global_State &g, const QString &path);

} // namespace qdl
