// The crash campaign: every piece of work that writes plan files is killed (SIGKILL) at random
// moments, and every plan file is then checked as a user would find it. It reports, it does
// not gate; run it after a change to the plan files' code:
//
//     cmake --build build --parallel 3 --target crash_campaign qdl_station
//     build/bench/crash_campaign --trials 100
//
// Options: --trials N (kills per piece of work, 40 by default), --seed S, --only NAME[,NAME]
// (the pieces of work below), --keep (leave the folder of each trial that found a fault),
// --station PATH (the station program, when not the one built beside), --rounds N (the rounds of
// each station of the shared invoices).
//
// Pieces of work, each done by the station program (tests/stations) in a folder of its own:
//   compaction  compaction of the plan from the menu;
//   back-up     a copy of the plan over an older back-up;
//   extraction  a lighter copy of the plan over an older extraction;
//   purge       the purge of the plan's old bookings and invoices;
//   conversion  the conversion of a plan of an older format, as its opening does it;
//   example     the example's installation over an earlier copy;
//   creation    a new plan;
//   writing     an updating station writing transactions of two hundred bookings;
//   invoice save, invoice post, invoice un-post, invoice delete, renumbering, alarm remark
//               an updating station repeating one of the program's writers without end, as a
//               user does it (the station program's loops): saving an invoice of a booking and
//               saving it again; saving and posting it; saving, posting and un-posting it;
//               saving and deleting it; posting one and renumbering the period's invoices;
//               writing the remark of a split booking from the alarm window;
//   account group  the service named in waiting invoices renamed back and forth, and an
//               accounting group;
//   counter reset  the day's, month's or year's counters of every account reset, after the
//               loop set them all to one value;
//   booking     a booking made, invoiced, changed (a night more, another colour and remark) and
//               every other round deleted with its invoice, through the booking writers;
//   split       a booking split after its first day, then merged again, deleted with both
//               parts, or saved with its split day moved, as the split-booking editor does it;
//   group booking  a group of three members made, its colour and period changed (the members
//               taking the dates), a member taken out and put back, then the group dissolved or
//               deleted, as the new-booking dialog and the group editor do it;
//   resource    a room added in a category, booked, renamed into the next category (its
//               booking following), then moved up or deleted with its booking;
//   customer    a customer booked three times, its three entries grouped into one, then
//               changed, as the customer list does it;
//   black list  a name put on the black list, changed with its remark, and deleted;
//   day colour  days of the board marked in a colour, marked in another, or cleared;
//   header save  the invoice page header saved: its row, its text and its picture beside the
//               plan;
//   account row  an account of each kind added, changed and deleted, and an accounting and an
//               invoicing group made, given accounts, a sign changed, an account taken out and
//               the group deleted, as the account editors and group windows do it;
//   stations    stations opening one plan, killed or closed in random order;
//   shared invoices  two updating stations (one that lost its lock) saving, posting,
//               un-posting and deleting the invoices of the same six bookings at random, as
//               users of the invoice editor do, with the lines' accounts as their lists showed
//               them when the editor opened, while a third renames those accounts back and forth
//               and now and then renumbers the period's invoices, and a fourth makes cash sales
//               and reads a register, waits, then opens a line it read and posts or deletes its
//               invoice, for --rounds N rounds each (250 by default), in a tenth as many runs as
//               trials (at least two); in every other run one station is killed at a random
//               moment. Checked from the rows alone: no number carried by two invoices, every
//               invoice whole and carried by one booking (a cash sale by none), no booking
//               carrying a number without rows, and every account's not-posted counters equal to
//               the sums of its waiting lines and its posted counters moved by exactly the lines
//               posted meanwhile; what the stations did and had refused is said, with two
//               figures over all runs: bookings carrying a number without rows, and numbers
//               carried twice (by two invoices, or by a cash sale and a booking);
//   example race  stations opening the example's copy while it is installed again.
// Each piece is timed once, then started again and killed at a moment drawn between its start
// and a quarter past its end. The files are then checked: each plan opens at an updating and at
// a consulting station (the opening finishes what a killed writer left), passes the engine's
// integrity check, and holds the rows of before or of after the work (of a whole number of
// transactions for the writer; for the program's writers, each action whole or absent: every
// invoice of the loops with its header and its two lines, the account totals equal to the lines
// stored, each number carried by its booking, the counters past every number used, both parts
// of the split booking with one remark; each booking of the later loops with its rows and
// values of before or of after each action: a booking wholly changed, both parts of a split
// meeting over its days or one whole booking, a group's head with its members of one colour and
// period, bookings only on resources that exist, a customer's rows never half grouped, one
// black-list entry per round, one mark per day, the header row of one save and its files whole
// and of that save or the next, each account with the amounts of its name and no totals, each
// group with one row of its own); at the name a user chose there is the file that was there or
// the complete new one; update mode is granted to one station only; and the same work can be
// done again.
//
// Figures: trials, kills that landed during the work, writes rolled back at the next opening,
// and the faults: damaged (integrity check or rows of a plan), unopenable, half files (a name
// the user chose holds no complete file, or lost its file), double grants (update mode held by
// two stations), needless consult (a station put in consult mode while no live station
// updated), blocked (the work could not be done again). All faults must be zero.
#include "core/plandb/Creation.h"
#include "core/plandb/ExamplePlan.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/ScopedOverride.h"
#include "core/platform/db/Db.h"
#include "core/platform/db/FileSnapshot.h"
#include "core/shell/PlanFiles.h"
#include "core/state/GlobalState.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>

using namespace qdl;

namespace {

// ---- Messages: the checks answer as a careful user would ---------------------------------------

class CheckerMessages : public MessageService {
public:
    MsgAnswer show(const MessageRecord &m) override {
        ids << m.id;
        if (m.id == 250)
            return MsgAnswer::No; // no repair: a plan must open as it is
        return m.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : m.defaultAnswer;
    }
    std::optional<QString> prompt(const QString &, const QString &) override {
        return std::nullopt;
    }
    QList<int> ids;
};

void say(const char *format, auto... values) {
    std::printf(format, values...);
    std::fflush(stdout);
}

// ---- The station program ---------------------------------------------------------------------

QString stationProgram = QStringLiteral(QDL_STATION_PROGRAM);

class Worker {
public:
    Worker(const QStringList &args) : process_(std::make_unique<QProcess>()) {
        process_->setProcessChannelMode(QProcess::SeparateChannels);
        process_->setStandardErrorFile(QProcess::nullDevice());
        process_->start(stationProgram, args);
    }
    ~Worker() { kill(); }

    // Reads lines until one starts with any of `starts`; empty when it ended first.
    QString waitFor(const QStringList &starts, int ms = 60000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            while (process_->canReadLine()) {
                const QString line = QString::fromUtf8(process_->readLine()).trimmed();
                for (const QString &s : starts)
                    if (line.startsWith(s))
                        return line;
            }
            if (process_->state() == QProcess::NotRunning)
                return QString();
            process_->waitForReadyRead(50);
        }
        return QString();
    }
    // Whether it is still at its work: running, and not said "DONE" yet.
    bool atWork() {
        if (process_->state() == QProcess::NotRunning)
            return false;
        while (process_->canReadLine() || process_->waitForReadyRead(0))
            while (process_->canReadLine())
                if (process_->readLine().startsWith("DONE"))
                    done_ = true;
        return !done_;
    }
    void kill() { end(SIGKILL); }
    void stop() { end(SIGTERM); }

private:
    void end(int signal) {
        if (process_->state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(process_->processId()), signal);
        process_->waitForFinished(60000);
    }
    std::unique_ptr<QProcess> process_;
    bool done_ = false;
};

// ---- Scenarios -----------------------------------------------------------------------------

const int OldBookings = 12000, NewBookings = 3000, Bookings = OldBookings + NewBookings;
const int OldInvoiceRows = 9000, NewInvoiceRows = 900,
          InvoiceRows = OldInvoiceRows + NewInvoiceRows;
const int ExtraExampleBookings = 5000;

