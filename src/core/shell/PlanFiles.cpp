#include "core/shell/PlanFiles.h"

#include "core/plandb/Connecting.h"
#include "core/plandb/Converting.h"
#include "core/plandb/InvoiceRows.h"
#include "core/plandb/Schema.h"
#include "core/planfile/PlanCopy.h"
#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/BusyPointer.h"
#include "core/platform/Clock.h"
#include "core/platform/KeptFile.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/Db.h"
#include "core/platform/db/FileSnapshot.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/IniDates.h"
#include "core/settings/OptionKeys.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace qdl {

void PlanFiles::setStationMode(const QString &updating) {
    g.Param_Update = updating;
    if (!g.PathIni.isEmpty())
        Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"), updating, g.PathIni);
}

// ---- Copies and compaction ----------------------------------------------------------------

QString PlanFiles::proposedBackupPath() const {
    const QDate day = today();
    const auto nameFor = [&](int n) { return backupCopyPath(g.D_nom, g.F_nom, g.Id_Lg, day, n); };
    // A name taken (a copy the example kept there today, an earlier back-up) is not proposed,
    // so that a Yes to the question that follows cannot write over what it holds.
    const FreeName free = firstFreeName(nameFor);
    return free ? free.name : nameFor(1);
}

bool PlanFiles::saveBackup(const QString &target) {
    if (target.isEmpty())
        return false;
    if (samePlanFile(target, g.DF_nom)) {
        msgBox(379, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    if (QFileInfo::exists(target) &&
        msgBox(365, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return false;
    // The file chosen is replaced only once the new copy is complete.
    const BusyScope busy;
    return Save_Copy(g.Id_Lg, g.DF_nom, target, false);
}

bool PlanFiles::compactFromMenu(const QString &path) {
    if (!RequestConnectMode(g, path, QStringLiteral("E"))) {
        g.ShowUserMsg = 715;
        showUsersWindow(g);
        return false;
    }
    std::optional<BusyScope> busy(std::in_place);
    const CompactOutcome outcome = Compact_DB(g.Id_Lg, path, true);
    ReleaseConnectMode(path, QStringLiteral("E"));
    busy.reset();
    if (outcome == CompactOutcome::InUse) { // somebody came to the plan while it was compacted
        g.ShowUserMsg = 715;
        showUsersWindow(g);
    }
    if (outcome != CompactOutcome::Done)
        return false;
    msgBox(270, g.Id_Lg, MsgIcon::Information);
    return true;
}

// ---- Opening and closing ------------------------------------------------------------------

DbStatus PlanFiles::openPlanObjects() {
    const ConnectionPtr &c = g.Cnt_DB;
    const CatalogPtr &cat = g.Cat_DB;
    DbStatus st;
    if (!(g.Dbinfo = Recordset::openTable(c, QStringLiteral("DataBaseInfo"), &st)))
        return st;
    if (!(g.QD = cat->procedure(QStringLiteral("RQ_Reservation"), &st)))
        return st;
    if (!(g.QF = cat->procedure(QStringLiteral("RQ_Free"), &st)))
        return st;
    // The whole bookings table is read only by whoever walks it, when it does.
    if (!(g.R_TB = Recordset::openTableOnFirstUse(c, QStringLiteral("Reservation"), &st)))
        return st;
    if (!(g.QR = cat->view(QStringLiteral("RQ_Resource"), &st)) || !(g.RR = g.QR->open(&st)))
        return st;
    if (!(g.QDC = cat->procedure(QStringLiteral("RQ_DayColor"), &st)))
        return st;
    g.RDC.reset(); // opened by the board with the visible days
    return DbStatus::success();
}

void PlanFiles::dropPlan() {
    // The open plan's own objects, and whatever an area opened on its connection.
    for (RecordsetPtr *rs :
         {&g.Dbinfo, &g.R_TB, &g.RS, &g.RR, &g.RBL, &g.InvoiceIG, &g.InvoiceRG, &g.InvoiceIA,
          &g.InvoiceRA, &g.InvoiceD, &g.InvoiceM, &g.InvoiceP, &g.RDC, &g.RInv_C})
        rs->reset();
    for (CommandPtr *cmd : {&g.QD, &g.QF, &g.QR, &g.QBL, &g.QInv_IG, &g.QInv_RG, &g.QInv_IA,
                            &g.QInv_RA, &g.QInv_D, &g.QInv_M, &g.QInv_P, &g.QDC, &g.QInv_C})
        cmd->reset();
    g.Cat_DB.reset();
    if (g.Cnt_DB)
        g.Cnt_DB->close();
    g.Cnt_DB.reset();
}

void PlanFiles::weeklyCompaction(const QString &path) {
    const QDate now = today();
    if (!g.LastCompact.isValid() || g.LastCompact.daysTo(now) < 7)
        return;
    // The date is written before the back-up is begun: a compaction passed over, or one that
    // ended the program, is next tried a week later.
    auto passedOver = [&] {
        if (!g.PathIni.isEmpty())
            Ini_Write(QStringLiteral("Remember"), QStringLiteral("AutoCompact"), toIniDate(now),
                      g.PathIni);
    };
    if (!RequestConnectMode(g, path, QStringLiteral("E"))) {
        passedOver();
        return;
    }
    QString folder, name, extension;
    Split_Db_Name(path, folder, name, extension);
    const QString backup = folder + name + Res_Text(742 + g.Id_Lg);
    if (QFileInfo::exists(backup)) {
        passedOver();
    } else {
        // The plan's write lock, from the back-up to the end of the compaction: no station
        // writes between the two, and the compacted file never takes the place of a plan that
        // another station is writing. While another holds the plan, neither is begun and the
        // date stays, so that the next opening tries again.
        DbStatus held;
        const ConnectionPtr holder = Connection::open(path, ConnectMode::Update, &held);
        std::optional<Transaction> hold;
        if (holder) {
            hold.emplace(holder);
            held = hold->status();
        }
        if (held.error != DbError::Busy) {
            // A plan this station cannot write is compacted as before, which says why not.
            passedOver();
            // A failure of either has been shown; the plan opens all the same.
            std::optional<BusyScope> busy(std::in_place);
            Save_Copy(g.Id_Lg, path, backup, true);
            busy.reset();
            (void)Compact_DB(g.Id_Lg, path, true);
        }
        hold.reset();
        if (holder)
            holder->close();
    }
    ReleaseConnectMode(path, QStringLiteral("E"));
}

PlanOpening PlanFiles::Open_DB(const QString &path) {
    // A plan busy at another station is said once, as busy, once this station has let go of
    // it: nothing of it was changed and it is no damaged plan.
    auto refusedAsBusy = [&](const DbStatus &st) {
        msgBox(884, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, path);
        return PlanOpening{false, st};
    };
    // A record left by stations that ended without releasing it is cleared, under the same lock
    // the requests take, and only when no station lives on the plan.
    clearStaleLock(path);
    // A write that a station left half done when it died is finished by the engine first, and a
    // write-ahead log that an outside tool set is given up: both need a station that can write.
    switch (settlePlanFile(path)) {
    case PlanFileState::Ready:
        break;
    case PlanFileState::InterruptedWrite:
        msgBox(970, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        return {};
    case PlanFileState::WriteAheadLog:
        msgBox(973, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        return {};
    case PlanFileState::Busy:
        return refusedAsBusy(DbStatus::failure(
            DbError::Busy, QStringLiteral("a write of another station is under way")));
    }

    bool repairTried = false;
    for (;;) {
        if (const DbRead<bool> format = Convert_DB(g, path); !format.value)
            return format.busy() ? refusedAsBusy(format.status) : PlanOpening{};

        weeklyCompaction(path);

        // Update mode for an updating station; else, or when another station updates, consult.
        std::optional<BusyScope> busy;
        QString registered;
        auto registerConsult = [&] {
            const ModeRequest consult = RequestConnectMode(g, path, QStringLiteral("C"));
            if (!consult) {
                if (!consult.lockError.isEmpty())
                    msgBox(847, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
                           consult.lockError);
                return false;
            }
            registered = QStringLiteral("C");
            g.Param_Update = QStringLiteral("N");
            if (!g.PathIni.isEmpty())
                Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"),
                          QStringLiteral("N"), g.PathIni);
            busy.emplace();
            return true;
        };
        if (flagOn(OptionId::Reservation_Updating, g.Param_Update)) {
            if (RequestConnectMode(g, path, QStringLiteral("U")))
                registered = QStringLiteral("U");
        }
        if (registered.isEmpty() && !registerConsult())
            return {};

        // Connect, check that the file is a sound plan of ours, open the plan's own objects.
        DbStatus st = Connect_DB(path, g.Cnt_DB, g.Cat_DB, registered);
        if (!st && st.error == DbError::ReadOnly && registered == QLatin1String("U")) {
            // A file this station cannot write is no damaged plan: it is consulted.
            ReleaseConnectMode(path, registered);
            registered.clear();
            msgBox(972, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, path);
            if (!registerConsult())
                return {};
            st = Connect_DB(path, g.Cnt_DB, g.Cat_DB, registered);
        }
        QStringList tooLong;
        if (st)
            st = quickCheckPlan(g.Cnt_DB);
        if (st && registered == QLatin1String("U")) {
            // A plan made before one of its indexes existed gains it here; without it the plan
            // is served all the same, only slower.
            if (const DbStatus indexed = createPlanIndexes(g.Cnt_DB); !indexed)
                qWarning("The plan's indexes could not be made: %s", qPrintable(indexed.message));
        }
        if (st) {
            const DbRead<QStringList> texts = textsTooLong(g.Cnt_DB);
            st = texts.status;
            tooLong = texts.value;
        }
        if (st)
            st = openPlanObjects();
        if (st) {
            g.DB_Open = true;
            g.DF_nom_Old = path;
            if (!g.PathIni.isEmpty())
                Ini_Write(QStringLiteral("Remember"), QStringLiteral("LastFile"), path, g.PathIni);
            busy.reset();
            // Rows an outside tool wrote with texts too long for their columns: readable, but
            // they cannot be written back as they are.
            if (!tooLong.isEmpty())
                msgBox(971, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok,
                       tooLong.join(QStringLiteral(", ")));
            return {true, st};
        }
        busy.reset();
        dropPlan();
        ReleaseConnectMode(path, registered);
        if (st.error == DbError::Busy)
            return refusedAsBusy(st);
        qWarning("The plan %s cannot be opened: %s", qPrintable(path), qPrintable(st.message));

        // The repair offer, once.
        if (repairTried)
            return {};
        if (msgBox(250, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) !=
            MsgAnswer::Yes)
            return {};
        repairTried = true;
        if (!RequestConnectMode(g, path, QStringLiteral("E")))
            return {};
        // A compaction that fails has said so; the next attempt to open decides.
        (void)Compact_DB(g.Id_Lg, path, true);
        ReleaseConnectMode(path, QStringLiteral("E"));
    }
}

void PlanFiles::Close_DB() {
    if (!g.DB_Open)
        return;
    const QString mode = g.Cnt_DB ? connectModeLetter(g.Cnt_DB->mode()) : QStringLiteral("C");
    // The connection goes first, so that a station granted the plan after the release never
    // finds this one still connected. A record that cannot be written back is cleared as stale
    // at the next opening.
    dropPlan();
    ReleaseConnectMode(g.DF_nom_Old, mode);
    g.DB_Open = false;
    g.DF_nom_Old.clear();
}

// ---- Extraction ---------------------------------------------------------------------------

QString PlanFiles::proposedExtractionPath() const {
    return g.D_nom + g.F_nom + Res_Text(510 + g.Id_Lg) + Short_Date_Mask(today()) +
           QStringLiteral(".qdl");
}

bool PlanFiles::extractTo(const QString &target) {
    if (target.isEmpty())
        return false;
    if (samePlanFile(target, g.DF_nom)) {
        msgBox(397, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    if (QFileInfo::exists(target) &&
        msgBox(428, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return false;

    std::optional<BusyScope> busy(std::in_place);
    // The copy is purged and compacted while it is still a work file of its own; it takes the
    // chosen name only once complete. The open plan is not touched.
    const QString day = today().toString(Qt::ISODate);
    const CopyOutcome made =
        copyPlanThrough(g.Id_Lg, g.DF_nom, target, [&day](const QString &work) {
            // The work file is this station's alone: no shared-use mode.
            DbStatus st;
            const ConnectionPtr copy = Connection::open(work, ConnectMode::Update, &st);
            if (!copy)
                return st;
            {
                Transaction purge(copy);
                st = purge.status();
                if (st)
                    st = copy->execute(QStringLiteral("DELETE FROM Reservation WHERE Date_Fin < ?"),
                                       {day});
                if (st)
                    st = purge.commit();
            }
            if (st)
                st = copy->execute(QStringLiteral("VACUUM"));
            copy->close();
            return st;
        });
    busy.reset();
    if (made != CopyOutcome::Done) {
        msgBox(432, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    msgBox(431, g.Id_Lg, MsgIcon::Information);
    return true;
}

// ---- Purge --------------------------------------------------------------------------------

QDate PlanFiles::purgeLimit(QDate day, const QString &yearsToKeep) {
    const QDate back = day.addYears(-yearsToKeep.trimmed().toInt());
    return QDate(back.year(), back.month(), 1);
}

DbStatus PlanFiles::PurgeInvoiceIv(qint64 invoiceNumber) {
    // A command and a recordset of its own: the invoice editor's QInv_C and RInv_C stay as they
    // are.
    DbStatus st;
    const CommandPtr invoice =
        g.Cat_DB ? g.Cat_DB->procedure(QStringLiteral("RQ_Invoice"), &st) : nullptr;
    if (!invoice)
        return st.ok() ? DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."))
                       : st;
    invoice->setParameter(QStringLiteral("InvNb"), invoiceNumber);
    const RecordsetPtr rows = invoice->open(&st);
    if (!rows)
        return st;
    rows->moveFirst();
    while (st.ok() && !rows->eof())
        st = rows->deleteCurrent();
    rows->close();
    return st;
}

bool PlanFiles::purge() {
    if (!g.DB_Open || !g.Cnt_DB)
        return false;
    const QDate limit = purgeLimit(today(), g.Param_YK);
    MessageRecord question;
    question.id = 287;
    question.text = Res_Text(287 + g.Id_Lg) +
                    limit.toString(SystemInfo::current().regional().shortDateFormat) +
                    QStringLiteral(" ?");
    question.icon = MsgIcon::Question;
    question.buttons = MsgButtons::YesNo;
    question.defaultAnswer = MsgAnswer::No;
    if (MessageService::current().show(question) != MsgAnswer::Yes)
        return false;

    std::optional<BusyScope> busy(std::in_place);
    const QString dp = limit.toString(Qt::ISODate);
    Transaction work(g.Cnt_DB);
    DbStatus st = work.status();

    // The old bookings, and the invoices that no remaining booking still carries.
    QList<qint64> invoices;
    if (st) {
        RecordsetPtr old = Recordset::openSql(
            g.Cnt_DB,
            QStringLiteral("SELECT DISTINCT InvNb FROM Reservation WHERE Date_Fin < ? "
                           "AND InvNb IS NOT NULL AND InvNb <> ''"),
            {dp}, &st);
        for (; old && st.ok() && !old->eof(); old->moveNext())
            invoices << old->value(0).toLongLong();
    }
    if (st)
        st = g.Cnt_DB->execute(QStringLiteral("DELETE FROM Reservation WHERE Date_Fin < ?"), {dp});
    if (st)
        invoices = invoicesNoBookingCarries(g.Cnt_DB, invoices, &st);
    if (st)
        st = dropInvoiceRows(g.Cnt_DB, invoices);

    // The cash sales of the same age.
    if (st) {
        CommandPtr sales = g.Cat_DB->procedure(QStringLiteral("InvoiceCsToPurge"), &st);
        if (sales) {
            sales->setParameter(QStringLiteral("DP"), dp);
            RecordsetPtr rows = sales->open(&st);
            QList<qint64> numbers;
            for (; rows && st.ok() && !rows->eof(); rows->moveNext())
                numbers << rows->value(QStringLiteral("InvoiceNb")).toLongLong();
            if (st)
                st = dropInvoiceRows(g.Cnt_DB, numbers);
        }
    }
    if (st)
        st = work.commit();
    else if (const DbStatus undone = work.rollback(); !undone)
        qWarning("The purge could not be rolled back: %s", qPrintable(undone.message));
    // The board's list of bookings follows the file, whatever happened.
    if (g.R_TB) {
        const DbStatus reread = g.R_TB->requery();
        if (!reread)
            qWarning("The bookings could not be read again: %s", qPrintable(reread.message));
    }
    busy.reset();
    if (!st) {
        msgBoxRefusedWrite(848, g.Id_Lg, MsgIcon::Critical, st);
        return false;
    }
    msgBox(320, g.Id_Lg, MsgIcon::Information);
    return true;
}

} // namespace qdl
