#pragma once
// The open plan's life and its copies: opening (stale record, format check, weekly back-up and
// compaction, mode request with the fall-back to consult mode, connection, one repair offer, the
// recordsets and commands of the open plan), closing, back-up copies, compaction and repair,
// extraction of a lighter copy and the purge of old data. The main window owns one instance;
// its menu handlers show the file boxes and call the operations here.
//
// Every copy or compaction is written beside its target and then renamed over it, so that
// neither the plan nor an older back-up is ever lost or half-written.
#include <QDate>
#include <QString>

namespace qdl {

struct Global_State;
struct DbStatus;

class PlanFiles {
public:
    explicit PlanFiles(Global_State &state) : g(state) {}

    // Opens the plan named by DF_nom (D_nom and F_nom split from it); DB_Open tells the outcome.
    void Open_DB();
    // Releases the station's mode, closes the connection and drops the recordsets.
    void Close_DB();

    // The station's choice between update ("O") and consult ("N") mode, kept in memory and as
    // `Updating` in the options file for later starts; the caller then opens the plan again.
    void setStationMode(const QString &updating);

    // Back-up from the menu: the name the save box proposes, then the copy to the chosen file.
    QString proposedBackupPath() const;
    void saveBackup(const QString &target);
    // Compaction from the menu of the closed plan DF_nom (the caller closed it and reopens it);
    // true when the plan was compacted.
    bool compactFromMenu();

    // Extraction: the proposed name, then the lighter copy (bookings ended before today out).
    QString proposedExtractionPath() const;
    void extractTo(const QString &target);

    // Purge of the open plan: the first day of the month `yearsToKeep` years before `today`.
    static QDate purgeLimit(QDate today, const QString &yearsToKeep);
    // Asks, then removes the old bookings, their invoices and the old cash sales, all in one
    // transaction; false when nothing was removed (declined or failed).
    bool purge();
    // Deletes every row of the invoice numbered InvNb_L.
    DbStatus PurgeInvoiceIv();

private:
    Global_State &g;
    bool openRecordsets(DbStatus &status);
    void dropPlan();
};

} // namespace qdl
