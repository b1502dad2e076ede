#include "core/invoice/InvoiceBatch.h"

#include "core/invoice/AccountTotals.h"
#include "core/plandb/InvoiceRows.h"
#include "core/plandb/PlanWrites.h"
#include "core/platform/Currency.h"
#include "core/platform/db/Recordset.h"

#include <QMap>
#include <tuple>

namespace qdl {

namespace {

// One account's share of the deleted lines: its line type, a label that names it, and whether the
// totals are the posted ones.
struct AccountShare {
    QString typ;
    QString lib;
    QString posted;
    Currency amount;
};

} // namespace

DbStatus deleteInvoices(const ConnectionPtr &connection, const QList<qint64> &numbers) {
    if (numbers.isEmpty())
        return DbStatus::success();
    return writeInOneTransaction(connection, [&] {
        const QString list = invoiceNumberList(numbers);
        // Each line's amount is its PriceNotIncluded, its UPriceIncluded when that is 0, taken
        // without its sign; the lines of one label and one kind of totals are added up here.
        DbStatus st;
        const RecordsetPtr sums = Recordset::openSql(
            connection,
            QStringLiteral("SELECT Typ, Lib, InvoiceNb < 0, "
                           "sum(CASE WHEN coalesce(PriceNotIncluded, 0) <> 0 "
                           "THEN abs(PriceNotIncluded) ELSE abs(coalesce(UPriceIncluded, 0)) END) "
                           "FROM Invoice WHERE InvoiceNb IN (SELECT value FROM json_each(?1)) "
                           "AND Typ IN ('1', '2', '3') "
                           "GROUP BY Typ, Lib COLLATE BINARY, InvoiceNb < 0"),
            {list}, &st);
        if (!sums)
            return st;
        // Labels that differ only after the account's name go to one account.
        QMap<std::tuple<QString, QString, QString>, AccountShare> shares;
        for (sums->moveFirst(); !sums->eof(); sums->moveNext()) {
            AccountShare share;
            share.typ = sums->value(0).toString();
            share.lib = sums->value(1).toString();
            share.posted = sums->value(2).toInt() ? QStringLiteral("N") : QStringLiteral("O");
            share.amount = Currency::fromVariant(sums->value(3));
            const auto key =
                std::make_tuple(share.typ, accountNameOfLine(share.typ, share.lib), share.posted);
            if (auto found = shares.find(key); found != shares.end())
                found->amount += share.amount;
            else
                shares.insert(key, share);
        }
        for (const AccountShare &share : std::as_const(shares)) {
            st = AddInAccount(connection, share.typ, share.lib, share.amount, QStringLiteral("S"),
                              share.posted);
            if (!st)
                return st;
        }
        return dropInvoiceRows(connection, numbers);
    });
}

} // namespace qdl
