#include "PlanFiles.h"

#include "plandb/Converting.h"
#include "plandb/Schema.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/SystemInfo.h"
#include "platform/db/Db.h"
#include "platform/db/FileSnapshot.h"
#include "platform/ini/Ini_File.h"
#include "settings/IniDates.h"
#include "shell/Connecting.h"
#include "shell/GlobalState.h"
#include "shell/PlanPaths.h"
#include "shell/SharedUse.h"
#include "strings/ResText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qdl {

namespace {

// A work file beside `target`: its folder and name followed by `suffix`.
QString besideFile(const QString &target, const QString &suffix)
{
    const QFileInfo info(target);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + suffix;
}

// Flushes a finished file to the disk, so that the rename that follows never exposes a file
// whose content is still only in memory.
bool syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void syncFolderOf(const QString &path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Puts the complete file `work` in the place of `target` in one step; `model` gives the
// permissions (the plan's, so that a shared plan stays shared).
bool replaceWith(const QString &work, const QString &target, const QString &model)
{
    if (QFileInfo::exists(model))
        QFile::setPermissions(work, QFile::permissions(model));
    if (!syncFile(work))
        return false;
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(target).constData())
        != 0)
        return false;
    syncFolderOf(target);
    return true;
}

// A compacted copy of `source` into the new file `work`, checked by the engine.
DbStatus compactInto(const QString &source, const QString &work, ConnectMode mode)
{
    DbStatus st;
    ConnectionPtr from = Connection::open(source, mode, &st, false);
    if (!from)
        return st;
    st = vacuumInto(from, work);
    from->close();
    if (st)
        st = integrityCheckFile(work);
    return st;
}

QString inUseText(int lg, const QString &target)
{
    return lg == 1000 ? QStringLiteral("Le fichier %1 est utilisé par un autre poste : il n'a pas "
                                       "été remplacé.")
                            .arg(target)
                      : QStringLiteral("The file %1 is in use at another station: it was not "
                                       "replaced.")
                            .arg(target);
}

} // namespace

bool copyPlan(int lg, const QString &source, const QString &target, bool silent)
{
    // A plan that another station works on is never replaced under its feet.
    if (QFileInfo::exists(target) && planHasLiveStations(target)) {
        msgText(inUseText(lg, target), MsgIcon::Critical);
        return false;
    }
    const QString work = besideFile(target, QStringLiteral("~Temp.qdl"));
    if (QFileInfo::exists(work))
        QFile::remove(work); // left by an interrupted copy
    const DbStatus st = compactInto(source, work, ConnectMode::Consult);
    const ReplaceOutcome put = st ? replaceWhileAlone(target, false,
                                                      [&] { return replaceWith(work, target, source); })
                                  : ReplaceOutcome::Failed;
    if (put != ReplaceOutcome::Done) {
        QFile::remove(work);
        if (put == ReplaceOutcome::InUse)
            msgText(inUseText(lg, target), MsgIcon::Critical);
        else
            msgBox(318, lg, MsgIcon::Critical);
        return false;
    }
    if (!silent)
        msgBox(321, lg, MsgIcon::Information);
    return true;
}

void PlanFiles::busy(bool on) const
{
    if (busyPointer)
        busyPointer(on);
}

void PlanFiles::setStationMode(const QString &updating)
{
    g.Param_Update = updating;
    if (!g.PathIni.isEmpty())
        Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"), updating, g.PathIni);
}

// ---- Copies and compaction ----------------------------------------------------------------

void PlanFiles::Save_Copy()
{
    g.Flg_OkCl = false;
    busy(true);
    g.Flg_OkCl = copyPlan(g.Id_Lg, g.DF_nom, Save_Target, Flg_SilentSave);
    busy(false);
}

