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
//   exitheld  open the plan as an updating station in an object that ends with the program's
//             statics, say the mode and end at once: the plan is closed only as the program
//             ends, after every static made on the way of its opening has ended.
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
//   publish   send the file PLAN to an FTP server as a publication does, under its lock: to
//             --server (127.0.0.1 by default) on --port as --user with --password, to --remote,
//             with a time-out of --timeout seconds (30 by default); the home folder of the
//             account is --account-home (none without it);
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
//             group, back and forth;
//   sharedloop
//             open PLAN for changes without asking for a mode (a station that lost its lock)
//             and, for --rounds=N rounds (200 by default; random draws from --seed=S), save,
//             post, un-post and delete the invoices of bookings 12301 to 12306 as a user of the
//             invoice editor does while another station does the same and a third renames
//             their accounts and renumbers them (see SharedInvoices, sharedaccountloop);
//             then say what was done and refused ("COUNTS ...");
//   sharedaccountloop
//             the third station of the shared loop: open PLAN in the same way and, for
//             --rounds=N rounds, rename the service "LoopRoom" or the payment "LoopCash" to its
//             other name ("LoopRoomB", "LoopCashB") and back, as the accounts window does, or
//             (one round in five) renumber the period's invoices, as the options window does,
//             while two stations of the shared loop work on the invoices; then say "COUNTS ...";
//   sharedregisterloop
//             the fourth station of the shared loop: open PLAN in the same way and, for
//             --rounds=N rounds, make a cash sale now and then (saved, or posted at once);
//             otherwise read a register (the register by period in one of its modes, or the
//             list of posted invoices), wait as a user looking at it does, then open a line it
//             read in the invoice editor and post it (a waiting invoice) or delete it (a posted
//             one), while the third station renumbers the period; then say "COUNTS ...";
//   bookingloop, splitloop, grouploop, resourceloop, customerloop, blacklistloop,
//   daycolourloop, headerloop, accountrowloop
//             the same, through the functions the windows call, for: a booking made, invoiced,
//             changed and deleted; a booking split, then merged, deleted or saved with another
//             split day; a group of three members made, changed, a member taken out and put
//             back, then dissolved or deleted; a room added, booked, renamed into another
//             category, then moved or deleted with its booking; a customer booked three
//             times, its entries grouped, then changed; a black-list entry added, changed and
//             deleted; day colours marked and removed; the invoice page header saved (its row,
//             "Header.rtf" and "Header.bmp" beside the plan); an account of each kind added,
//             changed and deleted, and an accounting and an invoicing group made, given
//             accounts, changed and deleted.
// Options: --target=PATH, --ini=PATH (the options file; the plan's folder's Quendalimbar.ini),
// --program-folder=DIR, --rounds=N and --seed=S (the shared loop), and those of publish.
// Every question is answered Yes, every other box with its default answer, and each is said
// ("MESSAGE id").
// With START_FILE, the station waits until that file exists before it starts, so that several
// stations start together. With --no-rights, a station started by the super-user works as the
// user "nobody", for whom file rights hold.
#include "core/accounts/AccountGroups.h"
#include "core/accounts/AccountKinds.h"
#include "core/accounts/AccountWriters.h"
#include "core/board/DayColors.h"
#include "core/board/ResourceRows.h"
#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingRows.h"
#include "core/bookings/BookingWriters.h"
#include "core/bookings/GroupChanges.h"
#include "core/bookings/GroupMembers.h"
#include "core/bookings/GroupOpening.h"
#include "core/bookings/InvoiceNumbers.h"
#include "core/bookings/RemarkWriter.h"
#include "core/bookings/SplitBooking.h"
#include "core/customers/BlackListStore.h"
#include "core/customers/CustomerEntries.h"
#include "core/customers/CustomerMerge.h"
#include "core/finance/CounterResets.h"
#include "core/finance/InvoiceOpening.h"
#include "core/finance/InvoiceRegister.h"
#include "core/invoice/HeaderStore.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/options/InvoiceRenumbering.h"
#include "core/plandb/Creation.h"
#include "core/plandb/ExamplePlan.h"
#include "core/plandb/StoredQueries.h"
#include "core/planfile/PlanCopy.h"
#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/Clock.h"
#include "core/platform/FileUploader.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/ProcessStart.h"
#include "core/platform/ScopedOverride.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/Db.h"
#include "core/platform/db/Recordset.h"
#include "core/shell/PlanFiles.h"
#include "core/state/GlobalState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QRandomGenerator>
#include <QThread>

#include <array>
#include <csignal>
#include <cstdio>
#include <grp.h>
#include <memory>
#include <pthread.h>
#include <string_view>
#include <unistd.h>

