#pragma once
// The open plan's life and its copies: opening (stale record, format check, weekly back-up and
// compaction, mode request with the fall-back to consult mode, connection, one repair offer, the
// open plan's own objects), closing, back-up copies, compaction and repair, extraction of a
// lighter copy and the purge of old data. The main window owns one instance; its menu handlers
// show the file boxes and call the operations here.
//
// The open plan is one unit: its connection, its catalogue and the board's queries, opened and
// dropped together here. The commands and recordsets of an area (black list, invoicing and
// accounting groups, accounts, the invoice editor's) are opened by that area's own code when it
// needs them, on the open connection; closing the plan drops them too.
//
// Every copy or compaction is written beside its target and then renamed over it, so that
// neither the plan nor an older back-up is ever lost or half-written.
#include "core/platform/db/DbStatus.h"

#include <QDate>
#include <QString>

namespace qdl {

struct Global_State;

// What an opening came to. Every refusal and failure has been shown. A plan that another
// station held past the wait was said as busy, once, and is no damaged plan: no repair was
// offered, and its file, its lock record and the options that name it are as they were.
struct [[nodiscard]] PlanOpening {
    bool opened = false;
    DbStatus status; // Busy when another station held the plan

    bool busy() const { return status.error == DbError::Busy; }
    explicit operator bool() const { return opened; }
};

class PlanFiles {
public:
    explicit PlanFiles(Global_State &state) : g(state) {}

    // Opens the plan at `path` as the open plan (DF_nom_Old, the connection Cnt_DB, its
    // catalogue Cat_DB and the board's objects Dbinfo, R_TB, QD, QF, QR/RR, QDC); opened when it
    // is open (DB_Open).
    PlanOpening Open_DB(const QString &path);
    // Releases the station's mode, closes the connection and drops every command and recordset
    // of the plan, those an area opened included.
    void Close_DB();

    // The station's choice between update ("O") and consult ("N") mode, kept in memory and as
    // `Updating` in the options file for later starts; the caller then opens the plan again.
    void setStationMode(const QString &updating);

    // Back-up from the menu: the name the save box proposes (the day's back-up name of the
    // plan, numbered " (2)", " (3)" ... past the names already taken), then the copy of the
    // open plan to the chosen file; true when the copy was written.
    QString proposedBackupPath() const;
    bool saveBackup(const QString &target);
    // Compaction from the menu of the closed plan at `path` (the caller closed it and reopens
    // it); true when the plan was compacted.
    bool compactFromMenu(const QString &path);

    // Extraction: the proposed name, then the lighter copy (bookings ended before today out);
    // true when the copy was written.
    QString proposedExtractionPath() const;
    bool extractTo(const QString &target);

    // Purge of the open plan: the first day of the month `yearsToKeep` years before `today`.
    static QDate purgeLimit(QDate today, const QString &yearsToKeep);
    // Asks, then removes the bookings that ended before the limit of `Param_YK`, their invoices
    // and the old cash sales, all in one transaction; false when nothing was removed (declined
    // or failed, which has been shown).
    bool purge();
    // Deletes every row of the invoice `invoiceNumber` of the open plan.
    DbStatus PurgeInvoiceIv(qint64 invoiceNumber);

    // The open plan's own objects on its connection (Cnt_DB, Cat_DB), the last step of an
    // opening: the first refusal of the plan, as it came.
    DbStatus openPlanObjects();

private:
    Global_State &g;
    // The weekly back-up and compaction of the plan at `path`, when it is due and this station
    // can have the plan to itself.
    void weeklyCompaction(const QString &path);
    void dropPlan();
};

} // namespace qdl
