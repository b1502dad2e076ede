// The invoice sequences on real plans: each one transaction of deletion, counters, bookings'
// numbers, rows and account totals; the numbering with and without the gap search; the rows
// read back in the order stored; failure half-way changes nothing.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "PlanRefusals.h"
#include "core/accounts/AccountWriters.h"
#include "core/bookings/BookingRows.h"
#include "core/bookings/InvoiceNumbers.h"
#include "core/invoice/AccountTotals.h"
#include "core/invoice/InvoiceAccountLists.h"
#include "core/invoice/InvoiceStorage.h"

#include "core/strings/ResText.h"

#include <algorithm>
#include <limits>

using namespace qdl;
using namespace qdltest;

namespace {

struct Station : InvoicePlan {
    Station() {
        exec("INSERT INTO DataBaseInfo (Version, MaxInvNb, MaxWaitNb, MaxGroupNb) "
             "VALUES ('7.0', 104, -3, 0)");
        account("Designation", "Room 12");
        account("Modification", "Tax");
        account("Payment", "Cash");
    }
    // What a station reads of the invoice `number` now.
    InvoiceIdentity read(const QString &number) {
        return readInvoiceIdentity(station, number).value;
    }
    int counter(const char *column) {
        return scalar(QString("SELECT %1 FROM DataBaseInfo").arg(column)).toInt();
    }
    // Posted headers of the period under `numbers`.
    void posted(std::initializer_list<int> numbers, const QString &day = "2026-12-01") {
        for (int n : numbers)
            exec("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\") VALUES (?, '0', 'X', ?)",
                 {n, day});
    }
    // The rows of `number` in the order stored.
    QStringList rows(int number) {
        QStringList out;
        const RecordsetPtr rs = Recordset::openSql(
            connection(),
            "SELECT Typ, Lib, \"From\", \"To\", Fixed, UPriceIncluded, PriceNotIncluded, AddUp "
            "FROM Invoice WHERE InvoiceNb = ? ORDER BY rowid",
            {number}, nullptr);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                cells << (!v.isValid()                     ? QString("null")
                          : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                           : v.toString());
            }
            out << cells.join('|');
        }
        return out;
    }
};

InvoiceDocument paidRoom() {
    InvoiceDocument d;
    d.Nom = "Guest";
    d.leavingDate = QDate(2026, 12, 14);
    d.postingDate = QDate(2026, 12, 11);
    d.formats.NbDecimal = 2;
    d.formats.OnlyIfDecExist = false;
    InvoiceLine room;
    room.cells = {"Room 12 [45]", "10/12/2026", "14/12/2026", "2", "45.00", "90.00", "", "1", ""};
    InvoiceLine tax;
    tax.cells = {"  # Tax [0\\10\\N\\Y\\Y]", "0", "10", "90", "0", "9.00", "Y", "2", "Y"};
    InvoiceLine total;
    total.cells = {"Total = [99.00]", "", "", "", "", "", "", "5", ""};
    InvoiceLine cash;
    cash.cells = {"Cash", "11/12/2026", "", "", "", "-40.00", "", "3", ""};
    InvoiceLine card;
    card.cells = {"Cash", "", "", "", "", "-59.00", "", "3", ""};
    d.lines = {room, tax, total, cash, card};
    return d;
}

// The accounts whose counters differ from the lines stored under their names, each as "name:
// counters / lines", not posted and posted, from the rows alone.
QStringList countersOffTheirLines(const ConnectionPtr &plan) {
    QStringList off;
    const QList<QPair<QString, QString>> kinds{
        {"Designation", "1"}, {"Modification", "2"}, {"Payment", "3"}};
    for (const auto &[table, typ] : kinds) {
        const RecordsetPtr accounts = Recordset::openSql(
            plan, QString("SELECT %1, Day_NC, Day FROM %1").arg(table), {}, nullptr);
        for (accounts->moveFirst(); !accounts->eof(); accounts->moveNext()) {
            const QString name = accounts->value(0).toString();
            Currency waiting, posted;
            const RecordsetPtr lines = Recordset::openSql(
                plan,
                "SELECT InvoiceNb, Lib, UPriceIncluded, PriceNotIncluded FROM Invoice "
                "WHERE Typ = ?",
                {typ}, nullptr);
            for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
                if (accountNameOfLine(typ, lines->value(1).toString()) != name)
                    continue;
                Currency amount = Currency::fromVariant(lines->value(3));
                if (amount.isZero())
                    amount = Currency::fromVariant(lines->value(2));
                (lines->value(0).toInt() < 0 ? waiting : posted) += amount.abs();
            }
            const Currency notPostedCounter = Currency::fromVariant(accounts->value(1));
            const Currency postedCounter = Currency::fromVariant(accounts->value(2));
            if (notPostedCounter != waiting || postedCounter != posted)
                off << QString("%1: %2/%3 / %4/%5")
                           .arg(name, notPostedCounter.toShortString(),
                                postedCounter.toShortString(), waiting.toShortString(),
                                posted.toShortString());
        }
    }
    return off;
}