void PlanFiles::Compact_DB(const QString &path)
{
    g.Flg_OkCl = false;
    compactInUse_ = false;
    QString folder, name, extension;
    Split_Db_Name(path, folder, name, extension);
    const QString work = folder + name + QStringLiteral("~Compact.qdl");
    if (name.isEmpty() || !QFileInfo(path).isFile()) {
        msgBox(272, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    if (QFileInfo::exists(work))
        QFile::remove(work);
    // Opened for update so that the engine can finish or undo a write that a crash left half
    // done; the file itself is only read.
    const DbStatus st = compactInto(path, work, ConnectMode::Update);
    if (!st) {
        QFile::remove(work);
        msgBox(272, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    // The compacted file takes the plan's place only while no other station registered on the
    // plan since the exclusive mode was granted.
    const ReplaceOutcome put =
        replaceWhileAlone(path, true, [&] { return replaceWith(work, path, path); });
    if (put != ReplaceOutcome::Done) {
        QFile::remove(work);
        if (put == ReplaceOutcome::InUse)
            compactInUse_ = true;
        else
            msgBox(318, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    if (!Flg_SilentCompact)
        msgBox(270, g.Id_Lg, MsgIcon::Information);
    g.Flg_OkCl = true;
}

void PlanFiles::SilentSave(const QString &versionText)
{
    const QString suffix = Res_Text(733 + g.Id_Lg);
    const qsizetype bar = suffix.indexOf(QLatin1Char('|'));
    const QString named = bar < 0 ? suffix : suffix.left(bar) + versionText + suffix.mid(bar + 1);
    Save_Target = g.D_nom + g.F_nom + named;
    if (QFileInfo::exists(Save_Target))
        return; // the back-up of that version is kept as it is
    Flg_SilentSave = true;
    Save_Copy();
}

QString PlanFiles::proposedBackupPath() const
{
    return g.D_nom + g.F_nom + Res_Text(509 + g.Id_Lg) + Short_Date_Mask(today())
           + QStringLiteral(".qdl");
}

void PlanFiles::saveBackup(const QString &target)
{
    if (target.isEmpty())
        return;
    Save_Target = target;
    if (samePlanFile(Save_Target, g.DF_nom)) {
        msgBox(379, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    if (QFileInfo::exists(Save_Target)
        && msgBox(365, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
               != MsgAnswer::Yes)
        return;
    // The file chosen is replaced only once the new copy is complete.
    Flg_SilentSave = false;
    Save_Copy();
}

void PlanFiles::compactFromMenu()
{
    Flg_SilentCompact = true;
    RequestConnectMode(g, g.DF_nom, QStringLiteral("E"));
    if (!g.Flg_OkCl) {
        g.ShowUserMsg = 715;
        showUsersWindow(g);
        g.Flg_OkCl = false;
        return;
    }
    busy(true);
    Compact_DB(g.DF_nom);
    const bool done = g.Flg_OkCl;
    ReleaseConnectMode(g, g.DF_nom, QStringLiteral("E"));
    busy(false);
    if (compactInUse_) { // somebody came to the plan while it was being compacted
        g.ShowUserMsg = 715;
        showUsersWindow(g);
    }
    g.Flg_OkCl = done;
    if (done)
        msgBox(270, g.Id_Lg, MsgIcon::Information);
}

// ---- Opening and closing ------------------------------------------------------------------

bool PlanFiles::openRecordsets(DbStatus &st)
{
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
    if (!viewAndRows("RQ_Resource", g.QR, g.RR) || !viewAndRows("BlackList", g.QBL, g.RBL)
        || !viewAndRows("InvoiceGroupSort", g.QInv_IG, g.InvoiceIG)
        || !viewAndRows("ResultGroupSort", g.QInv_RG, g.InvoiceRG))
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
    if (!groupAccounts("InvoiceAccountSort", g.QInv_IA, g.InvoiceIA)
        || !groupAccounts("ResultAccountSort", g.QInv_RA, g.InvoiceRA))
        return false;

    if (!viewAndRows("DesignationSort", g.QInv_D, g.InvoiceD)
        || !viewAndRows("ModificationSort", g.QInv_M, g.InvoiceM)
        || !viewAndRows("PaymentSort", g.QInv_P, g.InvoiceP))
        return false;

    g.QDC = cat->procedure(QStringLiteral("RQ_DayColor"), &st);
    if (!got(g.QDC))
        return false;
    g.RDC.reset(); // opened by the board with the visible days
    return true;
}

void PlanFiles::dropPlan()
{
    for (RecordsetPtr *rs : {&g.Dbinfo, &g.R_TB, &g.RS, &g.RR, &g.RBL, &g.InvoiceIG,
                             &g.InvoiceRG, &g.InvoiceIA, &g.InvoiceRA, &g.InvoiceD, &g.InvoiceM,
                             &g.InvoiceP, &g.RDC, &g.RInv_C})
        rs->reset();
    for (CommandPtr *cmd : {&g.QD, &g.QF, &g.QR, &g.QBL, &g.QInv_IG, &g.QInv_RG, &g.QInv_IA,
                            &g.QInv_RA, &g.QInv_D, &g.QInv_M, &g.QInv_P, &g.QDC, &g.QInv_C})
        cmd->reset();
    g.Cat_DB.reset();
    if (g.Cnt_DB)
        g.Cnt_DB->close();
    g.Cnt_DB.reset();
}

void PlanFiles::Open_DB()
{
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
                Ini_Write(QStringLiteral("Remember"), QStringLiteral("AutoCompact"),
                          toIniDate(now), g.PathIni);
            RequestConnectMode(g, g.DF_nom, QStringLiteral("E"));
            if (g.Flg_OkCl) {
                Save_Target = g.D_nom + g.F_nom + Res_Text(742 + g.Id_Lg);
                if (!QFileInfo::exists(Save_Target)) {
                    Flg_SilentSave = true;
                    Save_Copy();
                    Flg_SilentCompact = true;
                    Compact_DB(g.DF_nom);
                }
                ReleaseConnectMode(g, g.DF_nom, QStringLiteral("E"));
            }
        }

        // Update mode for an updating station; else, or when another station updates, consult.
        QString registered;
        if (g.Param_Update == QLatin1String("O")) {
            RequestConnectMode(g, g.DF_nom, QStringLiteral("U"));
            if (g.Flg_OkCl)
                registered = QStringLiteral("U");
        }
        if (registered.isEmpty()) {
            RequestConnectMode(g, g.DF_nom, QStringLiteral("C"));
            if (!g.Flg_OkCl) {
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
            busy(true);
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
            busy(false);
            return;
        }

        // The repair offer, once.
        busy(false);
        dropPlan();
        ReleaseConnectMode(g, g.DF_nom, registered);
        if (repairTried)
            return;
        if (msgBox(250, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes)
            != MsgAnswer::Yes)
            return;
        repairTried = true;
        RequestConnectMode(g, g.DF_nom, QStringLiteral("E"));
        if (!g.Flg_OkCl)
            return;
        Flg_SilentCompact = true;
        Compact_DB(g.DF_nom);
        ReleaseConnectMode(g, g.DF_nom, QStringLiteral("E"));
    }
}

void PlanFiles::Close_DB()
{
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

QString PlanFiles::proposedExtractionPath() const
{
    return g.D_nom + g.F_nom + Res_Text(510 + g.Id_Lg) + Short_Date_Mask(today())
           + QStringLiteral(".qdl");
}

void PlanFiles::extractTo(const QString &target)
{
    if (target.isEmpty())
        return;
    Save_Target = target;
    if (samePlanFile(Save_Target, g.DF_nom)) {
        msgBox(397, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    if (QFileInfo::exists(Save_Target)
        && msgBox(428, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
               != MsgAnswer::Yes)
        return;

    Flg_SilentSave = true;
    Save_Copy();
    Flg_SilentSave = false;
    busy(true);
    auto fail = [this] {
        busy(false);
        msgBox(432, g.Id_Lg, MsgIcon::Critical);
    };
    if (!g.Flg_OkCl) {
        fail();
        return;
    }

    // The bookings that ended before today leave the copy; the open plan is not touched.
    RequestConnectMode(g, Save_Target, QStringLiteral("U"));
    if (!g.Flg_OkCl) {
        fail();
        return;
    }
    ConnectionPtr copy;
    CatalogPtr copyCatalog;
    DbStatus st;
    Connect_DB(g, Save_Target, copy, copyCatalog, QStringLiteral("U"), &st);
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
    ReleaseConnectMode(g, Save_Target, QStringLiteral("U"));
    if (!purged) {
        fail();
        return;
    }

    RequestConnectMode(g, Save_Target, QStringLiteral("E"));
    if (g.Flg_OkCl) {
        Flg_SilentCompact = true;
        Compact_DB(Save_Target);
        ReleaseConnectMode(g, Save_Target, QStringLiteral("E"));
    }
    busy(false);
    msgBox(431, g.Id_Lg, MsgIcon::Information);
}

// ---- Purge --------------------------------------------------------------------------------

QDate PlanFiles::purgeLimit(QDate day, const QString &yearsToKeep)
{
    const QDate back = day.addYears(-yearsToKeep.trimmed().toInt());
    return QDate(back.year(), back.month(), 1);
}

DbStatus PlanFiles::PurgeInvoiceIv()
{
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

bool PlanFiles::purge()
{
    if (!g.DB_Open || !g.Cnt_DB)
        return false;
    const QDate limit = purgeLimit(today(), g.Param_YK);
    MessageRecord question;
    question.id = 287;
    question.text = Res_Text(287 + g.Id_Lg)
                    + limit.toString(SystemInfo::current().regional().shortDateFormat)
                    + QStringLiteral(" ?");
    question.icon = MsgIcon::Question;
    question.buttons = MsgButtons::YesNo;
    question.defaultAnswer = MsgAnswer::No;
    if (MessageService::current().show(question) != MsgAnswer::Yes)
        return false;

    busy(true);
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
    busy(false);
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
