// The large deletions on a plan of 60,000 bookings on 60 resources and 20,000 invoices (four
// lines each, on two service and two payment accounts): deleting the resource that carries
// 5,000 invoiced bookings (its bookings, their invoices and the invoices' account totals), and
// the purge of the 7,000 bookings that ended before its limit with the invoices they carried.
// Each measure starts from a fresh copy of the same plan; the copy is not measured. And the
// booking writers on that plan: a booking made, moved to another resource and deleted, as the
// new-booking dialog, a drop on the board and the editor do it.
#include "StationFixture.h"
#include "core/board/ResourceRows.h"
#include "core/bookings/BookingWriters.h"
#include "core/plandb/Creation.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/db/Db.h"
#include "core/platform/ini/Ini_File.h"
#include "core/shell/PlanFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qdl;

namespace {

// The purge keeps two years before today: bookings that ended before 2017-01-01 go.
const QDate Today(2019, 1, 15);
// The other bookings start here: bookings i to i + 58 share this day plus 3 * (i / 59) days, one
// on each of 59 resources, so the later of the 55,000 run past today and only the earlier ones
// fall before the purge limit.
const QDate OthersStart(2016, 1, 1);
// Booking i of the big resource starts 3 * i days after this day; with two nights each, its
// bookings never overlap.
const QDate BigStart(2019, 1, 1);
constexpr int Bookings = 60000;
constexpr int BigBookings = 5000;
// Matches the name the resource loop gives res = 0; the other bookings use res 1 to 59, so this
// resource carries only its own 5,000 bookings.
const QString Big = QStringLiteral("Room 01");

// Answers yes to the purge's question; says any other message.
struct Agreeing : MessageService {
    // Every yes/no question gets Yes, so the purge goes ahead; any other message returns its
    // default answer, and critical ones are printed so a failing writer shows why.
    MsgAnswer show(const MessageRecord &m) override {
        if (m.buttons == MsgButtons::YesNo)
            return MsgAnswer::Yes;
        if (m.icon == MsgIcon::Critical)
            std::fprintf(stderr, "message %d: %s\n", m.id, qPrintable(m.text));
        return m.defaultAnswer;
    }
    std::optional<QString> prompt(const QString &, const QString &) override { return {}; }
};

// Stops the program on any failed statement, so no benchmark ever runs on a half-made plan.
void must(const DbStatus &st) {
    if (!st)
        qFatal("The bench plan cannot be made: %s", qPrintable(st.message));
}

// Built once, in a temporary folder that lives as long as the object; oldBookings is the number of
// bookings the purge benchmark expects to remove.
struct BigPlan {
    QTemporaryDir dir;
    QString path;
    QString ini;
    int oldBookings = 0;
    BigPlan() {
        path = QDir(dir.path()).filePath(QStringLiteral("big.qdl"));
        ini = QDir(dir.path()).filePath(QStringLiteral("Quendalimbar.ini"));
        // The options file that BM_PurgeOldBookings later points at through plan().ini.
        Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"), QStringLiteral("O"),
                  ini);
        Global_State g;
        g.PathIni = ini;
        if (!Create_DB(g, path))
            qFatal("The bench plan cannot be made");
        ConnectionPtr c = Connection::open(path, ConnectMode::Update);
        // One transaction around all the inserts; every insert goes through must(), so a failure
        // stops the program before the commit.
        must(c->execute(QStringLiteral("BEGIN")));
        for (const char *account : {"Room", "Breakfast"})
            must(c->execute(QStringLiteral("INSERT INTO Designation (Designation, UnitPrice, Day, "
                                           "Month, Year, Day_NC, Month_NC, Year_NC) "
                                           "VALUES (?, 50, 0, 0, 0, 0, 0, 0)"),
                            {QLatin1String(account)}));
        for (const char *account : {"Cash", "Card"})
            must(c->execute(QStringLiteral("INSERT INTO Payment (Payment, Day, Month, Year, "
                                           "Day_NC, Month_NC, Year_NC) "
                                           "VALUES (?, 0, 0, 0, 0, 0, 0)"),
                            {QLatin1String(account)}));
        int invoice = 0;
        // Writes the four rows of one invoice (kinds 0, 1, 3 and 5) and counts it; the counter
        // alternates the service (odd: Room, even: Breakfast) and picks Card when it divides by
        // three.
        auto addInvoice = [&](int number, const QDate &from, const QDate &to) {
            const QString service =
                invoice % 2 ? QStringLiteral("Room [2 nights]") : QStringLiteral("Breakfast [2]");
            const QString payment = invoice % 3 ? QStringLiteral("Cash") : QStringLiteral("Card");
            const QString sql =
                QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\", \"To\", "
                               "UPriceIncluded, PriceNotIncluded) VALUES (?, ?, ?, ?, ?, ?, ?)");
            must(c->execute(
                sql, {number, QStringLiteral("0"), QStringLiteral("Guest"), from, to, 0.0, 0.0}));
            must(c->execute(sql, {number, QStringLiteral("1"), service, from, to, 100.0, 90.9091}));
            must(c->execute(sql, {number, QStringLiteral("3"), payment, from, to, -100.0, 0.0}));
            must(c->execute(sql, {number, QStringLiteral("5"), QStringLiteral("Total"), from, to,
                                  100.0, 90.9091}));
            ++invoice;
        };
        // A two-night booking; an empty invNb leaves the booking without an invoice.
        auto addBooking = [&](const QString &resource, const QDate &from, const QVariant &invNb) {
            must(c->execute(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                           "Blocage, Couleur, Nom, HowMany, Split, GroupId, "
                                           "GroupNb, InvNb) "
                                           "VALUES (?, ?, ?, 0, 0, 'Guest', 2, '0', 'C', 0, ?)"),
                            {resource, from, from.addDays(2), invNb}));
        };
        for (int res = 0; res < 60; ++res)
            must(c->execute(
                QStringLiteral("INSERT INTO Resource (Resource, Color, \"Order\") "
                               "VALUES (?, 0, ?)"),
                {QStringLiteral("Room %1").arg(res + 1, 2, 10, QLatin1Char('0')), res + 1}));
        // The resource to delete: every booking invoiced, a tenth of them not posted yet.
        for (int i = 0; i < BigBookings; ++i) {
            const QDate from = BigStart.addDays(3 * i);
            // For example, i = 0 gives -1, i = 1 gives 2 and i = 10 gives -11, so the numbers stay
            // distinct across signs.
            const int number = i % 10 == 0 ? -(i + 1) : i + 1;
            addBooking(Big, from, number);
            addInvoice(number, from, from.addDays(2));
        }
        // The others: three bookings in eleven invoiced, 15,000 invoices in all.
        const QDate limit = PlanFiles::purgeLimit(Today, QStringLiteral("2"));
        for (int i = 0; i < Bookings - BigBookings; ++i) {
            // Rooms 02 to 60 in turn, never the big resource.
            const int res = 1 + i % 59;
            const QDate from = OthersStart.addDays(3 * (i / 59));
            QVariant number;
            // Three of every eleven: 55,000 / 11 * 3 = 15,000 invoices. The counter already stands
            // at 5,000 here, so numbers run from 10,001 to 25,000 and never meet the big
            // resource's ±1 to ±5,000.
            if (i % 11 < 3) {
                number = BigBookings + invoice + 1;
                addInvoice(number.toInt(), from, from.addDays(2));
            }
            addBooking(QStringLiteral("Room %1").arg(res + 1, 2, 10, QLatin1Char('0')), from,
                       number);
            // Counted with the same limit and the same "2" that BM_PurgeOldBookings sets in
            // Param_YK.
            if (from.addDays(2) < limit)
                ++oldBookings;
        }
        must(c->execute(QStringLiteral("COMMIT")));
        c->close();
    }
};