namespace {

class StationNames : public qdl::SystemInfo {
public:
    QString computerName() const override { return computer; }
    QString loginName() const override { return login; }
    QString accountHome() const override { return home; }
    QString computer, login, home;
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

// The invoice of the loops: two nights of the service "LoopRoom" at 40 and their payment in
// "LoopCash" (or those accounts under the names a station read in its account lists).
qdl::InvoiceDocument loopInvoice(bool unpaid, const QString &service = QStringLiteral("LoopRoom"),
                                 const QString &payment = QStringLiteral("LoopCash")) {
    qdl::InvoiceDocument d;
    d.Nom = QStringLiteral("Loop guest");
    bool DecExist = false;
    d.lines << qdl::serviceLine(service, QString(), QString(), QStringLiteral("2"),
                                QStringLiteral("40"), QStringLiteral("80"), d.formats, DecExist);
    if (const auto paid =
            qdl::paymentLine(payment, QString(), QStringLiteral("80"), d.formats, DecExist))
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

// A booking of the loops, of no group: `name` on `resource` from `start` for `days` days.
qdl::Current_Booking loopBooking(const QString &resource, const QString &name, QDate start,
                                 int days) {
    qdl::Current_Booking b;
    b.Res_L = resource;
    b.DD_L = start;
    b.DF_L = start.addDays(days);
    b.Nom_L = name;
    b.HowMany_L = 2;
    b.Split_L = QStringLiteral("0");
    b.GroupId_L = QStringLiteral("C");
    b.Color_L = 1;
    return b;
}

// A booking made, invoiced, changed and (every other round) deleted, as the booking dialogs do
// it: three nights, then a fourth, another colour and another remark.
bool bookingRound(const qdl::ConnectionPtr &plan, int round) {
    qdl::Current_Booking b =
        loopBooking(QStringLiteral("BK%1").arg(round % 12), QStringLiteral("Loop booking"),
                    QDate(2027, 3, 1).addDays(round % 300), 3);
    b.Rem_L = QStringLiteral("Made in round %1").arg(round);
    if (!qdl::Creer_Reservation(plan, b))
        return false;
    const qint64 rowId = b.Row_L.rowId;
    if (!qdl::saveInvoiceSequence(plan, loopInvoice(false), QString(), {},
                                  bookingNumberWriter(plan, rowId)) ||
        !qdl::Read_Booking(plan, rowId, b))
        return false;
    b.Nom_L = QStringLiteral("Loop booking B");
    b.Color_L = 2;
    b.DF_L = b.DF_L.addDays(1);
    b.Rem_L = QStringLiteral("Changed in round %1").arg(round);
    if (!qdl::MAJ_Reservation(plan, b))
        return false;
    return round % 2 == 1 || bool(qdl::Supprimer_Reservation(plan, b));
}

// A booking of four days split after its first day, then merged again, deleted with both its
// parts, or saved with its split day two days later, as the split-booking editor does it.
bool splitRound(const qdl::ConnectionPtr &plan, int round) {
    qdl::Current_Booking b = loopBooking(QStringLiteral("SP%1").arg(round % 12),
                                         QStringLiteral("Loop split %1").arg(round),
                                         QDate(2027, 6, 1).addDays(round % 200), 4);
    qdl::Current_Booking second;
    if (!qdl::Creer_Reservation(plan, b) || !qdl::splitBooking(plan, b, &second))
        return false;
    qdl::SplitBookingForm form = qdl::splitFormOf(b, second);
    if (round % 3 == 0)
        return bool(qdl::mergeSplitBooking(plan, form));
    if (round % 3 == 1)
        return bool(qdl::deleteSplitBooking(plan, form));
    form.split = form.split.addDays(2);
    return bool(qdl::saveSplitBooking(plan, form));
}

// A group of three members made by the new-booking dialog, then, as the group editor does it:
// its colour and period changed (the members taking the dates), its first member taken out and
// put back, and the group dissolved or deleted.
bool groupRound(const qdl::ConnectionPtr &plan, int round) {
    qdl::Current_Booking typed = loopBooking(QString(), QStringLiteral("Loop group %1").arg(round),
                                             QDate(2027, 9, 1).addDays(round % 100), 3);
    typed.GroupId_L = QStringLiteral("L");
    int groupNb = 0;
    if (!qdl::createGroup(plan, typed,
                          {QStringLiteral("GR1"), QStringLiteral("GR2"), QStringLiteral("GR3")},
                          &groupNb))
        return false;
    qdl::Current_Booking head;
    bool found = false;
    QList<qdl::GroupMember> members;
    if (!qdl::readGroupHead(plan, groupNb, &head, &found) || !found ||
        !qdl::Load_Users(plan, groupNb, &members) || members.isEmpty())
        return false;
    head.Color_L = 2 + round % 4;
    head.DF_L = head.DF_L.addDays(1);
    head.Rem_L = QStringLiteral("Changed in round %1").arg(round);
    if (!qdl::ModifyGroup(plan, head, members, true).outcome)
        return false;
    const QString leaving = members.at(0).first.Nom_L;
    if (!qdl::removeMember(plan, members, 0).outcome)
        return false;
    QList<qdl::Current_Booking> candidates;
    if (!qdl::Load_PossibleUsers(plan, head.DD_L, head.DF_L, &candidates))
        return false;
    int index = -1;
    for (int i = 0; i < candidates.size() && index < 0; ++i)
        if (candidates.at(i).Nom_L == leaving)
            index = i;
    if (index < 0 || !qdl::addMember(plan, groupNb, candidates, index).outcome ||
        !qdl::Load_Users(plan, groupNb, &members))
        return false;
    return bool(round % 2 ? qdl::SplitGroup(plan, head, members)
                          : qdl::DeleteGroup(plan, head, members));
}

// The board position of the resource `name`; -1 when it is not there.
int resourcePosition(const qdl::ConnectionPtr &plan, const QString &name) {
    // A plan that cannot be read has no such resource for the station to act on.
    const QList<qdl::ResourceRow> rows = qdl::readResources(plan).value;
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).Resource == name)
            return i;
    return -1;
}

// A room added in a category, booked, renamed into the next category (its booking following),
// then moved up one row or deleted with its booking, as the board's resource rows do it.
bool resourceRound(const qdl::ConnectionPtr &plan, int round) {
    const QString name = QStringLiteral("LR%1").arg(round);
    const QString renamed = name + QLatin1Char('b');
    if (!qdl::addResource(plan, name, round % 6, -1).ok())
        return false;
    qdl::Current_Booking b = loopBooking(name, QStringLiteral("Loop resource"),
                                         QDate(2027, 12, 1).addDays(round % 100), 2);
    if (!qdl::Creer_Reservation(plan, b) ||
        !qdl::modifyResource(plan, resourcePosition(plan, name), name, renamed, (round + 1) % 6)
             .ok())
        return false;
    if (round % 2)
        return qdl::moveResource(plan, resourcePosition(plan, renamed), renamed, -3).ok();
    return qdl::deleteResource(plan, resourcePosition(plan, renamed), renamed).ok();
}

// The entries of the customer list named `name`; false when the list cannot be read.
bool customerEntries(const qdl::ConnectionPtr &plan, const QString &name,
                     QList<qdl::CustomerEntry> &entries) {
    QList<qdl::CustomerEntry> all;
    if (!qdl::readCustomerList(plan, qdl::ListKind::Customers, all))
        return false;
    entries.clear();
    for (const qdl::CustomerEntry &e : std::as_const(all))
        if (e.Nom == name)
            entries << e;
    return true;
}

// A customer booked three times with three remarks (the first with an e-mail), its three
// entries grouped into one (every row of it taking the joined remark and the e-mail), then that
// entry changed, as the customer list does it.
bool customerRound(const qdl::ConnectionPtr &plan, int round) {
    const QString name = QStringLiteral("Loop customer %1").arg(round);
    for (const char *which : {"one", "two", "three"}) {
        qdl::Current_Booking b = loopBooking(QStringLiteral("CU%1").arg(round % 12), name,
                                             QDate(2028, 1, 1).addDays(round % 200), 2);
        if (which == std::string_view("one"))
            b.Email_L = QStringLiteral("one.%1@example.org").arg(round);
        b.Rem_L = QStringLiteral("Remark %1 %2").arg(QLatin1String(which)).arg(round);
        if (!qdl::Creer_Reservation(plan, b))
            return false;
    }
    QList<qdl::CustomerEntry> entries;
    qdl::MergeOutcome merged;
    if (!customerEntries(plan, name, entries) || entries.size() != 3 ||
        !qdl::Customer_Merge(plan, qdl::ListKind::Customers, entries, qdl::MergeChoice::CutEnd, 1,
                             merged) ||
        !customerEntries(plan, name, entries) || entries.size() != 1)
        return false;
    const qdl::CustomerValues now{name, QStringLiteral("changed.%1@example.org").arg(round),
                                  QStringLiteral("Changed")};
    bool found = false;
    return qdl::Customer_Modify(plan, qdl::ListKind::Customers, entries.first(), now, found) &&
           found;
}

// A name put on the black list, changed with its remark, and (every other round) deleted.
bool blackListRound(const qdl::ConnectionPtr &plan, int round) {
    const QString name = QStringLiteral("Loop black %1").arg(round);
    const QString changed = name + QStringLiteral(" b");
    const auto remarkOf = [](const QString &n) { return QStringLiteral("Remark of ") + n; };
    qdl::BlackListOutcome outcome;
    if (!qdl::BlackList_Add(plan, name, remarkOf(name), outcome) ||
        outcome != qdl::BlackListOutcome::Written ||
        !qdl::BlackList_Modify(plan, name, remarkOf(name), changed, remarkOf(changed), outcome) ||
        outcome != qdl::BlackListOutcome::Written)
        return false;
    return round % 2 == 1 || (qdl::BlackList_Delete(plan, changed, remarkOf(changed), outcome) &&
                              outcome == qdl::BlackListOutcome::Written);
}

// Five days of the first ninety of 2027 marked (code 0 removing the mark), as the board's day
// header does it.
bool dayColourRound(const qdl::Global_State &g, int round) {
    for (int i = 0; i < 5; ++i)
        if (!qdl::storeDayColor(g, QDate(2027, 1, 1).addDays((round * 5 + i) % 90),
                                (round + i) % 5))
            return false;
    return true;
}

// The invoice page header saved as its designer does it: the layout of the round (each value
// telling the round), the text file "Header.rtf" beside the plan ("{\rtf1 Round n" and 20000
// blanks) and the picture "Header.bmp" (600 by 200, its first pixel telling the round).
bool headerRound(const qdl::Global_State &g, int round) {
    qdl::HeaderRead read = qdl::readHeaderRow(g.Cnt_DB, true);
    if (!read.status || read.rowid < 0)
        return false;
    qdl::HeaderLayout layout;
    layout.IdTop = 300 + round;
    layout.IdLeft = 1300 + round;
    layout.IdHeight = 2100 + round;
    layout.IdWidth = 8100 + round;
    layout.LgPath = QStringLiteral("Logo of round %1").arg(round);
    layout.LgTop = round;
    layout.LgLeft = 2 * round;
    layout.LgHeight = 500 + round;
    layout.LgWidth = 600 + round;
    qdl::HeaderFiles files;
    files.rtfPath = QDir(g.D_nom).filePath(QStringLiteral("Header.rtf"));
    files.rtf = QStringLiteral("{\\rtf1 Round %1").arg(round).toLatin1() + QByteArray(20000, ' ') +
                QByteArray("}");
    files.logoPath = QDir(g.D_nom).filePath(QStringLiteral("Header.bmp"));
    files.picture = QImage(600, 200, QImage::Format_RGB32);
    files.picture.fill(qRgb(200, 200, 200));
    files.picture.setPixel(0, 0, qRgb(round & 255, (round >> 8) & 255, 0));
    return bool(qdl::saveHeader(g.Cnt_DB, read, layout, files));
}

// The account of `kind` named `name`, as its list reads it; false when it is not there.
bool accountNamed(const qdl::ConnectionPtr &plan, qdl::AccountKind kind, const QString &name,
                  qdl::AccountEntry &entry) {
    QList<qdl::AccountEntry> accounts;
    if (!qdl::readAccounts(plan, kind, accounts))
        return false;
    for (const qdl::AccountEntry &a : std::as_const(accounts))
        if (a.name == name) {
            entry = a;
            return true;
        }
    return false;
}

// One account of each kind added, changed (renamed, its amounts those of the next round) and
// (every other round) deleted, as the account editors do it; then an accounting and an
// invoicing group made, given that service, its sign changed, the account taken out again, and
// (every other round) the groups deleted, as the group windows do it.
bool accountRowRound(const qdl::ConnectionPtr &plan, int round) {
    const QString name = QStringLiteral("Loop account %1").arg(round);
    const QString renamed = name + QStringLiteral(" b");
    for (const qdl::AccountKind kind :
         {qdl::AccountKind::Service, qdl::AccountKind::Modifier, qdl::AccountKind::Payment}) {
        qdl::AccountEntry values;
        values.name = name;
        values.UnitPrice = qdl::Currency::fromWhole(round);
        values.Fixed = qdl::Currency::fromWhole(round);
        values.Rate = qdl::Currency::fromWhole(round % 100);
        qdl::AccountEntry chosen;
        if (!qdl::addAccount(plan, kind, values) || !accountNamed(plan, kind, name, chosen))
            return false;
        values.name = renamed;
        values.UnitPrice = qdl::Currency::fromWhole(round + 1);
        values.Fixed = qdl::Currency::fromWhole(round + 1);
        values.Rate = qdl::Currency::fromWhole((round + 1) % 100);
        if (!qdl::modifyAccount(plan, kind, chosen, values))
            return false;
        if (round % 2 == 0 &&
            (!accountNamed(plan, kind, renamed, chosen) || !qdl::deleteAccount(plan, kind, chosen)))
            return false;
    }
    const QString group = QStringLiteral("Loop row group %1").arg(round);
    for (const qdl::GroupKind kind : {qdl::GroupKind::Accounting, qdl::GroupKind::Invoicing}) {
        qdl::GroupOutcome outcome;
        QList<qdl::GroupAccount> accounts;
        if (!qdl::addGroup(plan, kind, group, outcome) ||
            !qdl::addGroupAccount(plan, kind, group, QStringLiteral("LoopRoom"), outcome) ||
            !qdl::addGroupAccount(plan, kind, group, QStringLiteral("LoopCash"), outcome) ||
            !qdl::readGroupAccounts(plan, kind, group, accounts) || accounts.size() != 2)
            return false;
        if (kind == qdl::GroupKind::Accounting &&
            !qdl::changeGroupSign(plan, group, accounts.at(0), outcome))
            return false;
        if (!qdl::readGroupAccounts(plan, kind, group, accounts) || accounts.isEmpty() ||
            !qdl::removeGroupAccount(plan, kind, group, accounts.at(0), outcome) ||
            outcome != qdl::GroupOutcome::Written)
            return false;
        if (round % 2 == 0 && !qdl::deleteGroup(plan, kind, group, outcome))
            return false;
    }
    return true;
}

// The names the third station of the shared loop gives the loop's service and payment in turn.
QStringList loopAccountNames(qdl::AccountKind kind) {
    const QString name = QLatin1String(kind == qdl::AccountKind::Service ? "LoopRoom" : "LoopCash");
    return {name, name + QLatin1Char('B')};
}

// The loop's service or payment as the account lists show it now: the first account of the kind
// under one of its names.
std::optional<qdl::AccountEntry> loopAccount(const qdl::ConnectionPtr &plan, qdl::AccountKind kind,
                                             qdl::DbStatus *status) {
    QList<qdl::AccountEntry> accounts;
    *status = qdl::readAccounts(plan, kind, accounts);
    const QStringList names = loopAccountNames(kind);
    for (const qdl::AccountEntry &a : std::as_const(accounts))
        if (names.contains(a.name))
            return a;
    return std::nullopt;
}

QString loopAccountName(const qdl::ConnectionPtr &plan, qdl::AccountKind kind,
                        qdl::DbStatus *status) {
    const std::optional<qdl::AccountEntry> a = loopAccount(plan, kind, status);
    return a ? a->name : loopAccountNames(kind).first();
}

// The third station of the shared loop: it renames the loop's service or payment from one of its
// names to the other, as the accounts window does (the waiting invoices' lines following), and
// now and then renumbers the period's invoices from the options window, while the two others
// work on the invoices.
class SharedAccounts {
public:
    // Its rounds are short: it pauses longer, so that it works as long as the others.
    static constexpr quint32 LongestPause = 100000;

