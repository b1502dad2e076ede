#pragma once
// What every write of the customer, agent and black lists checks for itself: a plan is open and
// this station updates it, and each text fits its column. Also the two forms of a remark: as
// stored (lines ended by CR LF, as the plan's other writers keep them) and as a text box shows it.
#include "core/platform/db/Connection.h"
#include "core/platform/db/DbStatus.h"

#include <QString>
#include <memory>

namespace qdl {

struct Global_State;
class Transaction;

// Widths of the booking and black-list columns, in characters.
constexpr int NomLength = 25;     // Reservation.Nom, T_BlackList.Nom
constexpr int EmailLength = 40;   // Reservation.Email
constexpr int RemarkLength = 250; // Reservation.Remarque, T_BlackList.Remark

// Characters as the plan's columns count them (a character outside the basic plane, such as an
// emoji, is one character, not two).
int textLength(const QString &text);

// `text` cut to its first `length` characters, never inside a character.
QString leftCharacters(const QString &text, int length);

// NotOpen when no plan is open, ReadOnly at a consulting station; success otherwise.
[[nodiscard]] DbStatus stationMayWrite(const Global_State &g);
// The same test on the connection alone (the core writers make it before writing).
[[nodiscard]] DbStatus connectionMayWrite(const ConnectionPtr &connection);
// The rows of a text of the program; null, with `status` saying why, when they cannot be read.
[[nodiscard]] RecordsetPtr readRows(const ConnectionPtr &connection, const QString &sql,
                                    DbStatus &status);
// That test, then the transaction of one write: null, with `status` saying why, when this
// station may not write or the plan cannot be had for writing.
[[nodiscard]] std::unique_ptr<Transaction> beginWrite(const ConnectionPtr &connection,
                                                      DbStatus &status);

// A remark as a text box edits it (line breaks "\n") and as it is stored (CR LF).
QString shownRemark(const QString &stored);
QString storedRemark(const QString &shown);

} // namespace qdl
