/*
 * Packs a list of invoice numbers into one compact JSON array text and binds it as a single
 * parameter, which the engine expands row by row with json_each, so any count of numbers costs one
 * statement and one bound value. One query keeps the numbers that no Reservation row references,
 * and another deletes the Invoice rows under the numbers.
 */
#include "core/plandb/InvoiceRows.h"

#include "core/platform/db/Recordset.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace qdl {

// Example: {12, 7, 40} gives "[12,7,40]" and an empty list gives "[]"; duplicates stay in the
// array as they are.
QString invoiceNumberList(const QList<qint64> &numbers) {
    QJsonArray array;
    for (const qint64 n : numbers)
        array.append(n);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QList<qint64> invoicesNoBookingCarries(const ConnectionPtr &connection,
                                       const QList<qint64> &numbers, DbStatus *status) {
    QList<qint64> free;
    DbStatus st;
    // An empty list runs no query: nothing is returned, and the status handed back is a DbStatus
    // as default-constructed.
    if (!numbers.isEmpty()) {
        const RecordsetPtr rs = Recordset::openSql(
            connection,
            QStringLiteral("SELECT value FROM json_each(?1) WHERE NOT EXISTS "
                           "(SELECT 1 FROM Reservation WHERE Reservation.InvNb = value) "
                           "ORDER BY key"),
            {invoiceNumberList(numbers)}, &st);
        // The loop stops on a failed open, a failed step or the last row; numbers read before a
        // failure stay in the result.
        for (; rs && st.ok() && !rs->eof(); rs->moveNext())
            free << rs->value(0).toLongLong();
    }
    if (status)
        *status = st;
    return free;
}

DbStatus dropInvoiceRows(const ConnectionPtr &connection, const QList<qint64> &numbers) {
    // Returns before touching `connection`, so an empty list succeeds even without an open
    // connection.
    if (numbers.isEmpty())
        return DbStatus::success();
    return connection->execute(
        QStringLiteral("DELETE FROM Invoice WHERE InvoiceNb IN (SELECT value FROM json_each(?1))"),
        {invoiceNumberList(numbers)});
}

} // namespace qdl
