/*
 * Reads and changes the plan's Resource table, together with the bookings and invoices tied to a
 * resource name. Every change goes through writeRows, which checks that the plan is writable,
 * rereads all rows in board order inside one transaction and hands them to the change. writeRow
 * also requires the row at a board position to still carry the name the caller saw. Checks that
 * need no rows run before the transaction; checks against the current rows run inside it. After
 * each insert or move, Re_Order_RR renumbers the Order values 1, 3, 5 and so on.
 */
#include "core/board/ResourceRows.h"

#include "core/invoice/InvoiceBatch.h"
#include "core/invoice/InvoiceDeletion.h"
#include "core/plandb/PlanWrites.h"
#include "core/platform/db/Recordset.h"
#include "core/state/GlobalState.h"

namespace qdl {

namespace {

ResourceOutcome outcome(ResourceChange change, const DbStatus &status = DbStatus::success()) {
    ResourceOutcome made;
    made.change = change;
    made.status = status;
    return made;
}

ResourceOutcome failed(const DbStatus &status) {
    return outcome(ResourceChange::Failed, status);
}

// The first check of every write: the plan is open for changes.
std::optional<ResourceOutcome> notWritable(const ConnectionPtr &connection) {
    // The status from planWritable goes into the outcome unchanged.
    DbStatus st = planWritable(connection);
    if (st)
        return std::nullopt;
    return outcome(ResourceChange::NotWritable, st);
}

// The row at `position` when it still carries `name` (letter case counts).
std::optional<ResourceRow> rowAt(const QList<ResourceRow> &rows, int position,
                                 const QString &name) {
    // A position outside the list, or a row there with another name, means the list changed since
    // the caller read it.
    if (position < 0 || position >= rows.size() || rows[position].Resource != name)
        return std::nullopt;
    return rows[position];
}

ResourceOutcome rowMoved(const QString &name) {
    return outcome(ResourceChange::RowMoved,
                   DbStatus::failure(DbError::RowChanged,
                                     QStringLiteral("The resource %1 is no longer at its place "
                                                    "on the board.")
                                         .arg(name)));
}

// Another row than `except` named `name`, letter case aside.
bool nameTaken(const QList<ResourceRow> &rows, const QString &name, qint64 except = -1) {
    for (const ResourceRow &row : rows)
        if (row.rowid != except && row.Resource.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<ResourceOutcome> refusedValue(const StoredValues &stored) {
    const std::optional<StoredRefusal> &refusal = stored.refusal();
    if (!refusal)
        return std::nullopt;
    ResourceOutcome refused = outcome(ResourceChange::Refused, refusal->status());
    refused.refusal = refusal;
    return refused;
}

// A name that is blank once trimmed is as empty as the empty text.
std::optional<ResourceOutcome> badName(const QString &name) {
    // The checks run in order (empty, refused by the stored values, too long), and the first that
    // fails decides.
    if (name.trimmed().isEmpty())
        return outcome(ResourceChange::EmptyName);
    if (auto refused = refusedValue(StoredValues().name(QStringLiteral("Resource"), name)))
        return refused;
    if (!resourceNameFits(name))
        return outcome(ResourceChange::NameTooLong);
    return std::nullopt;
}

// A category that no row may hold; -1 (keep the row's own) passes.
std::optional<ResourceOutcome> badCategory(int color) {
    if (color == -1)
        return std::nullopt;
    return refusedValue(StoredValues().category(QStringLiteral("Color"), color));
}

// A name refused for the row `except` (-1 for a new row) among `rows`.
std::optional<ResourceOutcome> refusedName(const QList<ResourceRow> &rows, const QString &name,
                                           qint64 except) {
    if (auto refused = badName(name))
        return refused;
    if (nameTaken(rows, name, except))
        return outcome(ResourceChange::Duplicate);
    return std::nullopt;
}

} // namespace

bool planOpenForChanges(const Global_State &g) {
    // Writing needs the open flag, a writable connection and a station whose update parameter is
    // not "N".
    return g.DB_Open && planWritable(g.Cnt_DB).ok() && g.Param_Update != QLatin1String("N");
}

bool resourceNameFits(const QString &name) {
    // The length is counted in code points, so a character outside the Basic Multilingual Plane
    // counts once, not twice as in UTF-16.
    return name.toUcs4().size() <= ResourceNameMax;
}

DbRead<QList<ResourceRow>> readResources(const ConnectionPtr &connection) {
    DbRead<QList<ResourceRow>> read;
    const RecordsetPtr rs =
        Recordset::openSql(connection,
                           QStringLiteral("SELECT rowid, Resource, Color, \"Order\" FROM Resource "
                                          "ORDER BY \"Order\", rowid"),
                           {}, &read.status);
    if (rs) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            read.value.append({rs->value(0).toLongLong(), rs->value(1).toString(),
                               rs->value(2).toInt(), rs->value(3).toInt()});
    }
    return read;
}

ResourceOutcome checkNewResourceName(const ConnectionPtr &connection, const QString &name,
                                     int position) {
    if (auto refused = badName(name))
        return *refused;
    const DbRead<QList<ResourceRow>> read = readResources(connection);
    if (!read.ok())
        return failed(read.status);
    const QList<ResourceRow> &rows = read.value;
    // The row at `position` is the one being renamed, so its own name is no duplicate. A position
    // outside the list, such as -1 for a new row, excepts nothing.
    const qint64 except = position >= 0 && position < rows.size() ? rows[position].rowid : -1;
    return refusedName(rows, name, except).value_or(outcome(ResourceChange::Done));
}

DbStatus Re_Order_RR(const ConnectionPtr &connection) {
    // Only rows whose Order differs from the next odd number are written, and the loop stops at
    // the first failure. With orders 1, 3, 5, setting the third to 5 - 3 = 2 places it between the
    // first two, and renumbering gives 1, 3, 5 in the new order.
    return writeInOneTransaction(connection, [&] {
        const DbRead<QList<ResourceRow>> read = readResources(connection);
        DbStatus st = read.status;
        const QList<ResourceRow> &rows = read.value;
        int counter = 1;
        for (int i = 0; st && i < rows.size(); ++i, counter += 2)
            if (rows[i].Order != counter)
                st = connection->execute(
                    QStringLiteral("UPDATE Resource SET \"Order\" = ?1 WHERE rowid = ?2"),
                    {counter, rows[i].rowid});
        return st;
    });
}

namespace {

// Runs `writes` on the rows as they are in the file, in one transaction. `writes` returns the
// status of its writes, or sets `*stop` to refuse before it writes anything.
ResourceOutcome writeRows(
    const ConnectionPtr &connection,
    const std::function<DbStatus(const QList<ResourceRow> &rows, ResourceOutcome *stop)> &writes) {
    if (auto refused = notWritable(connection))
        return *refused;
    // `stop` stays ok unless the change refuses. A refusal is handed to writeInOneTransaction as a
    // failed status, and the refusal outcome is then returned instead of that status.
    ResourceOutcome stop;
    const DbStatus st = writeInOneTransaction(connection, [&] {
        const DbRead<QList<ResourceRow>> read = readResources(connection);
        if (!read.ok())
            return read.status;
        const DbStatus written = writes(read.value, &stop);
        return stop.ok() ? written
                         : DbStatus::failure(DbError::Constraint, QStringLiteral("refused"));
    });
    if (!stop.ok())
        return stop;
    // The answer is Done only when the transaction's status is a success.
    return st ? outcome(ResourceChange::Done) : failed(st);
}

// The same on the row at `position`, which must still carry `name`.
ResourceOutcome
writeRow(const ConnectionPtr &connection, int position, const QString &name,
         const std::function<DbStatus(const QList<ResourceRow> &rows, const ResourceRow &row,
                                      ResourceOutcome *stop)> &writes) {
    return writeRows(connection, [&](const QList<ResourceRow> &rows, ResourceOutcome *stop) {
        const std::optional<ResourceRow> row = rowAt(rows, position, name);
        if (!row) {
            *stop = rowMoved(name);
            return DbStatus::success();
        }
        return writes(rows, *row, stop);
    });
}

} // namespace

ResourceOutcome addResource(const ConnectionPtr &connection, const QString &name, int color,
                            int Order_L) {
    // The category check needs no rows, so it runs before the plan is checked or read.
    if (auto refused = refusedValue(StoredValues().category(QStringLiteral("Color"), color)))
        return *refused;
    return writeRows(connection, [&](const QList<ResourceRow> &rows, ResourceOutcome *stop) {
        if (auto refused = refusedName(rows, name, -1)) {
            *stop = *refused;
            return DbStatus::success();
        }
        // 9999 places the new row last. Order_L - 1 places it just before the row whose Order is
        // Order_L, since orders are odd after renumbering: Order_L 5 gives 4, between 3 and 5. An
        // empty table always gets 9999.
        const int order = (Order_L == -1 || rows.isEmpty()) ? 9999 : Order_L - 1;
        const DbStatus st =
            connection->execute(QStringLiteral("INSERT INTO Resource (Resource, Color, \"Order\") "
                                               "VALUES (?1, ?2, ?3)"),
                                {name, color, order});
        return st ? Re_Order_RR(connection) : st;
    });
}

ResourceOutcome moveResource(const ConnectionPtr &connection, int position, const QString &name,
                             int step) {
    return writeRow(connection, position, name,
                    [&](const QList<ResourceRow> &, const ResourceRow &row, ResourceOutcome *) {
                        // The row's Order is shifted by `step`, and the renumbering then closes
                        // the gaps.
                        const DbStatus st = connection->execute(
                            QStringLiteral("UPDATE Resource SET \"Order\" = ?1 WHERE rowid = ?2"),
                            {row.Order + step, row.rowid});
                        return st ? Re_Order_RR(connection) : st;
                    });
}

ResourceOutcome modifyResource(const ConnectionPtr &connection, int position,
                               const QString &oldName, const QString &newName, int newColor) {
    // The new name is checked even when it equals the old one.
    if (auto refused = badName(newName))
        return *refused; // also when only the category changes: the name must still fit
    if (auto refused = badCategory(newColor))
        return *refused;
    return writeRow(
        connection, position, oldName,
        [&](const QList<ResourceRow> &rows, const ResourceRow &row, ResourceOutcome *stop) {
            // A rename moves the resource's bookings: each booking with exactly the old name
            // (COLLATE BINARY, so case counts) takes the new name within the same transaction. A
            // change of case only, such as "room" to "Room", still counts as a rename.
            if (newName != oldName) {
                if (auto refused = refusedName(rows, newName, row.rowid)) {
                    *stop = *refused;
                    return DbStatus::success();
                }
                const DbStatus st =
                    connection->execute(QStringLiteral("UPDATE Reservation SET Resource = ?1 "
                                                       "WHERE Resource = ?2 COLLATE BINARY"),
                                        {newName, oldName});
                if (!st)
                    return st;
            }
            return connection->execute(
                QStringLiteral("UPDATE Resource SET Resource = ?1, Color = ?2 WHERE rowid = ?3"),
                {newName, newColor == -1 ? row.Color : newColor, row.rowid});
        });
}

DbRead<QList<int>> invoicesGoingWith(const ConnectionPtr &connection, const QString &name) {
    // Collects the distinct invoice numbers carried by bookings on exactly this name that no
    // booking on another name carries and that exist in Invoice.
    DbRead<QList<int>> read;
    // A number also carried by a booking that stays (the other part of a split booking, the
    // group head, members on other resources) keeps its invoice.
    const RecordsetPtr rs = Recordset::openSql(
        connection,
        QStringLiteral("SELECT DISTINCT b.InvNb FROM Reservation AS b "
                       "WHERE b.Resource = ?1 COLLATE BINARY AND b.InvNb IS NOT NULL "
                       "AND NOT EXISTS (SELECT 1 FROM Reservation AS o WHERE o.InvNb = b.InvNb "
                       "AND NOT (o.Resource = ?1 COLLATE BINARY)) "
                       "AND EXISTS (SELECT 1 FROM Invoice WHERE Invoice.InvoiceNb = b.InvNb) "
                       "ORDER BY b.InvNb"),
        {name}, &read.status);
    // A value for which invoiceNumberOf gives no number is skipped.
    if (rs) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (const std::optional<int> n = invoiceNumberOf(rs->value(0)))
                read.value.append(*n);
    }
    return read;
}

ResourceOutcome deleteResource(const ConnectionPtr &connection, int position, const QString &name) {
    return writeRow(
        connection, position, name,
        [&](const QList<ResourceRow> &, const ResourceRow &row, ResourceOutcome *) {
            // The invoices are found while the bookings still exist, since the query reads them.
            // Invoices, bookings and the resource row are then deleted in that order, each only
            // after the step before succeeded.
            const DbRead<QList<int>> invoices = invoicesGoingWith(connection, name);
            DbStatus st = invoices.status;
            if (st)
                st = deleteInvoices(connection,
                                    QList<qint64>(invoices.value.begin(), invoices.value.end()));
            if (st)
                st = connection->execute(
                    QStringLiteral("DELETE FROM Reservation WHERE Resource = ?1 COLLATE BINARY"),
                    {name});
            if (st)
                st = connection->execute(QStringLiteral("DELETE FROM Resource WHERE rowid = ?1"),
                                         {row.rowid});
            return st;
        });
}

DbRead<bool> planHasBookings(const ConnectionPtr &connection) {
    DbRead<bool> read;
    if (!connection) {
        read.status = DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
        return read;
    }
    // EXISTS gives 0 or 1. On a failed read, the value reads false and the status says why.
    read.value =
        connection
            ->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Reservation)"), {}, &read.status)
            .toInt() != 0;
    return read;
}

} // namespace qdl