BigPlan &plan() {
    // Made on first use; main calls it before any benchmark runs, so building it is never
    // measured.
    static BigPlan p;
    return p;
}

// A fresh copy of the plan.
QString copyOfPlan() {
    // One file name, reused by every copy; the old copy is removed first because QFile::copy does
    // not write over an existing file.
    const QString copy = QDir(plan().dir.path()).filePath(QStringLiteral("work.qdl"));
    QFile::remove(copy);
    if (!QFile::copy(plan().path, copy))
        qFatal("The bench plan cannot be copied");
    return copy;
}

// The same, made outside the measure.
QString freshCopy(benchmark::State &state) {
    state.PauseTiming();
    const QString copy = copyOfPlan();
    state.ResumeTiming();
    return copy;
}

void BM_DeleteResourceWithInvoices(benchmark::State &state) {
    for (auto _ : state) {
        const QString copy = freshCopy(state);
        // Opening the connection is left out of the measure too, so only deleteResource is timed.
        state.PauseTiming();
        ConnectionPtr c = Connection::open(copy, ConnectMode::Update);
        state.ResumeTiming();
        const ResourceOutcome done = deleteResource(c, 0, Big);
        if (!done.ok()) {
            state.SkipWithError(qPrintable(done.status.message));
            break;
        }
        state.PauseTiming();
        // Of the 20,000 invoices of four rows each, only the 15,000 of other resources should
        // remain: 60,000 rows.
        if (c->scalar(QStringLiteral("SELECT count(*) FROM Invoice"), {}, nullptr).toInt() !=
            15000 * 4)
            qFatal("The resource's invoices did not go");
        c->close();
        state.ResumeTiming();
    }
}

