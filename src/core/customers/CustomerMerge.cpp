/*
 * Merges neighbouring list entries that belong to one customer, writing one e-mail and a joined
 * remark into all of their booking rows. Customer_Merge walks the entries in list order: it opens
 * a group at one entry and adds the following entries of the same name and a compatible e-mail.
 * closeGroup writes a changed group through Customer_Merge_Update. Each entry's rows come from a
 * map that listRows builds before any write, keyed by entryKey, which folds case as the plan does.
 * The whole pass runs in one write transaction.
 */
#include "core/customers/CustomerMerge.h"

#include "core/customers/PlanWriting.h"
#include "core/platform/db/Recordset.h"
#include "core/platform/db/Transaction.h"

#include <QHash>
#include <algorithm>

namespace qdl {

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString withoutLeadingBreaks(QString text) {
    while (text.startsWith(CrLf))
        text.remove(0, 2);
    return text;
}

// The plan's comparison of texts: letter case of A to Z left aside, nothing else.
QString planFolded(const QString &text) {
    QString s = text;
    // Only ASCII A to Z are lowered, so accented capitals keep their case in the key.
    for (QChar &c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return s;
}

QString entryKey(const QString &nom, const QString &email, const QString &remark) {
    // The QChar(0) separators keep ("ab", "c") and ("a", "bc") apart.
    return planFolded(nom) + QChar(0) + planFolded(email) + QChar(0) + planFolded(remark);
}

// The booking rows of the list, by the entry they belong to, as the plan holds them now.
DbStatus listRows(const ConnectionPtr &c, ListKind kind, QHash<QString, std::vector<qint64>> &by) {
    DbStatus st;
    const RecordsetPtr rs =
        readRows(c,
                 QStringLiteral("SELECT rowid, Nom, ifnull(Email, ''), ifnull(Remarque, '') "
                                "FROM Reservation WHERE ") +
                     listCondition(kind) + QStringLiteral(" ORDER BY rowid"),
                 st);
    if (!rs)
        return st;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        by[entryKey(rs->value(1).toString(), rs->value(2).toString(), rs->value(3).toString())]
            .push_back(rs->value(0).toLongLong());
    return DbStatus::success();
}

} // namespace

QString mergeChoiceLetter(MergeChoice choice) {
    switch (choice) {
    case MergeChoice::Stop:
        return QStringLiteral("s");
    case MergeChoice::CutEnd:
        return QStringLiteral("c");
    case MergeChoice::DontGroup:
        break;
    }
    // DontGroup gives "l"; mergeChoiceOf turns every letter but "s" and "c" into DontGroup, so
    // each choice survives the round trip.
    return QStringLiteral("l");
}

MergeChoice mergeChoiceOf(const QString &letter) {
    if (letter == QLatin1String("s"))
        return MergeChoice::Stop;
    if (letter == QLatin1String("c"))
        return MergeChoice::CutEnd;
    return MergeChoice::DontGroup;
}

QString joinRemark(const QString &joined, const QString &remark) {
    // Splits the remark at CR and drops characters below code 12, LF among them. Each resulting
    // line that `joined` does not already contain, case-insensitively and as a substring, is
    // appended after CR LF. Example: joined "Call\r\nVIP" and remark "vip\r\nLate" give
    // "Call\r\nVIP\r\nLate"; a line "all" would add nothing, since "Call" contains it.
    const QString text = withoutLeadingBreaks(remark);
    QStringList lines;
    QString line;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\r')) {
            lines.append(line);
            line.clear();
        } else if (ch.unicode() >= 12) {
            line += ch;
        }
    }
    lines.append(line);

    QString result = joined;
    for (const QString &l : std::as_const(lines)) {
        if (l.isEmpty() || result.contains(l, Qt::CaseInsensitive))
            continue;
        result = result.isEmpty() ? l : result + CrLf + l;
    }
    return result;
}

DbStatus Customer_Merge_Update(const ConnectionPtr &connection, const MergeGroup &group) {
    for (const qint64 row : group.rows) {
        // Nom is not written, so each row keeps its own spelling of the name; the first failed
        // update returns at once.
        const DbStatus st = connection->execute(
            QStringLiteral("UPDATE Reservation SET Email = ?, Remarque = ? WHERE rowid = ?"),
            {group.Email, group.Remarque, row});
        if (!st)
            return st;
    }
    return DbStatus::success();
}