    SharedAccounts(const qdl::ConnectionPtr &plan, quint32 seed) : plan_(plan), random_(seed) {}

    void round() {
        if (random_.bounded(5) == 0) {
            const qdl::RenumberOutcome o =
                qdl::renumberPeriodInvoices(plan_, qdl::today().addDays(-30)).outcome;
            static const char *const outcomes[] = {"done", "empty", "overflow", "collision",
                                                   "failed"};
            ++counts[QStringLiteral("renumbering %1").arg(QLatin1String(outcomes[int(o)]))];
            return;
        }
        const qdl::AccountKind kind =
            random_.bounded(2) ? qdl::AccountKind::Service : qdl::AccountKind::Payment;
        const QString what =
            QLatin1String(kind == qdl::AccountKind::Service ? "service" : "payment");
        qdl::DbStatus st;
        const std::optional<qdl::AccountEntry> chosen = loopAccount(plan_, kind, &st);
        if (!chosen) {
            ++counts[QStringLiteral("%1 unread").arg(what)];
            return;
        }
        qdl::AccountEntry values = *chosen;
        const QStringList names = loopAccountNames(kind);
        values.name = names.at(chosen->name == names.first() ? 1 : 0);
        st = qdl::modifyAccount(plan_, kind, *chosen, values);
        ++counts[st ? QStringLiteral("%1 renamed").arg(what)
                    : QStringLiteral("%1 rename refused").arg(what)];
    }

