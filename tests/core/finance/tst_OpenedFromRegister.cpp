// An invoice opened from a line of a register shown before the period was renumbered at another
// station: the line names a cash sale (with its date and amount), an invoice of bookings and a
// customer that the plan may no longer hold under its number. The read that opens the line and
// every write of the invoice check it first, on real plans with two connections; the editor's own
// writes of a cash sale go on finding it; and what a window remembers its lines named.
#include "TestMain.h"

#include "PlanDump.h"
#include "RegisterPlan.h"
#include "core/bookings/InvoiceNumbers.h"
#include "core/finance/InvoiceOpening.h"
#include "core/finance/InvoiceRegister.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/options/InvoiceRenumbering.h"

using namespace qdl;
using namespace qdltest;

namespace {

// The posted invoices of the period (from 1 December), in the order of their numbers; the
// renumbering gives them their numbers in the order of their dates:
//   10  cash sale "Cash c"                    posted 9 Dec    becomes 13
//   11  "Brown", booking of Room 1, 1-3 Dec   posted 2 Dec    becomes 10
//   12  "Green", booking of Room 1, 1-3 Dec   posted 3 Dec    becomes 11
//   13  "Green", booking of Room 2, 1-3 Dec   posted 4 Dec    becomes 12
// and, with RegisterPlan::walkInSales, the cash sales of one customer:
//   14  cash sale "Walk-in", 45.125           posted 10 Dec   becomes 15
//   15  cash sale "Walk-in", 30               posted 9 Dec    becomes 14
//   -5, -6  waiting cash sales "Walk-in"
struct TwoStations : RegisterPlan {
    TwoStations() {
        header(10, "Cash c", "2026-12-09", 0, true);
        header(11, "Brown", "2026-12-02", 0);
        booking(11, "Room 1", "2026-12-01", "2026-12-03");
        header(12, "Green", "2026-12-03", 0);
        booking(12, "Room 1", "2026-12-01", "2026-12-03");
        header(13, "Green", "2026-12-04", 0);
        booking(13, "Room 2", "2026-12-01", "2026-12-03");
        exec("UPDATE DataBaseInfo SET MaxInvNb = 13, MaxWaitNb = -1");
    }
    // The list of paid invoices as this station reads it now.
    QList<RegisterLine> paidList() {
        if (!FillInvoiceAll(*g.Cat_DB))
            return {};
        QList<RegisterRecord> records;
        if (!readRegisterSource(*g.Cat_DB, "InvoiceAllNb", {}, &records))
            return {};
        RegisterFormat f;
        f.excludedFixed = 1;
        return registerLines(records, f);
    }
    // The cash sales not posted, as the register by period lists them.
    QList<RegisterLine> waitingCashSales() {
        QList<RegisterRecord> records;
        if (!readRegisterSource(*g.Cat_DB, registerSource("PdCs", "Nb"), {}, &records))
            return {};
        RegisterFormat f;
        f.cashSaleLayout = true;
        return registerLines(records, f);
    }
    int bookingsWithoutRows() {
        return scalar("SELECT count(*) FROM Reservation WHERE InvNb IS NOT NULL AND NOT EXISTS "
                      "(SELECT 1 FROM Invoice WHERE InvoiceNb = InvNb)")
            .toInt();
    }
};

// The opening of the line of `number` in `lines`.
InvoiceOpening openingOf(const QList<RegisterLine> &lines, int number) {
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).invoiceNb == number)
            return invoiceOpeningOf(lines, i);
    return {};
}

} // namespace