// A file a piece of work may change, and what it may hold afterwards.
struct Watched {
    QString name;              // in the trial's folder
    bool mayBeMissing = false; // a new file, which the work makes
    std::function<bool(int bookings, int invoiceRows)> allowed;
    // What is not whole in the plan (empty when all is); none: only the counts are checked.
    std::function<QStringList(const ConnectionPtr &plan)> whole = {};
};

struct Work {
    QString name;
    QString mode;     // the station program's piece of work
    QString planName; // PLAN of the station program
    QString target;   // --target, when it has one
    bool endless = false;
    QList<Watched> watched;
};

DbStatus run(const ConnectionPtr &c, const QString &sql, const QVariantList &params = {}) {
    return c ? c->execute(sql, params) : DbStatus::failure(DbError::NotOpen, QString());
}

// The plan of the scenarios: old bookings, half of which carry an invoice, bookings from today on,
// and room left by deleted rows for a compaction.
bool makePlan(const QString &path, const QString &ini) {
    Global_State g;
    g.PathIni = ini;
    if (!Create_DB(g, path))
        return false;
    ConnectionPtr c = Connection::open(path, ConnectMode::Update);
    Transaction tx(c);
    DbStatus st = tx.status();
    const QString insert = QStringLiteral(
        "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, HowMany, "
        "Remarque, Split, GroupId, InvNb) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + "
        "1 FROM n WHERE i + 1 < ?1) SELECT ?2 || (i % 12), date('now', ?3), date('now', ?4), 0, 1, "
        "'Guest', 1, printf('%080d', i), '0', 'C', CASE WHEN i < ?5 THEN ?6 + i END FROM n");
    if (st)
        st = run(c, insert, {OldBookings, "Old", "-402 days", "-400 days", OldInvoiceRows / 3, 1});
    if (st)
        st = run(c, insert, {NewBookings, "New", "+0 days", "+3 days", NewInvoiceRows / 3, 50001});
    const QString invoice = QStringLiteral(
        "INSERT INTO Invoice (InvoiceNb, Typ, Lib, QuantityAmount, UPriceIncluded, "
        "PriceNotIncluded, AddUp, Printed) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + "
        "1 FROM n WHERE i + 1 < ?1) SELECT ?2 + i / 3, CAST(i % 3 AS TEXT), 'Line', 1, 10, 10, "
        "'N', 'N' FROM n");
    if (st)
        st = run(c, invoice, {OldInvoiceRows, 1});
    if (st)
        st = run(c, invoice, {NewInvoiceRows, 50001});
    if (st)
        st = run(c, QStringLiteral("INSERT INTO T_BlackList (Nom, Remark) SELECT 'Slack ' || "
                                   "rowid, Remarque || Remarque FROM Reservation"));
    // The resources of the booking loops, since a booking is written only on a resource the
    // plan has.
    QStringList loopResources{QStringLiteral("GR1"), QStringLiteral("GR2"), QStringLiteral("GR3")};
    for (int i = 0; i < 12; ++i)
        loopResources << QStringLiteral("BK%1").arg(i) << QStringLiteral("SP%1").arg(i)
                      << QStringLiteral("CU%1").arg(i);
    for (qsizetype i = 0; st && i < loopResources.size(); ++i)
        st = run(
            c,
            QStringLiteral("INSERT INTO Resource (Resource, Color, \"Order\") VALUES (?1, 0, ?2)"),
            {loopResources.at(i), int(i + 1)});
    // The accounts of the writers' loops, and the invoice counter past the numbers above.
    if (st)
        st = run(c, QStringLiteral("INSERT INTO Designation (Designation, UnitPrice) VALUES "
                                   "('LoopRoom', 40)"));
    if (st)
        st = run(c, QStringLiteral("INSERT INTO Payment (Payment) VALUES ('LoopCash')"));
    if (st)
        st = run(c, QStringLiteral("UPDATE DataBaseInfo SET MaxInvNb = 60000"));
    if (st)
        st = tx.commit();
    if (st)
        st = run(c, QStringLiteral("DELETE FROM T_BlackList"));
    c->close();
    return st.ok();
}

// Copies every file of `from` into the new folder `to`.
bool copyFolder(const QString &from, const QString &to) {
    if (!QDir().mkpath(to))
        return false;
    for (const QString &f : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(QDir(from).filePath(f), QDir(to).filePath(f)))
            return false;
    return true;
}

// ---- Checks --------------------------------------------------------------------------------

// The faults of the account and group loop: one service of the loop's names, every waiting
// invoice line of the loop naming it, and every row of the loop's group under one name.
QStringList accountFaults(const ConnectionPtr &c) {
    QStringList faults;
    const QString name = c->scalar(QStringLiteral("SELECT group_concat(Designation) FROM "
                                                  "Designation WHERE Designation LIKE 'LoopRoom%'"),
                                   {}, nullptr)
                             .toString();
    if (name != QLatin1String("LoopRoom") && name != QLatin1String("LoopRoomB"))
        faults << QStringLiteral("the service is named \"%1\"").arg(name);
    else if (const qint64 n =
                 c->scalar(QStringLiteral("SELECT count(*) FROM Invoice WHERE Typ = '1' AND Lib "
                                          "LIKE 'LoopRoom%' AND Lib <> ?1 AND Lib NOT LIKE ?1 "
                                          "|| ' [%'"),
                           {name}, nullptr)
                     .toLongLong())
        faults << QStringLiteral("%1 lines name the service's other name").arg(n);
    if (c->scalar(QStringLiteral("SELECT count(DISTINCT \"Group\") FROM AccountGroup WHERE "
                                 "\"Group\" LIKE 'Loop group%'"),
                  {}, nullptr)
            .toInt() > 1)
        faults << QStringLiteral("the group has rows under two names");
    return faults;
}

// The faults of the counter resets' loop: each counter holds one value in every account of the
// three tables (the loop sets them all alike, a reset clears one kind in all of them).
QStringList resetFaults(const ConnectionPtr &c) {
    QStringList faults;
    for (const char *column : {"Day", "Month", "Year", "Day_NC", "Month_NC", "Year_NC"}) {
        const QString sql = QStringLiteral(
            "SELECT count(DISTINCT coalesce(%1, 0)) FROM (SELECT %1 FROM Designation UNION ALL "
            "SELECT %1 FROM Modification UNION ALL SELECT %1 FROM Payment)");
        if (c->scalar(sql.arg(QLatin1String(column)), {}, nullptr).toInt() > 1)
            faults << QStringLiteral("%1 differs between accounts").arg(QLatin1String(column));
    }
    return faults;
}

// Whether the invoice `number` (an SQL expression) is a cash sale, as an SQL condition.
QString cashSaleOf(const QString &number) {
    return QStringLiteral("EXISTS (SELECT 1 FROM Invoice WHERE InvoiceNb = %1 AND Typ = '0' AND "
                          "AddUp = 'Y')")
        .arg(number);
}

// The two figures of the shared invoices in `c`: bookings carrying a number under which no row
// is stored, and numbers carried twice (by two invoice headers, or by a cash sale's header and a
// booking, which then shows a stranger's invoice).
std::pair<qint64, qint64> numberFigures(const ConnectionPtr &c) {
    const qint64 withoutRows =
        c->scalar(QStringLiteral("SELECT count(*) FROM Reservation WHERE InvNb IS NOT NULL AND "
                                 "NOT EXISTS (SELECT 1 FROM Invoice WHERE InvoiceNb = InvNb)"),
                  {}, nullptr)
            .toLongLong();
    const qint64 twice =
        c->scalar(QStringLiteral("SELECT count(*) FROM (SELECT InvoiceNb FROM Invoice WHERE Typ = "
                                 "'0' GROUP BY InvoiceNb HAVING count(*) > 1)"),
                  {}, nullptr)
            .toLongLong() +
        c->scalar(QStringLiteral("SELECT count(DISTINCT InvNb) FROM Reservation WHERE %1")
                      .arg(cashSaleOf(QStringLiteral("InvNb"))),
                  {}, nullptr)
            .toLongLong();
    return {withoutRows, twice};
}