DbStatus Customer_Merge(const ConnectionPtr &connection, ListKind kind,
                        const QList<CustomerEntry> &entries, MergeChoice choice, int selectedRow,
                        MergeOutcome &outcome) {
    outcome = MergeOutcome();
    const int n = int(entries.size());
    // Fewer than two entries cannot merge, so the call succeeds without opening a transaction.
    if (n < 2)
        return DbStatus::success();
    DbStatus st;
    const std::unique_ptr<Transaction> t = beginWrite(connection, st);
    if (!t)
        return st;
    // Each entry's rows are taken before anything is written, so that a second run (Stop)
    // still finds the rows whose values the first run changed.
    QHash<QString, std::vector<qint64>> rowsByEntry;
    st = listRows(connection, kind, rowsByEntry);
    if (!st)
        return st;
    auto addRows = [&](MergeGroup &group, const CustomerEntry &e) {
        for (const qint64 row : rowsByEntry.value(entryKey(e.Nom, e.Email, e.Remarque)))
            if (std::find(group.rows.begin(), group.rows.end(), row) == group.rows.end())
                group.rows.push_back(row);
    };

    MergeGroup group;
    bool open = false;    // a current group exists
    bool changed = false; // its values differ from what its rows may hold
    auto startGroup = [&](const CustomerEntry &e) {
        group = MergeGroup();
        group.Nom = e.Nom;
        group.Email = e.Email;
        group.Remarque = withoutLeadingBreaks(e.Remarque);
        // A group of one entry still needs writing when its remark was Null or began with CR LF,
        // since its stored rows differ from group.Remarque.
        changed = e.remarkNull || e.Remarque.startsWith(CrLf);
        addRows(group, e);
        open = true;
    };
    enum class Closed { Kept, Written, Dropped, Stopped };
    // Closes the group at the entry of row `row`.
    auto closeGroup = [&](int row, DbStatus &status) {
        if (!open || !changed)
            return Closed::Kept;
        // The length is tested only on changed groups, after the remarks are joined.
        if (textLength(group.Remarque) > RemarkLength) {
            switch (choice) {
            case MergeChoice::DontGroup:
                ++outcome.notGrouped;
                return Closed::Dropped;
            case MergeChoice::Stop:
                outcome.stopRow = row;
                return Closed::Stopped;
            case MergeChoice::CutEnd:
                group.Remarque = leftCharacters(group.Remarque, RemarkLength);
                ++outcome.cut;
                break;
            }
        }
        status = Customer_Merge_Update(connection, group);
        // After a write the group stays open with its rows, and it is written again, whole, only
        // if another entry joins it.
        changed = false;
        return Closed::Written;
    };

    // Stop begins at the selected entry, clamped into 1 to n: a selectedRow of 0 gives 1, and 40
    // with 25 entries gives 25.
    int start = choice == MergeChoice::Stop ? std::clamp(selectedRow, 1, n) : 1;
    bool firstRun = true;
    for (;;) {
        // The counts start again each run, so the outcome reports the last run only.
        outcome.notGrouped = outcome.cut = 0;
        open = false;
        bool stopped = false;
        for (int row = start; row <= n && !stopped && st; ++row) {
            const CustomerEntry &e = entries.at(row - 1);
            if (!open) {
                startGroup(e);
                continue;
            }
            // Another name, or the same name with another e-mail, is another customer.
            if (e.Nom != group.Nom ||
                (!group.Email.isEmpty() && !e.Email.isEmpty() && group.Email != e.Email)) {
                if (closeGroup(row, st) == Closed::Stopped)
                    stopped = true;
                else
                    startGroup(e);
                continue;
            }
            changed = true;
            if (group.Email.isEmpty())
                group.Email = e.Email;
            group.Remarque = joinRemark(group.Remarque, e.Remarque);
            addRows(group, e);
            switch (closeGroup(row, st)) {
            // Dropped: the values written at the group's previous closing stay, and a new group
            // begins at this entry.
            case Closed::Dropped:
                startGroup(e);
                break;
            case Closed::Stopped:
                stopped = true;
                break;
            case Closed::Kept:
            case Closed::Written:
                break;
            }
        }
        if (!st)
            return st; // the transaction rolls back
        // A stop leaves the loop, and the groups written before it are still committed; stopRow
        // tells the entry where it stopped.
        if (stopped)
            break;
        // With Stop, a first run that reached the end goes once more from entry 1, so the entries
        // before the selection are merged too.
        if (choice == MergeChoice::Stop && firstRun) {
            // Once more from the first entry; the open group's entries come again.
            firstRun = false;
            start = 1;
            continue;
        }
        // Closes the group still open at the end; with Stop and a remark that is too long, stopRow
        // becomes n.
        if (closeGroup(n, st) == Closed::Stopped)
            break;
        if (!st)
            return st;
        break;
    }
    return t->commit();
}

} // namespace qdl