class OpenedFromRegister : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What a line names: the kind, the customer, and the bookings of its line and of the other
    // part's line.
    void linesName() {
        TwoStations s;
        s.header(14, "Split co", "2026-12-05", 0);
        s.booking(14, "Room 3", "2026-12-01", "2026-12-02", "1");
        s.booking(14, "Room 4*", "2026-12-02", "2026-12-04", "2");
        s.header(15, "Group co", "2026-12-06", 0);
        s.booking(15, "", "2026-12-04", "2026-12-06", "3", 7);
        const QList<RegisterLine> lines = s.paidList();
        QVERIFY(openingOf(lines, 10).named.cashSale);
        QVERIFY(openingOf(lines, 10).named.bookings.isEmpty());
        const NamedInvoice split = openingOf(lines, 14).named;
        QVERIFY(!split.cashSale);
        QCOMPARE(split.Lib, QStringLiteral("Split co"));
        QCOMPARE(split.bookings,
                 (QList<NamedBooking>{{"1", QDate(2026, 12, 1), QDate(2026, 12, 2), "Room 3"},
                                      {"2", QDate(2026, 12, 2), QDate(2026, 12, 4), "Room 4*"}}));
        QCOMPARE(openingOf(lines, 15).named.bookings,
                 (QList<NamedBooking>{{"3", QDate(2026, 12, 4), QDate(2026, 12, 6), ""}}));
        // The editor's first read finds the booking rows the line names.
        for (const int number : {14, 15}) {
            const NamedInvoice named = openingOf(lines, number).named;
            const StoredInvoice read =
                readStoredInvoice(s.g.Cnt_DB, QString::number(number), InvoiceFormats(), &named);
            QVERIFY(read.identity.named);
            QCOMPARE(read.identity.named->carriers.size(), number == 14 ? 2 : 1);
        }
    }

    void writesOfAStaleLine_data() {
        QTest::addColumn<int>("line");        // the number the list showed
        QTest::addColumn<bool>("renumbered"); // the other station renumbered after the list
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("refusal"); // 0: written
        const QList<std::pair<const char *, int>> lines{
            {"cash sale now an invoice of bookings", 10},
            {"invoice of bookings now a cash sale", 13},
            {"same kind under another customer", 11},
            {"same kind and customer, another booking", 12},
            {"cash sale now another cash sale of its customer", 15}};
        for (const char *action : {"save", "post", "un-post", "delete"}) {
            for (const auto &[what, line] : lines)
                QTest::addRow("%s, %s", what, action) << line << true << action << 923;
            QTest::addRow("list read after the renumbering, %s", action)
                << 10 << false << action << 0;
        }
    }
    // The list is read; the other station renumbers the period; the line is opened and written
    // as the editor does: refused with nothing written, or written when the list is current.
    void writesOfAStaleLine() {
        QFETCH(int, line);
        QFETCH(bool, renumbered);
        QFETCH(QString, action);
        QFETCH(int, refusal);
        TwoStations s;
        s.walkInSales();
        const ConnectionPtr here = s.g.Cnt_DB, there = s.openConnection();
        const QDate begin(2026, 12, 1);
        if (!renumbered)
            QCOMPARE(renumberPeriodInvoices(there, begin).outcome, RenumberOutcome::Done);
        const QList<RegisterLine> lines = s.paidList();
        if (renumbered)
            QCOMPARE(renumberPeriodInvoices(there, begin).outcome, RenumberOutcome::Done);
        const InvoiceOpening opening = openingOf(lines, line);
        QVERIFY(opening.kind != InvoiceOpening::Kind::Nothing);
        const StoredInvoice read =
            readStoredInvoice(here, opening.InvNb, InvoiceFormats(), &opening.named);
        QVERIFY(read.found);
        // The read that opens the line makes the writes' check.
        QCOMPARE(read.asNamed, refusal == 0);

        InvoiceDocument d;
        d.Nom = opening.Nom;
        d.lines = read.lines;
        d.cashSale = opening.kind == InvoiceOpening::Kind::CashSale;
        d.postingDate = read.postingDate;
        d.leavingDate = opening.first.to;
        // The bookings that carry the number follow it, found by it.
        NumberWriter writer;
        if (!d.cashSale)
            writer = [&](const QString &from, const QString &to) {
                const BookingOutcome o = UpdateInvNbInReservation(here, from, to);
                return o ? InvoiceOutcome() : InvoiceOutcome::failed(o.messageId);
            };
        const QString before = planDump(s.connection());
        InvoiceOutcome o;
        if (action == "save")
            o = saveInvoiceSequence(here, d, opening.InvNb, read.identity, writer);
        else if (action == "post")
            o = postInvoiceSequence(here, d, opening.InvNb, read.identity, false, begin, writer);
        else if (action == "un-post")
            o = unpostInvoiceSequence(here, d, opening.InvNb, read.identity, writer);
        else
            o = deleteInvoiceSequence(here, opening.InvNb, read.identity, writer);
        QCOMPARE(o.ok ? 0 : o.messageId, refusal);
        QVERIFY(!here->inTransaction());
        if (refusal)
            QCOMPARE(planDump(s.connection()), before);
        QCOMPARE(s.bookingsWithoutRows(), 0);
        if (!o.ok || action == "delete")
            return;
        // The editor acts again on what it wrote: what the line named goes on with it.
        QVERIFY(o.identity.named);
        d.Nom = QStringLiteral("Brown and co");
        o = saveInvoiceSequence(here, d, o.number, o.identity, writer);
        QVERIFY2(o.ok, qPrintable(QString::number(o.messageId)));
        QCOMPARE(o.identity.named->Lib, d.Nom);
        o = deleteInvoiceSequence(here, o.number, o.identity, writer);
        QVERIFY2(o.ok, qPrintable(QString::number(o.messageId)));
        QCOMPARE(s.bookingsWithoutRows(), 0);
    }

    void ownWritesOfACashSale_data() {
        QTest::addColumn<int>("line");
        QTest::newRow("waiting, saved with another total") << -6;
        QTest::newRow("posted, un-posted and posted again under its number") << 14;
    }
    // The editor opened from a cash sale's line writes the sale, its header changing what the
    // line showed (the total, the day, posted or not): its next write, and the line opened again
    // as the window's record of its editors' writes leaves it, still find the sale.
    void ownWritesOfACashSale() {
        QFETCH(int, line);
        TwoStations s;
        s.walkInSales();
        const ConnectionPtr here = s.g.Cnt_DB;
        const QList<RegisterLine> lines = line < 0 ? s.waitingCashSales() : s.paidList();
        const InvoiceOpening opening = openingOf(lines, line);
        QVERIFY(opening.named.cashSale);
        StoredInvoice read =
            readStoredInvoice(here, opening.InvNb, InvoiceFormats(), &opening.named);
        QVERIFY(read.asNamed);
        InvoiceDocument d;
        d.Nom = opening.Nom;
        d.cashSale = true;
        d.postingDate = QDate(2026, 12, 11);
        d.formats.NbDecimal = 2;
        InvoiceLine tea;
        tea.cells = {"Tea", "11/12/2026", "11/12/2026", "1", "12.50", "12.50", "", "1", ""};
        InvoiceLine cash;
        cash.cells = {"Cash", "11/12/2026", "", "", "", "-12.50", "", "3", ""};
        d.lines = {tea, cash};
        InvoiceOutcome o;
        if (line < 0) {
            o = saveInvoiceSequence(here, d, opening.InvNb, read.identity, {});
        } else {
            o = unpostInvoiceSequence(here, d, opening.InvNb, read.identity, {});
            QVERIFY2(o.ok, qPrintable(QString::number(o.messageId)));
            o = postInvoiceSequence(here, d, o.number, o.identity, true, QDate(2026, 12, 1), {});
        }
        QVERIFY2(o.ok, qPrintable(QString::number(o.messageId)));
        QCOMPARE(o.number, opening.InvNb);
        QVERIFY(o.identity.named->header != opening.named.header);
        // The editor's next write.
        o = saveInvoiceSequence(here, d, o.number, o.identity, {});
        QVERIFY2(o.ok, qPrintable(QString::number(o.messageId)));
        // The line opened again, once its editor wrote.
        WritesFromLines written;
        written.wrote(opening.invoiceNb, opening.named.Lib, o.number, *o.identity.named);
        InvoiceOpening again = openingOf(lines, line);
        QVERIFY(written.follow(again));
        read = readStoredInvoice(here, again.InvNb, InvoiceFormats(), &again.named);
        QVERIFY(read.asNamed);
        o = deleteInvoiceSequence(here, again.InvNb, read.identity, {});
        QVERIFY2(o.ok, qPrintable(QString::number(o.messageId)));
        QCOMPARE(s.scalar("SELECT count(*) FROM Invoice WHERE InvoiceNb = ?", {line}).toInt(), 0);
    }

    void linesFollowTheirOwnWrites_data() {
        QTest::addColumn<QStringList>("writes"); // "number:customer" after each write
        QTest::addColumn<int>("number");         // the line opened, as it shows them
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("readAgain"); // the lines were read again since
        QTest::addColumn<QString>("opens");  // with this customer; empty: out of date
        const auto row = [](const char *name, const QStringList &writes, int number,
                            const char *customer, bool readAgain, const char *opens) {
            QTest::newRow(name) << writes << number << QString(customer) << readAgain
                                << QString(opens);
        };
        row("no write", {}, 12, "Green", false, "Green");
        row("renamed", {"12:Green and co"}, 12, "Green", false, "Green and co");
        row("renamed twice", {"12:Green b", "12:Green c"}, 12, "Green", false, "Green c");
        row("un-posted", {"-3:Green"}, 12, "Green", false, "");
        row("deleted", {":"}, 12, "Green", false, "");
        row("un-posted, then posted under it", {"-3:Green", "12:Green b"}, 12, "Green", false,
            "Green b");
        row("a line of another number", {"12:Green b"}, 13, "Green", false, "Green");
        row("a line of another customer", {":"}, 12, "Brown", false, "Brown");
        row("the lines read again", {":"}, 12, "Green", true, "Green");
    }
    // What a window remembers its lines named: the writes of the editors opened from the lines
    // of invoice 12, customer "Green".
    void linesFollowTheirOwnWrites() {
        QFETCH(QStringList, writes);
        QFETCH(int, number);
        QFETCH(QString, customer);
        QFETCH(bool, readAgain);
        QFETCH(QString, opens);
        WritesFromLines written;
        for (const QString &w : writes) {
            NamedInvoice stored;
            stored.Lib = w.section(':', 1);
            written.wrote(12, "Green", w.section(':', 0, 0), stored);
        }
        if (readAgain)
            written.clear();
        InvoiceOpening opening;
        opening.invoiceNb = number;
        opening.InvNb = QString::number(number);
        opening.Nom = opening.named.Lib = customer;
        QCOMPARE(written.follow(opening), !opens.isEmpty());
        if (!opens.isEmpty()) {
            QCOMPARE(opening.Nom, opens);
            QCOMPARE(opening.named.Lib, opens);
        }
    }
};

QDL_TEST(OpenedFromRegister)
#include "tst_OpenedFromRegister.moc"
