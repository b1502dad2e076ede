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

// The state of the conversion under way.
struct ConvertingState {
    QString oldPath; // the old plan's copy, "<name>~Old.qdl"
    QString newPath; // the fresh plan, "<name>~New.qdl"
    ConnectionPtr Cnt_Old, Cnt_New;
    CatalogPtr Cat_Old, Cat_New;
};
ConvertingState &converting();

// Compares two version texts as decimal numbers ("5.3" is newer than "5.28"): -1, 0 or 1. The
// empty text is the oldest format; a text that is no number compares as newer than any.
int compareVersions(const QString &a, const QString &b);

// Converts the plan at `path` (the caller holds mode "E" on it and has read Version_DB).
// Result in Flg_OkCl; failures show strings 318, 252, 254, 253 or 255.
void Convert_Plan(Global_State &g, const QString &path);

// The three phases; each reports in Flg_OkCl.
void Update_OldTables(Global_State &g);
void Copy_TablesToNew(Global_State &g);
void Update_NewTables(Global_State &g);

// Structural steps on the old plan's copy.
void Conv_InvoiceFromTo(Global_State &g);
void Conv_InvoiceNbInteger(Global_State &g);
void Conv_DataBaseInfo(Global_State &g);
void Conv_ReservationGroups(Global_State &g);
void Conv_CountersNC(Global_State &g);

// Fix-ups of the fresh plan.
void Fix_ResourceOrder(Global_State &g);
void Fix_ReservationGroups(Global_State &g);
void Fix_Header(Global_State &g);
void Fix_InvoiceNumbers(Global_State &g);
void Fix_PendingCounters(Global_State &g);
// Books one pending line's amount into the not-posted totals of its account; false when the
// write failed or the label cannot name a modifier.
bool Add_ToCounters(const QString &type, const QString &label, double amount, const QDate &date);

} // namespace qdl