    QMap<QString, int> counts;

private:
    qdl::ConnectionPtr plan_;
    QRandomGenerator random_;
};

// The station of the shared loop: it works on the invoices of bookings 12301 to 12306, which the
// other station works on too, as a user does in the invoice editor. Each booking's invoice is
// shown as the station last read it (opened from the booking, whose row it then holds, or from a
// register), and is read again now and then; the station saves, posts (paid or unpaid, with or
// without the stop-gap), un-posts and deletes it at random, whatever the other did meanwhile.
// A sequence refused because the other station changed the invoice or the booking has the
// editor closed, to be opened again.
class SharedInvoices {
public:
    static constexpr quint32 LongestPause = 2000;

    SharedInvoices(const qdl::ConnectionPtr &plan, quint32 seed) : plan_(plan), random_(seed) {}

    // One round; a plan that could not be read (busy at the other station) is counted.
    void round() {
        const int slot = int(random_.bounded(Slots));
        Shown &shown = shown_[slot];
        if ((!shown.open || random_.bounded(3) == 0) && !open(shown, FirstRow + slot)) {
            ++counts[QStringLiteral("open failed")];
            return;
        }
        const int number = shown.number.toInt();
        QStringList actions{QStringLiteral("save")};
        if (number < 0)
            actions << QStringLiteral("post") << QStringLiteral("delete");
        else if (number > 0)
            actions << QStringLiteral("un-post") << QStringLiteral("delete");
        const QString action = actions.at(int(random_.bounded(quint32(actions.size()))));
        qdl::RowIdentity row = shown.row;
        const qdl::NumberWriter writer = [&](const QString &oldNumber, const QString &newNumber) {
            const qdl::BookingOutcome o =
                shown.fromRegister ? qdl::UpdateInvNbInReservation(plan_, oldNumber, newNumber)
                                   : qdl::UpdateInvNbReservation(plan_, row, newNumber);
            return o ? qdl::InvoiceOutcome() : qdl::InvoiceOutcome::failed(o.messageId);
        };
        qdl::InvoiceDocument d = loopInvoice(random_.bounded(2), shown.service, shown.payment);
        for (qdl::InvoiceLine &line : d.lines)
            line.label = qdl::InvoiceLine::Label::Picked; // chosen in the lists as read
        qdl::InvoiceOutcome o;
        if (action == QLatin1String("save"))
            o = qdl::saveInvoiceSequence(plan_, d, shown.number, shown.read, writer);
        else if (action == QLatin1String("post"))
            o = qdl::postInvoiceSequence(plan_, d, shown.number, shown.read,
                                         random_.bounded(3) == 0, qdl::today().addDays(-30),
                                         writer);
        else if (action == QLatin1String("un-post"))
            o = qdl::unpostInvoiceSequence(plan_, d, shown.number, shown.read, writer);
        else
            o = qdl::deleteInvoiceSequence(plan_, shown.number, shown.read, writer);
        ++counts[o ? action : QStringLiteral("%1 refused %2").arg(action).arg(o.messageId)];
        if (!o) {
            if (o.messageId != qdl::InvoiceMessage::ChangedMeanwhile &&
                o.messageId != qdl::InvoiceMessage::AccountGone &&
                o.messageId != qdl::BookingMessage::RowChanged)
                say(QStringLiteral("REFUSED %1 %2 %3").arg(action).arg(o.messageId).arg(o.insert));
            shown.open = false; // the user closes the editor and opens it again
            return;
        }
        shown.number = o.number;
        shown.read = o.identity;
        shown.row = row;
        shown.open = action != QLatin1String("delete"); // deleting closes the editor
    }