void BM_PurgeOldBookings(benchmark::State &state) {
    for (auto _ : state) {
        const QString copy = freshCopy(state);
        state.PauseTiming();
        Global_State g;
        PlanFiles files(g);
        g.PathIni = plan().ini;
        qdltest::setDefaultOptions(g, QDate(2016, 1, 1));
        g.Param_Update = QStringLiteral("O");
        g.LastCompact = Today; // no weekly compaction
        // The same "2" that gave the limit used for plan().oldBookings, so the expected count and
        // the purge agree.
        g.Param_YK = QStringLiteral("2");
        g.DF_nom = copy;
        if (!files.Open_DB(copy))
            qFatal("The bench plan does not open");
        // The counts before and after are taken with timing paused; the measure covers purge()
        // alone.
        const int before =
            g.Cnt_DB->scalar(QStringLiteral("SELECT count(*) FROM Reservation"), {}, nullptr)
                .toInt();
        state.ResumeTiming();
        const bool purged = files.purge();
        state.PauseTiming();
        const int after =
            g.Cnt_DB->scalar(QStringLiteral("SELECT count(*) FROM Reservation"), {}, nullptr)
                .toInt();
        files.Close_DB();
        state.ResumeTiming();
        // The purge must remove exactly the bookings that ended before the limit, no more and no
        // fewer.
        if (!purged || before - after != plan().oldBookings) {
            state.SkipWithError("the purge did not remove the old bookings");
            break;
        }
        state.counters["bookings"] = before - after;
    }
}

void BM_BookingMadeMovedAndDeleted(benchmark::State &state) {
    // One copy serves every round; the booking each round makes is deleted in that same round.
    ConnectionPtr c = Connection::open(copyOfPlan(), ConnectMode::Update);
    for (auto _ : state) {
        Current_Booking b;
        b.Res_L = QStringLiteral("Room 02");
        b.DD_L = Today;
        b.DF_L = Today.addDays(3);
        b.Nom_L = QStringLiteral("Bench");
        b.HowMany_L = 2;
        b.Split_L = QStringLiteral("0");
        b.GroupId_L = QStringLiteral("C");
        // Each writer runs only if the previous one succeeded; the first failure ends the
        // benchmark with its message number.
        BookingOutcome done = Creer_Reservation(c, b);
        // Changing the resource before MAJ_Reservation is what moves the booking, to Room 03.
        b.Res_L = QStringLiteral("Room 03");
        if (done)
            done = MAJ_Reservation(c, b);
        if (done)
            done = Supprimer_Reservation(c, b);
        if (!done) {
            state.SkipWithError(qPrintable(QString::number(done.messageId)));
            break;
        }
    }
    c->close();
}

} // namespace

BENCHMARK(BM_BookingMadeMovedAndDeleted)->Unit(benchmark::kMicrosecond);
// Three iterations only, since each one deletes from a fresh 60,000-booking copy.
BENCHMARK(BM_DeleteResourceWithInvoices)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PurgeOldBookings)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Static so it outlives every benchmark that may show a message.
    static Agreeing messages;
    MessageService::install(&messages);
    // Writers that read the clock see Today, which fixes the purge limit that the plan was built
    // around.
    static FixedClock clock(Today);
    Clock::install(&clock);
    QTemporaryDir folder;
    ProgramFolder::install(folder.path());
    // This first call to plan() builds the plan before timing starts.
    std::fprintf(stderr, "plan: %d bookings, %d old, 20,000 invoices\n", Bookings,
                 plan().oldBookings);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
