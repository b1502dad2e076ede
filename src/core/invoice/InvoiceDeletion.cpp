/*
 * Removes one stored invoice. invoiceNumberOf takes the invoice number from a QVariant, and the
 * stored query RQ_Invoice reads the lines stored under it. Each money line's amount goes to
 * AddInAccount, then one DELETE removes every row of that number. All of this runs inside
 * writeInOneTransaction, so a failed account write leaves the rows in place.
 */
#include "core/invoice/InvoiceDeletion.h"

#include "core/invoice/AccountTotals.h"
#include "core/plandb/PlanWrites.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"
#include "core/settings/OptionValues.h"

#include <limits>

namespace qdl {

std::optional<int> invoiceNumberOf(const QVariant &InvNb) {
    if (!InvNb.isValid() || InvNb.isNull())
        return std::nullopt;
    double value = 0;
    // A text goes through leadingNumber, so "12abc" names 12 and "abc" names 0. Any other type
    // must convert to a double, or it names no invoice.
    if (InvNb.typeId() == QMetaType::QString) {
        const QString text = InvNb.toString();
        if (text.isEmpty())
            return std::nullopt;
        value = leadingNumber(text);
    } else {
        bool ok = false;
        value = InvNb.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return roundedInt(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

DbStatus DeleteInvoice(const ConnectionPtr &connection, const QVariant &InvNb) {
    const std::optional<int> number = invoiceNumberOf(InvNb);
    if (!number)
        return DbStatus::success();
    return writeInOneTransaction(connection, [&] {
        DbStatus st;
        const CommandPtr query = planQuery(connection, QStringLiteral("RQ_Invoice"), &st);
        if (!query)
            return st;
        query->setParameter(0, *number);
        const RecordsetPtr rows = query->open(&st);
        if (!rows)
            return st;
        // The posted flag follows the sign: -7 uses "N", while 0 and 12 use "O".
        const QString posted = *number < 0 ? QStringLiteral("N") : QStringLiteral("O");
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const QString typ = rows->value(QStringLiteral("Typ")).toString();
            const double kind = leadingNumber(typ);
            if (kind != 1 && kind != 2 && kind != 3)
                continue; // header, totals, subtotals and voided lines carry no amount
            Currency amount =
                Currency::fromVariant(rows->value(QStringLiteral("PriceNotIncluded")));
            // A line with no price outside the total falls back to its included unit price.
            if (amount.isZero())
                amount = Currency::fromVariant(rows->value(QStringLiteral("UPriceIncluded")));
            st = AddInAccount(connection, typ, rows->value(QStringLiteral("Lib")).toString(),
                              amount, QStringLiteral("S"), posted);
            if (!st)
                return st;
        }
        return connection->execute(QStringLiteral("DELETE FROM Invoice WHERE InvoiceNb = ?1"),
                                   {*number});
    });
}

} // namespace qdl