    QMap<QString, int> counts;

private:
    static constexpr int Slots = 6;
    static constexpr qint64 FirstRow = 12301;
    struct Shown {
        bool open = false;
        bool fromRegister = false;
        QString number;
        qdl::InvoiceIdentity read;
        qdl::RowIdentity row;
        QString service; // the names of the loop's accounts in the lists the editor read
        QString payment;
    };

    // The invoice of the booking `rowId` opened in the editor: from the booking (its row held),
    // or, when it has one, from a register.
    bool open(Shown &shown, qint64 rowId) {
        qdl::DbStatus st;
        if (const qdl::BookingOutcome read = qdl::identityOf(plan_, rowId, &shown.row); !read) {
            say(QStringLiteral("UNREAD %1 %2").arg(read.messageId).arg(read.insert));
            return false;
        }
        const QVariant number = plan_->scalar(
            QStringLiteral("SELECT InvNb FROM Reservation WHERE rowid = ?1"), {rowId}, &st);
        shown.number = number.isNull() ? QString() : number.toString();
        if (st) {
            qdl::DbRead<qdl::InvoiceIdentity> read = qdl::readInvoiceIdentity(plan_, shown.number);
            shown.read = std::move(read.value);
            st = read.status;
        }
        shown.fromRegister = !shown.number.isEmpty() && random_.bounded(2) == 0;
        if (st) {
            shown.service = loopAccountName(plan_, qdl::AccountKind::Service, &st);
            if (st)
                shown.payment = loopAccountName(plan_, qdl::AccountKind::Payment, &st);
        }
        shown.open = st.ok();
        if (!st)
            say(QStringLiteral("UNREAD ") + st.message);
        return st.ok();
    }