// The faults of the writers' loops in `plan`, counted here from the rows alone: each loop
// invoice (its lines name "LoopRoom") stored whole (a header and its two lines), the totals of
// its two accounts (under either of the names the shared loop gives them) equal to 80 per line
// stored (posted for a number above 0, not posted below),
// each loop number carried by exactly one booking (a cash sale's by none) and each booking's
// number stored, the counters past every number stored, and the two parts of the split booking
// with one remark.
QStringList loopFaults(const ConnectionPtr &c) {
    QStringList faults;
    const auto count = [&](const QString &sql) { return c->scalar(sql, {}, nullptr).toLongLong(); };
    const QString loopNumbers =
        QStringLiteral("SELECT DISTINCT InvoiceNb FROM Invoice WHERE Lib LIKE 'LoopRoom%'");
    if (const qint64 n = count(QStringLiteral("SELECT count(*) FROM (SELECT InvoiceNb FROM "
                                              "Invoice WHERE InvoiceNb IN (%1) GROUP BY "
                                              "InvoiceNb HAVING count(*) <> 3 OR sum(Typ = '0') "
                                              "<> 1)")
                                   .arg(loopNumbers)))
        faults << QStringLiteral("%1 invoices not whole").arg(n);
    for (const auto &[table, name, typ] :
         {std::tuple{"Designation", "LoopRoom", "1"}, std::tuple{"Payment", "LoopCash", "3"}}) {
        const QString lines = QStringLiteral("SELECT count(*) FROM Invoice WHERE Typ = '%1' AND "
                                             "Lib LIKE '%2%' AND InvoiceNb %3 0")
                                  .arg(QLatin1String(typ), QLatin1String(name));
        const qint64 posted = count(lines.arg(QLatin1String(">"))) * 80;
        const qint64 waiting = count(lines.arg(QLatin1String("<"))) * 80;
        const QString totals =
            // The account's table and its name column share their name.
            QStringLiteral(
                "SELECT CAST(round(coalesce(%1, 0)) AS INTEGER) FROM %2 WHERE %3 IN ('%4', "
                "'%4B')");
        for (const auto &[column, expected] :
             {std::pair{"Day", posted}, std::pair{"Month", posted}, std::pair{"Year", posted},
              std::pair{"Day_NC", waiting}, std::pair{"Month_NC", waiting},
              std::pair{"Year_NC", waiting}}) {
            const qint64 total = count(totals.arg(QLatin1String(column), QLatin1String(table),
                                                  QLatin1String(table), QLatin1String(name)));
            if (total != expected)
                faults << QStringLiteral("%1 %2 is %3, its lines %4")
                              .arg(QLatin1String(name), QLatin1String(column))
                              .arg(total)
                              .arg(expected);
        }
    }
    const QString carriers = QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END")
                                 .arg(cashSaleOf(QStringLiteral("l.InvoiceNb")));
    if (const qint64 n = count(QStringLiteral("SELECT count(*) FROM (%1) AS l WHERE (SELECT "
                                              "count(*) FROM Reservation WHERE InvNb = "
                                              "l.InvoiceNb) <> %2")
                                   .arg(loopNumbers, carriers)))
        faults << QStringLiteral("%1 invoices not carried by one booking (a cash sale by none)")
                      .arg(n);
    if (const qint64 n = count(QStringLiteral("SELECT count(*) FROM Reservation WHERE rowid > "
                                              "12300 AND InvNb IS NOT NULL AND NOT EXISTS "
                                              "(SELECT 1 FROM Invoice WHERE InvoiceNb = InvNb)")))
        faults << QStringLiteral("%1 bookings carry a number not stored").arg(n);
    if (count(QStringLiteral("SELECT count(*) FROM DataBaseInfo WHERE MaxInvNb < (SELECT "
                             "coalesce(max(InvoiceNb), 0) FROM Invoice) OR MaxWaitNb > (SELECT "
                             "coalesce(min(InvoiceNb), 0) FROM Invoice)")))
        faults << QStringLiteral("a counter is behind the numbers stored");
    if (count(QStringLiteral("SELECT count(DISTINCT Remarque) FROM Reservation WHERE Nom = "
                             "'Split guest'")) > 1)
        faults << QStringLiteral("the split booking's parts have two remarks");
    return faults;
}

// The number of rows of a check `sql` of the rows in `c`.
qint64 countOf(const ConnectionPtr &c, const QString &sql) {
    return c->scalar(sql, {}, nullptr).toLongLong();
}

// The fault `text` (its %1 the count) when `sql` counts rows of it, else nothing.
QStringList counted(const ConnectionPtr &c, const QString &sql, const QString &text) {
    const qint64 n = countOf(c, sql);
    return n ? QStringList{text.arg(n)} : QStringList();
}

// The faults of several such checks, each a query and its text.
QStringList counted(const ConnectionPtr &c, const QList<std::pair<QString, QString>> &checks) {
    QStringList faults;
    for (const auto &[sql, text] : checks)
        faults << counted(c, sql, text);
    return faults;
}

// The faults of the booking loop: the invoice loops' faults (each invoice whole and carried by
// its booking, the totals equal to the lines, the counters), and each loop booking as made or
// wholly changed (four days, the second colour and the changed remark).
QStringList bookingFaults(const ConnectionPtr &c) {
    QStringList faults = loopFaults(c);
    faults << counted(
        c,
        QStringLiteral("SELECT count(*) FROM Reservation WHERE Nom LIKE 'Loop booking%' "
                       "AND NOT ((Nom = 'Loop booking' AND Couleur = 1 AND Remarque LIKE "
                       "'Made in round %' AND julianday(Date_Fin) - julianday(Date_Deb) "
                       "= 3) OR (Nom = 'Loop booking B' AND Couleur = 2 AND Remarque LIKE "
                       "'Changed in round %' AND julianday(Date_Fin) - "
                       "julianday(Date_Deb) = 4))"),
        "%1 bookings half changed");
    return faults;
}

// The faults of the split loop: each booking of the loop (one name per round) one whole
// booking of its four days, or its two parts, meeting on one day, that cover them; or gone.
QStringList splitFaults(const ConnectionPtr &c) {
    return counted(
        c, {{QStringLiteral("SELECT count(*) FROM (SELECT Nom FROM Reservation WHERE Nom LIKE "
                            "'Loop split %' GROUP BY Nom HAVING NOT ((count(*) = 1 AND "
                            "sum(Split = '0') = 1) OR (count(*) = 2 AND sum(Split = '1') = 1 "
                            "AND sum(Split = '2') = 1)) OR julianday(max(Date_Fin)) - "
                            "julianday(min(Date_Deb)) <> 4)"),
             "%1 split bookings not whole"},
            {QStringLiteral("SELECT count(*) FROM Reservation a JOIN Reservation b ON b.Nom = "
                            "a.Nom AND a.Split = '1' AND b.Split = '2' WHERE a.Nom LIKE 'Loop "
                            "split %' AND (a.Date_Fin <> b.Date_Deb OR a.Date_Deb >= "
                            "a.Date_Fin OR b.Date_Deb >= b.Date_Fin)"),
             "%1 split bookings whose parts do not meet"}});
}

// The faults of the group loop: each group of the loop its head and two or three members (the
// first member may be out of it), all of one colour and one period; the group counter past
// every group number.
QStringList groupFaults(const ConnectionPtr &c) {
    QStringList faults;
    const QString groups = QStringLiteral("SELECT count(*) FROM (SELECT GroupNb FROM Reservation "
                                          "WHERE Nom LIKE 'Loop group %' AND GroupNb > 0 GROUP "
                                          "BY GroupNb HAVING %1)");
    faults << counted(
        c, {{groups.arg(QLatin1String("sum(Split = '3') <> 1 OR sum(Split <> '3') NOT IN (2, "
                                      "3)")),
             "%1 groups not whole"},
            {groups.arg(QLatin1String("count(DISTINCT Couleur) > 1 OR count(DISTINCT Date_Deb) "
                                      "> 1 OR count(DISTINCT Date_Fin) > 1")),
             "%1 groups half changed"}});
    if (countOf(c, QStringLiteral("SELECT count(*) FROM DataBaseInfo WHERE MaxGroupNb < (SELECT "
                                  "coalesce(max(GroupNb), 0) FROM Reservation)")))
        faults << QStringLiteral("the group counter is behind the numbers stored");
    return faults;
}

