#include "core/options/InvoiceRenumbering.h"

#include "core/plandb/PlanWrites.h"
#include "core/plandb/StoredValues.h"
#include "core/platform/db/PlanSteps.h"
#include "core/platform/db/Recordset.h"

#include <QList>

#include <limits>

namespace qdl {

namespace {

constexpr qint64 kTemporaryOffset = 1000000000;

// Moves every row of `Invoice` and every booking from the numbers of column `from` of the
// renumbering map to those of column `to`, one statement per table.
DbStatus moveNumbers(const ConnectionPtr &plan, const QString &from, const QString &to) {
    const QString invoices =
        QStringLiteral("UPDATE Invoice SET InvoiceNb = (SELECT m.%2 FROM temp.RenumberMap m "
                       "WHERE m.%1 = Invoice.InvoiceNb) WHERE InvoiceNb IN "
                       "(SELECT %1 FROM temp.RenumberMap)")
            .arg(from, to);
    if (DbStatus st = plan->execute(invoices); !st)
        return st;
    const QString bookings =
        QStringLiteral("UPDATE Reservation SET InvNb = (SELECT m.%2 FROM temp.RenumberMap m "
                       "WHERE m.%1 = Reservation.InvNb) WHERE InvNb IN "
                       "(SELECT %1 FROM temp.RenumberMap)")
            .arg(from, to);
    return plan->execute(bookings);
}

DbStatus setMaxInvNb(const ConnectionPtr &plan, qint32 number) {
    return plan->execute(QStringLiteral("UPDATE DataBaseInfo SET MaxInvNb = ?1"), {number});
}

} // namespace

DbRead<PeriodInvoiceNumbers> periodInvoiceNumbers(const ConnectionPtr &plan, QDate begin) {
    DbRead<PeriodInvoiceNumbers> numbers;
    const RecordsetPtr rows = Recordset::openSql(
        plan,
        QStringLiteral("SELECT min(InvoiceNb), max(InvoiceNb), count(*) FROM Invoice "
                       "WHERE Typ = '0' AND \"From\" >= ?1 AND InvoiceNb IS NOT NULL"),
        {begin}, &numbers.status);
    if (!rows || rows->eof())
        return numbers;
    numbers.value.count = rows->value(2).toInt();
    if (numbers.value.count > 0) {
        numbers.value.found = true;
        numbers.value.first = qint32(rows->value(0).toLongLong());
        numbers.value.last = qint32(rows->value(1).toLongLong());
    }
    return numbers;
}

DbStatus searchLastInvoiceNumber(const ConnectionPtr &plan, QDate begin,
                                 PeriodInvoiceNumbers *found) {
    PeriodInvoiceNumbers numbers;
    const DbStatus st = writeInOneTransaction(plan, [&] {
        const DbRead<PeriodInvoiceNumbers> read = periodInvoiceNumbers(plan, begin);
        numbers = read.value;
        if (!read.ok() || !numbers.found)
            return read.status;
        return setMaxInvNb(plan, numbers.last);
    });
    if (st && found)
        *found = numbers;
    return st;
}

Renumbering renumberPeriodInvoices(const ConnectionPtr &plan, QDate begin) {
    Renumbering done;
    done.status = planWritable(plan);
    if (!done.status)
        return done;
    if (const auto refused = StoredValues().date(QStringLiteral("From"), begin).refusal()) {
        done.status = refused->status();
        return done;
    }
    PlanSteps::current().reached(PlanMoment::RenumberingBegun);

    // The numbers of the period are read and checked in the transaction that writes the new
    // ones: an invoice posted at another station meanwhile is either counted and checked here,
    // or posted after the renumbering, from the counter it leaves.
    RenumberOutcome outcome = RenumberOutcome::Done;
    PeriodInvoiceNumbers numbers;
    qint64 highestNew = 0;
    done.status = writeInOneTransaction(plan, [&]() -> DbStatus {
        const DbRead<PeriodInvoiceNumbers> read = periodInvoiceNumbers(plan, begin);
        if (!read.ok())
            return read.status;
        numbers = read.value;
        if (!numbers.found) {
            outcome = RenumberOutcome::Empty;
            return read.status;
        }
        const qint64 lowest = numbers.first;
        highestNew = lowest + numbers.count - 1;
        if (lowest + kTemporaryOffset + numbers.count - 1 > std::numeric_limits<qint32>::max()) {
            outcome = RenumberOutcome::Overflow;
            return read.status;
        }
        // An invoice outside the period that already carries a number of the new range would
        // end up sharing it.
        DbStatus w;
        const QVariant taken = plan->scalar(
            QStringLiteral("SELECT count(*) FROM Invoice WHERE Typ = '0' AND InvoiceNb BETWEEN "
                           "?1 AND ?2 AND (\"From\" IS NULL OR \"From\" < ?3)"),
            {lowest, highestNew, begin}, &w);
        if (!w)
            return w;
        if (taken.toInt() > 0) {
            outcome = RenumberOutcome::Collision;
            return w;
        }
        // Each invoice of the period, in date order (equal dates by number), gets its temporary
        // number and its final one; the map lives only inside this transaction.
        if (w = plan->execute(QStringLiteral(
                "CREATE TEMP TABLE RenumberMap (old INTEGER PRIMARY KEY, tmp INTEGER UNIQUE, "
                "final INTEGER UNIQUE)"));
            !w)
            return w;
        w = plan->execute(
            QStringLiteral("INSERT INTO temp.RenumberMap (old, tmp, final) SELECT InvoiceNb, "
                           "?1 + rank, ?2 + rank FROM (SELECT InvoiceNb, row_number() OVER "
                           "(ORDER BY \"From\", InvoiceNb) - 1 AS rank FROM Invoice WHERE "
                           "Typ = '0' AND \"From\" >= ?3 AND InvoiceNb IS NOT NULL)"),
            {lowest + kTemporaryOffset, lowest, begin});
        // First pass to the temporary numbers, second to the final ones: at no step do two
        // invoices of the period carry one number.
        if (w)
            w = moveNumbers(plan, QStringLiteral("old"), QStringLiteral("tmp"));
        if (w)
            w = moveNumbers(plan, QStringLiteral("tmp"), QStringLiteral("final"));
        if (w)
            w = setMaxInvNb(plan, qint32(highestNew));
        if (w)
            w = plan->execute(QStringLiteral("DROP TABLE temp.RenumberMap"));
        return w;
    });
    PlanSteps::current().reached(PlanMoment::RenumberingEnded);
    if (!done.status)
        return done;
    done.outcome = outcome;
    done.numbers = numbers;
    if (outcome == RenumberOutcome::Done)
        done.numbers.last = qint32(highestNew);
    return done;
}

} // namespace qdl