    qdl::ConnectionPtr plan_;
    QRandomGenerator random_;
    std::array<Shown, Slots> shown_;
};

// The fourth station of the shared loop: a user of the invoice registers, while the third
// renumbers the period now and then. It makes a cash sale of the loop's accounts now and then
// (saved, or posted at once, as the cash-sale menu's editor does); otherwise it reads a register
// (the register by period in one of its modes, or the list of posted invoices, its work table
// rebuilt), waits as a user looking at the list does, then opens a line of the loop's invoices it
// read as the register opens it in the invoice editor, and posts the invoice (a waiting one, paid
// or unpaid, with or without the stop-gap, on a day of the period) or deletes it (a posted one).
// A refusal is counted; the user reads the register again.
class SharedRegister {
public:
    static constexpr quint32 LongestPause = 2000; // it waits within its rounds

    SharedRegister(const qdl::ConnectionPtr &plan, quint32 seed)
        : plan_(plan), catalog_(qdl::planCatalog(plan)), random_(seed) {}

    void round() {
        if (random_.bounded(4) == 0) {
            cashSale();
            return;
        }
        static const QStringList modes{QStringLiteral("PdCs"), QStringLiteral("PdIv"),
                                       QStringLiteral("PtCs"), QStringLiteral("PtIv"),
                                       QStringLiteral("All")};
        const QString mode = modes.at(int(random_.bounded(quint32(modes.size()))));
        const QDate period = qdl::today().addDays(-30);
        qdl::DbStatus st = catalog_ ? qdl::DbStatus::success()
                                    : qdl::DbStatus::failure(qdl::DbError::NotOpen, QString());
        if (st && mode == QLatin1String("All"))
            st = qdl::FillInvoiceAll(*catalog_, period);
        QList<qdl::RegisterRecord> records;
        if (st)
            st = qdl::readRegisterSource(*catalog_, qdl::registerSource(mode, QStringLiteral("Nb")),
                                         period, &records);
        if (!st) {
            ++counts[QStringLiteral("register unread")];
            return;
        }
        qdl::RegisterFormat format;
        format.cashSaleLayout = qdl::isCashSaleMode(mode);
        const QList<qdl::RegisterLine> lines = qdl::registerLines(records, format);
        // The user looks for a line of the loop's invoices (its customer "Loop ...").
        QList<int> loopLines;
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).cell(qdl::ColCustomer).startsWith(QLatin1String("Loop")))
                loopLines << i;
        if (loopLines.isEmpty()) {
            ++counts[QStringLiteral("register empty")];
            return;
        }
        QThread::usleep(random_.bounded(300000)); // and looks at it a while
        const int chosen = loopLines.at(int(random_.bounded(quint32(loopLines.size()))));
        const qdl::InvoiceOpening opening = qdl::invoiceOpeningOf(lines, chosen);
        const qdl::StoredInvoice read =
            qdl::readStoredInvoice(plan_, opening.InvNb, qdl::InvoiceFormats(), &opening.named);
        if (!read.status) {
            ++counts[QStringLiteral("register line unread")];
            return;
        }
        if (!read.asNamed) {
            // The plan no longer holds what the line named: the register says the list is out
            // of date and opens nothing.
            ++counts[QStringLiteral("register line out of date")];
            return;
        }
        // Whether the plan holds another invoice under the number than the line showed (the
        // period renumbered since the register was read): counted, to tell how often it came.
        const qdl::RecordsetPtr header = qdl::Recordset::openSql(
            plan_,
            QStringLiteral("SELECT Lib, AddUp, coalesce(\"From\", \"To\") FROM Invoice WHERE "
                           "InvoiceNb = ?1 AND Typ = '0'"),
            {opening.invoiceNb}, &st);
        if (header && !header->eof() &&
            (header->value(0).toString() != opening.Nom ||
             (header->value(1).toString() == QLatin1String("Y")) !=
                 (opening.kind == qdl::InvoiceOpening::Kind::CashSale) ||
             header->value(2).toDate() != lines.at(chosen).header.date))
            ++counts[QStringLiteral("register line of another invoice")];
        qdl::InvoiceDocument d;
        d.Nom = opening.Nom;
        d.lines = read.lines;
        d.cashSale = opening.kind == qdl::InvoiceOpening::Kind::CashSale;
        d.leavingDate = opening.first.to;
        d.postingDate = postingDay(period);
        d.unpaid = random_.bounded(2);
        // The bookings that carry the number follow it, found by it.
        qdl::NumberWriter writer;
        if (!d.cashSale)
            writer = [this](const QString &oldNumber, const QString &newNumber) {
                const qdl::BookingOutcome o =
                    qdl::UpdateInvNbInReservation(plan_, oldNumber, newNumber);
                return o ? qdl::InvoiceOutcome() : qdl::InvoiceOutcome::failed(o.messageId);
            };
        const bool waiting = opening.invoiceNb < 0;
        const QString action = QLatin1String(waiting ? "register post" : "register delete");
        const qdl::InvoiceOutcome o =
            waiting ? qdl::postInvoiceSequence(plan_, d, opening.InvNb, read.identity,
                                               random_.bounded(3) == 0, period, writer)
                    : qdl::deleteInvoiceSequence(plan_, opening.InvNb, read.identity, writer);
        count(action, o);
    }

    QMap<QString, int> counts;