// The faults of the resource loop: every loop booking on a resource of the plan, no name twice
// (letter case aside), no two rows in one place, and each loop room in the category of its
// name (the round's, or the next one once renamed).
QStringList resourceFaults(const ConnectionPtr &c) {
    return counted(
        c, {{QStringLiteral("SELECT count(*) FROM Reservation WHERE Nom = 'Loop resource' AND "
                            "Resource NOT IN (SELECT Resource FROM Resource)"),
             "%1 bookings on no resource"},
            {QStringLiteral("SELECT count(*) FROM (SELECT lower(Resource) FROM Resource GROUP "
                            "BY lower(Resource) HAVING count(*) > 1)"),
             "%1 resource names stand twice"},
            {QStringLiteral("SELECT count(*) FROM (SELECT \"Order\" FROM Resource GROUP BY "
                            "\"Order\" HAVING count(*) > 1)"),
             "%1 places hold two resources"},
            {QStringLiteral("SELECT count(*) FROM Resource WHERE Resource LIKE 'LR%' AND Color "
                            "<> (CAST(substr(Resource, 3) AS INTEGER) + (Resource LIKE "
                            "'%b')) % 6"),
             "%1 rooms half renamed"}});
}

// The faults of the customer loop: the rows of one customer never half grouped (a row with the
// joined remark beside one with a remark of before), the grouped rows of one e-mail, and the
// changed row with its e-mail and its remark.
QStringList customerFaults(const ConnectionPtr &c) {
    QStringList faults;
    const QString customers = QStringLiteral("SELECT count(*) FROM (SELECT Nom FROM Reservation "
                                             "WHERE Nom LIKE 'Loop customer %' GROUP BY Nom "
                                             "HAVING %1)");
    faults << counted(
        c, {{customers.arg(QLatin1String(
                 "sum(Remarque LIKE 'Remark %' AND instr(Remarque, char(13)) = 0) > 0 AND "
                 "sum(instr(Remarque, char(13)) > 0 OR Remarque = 'Changed') > 0")),
             "%1 customers half grouped"},
            {customers.arg(QLatin1String(
                 "count(DISTINCT CASE WHEN instr(Remarque, char(13)) > 0 THEN Email END) > "
                 "1")),
             "%1 grouped customers with two e-mails"},
            {QStringLiteral("SELECT count(*) FROM Reservation WHERE Nom LIKE 'Loop customer %' "
                            "AND (Remarque = 'Changed') <> (Email LIKE 'changed.%')"),
             "%1 customer rows half changed"}});
    return faults;
}

// The faults of the black list loop: at most one entry per round, each with its own remark.
QStringList blackListFaults(const ConnectionPtr &c) {
    return counted(
        c, {{QStringLiteral("SELECT count(*) FROM T_BlackList WHERE Nom LIKE 'Loop black %' "
                            "AND Remark IS NOT 'Remark of ' || Nom"),
             "%1 entries with another remark"},
            {QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM T_BlackList WHERE Nom LIKE "
                            "'Loop black %' GROUP BY CAST(substr(Nom, 12) AS INTEGER) HAVING "
                            "count(*) > 1)"),
             "%1 names stand twice"}});
}

// The faults of the day colour loop: one mark at most per day, of a colour the program knows.
QStringList dayColourFaults(const ConnectionPtr &c) {
    return counted(c, {{QStringLiteral("SELECT count(*) FROM (SELECT IdDay FROM "
                                       "DayColor GROUP BY IdDay HAVING count(*) > "
                                       "1)"),
                        "%1 days marked twice"},
                       {QStringLiteral("SELECT count(*) FROM DayColor WHERE Color "
                                       "NOT BETWEEN 1 AND 4 OR Color IS NULL"),
                        "%1 marks of no colour"}});
}

// The round whose header text `path` holds (-1 when there is none): its whole text, as the
// header loop writes it, or -2 when it is not whole.
int headerTextRound(const QString &path) {
    QFile f(path);
    if (!f.exists())
        return -1;
    if (!f.open(QIODevice::ReadOnly))
        return -2;
    const QByteArray text = f.readAll();
    const QByteArray start("{\\rtf1 Round ");
    if (!text.startsWith(start) || !text.endsWith("}"))
        return -2;
    bool ok = false;
    const int round =
        text.mid(start.size(), text.indexOf(' ', start.size()) - start.size()).toInt(&ok);
    const qsizetype size = start.size() + QByteArray::number(round).size() + 20001;
    return ok && text.size() == size ? round : -2;
}

// The round whose header picture `path` holds (-1 when there is none), or -2 when it does not
// read as a whole picture of the loop.
int headerPictureRound(const QString &path) {
    if (!QFileInfo::exists(path))
        return -1;
    const QImage picture(path, "BMP");
    if (picture.width() != 600 || picture.height() != 200 ||
        picture.pixel(599, 199) != qRgb(200, 200, 200))
        return -2;
    const QRgb first = picture.pixel(0, 0);
    return qRed(first) + (qGreen(first) << 8);
}

// The faults of the header loop: one header row, wholly the default one or wholly that of one
// round; its text and its picture each whole, and never behind the row nor more than one save
// ahead of it (a killed save may have put its files in place before the row was written), the
// picture never ahead of the text (the text goes in place first).
QStringList headerFaults(const ConnectionPtr &c) {
    QStringList faults;
    if (countOf(c, QStringLiteral("SELECT count(*) FROM Header")) != 1)
        faults << QStringLiteral("the header has not one row");
    const qint64 rowRound = countOf(
        c, QStringLiteral("SELECT CASE WHEN IdTop = 200 AND IdLeft = 200 AND IdHeight = 2000 AND "
                          "IdWidth = 8000 AND LgTop = 0 AND LgLeft = 0 AND LgHeight = 0 AND "
                          "LgWidth = 0 THEN -1 WHEN IdLeft = IdTop + 1000 AND IdHeight = IdTop "
                          "+ 1800 AND IdWidth = IdTop + 7800 AND LgTop = IdTop - 300 AND LgLeft "
                          "= 2 * LgTop AND LgHeight = LgTop + 500 AND LgWidth = LgTop + 600 AND "
                          "LgPath = 'Logo of round ' || LgTop THEN IdTop - 300 ELSE -2 END FROM "
                          "Header ORDER BY rowid LIMIT 1"));
    const QString folder = QFileInfo(c->path()).absolutePath();
    const int text = headerTextRound(QDir(folder).filePath(QStringLiteral("Header.rtf")));
    const int picture = headerPictureRound(QDir(folder).filePath(QStringLiteral("Header.bmp")));
    if (rowRound == -2)
        faults << QStringLiteral("the header row is half written");
    if (text == -2)
        faults << QStringLiteral("the header text is half written");
    if (picture == -2)
        faults << QStringLiteral("the header picture is half written");
    if (rowRound != -2 && text != -2 && picture != -2 &&
        !(rowRound <= picture && picture <= text && text <= rowRound + 1))
        faults << QStringLiteral("the header row is of round %1, its text of %2, its picture of %3")
                      .arg(rowRound)
                      .arg(text)
                      .arg(picture);
    return faults;
}

