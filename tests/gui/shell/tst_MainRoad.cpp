// The main road of a guest house on one new plan in a temporary folder, through the functions
// the windows call: the plan made, its rooms and accounts; a booking, a split booking and a
// group; their invoices saved and posted (paid, unpaid, one left waiting); an invoice printed;
// the registers; the booking and financial results; the availability sent to a real FTP server;
// the results exported and noted; a back-up, a compaction and the plan opened again. Every
// amount is worked out here in cents from the numbers typed, and the stored rows are read
// straight from the file with SQLite itself, apart from the program's data layer.
#include "TestMain.h"

#include "FtpPeer.h"
#include "PdfText.h"
#include "StationFixture.h"
#include "core/accounts/AccountGroups.h"
#include "core/accounts/AccountWriters.h"
#include "core/board/ResourceRows.h"
#include "core/bookings/BookingWriters.h"
#include "core/bookings/GroupOpening.h"
#include "core/bookings/InvoiceNumbers.h"
#include "core/bookings/NewBooking.h"
#include "core/bookings/SplitBooking.h"
#include "core/customers/CustomerEntries.h"
#include "core/finance/InvoiceRegister.h"
#include "core/finance/RegisterAmounts.h"
#include "core/finance/ResultFiles.h"
#include "core/finance/ResultViews.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/plandb/Creation.h"
#include "core/platform/AnsiText.h"
#include "core/platform/FileUploader.h"
#include "core/platform/ScopedOverride.h"
#include "core/reports/BookingResults.h"
#include "core/settings/Value_Scrambler.h"
#include "core/shell/PlanFiles.h"
#include "gui/invoice/InvoicePrinting.h"
#include "gui/reports/Publishing.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

using namespace qdl;
using namespace qdltest;

namespace {

// Today falls inside the club's three nights, which start the night before it. So R1 and R4 read
// as taken for Today and the next night in the availability file, and free for the third.
// Payments, posting dates and the file's header line all carry Today.
const QDate Today(2026, 5, 21);      // the group is staying
// Every posting happens on Today, in the same month and year as this start. That is why each
// account's day, month and year counters are expected to hold the same figure.
const QDate PeriodStart(2026, 1, 1); // the accounting period, and the results' first month

// ---- The test's own arithmetic, in cents

QString money(qint64 cents) {
    // The sign is written apart from the absolute value, so the cents never come out negative. For
    // example, -1000 gives "-10.00" and 5 gives "0.05".
    const qint64 a = std::abs(cents);
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? "-" : "")
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

// A Currency holds Scale units per whole, so Scale/100 units make one cent. The integer division
// drops any fraction of a cent, truncating toward zero.
qint64 cents(Currency c) {
    return c.units() / (Currency::Scale / 100);
}

// A value read from `file` by SQLite itself, read-only; Null reads as an invalid value.
QVariant apart(const QString &file, const char *sql, const QVariantList &params = {}) {
    // The file is opened read-only, so these checks cannot change the plan they inspect.
    sqlite3 *db = nullptr;
    QVariant v;
    // If the open fails, v stays invalid, so every comparison against an expected number fails.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        // A length of -1 makes SQLite read the statement up to its terminating NUL.
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            // Strings are bound as UTF-8 text and every other value as a 64-bit integer. A double
            // parameter would lose its fraction, so callers pass names or whole numbers only.
            for (int i = 0; i < params.size(); ++i) {
                if (params[i].typeId() == QMetaType::QString) {
                    const QByteArray text = params[i].toString().toUtf8();
                    // SQLite numbers its parameters from 1. SQLITE_TRANSIENT makes it copy the
                    // text, because the QByteArray goes away at the end of this block.
                    sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()),
                                      SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_int64(st, i + 1, params[i].toLongLong());
                }
            }
            // Only the first column of the first row is read. With no row, v stays invalid, which
            // is how a missing invoice shows up.
            if (sqlite3_step(st) == SQLITE_ROW) {
                // A REAL column would be cut to an integer here. That is why each query turns its
                // amounts into cents itself with CAST(round(x * 100) AS INTEGER).
                if (sqlite3_column_type(st, 0) == SQLITE_TEXT)
                    v = QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
                else if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                    v = qint64(sqlite3_column_int64(st, 0));
            }
            sqlite3_finalize(st);
        } else {
            // A statement that does not prepare comes back as text naming SQLite's error. The
            // mismatch then appears in the failure message instead of as a silent invalid value.
            v = QStringLiteral("SQL failed: ") + QString::fromUtf8(sqlite3_errmsg(db));
        }
    }
    // sqlite3_close runs on every path; it does nothing on a null handle and releases the handle
    // of a failed open.
    sqlite3_close(db);
    return v;
}

// ---- The invoices as the test plans them

struct PlannedInvoice {
    InvoiceDocument doc;
    // The sum is 0 when the payment covers the lines. For Martin that is 12000 + 4500 + 1200 -
    // 17700.
    qint64 balance = 0;                         // the lines summed, payments negative
    qint64 paid = 0;                            // the payments
    // Modifier amounts are stored here unsigned. The Lodging sum applies the group's signs
    // afterwards.
    QList<std::pair<QString, qint64>> accounts; // the account of each money line, its amount
};

} // namespace

