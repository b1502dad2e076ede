// A station for the shared-use tests and the crash campaign: it asks for a mode on a plan, says
// what it got, holds it until it is sent SIGTERM (or is killed), then gives it back.
//   qdl_station PLAN MODE COMPUTER LOGIN [START_FILE] [--no-rights]
// MODE is C, U or E, or:
//   open      clear a stale record, then ask for update mode and fall back to consult mode, as
//             the opening of a plan does;
//   openplan  open the real plan file as the program does (its weekly compaction due), and at
//             update mode write one booking named after the computer;
//   update / consult
//             open the real plan file as an updating or a consulting station, and say how many
//             bookings it holds ("ROWS n");
//   write     open the plan as an updating station and write in one transaction that never
//             ends: a thousand bookings, then every booking changed, with the engine's cache so
//             small that the file itself is changed before the transaction would end ("WRITING"
//             once written). The test kills it there;
//   holdwrite open the plan as an updating station and change its bookings in a transaction
//             that stays open, the changes kept in the engine's memory ("WRITING").
// or one piece of work on plan files, which it does after saying "WORKING", then says "DONE ok"
// or "DONE failed" and ends (the crash tests kill it at some moment of the work):
//   create    make a new plan at PLAN;
//   backup    copy PLAN to TARGET;
//   compact   compact PLAN from the menu;
//   extract   open PLAN as an updating station and extract it to TARGET;
//   purge     open PLAN as an updating station and purge it, keeping one year;
//   convert   open PLAN, of an older format, which converts it;
//   install   install the example of the program folder as PLAN, the copy of the personal
//             folder;
//   writeloop open PLAN as an updating station and write in it without end, two hundred
//             bookings per transaction (it never says "DONE");
//   saveloop, postloop, unpostloop, deleteloop, renumberloop, remarkloop
//             open PLAN as an updating station and repeat without end what a user does (it
//             never says "DONE"), on the service "LoopRoom" and the payment "LoopCash" of the
//             plan and its bookings from row 12301 on: save a new invoice of a booking and save
//             it again; save and post it (paid or unpaid, with and without the stop-gap);
//             save, post and un-post it; save and delete it; post one and renumber the
//             period's invoices; write the remark of a split booking (both parts) from the
//             alarm window; (resetloop) set every account's counters to the round's number and
//             reset the day's, the month's or the year's counters from the results window;
//             (accountloop) rename the service named in waiting invoices, and an accounting
//             group, back and forth.
// Options: --target=PATH, --ini=PATH (the options file; the plan's folder's Quendalimbar.ini),
// --program-folder=DIR.
// Every question is answered Yes, every other box with its default answer, and each is said
// ("MESSAGE id").
// With START_FILE, the station waits until that file exists before it starts, so that several
// stations start together. With --no-rights, a station started by the super-user works as the
// user "nobody", for whom file rights hold.
#include "core/accounts/AccountGroups.h"
#include "core/accounts/AccountKinds.h"
#include "core/accounts/AccountWriters.h"
#include "core/bookings/BookingRows.h"
#include "core/bookings/InvoiceNumbers.h"
#include "core/bookings/RemarkWriter.h"
#include "core/finance/CounterResets.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/options/InvoiceRenumbering.h"
#include "core/plandb/Creation.h"
#include "core/plandb/ExamplePlan.h"
#include "core/planfile/PlanCopy.h"
#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/ScopedOverride.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/Db.h"
#include "core/shell/PlanFiles.h"
#include "core/state/GlobalState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <pthread.h>
#include <unistd.h>