// The faults of the account row loop: each loop account of each kind once at most, with the
// amounts of its name (the round's, or the next round's once renamed) and no totals; each loop
// group of each kind with one row of its own and its accounts once each.
QStringList accountRowFaults(const ConnectionPtr &c) {
    QStringList faults;
    const QString loopRows = QStringLiteral("%1 LIKE 'Loop account %'");
    const QString round = QStringLiteral("(CAST(substr(%1, 14) AS INTEGER) + (%1 LIKE '% b'))");
    for (const auto &[table, amounts] :
         {std::pair{"Designation", "UnitPrice = %1"},
          std::pair{"Modification", "Fixed = %1 AND Rate = %1 % 100"}, std::pair{"Payment", "1"}}) {
        const QString name = QLatin1String(table);
        const QString where = loopRows.arg(name);
        faults << counted(c,
                          QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 GROUP BY "
                                         "CAST(substr(%1, 14) AS INTEGER) HAVING count(*) > 1)")
                              .arg(name, where),
                          QStringLiteral("%1 accounts of ") + name +
                              QStringLiteral(" stand twice"));
        faults << counted(
            c,
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2 AND NOT (%3 AND "
                           "coalesce(Day, 0) = 0 AND coalesce(Month, 0) = 0 AND "
                           "coalesce(Year, 0) = 0 AND coalesce(Day_NC, 0) = 0 AND "
                           "coalesce(Month_NC, 0) = 0 AND coalesce(Year_NC, 0) = 0)")
                .arg(name, where,
                     QString(QLatin1String(amounts)).replace(QLatin1String("%1"), round.arg(name))),
            QStringLiteral("%1 accounts of ") + name + QStringLiteral(" half written"));
    }
    faults << counted(
        c,
        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM AccountGroup WHERE \"Group\" "
                       "LIKE 'Loop row group %' GROUP BY \"Group\", Sign = ' ' HAVING "
                       "sum(Account IS NULL) <> 1 OR count(Account) <> count(DISTINCT "
                       "Account) OR count(Account) > 2)"),
        QStringLiteral("%1 groups not whole"));
    return faults;
}

struct Figures {
    int workTime = 0; // ms, when left alone
    int trials = 0, killedDuring = 0, rolledBack = 0;
    int damaged = 0, unopenable = 0, halfFiles = 0, doubleGrants = 0, needlessConsult = 0,
        blocked = 0;
    int faults() const {
        return damaged + unopenable + halfFiles + doubleGrants + needlessConsult + blocked;
    }
    void add(const Figures &o) {
        trials += o.trials;
        killedDuring += o.killedDuring;
        rolledBack += o.rolledBack;
        damaged += o.damaged;
        unopenable += o.unopenable;
        halfFiles += o.halfFiles;
        doubleGrants += o.doubleGrants;
        needlessConsult += o.needlessConsult;
        blocked += o.blocked;
    }
};

// Opens `path` at a station of mode `updating` ("O" or "N"); the bookings and invoice rows it
// holds, or false when it does not open.
bool openAndCount(const QString &path, const QString &ini, const QString &updating, int *bookings,
                  int *invoiceRows) {
    Global_State g;
    g.PathIni = ini;
    g.Param_Update = updating;
    g.DF_nom = path;
    PlanFiles files(g);
    if (!files.Open_DB(path))
        return false;
    *bookings =
        g.Cnt_DB->scalar(QStringLiteral("SELECT count(*) FROM Reservation"), {}, nullptr).toInt();
    *invoiceRows =
        g.Cnt_DB->scalar(QStringLiteral("SELECT count(*) FROM Invoice"), {}, nullptr).toInt();
    files.Close_DB();
    return true;
}

// Two stations ask for update mode on `path`: the second must be refused.
bool grantedTwice(const QString &path) {
    Global_State a, b;
    const bool first = RequestConnectMode(a, path, QStringLiteral("U")).granted;
    const bool second = first && RequestConnectMode(b, path, QStringLiteral("U")).granted;
    if (second)
        ReleaseConnectMode(path, QStringLiteral("U"));
    if (first)
        ReleaseConnectMode(path, QStringLiteral("U"));
    return second;
}

// Checks the files of one trial; the faults found go into `f`, and a line for each.
void check(const Work &w, const QString &folder, Figures &f) {
    const QString ini = QDir(folder).filePath(QStringLiteral("Quendalimbar.ini"));
    for (const Watched &file : w.watched) {
        const QString path = QDir(folder).filePath(file.name);
        if (!QFileInfo::exists(path)) {
            if (!file.mayBeMissing) {
                ++f.halfFiles;
                say("    %s: %s is missing\n", qPrintable(w.name), qPrintable(file.name));
            }
            continue;
        }
        const bool journal = hasRollbackJournal(path);
        CheckerMessages messages;
        const ScopedOverride<MessageService> boxes(&messages);
        int bookings = -1, invoices = -1, again = -1, againInvoices = -1;
        const bool update = openAndCount(path, ini, QStringLiteral("O"), &bookings, &invoices);
        const bool consult = openAndCount(path, ini, QStringLiteral("N"), &again, &againInvoices);
        if (journal && update && !hasRollbackJournal(path))
            ++f.rolledBack;
        // A new file that does not open is half made; any other plan is unopenable.
        if (!update || !consult) {
            ++(file.mayBeMissing ? f.halfFiles : f.unopenable);
            say("    %s: %s does not open (%s%s), messages", qPrintable(w.name),
                qPrintable(file.name), update ? "" : "update ", consult ? "" : "consult");
            for (int id : messages.ids)
                say(" %d", id);
            say("\n");
            continue;
        }
        if (const DbStatus sound = integrityCheckFile(path); !sound) {
            ++f.damaged;
            say("    %s: %s is damaged: %s\n", qPrintable(w.name), qPrintable(file.name),
                qPrintable(sound.message));
        }
        // Rows of neither before nor after: the plan worked on in place is damaged, a file put
        // at a name chosen is half made.
        if (bookings != again || !file.allowed(bookings, invoices)) {
            ++(file.name == w.planName && !file.mayBeMissing ? f.damaged : f.halfFiles);
            say("    %s: %s holds %d bookings and %d invoice rows\n", qPrintable(w.name),
                qPrintable(file.name), bookings, invoices);
        }
        if (file.whole) {
            const QStringList faults = file.whole(Connection::open(path, ConnectMode::Consult));
            if (!faults.isEmpty()) {
                ++f.damaged;
                say("    %s: %s: %s\n", qPrintable(w.name), qPrintable(file.name),
                    qPrintable(faults.join(QLatin1String(", "))));
            }
        }
        if (grantedTwice(path)) {
            ++f.doubleGrants;
            say("    %s: update mode granted twice on %s\n", qPrintable(w.name),
                qPrintable(file.name));
        }
    }
}

// The program folder of the stations: it holds the example, which they only read.
QString programFolderOfStations;

QStringList workerArgs(const Work &w, const QString &folder) {
    QStringList args{QDir(folder).filePath(w.planName), w.mode, QStringLiteral("PC"),
                     QStringLiteral("user")};
    if (!w.target.isEmpty())
        args << QStringLiteral("--target=") + QDir(folder).filePath(w.target);
    args << QStringLiteral("--program-folder=") + programFolderOfStations;
    return args;
}

// The time the work takes when left alone (ms), or -1 when it fails.
int timeWork(const Work &w, const QString &folder) {
    Worker worker(workerArgs(w, folder));
    if (worker.waitFor({QStringLiteral("WORKING")}).isEmpty())
        return -1;
    QElapsedTimer clock;
    clock.start();
    if (w.endless)
        return 1000;
    return worker.waitFor({QStringLiteral("DONE")}) == QLatin1String("DONE ok")
               ? int(clock.elapsed())
               : -1;
}

Figures campaign(const Work &w, const QString &templateFolder, const QString &base, int trials,
                 QRandomGenerator &random, bool keep) {
    Figures f;
    const QString timing = QDir(base).filePath(w.mode + QStringLiteral("-timing"));
    if (!copyFolder(templateFolder, timing))
        return f;
    const int time = timeWork(w, timing);
    QDir(timing).removeRecursively();
    if (time < 0) {
        say("  %s: the work fails even when left alone\n", qPrintable(w.name));
        ++f.blocked;
        return f;
    }
    f.workTime = time;
    for (int trial = 0; trial < trials; ++trial) {
        const QString folder = QDir(base).filePath(QStringLiteral("%1-%2").arg(w.mode).arg(trial));
        if (!copyFolder(templateFolder, folder))
            break;
        ++f.trials;
        {
            Worker worker(workerArgs(w, folder));
            if (worker.waitFor({QStringLiteral("WORKING")}).isEmpty()) {
                ++f.blocked;
                continue;
            }
            QThread::usleep(ulong(random.bounded(qMax(1, time + time / 4))) * 1000);
            if (worker.atWork())
                ++f.killedDuring;
            worker.kill();
        }
        Figures found;
        check(w, folder, found);
        // The same work can be done again, over whatever the killed one left (a new file,
        // when it is not there yet).
        bool again = !w.endless;
        for (const Watched &file : w.watched)
            if (file.mayBeMissing && QFileInfo::exists(QDir(folder).filePath(file.name)))
                again = false;
        if (again && timeWork(w, folder) < 0) {
            ++found.blocked;
            say("    %s: the work cannot be done again\n", qPrintable(w.name));
        }
        if (again)
            check(w, folder, found);
        f.add(found);
        if (!keep || found.faults() == 0)
            QDir(folder).removeRecursively();
    }
    return f;
}