private:
    // A cash sale of the loop's accounts as the lists show them now: saved, or posted at once.
    void cashSale() {
        qdl::DbStatus st;
        const QString service = loopAccountName(plan_, qdl::AccountKind::Service, &st);
        const QString payment =
            st ? loopAccountName(plan_, qdl::AccountKind::Payment, &st) : QString();
        if (!st) {
            ++counts[QStringLiteral("cash sale unread")];
            return;
        }
        qdl::InvoiceDocument d = loopInvoice(false, service, payment);
        d.Nom = QStringLiteral("Loop cash sale");
        d.cashSale = true;
        d.postingDate = postingDay(qdl::today().addDays(-30));
        for (qdl::InvoiceLine &line : d.lines)
            line.label = qdl::InvoiceLine::Label::Picked;
        if (random_.bounded(2))
            count(QStringLiteral("cash sale post"),
                  qdl::postInvoiceSequence(plan_, d, QString(), {}, random_.bounded(3) == 0,
                                           qdl::today().addDays(-30), {}));
        else
            count(QStringLiteral("cash sale save"),
                  qdl::saveInvoiceSequence(plan_, d, QString(), {}, {}));
    }

    // A posting day of the period beginning on `period`, at random: the renumbering then gives
    // the period's invoices other numbers than they had.
    QDate postingDay(QDate period) { return period.addDays(int(random_.bounded(30))); }

    // Counts what was done or refused; a refusal other than for a change meanwhile is said.
    void count(const QString &action, const qdl::InvoiceOutcome &o) {
        ++counts[o ? action : QStringLiteral("%1 refused %2").arg(action).arg(o.messageId)];
        if (!o && o.messageId != qdl::InvoiceMessage::ChangedMeanwhile &&
            o.messageId != qdl::InvoiceMessage::AccountGone &&
            o.messageId != qdl::BookingMessage::RowChanged)
            say(QStringLiteral("REFUSED %1 %2 %3").arg(action).arg(o.messageId).arg(o.insert));
    }

    qdl::ConnectionPtr plan_;
    qdl::CatalogPtr catalog_;
    QRandomGenerator random_;
};

// The shared loop: `rounds` rounds on the plan opened for changes without its lock (a station
// that lost it), then the counts of what was done and of what was refused, by message
// ("COUNTS save=n;post refused 923=n;..."). A refusal other than the other station's change is
// also said as it comes ("REFUSED action id text"), and so is a plan that could not be read
// ("UNREAD text"). Between two rounds the station pauses a while, up to its LongestPause (in
// microseconds).
template <typename SharedStation>
bool sharedLoop(const QString &planPath, int rounds, quint32 seed) {
    const qdl::ConnectionPtr plan = qdl::Connection::open(planPath, qdl::ConnectMode::Update);
    if (!plan || !plan->isOpen())
        return false;
    SharedStation station(plan, seed);
    QRandomGenerator pause(seed + 1);
    for (int round = 0; round < rounds; ++round) {
        station.round();
        QThread::usleep(pause.bounded(SharedStation::LongestPause));
    }
    QStringList counts;
    for (auto it = station.counts.cbegin(); it != station.counts.cend(); ++it)
        counts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    say(QStringLiteral("COUNTS ") + counts.join(QLatin1Char(';')));
    return true;
}

// One round of the loop `mode`; false when a write failed.
bool loopRound(const QString &mode, const qdl::Global_State &g, int round) {
    const qdl::ConnectionPtr &plan = g.Cnt_DB;
    using PlanRound = bool (*)(const qdl::ConnectionPtr &, int);
    using StationRound = bool (*)(const qdl::Global_State &, int);
    static const QHash<QString, PlanRound> planRounds{
        {QStringLiteral("bookingloop"), bookingRound},
        {QStringLiteral("splitloop"), splitRound},
        {QStringLiteral("grouploop"), groupRound},
        {QStringLiteral("resourceloop"), resourceRound},
        {QStringLiteral("customerloop"), customerRound},
        {QStringLiteral("blacklistloop"), blackListRound},
        {QStringLiteral("accountrowloop"), accountRowRound}};
    static const QHash<QString, StationRound> stationRounds{
        {QStringLiteral("daycolourloop"), dayColourRound},
        {QStringLiteral("headerloop"), headerRound}};
    if (const PlanRound r = planRounds.value(mode))
        return r(plan, round);
    if (const StationRound r = stationRounds.value(mode))
        return r(g, round);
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
                                                             "WHERE Resource = 'S1'"),
                                              {}, nullptr)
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
                if (!qdl::saveInvoiceSequence(plan, loopInvoice(false), QString(), {}, writer))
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
        if (!qdl::postInvoiceSequence(plan, d, QString(), {}, false, period, writer))
            return false;
        return qdl::renumberPeriodInvoices(plan, period).outcome == qdl::RenumberOutcome::Done;
    }
    const qdl::InvoiceOutcome saved =
        qdl::saveInvoiceSequence(plan, loopInvoice(false), QString(), {}, writer);
    if (!saved)
        return false;
    if (mode == QLatin1String("saveloop"))
        return bool(qdl::saveInvoiceSequence(plan, loopInvoice(false), saved.number, saved.identity,
                                             writer));
    if (mode == QLatin1String("deleteloop"))
        return bool(qdl::deleteInvoiceSequence(plan, saved.number, saved.identity, writer));
    const qdl::InvoiceOutcome posted = qdl::postInvoiceSequence(
        plan, loopInvoice(round % 2), saved.number, saved.identity, round % 3 == 0, period, writer);
    if (!posted)
        return false;
    if (mode == QLatin1String("unpostloop"))
        return bool(qdl::unpostInvoiceSequence(plan, loopInvoice(false), posted.number,
                                               posted.identity, writer));
    return true;
}