// The account of `kind` named `name` as the account windows read it.
AccountEntry accountEntry(const ConnectionPtr &plan, AccountKind kind, const QString &name) {
    QList<AccountEntry> accounts;
    if (readAccounts(plan, kind, accounts).ok())
        for (const AccountEntry &a : std::as_const(accounts))
            if (a.name == name)
                return a;
    return {};
}

// A writer that records the number changes it is asked to carry.
struct Recorder {
    QStringList seen;
    bool fail = false;
    NumberWriter writer() {
        return [this](const QString &o, const QString &n) {
            seen << o + ">" + n;
            return fail ? InvoiceOutcome::failed(930) : InvoiceOutcome();
        };
    }
};

} // namespace

class InvoiceStorage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstSaveTakesAWaitingNumber() {
        Station s;
        Recorder r;
        const InvoiceOutcome o = saveInvoiceSequence(s.station, paidRoom(), "", {}, r.writer());
        QVERIFY2(o.ok, qPrintable(o.insert));
        QCOMPARE(o.number, QString("-4"));
        QCOMPARE(s.counter("MaxWaitNb"), -4);
        QCOMPARE(r.seen, QStringList{">-4"});
        QCOMPARE(s.rows(-4),
                 QStringList({"0|Guest|null|2026-12-14|0|0|0|N",
                              "1|Room 12 [45]|2026-12-10|2026-12-14|0|45|90|",
                              "2|  # Tax [0\\10\\N\\Y\\Y]|null|null|0|0|9|Y",
                              "5|Total = [99.00]|null|null|0|0|0|",
                              "3|Cash|2026-12-11|null|0|0|-40|", "3|Cash|null|null|0|0|-59|"}));
        QCOMPARE(s.counters("Designation", "Room 12"), QString("0/0/0 nc 90/90/90"));
        QCOMPARE(s.counters("Payment", "Cash"), QString("0/0/0 nc 99/99/99"));

        // A second save replaces the rows and keeps the totals.
        const InvoiceOutcome again =
            saveInvoiceSequence(s.station, paidRoom(), "-4", s.read("-4"), r.writer());
        QVERIFY(again.ok);
        QCOMPARE(again.number, QString("-4"));
        QCOMPARE(r.seen.size(), 1); // the number did not change
        QCOMPARE(s.invoiceLines(-4), 6);
        QCOMPARE(s.counters("Payment", "Cash"), QString("0/0/0 nc 99/99/99"));
        QCOMPARE(s.counter("MaxWaitNb"), -4);