namespace {

class StationNames : public qdl::SystemInfo {
public:
    QString computerName() const override { return computer; }
    QString loginName() const override { return login; }
    QString computer, login;
};

void say(const QString &line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

class SaidMessages : public qdl::MessageService {
public:
    qdl::MsgAnswer show(const qdl::MessageRecord &m) override {
        say(QStringLiteral("MESSAGE %1").arg(m.id));
        return m.buttons == qdl::MsgButtons::YesNo ? qdl::MsgAnswer::Yes : m.defaultAnswer;
    }
    std::optional<QString> prompt(const QString &, const QString &) override {
        return std::nullopt;
    }
};

// The user "nobody" in place of the super-user.
bool dropRights() {
    if (::geteuid() != 0)
        return true;
    const gid_t nogroup = 65534;
    return ::setgroups(1, &nogroup) == 0 && ::setgid(nogroup) == 0 && ::setuid(65534) == 0;
}

qdl::DbStatus writeForever(const qdl::ConnectionPtr &c) {
    qdl::DbStatus st = c->execute(QStringLiteral("PRAGMA cache_size = 2"));
    if (st)
        st = c->execute(QStringLiteral("BEGIN IMMEDIATE"));
    for (int i = 0; st && i < 1000; ++i)
        st = c->execute(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                       "Blocage, Couleur, Nom, HowMany, Split, GroupId, Remarque) "
                                       "VALUES (?, '2026-02-01', '2026-02-03', 0, 1, 'Killed', 1, "
                                       "'0', 'C', ?)"),
                        {QStringLiteral("W%1").arg(i % 12), QString(200, QLatin1Char('w'))});
    if (st)
        st = c->execute(QStringLiteral("UPDATE Reservation SET Nom = 'Changed', Couleur = 2"));
    return st;
}

// The bookings changed in a transaction that stays open: the engine's journal is beside the
// plan, and the file itself is not changed yet.
qdl::DbStatus writeAndHold(const qdl::ConnectionPtr &c) {
    qdl::DbStatus st = c->execute(QStringLiteral("BEGIN IMMEDIATE"));
    if (st)
        st = c->execute(QStringLiteral("UPDATE Reservation SET Nom = 'Held'"));
    return st;
}

// The invoice of the loops: two nights of "LoopRoom" at 40 and their payment in "LoopCash".
qdl::InvoiceDocument loopInvoice(bool unpaid) {
    qdl::InvoiceDocument d;
    d.Nom = QStringLiteral("Loop guest");
    bool DecExist = false;
    d.lines << qdl::serviceLine(QStringLiteral("LoopRoom"), QString(), QString(),
                                QStringLiteral("2"), QStringLiteral("40"), QStringLiteral("80"),
                                d.formats, DecExist);
    if (const auto paid = qdl::paymentLine(QStringLiteral("LoopCash"), QString(),
                                           QStringLiteral("80"), d.formats, DecExist))
        d.lines << *paid;
    d.unpaid = unpaid;
    d.postingDate = qdl::today();
    return d;
}

// The invoice number carried into the booking of row `rowId`, as the booking dialogs' invoice
// button does.
qdl::NumberWriter bookingNumberWriter(const qdl::ConnectionPtr &plan, qint64 rowId) {
    return [plan, rowId](const QString &, const QString &number) -> qdl::InvoiceOutcome {
        qdl::RowIdentity row;
        qdl::BookingOutcome written = qdl::identityOf(plan, rowId, &row);
        if (written)
            written = qdl::UpdateInvNbReservation(plan, row, number);
        if (!written)
            return qdl::InvoiceOutcome::failed(written.messageId, written.insert);
        return {};
    };
}

// One round of the loop `mode`; false when a write failed.
bool loopRound(const QString &mode, const qdl::ConnectionPtr &plan, int round) {
    const qint64 rowId = 12301 + round % 2700;
    const qdl::NumberWriter writer = bookingNumberWriter(plan, rowId);
    const QDate period = qdl::today().addDays(-30);
    if (mode == QLatin1String("remarkloop")) {
        static qdl::Current_Booking part;
        if (!part.Row_L.isSet()) {
            // The split booking: its two parts, once.
            const QString insert = QStringLiteral(
                "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, "
                "HowMany, Remarque, Split, GroupId) VALUES (?, ?, ?, 0, 1, 'Split guest', 1, "
                "'', ?, 'C')");
            qdl::Transaction tx(plan);
            qdl::DbStatus st = tx.status();
            if (st)
                st = plan->execute(insert, {QStringLiteral("S1"), QDate(2027, 1, 1),
                                            QDate(2027, 1, 4), QStringLiteral("1")});
            if (st)
                st = plan->execute(insert, {QStringLiteral("S2"), QDate(2027, 1, 4),
                                            QDate(2027, 1, 6), QStringLiteral("2")});
            if (st)
                st = tx.commit();
            const qint64 first = plan->scalar(QStringLiteral("SELECT rowid FROM Reservation "
                                                             "WHERE Resource = 'S1'"))
                                     .toLongLong();
            if (!st || !qdl::identityOf(plan, first, &part.Row_L))
                return false;
            part.Res_L = QStringLiteral("S1");
            part.DD_L = QDate(2027, 1, 1);
            part.DF_L = QDate(2027, 1, 4);
            part.Nom_L = QStringLiteral("Split guest");
            part.HowMany_L = 1;
            part.Split_L = QStringLiteral("1");
            part.GroupId_L = QStringLiteral("C");
            part.Color_L = 1;
        }
        const qdl::RemarkWritten w =
            qdl::writeBookingRemark(plan, part,
                                    QStringLiteral("Remark of round %1\r\n%2")
                                        .arg(round)
                                        .arg(QString(150, QLatin1Char('r'))));
        return bool(w.outcome) && !w.partnerMissing;
    }
    if (mode == QLatin1String("accountloop")) {
        // Waiting invoices that name the service, and an accounting group, once.
        if (round == 0) {
            for (int i = 0; i < 3; ++i)
                if (!qdl::saveInvoiceSequence(plan, loopInvoice(false), QString(), writer))
                    return false;
            qdl::GroupOutcome outcome;
            if (!qdl::addGroup(plan, qdl::GroupKind::Accounting, QStringLiteral("Loop group A"),
                               outcome) ||
                !qdl::addGroupAccount(plan, qdl::GroupKind::Accounting,
                                      QStringLiteral("Loop group A"), QStringLiteral("LoopCash"),
                                      outcome))
                return false;
        }
        // The service renamed (in the waiting invoices' lines too), then the group.
        const QString from = QLatin1String(round % 2 ? "LoopRoomB" : "LoopRoom");
        const QString to = QLatin1String(round % 2 ? "LoopRoom" : "LoopRoomB");
        QList<qdl::AccountEntry> accounts;
        if (!qdl::readAccounts(plan, qdl::AccountKind::Service, accounts))
            return false;
        for (const qdl::AccountEntry &chosen : std::as_const(accounts)) {
            if (chosen.name != from)
                continue;
            qdl::AccountEntry values = chosen;
            values.name = to;
            if (!qdl::modifyAccount(plan, qdl::AccountKind::Service, chosen, values))
                return false;
        }
        qdl::GroupOutcome outcome;
        return bool(qdl::renameGroup(plan, qdl::GroupKind::Accounting,
                                     QLatin1String(round % 2 ? "Loop group B" : "Loop group A"),
                                     QLatin1String(round % 2 ? "Loop group A" : "Loop group B"),
                                     outcome));
    }
    if (mode == QLatin1String("resetloop")) {
        qdl::Transaction tx(plan);
        qdl::DbStatus st = tx.status();
        for (const char *table : {"Designation", "Modification", "Payment"})
            if (st)
                st = plan->execute(QStringLiteral("UPDATE %1 SET Day = ?1, Month = ?1, Year = ?1, "
                                                  "Day_NC = ?1, Month_NC = ?1, Year_NC = ?1")
                                       .arg(QLatin1String(table)),
                                   {round + 1});
        if (st)
            st = tx.commit();
        const qdl::ResetKind kinds[] = {qdl::ResetKind::Day, qdl::ResetKind::Month,
                                        qdl::ResetKind::Year};
        return st && qdl::ResetRecordSet(plan, kinds[round % 3]);
    }
    if (mode == QLatin1String("renumberloop")) {
        qdl::InvoiceDocument d = loopInvoice(round % 2);
        d.postingDate = period.addDays(round % 30);
        if (!qdl::postInvoiceSequence(plan, d, QString(), false, period, writer))
            return false;
        return qdl::renumberPeriodInvoices(plan, period) == qdl::RenumberOutcome::Done;
    }
    const qdl::InvoiceOutcome saved =
        qdl::saveInvoiceSequence(plan, loopInvoice(false), QString(), writer);
    if (!saved)
        return false;
    if (mode == QLatin1String("saveloop"))
        return bool(qdl::saveInvoiceSequence(plan, loopInvoice(false), saved.number, writer));
    if (mode == QLatin1String("deleteloop"))
        return bool(qdl::deleteInvoiceSequence(plan, saved.number, writer));
    const qdl::InvoiceOutcome posted = qdl::postInvoiceSequence(
        plan, loopInvoice(round % 2), saved.number, round % 3 == 0, period, writer);
    if (!posted)
        return false;
    if (mode == QLatin1String("unpostloop"))
        return bool(qdl::unpostInvoiceSequence(plan, loopInvoice(false), posted.number, writer));
    return true;
}

const QStringList loopModes = {QStringLiteral("saveloop"),     QStringLiteral("postloop"),
                               QStringLiteral("unpostloop"),   QStringLiteral("deleteloop"),
                               QStringLiteral("renumberloop"), QStringLiteral("remarkloop"),
                               QStringLiteral("resetloop"),    QStringLiteral("accountloop")};

// One piece of work on plan files; false when it failed.
bool work(const QString &mode, const QString &plan, const QString &target, qdl::Global_State &g,
          qdl::PlanFiles &files) {
    QString extension;
    qdl::Split_Db_Name(plan, g.D_nom, g.F_nom, extension);
    g.Param_Update = QStringLiteral("O");
    g.Param_YK = QStringLiteral("1");
    if (mode == QLatin1String("create"))
        return qdl::Create_DB(g, plan);
    if (mode == QLatin1String("backup"))
        return qdl::Save_Copy(g.Id_Lg, plan, target, true);
    if (mode == QLatin1String("compact"))
        return files.compactFromMenu(plan);
    if (mode == QLatin1String("install")) {
        g.PathPerso = QFileInfo(plan).absolutePath();
        return qdl::Install_Example(g);
    }
    if (!files.Open_DB(plan))
        return false;
    if (mode == QLatin1String("writeloop")) {
        qdl::DbStatus st = g.Cnt_DB->execute(QStringLiteral("PRAGMA cache_size = 4"));
        for (int round = 0; st; ++round) {
            qdl::Transaction tx(g.Cnt_DB);
            st = tx.status();
            for (int i = 0; st && i < 200; ++i)
                st = g.Cnt_DB->execute(
                    QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                   "Blocage, Couleur, Nom, HowMany, Split, GroupId, Remarque) "
                                   "VALUES (?, '2026-02-01', '2026-02-03', 0, 1, 'Loop', 1, '0', "
                                   "'C', ?)"),
                    {QStringLiteral("L%1").arg(i % 12), QString(100, QLatin1Char('l'))});
            if (st)
                st = g.Cnt_DB->execute(QStringLiteral("UPDATE Reservation SET Couleur = ? "
                                                      "WHERE Nom = 'Loop'"),
                                       {round % 7});
            if (st)
                st = tx.commit();
        }
        return false;
    }
    if (loopModes.contains(mode)) {
        for (int round = 0;; ++round)
            if (!loopRound(mode, g.Cnt_DB, round))
                return false;
    }
    bool done = true;
    if (mode == QLatin1String("extract"))
        done = files.extractTo(target);
    else if (mode == QLatin1String("purge"))
        done = files.purge();
    files.Close_DB();
    return done;
}