// Ends a station as a crash does or as its user does, at random.
void killOrStop(Worker &station, QRandomGenerator &random) {
    if (random.bounded(2) == 0)
        station.kill();
    else
        station.stop();
}

// Stations opening one plan, closed or killed in random order: update mode is held by one
// station at a time, and refused only while a live station holds it.
Figures stations(const QString &templateFolder, const QString &base, int trials,
                 QRandomGenerator &random) {
    Figures f;
    const QString folder = QDir(base).filePath(QStringLiteral("stations"));
    if (!copyFolder(templateFolder, folder))
        return f;
    const QString plan = QDir(folder).filePath(QStringLiteral("Hotel.qdl"));
    struct Live {
        std::unique_ptr<Worker> worker;
        bool updates = false;
    };
    std::vector<Live> live;
    int started = 0;
    while (started < trials) {
        const bool start = live.empty() || (live.size() < 6 && random.bounded(2) == 0);
        if (start) {
            Live s;
            s.worker = std::make_unique<Worker>(QStringList{plan, QStringLiteral("open"),
                                                            QStringLiteral("PC%1").arg(started),
                                                            QStringLiteral("user")});
            const QString mode =
                s.worker->waitFor({QStringLiteral("MODE"), QStringLiteral("REFUSED")});
            ++started;
            ++f.trials;
            s.updates = mode == QLatin1String("MODE U");
            bool otherUpdates = false;
            for (const Live &l : live)
                otherUpdates = otherUpdates || l.updates;
            if (s.updates && otherUpdates) {
                ++f.doubleGrants;
                say("    stations: update mode granted twice\n");
            }
            if (mode == QLatin1String("MODE C") && !otherUpdates) {
                ++f.needlessConsult;
                say("    stations: consult mode while no live station updates\n");
            }
            if (mode.isEmpty() || mode == QLatin1String("REFUSED")) {
                ++f.unopenable;
                say("    stations: a station was refused\n");
            }
            live.push_back(std::move(s));
        } else {
            const int victim = int(random.bounded(quint32(live.size())));
            killOrStop(*live[victim].worker, random);
            live.erase(live.begin() + victim);
        }
    }
    live.clear();
    QDir(folder).removeRecursively();
    return f;
}

// Stations opening the example's copy while it is installed again.
Figures exampleRace(const QString &templateFolder, const QString &base, int trials,
                    QRandomGenerator &random) {
    Figures f;
    const QString folder = QDir(base).filePath(QStringLiteral("example-race"));
    if (!copyFolder(templateFolder, folder))
        return f;
    const ScopedOverride<ProgramFolder> programFolder(programFolderOfStations);
    CheckerMessages messages;
    const ScopedOverride<MessageService> boxes(&messages);
    Global_State g;
    g.PathPerso = folder;
    const QString copy = QDir(folder).filePath(exampleFileName());
    for (int trial = 0; trial < trials; ++trial) {
        ++f.trials;
        const QString go = QDir(folder).filePath(QStringLiteral("go%1").arg(trial));
        Worker station(QStringList{copy, QStringLiteral("open"), QStringLiteral("PC"),
                                   QStringLiteral("user"), go});
        QThread::msleep(30);
        QFile(go).open(QIODevice::WriteOnly);
        QThread::usleep(ulong(random.bounded(3000)));
        (void)Install_Example(g);
        const QString mode = station.waitFor({QStringLiteral("MODE"), QStringLiteral("REFUSED")});
        if (mode == QLatin1String("MODE U")) {
            Global_State other;
            if (RequestConnectMode(other, copy, QStringLiteral("U"))) {
                ++f.doubleGrants;
                say("    example race: update mode granted twice\n");
                ReleaseConnectMode(copy, QStringLiteral("U"));
            }
        } else {
            ++f.needlessConsult;
            say("    example race: the station got %s\n", qPrintable(mode));
        }
        killOrStop(station, random);
    }
    QDir(folder).removeRecursively();
    return f;
}

// ---- Two stations on the same invoices ------------------------------------------------------

// Each account of the plan, as "kind name", with its six counters and the sums of the amounts of
// its posted and of its waiting invoice lines, in cents, as the rows give them (a line's amount
// is its PriceNotIncluded, or its UPriceIncluded when that is 0, made positive; it names the
// account by its label up to " [", less four characters for a modifier, exactly). The loop's
// service and payment go by their first name under either of the two names the third station of
// the shared loop gives them in turn: posted lines keep the name they were posted under.
QMap<QString, QList<qint64>> accountSums(const ConnectionPtr &c) {
    QMap<QString, QList<qint64>> sums;
    const RecordsetPtr rows = Recordset::openSql(
        c,
        QStringLiteral(
            "WITH named AS (SELECT Typ, InvoiceNb, abs(CASE WHEN coalesce(PriceNotIncluded, 0) "
            "<> 0 THEN PriceNotIncluded ELSE coalesce(UPriceIncluded, 0) END) AS amount, CASE "
            "WHEN instr(Lib, ' [') > 0 THEN substr(Lib, 1, instr(Lib, ' [') - 1) ELSE Lib END AS "
            "label FROM Invoice WHERE Typ IN ('1', '2', '3')), lines AS (SELECT Typ, InvoiceNb, "
            "amount, CASE WHEN Typ = '2' THEN substr(label, 5) WHEN label IN ('LoopRoomB', "
            "'LoopCashB') THEN substr(label, 1, 8) ELSE label END AS name FROM named), accounts "
            "AS (SELECT '1' AS Typ, CASE WHEN Designation = 'LoopRoomB' THEN 'LoopRoom' ELSE "
            "Designation END AS name, Day, Month, Year, Day_NC, Month_NC, Year_NC FROM "
            "Designation UNION ALL SELECT '2', Modification, Day, Month, Year, Day_NC, Month_NC, "
            "Year_NC FROM Modification UNION ALL SELECT '3', CASE WHEN Payment = 'LoopCashB' "
            "THEN 'LoopCash' ELSE Payment END, Day, Month, Year, Day_NC, Month_NC, Year_NC FROM "
            "Payment) "
            "SELECT a.Typ || ' ' || a.name, round(coalesce(a.Day, 0) * 100), "
            "round(coalesce(a.Month, 0) * 100), round(coalesce(a.Year, 0) * 100), "
            "round(coalesce(a.Day_NC, 0) * 100), round(coalesce(a.Month_NC, 0) * 100), "
            "round(coalesce(a.Year_NC, 0) * 100), (SELECT round(coalesce(sum(amount), 0) * 100) "
            "FROM lines l WHERE l.Typ = a.Typ AND l.name = a.name COLLATE BINARY AND "
            "l.InvoiceNb > 0), (SELECT round(coalesce(sum(amount), 0) * 100) FROM lines l WHERE "
            "l.Typ = a.Typ AND l.name = a.name COLLATE BINARY AND l.InvoiceNb < 0) FROM "
            "accounts a"),
        {}, nullptr);
    for (rows ? rows->moveFirst() : void(); rows && !rows->eof(); rows->moveNext()) {
        QList<qint64> values;
        for (int i = 1; i <= 8; ++i)
            values << rows->value(i).toLongLong();
        sums.insert(rows->value(0).toString(), values);
    }
    return sums;
}