        // Read back in the order stored, the header apart.
        const StoredInvoice back = readStoredInvoice(s.station, "-4", paidRoom().formats);
        QVERIFY(back.found && back.hasHeader && !back.postingDate.isValid());
        QCOMPARE(back.lines.size(), 5);
        QCOMPARE(back.lines.at(0).text(), paidRoom().lines.at(0).text());
        QCOMPARE(back.lines.at(3)[5], QString("-40.00"));
        QCOMPARE(back.lines.at(2)[0], QString("Total = [99.00]"));
        QVERIFY(!readStoredInvoice(s.station, "", paidRoom().formats).found);
    }

    void cashSaleHeader() {
        Station s;
        InvoiceDocument d = paidRoom();
        d.cashSale = true;
        d.lines = {};
        QVERIFY(saveInvoiceSequence(s.station, d, "", {}, {}).ok);
        QCOMPARE(s.rows(-4), QStringList{"0|Guest|null|2026-12-11|0|0|0|Y"});
    }

    void postingMovesTheTotals_data() {
        QTest::addColumn<QString>("stopgap");
        QTest::addColumn<QList<int>>("postedBefore");
        QTest::addColumn<int>("booking"); // a number a booking alone carries (0: none)
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("maxInvNb");
        QTest::newRow("counter") << "N" << QList<int>{101, 102, 104} << 0 << 105 << 105;
        QTest::newRow("gap") << "O" << QList<int>{101, 102, 104} << 0 << 103 << 104;
        QTest::newRow("gap a booking alone carries")
            << "O" << QList<int>{101, 102, 104} << 103 << 105 << 105;
        QTest::newRow("no gap") << "O" << QList<int>{101, 102, 103} << 0 << 105 << 105;
        QTest::newRow("none in the period") << "O" << QList<int>{} << 0 << 105 << 105;
        QTest::newRow("duplicate only advances") << "O" << QList<int>{5, 5, 6} << 0 << 105 << 105;
    }
    void postingMovesTheTotals() {
        QFETCH(QString, stopgap);
        QFETCH(QList<int>, postedBefore);
        QFETCH(int, booking);
        QFETCH(int, number);
        QFETCH(int, maxInvNb);
        Station s;
        for (int n : postedBefore)
            s.posted({n});
        if (booking)
            QVERIFY(s.addBooking("Room 12", "2026-11-02", "2026-11-04", booking));
        Recorder r;
        QVERIFY(saveInvoiceSequence(s.station, paidRoom(), "", {}, r.writer()).ok);
        InvoiceDocument d = paidRoom();
        d.unpaid = true;
        const InvoiceOutcome o = postInvoiceSequence(
            s.station, d, "-4", s.read("-4"), stopgap == "O", QDate(2026, 11, 1), r.writer());
        QVERIFY(o.ok);
        QCOMPARE(o.number, QString::number(number));
        QCOMPARE(o.oldNumber, QString("-4"));
        QCOMPARE(r.seen.last(), "-4>" + QString::number(number));
        QCOMPARE(s.counter("MaxInvNb"), maxInvNb);
        QCOMPARE(s.invoiceLines(-4), 0);
        QCOMPARE(s.rows(number).first(), QString("0|Guest|2026-12-11|null|1|99|0|N"));
        QCOMPARE(s.counters("Designation", "Room 12"), QString("90/90/90 nc 0/0/0"));
        QCOMPARE(s.counters("Payment", "Cash"), QString("99/99/99 nc 0/0/0"));

        // Un-posting: a new waiting number, paid again, the totals back to not posted.
        const InvoiceOutcome u =
            unpostInvoiceSequence(s.station, d, QString::number(number), o.identity, r.writer());
        QVERIFY(u.ok);
        QCOMPARE(u.number, QString("-5"));
        QCOMPARE(s.rows(-5).first(), QString("0|Guest|null|2026-12-14|0|0|0|N"));
        QCOMPARE(s.counters("Designation", "Room 12"), QString("0/0/0 nc 90/90/90"));
        QCOMPARE(s.counter("MaxInvNb"), maxInvNb); // a final number is never given back
    }

    void gapTakenByAnInvoicePostedBeforeThePeriod() {
        Station s;
        s.posted({101, 102, 104});
        s.posted({103}, "2026-10-15"); // posted with an earlier date: out of the period
        QVERIFY(saveInvoiceSequence(s.station, paidRoom(), "", {}, {}).ok);
        const InvoiceOutcome o = postInvoiceSequence(s.station, paidRoom(), "-4", s.read("-4"),
                                                     true, QDate(2026, 11, 1), {});
        QCOMPARE(o.number, QString("105"));
        QCOMPARE(s.scalar("SELECT count(*) FROM Invoice WHERE InvoiceNb = 103").toInt(), 1);
    }

    void postingNeverGivesANumberInUse_data() {
        QTest::addColumn<bool>("stopgap");
        QTest::addColumn<qlonglong>("counter"); // MaxInvNb as the options or an edit wrote it
        QTest::addColumn<int>("booking");       // a number a booking alone carries (0: none)
        QTest::addColumn<int>("number");
        // The posted invoices are 101 to 104, and 110 posted before the period.
        QTest::newRow("counter lowered") << false << 100LL << 0 << 111;
        QTest::newRow("counter just below a number in use") << false << 109LL << 0 << 111;
        QTest::newRow("counter lowered, the stop-gap finds none") << true << 100LL << 0 << 111;
        QTest::newRow("counter at a free number") << false << 106LL << 0 << 107;
        QTest::newRow("counter past every number") << false << 120LL << 0 << 121;
        QTest::newRow("counter at -1") << false << -1LL << 0 << 1;
        QTest::newRow("counter at -5") << false << -5LL << 0 << 1;
        QTest::newRow("a booking alone carries the next") << false << 106LL << 107 << 111;
        QTest::newRow("a booking alone carries the highest") << false << 120LL << 121 << 122;
    }
    void postingNeverGivesANumberInUse() {
        QFETCH(bool, stopgap);
        QFETCH(qlonglong, counter);
        QFETCH(int, booking);
        QFETCH(int, number);
        Station s;
        s.posted({101, 102, 103, 104});
        s.posted({110}, "2026-10-15");
        if (booking)
            QVERIFY(s.addBooking("Room 12", "2026-11-02", "2026-11-04", booking));
        s.exec("UPDATE DataBaseInfo SET MaxInvNb = ?", {counter});
        QVERIFY(saveInvoiceSequence(s.station, paidRoom(), "", {}, {}).ok);
        const InvoiceOutcome o = postInvoiceSequence(s.station, paidRoom(), "-4", s.read("-4"),
                                                     stopgap, QDate(2026, 11, 1), {});
        QVERIFY(o.ok);
        QCOMPARE(o.number, QString::number(number));
        QCOMPARE(s.counter("MaxInvNb"), number);
        QCOMPARE(s.scalar("SELECT count(*) FROM (SELECT InvoiceNb FROM Invoice WHERE Typ = '0' "
                          "GROUP BY InvoiceNb HAVING count(*) > 1)")
                     .toInt(),
                 0);
    }

    void waitingNumberNeverInUse_data() {
        QTest::addColumn<qlonglong>("counter"); // MaxWaitNb as an edited or converted plan holds it
        QTest::addColumn<int>("booking");       // a number a booking alone carries (0: none)
        QTest::addColumn<int>("number");
        // The waiting invoices are -1, -2, -12 and -13, and a line without its header carries
        // -20.
        const qlonglong bottom = std::numeric_limits<int>::min();
        QTest::newRow("counter of a plan converted without it") << 0LL << 0 << -21;
        QTest::newRow("counter raised among the numbers in use") << -11LL << 0 << -21;
        QTest::newRow("counter above a lone line") << -19LL << 0 << -21;
        QTest::newRow("counter above 0") << 7LL << 0 << -21;
        QTest::newRow("counter at a free number") << -5LL << 0 << -6;
        QTest::newRow("counter past every number") << -30LL << 0 << -31;
        QTest::newRow("counter below 32 bits") << -9999999999LL << 0 << -21;
        QTest::newRow("counter at the bottom of 32 bits") << bottom << 0 << -21;
        QTest::newRow("counter one above the bottom") << bottom + 1 << 0 << -21;
        QTest::newRow("a booking alone carries the next") << -5LL << -6 << -21;
        QTest::newRow("a booking alone carries the lowest") << -30LL << -31 << -32;
        QTest::newRow("counter below 32 bits, a booking alone carries the lowest")
            << -9999999999LL << -25 << -26;
    }
    void waitingNumberNeverInUse() {
        QFETCH(qlonglong, counter);
        QFETCH(int, booking);
        QFETCH(int, number);
        Station s;
        for (int n : {-1, -2, -12, -13})
            s.exec("INSERT INTO Invoice (InvoiceNb, Typ, Lib) VALUES (?, '0', 'W')", {n});
        s.exec("INSERT INTO Invoice (InvoiceNb, Typ, Lib) VALUES (-20, '1', 'Room 12')");
        if (booking)
            QVERIFY(s.addBooking("Room 12", "2026-11-02", "2026-11-04", booking));
        s.exec("UPDATE DataBaseInfo SET MaxWaitNb = ?", {counter});
        const InvoiceOutcome o = saveInvoiceSequence(s.station, paidRoom(), "", {}, {});
        QVERIFY(o.ok);
        QCOMPARE(o.number, QString::number(number));
        QCOMPARE(s.counter("MaxWaitNb"), number);
        QCOMPARE(
            s.scalar("SELECT count(*) FROM Invoice WHERE InvoiceNb = ? AND Typ = '0'", {number})
                .toInt(),
            1);
    }

    void noNumberAboveTheHighestStored() {
        Station s;
        s.posted({std::numeric_limits<int>::max()});
        s.exec("UPDATE DataBaseInfo SET MaxInvNb = 5");
        s.posted({6});
        const QString before = planDump(s.connection());
        QCOMPARE(postInvoiceSequence(s.station, paidRoom(), "", {}, false, QDate(), {}).messageId,
                 988);
        QCOMPARE(planDump(s.connection()), before);
    }

    void postingANewInvoiceTakesNoWaitingNumber() {
        Station s;
        const InvoiceOutcome o =
            postInvoiceSequence(s.station, paidRoom(), "", {}, false, QDate(2026, 1, 1), {});
        QCOMPARE(o.number, QString("105"));
        QCOMPARE(s.counter("MaxWaitNb"), -3);
    }

    void deleting() {
        Station s;
        Recorder r;
        QVERIFY(saveInvoiceSequence(s.station, paidRoom(), "", {}, {}).ok);
        const InvoiceOutcome o = deleteInvoiceSequence(s.station, "-4", s.read("-4"), r.writer());
        QVERIFY(o.ok);
        QCOMPARE(r.seen, QStringList{"-4>"});
        QCOMPARE(s.invoiceLines(-4), 0);
        QCOMPARE(s.counters("Designation", "Room 12"), QString("0/0/0 nc 0/0/0"));
    }

    void failuresChangeNothing() {
        Station s;
        QVERIFY(saveInvoiceSequence(s.station, paidRoom(), "", {}, {}).ok);
        const QString before = planDump(s.connection());

        // The bookings refuse the new number: nothing of the posting stays.
        Recorder r;
        r.fail = true;
        InvoiceOutcome o = postInvoiceSequence(s.station, paidRoom(), "-4", s.read("-4"), false,
                                               QDate(2026, 1, 1), r.writer());
        QVERIFY(!o.ok);
        QCOMPARE(o.messageId, 930);
        QCOMPARE(planDump(s.connection()), before);

        // A label naming an account too long for the plan: refused before any write, named.
        InvoiceDocument longLabel = paidRoom();
        longLabel.lines[0][0] = QString(51, 'R');
        o = saveInvoiceSequence(s.station, longLabel, "-4", s.read("-4"), {});
        QCOMPARE(o.messageId, 986);
        QCOMPARE(o.insert, QString(51, 'R'));
        QCOMPARE(planDump(s.connection()), before);

        // An account that may not go below zero fails half-way through the store.
        s.countersNeverBelowZero("Payment");
        s.account("Payment", "Cash", 0);
        InvoiceDocument refund = paidRoom();
        o = saveInvoiceSequence(s.station, refund, "-4", s.read("-4"), {});
        QVERIFY(!o.ok);
        QCOMPARE(o.messageId, 987);
        QVERIFY(!s.station->inTransaction());

        // A consulting station writes nothing.
        const QString now = planDump(s.connection());
        const ConnectionPtr consult = Connection::open(s.plan, ConnectMode::Consult);
        o = saveInvoiceSequence(consult, paidRoom(), "", {}, {});
        QCOMPARE(o.messageId, 987);
        QCOMPARE(planDump(s.connection()), now);
    }

    // An invoice the plan refuses to store, in each way a station meets, said in either language:
    // its message with the plan's reason in that language, a plan busy at another station in the
    // program's own words for it.
    void refusalsSayThePlansReason_data() { addRefusalRows(EveryRefusal); }
    void refusalsSayThePlansReason() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        Station s;
        s.g.Cnt_DB = s.station;
        const QString before = planDump(s.connection());
        InvoiceOutcome o;
        {
            const RefusingPlan refusing(s, refusal, QStringLiteral("Invoice"));
            QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
            o = saveInvoiceSequence(s.station, paidRoom(), "", {}, {});
        }
        QVERIFY(!o.ok);
        QCOMPARE(o.busy(), refusal == PlanRefusal::Busy);
        showInvoiceOutcome(o, lg);
        QCOMPARE(idAndText(s.messages.shown.first()), refusedWrite(987, lg, refusal));
        QCOMPARE(planDump(s.connection()), before);
    }

    void twoStationsPostingAtOnce() {
        // Another station is in the middle of its own posting: this one waits out the busy time,
        // says so, and neither takes a number nor leaves a row.
        Station s;
        QVERIFY(saveInvoiceSequence(s.station, paidRoom(), "", {}, {}).ok);
        const QString before = planDump(s.connection());
        const ConnectionPtr other = s.openConnection();
        QVERIFY(other->execute("BEGIN IMMEDIATE").ok());
        QVERIFY(other->execute("UPDATE DataBaseInfo SET MaxInvNb = MaxInvNb + 1").ok());
        const InvoiceOutcome o = postInvoiceSequence(s.station, paidRoom(), "-4", s.read("-4"),
                                                     false, QDate(2026, 1, 1), {});
        QVERIFY(!o.ok);
        QCOMPARE(o.messageId, 987);
        QVERIFY(other->execute("ROLLBACK").ok());
        QCOMPARE(planDump(s.connection()), before);
    }

    void stationsActingOnWhatTheyRead_data() {
        QTest::addColumn<bool>("posted"); // the invoice both stations read
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        for (const bool posted : {false, true}) {
            const QStringList actions = posted ? QStringList{"save", "un-post", "delete"}
                                               : QStringList{"save", "post", "delete"};
            for (const QString &first : actions)
                for (const QString &then : actions)
                    QTest::addRow("%s invoice: %s, then %s", posted ? "posted" : "waiting",
                                  qPrintable(first), qPrintable(then))
                        << posted << first << then;
        }
    }
    void stationsActingOnWhatTheyRead() {
        // Two stations show the same invoice. One writes it; the other, still showing it as it
        // read it, writes nothing and says so; what the first wrote stays whole.
        QFETCH(bool, posted);
        QFETCH(QString, first);
        QFETCH(QString, then);
        Station s;
        QVERIFY(saveInvoiceSequence(s.station, paidRoom(), "", {}, {}).ok);
        QString number = "-4";
        if (posted) {
            const InvoiceOutcome o = postInvoiceSequence(s.station, paidRoom(), number,
                                                         s.read(number), false, QDate(), {});
            QVERIFY(o.ok);
            number = o.number;
        }
        const ConnectionPtr a = s.station, b = s.openConnection();
        const InvoiceIdentity readByA = readInvoiceIdentity(a, number).value;
        const InvoiceIdentity readByB = readInvoiceIdentity(b, number).value;
        QVERIFY(!readByB.rows.isEmpty());
        QCOMPARE(readByA, readByB);
        InvoiceDocument changed = paidRoom();
        changed.Nom = "Guest of A";
        changed.lines.removeLast();
        changed.lines.last()[5] = "-99.00";
        const auto act = [&](const ConnectionPtr &station, const QString &action,
                             const InvoiceIdentity &read, const InvoiceDocument &d) {
            if (action == "save")
                return saveInvoiceSequence(station, d, number, read, {});
            if (action == "post")
                return postInvoiceSequence(station, d, number, read, false, QDate(), {});
            if (action == "un-post")
                return unpostInvoiceSequence(station, d, number, read, {});
            return deleteInvoiceSequence(station, number, read, {});
        };
        const InvoiceOutcome byA = act(a, first, readByA, changed);
        QVERIFY2(byA.ok, qPrintable(QString::number(byA.messageId)));
        const QString afterA = planDump(s.connection());
        const InvoiceOutcome byB = act(b, then, readByB, paidRoom());
        QVERIFY(!byB.ok);
        QCOMPARE(byB.messageId, 923);
        QCOMPARE(planDump(s.connection()), afterA);
        QVERIFY(!b->inTransaction());
        // The first station acts again on what it wrote.
        if (first != "delete") {
            number = byA.number;
            QVERIFY(act(a, "save", byA.identity, changed).ok);
        }
    }

    void aStationActsOnWhatItWrote() {
        // Each sequence hands back what it stored: the station's next sequence acts on it,
        // even where a save stores the rows again under the rowids they had.
        Station s;
        const ConnectionPtr other = s.openConnection();
        InvoiceOutcome o = saveInvoiceSequence(s.station, paidRoom(), "", {}, {});
        QVERIFY(o.ok);
        QCOMPARE(o.identity, s.read(o.number));
        for (int i = 0; i < 3; ++i) {
            o = saveInvoiceSequence(s.station, paidRoom(), o.number, o.identity, {});
            QVERIFY(o.ok);
        }
        const InvoiceIdentity readByOther = readInvoiceIdentity(other, o.number).value;
        InvoiceDocument changed = paidRoom();
        changed.lines[0][5] = "80.00";
        o = saveInvoiceSequence(s.station, changed, o.number, o.identity, {});
        QVERIFY(o.ok);
        // The same rowids, other values: the other station's view is out of date.
        QCOMPARE(saveInvoiceSequence(other, paidRoom(), o.number, readByOther, {}).messageId, 923);
        o = postInvoiceSequence(s.station, changed, o.number, o.identity, false, QDate(), {});
        QVERIFY(o.ok);
        o = unpostInvoiceSequence(s.station, changed, o.number, o.identity, {});
        QVERIFY(o.ok);
        QVERIFY(deleteInvoiceSequence(s.station, o.number, o.identity, {}).ok);
        QCOMPARE(s.scalar("SELECT count(*) FROM Invoice").toInt(), 0);
        QCOMPARE(s.counters("Payment", "Cash"), QString("0/0/0 nc 0/0/0"));
    }

    // A station that read a booking's number, then found nothing stored under it: either the
    // invoice moved at another station between the two reads (it must not be stored again under
    // its old number, carried by no booking), or the booking was left with a number and no rows
    // (it is invoiced under that number, as before).
    void aNumberThatHeldNothingWhenRead_data() {
        QTest::addColumn<QString>("opener"); // the booking's row, a register, a cash sale
        QTest::addColumn<bool>("moved");     // the invoice moved at another station meanwhile
        QTest::addColumn<int>("refusal");    // 0: the sequences act
        for (const bool moved : {true, false}) {
            const char *how = moved ? "moved meanwhile" : "left without rows";
            QTest::addRow("booking, %s", how) << "booking" << moved << (moved ? 923 : 0);
            QTest::addRow("register, %s", how) << "register" << moved << (moved ? 923 : 0);
            QTest::addRow("cash sale, %s", how) << "cash sale" << moved << 923;
        }
    }
    void aNumberThatHeldNothingWhenRead() {
        QFETCH(QString, opener);
        QFETCH(bool, moved);
        QFETCH(int, refusal);
        Station s;
        QVERIFY(s.addBooking("Room 12", "2026-12-10", "2026-12-14", -4));
        const qint64 booking = s.scalar("SELECT max(rowid) FROM Reservation").toLongLong();
        const ConnectionPtr a = s.station, b = s.openConnection();
        // The bookings that carry a number, found by it (an invoice opened from a register).
        const auto byNumber = [](const ConnectionPtr &station) -> NumberWriter {
            return [station](const QString &from, const QString &to) {
                const BookingOutcome o = UpdateInvNbInReservation(station, from, to);
                return o ? InvoiceOutcome() : InvoiceOutcome::failed(o.messageId);
            };
        };
        const QString number = "-4";
        if (moved)
            QVERIFY(saveInvoiceSequence(a, paidRoom(), number, s.read(number), byNumber(a)).ok);
        // The second station reads the booking and its number...
        RowIdentity row;
        QVERIFY(identityOf(b, booking, &row).ok());
        // ... the first posts the invoice meanwhile ...
        if (moved)
            QVERIFY(postInvoiceSequence(a, paidRoom(), number, s.read(number), false, QDate(),
                                        byNumber(a))
                        .ok);
        // ... and the second finds nothing stored under the number it read.
        const InvoiceIdentity read = readInvoiceIdentity(b, number).value;
        QVERIFY(read.rows.isEmpty() && read.nothingStored);
        NumberWriter writer;
        if (opener == "booking")
            writer = [&](const QString &, const QString &to) {
                const BookingOutcome o = UpdateInvNbReservation(b, row, to);
                return o ? InvoiceOutcome() : InvoiceOutcome::failed(o.messageId);
            };
        else if (opener == "register")
            writer = byNumber(b);
        const QString before = planDump(s.connection());
        for (const char *action : {"save", "post", "delete"}) {
            const InvoiceOutcome o =
                QByteArray(action) == "save"
                    ? saveInvoiceSequence(b, paidRoom(), number, read, writer)
                : QByteArray(action) == "post"
                    ? postInvoiceSequence(b, paidRoom(), number, read, false, QDate(), writer)
                    : deleteInvoiceSequence(b, number, read, writer);
            QCOMPARE(o.ok ? 0 : o.messageId, refusal);
            if (o.ok)
                break; // the invoice is stored: the next sequence would act on what it wrote
            QCOMPARE(planDump(s.connection()), before);
        }
        if (!refusal)
            QCOMPARE(s.scalar("SELECT count(*) FROM Reservation WHERE InvNb = -4").toInt(), 1);
        if (!refusal)
            QCOMPARE(s.scalar("SELECT count(*) FROM Invoice WHERE InvoiceNb = -4").toInt(), 6);
    }

    // A line picked from an account list that another station (or the account window beside a
    // modeless editor) renamed or removed after the editor read its list: neither save nor post
    // writes anything, and the refusal names the account. Lines kept as read and typed labels
    // are stored as they are, naming an account or not.
    void accountRenamedOrRemovedAfterTheListWasRead_data() {
        QTest::addColumn<QString>("change"); // at the other station, after the list was read
        QTest::addColumn<int>("line");       // the line of paidRoom() picked from the list
        QTest::addColumn<QString>("account");
        QTest::newRow("service renamed") << "rename" << 0 << "Room 12";
        QTest::newRow("service removed") << "remove" << 0 << "Room 12";
        QTest::newRow("modifier renamed") << "rename" << 1 << "Tax";
        QTest::newRow("payment removed") << "remove" << 3 << "Cash";
    }
    void accountRenamedOrRemovedAfterTheListWasRead() {
        QFETCH(QString, change);
        QFETCH(int, line);
        QFETCH(QString, account);
        Station s;
        const ConnectionPtr here = s.station, there = s.openConnection();
        // This station reads its lists; the line is picked from them.
        const InvoiceAccountLists lists = allAccountLists(here, '.');
        const QStringList all = lists.Designation + lists.Modification + lists.Payment;
        QVERIFY(std::any_of(all.begin(), all.end(),
                            [&](const QString &e) { return e.startsWith(account); }));
        InvoiceDocument d = paidRoom();
        d.lines[line].label = InvoiceLine::Label::Picked;
        // The other station changes the account.
        const AccountKind kind = *accountKindOfLine(d.lines[line].Typ());
        const AccountEntry chosen = accountEntry(there, kind, account);
        QCOMPARE(chosen.name, account);
        AccountEntry renamed = chosen;
        renamed.name = account + " new";
        QVERIFY(change == "rename" ? modifyAccount(there, kind, chosen, renamed).ok()
                                   : deleteAccount(there, kind, chosen).ok());
        const QString before = planDump(s.connection());
        InvoiceOutcome o = saveInvoiceSequence(here, d, "", {}, {});
        QCOMPARE(o.messageId, 928);
        QCOMPARE(o.insert, account);
        o = postInvoiceSequence(here, d, "", {}, false, QDate(), {});
        QCOMPARE(o.messageId, 928);
        QCOMPARE(planDump(s.connection()), before);
        QVERIFY(!here->inTransaction());
        QCOMPARE(countersOffTheirLines(here), QStringList());
        // A message of its own in both languages, naming the account.
        const QString english = withValue(Res_Text(928), account);
        const QString french = withValue(Res_Text(1928), account);
        QVERIFY(english.contains(account) && french.contains(account) && english != french);

        // The same line picked again from the list as it is now is stored.
        if (change == "rename") {
            InvoiceDocument again = d;
            const QString label = again.lines[line][0];
            again.lines[line][0] = label.left(label.indexOf(account)) + renamed.name +
                                   label.mid(label.indexOf(account) + account.size());
            o = saveInvoiceSequence(here, again, "", {}, {});
            QVERIFY2(o.ok, qPrintable(QString::number(o.messageId)));
            QCOMPARE(countersOffTheirLines(here), QStringList());
        }
    }

    void linesKeptOrTypedAreStoredWhateverTheyName() {
        Station s;
        const ConnectionPtr here = s.station, there = s.openConnection();
        InvoiceOutcome o = saveInvoiceSequence(here, paidRoom(), "", {}, {});
        QVERIFY(o.ok);
        // The account of a stored line goes; a line typed freely names no account.
        QVERIFY(deleteAccount(there, AccountKind::Service,
                              accountEntry(there, AccountKind::Service, "Room 12"))
                    .ok());
        InvoiceDocument d = paidRoom();
        InvoiceLine typed;
        typed.cells = {"Breakfast", "", "", "1", "9.00", "9.00", "", "1", ""};
        typed.label = InvoiceLine::Label::Typed;
        d.lines.insert(1, typed);
        d.lines.last()[5] = "-68.00";
        o = saveInvoiceSequence(here, d, o.number, o.identity, {});
        QVERIFY2(o.ok, qPrintable(QString::number(o.messageId)));
        QCOMPARE(s.rows(-4).size(), 7);
        o = postInvoiceSequence(here, d, o.number, o.identity, false, QDate(), {});
        QVERIFY2(o.ok, qPrintable(QString::number(o.messageId)));
        QCOMPARE(countersOffTheirLines(here), QStringList());
    }

    void readBackFromOneState() {
        // Another station changes a line each time the reader has read the rows and not yet
        // their identity: what the reader returns is one state of the plan, rows and identity
        // alike, so that a save on it is refused once the plan holds another.
        Station s;
        QVERIFY(saveInvoiceSequence(s.station, paidRoom(), "", {}, {}).ok);
        const ConnectionPtr other = s.openConnection();
        QVERIFY(other->execute("PRAGMA busy_timeout = 0").ok());
        int price = 40;
        const auto changeLine = [&] {
            return other->execute("UPDATE Invoice SET Lib = ? WHERE InvoiceNb = -4 AND Typ = '1'",
                                  {QString("Room 12 [%1]").arg(++price)});
        };
        StoredInvoice back;
        {
            WorkAtMoment between(PlanMoment::InvoiceRowsRead, [&] { (void)changeLine(); });
            back = readStoredInvoice(s.station, "-4", paidRoom().formats);
            QVERIFY(between.times > 0);
        }
        QVERIFY(back.found);
        const QString labelNow =
            s.scalar("SELECT Lib FROM Invoice WHERE InvoiceNb = -4 AND Typ = '1'").toString();
        QCOMPARE(back.identity == s.read("-4"), back.lines.at(0)[0] == labelNow);

        // The plan changes after the read (if it has not already): the save is refused.
        if (back.identity == s.read("-4"))
            QVERIFY(changeLine().ok());
        const QString before = planDump(s.connection());
        QCOMPARE(saveInvoiceSequence(s.station, paidRoom(), "-4", back.identity, {}).messageId,
                 923);
        QCOMPARE(planDump(s.connection()), before);
    }

    void countersAtTheirEnd() {
        // The waiting counter starts again below the lowest waiting number in use, which is
        // at the bottom of 32 bits too.
        Station s;
        s.exec("UPDATE DataBaseInfo SET MaxWaitNb = ?, MaxInvNb = ?",
               {std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max()});
        s.exec("INSERT INTO Invoice (InvoiceNb, Typ, Lib) VALUES (?, '0', 'W')",
               {std::numeric_limits<int>::min() + 1});
        const QString before = planDump(s.connection());
        QCOMPARE(saveInvoiceSequence(s.station, paidRoom(), "", {}, {}).messageId, 988);
        QCOMPARE(postInvoiceSequence(s.station, paidRoom(), "", {}, false, QDate(), {}).messageId,
                 988);
        QCOMPARE(planDump(s.connection()), before);
    }
};

QDL_TEST(InvoiceStorage)
#include "tst_InvoiceStorage.moc"