const QStringList workModes =
    QStringList{QStringLiteral("create"),  QStringLiteral("backup"),   QStringLiteral("compact"),
                QStringLiteral("extract"), QStringLiteral("purge"),    QStringLiteral("convert"),
                QStringLiteral("install"), QStringLiteral("writeloop")} +
    loopModes;

// The value of the option `name` ("--name=value") taken out of `args`.
QString takeOption(QStringList &args, const QString &name) {
    const QString prefix = QStringLiteral("--") + name + QLatin1Char('=');
    for (qsizetype i = 0; i < args.size(); ++i)
        if (args.at(i).startsWith(prefix))
            return args.takeAt(i).mid(prefix.size());
    return QString();
}

} // namespace

int main(int argc, char **argv) {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool noRights = args.removeAll(QStringLiteral("--no-rights")) > 0;
    const QString target = takeOption(args, QStringLiteral("target"));
    QString ini = takeOption(args, QStringLiteral("ini"));
    const QString programFolder = takeOption(args, QStringLiteral("program-folder"));
    if (args.size() < 5) {
        say(QStringLiteral("usage: qdl_station PLAN MODE COMPUTER LOGIN [START_FILE] "
                           "[--no-rights]"));
        return 2;
    }
    if (noRights && !dropRights()) {
        say(QStringLiteral("RIGHTS NOT DROPPED"));
        return 2;
    }
    const QString plan = args.at(1);
    const QString mode = args.at(2);
    StationNames names;
    names.computer = args.at(3);
    names.login = args.at(4);
    const qdl::ScopedOverride<qdl::SystemInfo> station(&names);
    SaidMessages messages;
    const qdl::ScopedOverride<qdl::MessageService> boxes(&messages);

    qdl::Global_State g;
    qdl::setUsersWindowHook([](qdl::Global_State &state) {
        QStringList users;
        for (const qdl::RosterEntry &e : qdl::connectedUsers(state.DF_nom))
            users << e.computer + QLatin1Char('/') + e.login;
        say(QStringLiteral("USERS %1 %2").arg(state.ShowUserMsg).arg(users.join(QLatin1Char(' '))));
    });
    g.DF_nom = plan;
    if (ini.isEmpty())
        ini = QDir(QFileInfo(plan).absolutePath()).filePath(QStringLiteral("Quendalimbar.ini"));
    g.PathIni = ini;
    const qdl::ScopedOverride<qdl::ProgramFolder> folder(programFolder);

    if (args.size() > 5)
        while (!QFileInfo::exists(args.at(5)))
            QThread::usleep(200);

    qdl::PlanFiles files(g);
    if (workModes.contains(mode)) {
        say(QStringLiteral("WORKING"));
        const bool done = work(mode, plan, target, g, files);
        say(QStringLiteral("DONE ") + QLatin1String(done ? "ok" : "failed"));
        return done ? 0 : 1;
    }

    QString held;
    bool granted = false;
    const bool opening = mode == QLatin1String("openplan") || mode == QLatin1String("update") ||
                         mode == QLatin1String("consult") || mode == QLatin1String("write") ||
                         mode == QLatin1String("holdwrite");
    if (opening) {
        QString extension;
        qdl::Split_Db_Name(plan, g.D_nom, g.F_nom, extension);
        g.Param_Update = QLatin1String(mode == QLatin1String("consult") ? "N" : "O");
        if (mode == QLatin1String("openplan"))
            g.LastCompact = qdl::today().addDays(-7);
        if (!files.Open_DB(plan)) {
            say(QStringLiteral("REFUSED"));
            return 1;
        }
        granted = true;
        held = qdl::connectModeLetter(g.Cnt_DB->mode());
        if (mode == QLatin1String("openplan") && held == QLatin1String("U")) {
            const qdl::DbStatus st = g.Cnt_DB->execute(
                QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                               "Couleur, Nom, HowMany, Split, GroupId) VALUES (?, '2026-01-01', "
                               "'2026-01-02', 0, 1, 'Guest', 1, '0', 'C')"),
                {names.computer});
            if (!st) {
                say(QStringLiteral("WRITE FAILED ") + st.message);
                return 1;
            }
        }
        if (mode == QLatin1String("update") || mode == QLatin1String("consult"))
            say(QStringLiteral("ROWS %1").arg(
                g.Cnt_DB->scalar(QStringLiteral("SELECT count(*) FROM Reservation")).toInt()));
    } else if (mode == QLatin1String("open")) {
        qdl::clearStaleLock(plan);
        held = QStringLiteral("U");
        granted = qdl::RequestConnectMode(g, plan, held).granted;
        if (!granted) {
            held = QStringLiteral("C");
            granted = qdl::RequestConnectMode(g, plan, held).granted;
        }
    } else {
        held = mode;
        granted = qdl::RequestConnectMode(g, plan, held).granted;
    }
    if (!granted) {
        say(QStringLiteral("REFUSED"));
        return 1;
    }
    say(QStringLiteral("MODE ") + held);
    if (mode == QLatin1String("write") || mode == QLatin1String("holdwrite")) {
        const qdl::DbStatus st = held != QLatin1String("U")
                                     ? qdl::DbStatus::failure(qdl::DbError::ReadOnly, held)
                                 : mode == QLatin1String("write") ? writeForever(g.Cnt_DB)
                                                                  : writeAndHold(g.Cnt_DB);
        say(st ? QStringLiteral("WRITING") : QStringLiteral("WRITE FAILED ") + st.message);
    }

    int received = 0;
    sigwait(&stop, &received);
    if (g.DB_Open)
        files.Close_DB();
    else
        qdl::ReleaseConnectMode(plan, held);
    say(QStringLiteral("RELEASED"));
    return 0;
}