// The faults of the shared loop in `c`, counted from the rows alone: the loops' faults (each
// loop invoice whole with its header and its two lines, carried by exactly one booking, each
// booking's number stored, the counters past every number), no number carried by two invoice
// headers, and every account's not-posted counters equal to the sums of its waiting lines and
// its posted counters moved by exactly the posted lines that came or went since `before`.
QStringList sharedFaults(const ConnectionPtr &c, const QMap<QString, QList<qint64>> &before) {
    QStringList faults = loopFaults(c);
    if (const qint64 twice = numberFigures(c).second)
        faults << QStringLiteral("%1 numbers carried twice").arg(twice);
    const QMap<QString, QList<qint64>> after = accountSums(c);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QList<qint64> &now = it.value();
        const QList<qint64> then = before.value(it.key(), QList<qint64>(8, 0));
        for (int counter = 0; counter < 3; ++counter) {
            if (now[3 + counter] != now[7])
                faults << QStringLiteral("%1: not-posted counter %2 is %3, its waiting lines %4")
                              .arg(it.key())
                              .arg(counter)
                              .arg(now[3 + counter])
                              .arg(now[7]);
            if (now[counter] - then[counter] != now[6] - then[6])
                faults << QStringLiteral("%1: posted counter %2 moved by %3, its lines by %4")
                              .arg(it.key())
                              .arg(counter)
                              .arg(now[counter] - then[counter])
                              .arg(now[6] - then[6]);
        }
    }
    return faults;
}

// Two updating stations (one of them without the lock it lost) saving, posting, un-posting and
// deleting the same invoices at random, a third renaming their accounts and renumbering them,
// and a fourth posting and deleting invoices from register lines it read, `rounds` rounds each,
// in `runs` runs; in every other run one of the first two is killed at a random moment. The
// plan is then opened as a user does and checked (sharedFaults). The counts of what the
// stations did and refused are said, and the figures of numbers (numberFigures) over all runs.
Figures sharedInvoices(const QString &templateFolder, const QString &base, int runs, int rounds,
                       QRandomGenerator &random, bool keep) {
    Figures f;
    QMap<QString, int> done;
    qint64 bookingsWithoutRows = 0, numbersTwice = 0;
    for (int run = 0; run < runs; ++run) {
        const QString folder = QDir(base).filePath(QStringLiteral("shared-%1").arg(run));
        if (!copyFolder(templateFolder, folder))
            break;
        ++f.trials;
        const QString plan = QDir(folder).filePath(QStringLiteral("Hotel.qdl"));
        const QString ini = QDir(folder).filePath(QStringLiteral("Quendalimbar.ini"));
        const QMap<QString, QList<qint64>> before =
            accountSums(Connection::open(plan, ConnectMode::Consult));
        const QString go = QDir(folder).filePath(QStringLiteral("go"));
        std::vector<std::unique_ptr<Worker>> stations;
        for (const auto &[computer, loop] :
             {std::pair{"PC1", "sharedloop"}, std::pair{"PC2", "sharedloop"},
              std::pair{"PC3", "sharedaccountloop"}, std::pair{"PC4", "sharedregisterloop"}})
            stations.push_back(std::make_unique<Worker>(
                QStringList{plan, QLatin1String(loop), QLatin1String(computer),
                            QStringLiteral("user"), go, QStringLiteral("--rounds=%1").arg(rounds),
                            QStringLiteral("--seed=%1").arg(random.generate())}));
        QThread::msleep(100);
        QFile(go).open(QIODevice::WriteOnly);
        if (run % 2 == 1) {
            QThread::msleep(random.bounded(quint32(qMax(1, rounds * 10))));
            if (stations[0]->atWork())
                ++f.killedDuring;
            stations[0]->kill();
        }
        for (const auto &station : stations) {
            const QString said =
                station->waitFor({QStringLiteral("COUNTS"), QStringLiteral("DONE")}, 600000);
            if (said.startsWith(QLatin1String("COUNTS ")))
                for (const QString &count : said.mid(7).split(QLatin1Char(';')))
                    done[count.section(QLatin1Char('='), 0, 0)] +=
                        count.section(QLatin1Char('='), 1).toInt();
            else if (station->atWork() || said.startsWith(QLatin1String("DONE failed"))) {
                ++f.blocked;
                say("    shared invoices, run %d: a station did not end its rounds (%s)\n", run,
                    qPrintable(said.isEmpty() ? QStringLiteral("still at work") : said));
            }
        }
        stations.clear();
        int bookings = 0, invoiceRows = 0;
        if (!openAndCount(plan, ini, QStringLiteral("O"), &bookings, &invoiceRows)) {
            ++f.unopenable;
            continue;
        }
        const ConnectionPtr found = Connection::open(plan, ConnectMode::Consult);
        const auto [withoutRows, twice] = numberFigures(found);
        bookingsWithoutRows += withoutRows;
        numbersTwice += twice;
        const QStringList faults = sharedFaults(found, before);
        if (!faults.isEmpty()) {
            ++f.damaged;
            say("    shared invoices, run %d: %s\n", run,
                qPrintable(faults.join(QLatin1String(", "))));
        }
        if (!keep || faults.isEmpty())
            QDir(folder).removeRecursively();
    }
    QStringList counts;
    for (auto it = done.cbegin(); it != done.cend(); ++it)
        counts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    say("  shared invoices: %d runs of four stations, %d rounds each; %s\n", f.trials, rounds,
        qPrintable(counts.join(QLatin1String(", "))));
    say("  shared invoices: %lld bookings carrying a number without rows, %lld numbers carried "
        "twice\n",
        bookingsWithoutRows, numbersTwice);
    return f;
}

