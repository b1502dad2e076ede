#include "core/shell/PlanFiles.h"

#include "core/plandb/Connecting.h"
#include "core/plandb/Converting.h"
#include "core/plandb/Schema.h"
#include "core/planfile/PlanCopy.h"
#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/BusyPointer.h"
#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/Db.h"
#include "core/platform/db/FileSnapshot.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/IniDates.h"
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
    return g.D_nom + g.F_nom + Res_Text(509 + g.Id_Lg) + Short_Date_Mask(today()) +
           QStringLiteral(".qdl");
}

void PlanFiles::saveBackup(const QString &target) {
    if (target.isEmpty())
        return;
    if (samePlanFile(target, g.DF_nom)) {
        msgBox(379, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    if (QFileInfo::exists(target) &&
        msgBox(365, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // The file chosen is replaced only once the new copy is complete.
    const BusyScope busy;
    Save_Copy(g.Id_Lg, g.DF_nom, target, false);
}

bool PlanFiles::compactFromMenu() {
    if (!RequestConnectMode(g, g.DF_nom, QStringLiteral("E"))) {
        g.ShowUserMsg = 715;
        showUsersWindow(g);
        return false;
    }
    std::optional<BusyScope> busy(std::in_place);
    const CompactOutcome outcome = Compact_DB(g.Id_Lg, g.DF_nom, true);
    ReleaseConnectMode(g, g.DF_nom, QStringLiteral("E"));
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

bool PlanFiles::openRecordsets(DbStatus &st) {
    const ConnectionPtr &c = g.Cnt_DB;
    const CatalogPtr &cat = g.Cat_DB;
    auto opened = [&st](const RecordsetPtr &rs) { return rs != nullptr && st.ok(); };
    auto got = [&st](const CommandPtr &cmd) { return cmd != nullptr && st.ok(); };

    g.Dbinfo = Recordset::openTable(c, QStringLiteral("DataBaseInfo"), &st);
    if (!opened(g.Dbinfo))
        return false;
    g.QD = cat->procedure(QStringLiteral("RQ_Reservation"), &st);
    if (!got(g.QD))
        return false;
    g.QF = cat->procedure(QStringLiteral("RQ_Free"), &st);
    if (!got(g.QF))
        return false;
    g.R_TB = Recordset::openTable(c, QStringLiteral("Reservation"), &st);
    if (!opened(g.R_TB))
        return false;

    // A view's command and the recordset on it.
    auto viewAndRows = [&](const char *query, CommandPtr &cmd, RecordsetPtr &rows) {
        cmd = cat->view(QLatin1String(query), &st);
        if (!got(cmd))
            return false;
        rows = cmd->open(&st);
        return opened(rows);
    };
    if (!viewAndRows("RQ_Resource", g.QR, g.RR) || !viewAndRows("BlackList", g.QBL, g.RBL) ||
        !viewAndRows("InvoiceGroupSort", g.QInv_IG, g.InvoiceIG) ||
        !viewAndRows("ResultGroupSort", g.QInv_RG, g.InvoiceRG))
        return false;

    // The accounts of one group; the group starts empty.
    auto groupAccounts = [&](const char *query, CommandPtr &cmd, RecordsetPtr &rows) {
        cmd = cat->procedure(QLatin1String(query), &st);
        if (!got(cmd))
            return false;
        cmd->setParameter(0, QString());
        rows = cmd->open(&st);
        return opened(rows);
    };
    if (!groupAccounts("InvoiceAccountSort", g.QInv_IA, g.InvoiceIA) ||
        !groupAccounts("ResultAccountSort", g.QInv_RA, g.InvoiceRA))
        return false;

    if (!viewAndRows("DesignationSort", g.QInv_D, g.InvoiceD) ||
        !viewAndRows("ModificationSort", g.QInv_M, g.InvoiceM) ||
        !viewAndRows("PaymentSort", g.QInv_P, g.InvoiceP))
        return false;

    g.QDC = cat->procedure(QStringLiteral("RQ_DayColor"), &st);
    if (!got(g.QDC))
        return false;
    g.RDC.reset(); // opened by the board with the visible days
    return true;
}

void PlanFiles::dropPlan() {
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

void PlanFiles::Open_DB() {
    // A record left by stations that ended without releasing it is cleared, under the same lock
    // the requests take, and only when no station lives on the plan.
    clearStaleLock(g.DF_nom);

    bool repairTried = false;
    for (;;) {
        Convert_DB(g, g.DF_nom);
        if (!g.Flg_OkCl)
            return;

        // Weekly back-up and compaction, when this station can have the plan to itself.
        const QDate now = today();
        if (g.LastCompact.isValid() && g.LastCompact.daysTo(now) >= 7) {
            if (!g.PathIni.isEmpty())
                Ini_Write(QStringLiteral("Remember"), QStringLiteral("AutoCompact"), toIniDate(now),
                          g.PathIni);
            if (RequestConnectMode(g, g.DF_nom, QStringLiteral("E"))) {
                const QString backup = g.D_nom + g.F_nom + Res_Text(742 + g.Id_Lg);
                if (!QFileInfo::exists(backup)) {
                    std::optional<BusyScope> busy(std::in_place);
                    Save_Copy(g.Id_Lg, g.DF_nom, backup, true);
                    busy.reset();
                    (void)Compact_DB(g.Id_Lg, g.DF_nom, true);
                }
                ReleaseConnectMode(g, g.DF_nom, QStringLiteral("E"));
            }
        }

        // Update mode for an updating station; else, or when another station updates, consult.
        std::optional<BusyScope> busy;
        QString registered;
        if (g.Param_Update == QLatin1String("O")) {
            if (RequestConnectMode(g, g.DF_nom, QStringLiteral("U")))
                registered = QStringLiteral("U");
        }
        if (registered.isEmpty()) {
            if (!RequestConnectMode(g, g.DF_nom, QStringLiteral("C"))) {
                const QString why = lastLockError();
                if (!why.isEmpty())
                    msgText(g.Id_Lg == 1000
                                ? QStringLiteral("Le planning ne peut pas être ouvert : le "
                                                 "fichier de verrouillage est inutilisable.\n\n%1")
                                      .arg(why)
                                : QStringLiteral("The planning cannot be opened: its lock file "
                                                 "cannot be used.\n\n%1")
                                      .arg(why),
                            MsgIcon::Critical);
                return;
            }
            registered = QStringLiteral("C");
            g.Param_Update = QStringLiteral("N");
            if (!g.PathIni.isEmpty())
                Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"),
                          QStringLiteral("N"), g.PathIni);
            busy.emplace();
        }

        // Connect, check that the file is a sound plan of ours, open what the windows use.
        DbStatus st;
        Connect_DB(g, g.DF_nom, g.Cnt_DB, g.Cat_DB, registered, &st);
        bool opened = g.Flg_OkCl;
        if (opened)
            opened = (st = quickCheckPlan(g.Cnt_DB)).ok() && openRecordsets(st);
        if (opened) {
            g.DB_Open = true;
            g.DF_nom_Old = g.DF_nom;
            if (!g.PathIni.isEmpty())
                Ini_Write(QStringLiteral("Remember"), QStringLiteral("LastFile"), g.DF_nom,
                          g.PathIni);
            busy.reset();
            return;
        }

        // The repair offer, once.
        busy.reset();
        dropPlan();
        ReleaseConnectMode(g, g.DF_nom, registered);
        if (repairTried)
            return;
        if (msgBox(250, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) !=
            MsgAnswer::Yes)
            return;
        repairTried = true;
        if (!RequestConnectMode(g, g.DF_nom, QStringLiteral("E")))
            return;
        (void)Compact_DB(g.Id_Lg, g.DF_nom, true);
        ReleaseConnectMode(g, g.DF_nom, QStringLiteral("E"));
    }
}

void PlanFiles::Close_DB() {
    if (!g.DB_Open)
        return;
    const QString mode = g.Cnt_DB ? connectModeLetter(g.Cnt_DB->mode()) : QStringLiteral("C");
    // The connection goes first, so that a station granted the plan after the release never
    // finds this one still connected.
    dropPlan();
    ReleaseConnectMode(g, g.DF_nom_Old, mode);
    g.DB_Open = false;
    g.DF_nom_Old.clear();
}

// ---- Extraction ---------------------------------------------------------------------------

QString PlanFiles::proposedExtractionPath() const {
    return g.D_nom + g.F_nom + Res_Text(510 + g.Id_Lg) + Short_Date_Mask(today()) +
           QStringLiteral(".qdl");
}

void PlanFiles::extractTo(const QString &target) {
    if (target.isEmpty())
        return;
    if (samePlanFile(target, g.DF_nom)) {
        msgBox(397, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    if (QFileInfo::exists(target) &&
        msgBox(428, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;

    std::optional<BusyScope> busy(std::in_place);
    const bool copied = Save_Copy(g.Id_Lg, g.DF_nom, target, true);
    auto fail = [this, &busy] {
        busy.reset();
        msgBox(432, g.Id_Lg, MsgIcon::Critical);
    };
    if (!copied) {
        fail();
        return;
    }

    // The bookings that ended before today leave the copy; the open plan is not touched.
    if (!RequestConnectMode(g, target, QStringLiteral("U"))) {
        fail();
        return;
    }
    ConnectionPtr copy;
    CatalogPtr copyCatalog;
    DbStatus st;
    Connect_DB(g, target, copy, copyCatalog, QStringLiteral("U"), &st);
    if (g.Flg_OkCl) {
        Transaction work(copy);
        st = work.status();
        if (st)
            st = copy->execute(QStringLiteral("DELETE FROM Reservation WHERE Date_Fin < ?"),
                               {today().toString(Qt::ISODate)});
        if (st)
            st = work.commit();
        copyCatalog.reset();
        copy->close();
    }
    const bool purged = g.Flg_OkCl && st.ok();
    ReleaseConnectMode(g, target, QStringLiteral("U"));
    if (!purged) {
        fail();
        return;
    }

    if (RequestConnectMode(g, target, QStringLiteral("E"))) {
        (void)Compact_DB(g.Id_Lg, target, true);
        ReleaseConnectMode(g, target, QStringLiteral("E"));
    }
    busy.reset();
    msgBox(431, g.Id_Lg, MsgIcon::Information);
}

// ---- Purge --------------------------------------------------------------------------------

QDate PlanFiles::purgeLimit(QDate day, const QString &yearsToKeep) {
    const QDate back = day.addYears(-yearsToKeep.trimmed().toInt());
    return QDate(back.year(), back.month(), 1);
}

DbStatus PlanFiles::PurgeInvoiceIv() {
    DbStatus st;
    g.QInv_C = g.Cat_DB ? g.Cat_DB->procedure(QStringLiteral("RQ_Invoice"), &st) : nullptr;
    if (!g.QInv_C)
        return st.ok() ? DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."))
                       : st;
    g.QInv_C->setParameter(QStringLiteral("InvNb"), g.InvNb_L.toInt());
    g.RInv_C = g.QInv_C->open(&st);
    if (!g.RInv_C)
        return st;
    g.RInv_C->moveFirst();
    while (st.ok() && !g.RInv_C->eof())
        st = g.RInv_C->deleteCurrent();
    g.RInv_C->close();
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
    for (qint64 number : std::as_const(invoices)) {
        if (!st)
            break;
        const QVariant still = g.Cnt_DB->scalar(
            QStringLiteral("SELECT COUNT(*) FROM Reservation WHERE InvNb = ?"), {number}, &st);
        if (st && still.toInt() == 0) {
            g.InvNb_L = QString::number(number);
            st = PurgeInvoiceIv();
        }
    }

    // The cash sales of the same age.
    if (st) {
        CommandPtr sales = g.Cat_DB->procedure(QStringLiteral("InvoiceCsToPurge"), &st);
        if (sales) {
            sales->setParameter(QStringLiteral("DP"), dp);
            RecordsetPtr rows = sales->open(&st);
            QList<qint64> numbers;
            for (; rows && st.ok() && !rows->eof(); rows->moveNext())
                numbers << rows->value(QStringLiteral("InvoiceNb")).toLongLong();
            for (qint64 number : std::as_const(numbers)) {
                if (!st)
                    break;
                g.InvNb_L = QString::number(number);
                st = PurgeInvoiceIv();
            }
        }
    }
    if (st)
        st = work.commit();
    else
        work.rollback();
    if (g.R_TB)
        g.R_TB->requery();
    busy.reset();
    if (!st) {
        msgText(g.Id_Lg == 1000 ? QStringLiteral("La purge n'a pas pu se faire ; rien n'a été "
                                                 "supprimé.\n\n%1")
                                      .arg(st.message)
                                : QStringLiteral("The purge could not be made; nothing was "
                                                 "removed.\n\n%1")
                                      .arg(st.message),
                MsgIcon::Critical);
        return false;
    }
    msgBox(320, g.Id_Lg, MsgIcon::Information);
    return true;
}

} // namespace qdl