const QStringList loopModes = {QStringLiteral("saveloop"),      QStringLiteral("postloop"),
                               QStringLiteral("unpostloop"),    QStringLiteral("deleteloop"),
                               QStringLiteral("renumberloop"),  QStringLiteral("remarkloop"),
                               QStringLiteral("resetloop"),     QStringLiteral("accountloop"),
                               QStringLiteral("bookingloop"),   QStringLiteral("splitloop"),
                               QStringLiteral("grouploop"),     QStringLiteral("resourceloop"),
                               QStringLiteral("customerloop"),  QStringLiteral("blacklistloop"),
                               QStringLiteral("daycolourloop"), QStringLiteral("headerloop"),
                               QStringLiteral("accountrowloop")};

// The rounds and the seed of the shared loop (--rounds, --seed).
int sharedRounds = 200;
quint32 sharedSeed = 1;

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
    if (mode == QLatin1String("sharedloop"))
        return sharedLoop<SharedInvoices>(plan, sharedRounds, sharedSeed);
    if (mode == QLatin1String("sharedaccountloop"))
        return sharedLoop<SharedAccounts>(plan, sharedRounds, sharedSeed);
    if (mode == QLatin1String("sharedregisterloop"))
        return sharedLoop<SharedRegister>(plan, sharedRounds, sharedSeed);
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
            if (!loopRound(mode, g, round))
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

// A station whose plan stays open until the program's statics end.
struct HeldToTheEnd {
    qdl::Global_State g;
    qdl::PlanFiles files{g};
    ~HeldToTheEnd() { files.Close_DB(); }
};

const QStringList workModes = QStringList{QStringLiteral("create"),
                                          QStringLiteral("backup"),
                                          QStringLiteral("compact"),
                                          QStringLiteral("extract"),
                                          QStringLiteral("purge"),
                                          QStringLiteral("convert"),
                                          QStringLiteral("install"),
                                          QStringLiteral("writeloop"),
                                          QStringLiteral("sharedloop"),
                                          QStringLiteral("sharedaccountloop"),
                                          QStringLiteral("sharedregisterloop")} +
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
    qdl::startProcess();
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
    if (const QString rounds = takeOption(args, QStringLiteral("rounds")); !rounds.isEmpty())
        sharedRounds = rounds.toInt();
    if (const QString seed = takeOption(args, QStringLiteral("seed")); !seed.isEmpty())
        sharedSeed = seed.toUInt();
    qdl::FtpTransfer publication;
    publication.server = takeOption(args, QStringLiteral("server"));
    if (publication.server.isEmpty())
        publication.server = QStringLiteral("127.0.0.1");
    const int ftpPort = takeOption(args, QStringLiteral("port")).toInt();
    publication.user = takeOption(args, QStringLiteral("user"));
    publication.password = takeOption(args, QStringLiteral("password"));
    publication.remotePath = takeOption(args, QStringLiteral("remote"));
    if (const QString timeout = takeOption(args, QStringLiteral("timeout")); !timeout.isEmpty())
        publication.timeoutSeconds = timeout.toInt();
    else
        publication.timeoutSeconds = 30;
    const QString accountHome = takeOption(args, QStringLiteral("account-home"));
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
    names.home = accountHome;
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

    if (mode == QLatin1String("exitheld")) {
        // Made before the plan's shared use is first asked for: it ends after what the opening
        // made on its way.
        static std::unique_ptr<HeldToTheEnd> held;
        held = std::make_unique<HeldToTheEnd>();
        held->g.PathIni = g.PathIni;
        held->g.DF_nom = plan;
        QString extension;
        qdl::Split_Db_Name(plan, held->g.D_nom, held->g.F_nom, extension);
        held->g.Param_Update = QStringLiteral("O");
        if (!held->files.Open_DB(plan)) {
            say(QStringLiteral("REFUSED"));
            return 1;
        }
        say(QStringLiteral("MODE ") + qdl::connectModeLetter(held->g.Cnt_DB->mode()));
        return 0;
    }

    if (mode == QLatin1String("publish")) {
        say(QStringLiteral("WORKING"));
        publication.localPath = plan;
        qdl::FileUploader uploader;
        if (ftpPort > 0)
            uploader.port = ftpPort;
        const bool done = uploader.send(publication) == qdl::FtpOutcome::Sent;
        say(QStringLiteral("DONE ") + QLatin1String(done ? "ok" : "failed"));
        return done ? 0 : 1;
    }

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
                g.Cnt_DB->scalar(QStringLiteral("SELECT count(*) FROM Reservation"), {}, nullptr)
                    .toInt()));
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