void report(const QString &name, const Figures &f) {
    say("%-14s %6d %7d %7d %7d %7d %7d %7d %7d %7d %7d\n", qPrintable(name), f.workTime, f.trials,
        f.killedDuring, f.rolledBack, f.damaged, f.unopenable, f.halfFiles, f.doubleGrants,
        f.needlessConsult, f.blocked);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    int trials = 40;
    int sharedRounds = 250;
    quint32 seed = quint32(QDateTime::currentMSecsSinceEpoch());
    QStringList only;
    bool keep = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--trials") && i + 1 < args.size())
            trials = args[++i].toInt();
        else if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
            seed = args[++i].toUInt();
        else if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            only = args[++i].split(QLatin1Char(','));
        else if (args[i] == QLatin1String("--keep"))
            keep = true;
        else if (args[i] == QLatin1String("--station") && i + 1 < args.size())
            stationProgram = args[++i];
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            sharedRounds = args[++i].toInt();
    }
    QRandomGenerator random(seed);
    CheckerMessages messages;
    const ScopedOverride<MessageService> boxes(&messages);
    QTemporaryDir base;
    base.setAutoRemove(!keep);
    say("crash campaign: %d trials each, seed %u, in %s\n", trials, seed, qPrintable(base.path()));

    // The template folder of every trial: the options file, the plan, earlier copies of it, the
    // example of the program folder and its earlier copy, a plan of an older format.
    const QString templ = QDir(base.path()).filePath(QStringLiteral("template"));
    QDir().mkpath(templ);
    const QString ini = QDir(templ).filePath(QStringLiteral("Quendalimbar.ini"));
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        f.write("[Remember]\nLanguage=English\n[Reservation]\nUpdating=O\n");
    }
    const QString plan = QDir(templ).filePath(QStringLiteral("Hotel.qdl"));
    const QString backup = QDir(templ).filePath(QStringLiteral("Hotel_BackUp.qdl"));
    const QString extraction = QDir(templ).filePath(QStringLiteral("Hotel_Extraction.qdl"));
    const QString older = QDir(templ).filePath(QStringLiteral("Older.qdl"));
    const QString example = QDir(templ).filePath(exampleFileName());
    bool ready = makePlan(plan, ini) && QFile::copy(plan, backup) &&
                 QFile::copy(plan, extraction) && QFile::copy(plan, older);
    // The earlier back-up has no bookings of today on; the earlier extraction 700 bookings.
    ready = ready && run(Connection::open(backup, ConnectMode::Update),
                         QStringLiteral("DELETE FROM Reservation WHERE Resource LIKE 'New%'"))
                         .ok();
    ready = ready && run(Connection::open(extraction, ConnectMode::Update),
                         QStringLiteral("DELETE FROM Reservation WHERE rowid > 700"))
                         .ok();
    ready = ready && run(Connection::open(older, ConnectMode::Update),
                         QStringLiteral("UPDATE DataBaseInfo SET Version = '5.10'"))
                         .ok();
    // The example, larger than the one shipped, installed once in the folder.
    const QString exampleSource = QDir(base.path()).filePath(QStringLiteral("example-source"));
    QDir().mkpath(exampleSource);
    const QString source = QDir(exampleSource).filePath(exampleFileName());
    ready = ready && makeExamplePlan(source).ok() &&
            run(Connection::open(source, ConnectMode::Update),
                QStringLiteral(
                    "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, "
                    "Nom, HowMany, Remarque, Split, GroupId) WITH RECURSIVE n(i) AS (SELECT 0 "
                    "UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) SELECT 'Ex' || (i % 12), "
                    "'2006-10-01', '2006-10-03', 0, 1, 'Guest', 1, printf('%080d', i), '0', 'C' "
                    "FROM n"),
                {ExtraExampleBookings})
                .ok();
    programFolderOfStations = exampleSource;
    int exampleBookings = 0, exampleInvoices = 0;
    if (ready) {
        const ScopedOverride<ProgramFolder> programFolder(exampleSource);
        Global_State g;
        g.PathPerso = templ;
        ready = Install_Example(g);
        ConnectionPtr c = Connection::open(example, ConnectMode::Consult);
        exampleBookings =
            c ? c->scalar(QStringLiteral("SELECT count(*) FROM Reservation"), {}, nullptr).toInt()
              : -1;
        exampleInvoices =
            c ? c->scalar(QStringLiteral("SELECT count(*) FROM Invoice"), {}, nullptr).toInt() : -1;
    }
    if (!ready) {
        say("the template folder could not be made (messages");
        for (int id : messages.ids)
            say(" %d", id);
        say(")\n");
        return 2;
    }
    const auto planAsBefore = [](int b, int i) { return b == Bookings && i == InvoiceRows; };
    QList<Work> works = {
        {QStringLiteral("compaction"),
         QStringLiteral("compact"),
         QStringLiteral("Hotel.qdl"),
         {},
         false,
         {{QStringLiteral("Hotel.qdl"), false, planAsBefore}}},
        {QStringLiteral("back-up"),
         QStringLiteral("backup"),
         QStringLiteral("Hotel.qdl"),
         QStringLiteral("Hotel_BackUp.qdl"),
         false,
         {{QStringLiteral("Hotel.qdl"), false, planAsBefore},
          {QStringLiteral("Hotel_BackUp.qdl"), false,
           [](int b, int i) { return (b == OldBookings || b == Bookings) && i == InvoiceRows; }}}},
        {QStringLiteral("extraction"),
         QStringLiteral("extract"),
         QStringLiteral("Hotel.qdl"),
         QStringLiteral("Hotel_Extraction.qdl"),
         false,
         {{QStringLiteral("Hotel.qdl"), false, planAsBefore},
          {QStringLiteral("Hotel_Extraction.qdl"), false,
           [](int b, int i) { return (b == 700 || b == NewBookings) && i == InvoiceRows; }}}},
        {QStringLiteral("purge"),
         QStringLiteral("purge"),
         QStringLiteral("Hotel.qdl"),
         {},
         false,
         {{QStringLiteral("Hotel.qdl"), false,
           [](int b, int i) {
               return (b == Bookings && i == InvoiceRows) ||
                      (b == NewBookings && i == NewInvoiceRows);
           }}}},
        {QStringLiteral("conversion"),
         QStringLiteral("convert"),
         QStringLiteral("Older.qdl"),
         {},
         false,
         {{QStringLiteral("Older.qdl"), false, planAsBefore}}},
        {QStringLiteral("example"),
         QStringLiteral("install"),
         exampleFileName(),
         {},
         false,
         {{exampleFileName(), false,
           [=](int b, int i) { return b == exampleBookings && i == exampleInvoices; }}}},
        {QStringLiteral("creation"),
         QStringLiteral("create"),
         QStringLiteral("New.qdl"),
         {},
         false,
         {{QStringLiteral("New.qdl"), true, [](int b, int i) { return b == 0 && i == 0; }}}},
        {QStringLiteral("writing"),
         QStringLiteral("writeloop"),
         QStringLiteral("Hotel.qdl"),
         {},
         true,
         {{QStringLiteral("Hotel.qdl"), false,
           [](int b, int i) {
               return b >= Bookings && (b - Bookings) % 200 == 0 && i == InvoiceRows;
           }}}},
    };
    // The program's writers, each repeated by an updating station until it is killed.
    const auto loopPlan = [](int b, int) { return b == Bookings || b == Bookings + 2; };
    const auto morePlan = [](int b, int) { return b >= Bookings; };
    const auto samePlan = [](int b, int i) { return b == Bookings && i == InvoiceRows; };
    using Faults = std::function<QStringList(const ConnectionPtr &)>;
    const struct {
        const char *name, *mode;
        std::function<bool(int, int)> allowed;
        Faults faults;
    } writers[] = {
        {"invoice save", "saveloop", loopPlan, loopFaults},
        {"invoice post", "postloop", loopPlan, loopFaults},
        {"invoice un-post", "unpostloop", loopPlan, loopFaults},
        {"invoice delete", "deleteloop", loopPlan, loopFaults},
        {"renumbering", "renumberloop", loopPlan, loopFaults},
        {"alarm remark", "remarkloop", loopPlan, loopFaults},
        {"counter reset", "resetloop", loopPlan, resetFaults},
        {"account group", "accountloop", loopPlan, accountFaults},
        {"booking", "bookingloop", morePlan, bookingFaults},
        {"split", "splitloop", morePlan, splitFaults},
        {"group booking", "grouploop", morePlan, groupFaults},
        {"resource", "resourceloop", morePlan, resourceFaults},
        {"customer", "customerloop", morePlan, customerFaults},
        {"black list", "blacklistloop", samePlan, blackListFaults},
        {"day colour", "daycolourloop", samePlan, dayColourFaults},
        {"header save", "headerloop", samePlan, headerFaults},
        {"account row", "accountrowloop", samePlan, accountRowFaults},
    };
    for (const auto &writer : writers)
        works.append({QLatin1String(writer.name),
                      QLatin1String(writer.mode),
                      QStringLiteral("Hotel.qdl"),
                      {},
                      true,
                      {{QStringLiteral("Hotel.qdl"), false, writer.allowed, writer.faults}}});

    say("%-14s %6s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n", "work", "ms", "trials", "killed",
        "rolled", "damaged", "unopen", "half", "double", "consult", "blocked");
    Figures total;
    for (const Work &w : works) {
        if (!only.isEmpty() && !only.contains(w.name))
            continue;
        const Figures f = campaign(w, templ, base.path(), trials, random, keep);
        report(w.name, f);
        total.add(f);
    }
    if (only.isEmpty() || only.contains(QStringLiteral("stations"))) {
        const Figures f = stations(templ, base.path(), trials, random);
        report(QStringLiteral("stations"), f);
        total.add(f);
    }
    if (only.isEmpty() || only.contains(QStringLiteral("shared invoices"))) {
        const Figures f =
            sharedInvoices(templ, base.path(), qMax(2, trials / 10), sharedRounds, random, keep);
        report(QStringLiteral("shared invoices"), f);
        total.add(f);
    }
    if (only.isEmpty() || only.contains(QStringLiteral("example race"))) {
        const Figures f = exampleRace(templ, base.path(), trials, random);
        report(QStringLiteral("example race"), f);
        total.add(f);
    }
    report(QStringLiteral("total"), total);
    say("faults: %d\n", total.faults());
    return total.faults() == 0 ? 0 : 1;
}
