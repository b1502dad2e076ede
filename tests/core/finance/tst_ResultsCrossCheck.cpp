// A year of bookings whose invoices are saved and posted through the invoice editor's
// sequences: the month and year figures of the results equal the sums of the generated lines,
// added up apart in the money type, month after month (with the month reset between months)
// and over the whole year, posted and not posted.
#include "TestMain.h"

#include "ResultsPlan.h"
#include "core/finance/CounterResets.h"
#include "core/finance/ResultViews.h"
#include "core/invoice/InvoiceStorage.h"

#include <QMap>
#include <QRandomGenerator>

using namespace qdl;
using namespace qdltest;

namespace {

using Sums = QMap<QString, Currency>; // account name: amount

QString text(Currency c) {
    return c.toString(2);
}

// The line has nine cells: label, date, three empty, amount text, empty, type and empty. The types
// match AddInAccount: 1 for a service, 2 for a modifier, 3 for a payment.
InvoiceLine line(const QString &label, const QString &from, Currency amount, const QString &typ) {
    InvoiceLine l;
    l.cells = {label, from, "", "", "", text(amount), "", typ, ""};
    return l;
}

// The figures of `view` for `choice`: "name day/month/year" in the money type.
Sums figures(ResultsPlan &s, QChar view, FigureChoice choice, int period) {
    ResultViewLines out;
    if (!drawResultView(s.g.Cnt_DB, view, choice, QString(), out).ok())
        qFatal("the results could not be read");
    Sums sums;
    for (const ResultLine &l : out.lines) {
        const Currency c = period == 1 ? l.figures.month : l.figures.year;
        if (!c.isZero())
            sums[l.name] = c;
    }
    return sums;
}

// Filters the expected sums the same way figures filters the read ones, so the maps compare key
// for key.
Sums nonZero(const Sums &sums) {
    Sums out;
    for (auto it = sums.begin(); it != sums.end(); ++it)
        if (!it.value().isZero())
            out[it.key()] = it.value();
    return out;
}

} // namespace

class ResultsCrossCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aYearOfInvoices() {
        ResultsPlan s(QDate(2026, 12, 31));
        // MaxInvNb starts at 0; the final check reads it back to see that the invoices took
        // numbers.
        s.exec("INSERT INTO DataBaseInfo (Version, MaxInvNb, MaxWaitNb, MaxGroupNb) "
               "VALUES ('5.20', 0, 0, 0)");
        for (const char *name : {"Room", "Breakfast", "Parking"})
            s.account("Designation", name, {0, 0, 0});
        s.account("Modification", "Tax", {0, 0, 0});
        for (const char *name : {"Cash", "Card"})
            s.account("Payment", name, {0, 0, 0});

        // A fixed seed gives the same year of bookings on every run.
        QRandomGenerator random(20261231);
        Sums postedYear, waitingYear, postedMonth, waitingMonth;
        int month = 1;
        const ConnectionPtr plan = s.g.Cnt_DB;
        // insert merges the three views into one map. This works only because no name is shared
        // between services, modifiers and payments here.
        auto checkMonth = [&] {
            Sums posted, waiting;
            for (const QChar view : {QChar('S'), QChar('M'), QChar('P')}) {
                posted.insert(figures(s, view, FigureChoice::Posted, 1));
                waiting.insert(figures(s, view, FigureChoice::NotPosted, 1));
            }
            QCOMPARE(posted, nonZero(postedMonth));
            QCOMPARE(waiting, nonZero(waitingMonth));
        };