// Stops the road at the first step that failed inside a helper.
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// The whole road runs as one slot, because each step reads what the earlier ones wrote: bookings,
// invoice numbers, counters and files.
class MainRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Helpers that check with QVERIFY inside a lambda only leave the lambda on failure. The STEP
    // calls then stop the slot at the first failed step.
    void aSeasonOnANewPlan() {
        StationFixture s(Today);
        s.withOptionsFile();
        s.g.Param_Update = QStringLiteral("O");
        // The rooms below use only the first three categories. Categories 3 to 5 therefore show no
        // nights in the per-category results.
        s.g.Category_Name = {"Single", "Double", "Suite", "Family", "Studio", "Other"};

        // ---- 1. The plan, its rooms, accounts and accounting group
        const QString path = s.folder.file(QStringLiteral("Road.qdl"));
        s.pointAt(path);
        s.g.Flg_FromConvert = false;
        // Flg_FromConvert is cleared just before the plan is created from scratch.
        QVERIFY2(Create_DB(s.g, path), "the new plan was not made");
        PlanFiles files(s.g);
        QVERIFY2(files.Open_DB(path), "the new plan does not open");
        // The lambdas below capture plan by reference. Reassigning it after the plan is reopened
        // makes checkBooks read through the new connection.
        ConnectionPtr plan = s.g.Cnt_DB; // the open plan's connection, again after reopening
        // The plan must be open for update, or none of the writes that follow could happen.
        QCOMPARE(plan->mode(), ConnectMode::Update);

        // Each pair is a room and its index into Category_Name: R1 and R5 single, R2 and R3
        // double, R4 suite.
        const QList<std::pair<QString, int>> rooms{
            {"R1", 0}, {"R2", 1}, {"R3", 1}, {"R4", 2}, {"R5", 0}};
        for (const auto &[name, category] : rooms)
            QVERIFY2(addResource(plan, name, category, -1).ok(), qPrintable(name));

        // Unit and fixed amounts are given in cents and multiplied by 100 to become Currency
        // units; rate is a whole percent. Only modifiers get AddUp and Printed set.
        auto account = [&](AccountKind kind, const QString &name, qint64 unit, qint64 fixed,
                           int rate) {
            AccountEntry e;
            e.name = name;
            e.UnitPrice = Currency::fromUnits(unit * 100);
            e.Fixed = Currency::fromUnits(fixed * 100);
            e.Rate = Currency::fromWhole(rate);
            e.AddUp = e.Printed = kind == AccountKind::Modifier;
            QVERIFY2(addAccount(plan, kind, e).ok(), qPrintable(name));
        };
        // Room costs 40.00 a night, breakfast 7.50 and parking 5.00.
        STEP(account(AccountKind::Service, "Room", 4000, 0, 0));
        STEP(account(AccountKind::Service, "Breakfast", 750, 0, 0));
        STEP(account(AccountKind::Service, "Parking", 500, 0, 0));
        // Tax is 10% of a base; Discount is a fixed -10.00 with no rate.
        STEP(account(AccountKind::Modifier, "Tax", 0, 0, 10));
        STEP(account(AccountKind::Modifier, "Discount", 0, -1000, 0));
        STEP(account(AccountKind::Payment, "Card", 0, 0, 0));
        STEP(account(AccountKind::Payment, "Cash", 0, 0, 0));

        // The lodging result: rooms, breakfasts and tax, less the discounts.
        GroupOutcome written = GroupOutcome::Gone;
        // written receives the outcome of each group change and is reused for every call.
        QVERIFY(addGroup(plan, GroupKind::Accounting, "Lodging", written).ok());
        for (const char *member : {"Room", "Breakfast", "Tax", "Discount"})
            QVERIFY(addGroupAccount(plan, GroupKind::Accounting, "Lodging", member, written).ok());
        QList<GroupAccount> members;
        QVERIFY(readGroupAccounts(plan, GroupKind::Accounting, "Lodging", members).ok());
        // The group's Discount member has its sign changed, so the Lodging result subtracts
        // discounts. The lodging map below mirrors this with -1.
        for (const GroupAccount &m : members)
            if (m.Account == QLatin1String("Discount"))
                QVERIFY(changeGroupSign(plan, "Lodging", m, written).ok());

        // ---- 2. The customers' bookings. The test keeps every night it books.
        struct Stay {
            // to is the day of leaving: the nights run from `from` up to, but not including, `to`.
            QString room;
            QDate from, to;
        };
        QList<Stay> stays;

        Current_Booking martin;
        martin.Res_L = "R1";
        martin.DD_L = QDate(2026, 3, 2);
        martin.DF_L = QDate(2026, 3, 5);
        martin.Nom_L = "Martin";
        martin.HowMany_L = 2;
        martin.Split_L = "0";
        martin.GroupId_L = "C";
        martin.Color_L = 1;
        // The new booking is checked as the booking dialog would check it, before it is written.
        QVERIFY(checkNewBooking(martin, 0).ok());
        QVERIFY(Creer_Reservation(plan, martin).ok());
        // stays[0] is Martin's three nights in R1; the invoices below take their dates from it.
        stays << Stay{"R1", martin.DD_L, martin.DF_L};

        // Durand's four nights split in two: two in R2, then two in R3.
        Current_Booking durand = martin;
        // The copy keeps Martin's settings but drops his row, so a new booking is written for
        // Durand.
        durand.Row_L.clear();
        durand.Res_L = "R2";
        durand.DD_L = QDate(2026, 4, 10);
        durand.DF_L = QDate(2026, 4, 14);
        durand.Nom_L = "Durand";
        QVERIFY(Creer_Reservation(plan, durand).ok());
        Current_Booking second;
        // The split yields the second half. In the form, the split moves to the third night and
        // the second half goes to R3.
        QVERIFY(splitBooking(plan, durand, &second).ok());
        SplitBookingForm split = splitFormOf(durand, second);
        split.split = QDate(2026, 4, 12);
        split.resource[1] = "R3";
        QVERIFY(saveSplitBooking(plan, split).ok());
        // stays[1] and stays[2] are Durand's two halves, two nights each.
        stays << Stay{"R2", QDate(2026, 4, 10), QDate(2026, 4, 12)}
              << Stay{"R3", QDate(2026, 4, 12), QDate(2026, 4, 14)};

        // A club of two rooms for three nights.
        Current_Booking club;
        club.DD_L = QDate(2026, 5, 20);
        club.DF_L = QDate(2026, 5, 23);
        club.Nom_L = "Club";
        // Four guests in two rooms for three nights account for the 12 breakfasts and 6
        // room-nights on the club's invoice.
        club.HowMany_L = 4;
        club.GroupId_L = "L";
        club.Color_L = 2;
        int groupNb = 0;
        // createGroup books R1 and R4 together and returns the group's number. The group's head
        // booking is then read back because its row carries the invoice number.
        QVERIFY(createGroup(plan, club, {"R1", "R4"}, &groupNb).ok());
        Current_Booking head;
        bool found = false;
        QVERIFY(readGroupHead(plan, groupNb, &head, &found).ok() && found);
        // stays[3] is the club's R1 stay, stays[4] its R4 stay. R1 is free again by then, since
        // Martin left in March.
        stays << Stay{"R1", club.DD_L, club.DF_L} << Stay{"R4", club.DD_L, club.DF_L};

        bool known = false;
        // The search is given the name in lower case and still reports the stored Durand as known.
        QVERIFY(Customer_Search(plan, "durand", known).ok() && known);

        // ---- 3. The invoices, lines built as the editor builds them
        const InvoiceFormats f = InvoiceFormats::ofStation(2, false);
        bool decimals = false;
        auto dated = [&](QDate d) { return dateText(d, f); };
        // A service line's amount is quantity times unit price. It is added to the balance and
        // booked whole on its account.
        auto service = [&](PlannedInvoice &p, const QString &name, const Stay &stay, int quantity,
                           qint64 unit) {
            // For example, 3 nights at 4000 cents make 12000.
            const qint64 amount = quantity * unit;
            p.doc.lines << serviceLine(name, dated(stay.from), dated(stay.to),
                                       QString::number(quantity), money(unit), money(amount), f,
                                       decimals);
            p.balance += amount;
            p.accounts << std::pair{name, amount};
        };
        auto modifier = [&](PlannedInvoice &p, const QString &name, qint64 fixed, int rate,
                            qint64 base) {
            // Integer arithmetic truncates. Tax at 10 on a 12000 base gives 1200; Discount gives
            // -1000 + 0 = -1000.
            const qint64 amount = fixed + base * rate / 100;
            p.doc.lines << modifierLine(name, money(fixed), QString::number(rate), money(base), "0",
                                        money(amount), "Y", "Y", f, decimals);
            p.balance += amount;
            p.accounts << std::pair{name, std::abs(amount)}; // an account adds amounts up unsigned
        };
        auto payment = [&](PlannedInvoice &p, const QString &name, qint64 amount) {
            // A payment lowers the balance and raises what was paid. It is dated Today, whichever
            // stay it belongs to.
            p.doc.lines << *paymentLine(name, dated(Today), money(amount), f, decimals);
            p.balance -= amount;
            p.paid += amount;
            p.accounts << std::pair{name, amount};
        };
        // Every invoice is planned as posted on Today, and each leaves on its stay's last day.
        auto invoiceFor = [&](const QString &name, QDate leaving) {
            PlannedInvoice p;
            p.doc.Nom = name;
            p.doc.leavingDate = leaving;
            p.doc.postingDate = Today;
            p.doc.formats = f;
            return p;
        };

        // Martin pays everything by card, so his balance is 0.
        PlannedInvoice paid = invoiceFor("Martin", martin.DF_L);
        service(paid, "Room", stays[0], 3, 4000);         // 120.00
        service(paid, "Breakfast", stays[0], 6, 750);     // 45.00
        modifier(paid, "Tax", 0, 10, 3 * 4000);           // 12.00
        payment(paid, "Card", 3 * 4000 + 6 * 750 + 1200); // 177.00, nothing due

        // Durand's whole four nights are billed from the start to the end of the split. The
        // balance is 16000 + 2000 - 1000 + 1600 - 5000 = 13600, that is 136.00.
        PlannedInvoice unpaid = invoiceFor("Durand", split.end);
        const Stay durandStay{"R2", split.start, split.end};
        service(unpaid, "Room", durandStay, 4, 4000);   // 160.00
        service(unpaid, "Parking", durandStay, 4, 500); // 20.00
        modifier(unpaid, "Discount", -1000, 0, 0);      // -10.00
        modifier(unpaid, "Tax", 0, 10, 4 * 4000);       // 16.00
        payment(unpaid, "Cash", 5000);                  // 50.00 on account
        unpaid.doc.unpaid = true;

        // The club's dates come from its R1 stay. The balance is 24000 + 9000 + 2400 - 10000 =
        // 25400, and the invoice is only saved, never posted.
        PlannedInvoice waiting = invoiceFor("Club", club.DF_L);
        service(waiting, "Room", stays[3], 6, 4000);      // 240.00
        service(waiting, "Breakfast", stays[3], 12, 750); // 90.00
        modifier(waiting, "Tax", 0, 10, 6 * 4000);        // 24.00
        payment(waiting, "Card", 10000);                  // 100.00 deposit

        // Where the booking dialogs send the invoice's number.
        auto carried = [](std::function<BookingOutcome(const QString &)> write) -> NumberWriter {
            return [write](const QString &, const QString &number) {
                const BookingOutcome o = write(number);
                return o ? InvoiceOutcome() : InvoiceOutcome::failed(o.messageId, o.insert);
            };
        };
        const NumberWriter toMartin = carried(
            [&](const QString &n) { return UpdateInvNbReservation(plan, martin.Row_L, n); });
        // Both rows of the split carry Durand's number, which is why his invoice later lists
        // Durand twice.
        const NumberWriter toDurand = carried([&](const QString &n) {
            return UpdateInvNbReservationSplit(plan, split.clicked.Row_L, split.otherRow, n);
        });
        // Only the club's head row gets the number, so the invoice lists Club once.
        const NumberWriter toClub =
            carried([&](const QString &n) { return UpdateInvNbReservation(plan, head.Row_L, n); });

        // number goes in empty for a new invoice and comes back as the number the invoice was
        // stored under. The next save or post then reuses it.
        auto save = [&](const PlannedInvoice &p, const NumberWriter &writer, QString &number) {
            const InvoiceOutcome o = saveInvoiceSequence(
                plan, p.doc, number, readInvoiceIdentity(plan, number).value, writer);
            QVERIFY2(o.ok, qPrintable(p.doc.Nom + ": " + o.insert));
            number = o.number;
        };
        // Posting passes the current number and identity, so the saved invoice is updated rather
        // than added again.
        auto post = [&](const PlannedInvoice &p, const NumberWriter &writer, QString &number) {
            const InvoiceOutcome o =
                postInvoiceSequence(plan, p.doc, number, readInvoiceIdentity(plan, number).value,
                                    false, PeriodStart, writer);
            QVERIFY2(o.ok, qPrintable(p.doc.Nom + ": " + o.insert));
            number = o.number;
        };
        QString paidNb, unpaidNb, waitingNb;
        STEP(save(paid, toMartin, paidNb));
        STEP(save(unpaid, toDurand, unpaidNb));
        STEP(save(waiting, toClub, waitingNb));
        STEP(post(paid, toMartin, paidNb));
        STEP(post(unpaid, toDurand, unpaidNb));
        // Posting renumbers: Martin's invoice is posted first and becomes 1, Durand's becomes 2.
        // The club's, saved third and never posted, keeps -3.
        QCOMPARE(paidNb, QStringLiteral("1"));
        QCOMPARE(unpaidNb, QStringLiteral("2"));
        QCOMPARE(waitingNb, QStringLiteral("-3"));

        // Each invoice as stored: its header, its lines and the bookings that carry it.
        auto checkStored = [&](const PlannedInvoice &p, const QString &number, bool posted,
                               const char *bookings) {
            const QString who = p.doc.Nom + " (" + number + "): ";
            // The program's own total of the lines must match the test's cents before the file is
            // read.
            QCOMPARE(cents(invoiceTotal(p.doc.lines, f)), p.balance);
            // Turned into a number, the invoice number is bound as an integer by apart; "-3"
            // becomes -3.
            const QVariant nb = number.toLongLong();
            // Typ '0' marks the header row and Typ '1' to '3' the line rows. Both are turned into
            // integer cents so they compare with the qint64 balance.
            QVERIFY2(
                apart(path,
                      "SELECT CAST(round(PriceNotIncluded * 100) AS INTEGER) FROM Invoice "
                      "WHERE InvoiceNb = ? AND Typ = '0'",
                      {nb}) == QVariant(p.balance),
                qPrintable(who + "the header's total is not the lines' sum " + money(p.balance)));
            QVERIFY2(apart(path,
                           "SELECT CAST(round(sum(PriceNotIncluded) * 100) AS INTEGER) FROM "
                           "Invoice WHERE InvoiceNb = ? AND Typ IN ('1', '2', '3')",
                           {nb}) == QVariant(p.balance),
                     qPrintable(who + "the stored lines do not add up to " + money(p.balance)));
            // The header's UPriceIncluded holds the payments only once the invoice is posted. The
            // waiting invoice must show 0.
            QVERIFY2(apart(path,
                           "SELECT CAST(round(UPriceIncluded * 100) AS INTEGER) FROM Invoice "
                           "WHERE InvoiceNb = ? AND Typ = '0'",
                           {nb}) == QVariant(posted ? p.paid : 0),
                     qPrintable(who + "the header's payments are wrong"));
            const StoredInvoice stored = readStoredInvoice(plan, number, f);
            QCOMPARE(stored.lines.size(), p.doc.lines.size());
            // Columns 0 and 5 of service and modifier lines hold the name and the amount, exactly
            // as the builders were given them.
            for (int i = 0; i < p.doc.lines.size(); ++i) {
                QCOMPARE(stored.lines[i][0], p.doc.lines[i][0]);
                QCOMPARE(stored.lines[i][5], p.doc.lines[i][5]);
            }
            QCOMPARE(stored.postingDate, posted ? Today : QDate());
            QCOMPARE(stored.unpaid, p.doc.unpaid);
            // The names are sorted by name and then by arrival, so the two halves of a split
            // always give the same string.
            QCOMPARE(apart(path,
                           "SELECT group_concat(Nom, ',') FROM (SELECT Nom FROM Reservation "
                           "WHERE InvNb = ? ORDER BY Nom, Date_Deb)",
                           {nb})
                         .toString(),
                     QString::fromLatin1(bookings));
        };
        STEP(checkStored(paid, paidNb, true, "Martin"));
        STEP(checkStored(unpaid, unpaidNb, true, "Durand,Durand"));
        STEP(checkStored(waiting, waitingNb, false, "Club"));

        // ---- 4. The unpaid invoice printed as the editor prints it
        s.dialogs.defaultPdfPath = s.folder.file(QStringLiteral("invoice.pdf"));
        InvoicePrintInputs in;
        in.IdText[0] = QStringLiteral("Hotel of the Road");
        in.NbIdLines = 1;
        in.HeaderHeight = 550;
        in.InvNb = unpaidNb;
        in.InvDate = Today;
        in.Nom = unpaid.doc.Nom;
        // The printed invoice names both halves of the split: R2 up to the split day, then R3.
        in.Resource = split.resource[0];
        in.DtFrom = dated(split.start);
        in.DtTo = dated(split.split);
        in.ResourceS = split.resource[1];
        in.DtFromS = dated(split.split);
        in.DtToS = dated(split.end);
        in.grid = unpaid.doc.lines;
        in.style.formats = f;
        in.style.Symbol = QStringLiteral("EUR");
        in.PrintGroups = QStringLiteral("N");
        InvoicePrinting printing(s.g, nullptr);
        // The first callback agrees to print, and the second supplies the inputs built above.
        QCOMPARE(printing.cdPrint_Click([] { return true; }, [&] { return in; }),
                 PrintOutcome::Printed);
        const QString printed = pdfText(s.dialogs.defaultPdfPath);
        // The number is printed padded to eight digits, and the 50.00 cash payment appears as
        // -50.00. The balance 136.00 comes from money(unpaid.balance).
        for (const QString &text :
             {QStringLiteral("Invoice number : 00000002"), QStringLiteral("Durand"),
              QStringLiteral("R3"), QStringLiteral("160.00"), QStringLiteral("-10.00"),
              QStringLiteral("-50.00"), QStringLiteral("BALANCE"), money(unpaid.balance)})
            QVERIFY2(printed.contains(text), qPrintable(text + " is not printed:\n" + printed));

        // ---- The test's books: per account, posted and waiting
        QMap<QString, qint64> postedBooks, waitingBooks;
        // Only Martin's and Durand's invoices were posted, so only they feed the posted books.
        for (const PlannedInvoice *p : {&paid, &unpaid})
            for (const auto &[name, amount] : p->accounts)
                postedBooks[name] += amount;
        for (const auto &[name, amount] : waiting.accounts)
            waitingBooks[name] += amount;
        // The signs are the Lodging group's: members add up, and Discount counts negatively.
        const QMap<QString, int> lodging{
            {"Room", 1}, {"Breakfast", 1}, {"Tax", 1}, {"Discount", -1}};
        // Posted, this gives 28000 + 4500 + 2800 - 1000 = 34300. Waiting, it gives 24000 + 9000 +
        // 2400 = 35400.
        auto lodgingOf = [&](const QMap<QString, qint64> &books) {
            qint64 sum = 0;
            for (auto it = lodging.begin(); it != lodging.end(); ++it)
                sum += it.value() * books.value(it.key());
            return sum;
        };
        QMap<QString, qint64> allBooks = postedBooks;
        for (auto it = waitingBooks.begin(); it != waitingBooks.end(); ++it)
            allBooks[it.key()] += it.value();
        // Posted payments are 17700 by card and 5000 in cash, 22700 in all.
        const qint64 registerPosted = paid.paid + unpaid.paid;

        // ---- 5, 6. Registers and results, checked on the plan open now and again at the end
        auto checkBooks = [&](const QString &when) {
            const QString at = when + ": ";
            // The account counters in the file: every counter holds the sum of its lines.
            const QList<std::pair<AccountKind, QString>> tables{
                {AccountKind::Service, "Designation"},
                {AccountKind::Modifier, "Modification"},
                {AccountKind::Payment, "Payment"}};
            for (const auto &[kind, table] : tables) {
                QList<AccountEntry> accounts;
                QVERIFY(readAccounts(plan, kind, accounts).ok());
                for (const AccountEntry &a : accounts) {
                    // The single parameter ?1 is reused by all six selects. Day, Month and Year
                    // hold posted amounts; the _NC columns hold the amounts not posted.
                    const QByteArray sql =
                        QStringLiteral("SELECT group_concat(CAST(round(v * 100) AS INTEGER), ' ') "
                                       "FROM (SELECT Day AS v FROM %1 WHERE %1 = ?1 UNION ALL "
                                       "SELECT Month FROM %1 WHERE %1 = ?1 UNION ALL "
                                       "SELECT Year FROM %1 WHERE %1 = ?1 UNION ALL "
                                       "SELECT Day_NC FROM %1 WHERE %1 = ?1 UNION ALL "
                                       "SELECT Month_NC FROM %1 WHERE %1 = ?1 UNION ALL "
                                       "SELECT Year_NC FROM %1 WHERE %1 = ?1)")
                            .arg(table)
                            .toUtf8();
                    // For example, Room must read "28000 28000 28000 24000 24000 24000". An
                    // account the invoices never used reads all zeros.
                    const qint64 p = postedBooks.value(a.name), w = waitingBooks.value(a.name);
                    QCOMPARE(apart(path, sql.constData(), {a.name}).toString(),
                             QStringLiteral("%1 %1 %1 %2 %2 %2").arg(p).arg(w));
                }
            }
            // The financial results of the year, account by account and for the group.
            for (const auto &[choice, books] :
                 QList<std::pair<FigureChoice, QMap<QString, qint64>>>{
                     {FigureChoice::Posted, postedBooks},
                     {FigureChoice::NotPosted, waitingBooks},
                     {FigureChoice::Together, allBooks}}) {
                // Every line of each view must equal the test's sum for its account. Its month and
                // day figures must equal its year, since all postings share Today.
                for (const QChar view : {QChar('S'), QChar('M'), QChar('P')}) {
                    ResultViewLines out;
                    QVERIFY(drawResultView(plan, view, choice, QString(), out).ok());
                    for (const ResultLine &l : out.lines)
                        QVERIFY2(cents(l.figures.year) == books.value(l.name) &&
                                     l.figures.month == l.figures.year &&
                                     l.figures.day == l.figures.year,
                                 qPrintable(at + l.name + " " + l.figures.year.toString(2) +
                                            ", the test's sum " + money(books.value(l.name))));
                }
                // The Lodging group's lines must add up to the signed sum worked out by lodgingOf.
                ResultViewLines group;
                QVERIFY(drawResultView(plan, QChar('G'), choice, "Lodging", group).ok());
                Currency sum;
                for (const ResultLine &l : group.lines)
                    sum += l.figures.year;
                QVERIFY2(cents(sum) == lodgingOf(books),
                         qPrintable(at + "Lodging " + sum.toString(2) + ", the test's sum " +
                                    money(lodgingOf(books))));
            }

            // The register by period: the posted invoices, each counted once, with what was paid.
            RegisterFormat format;
            format.regional = s.system.regionalFacts;
            format.groupWord = registerGroupWord(0);
            // The invoice register is filled from the period start before each source is read from
            // it.
            QVERIFY(FillInvoiceAll(*s.g.Cat_DB, PeriodStart).ok());
            QList<RegisterRecord> records;
            QVERIFY(
                readRegisterSource(*s.g.Cat_DB, registerSource("All", "Nb"), PeriodStart, &records)
                    .ok());
            QList<RegisterLine> lines = registerLines(records, format);
            QVERIFY2(cents(CumulTotal(lines)) == registerPosted,
                     qPrintable(at + "the register's total " + CumulTotal(lines).toString(2)));
            // InvoiceNb > 0 leaves out the club's saved invoice -3. Only posted headers are
            // summed, 22700.
            QCOMPARE(cents(CumulTotal(lines)),
                     apart(path, "SELECT CAST(round(sum(UPriceIncluded) * 100) AS INTEGER) "
                                 "FROM Invoice WHERE Typ = '0' AND InvoiceNb > 0")
                         .toLongLong());
            // No cash sale: the posted invoices of bookings are the same.
            QVERIFY(
                readRegisterSource(*s.g.Cat_DB, registerSource("PtIv", "Nb"), PeriodStart, &records)
                    .ok());
            QCOMPARE(cents(CumulTotal(registerLines(records, format))), registerPosted);
            // The invoices of bookings not posted: the group's, at what is still due.
            QVERIFY(
                readRegisterSource(*s.g.Cat_DB, registerSource("PdIv", "Nb"), PeriodStart, &records)
                    .ok());
            lines = registerLines(records, format);
            QVERIFY(!lines.isEmpty());
            QCOMPARE(lines[0].cell(ColResource), format.groupWord);
            QCOMPARE(cents(CumulTotal(lines)), waiting.balance);
            // The lists of posted invoices, paid and unpaid.
            QVERIFY(FillInvoiceAll(*s.g.Cat_DB).ok());
            QVERIFY(readRegisterSource(*s.g.Cat_DB, invoiceAllSource("Nb"), {}, &records).ok());
            // With excludedFixed at 1, the total is Martin's 17700; at 0, it is Durand's 5000.
            format.excludedFixed = 1;
            QCOMPARE(cents(CumulTotal(registerLines(records, format))), paid.paid);
            format.excludedFixed = 0;
            QCOMPARE(cents(CumulTotal(registerLines(records, format))), unpaid.paid);

            // The booking results: the nights of the test's stays, per room and per month.
            QMap<QString, qint64> nights;
            std::array<qint64, 12> perMonth{};
            // Counting the nights gives R1 six (Martin's three and the club's three), R2 two, R3
            // two and R4 three. By month, that is March 3, April 4 and May 6.
            for (const Stay &stay : stays)
                for (QDate d = stay.from; d < stay.to; d = d.addDays(1)) {
                    ++nights[stay.room];
                    ++perMonth[size_t(d.month() - 1)];
                }
            const DbRead<QList<RowResource>> resourcesRead = readResultResources(s.g);
            const DbRead<QList<ResultBooking>> bookingsRead =
                readResultBookings(s.g, PeriodStart, PeriodStart.addYears(1).addDays(-1));
            QVERIFY2(resourcesRead.ok() && bookingsRead.ok(), qPrintable(at));
            const QList<RowResource> &resources = resourcesRead.value;
            const QList<ResultBooking> &bookings = bookingsRead.value;
            const ResultRows byRoom = resultRowsByResource(resources);
            // The results are counted in days, per room, so each room's total must be the test's
            // count of nights.
            const ResultFigures r = computeResults(byRoom, true, resources, bookings, PeriodStart,
                                                   ResultCount::Days, byRoom.Sv_Nb_Res_R, 0);
            for (int i = 0; i < byRoom.count(); ++i)
                QVERIFY2(r.R_TotL[size_t(i)] == nights.value(byRoom.R_Lib[i]),
                         qPrintable(at + byRoom.R_Lib[i] + ": " +
                                    QString::number(r.R_TotL[size_t(i)]) + " nights"));
            for (size_t m = 0; m < 12; ++m)
                QCOMPARE(r.R_TotC[m], perMonth[m]);
            // By category this gives Single 6 (R1 and R5), Double 4 and Suite 3. The grand total
            // of 15 nights must equal the room view's total.
            const ResultRows byCategory = resultRowsByCategory(resources, s.g.Category_Name);
            const ResultFigures c =
                computeResults(byCategory, false, resources, bookings, PeriodStart,
                               ResultCount::Days, byCategory.Sv_Nb_Res_R, 0);
            QMap<QString, qint64> perCategory;
            for (const auto &[room, category] : rooms)
                perCategory[s.g.Category_Name[size_t(category)]] += nights.value(room);
            for (int i = 0; i < byCategory.count(); ++i)
                QCOMPARE(c.R_TotL[size_t(i)], perCategory.value(byCategory.R_Lib[i]));
            QCOMPARE(c.R_TotG, r.R_TotG);
        };
        STEP(checkBooks("open"));

        // ---- 7. The availability of the next three nights, sent to a local FTP server
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            QSKIP("python3 with pyftpdlib is needed");
        QTemporaryDir home;
        // The "in" folder must exist before the upload, because the Directory setting points into
        // it.
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("in")));
        FtpPeer server(home.path(), QStringLiteral("qdl"), QStringLiteral("ftp secret"));
        // A port of 0 or less means the FTP server never started listening.
        QVERIFY2(server.port > 0, "pyftpdlib did not start");
        FileUploader uploader;
        uploader.port = server.port;
        // The uploader aimed at the local server's port stays in force as long as ftp exists,
        // which is until the end of the slot.
        const ScopedOverride<FileUploader> ftp(&uploader);
        const QString section = QStringLiteral("Ombrelastica");
        s.setIni(section, "UserNameF", "hotel1");
        // The password is stored scrambled, yet the expected file shows "pw" in clear, so the
        // sender must unscramble it.
        s.setIni(section, "PasswordF", scrambleValue(ScramblerRole::FtpPassword, "pw"));
        s.setIni(section, "NbDays", "3");
        s.setIni(section, "Server", "127.0.0.1");
        // These credentials log in to the FTP server and match those given to FtpPeer above.
        s.setIni(section, "UserNameC", "qdl");
        s.setIni(section, "PasswordC", scrambleValue(ScramblerRole::FtpPassword, "ftp secret"));
        s.setIni(section, "Directory", "in/");
        // Earlier messages and answers are cleared so that only this send's messages are counted.
        // The one Ok answer is queued for it.
        s.messages.shown.clear();
        s.messages.answers.clear();
        s.messages.answers.enqueue(MsgAnswer::Ok);
        SendAvailaility(s.g, section, nullptr, nullptr);
        // Exactly these two messages must be shown, in this order.
        QCOMPARE(s.messages.ids(), (QList<int>{682, 798}));
        // The header line carries the UserNameF and PasswordF values, Today as month/day/year, and
        // the "3" from NbDays.
        QStringList expected{"\"hotel1\",\"pw\",\"5\",\"5\",\"05/21/2026\",\"3\""};
        for (const auto &[room, category] : rooms) {
            // The first argument fills %1 with the category; %2 is the room, written twice. R1
            // gives "Single","R1","R1".
            QString line = QStringLiteral("\"%1\",\"%2\",\"%2\"")
                               .arg(s.g.Category_Name[size_t(category)], room);
            for (int d = 0; d < 3; ++d) {
                bool taken = false;
                for (const Stay &stay : stays)
                    taken = taken || (stay.room == room && stay.from <= Today.addDays(d) &&
                                      Today.addDays(d) < stay.to);
                // "0" marks a night taken by any stay, "1" a free one. R1 and R4 end with
                // "0","0","1" because of the club.
                line += taken ? ",\"0\"" : ",\"1\"";
            }
            expected << line;
        }
        const QByteArray local = StationFixture::bytes(s.folder.file("hotel1.txt"));
        // The file is written beside the plan with CRLF line endings, and a trailing empty line is
        // ignored.
        QCOMPARE(QString::fromLatin1(local).split("\r\n", Qt::SkipEmptyParts), expected);
        // The uploaded copy must be byte for byte the file written beside the plan.
        QCOMPARE(StationFixture::bytes(QDir(home.path()).filePath("in/hotel1.txt")), local);

        // ---- 8. The results exported and noted beside the plan
        ResultsData data;
        QVERIFY(readResultsData(plan, data).ok());
        const QString accountsFile = s.g.D_nom + accountsExportName(0);
        const QString groupsFile = s.g.D_nom + groupsExportName(0);
        const QString notesFile = s.g.D_nom + resultsNoteName(0);
        QVERIFY(writeAnsiLines(accountsFile, accountsExportLines(data.accounts, 0, 2)));
        QVERIFY(writeAnsiLines(groupsFile, groupsExportLines(data, 0, 2)));
        QString error;
        QVERIFY2(appendResultsNote(notesFile, resultsNoteBlock(data, 0, 2, Today), 0, &error),
                 qPrintable(error));
        // Each amount is written three times. For example, 1000 gives ";10.00;10.00;10.00".
        auto threeTimes = [](qint64 c) { return QStringLiteral(";%1;%1;%1").arg(money(c)); };
        const QStringList exported =
            QString::fromLatin1(StationFixture::bytes(accountsFile)).split("\r\n");
        // Every account that has posted or waiting amounts gets a line: waiting, posted, then
        // their sum. Card reads
        // "Card;100.00;100.00;100.00;177.00;177.00;177.00;277.00;277.00;277.00".
        for (const auto &books : {postedBooks, waitingBooks})
            for (auto it = books.begin(); it != books.end(); ++it) {
                const qint64 p = postedBooks.value(it.key()), w = waitingBooks.value(it.key());
                const QString line = it.key() + threeTimes(w) + threeTimes(p) + threeTimes(p + w);
                QVERIFY2(exported.contains(line), qPrintable(line + " not exported"));
            }
        const qint64 lodgingPosted = lodgingOf(postedBooks);
        const qint64 lodgingWaiting = lodgingOf(waitingBooks);
        // With the sums above, the line is waiting 354.00, posted 343.00 and together 697.00.
        const QString total = "Lodging - TOTAL" + threeTimes(lodgingWaiting) +
                              threeTimes(lodgingPosted) +
                              threeTimes(lodgingPosted + lodgingWaiting);
        QVERIFY2(
            QString::fromLatin1(StationFixture::bytes(groupsFile)).split("\r\n").contains(total),
            qPrintable(total + " not exported"));
        const QString notes = QString::fromLatin1(StationFixture::bytes(notesFile));
        for (const qint64 c : {lodgingWaiting, lodgingPosted, lodgingPosted + lodgingWaiting}) {
            // The amount is escaped because its decimal point would otherwise match any character.
            const QString amount = QRegularExpression::escape(money(c));
            // A note line is five spaces, "Total", then dots leading to the same amount three
            // times. \r? allows CRLF endings, since $ matches only before \n.
            const QRegularExpression line("^ {5}Total\\.+" + amount + "\\.+" + amount + "\\.+" +
                                              amount + "\r?$",
                                          QRegularExpression::MultilineOption);
            QVERIFY2(notes.contains(line), qPrintable(money(c) + " not noted:\n" + notes));
        }

        // ---- 9. A back-up, a compaction and the plan opened again: the same books
        const QString backup = s.folder.file(QStringLiteral("Road_BackUp.qdl"));
        s.messages.shown.clear();
        // The backup is taken while the plan is open, before compaction, so it keeps the books as
        // they were written.
        QVERIFY(files.saveBackup(backup));
        files.Close_DB();
        QVERIFY(files.compactFromMenu(path));
        QVERIFY(files.Open_DB(path));
        QCOMPARE(s.messages.ids(), (QList<int>{321, 270})); // copy made, plan compacted
        // After reopening, the connection is fetched again, and checkBooks, through its captured
        // reference, uses it.
        plan = s.g.Cnt_DB;
        STEP(checkBooks("reopened"));
        // The invoices' count and number sum, the service year counters, the payments not posted,
        // and each booking's room and invoice number must match between the backup and the
        // compacted plan.
        for (const char *sql : {"SELECT count(*) || ' ' || sum(InvoiceNb) FROM Invoice",
                                "SELECT CAST(round(sum(Year) * 100) AS INTEGER) FROM Designation",
                                "SELECT CAST(round(sum(Year_NC) * 100) AS INTEGER) FROM Payment",
                                "SELECT group_concat(Resource || InvNb, ' ') FROM Reservation"})
            QVERIFY2(apart(backup, sql) == apart(path, sql), sql);
        // The plan is closed so the temporary folder is left with no connection open on it.
        files.Close_DB();
    }
};

QDL_TEST(MainRoad)
#include "tst_MainRoad.moc"
