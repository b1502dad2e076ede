#pragma once
// Conversion of a plan of an older format: a copy of the old plan is brought up to the current
// column layout, its tables are copied into a fresh plan made beside it, the fresh plan's data
// are completed, and the fresh plan then takes the old one's place in one rename. On any
// failure the plan stays as it was and the work files are removed.
#include "core/platform/db/Catalog.h"
#include "core/platform/db/Connection.h"

#include <QDate>
#include <QString>

namespace qdl {

struct Global_State;

// One conversion under way: the format version of the plan being converted, its work files and
// the connections open on them. Each conversion has its own, handed to every step.
struct ConvertingState {
    QString Version_DB; // the format version text of the plan; empty for the oldest format
    QString oldPath;    // the old plan's copy, "<name>~Old.qdl"
    QString newPath;    // the fresh plan, "<name>~New.qdl"
    ConnectionPtr Cnt_Old, Cnt_New;
    CatalogPtr Cat_Old, Cat_New;
};

// Compares two version texts as decimal numbers ("5.3" is newer than "5.28"): -1, 0 or 1. The
// empty text is the oldest format; a text that is no number compares as newer than any.
int compareVersions(const QString &a, const QString &b);

// Converts the plan at `path`, of format version `versionText` (the caller holds mode "E" on
// it); true when the converted plan has taken its place. Failures show strings 318, 252, 254,
// 253 or 255 and leave the plan as it was.
[[nodiscard]] bool Convert_Plan(Global_State &g, const QString &path, const QString &versionText);

// The three phases: the old plan's copy brought to the current columns (on Cnt_Old), its tables
// copied into the fresh plan, the fresh plan's data completed (on Cnt_New).
DbStatus Update_OldTables(ConvertingState &s);
DbStatus Copy_TablesToNew(ConvertingState &s);
DbStatus Update_NewTables(ConvertingState &s);

// Structural steps on the old plan's copy.
DbStatus Conv_InvoiceFromTo(ConvertingState &s);
DbStatus Conv_InvoiceNbInteger(ConvertingState &s);
DbStatus Conv_DataBaseInfo(ConvertingState &s);
DbStatus Conv_ReservationGroups(ConvertingState &s);
DbStatus Conv_CountersNC(ConvertingState &s);

// Fix-ups of the fresh plan.
DbStatus Fix_ResourceOrder(ConvertingState &s);
DbStatus Fix_ReservationGroups(ConvertingState &s);
DbStatus Fix_Header(ConvertingState &s);
DbStatus Fix_InvoiceNumbers(ConvertingState &s);
DbStatus Fix_PendingCounters(ConvertingState &s);
// Books one pending line's amount into the not-posted totals of its account in `plan`; fails
// when the write fails or the label cannot name a modifier.
DbStatus Add_ToCounters(const ConnectionPtr &plan, const QString &type, const QString &label,
                        double amount, const QDate &date);

} // namespace qdl