        for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
            // On each first day of a month, the finished month is checked, then the month counters
            // and the expected month sums are reset together. December is checked after the loop,
            // with no reset.
            if (day.month() != month) {
                checkMonth();
                // A QCOMPARE inside the lambda returns only from the lambda, so the failure is
                // read here to stop the test.
                if (QTest::currentTestFailed())
                    return;
                QVERIFY(ResetRecordSet(plan, ResetKind::Month).ok());
                postedMonth.clear();
                waitingMonth.clear();
                month = day.month();
            }
            // One or two bookings a day, each with its invoice.
            for (int b = 0, n = 1 + int(random.bounded(2)); b < n; ++b) {
                const int nights = 1 + int(random.bounded(7));
                // Since 1000 units make the 10 % below, a unit is a ten-thousandth. The price
                // therefore lies between 40.00 and 100.00 after rounding, and breakfast costs 7.50
                // a night.
                const Currency price =
                    Currency::fromUnits(400000 + random.bounded(600000)).rounded(2);
                const Currency room = *price.times(Currency::fromWhole(nights));
                const Currency breakfast = Currency::fromUnits(75000 * nights);
                const Currency tax = room.times(Currency::fromUnits(1000))->rounded(2); // 10 %
                QList<std::pair<QString, Currency>> lines{{"Room", room}, {"Tax", tax}};
                if (random.bounded(3) == 0)
                    lines.append({"Breakfast", breakfast});
                if (random.bounded(5) == 0)
                    lines.append({"Parking", Currency::fromWhole(12)});
                // The payment equals the sum of the charges, so each invoice balances.
                Currency total;
                for (const auto &l : lines)
                    total += l.second;
                const QString payment = random.bounded(2) ? "Card" : "Cash";
                lines.append({payment, total});

                InvoiceDocument d;
                d.Nom = "Guest";
                d.postingDate = day;
                d.leavingDate = day.addDays(nights);
                d.formats.NbDecimal = 2;
                d.formats.OnlyIfDecExist = false;
                // The tax line carries the "  # " prefix that a modifier name needs in order to be
                // found. Payments go in negative; AddInAccount turns a negative added payment into
                // a positive counter, which is why the expected sums keep the positive total.
                for (const auto &[name, amount] : lines) {
                    if (name == "Tax")
                        d.lines.append(line("  # Tax [0\\10\\N\\Y\\Y]", "", amount, "2"));
                    else if (name == "Cash" || name == "Card")
                        d.lines.append(line(name, day.toString("dd/MM/yyyy"), -amount, "3"));
                    else
                        d.lines.append(line(name + " [" + text(amount) + "]",
                                            day.toString("dd/MM/yyyy"), amount, "1"));
                }
                // Each booking gets an R name and runs from its day to the day its nights end.
                QVERIFY(s.addBooking("R" + QString::number(b), day.toString(Qt::ISODate),
                                     day.addDays(nights).toString(Qt::ISODate)));
                // The booking just added has the highest rowid; the writer below stores the
                // invoice number on it.
                const qint64 booking = s.scalar("SELECT max(rowid) FROM Reservation").toLongLong();
                // An empty number clears InvNb to NULL. A failed update becomes a failed outcome
                // carrying the database message.
                const NumberWriter writer = [&](const QString &, const QString &number) {
                    const DbStatus st = plan->execute(
                        "UPDATE Reservation SET InvNb = ? WHERE rowid = ?",
                        {number.isEmpty() ? QVariant() : QVariant(number.toInt()), booking});
                    return st ? InvoiceOutcome() : InvoiceOutcome::failed(987, st.message);
                };
                const InvoiceOutcome saved = saveInvoiceSequence(plan, d, "", {}, writer);
                QVERIFY2(saved.ok, qPrintable(saved.insert));
                // Most invoices are posted on their day, every fourth stays to post.
                const bool post = random.bounded(4) != 0;
                if (post) {
                    const InvoiceOutcome posted = postInvoiceSequence(
                        plan, d, saved.number, saved.identity, false, QDate(2026, 1, 1), writer);
                    QVERIFY2(posted.ok, qPrintable(posted.insert));
                }
                // Every line, the payment included, goes into the year and month sums of whichever
                // state the invoice ended in.
                for (const auto &[name, amount] : lines) {
                    (post ? postedYear : waitingYear)[name] += amount;
                    (post ? postedMonth : waitingMonth)[name] += amount;
                }
            }
        }
        checkMonth();

        // Period 3 reads the year figures, which no month reset touched.
        Sums posted, waiting, together;
        for (const QChar view : {QChar('S'), QChar('M'), QChar('P')}) {
            posted.insert(figures(s, view, FigureChoice::Posted, 3));
            waiting.insert(figures(s, view, FigureChoice::NotPosted, 3));
            together.insert(figures(s, view, FigureChoice::Together, 3));
        }
        QCOMPARE(posted, nonZero(postedYear));
        QCOMPARE(waiting, nonZero(waitingYear));
        // Together is checked against posted plus waiting, account by account.
        Sums both = postedYear;
        for (auto it = waitingYear.begin(); it != waitingYear.end(); ++it)
            both[it.key()] += it.value();
        QCOMPARE(together, nonZero(both));
        // The invoices took their numbers in turn.
        QVERIFY(s.scalar("SELECT MaxInvNb FROM DataBaseInfo").toInt() > 300);
    }
};

QDL_TEST(ResultsCrossCheck)
#include "tst_ResultsCrossCheck.moc"
